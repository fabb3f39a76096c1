#pragma once
// A request the service refuses: answered with status "error" and this message, and nothing of the
// operation is kept. Messages name what was wrong, never the values a player sent.
#include <stdexcept>
#include <string>

namespace hcserver {

class ServiceError : public std::runtime_error {
public:
    explicit ServiceError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace hcserver
