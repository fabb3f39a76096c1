#pragma once
// Measures what a frame of the current scene costs: frames drawn through the display list (walk,
// batching, texture cache, geometry) against the very same geometry calls replayed straight into
// SDL_RenderGeometry (the floor), alternating the two so both see the same machine load; with the
// draw calls, textures and quads of the frame and the process's memory. For benchmarks and the
// automation driver's `measure`, never for tests' timing.
#include <cstddef>
#include <string>

namespace rt {

class Renderer;
class Stage;
struct Viewport;

struct FrameFigures {
    int width = 0, height = 0;  // pixels drawn to
    int frames = 0;             // of each kind
    double listMs = 0;          // median frame through the display list
    double rawMs = 0;           // median frame of the same geometry handed straight to SDL
    double walkMs = 0;          // median walk of the display list into batches alone
    int drawCalls = 0;
    int textures = 0;
    size_t quads = 0;
    size_t liveTextures = 0;  // texture sources alive in the process
    size_t liveObjects = 0;   // display objects alive in the process
    size_t heldPixelKb = 0;   // pixels those sources hold in memory besides the renderer's textures
    size_t residentKb = 0;    // resident size now
    size_t peakResidentKb = 0;
};

class FrameProbe {
public:
    static FrameFigures measure(Renderer& renderer, Stage& stage, const Viewport& viewport, int frames);
    // One line of JSON.
    static std::string toJson(const FrameFigures& figures);
    // Resident and peak resident size of this process in KiB (0 where the system does not tell).
    static void memory(size_t* residentKb, size_t* peakKb);
};

}  // namespace rt
