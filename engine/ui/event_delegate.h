// One entry of a click (or change, or finished) list: a method called by name on a target
// object with an optional argument, as scene files bind buttons to handlers:
//   "onClick": [{"target": "@lobby", "method": "OnChargeButton", "argument": "@chargeGold"}]
// or a function set from code.
#pragma once

#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct EventDelegate {
    Ptr<GameObject> target;
    std::string method;
    Value argument;
    std::function<void()> callback;  // code-side; runs instead of the named method
    uint64_t id = 0;

    // Sends `method` (with `argument`) to every component of the target that has it; a target
    // without it is reported in the error log.
    void Execute() const;

    // Runs a copy of the list, so handlers may change it.
    static void Execute(const std::vector<EventDelegate>& list);
    // Appends a handler and returns its id for Remove.
    static uint64_t Add(std::vector<EventDelegate>& list, GameObject* target, std::string method, Value argument = {});
    static uint64_t Add(std::vector<EventDelegate>& list, std::function<void()> callback);
    static bool Remove(std::vector<EventDelegate>& list, uint64_t id);

    static void Describe(TypeInfo<EventDelegate>& t) {
        t.Field("target", &EventDelegate::target)
            .Field("method", &EventDelegate::method)
            .Field("argument", &EventDelegate::argument);
    }
};

}  // namespace engine
