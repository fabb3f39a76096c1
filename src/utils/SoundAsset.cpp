/*
 * Builds a sound that owns its encoded bytes; bytes() only views them.
 */
#include "utils/SoundAsset.h"

#include <utility>

SoundAsset::SoundAsset(std::string name, std::vector<std::uint8_t> bytes, std::optional<double> lengthMs)
    : _name(std::move(name)), _bytes(std::move(bytes)), _lengthMs(lengthMs) {}
