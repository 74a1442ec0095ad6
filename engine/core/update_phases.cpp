/*
 * Keeps three lists of component pointers, one for each phase, while each component remembers its
 * index in them in updateSlot_, negative where it has none. Leaving only blanks the slot, so
 * components can come and go while a phase walks its list, and the gaps are closed when that phase
 * ends. Starts wait in a queue of their own; running one is what first puts the component in its
 * lists.
 */
#include "engine/core/update_phases.h"

#include "engine/core/component.h"
#include "engine/core/hook_call.h"

namespace engine {

namespace {
constexpr uint32_t kPhaseHook[3] = {kHookFixedUpdate, kHookUpdate, kHookLateUpdate};
}

void UpdatePhases::Join(Component* c) {
    const uint32_t hooks = c->descriptor_ ? c->descriptor_->hooks : 0;
    for (int p = 0; p < 3; ++p) {
        // A component already in the list keeps its slot, so joining twice neither runs it twice
        // nor changes its place.
        if (!(hooks & kPhaseHook[p]) || c->updateSlot_[p] >= 0) continue;
        c->updateSlot_[p] = static_cast<int>(phases_[p].items.size());
        phases_[p].items.push_back(c);
    }
}

void UpdatePhases::Leave(Component* c) {
    for (int p = 0; p < 3; ++p) {
        int slot = c->updateSlot_[p];
        if (slot < 0) continue;
        phases_[p].items[static_cast<size_t>(slot)] = nullptr;
        phases_[p].dirty = true;
        c->updateSlot_[p] = -1;
    }
}

void UpdatePhases::QueueStart(Component* c) {
    if (c->pendingStart_) return;
    c->pendingStart_ = true;
    pendingStarts_.emplace_back(c);
}

void UpdatePhases::RunPendingStarts() {
    // Objects made in a Start get theirs in the same pass.
    for (int guard = 0; !pendingStarts_.empty() && guard < 64; ++guard) {
        std::vector<Ptr<Component>> batch;
        // Emptying the queue first lets a Start queue others without disturbing this loop. A chain
        // of Starts deeper than 64 passes stays queued for the next call.
        batch.swap(pendingStarts_);
        for (const Ptr<Component>& ptr : batch) {
            Component* c = ptr.get();
            if (!c) continue;
            // Cleared before the checks, so a component disabled before its Start can be queued
            // again later.
            c->pendingStart_ = false;
            if (c->started_ || !c->onEnableCalled_ || c->pendingDestroy_) continue;
            c->started_ = true;
            detail::CallHook(*c, &Component::Start, "Start");
            // Start may have disabled its own component, which then must not join.
            if (c->onEnableCalled_) Join(c);
        }
    }
}

void UpdatePhases::Run(Phase phase) {
    static constexpr void (Component::*hooks[3])() = {&Component::FixedUpdate, &Component::Update,
                                                       &Component::LateUpdate};
    static constexpr const char* names[3] = {"FixedUpdate", "Update", "LateUpdate"};
    PhaseList& list = phases_[phase];
    const size_t count = list.items.size();  // objects made during the phase join the next one
    for (size_t i = 0; i < count; ++i) {
        // Indexed afresh each time, since a hook that makes a component join may reallocate the
        // list.
        Component* c = list.items[i];
        // A dying object's components are marked with it: its own line need not be read.
        if (!c || c->pendingDestroy_ || c->IsDestroying()) continue;
        detail::CallHook(*c, hooks[phase], names[phase]);
    }
    Compact(phase);
}

void UpdatePhases::Compact(Phase phase) {
    PhaseList& list = phases_[phase];
    if (!list.dirty) return;
    size_t out = 0;
    for (Component* c : list.items) {
        if (!c) continue;
        // Moves survivors down in order and tells each its new slot: A, gap, C becomes A, C, with
        // C's slot going from 2 to 1.
        c->updateSlot_[phase] = static_cast<int>(out);
        list.items[out++] = c;
    }
    list.items.resize(out);
    list.dirty = false;
}

}  // namespace engine
