#pragma once
// What the device services write in place of a key or other secret: a short, one-way fingerprint that
// tells two keys apart in a log without giving either away ("#" and 8 hex digits; "(none)" when empty).
#include <string>
#include <string_view>

namespace rt {

std::string secretFingerprint(std::string_view secret);

}  // namespace rt
