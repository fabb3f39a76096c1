#pragma once
// Millisecond clocks. The loop reads time only through a Clock, so tests can use ManualClock and
// demos ScaledClock (virtual time running N times faster than the wall clock).
#include <chrono>

namespace rt {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary origin; never goes backwards.
    virtual double nowMs() const = 0;
    // True for clocks that only move when told to (the loop then never sleeps for them).
    virtual bool isManual() const { return false; }
};

class SystemClock : public Clock {
public:
    SystemClock();
    double nowMs() const override;

private:
    std::chrono::steady_clock::time_point _origin;
};

class ScaledClock : public Clock {
public:
    explicit ScaledClock(double factor);
    double nowMs() const override;
    double factor() const { return _factor; }

private:
    SystemClock _base;
    double _factor;
};

class ManualClock : public Clock {
public:
    double nowMs() const override { return _now; }
    bool isManual() const override { return true; }
    void set(double ms) {
        if (ms > _now) _now = ms;
    }
    void advance(double ms) {
        if (ms > 0) _now += ms;
    }

private:
    double _now = 0;
};

}  // namespace rt
