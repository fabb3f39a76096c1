#pragma once
// An atlas with every region the theme reads, each a plain 100 x 100 square, for building a theme
// without the packaged art.
#include <memory>

#include "display/Rectangle.h"
#include "display/Texture.h"
#include "display/TextureAtlas.h"
#include "utils/AppThemeSkins.h"

namespace widgets {

// leaveOut: how many of the first regions to leave out.
inline std::shared_ptr<rt::TextureAtlas> testThemeAtlas(size_t leaveOut = 0) {
    const auto& names = AppThemeSkins::regionNames();
    auto texture = rt::Texture::fromColor(100, static_cast<int>(100 * names.size()), 0x808080);
    auto atlas = std::make_shared<rt::TextureAtlas>(texture);
    for (size_t i = leaveOut; i < names.size(); ++i) {
        atlas->addRegion(names[i], rt::Rectangle(0, 100.0 * i, 100, 100));
    }
    return atlas;
}

}  // namespace widgets
