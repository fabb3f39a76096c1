#pragma once
// A skin picture cut by a grid into nine parts, shared by every control the theme styles with it;
// each control gets its own image of it.
#include <memory>

#include "display/NineSliceImage.h"
#include "display/Rectangle.h"
#include "display/Texture.h"

struct Scale9Textures {
    std::shared_ptr<rt::Texture> texture;
    // The stretchable centre, in the picture's pixels.
    rt::Rectangle grid;

    // A new image at a texture scale, width x height points.
    std::shared_ptr<rt::NineSliceImage> makeImage(double textureScale, double width, double height) const {
        auto image = std::make_shared<rt::NineSliceImage>(texture, grid, textureScale);
        image->setWidth(width);
        image->setHeight(height);
        return image;
    }
};
