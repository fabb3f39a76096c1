#pragma once
// Easing functions of tweens: progress 0..1 in, eased progress out.
#include <functional>
#include <string>

namespace rt {

enum class Transition {
    Linear,
    EaseIn,
    EaseOut,
    EaseInOut,
    EaseOutIn,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseOutBounce,
    EaseInElastic,
    EaseOutElastic
};

struct Transitions {
    static double apply(Transition t, double ratio);
    // "linear", "easeIn", "easeOut", "easeInOut", "easeOutIn", "easeInBack", "easeOutBack",
    // "easeInOutBack", "easeOutBounce", "easeInElastic", "easeOutElastic"; unknown names are linear.
    static Transition byName(const std::string& name);
};

}  // namespace rt
