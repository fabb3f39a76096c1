#pragma once
// Finding and stopping the running tweens of a target.
#include <memory>

#include "display/Transitions.h"

namespace rt {

class AnimationClock;
class DisplayObject;
class Tween;

struct Tweens {
    // Makes and starts a tween in one call: Tweens::tween(obj, 0.5, Transition::EaseOut)->moveTo(...).
    static std::shared_ptr<Tween> tween(const std::shared_ptr<DisplayObject>& target, double durationSec,
                                        Transition transition = Transition::Linear,
                                        AnimationClock* clock = nullptr);
    // Stops every running tween of target (a display object or a setter tween's key) without completing it.
    static void removeTweens(const void* target);
    static bool containsTweens(const void* target);
    static size_t numRunning();

    // Tween internals.
    static void registerRunning(const std::shared_ptr<Tween>& tween);
    static void unregisterRunning(Tween* tween);
};

}  // namespace rt
