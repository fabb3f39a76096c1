#pragma once
// A texture: a region of a TextureSource measured in points (pixels / scale factor), with an optional
// frame for trimmed atlas regions (frameX/frameY/frameWidth/frameHeight: the untrimmed picture's
// rectangle relative to the region, in points). Disposing a texture that is still shown is safe: the
// images that use it draw nothing from then on.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "display/Rectangle.h"
#include "display/TextureSource.h"

struct SDL_Surface;

namespace rt {

class Texture : public std::enable_shared_from_this<Texture> {
public:
    // The widest and tallest picture decoded from bytes or a file, in pixels: more than any screen
    // or atlas needs, and a bound on what a picture that lies about its size can make us allocate.
    static constexpr std::uint32_t MAX_PICTURE_SIDE = 8192;

    // Decoded PNG or JPEG bytes (the file's the same); null (with the reason in *error) when they are
    // no picture or one of another format.
    static std::shared_ptr<Texture> fromBytes(std::span<const std::uint8_t> bytes, double scale = 1,
                                              bool mipMaps = false, std::string* error = nullptr);
    static std::shared_ptr<Texture> fromFile(const std::string& path, double scale = 1, bool mipMaps = false,
                                             std::string* error = nullptr);
    // Copies the surface (the caller keeps its own).
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface, double scale = 1, bool mipMaps = false);
    // Takes ownership of the surface.
    static std::shared_ptr<Texture> adoptSurface(SDL_Surface* surface, double scale = 1,
                                                 bool mipMaps = false);
    // width * height * 4 bytes, R G B A per pixel, rows top to bottom.
    static std::shared_ptr<Texture> fromRgba(int width, int height, std::span<const std::uint8_t> rgba,
                                             double scale = 1, bool mipMaps = false);
    // A plain colour (0xRRGGBB, alpha 0..1) of width x height points.
    static std::shared_ptr<Texture> fromColor(int width, int height, std::uint32_t rgb, double alpha = 1,
                                              double scale = 1);
    // A region of parent (in parent's points) with an optional frame (in points).
    static std::shared_ptr<Texture> fromTexture(const std::shared_ptr<Texture>& parent,
                                                const Rectangle& region, std::optional<Rectangle> frame = {});

    Texture(std::shared_ptr<TextureSource> source, Rectangle pixelRegion, double scale,
            std::optional<Rectangle> frame = {}, std::shared_ptr<Texture> parent = {});
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Size in points: the frame's when there is one, else the region's.
    double width() const;
    double height() const;
    // The region's size in pixels.
    double nativeWidth() const { return _pixelRegion.width; }
    double nativeHeight() const { return _pixelRegion.height; }
    // The region's size in points (without the frame a trimmed region sits in).
    double regionWidth() const { return _pixelRegion.width / _scale; }
    double regionHeight() const { return _pixelRegion.height / _scale; }
    double scale() const { return _scale; }
    bool mipMaps() const { return _source ? _source->mipMaps() : false; }
    const std::optional<Rectangle>& frame() const { return _frame; }
    // The region inside the source, in pixels.
    const Rectangle& pixelRegion() const { return _pixelRegion; }
    // The region in texture coordinates of the source (0..1).
    Rectangle uvRegion() const;
    const std::shared_ptr<Texture>& parent() const { return _parent; }
    const std::shared_ptr<TextureSource>& source() const { return _source; }
    // The source's id (0 once disposed).
    std::uint64_t id() const;

    // Disposing a texture made from pixels frees them (every region of it goes blank too); disposing a
    // region only blanks that region.
    void dispose();
    bool isDisposed() const;

private:
    std::shared_ptr<TextureSource> _source;
    Rectangle _pixelRegion;
    double _scale;
    std::optional<Rectangle> _frame;
    std::shared_ptr<Texture> _parent;
    bool _ownsSource = false;
    bool _disposed = false;
};

}  // namespace rt
