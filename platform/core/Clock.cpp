/*
 * Readings are steady_clock differences since construction, in fractional milliseconds; scaling
 * multiplies them, and a factor not above zero becomes 1.
 */
#include "core/Clock.h"

namespace rt {

SystemClock::SystemClock() : _origin(std::chrono::steady_clock::now()) {}

double SystemClock::nowMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _origin).count();
}

ScaledClock::ScaledClock(double factor) : _factor(factor > 0 ? factor : 1.0) {}

double ScaledClock::nowMs() const { return _base.nowMs() * _factor; }

}  // namespace rt
