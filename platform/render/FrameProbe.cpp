#include "render/FrameProbe.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "display/RenderSupport.h"
#include "display/Stage.h"
#include "display/TextureSource.h"
#include "display/Viewport.h"
#include "render/Renderer.h"

namespace rt {
namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// What Renderer::renderStage does around its geometry: clear, the stage's colour over the viewport,
// the calls, present.
void replay(SDL_Renderer* r, const std::vector<Renderer::GeometryCall>& calls, const Viewport& viewport,
            std::uint32_t stageColor) {
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_Rect vp{static_cast<int>(std::lround(viewport.x)), static_cast<int>(std::lround(viewport.y)),
                static_cast<int>(std::lround(viewport.width)),
                static_cast<int>(std::lround(viewport.height))};
    SDL_SetRenderDrawColor(r, (stageColor >> 16) & 0xFF, (stageColor >> 8) & 0xFF, stageColor & 0xFF, 255);
    SDL_RenderFillRect(r, &vp);
    bool clipped = false;
    for (const auto& c : calls) {
        if (c.clipped || clipped) SDL_RenderSetClipRect(r, c.clipped ? &c.clip : nullptr);
        clipped = c.clipped;
        SDL_RenderGeometry(r, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                           c.indices.data(), static_cast<int>(c.indices.size()));
    }
    if (clipped) SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderPresent(r);
}

}  // namespace

void FrameProbe::memory(size_t* residentKb, size_t* peakKb) {
    *residentKb = 0;
    *peakKb = 0;
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        size_t kb = 0;
        fields >> key >> kb;
        if (key == "VmRSS:") *residentKb = kb;
        if (key == "VmHWM:") *peakKb = kb;
    }
}

FrameFigures FrameProbe::measure(Renderer& renderer, Stage& stage, const Viewport& viewport, int frames) {
    FrameFigures f;
    f.frames = std::max(1, frames);
    f.width = renderer.outputWidth();
    f.height = renderer.outputHeight();
    // A first frame uploads what is new, so the timed ones compare drawing only.
    renderer.renderStage(stage, viewport);
    std::vector<Renderer::GeometryCall> calls;
    renderer.startRecording(&calls);
    renderer.renderStage(stage, viewport);
    renderer.stopRecording();
    f.drawCalls = renderer.drawCalls();
    f.textures = renderer.texturesDrawn();
    f.quads = renderer.quadsDrawn();

    std::vector<double> list, raw, walk;
    RenderSupport support;
    for (int i = 0; i < f.frames; ++i) {
        auto start = Clock::now();
        renderer.renderStage(stage, viewport);
        list.push_back(msSince(start));
        start = Clock::now();
        replay(renderer.sdlRenderer(), calls, viewport, stage.color());
        raw.push_back(msSince(start));
        start = Clock::now();
        support.clear();
        stage.render(support);
        (void)support.batches();
        walk.push_back(msSince(start));
    }
    f.listMs = median(list);
    f.rawMs = median(raw);
    f.walkMs = median(walk);
    f.liveTextures = TextureSource::liveCount();
    memory(&f.residentKb, &f.peakResidentKb);
    return f;
}

std::string FrameProbe::toJson(const FrameFigures& f) {
    std::ostringstream o;
    o.setf(std::ios::fixed);
    o.precision(4);
    o << "{\"width\": " << f.width << ", \"height\": " << f.height << ", \"frames\": " << f.frames
      << ", \"list_ms\": " << f.listMs << ", \"raw_ms\": " << f.rawMs << ", \"walk_ms\": " << f.walkMs
      << ", \"draw_calls\": " << f.drawCalls << ", \"textures\": " << f.textures << ", \"quads\": " << f.quads
      << ", \"live_textures\": " << f.liveTextures << ", \"resident_kb\": " << f.residentKb
      << ", \"peak_resident_kb\": " << f.peakResidentKb << "}";
    return o.str();
}

}  // namespace rt
