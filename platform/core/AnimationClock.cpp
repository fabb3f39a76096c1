/*
 * Runs registered steps once per advance and drops those that return false. Each pass walks a copy
 * of the entry list, so a step may add or remove entries while it runs; added ones first run on
 * the next advance, and removed ones are skipped through their shared alive flag.
 */
#include "core/AnimationClock.h"

#include <algorithm>

namespace rt {

AnimationClock::~AnimationClock() {
    // First: the steps destroyed below may let go of tweens that try to leave the clock.
    _self.reset();
}

ListenerId AnimationClock::add(Step step, const void* owner) {
    auto e = std::make_shared<Entry>(Entry{_nextId++, owner, std::move(step)});
    _entries.push_back(e);
    return e->id;
}

ListenerId AnimationClock::delayedCall(double delayMs, std::function<void()> fn, const void* owner) {
    // The count is shared so that copies of the step function count down together. A 50 ms delay
    // advanced by 20 ms at a time fires on the third advance.
    auto remaining = std::make_shared<double>(delayMs);
    return add(
        [remaining, fn = std::move(fn)](double dt) {
            *remaining -= dt;
            // The small tolerance keeps a rounding remainder from delaying the call by another
            // frame.
            if (*remaining > 1e-9) return true;
            fn();
            return false;
        },
        owner);
}

void AnimationClock::remove(ListenerId id) {
    for (auto& e : _entries) {
        // Erasing alone would not stop an entry that a running advance still holds in its copy.
        if (e->id == id) e->alive = false;
    }
    std::erase_if(_entries, [](const auto& e) { return !e->alive; });
}

void AnimationClock::removeOwner(const void* owner) {
    // Null is the default owner, so matching it would remove every step added without one.
    if (!owner) return;
    for (auto& e : _entries) {
        if (e->owner == owner) e->alive = false;
    }
    std::erase_if(_entries, [](const auto& e) { return !e->alive; });
}

bool AnimationClock::contains(ListenerId id) const {
    return std::any_of(_entries.begin(), _entries.end(), [id](const auto& e) { return e->id == id && e->alive; });
}

void AnimationClock::clear() {
    for (auto& e : _entries) e->alive = false;
    _entries.clear();
}

void AnimationClock::advanceTime(double dtMs) {
    if (dtMs < 0) dtMs = 0;
    _elapsed += dtMs;
    // The copy also keeps a step's function alive if the step removes itself while running.
    auto snapshot = _entries;
    for (auto& e : snapshot) {
        if (!e->alive) continue;
        bool keep = true;
        if (!guarded("animation", [&] { keep = e->step(dtMs); })) keep = false;
        if (!keep) e->alive = false;
    }
    std::erase_if(_entries, [](const auto& e) { return !e->alive; });
}

}  // namespace rt
