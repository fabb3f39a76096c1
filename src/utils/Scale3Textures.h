#pragma once
// A skin picture cut into three parts along one direction (the first part and the stretchable part
// are given, the last part is the rest), shared by every control the theme styles with it.
#include <memory>

#include "display/Texture.h"
#include "display/ThreeSliceImage.h"

struct Scale3Textures {
    std::shared_ptr<rt::Texture> texture;
    double firstRegionSize = 0;
    double secondRegionSize = 0;
    rt::ThreeSliceImage::Direction direction = rt::ThreeSliceImage::Direction::Horizontal;

    std::shared_ptr<rt::ThreeSliceImage> makeImage(double textureScale, double width, double height) const {
        auto image = std::make_shared<rt::ThreeSliceImage>(texture, firstRegionSize, secondRegionSize,
                                                           direction, textureScale);
        image->setWidth(width);
        image->setHeight(height);
        return image;
    }
};
