#pragma once
// A sound of the asset registry: the encoded bytes of a packaged sound file that the sound manager
// could decode. The asset manager registers it with the sound manager under the asset's name while
// loading; whoever plays it under another id registers these bytes again under that id.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class SoundAsset {
public:
    SoundAsset(std::string name, std::vector<std::uint8_t> bytes, std::optional<double> lengthMs = {});

    const std::string& name() const { return _name; }
    std::span<const std::uint8_t> bytes() const { return _bytes; }
    // The decoded length of one play, as the sound manager measured it (unknown for managers that do
    // not decode).
    std::optional<double> lengthMs() const { return _lengthMs; }

private:
    std::string _name;
    std::vector<std::uint8_t> _bytes;
    std::optional<double> _lengthMs;
};
