#pragma once
// Runs a callback so that nothing it throws escapes into the loop: the exception is traced with the
// place it came from and the caller carries on.
#include <exception>
#include <string>
#include <utility>

#include "core/Trace.h"

namespace rt {

template <class Fn>
bool guarded(const char* where, Fn&& fn) noexcept {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (const std::exception& e) {
        trace(std::string("Uncaught exception in ") + where + ": " + e.what(), TraceLevel::Error);
    } catch (...) {
        trace(std::string("Uncaught exception in ") + where, TraceLevel::Error);
    }
    return false;
}

}  // namespace rt
