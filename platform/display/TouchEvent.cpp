/*
 * Filters the event's own list of touches by target, phase and id; a null target, an unset phase
 * or a negative id leaves that filter out. The pointers handed out point into that list, so they
 * must not outlive the event.
 */
#include "display/TouchEvent.h"

namespace rt {

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* target,
                                                 std::optional<TouchPhase> phase) const {
    std::vector<const Touch*> out;
    for (const auto& t : _touches) {
        if (phase && t.phase() != *phase) continue;
        if (target && !t.isTouching(target)) continue;
        out.push_back(&t);
    }
    return out;
}

const Touch* TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase,
                                  int id) const {
    for (const auto& t : _touches) {
        if (id >= 0 && t.id() != id) continue;
        if (phase && t.phase() != *phase) continue;
        if (target && !t.isTouching(target)) continue;
        return &t;
    }
    return nullptr;
}

bool TouchEvent::interactsWith(const DisplayObject* target) const {
    // With a null target this is true whenever the event holds a touch.
    return getTouch(target) != nullptr;
}

}  // namespace rt
