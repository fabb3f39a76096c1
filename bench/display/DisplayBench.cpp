// One frame of a 300-object scene (200 atlas images, 50 text fields, 50 quads in 10 panels), drawn
// offscreen by the software renderer:
//   BM_DisplayListFrame  the display list walked, batched and drawn through rt::Renderer;
//   BM_RawGeometry       the same vertices and textures handed straight to SDL_RenderGeometry, one call
//                        per batch, prepared once outside the timing;
//   BM_DisplayListWalk   only the walk into batches (the display list's own work, nothing drawn).
// Prints both frame times, their ratio (the display list's overhead) and the draw calls per frame;
// with --benchmark_repetitions=N the medians are compared.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "display/FontRegistry.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "display/RenderSupport.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "display/TextureAtlas.h"
#include "render/Renderer.h"

namespace {

// Builds one fixed scene and times three ways of handling a frame of it, so that the cost of the
// display list can be told apart from the cost of drawing. The scene and its offscreen renderer
// live in one static object, built on first use and shared by the benchmarks and main. Each
// benchmark prepares before its timed loop and sets its counters after it. The reporter copies
// times and draw calls out of the finished runs, and main reads them once the benchmarks have run.
constexpr int kWidth = 480;
constexpr int kHeight = 800;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Scene {
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(kWidth, kHeight, 0x103010);
    std::shared_ptr<rt::TextureAtlas> atlas;
    rt::Viewport viewport{0, 0, kWidth, kHeight};
    // Counts images, quads and text fields but not the panels that hold them: 10 * (20 + 5 + 5) =
    // 300.
    int objects = 0;

    Scene() {
        // The face has to be registered before the text fields below ask for it by this name.
        rt::FontRegistry::instance().registerFace("Verdana", kFont);
        // A 256 x 256 sheet of 16 coloured 64 x 64 regions.
        std::vector<std::uint8_t> px(256 * 256 * 4);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                std::uint8_t* p = &px[(y * 256 + x) * 4];
                // Cells are numbered row by row: x = 130, y = 70 gives 1 * 4 + 2 = 6, so red is 90
                // and green 183. The highest cell, 15, gives 225 and 75, so both stay within a
                // byte.
                int cell = (y / 64) * 4 + x / 64;
                p[0] = static_cast<std::uint8_t>(cell * 15);
                p[1] = static_cast<std::uint8_t>(255 - cell * 12);
                p[2] = static_cast<std::uint8_t>((x ^ y) & 0xFF);
                p[3] = 255;
            }
        }
        std::ostringstream xml;
        xml << "<TextureAtlas>";
        // Region i covers the cell of the same number above: i = 6 lies at x 128, y 64. Padding to
        // two digits makes the names sort in numeric order, r09 before r10.
        for (int i = 0; i < 16; ++i) {
            xml << "<SubTexture name=\"r" << (i < 10 ? "0" : "") << i << "\" x=\"" << (i % 4) * 64
                << "\" y=\"" << (i / 4) * 64 << "\" width=\"64\" height=\"64\"/>";
        }
        xml << "</TextureAtlas>";
        atlas = rt::TextureAtlas::fromXml(rt::Texture::fromRgba(256, 256, px), xml.str());
        auto names = atlas->getNames("r");
        for (int panel = 0; panel < 10; ++panel) {
            auto sprite = stage->addChild(std::make_shared<rt::Sprite>());
            // Two columns of five panels, each 240 x 160, fill the 480 x 800 stage; panel 7 sits
            // at 240, 480.
            sprite->setPosition((panel % 2) * 240, (panel / 2) * 160);
            for (int i = 0; i < 20; ++i, ++objects) {
                // Each panel starts one region further than the one before, and the modulo wraps
                // round the 16 names: panel 9, image 19 takes 28 % 16 = 12.
                auto img =
                    sprite->addChild(std::make_shared<rt::Image>(atlas->getTexture(names[(panel + i) % 16])));
                img->setPosition((i % 5) * 46, (i / 5) * 34);
                img->setScale(0.5);
                img->setRotation(0.05 * i);
                img->setAlpha(i % 3 ? 1 : 0.7);
            }
            for (int i = 0; i < 5; ++i, ++objects) {
                auto q = sprite->addChild(
                    std::make_shared<rt::Quad>(40, 8, 0x202020 * static_cast<unsigned>(i + 1)));
                q->setPosition(i * 46, 140);
            }
            for (int i = 0; i < 5; ++i, ++objects) {
                // The numbers differ in all 50 fields, since panel * 5 stays below 100: panel 3,
                // field 2 shows 215.
                auto t = sprite->addChild(std::make_shared<rt::TextField>(
                    46, 20, std::to_string(panel * 5 + i * 100), "Verdana", 12, 0xFFFFFF));
                t->setPosition(i * 46, 120);
            }
        }
    }
};

struct Bench {
    Scene scene;
    std::unique_ptr<rt::Renderer> renderer = rt::Renderer::createOffscreen(kWidth, kHeight);
};

// The library may call a benchmark function several times with different iteration counts; the
// static keeps the scene and renderer from being rebuilt on each call.
Bench& bench() {
    static Bench b;
    return b;
}

void BM_DisplayListFrame(benchmark::State& state) {
    auto& b = bench();
    for (auto _ : state) b.renderer->renderStage(*b.scene.stage, b.scene.viewport);
    state.counters["objects"] = b.scene.objects;
    state.counters["draw_calls"] = b.renderer->drawCalls();
    state.counters["quads"] = static_cast<double>(b.renderer->quadsDrawn());
}
BENCHMARK(BM_DisplayListFrame)->Unit(benchmark::kMicrosecond);

void BM_RawGeometry(benchmark::State& state) {
    auto& b = bench();
    SDL_Renderer* r = b.renderer->sdlRenderer();
    // The display list's own output of one frame, turned into SDL's vertices and textures once.
    rt::RenderSupport support;
    b.scene.stage->render(support);
    std::vector<SDL_Vertex> vertices;
    for (const auto& v : support.vertices()) {
        vertices.push_back(SDL_Vertex{{v.x, v.y}, {v.r, v.g, v.b, v.a}, {v.u, v.v}});
    }
    // Keyed by the source's id, so a texture used by several batches is uploaded once.
    std::map<std::uint64_t, SDL_Texture*> textures;
    struct Call {
        SDL_Texture* texture;
        size_t first;
        int quads;
    };
    std::vector<Call> calls;
    size_t maxQuads = 0;
    for (const auto& batch : support.batches()) {
        SDL_Texture* tex = nullptr;
        if (batch.source) {
            // Indexing inserts a null pointer for a new id, which marks a texture still to be
            // made. A batch without a source keeps tex null, and SDL then draws with the vertex
            // colours alone.
            auto& slot = textures[batch.source->id()];
            if (!slot) {
                slot = SDL_CreateTextureFromSurface(r, batch.source->surface());
                SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(slot, SDL_ScaleModeLinear);  // as the renderer samples
            }
            tex = slot;
        }
        calls.push_back(Call{tex, batch.firstVertex, static_cast<int>(batch.numQuads)});
        maxQuads = std::max(maxQuads, batch.numQuads);
    }
    std::vector<int> indices;
    // Two triangles per quad share the edge between corners 1 and 2; quad 2 gives 8, 9, 10, 9, 11,
    // 10. The indices count from the batch's first vertex, so one list sized for the largest batch
    // serves the smaller ones by its beginning.
    for (size_t q = 0; q < maxQuads; ++q) {
        int base = static_cast<int>(q * 4);
        for (int k : {0, 1, 2, 1, 3, 2}) indices.push_back(base + k);
    }
    SDL_Rect all{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        // The same colour as the stage background, 0x103010, so both benchmarks fill the frame
        // alike.
        SDL_SetRenderDrawColor(r, 0x10, 0x30, 0x10, 255);
        SDL_RenderFillRect(r, &all);
        for (const auto& c : calls) {
            SDL_RenderGeometry(r, c.texture, &vertices[c.first], c.quads * 4, indices.data(), c.quads * 6);
        }
        // SDL may queue draw commands until the frame is presented, so this has to be inside the
        // timed loop for the drawing to be counted.
        SDL_RenderPresent(r);
    }
    for (auto& [id, tex] : textures) SDL_DestroyTexture(tex);
    state.counters["draw_calls"] = static_cast<double>(calls.size());
}
BENCHMARK(BM_RawGeometry)->Unit(benchmark::kMicrosecond);

void BM_DisplayListWalk(benchmark::State& state) {
    auto& b = bench();
    rt::RenderSupport support;
    for (auto _ : state) {
        // Without this, each pass would add its vertices and batches to those of the pass before.
        support.clear();
        b.scene.stage->render(support);
        benchmark::DoNotOptimize(support.vertices().data());
    }
    state.counters["batches"] = static_cast<double>(support.batches().size());
}
BENCHMARK(BM_DisplayListWalk)->Unit(benchmark::kMicrosecond);

// Keeps each run's time per iteration so main can print the ratio.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    // Keyed by the plain function name. The values are in microseconds because the benchmarks
    // above are registered with that unit.
    std::map<std::string, double> microseconds;
    std::map<std::string, double> drawCalls;
    std::set<std::string> medians;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            // With --benchmark_repetitions the median stands for the run; without, the one iteration run.
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && run.run_type != Run::RT_Iteration) continue;
            // Once a median is stored, a later single run must not overwrite it; before that, each
            // repetition replaces the last and the median then replaces them.
            if (!median && medians.count(run.run_name.function_name)) continue;
            if (median) medians.insert(run.run_name.function_name);
            microseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
            auto it = run.counters.find("draw_calls");
            if (it != run.counters.end()) drawCalls[run.run_name.function_name] = it->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.microseconds;
    // A benchmark left out by a filter reads as 0 here, and the check below then avoids dividing
    // by it.
    double list = t["BM_DisplayListFrame"], raw = t["BM_RawGeometry"], walk = t["BM_DisplayListWalk"];
    if (list > 0 && raw > 0) {
        std::printf(
            "\nframe of %d objects: display list %.1f us, raw SDL_RenderGeometry %.1f us, ratio %.2f\n",
            bench().scene.objects, list, raw, list / raw);
        std::printf("display list walk alone: %.1f us (%.1f %% of the frame)\n", walk, 100 * walk / list);
        std::printf("draw calls per frame: %.0f\n", reporter.drawCalls["BM_DisplayListFrame"]);
    }
    benchmark::Shutdown();
    return 0;
}
