#pragma once
// The pixels behind one or more textures: an RGBA surface, so the renderer can upload it lazily and
// again after a lost rendering context. Every texture cut from it (atlas regions, glyph pages) shares
// it; once disposed it holds no pixels and all of them draw nothing.
//
// A source that knows how to make its pixels again (a decoded picture keeps its file's bytes) lets
// its copy in memory go once the renderer holds its own: a picture would otherwise live twice, in
// the surface and in the renderer's texture. Whoever asks for the pixels afterwards (an upload after
// a lost context, a test or screenshot reading pixel()) gets them back, decoded anew and the same.
// Pixels that were written into can no longer be made again and stay in memory.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

struct SDL_Surface;

namespace rt {

class TextureSource {
public:
    // Makes the source's pixels again: a new surface the source takes ownership of, null on failure.
    using Restorer = std::function<SDL_Surface*()>;

    // Takes ownership of an RGBA32 surface (any other format is converted). With a restorer the
    // pixels may be let go and made again when needed; it must give the same picture.
    explicit TextureSource(SDL_Surface* surface, bool mipMaps = false, Restorer restorer = {});
    ~TextureSource();
    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;

    // Unique for the process; the renderer's cache key.
    std::uint64_t id() const { return _id; }
    // Bumped whenever the pixels change, so the renderer uploads them again. Pixels written into
    // cannot be made again, so they stay in memory from then on.
    std::uint64_t version() const { return _version; }
    void touch();

    int pixelWidth() const { return _width; }
    int pixelHeight() const { return _height; }
    bool mipMaps() const { return _mipMaps; }
    bool isDisposed() const { return _disposed; }
    // The RGBA32 pixels, made again first if they were let go; null once disposed or when they
    // cannot be made again (then for good). The pointer is good until the next frame is drawn.
    SDL_Surface* surface() const;
    // 0xAARRGGBB of a pixel (0 outside or once disposed); for tests and screenshots of textures.
    std::uint32_t pixel(int x, int y) const;
    void dispose();

    // True when the pixels can be let go and made again.
    bool canReleasePixels() const { return !_disposed && static_cast<bool>(_restorer); }
    // True while the pixels are in memory.
    bool holdsPixels() const { return _surface != nullptr; }
    // Lets the pixels go when they can be made again (the renderer calls it once it has its copy).
    void releasePixels();
    // Bytes of pixels held in memory by every source alive, and the sources alive in the process
    // (benchmarks: textures of finished screens must go).
    static size_t heldPixelBytes();
    static size_t liveCount();

private:
    void hold(SDL_Surface* surface) const;
    void letGo() const;

    mutable SDL_Surface* _surface = nullptr;
    mutable Restorer _restorer;  // dropped for good when it fails
    int _width = 0;
    int _height = 0;
    bool _mipMaps;
    bool _disposed = false;
    std::uint64_t _id;
    std::uint64_t _version = 1;
};

}  // namespace rt
