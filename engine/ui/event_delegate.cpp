/*
 * Runs handler entries and manages their lists; Add stamps each entry with a fresh id, by which
 * Remove finds it later.
 */
#include "engine/ui/event_delegate.h"

#include <algorithm>

namespace engine {

namespace {
// Counts from 1, which leaves 0 for entries that did not come through Add, such as those filled
// from scene data.
uint64_t NextId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

void EventDelegate::Execute() const {
    if (callback) {
        callback();
        return;
    }
    // A null target or an empty method name makes the entry do nothing, without an error.
    if (GameObject* object = target.get(); object && !method.empty())
        object->SendMessage(method, argument, /*requireReceiver=*/true);
}

void EventDelegate::Execute(const std::vector<EventDelegate>& list) {
    const std::vector<EventDelegate> copy = list;
    for (const EventDelegate& d : copy) d.Execute();
}

uint64_t EventDelegate::Add(std::vector<EventDelegate>& list, GameObject* target, std::string method, Value argument) {
    EventDelegate& d = list.emplace_back();
    d.target = target;
    d.method = std::move(method);
    d.argument = std::move(argument);
    d.id = NextId();
    return d.id;
}

uint64_t EventDelegate::Add(std::vector<EventDelegate>& list, std::function<void()> callback) {
    EventDelegate& d = list.emplace_back();
    d.callback = std::move(callback);
    d.id = NextId();
    return d.id;
}

bool EventDelegate::Remove(std::vector<EventDelegate>& list, uint64_t id) {
    // An id of 0 matches nothing, so it cannot wipe out all the entries without an id.
    return std::erase_if(list, [id](const EventDelegate& d) { return d.id != 0 && d.id == id; }) > 0;
}

}  // namespace engine
