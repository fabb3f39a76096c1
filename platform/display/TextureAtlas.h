#pragma once
// Named regions of one texture, from a "TextureAtlas" document of "SubTexture" elements (name, x, y,
// width, height in pixels; optional frameX, frameY, frameWidth, frameHeight for trimmed regions).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/Rectangle.h"
#include "display/Texture.h"

namespace rt {

class TextureAtlas {
public:
    explicit TextureAtlas(std::shared_ptr<Texture> texture);
    // Null (with the reason in *error) when the document is not a well-formed atlas.
    static std::shared_ptr<TextureAtlas> fromXml(std::shared_ptr<Texture> texture, std::string_view xml,
                                                 std::string* error = nullptr);

    // Regions in pixels of the atlas picture, as in the document.
    void addRegion(const std::string& name, const Rectangle& pixelRegion,
                   std::optional<Rectangle> pixelFrame = {});
    void removeRegion(const std::string& name);

    // The region as a texture (the same object on every call), or null.
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    // Textures of the names that start with prefix, in getNames order.
    std::vector<std::shared_ptr<Texture>> getTextures(std::string_view prefix = {}) const;
    // Names that start with prefix, sorted as text ignoring case.
    std::vector<std::string> getNames(std::string_view prefix = {}) const;
    bool hasRegion(const std::string& name) const { return _regions.count(name) != 0; }
    size_t numRegions() const { return _regions.size(); }

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    // Disposes the atlas texture; every region goes blank.
    void dispose();

private:
    struct Region {
        Rectangle region;  // points
        std::optional<Rectangle> frame;
        mutable std::shared_ptr<Texture> texture;
    };
    std::shared_ptr<Texture> _texture;
    std::map<std::string, Region> _regions;
};

// Sorting used for atlas and registry names: text order ignoring letter case (ties: exact order).
bool lessIgnoringCase(std::string_view a, std::string_view b);

}  // namespace rt
