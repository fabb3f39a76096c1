#pragma once
// The outcome of registering a sound: success, or the reason the bytes could not be used.
#include <string>
#include <utility>

namespace rt {

class SoundRegistration {
public:
    static SoundRegistration success() { return SoundRegistration({}); }
    static SoundRegistration failure(std::string error) { return SoundRegistration(std::move(error)); }

    bool ok() const { return _error.empty(); }
    explicit operator bool() const { return ok(); }
    // Empty on success.
    const std::string& error() const { return _error; }

private:
    explicit SoundRegistration(std::string error) : _error(std::move(error)) {}
    std::string _error;
};

}  // namespace rt
