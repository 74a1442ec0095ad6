// The store (foundation/ports/store.h) for the whole run: the catalogue of localized prices once
// the store is ready, and purchases answered by the store's report on their own product, so a
// report that comes after the shop closed or after another purchase began still grants what was
// paid for. The shops reach it through Port<Store>.
#pragma once

#include "engine/core/behaviour.h"
#include "foundation/ports/platform_store.h"

namespace game {

class InAppManager : public engine::Behaviour, public PlatformStore {
public:
    static InAppManager* Instance();

protected:
    void Awake() override;

private:
    static inline engine::Ptr<InAppManager> _instance;
};

}  // namespace game
