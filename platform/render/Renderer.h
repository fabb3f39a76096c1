#pragma once
// Draws the display list with SDL_Renderer: into a window (accelerated, vsync) or, headless, into an
// offscreen surface through SDL's software renderer (no display needed). Each run of quads with the same
// texture and clip becomes one SDL_RenderGeometry call. Textures are uploaded on first use and again
// when the pixels change or the rendering context is lost (SDL_RENDER_TARGETS_RESET / DEVICE_RESET).
// Once uploaded, a source that can make its pixels again (a decoded picture) lets them go, so a
// picture is held once, by the renderer; a lost context brings them back for the upload.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Signal.h"
#include "display/RenderSupport.h"
#include "display/Viewport.h"

namespace rt {

class DisplayRoot;
class Loop;
class Stage;

class Renderer {
public:
    // A window of width x height pixels; null (with the reason in *error) when none can be made.
    static std::unique_ptr<Renderer> createWindow(const std::string& title, int width, int height,
                                                  bool vsync = true, std::string* error = nullptr);
    // An offscreen surface of width x height pixels drawn by the software renderer.
    static std::unique_ptr<Renderer> createOffscreen(int width, int height, std::string* error = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool isHeadless() const { return _window == nullptr; }
    SDL_Window* window() const { return _window; }
    SDL_Renderer* sdlRenderer() const { return _renderer; }
    // The size being drawn to, in pixels.
    int outputWidth() const;
    int outputHeight() const;
    // Offscreen only: a new surface size (the window follows its own size).
    void resizeOffscreen(int width, int height);

    // Draws a whole frame of the root's stage through its viewport and presents it (skipped while the
    // engine is stopped). The first frame announces the context on the root.
    void renderFrame(DisplayRoot& root);
    // Draws a stage through a viewport without a display root (tests, benchmarks).
    void renderStage(Stage& stage, const Viewport& viewport, bool present = true);
    // Draws the quads of a support as they are (for comparing against the display list's cost).
    void drawSupport(const RenderSupport& support, const Viewport& viewport, double stageWidth,
                     double stageHeight);

    // Draws the frame again and saves what it shows as a PNG file.
    bool screenshot(DisplayRoot& root, const std::string& path, std::string* error = nullptr);
    bool screenshotStage(Stage& stage, const Viewport& viewport, const std::string& path,
                         std::string* error = nullptr);
    // 0xAARRGGBB of an output pixel of the last frame drawn (offscreen only; 0 otherwise).
    std::uint32_t pixelAt(int x, int y) const;

    // Draws the root every frame of the loop; detach() or destruction stops it.
    void attach(Loop& loop, DisplayRoot& root);
    void detach();

    // Rendering-context events; a lost context re-uploads every texture on the next frame.
    void handleEvent(const SDL_Event& event);
    void dropTextures();

    // Every geometry call of the next frames, as handed to SDL (texture, vertices, indices and the
    // clip in force), recorded into calls until stopRecording(); for replaying a frame without the
    // display list (benchmarks). The textures stay the renderer's.
    struct GeometryCall {
        SDL_Texture* texture = nullptr;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        bool clipped = false;
        SDL_Rect clip{};
    };
    void startRecording(std::vector<GeometryCall>* calls) { _recording = calls; }
    void stopRecording() { _recording = nullptr; }
    // Draws recorded calls as a frame of their own (cleared, the stage's colour under them, presented).
    void replay(const std::vector<GeometryCall>& calls, const Viewport& viewport, std::uint32_t stageColor);

    // Figures of the last frame.
    int drawCalls() const { return _drawCalls; }
    // Distinct textures the last frame drew from.
    int texturesDrawn() const { return _texturesDrawn; }
    size_t quadsDrawn() const { return _quads; }
    size_t cachedTextures() const { return _cache.size(); }
    size_t uploads() const { return _uploads; }
    std::uint64_t frames() const { return _frames; }

private:
    Renderer() = default;
    struct CacheEntry {
        std::weak_ptr<TextureSource> source;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
    };
    SDL_Texture* textureFor(const std::shared_ptr<TextureSource>& source);
    void purgeCache();
    void beginFrame(const Viewport& viewport, std::uint32_t stageColor);
    void drawBatches(const RenderSupport& support, const Viewport& viewport, double stageWidth,
                     double stageHeight);
    SDL_Surface* readOutput() const;
    bool saveOffscreen(const std::string& path, std::string* error);
    void drawGeometry(SDL_Texture* texture, const SDL_Vertex* quads, size_t numQuads);
    void drawTiled(SDL_Texture* texture, const SDL_Vertex* quads, size_t numQuads);
    static std::vector<float> tileCuts(float from, float to, int texels, int parts);

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _offscreen = nullptr;
    // SDL draws with its software renderer (always offscreen; a window without a GPU driver too).
    bool _software = false;
    RenderSupport _support;
    std::unordered_map<std::uint64_t, CacheEntry> _cache;
    std::vector<int> _indices;
    std::vector<SDL_Vertex> _sdlVertices;
    std::vector<SDL_Vertex> _tileVertices;
    std::vector<int> _tileIndices;
    int _drawCalls = 0;
    int _texturesDrawn = 0;
    std::vector<GeometryCall>* _recording = nullptr;
    void record(SDL_Texture* texture, const SDL_Vertex* vertices, int numVertices, const int* indices,
                int numIndices);
    size_t _quads = 0;
    size_t _uploads = 0;
    std::uint64_t _frames = 0;
    bool _contextAnnounced = false;
    Loop* _loop = nullptr;
    ListenerId _frameId = 0;
};

}  // namespace rt
