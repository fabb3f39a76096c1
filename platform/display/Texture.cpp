#include "display/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

namespace rt {
namespace {

double validScale(double scale) {
    return scale > 0 && std::isfinite(scale) ? scale : 1;
}

std::shared_ptr<Texture> wrap(SDL_Surface* surface, double scale, bool mipMaps,
                              TextureSource::Restorer restorer = {}) {
    if (!surface) return nullptr;
    auto source = std::make_shared<TextureSource>(surface, mipMaps, std::move(restorer));
    if (source->isDisposed()) return nullptr;
    Rectangle region(0, 0, source->pixelWidth(), source->pixelHeight());
    auto tex = std::make_shared<Texture>(source, region, validScale(scale));
    return tex;
}

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

std::uint32_t bigEndian(const std::uint8_t* p, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

// The size a PNG or JPEG says it has, read from its header (rw is left where it was); nothing when
// the header does not say (the decoder could not read such a picture either). A few hundred bytes
// can claim a picture of gigabytes, so the size is checked before the decoder allocates it.
std::optional<std::pair<std::uint32_t, std::uint32_t>> declaredSize(SDL_RWops* rw, bool png) {
    const Sint64 start = SDL_RWtell(rw);
    std::optional<std::pair<std::uint32_t, std::uint32_t>> size;
    std::uint8_t b[9];
    if (png) {
        // Signature (8), then the IHDR chunk: length (4), type (4), width (4), height (4).
        std::uint8_t h[24];
        if (SDL_RWread(rw, h, 1, sizeof h) == sizeof h && std::memcmp(h + 12, "IHDR", 4) == 0)
            size.emplace(bigEndian(h + 16, 4), bigEndian(h + 20, 4));
    } else if (SDL_RWread(rw, b, 1, 2) == 2) {
        // Segments after the start-of-image marker, up to the first start-of-frame (SOF0..SOF15 but
        // DHT, JPG and DAC), which holds precision (1), height (2), width (2).
        for (int segments = 0; segments < 1000 && SDL_RWread(rw, b, 1, 2) == 2; ++segments) {
            if (b[0] != 0xFF) break;
            std::uint8_t marker = b[1];
            // Fill bytes may stand before a marker.
            while (marker == 0xFF) {
                if (SDL_RWread(rw, &marker, 1, 1) != 1) break;
            }
            if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
            if (marker == 0xD9 || marker == 0xDA || SDL_RWread(rw, b, 1, 2) != 2) break;
            std::uint32_t length = bigEndian(b, 2);
            bool frame =
                marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                if (length >= 7 && SDL_RWread(rw, b, 1, 5) == 5)
                    size.emplace(bigEndian(b + 3, 2), bigEndian(b + 1, 2));
                break;
            }
            if (length < 2 || SDL_RWseek(rw, length - 2, RW_SEEK_CUR) < 0) break;
        }
    }
    SDL_RWseek(rw, start, RW_SEEK_SET);
    return size;
}

// Decodes PNG and JPEG only, the formats of the game's pictures. The library's other decoders are
// never needed and one of them (SVG) leaks memory on every malformed document, so bytes from the
// network never reach them. Closes rw; null with the reason in *error.
SDL_Surface* decodePicture(SDL_RWops* rw, std::string* error) {
    auto refuse = [&](const std::string& why) -> SDL_Surface* {
        SDL_RWclose(rw);
        setError(error, why);
        return nullptr;
    };
    bool png = IMG_isPNG(rw);
    if (!png && !IMG_isJPG(rw)) return refuse("not a PNG or JPEG picture");
    auto size = declaredSize(rw, png);
    if (!size) return refuse("not a picture: its header gives no size");
    if (size->first > Texture::MAX_PICTURE_SIDE || size->second > Texture::MAX_PICTURE_SIDE)
        return refuse("picture too large: " + std::to_string(size->first) + " x " +
                      std::to_string(size->second));
    SDL_Surface* surface = png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!surface) setError(error, std::string("not a picture: ") + IMG_GetError());
    return surface;
}

}  // namespace

Texture::Texture(std::shared_ptr<TextureSource> source, Rectangle pixelRegion, double scale,
                 std::optional<Rectangle> frame, std::shared_ptr<Texture> parent)
    : _source(std::move(source)),
      _pixelRegion(pixelRegion),
      _scale(validScale(scale)),
      _frame(frame),
      _parent(std::move(parent)),
      _ownsSource(_parent == nullptr) {}

std::shared_ptr<Texture> Texture::fromBytes(std::span<const std::uint8_t> bytes, double scale, bool mipMaps,
                                            std::string* error) {
    if (bytes.empty()) {
        setError(error, "no picture data");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        setError(error, SDL_GetError());
        return nullptr;
    }
    SDL_Surface* surface = decodePicture(rw, error);
    if (!surface) return nullptr;
    // The file's bytes are a fraction of its pixels: kept, they let the pixels go once uploaded.
    auto encoded = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
    return wrap(surface, scale, mipMaps, [encoded]() -> SDL_Surface* {
        SDL_RWops* again = SDL_RWFromConstMem(encoded->data(), static_cast<int>(encoded->size()));
        return again ? decodePicture(again, nullptr) : nullptr;
    });
}

std::shared_ptr<Texture> Texture::fromFile(const std::string& path, double scale, bool mipMaps,
                                           std::string* error) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        setError(error, "cannot load " + path + ": " + SDL_GetError());
        return nullptr;
    }
    std::string why;
    SDL_Surface* surface = decodePicture(rw, &why);
    if (!surface) {
        setError(error, "cannot load " + path + ": " + why);
        return nullptr;
    }
    // Read again from the file when the pixels were let go; a file changed since then no longer
    // fits the texture's size and is refused.
    return wrap(surface, scale, mipMaps, [path]() -> SDL_Surface* {
        SDL_RWops* again = SDL_RWFromFile(path.c_str(), "rb");
        return again ? decodePicture(again, nullptr) : nullptr;
    });
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface, double scale, bool mipMaps) {
    if (!surface) return nullptr;
    return wrap(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0), scale, mipMaps);
}

std::shared_ptr<Texture> Texture::adoptSurface(SDL_Surface* surface, double scale, bool mipMaps) {
    return wrap(surface, scale, mipMaps);
}

std::shared_ptr<Texture> Texture::fromRgba(int width, int height, std::span<const std::uint8_t> rgba,
                                           double scale, bool mipMaps) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    for (int y = 0; y < height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    rgba.data() + size_t(y) * width * 4, size_t(width) * 4);
    }
    return wrap(surface, scale, mipMaps);
}

std::shared_ptr<Texture> Texture::fromColor(int width, int height, std::uint32_t rgb, double alpha,
                                            double scale) {
    scale = validScale(scale);
    int pw = std::max(1, int(std::lround(width * scale))), ph = std::max(1, int(std::lround(height * scale)));
    std::vector<std::uint8_t> px(size_t(pw) * ph * 4);
    auto a = std::uint8_t(std::clamp(alpha, 0.0, 1.0) * 255 + 0.5);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = (rgb >> 16) & 0xFF;
        px[i + 1] = (rgb >> 8) & 0xFF;
        px[i + 2] = rgb & 0xFF;
        px[i + 3] = a;
    }
    return fromRgba(pw, ph, px, scale);
}

std::shared_ptr<Texture> Texture::fromTexture(const std::shared_ptr<Texture>& parent, const Rectangle& region,
                                              std::optional<Rectangle> frame) {
    if (!parent) return nullptr;
    double s = parent->scale();
    // The region is in the parent's points; the parent's own frame does not move it.
    Rectangle px(parent->pixelRegion().x + region.x * s, parent->pixelRegion().y + region.y * s,
                 region.width * s, region.height * s);
    return std::make_shared<Texture>(parent->source(), px, s, frame, parent);
}

double Texture::width() const {
    return _frame ? _frame->width : regionWidth();
}
double Texture::height() const {
    return _frame ? _frame->height : regionHeight();
}

Rectangle Texture::uvRegion() const {
    if (!_source || _source->pixelWidth() <= 0 || _source->pixelHeight() <= 0) return {};
    double w = _source->pixelWidth(), h = _source->pixelHeight();
    return {_pixelRegion.x / w, _pixelRegion.y / h, _pixelRegion.width / w, _pixelRegion.height / h};
}

std::uint64_t Texture::id() const {
    return isDisposed() ? 0 : _source->id();
}

void Texture::dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_ownsSource && _source) _source->dispose();
}

bool Texture::isDisposed() const {
    if (_disposed || !_source || _source->isDisposed()) return true;
    return _parent && _parent->isDisposed();
}

}  // namespace rt
