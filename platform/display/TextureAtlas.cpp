/*
 * Turns an atlas document into a map of named rectangles and cuts a texture from the shared
 * picture the first time a name is asked for, keeping it for later calls. Rectangles arrive in
 * pixels and are stored in points, using the picture's scale at the moment they are added. Lists
 * by prefix take their names from getNames and so share its order.
 */
#include "display/TextureAtlas.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>

namespace rt {

// Compares lower-cased bytes first, then length, then the exact bytes, so names that differ only
// in case still get a fixed order: "Ab" comes before "ab", and both before "ABC".
bool lessIgnoringCase(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // The cast matters: tolower is undefined for the negative values a plain char can hold.
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture) : _texture(std::move(texture)) {}

std::shared_ptr<TextureAtlas> TextureAtlas::fromXml(std::shared_ptr<Texture> texture, std::string_view xml,
                                                    std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<TextureAtlas> {
        if (error) *error = why;
        return nullptr;
    };
    if (!texture) return fail("no atlas texture");
    pugi::xml_document doc;
    auto parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) return fail(std::string("malformed atlas document: ") + parsed.description());
    auto root = doc.child("TextureAtlas");
    if (!root) return fail("not a TextureAtlas document");
    auto atlas = std::make_shared<TextureAtlas>(std::move(texture));
    for (auto sub : root.children("SubTexture")) {
        std::string name = sub.attribute("name").as_string();
        // A nameless entry is skipped without failing the document. Missing numeric attributes
        // read as 0.
        if (name.empty()) continue;
        Rectangle region(sub.attribute("x").as_double(), sub.attribute("y").as_double(),
                         sub.attribute("width").as_double(), sub.attribute("height").as_double());
        std::optional<Rectangle> frame;
        // Both sizes must be present for a frame; a missing frameX or frameY counts as 0.
        if (sub.attribute("frameWidth") && sub.attribute("frameHeight")) {
            frame =
                Rectangle(sub.attribute("frameX").as_double(), sub.attribute("frameY").as_double(),
                          sub.attribute("frameWidth").as_double(), sub.attribute("frameHeight").as_double());
        }
        atlas->addRegion(name, region, frame);
    }
    return atlas;
}

void TextureAtlas::addRegion(const std::string& name, const Rectangle& pixelRegion,
                             std::optional<Rectangle> pixelFrame) {
    // At scale 2, a region at x 64 with width 32 is stored as x 32, width 16.
    double s = _texture ? _texture->scale() : 1;
    Region r;
    r.region = Rectangle(pixelRegion.x / s, pixelRegion.y / s, pixelRegion.width / s, pixelRegion.height / s);
    if (pixelFrame) {
        r.frame =
            Rectangle(pixelFrame->x / s, pixelFrame->y / s, pixelFrame->width / s, pixelFrame->height / s);
    }
    // A repeated name replaces the whole entry, cached texture included, so the last one wins and
    // the next getTexture cuts anew. Textures handed out earlier are untouched.
    _regions[name] = std::move(r);
}

void TextureAtlas::removeRegion(const std::string& name) {
    _regions.erase(name);
}

std::shared_ptr<Texture> TextureAtlas::getTexture(const std::string& name) const {
    auto it = _regions.find(name);
    if (it == _regions.end() || !_texture) return nullptr;
    // The cache field is mutable, which lets this const lookup fill it.
    if (!it->second.texture)
        it->second.texture = Texture::fromTexture(_texture, it->second.region, it->second.frame);
    return it->second.texture;
}

std::vector<std::string> TextureAtlas::getNames(std::string_view prefix) const {
    std::vector<std::string> names;
    for (const auto& [name, region] : _regions) {
        if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
    }
    // The map iterates in byte order, with upper case before lower case, so the names need sorting
    // again.
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return lessIgnoringCase(a, b); });
    return names;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(std::string_view prefix) const {
    std::vector<std::shared_ptr<Texture>> out;
    for (const auto& name : getNames(prefix)) out.push_back(getTexture(name));
    return out;
}

void TextureAtlas::dispose() {
    if (_texture) _texture->dispose();
}

}  // namespace rt
