/*
 * Keeps calls asked for by method name and, on each RunDue, takes the due ones out of the list,
 * sorts them and runs them one after another. The clock and frame count come from the shared time
 * state, and a call never runs in the frame that registered it. Entries leave the list before any
 * method runs, so a called method can add or cancel calls without upsetting the loop.
 */
#include "engine/core/delayed_calls.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/hook_call.h"
#include "engine/core/log.h"
#include "engine/core/time_state.h"

#include <algorithm>
#include <exception>

namespace engine {

void DelayedCalls::Add(Behaviour* owner, std::string method, float delay, float repeatRate) {
    // A negative delay counts as zero; the call still waits for a later frame.
    invokes_.push_back(Invocation{Ptr<Behaviour>(owner), std::move(method), time_.time + std::max(0.0f, delay),
                                  repeatRate, time_.frameCount, nextOrder_++});
}

void DelayedCalls::Cancel(const Behaviour* owner, std::string_view method, bool all) {
    std::erase_if(invokes_, [&](const Invocation& inv) {
        return inv.owner.get() == owner && (all || inv.method == method);
    });
}

bool DelayedCalls::Has(const Behaviour* owner, std::string_view method, bool any) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invocation& inv) {
        return inv.owner.get() == owner && (any || inv.method == method);
    });
}

void DelayedCalls::RunDue() {
    if (invokes_.empty()) return;
    std::vector<Invocation> due;
    // True means keep: waiting calls stay in front in their old order and due ones gather at the
    // back.
    auto split = std::stable_partition(invokes_.begin(), invokes_.end(), [&](const Invocation& inv) {
        return !(time_.frameCount > inv.registeredFrame && time_.time + kTimeSlack >= inv.dueTime);
    });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(invokes_.end()));
    invokes_.erase(split, invokes_.end());
    std::sort(due.begin(), due.end(), [](const Invocation& a, const Invocation& b) {
        return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.order < b.order;
    });
    for (Invocation& inv : due) {
        Behaviour* owner = inv.owner.get();
        // Checked for each entry, since an earlier call of this batch may have destroyed the
        // owner.
        if (!owner || owner->pendingDestroy_ || owner->gameObject().IsDestroying()) continue;
        const MethodInfo* method = owner->descriptor() ? owner->descriptor()->FindMethod(inv.method) : nullptr;
        if (!method) {
            Log::Error("Trying to Invoke method: " + std::string(detail::TypeNameOf(*owner)) + "." + inv.method +
                       " couldn't be called.");
            continue;
        }
        if (inv.repeatRate > 0) {
            Invocation next = inv;
            // Counted from the due time, so lateness does not add up: due at 2.0 with a rate of
            // 0.5 but run at 2.1, the next is due at 2.5.
            next.dueTime += inv.repeatRate;
            next.registeredFrame = time_.frameCount;
            // Queued before the call, so a method that cancels itself also removes its own next
            // repeat.
            invokes_.push_back(std::move(next));
        }
        try {
            method->call(static_cast<Component*>(owner), Value());
        } catch (const std::exception& e) {
            Log::Error(std::string(detail::TypeNameOf(*owner)) + "." + inv.method + " failed: " + e.what());
        }
    }
}

}  // namespace engine
