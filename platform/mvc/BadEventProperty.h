#pragma once
// An event whose data is not of the type that its declared handler takes.
#include <stdexcept>

namespace rt {

class BadEventProperty : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace rt
