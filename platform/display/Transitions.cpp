/*
 * Turns a tween's linear progress into eased progress through small curve functions, and finds a
 * curve by its name. The curves start at 0 and end at 1, but the back and elastic ones leave that
 * range on the way, so users of the result must cope with values below 0 or above 1.
 */
#include "display/Transitions.h"

#include <cmath>
#include <map>

namespace rt {
namespace {

constexpr double kTwoPi = 6.283185307179586;

double easeIn(double r) {
    return r * r * r;
}
double easeOut(double r) {
    double inv = r - 1;
    return inv * inv * inv + 1;
}
// Dips below 0 before it rises: at r = 0.5 it gives about -0.088.
double easeInBack(double r) {
    constexpr double s = 1.70158;
    return r * r * ((s + 1) * r - s);
}
// The mirror image of easeInBack: it overshoots 1 and settles back, with about 1.088 at r = 0.5.
double easeOutBack(double r) {
    constexpr double s = 1.70158;
    double inv = r - 1;
    return inv * inv * ((s + 1) * inv + s) + 1;
}
// Four parabolas of the same steepness, each shifted to its own low point. Neighbours meet at 1:
// at r = 2 / p the second gives 0.25 + 0.75.
double easeOutBounce(double r) {
    constexpr double s = 7.5625, p = 2.75;
    if (r < 1 / p) return s * r * r;
    if (r < 2 / p) {
        r -= 1.5 / p;
        return s * r * r + 0.75;
    }
    if (r < 2.5 / p) {
        r -= 2.25 / p;
        return s * r * r + 0.9375;
    }
    r -= 2.625 / p;
    return s * r * r + 0.984375;
}
double easeInElastic(double r) {
    // The formula misses 0 by about 0.0005 at r = 0, so the ends are returned as they are.
    if (r == 0 || r == 1) return r;
    constexpr double p = 0.3, s = p / 4;
    double inv = r - 1;
    return -std::pow(2.0, 10 * inv) * std::sin((inv - s) * kTwoPi / p);
}
double easeOutElastic(double r) {
    if (r == 0 || r == 1) return r;
    constexpr double p = 0.3, s = p / 4;
    return std::pow(2.0, -10 * r) * std::sin((r - s) * kTwoPi / p) + 1;
}
template <class In, class Out>
double combined(double r, In in, Out out) {
    // Each half runs a whole curve at double speed and half height. With easeIn and easeOut, r =
    // 0.25 gives 0.5 * 0.125 = 0.0625 and r = 0.75 gives 0.5 * 0.875 + 0.5 = 0.9375.
    return r < 0.5 ? 0.5 * in(r * 2) : 0.5 * out((r - 0.5) * 2) + 0.5;
}

}  // namespace

double Transitions::apply(Transition t, double r) {
    switch (t) {
        case Transition::Linear:
            return r;
        case Transition::EaseIn:
            return easeIn(r);
        case Transition::EaseOut:
            return easeOut(r);
        case Transition::EaseInOut:
            return combined(r, easeIn, easeOut);
        case Transition::EaseOutIn:
            return combined(r, easeOut, easeIn);
        case Transition::EaseInBack:
            return easeInBack(r);
        case Transition::EaseOutBack:
            return easeOutBack(r);
        case Transition::EaseInOutBack:
            return combined(r, easeInBack, easeOutBack);
        case Transition::EaseOutBounce:
            return easeOutBounce(r);
        case Transition::EaseInElastic:
            return easeInElastic(r);
        case Transition::EaseOutElastic:
            return easeOutElastic(r);
    }
    return r;
}

// Names match by exact case; the map is built once, on the first call.
Transition Transitions::byName(const std::string& name) {
    static const std::map<std::string, Transition> names = {
        {"linear", Transition::Linear},
        {"easeIn", Transition::EaseIn},
        {"easeOut", Transition::EaseOut},
        {"easeInOut", Transition::EaseInOut},
        {"easeOutIn", Transition::EaseOutIn},
        {"easeInBack", Transition::EaseInBack},
        {"easeOutBack", Transition::EaseOutBack},
        {"easeInOutBack", Transition::EaseInOutBack},
        {"easeOutBounce", Transition::EaseOutBounce},
        {"easeInElastic", Transition::EaseInElastic},
        {"easeOutElastic", Transition::EaseOutElastic},
    };
    auto it = names.find(name);
    return it == names.end() ? Transition::Linear : it->second;
}

}  // namespace rt
