// A scripted component: a Component that can run timed step sequences (coroutines), delayed
// calls by method name, and owns a random generator seeded from the engine's.
// Including this header gives a component author everything: objects, transforms, the field
// table, coroutines, time and random numbers.
#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_info.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Runs the sequence at once up to its first wait. On an inactive object it logs an error
    // and returns an empty handle.
    Coroutine StartCoroutine(Co sequence);
    void StopCoroutine(Coroutine coroutine);
    void StopAllCoroutines();
    bool IsRunning(Coroutine coroutine) const;

    // Calls the registered method `method` after `delay` seconds of scaled time (and then every
    // `repeatRate` seconds for InvokeRepeating).
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // This component's own generator, seeded from the engine generator on first use.
    Rng& random();

private:
    friend class CoroutineScheduler;
    std::vector<uint64_t> coroutines_;  // running, in start order
    std::optional<Rng> random_;
};

}  // namespace engine
