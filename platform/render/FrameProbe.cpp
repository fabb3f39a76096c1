/*
 * Times one scene in three ways and gathers the figures for a report. measure draws an untimed
 * frame to fill the texture cache, records the geometry of a second, and then in every round times
 * a full frame, a replay of the recording and a bare walk of the display list. Medians keep a
 * single slow round from distorting the result.
 */
#include "render/FrameProbe.h"

#include <algorithm>
#include <chrono>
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

// Takes its own copy because it sorts. An even count averages the middle two: 4, 1, 3, 2 gives
// 2.5.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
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
        // A line reads like "VmRSS: 1234 kB", so the key keeps its colon. Lines without a number
        // leave kb at 0 and match neither name.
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
    // The recorded calls hold bare texture pointers, so those textures must stay in the renderer's
    // cache until the last replay.
    std::vector<Renderer::GeometryCall> calls;
    renderer.startRecording(&calls);
    renderer.renderStage(stage, viewport);
    renderer.stopRecording();
    // Read before the loop: replay resets these counters through beginFrame and does not count
    // again, so afterwards they would be 0.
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
        renderer.replay(calls, viewport, stage.color());
        raw.push_back(msSince(start));
        start = Clock::now();
        // The same support is cleared and refilled each round, and nothing is sent to SDL in this
        // part.
        support.clear();
        stage.render(support);
        (void)support.batches();
        walk.push_back(msSince(start));
    }
    f.listMs = median(list);
    f.rawMs = median(raw);
    f.walkMs = median(walk);
    f.liveTextures = TextureSource::liveCount();
    f.liveObjects = DisplayObject::liveCount();
    f.heldPixelKb = TextureSource::heldPixelBytes() / 1024;
    memory(&f.residentKb, &f.peakResidentKb);
    return f;
}

std::string FrameProbe::toJson(const FrameFigures& f) {
    std::ostringstream o;
    // Fixed notation with four decimals affects only the times: 1.5 is written as 1.5000, the
    // counts stay whole.
    o.setf(std::ios::fixed);
    o.precision(4);
    o << "{\"width\": " << f.width << ", \"height\": " << f.height << ", \"frames\": " << f.frames
      << ", \"list_ms\": " << f.listMs << ", \"raw_ms\": " << f.rawMs << ", \"walk_ms\": " << f.walkMs
      << ", \"draw_calls\": " << f.drawCalls << ", \"textures\": " << f.textures << ", \"quads\": " << f.quads
      << ", \"live_textures\": " << f.liveTextures << ", \"live_objects\": " << f.liveObjects
      << ", \"held_pixel_kb\": " << f.heldPixelKb << ", \"resident_kb\": " << f.residentKb
      << ", \"peak_resident_kb\": " << f.peakResidentKb << "}";
    return o.str();
}

}  // namespace rt
