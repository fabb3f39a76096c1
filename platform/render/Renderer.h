#pragma once
// Draws the display list with SDL_Renderer: into a window (accelerated, vsync) or, headless, into an
// offscreen surface through SDL's software renderer (no display needed). Each run of quads with the same
// texture and clip becomes one SDL_RenderGeometry call. A window shows a picture of the size it was
// asked for: drawn at that size (into a render target when the window has another size) and shown
// whole in the window, its aspect kept, black beside it. Textures are uploaded on first use and again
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
#include "display/Point.h"
#include "display/Rectangle.h"
#include "display/RenderSupport.h"
#include "display/Viewport.h"

namespace rt {

class DisplayRoot;
class Loop;
class Stage;

class Renderer {
public:
    // A window for a picture of width x height pixels: of that size when it fits the display's usable
    // area, else scaled down to fit it; centred on the display. Null (with the reason in *error) when
    // none can be made.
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
    // The size of the picture being drawn, in pixels (what a screenshot holds).
    int outputWidth() const;
    int outputHeight() const;
    // A point of the window (in the window's coordinates, as mouse events give them) in the picture's
    // pixels; the same point headless.
    Point windowToPicture(double x, double y) const;
    // Where the picture stands in the window's output, in output pixels.
    Rectangle shownRect() const;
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

    // Whether quads are drawn by SDL's software rasteriser (and so in pieces where they are big).
    bool isSoftware() const { return _software; }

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
    // A frame of a window whose output is not the picture's size goes into the picture target first;
    // presentPicture() shows it in the window.
    void beginPicture();
    void presentPicture();
    void dropPicture();
    void drawGeometry(SDL_Texture* texture, const SDL_Vertex* quads, size_t numQuads);
    void drawTiled(SDL_Texture* texture, const SDL_Vertex* quads, size_t numQuads);
    static std::vector<float> tileCuts(float from, float to, int texels, int parts);

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _offscreen = nullptr;
    // SDL's own rasteriser (offscreen, or a window without a GPU driver): big quads go in pieces.
    bool _software = false;
    int _pictureWidth = 0;
    int _pictureHeight = 0;
    SDL_Texture* _picture = nullptr;
    bool _intoPicture = false;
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
