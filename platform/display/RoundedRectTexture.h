#pragma once
// Rasterises a filled rounded rectangle into a texture (anti-aliased edges), for panels and skins
// drawn in code.
#include <cstdint>
#include <memory>

#include "display/Texture.h"

namespace rt {

class RoundedRectTexture {
public:
    // width x height points at a scale factor (pixels = points * scale), corner radius in points,
    // colour 0xRRGGBB with alpha 0..1; an optional border of borderWidth points in borderColor.
    static std::shared_ptr<Texture> create(double width, double height, double radius, std::uint32_t color,
                                           double alpha = 1, double scale = 1, double borderWidth = 0,
                                           std::uint32_t borderColor = 0x000000);
};

}  // namespace rt
