// The components that run FixedUpdate, Update and LateUpdate, and the Starts still due. A
// component joins the phases whose hooks it overrides once it is started and enabled, and leaves
// them when disabled; each phase runs its components in the order they joined (engine internal,
// run by the world).
#pragma once

#include "engine/core/object.h"

#include <vector>

namespace engine {

class Component;

class UpdatePhases {
public:
    enum Phase { kFixed = 0, kUpdate = 1, kLate = 2 };

    void Join(Component* component);
    void Leave(Component* component);
    // Start runs before the component's first phase; until then it waits here once.
    void QueueStart(Component* component);

    void RunPendingStarts();
    void Run(Phase phase);

private:
    struct PhaseList {
        std::vector<Component*> items;
        bool dirty = false;  // holds the gaps left by components that left it
    };
    void Compact(Phase phase);

    PhaseList phases_[3];
    std::vector<Ptr<Component>> pendingStarts_;
};

}  // namespace engine
