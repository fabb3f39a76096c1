#pragma once
// What a frame of the display list draws: quads in stage coordinates with colours and texture
// coordinates, grouped into runs of the same texture (and clip rectangle). The renderer turns each run
// into one geometry call; nothing here knows the renderer. A quad joins an earlier run of its texture
// when nothing drawn since then overlaps it, so the picture is the same as in submission order but
// interleaved art and text cost one call per texture instead of one per change; a quad that shows
// nothing (alpha 0 at every corner) is left out.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "display/Matrix.h"
#include "display/Rectangle.h"
#include "display/TextureSource.h"

namespace rt {

class DisplayObject;
class Texture;

// A vertex in local coordinates before the support transforms it.
struct QuadVertex {
    double x = 0, y = 0;
    double u = 0, v = 0;  // texture coordinates of the source (0..1)
    std::uint32_t color = 0xFFFFFF;
    double alpha = 1;
};

// A vertex as drawn: stage coordinates, 8-bit colour, source texture coordinates.
struct Vertex {
    float x = 0, y = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

class RenderSupport {
public:
    struct Batch {
        std::shared_ptr<TextureSource> source;  // null: untextured
        size_t firstVertex = 0;                 // four vertices per quad
        size_t numQuads = 0;
        std::optional<Rectangle> clip;  // stage coordinates
    };

    void clear();

    // The current transform (local -> stage) and alpha.
    const Matrix& matrix() const { return _state.back().matrix; }
    double alpha() const { return _state.back().alpha; }
    // Enters an object: its transform and alpha apply until popState().
    void pushState(const Matrix& local, double alpha);
    void popState();

    // Restricts drawing to a local rectangle (intersected with any clip in force) until popClip().
    void pushClip(const Rectangle& local);
    void popClip();
    // Whether the clip in force leaves nothing to draw.
    bool clippedAway() const;

    // Vertices in the order top-left, top-right, bottom-left, bottom-right.
    void addQuad(const std::shared_ptr<TextureSource>& source, const QuadVertex (&v)[4]);
    // A textured quad of texture covering the local rectangle, tinted.
    void addTexturedQuad(const Texture& texture, const Rectangle& local, const Rectangle& uv,
                         const std::uint32_t (&colors)[4], const double (&alphas)[4]);

    // A part of a texture (a rectangle in the texture's points, frame ignored) stretched over a local
    // rectangle in one colour.
    void addTexturePart(const Texture& texture, const Rectangle& part, const Rectangle& local,
                        std::uint32_t color, double alpha = 1);

    // The runs in drawing order, their vertices one after another (four per quad).
    const std::vector<Vertex>& vertices() const;
    const std::vector<Batch>& batches() const;
    size_t numQuads() const { return _quads; }

private:
    struct State {
        Matrix matrix;
        double alpha = 1;
    };
    std::vector<State> _state{State{}};
    std::vector<std::optional<Rectangle>> _clips{std::nullopt};
    // A run being collected: kept between frames so its storage is reused.
    struct Run {
        std::shared_ptr<TextureSource> source;
        std::optional<Rectangle> clip;
        std::vector<Vertex> vertices;
        std::vector<Rectangle> quadBounds;
        Rectangle bounds;
    };
    Run& newRun(const std::shared_ptr<TextureSource>& source, const std::optional<Rectangle>& clip);
    // The run a quad of bounds may join, or null when it needs a new one.
    Run* runToJoin(const std::shared_ptr<TextureSource>& source, const std::optional<Rectangle>& clip,
                   const Rectangle& bounds);
    void flatten() const;

    std::vector<Run> _runs;
    size_t _numRuns = 0;
    size_t _quads = 0;
    mutable bool _flat = true;
    mutable std::vector<Vertex> _vertices;
    mutable std::vector<Batch> _batches;
};

}  // namespace rt
