#include "display/RenderSupport.h"

#include <algorithm>
#include <cmath>

#include "display/Texture.h"

namespace rt {
namespace {
std::uint8_t channel(std::uint32_t rgb, int shift) {
    return static_cast<std::uint8_t>((rgb >> shift) & 0xFF);
}
std::uint8_t alphaByte(double a) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0, 1.0) * 255));
}
}  // namespace

void RenderSupport::clear() {
    _state.assign(1, State{});
    _clips.assign(1, std::nullopt);
    _vertices.clear();
    _batches.clear();
}

void RenderSupport::pushState(const Matrix& local, double alpha) {
    const State& top = _state.back();
    _state.push_back(State{local.then(top.matrix), top.alpha * alpha});
}

void RenderSupport::popState() {
    if (_state.size() > 1) _state.pop_back();
}

void RenderSupport::pushClip(const Rectangle& local) {
    Rectangle stageRect = matrix().transformBounds(local);
    const auto& current = _clips.back();
    _clips.push_back(current ? current->intersection(stageRect) : stageRect);
}

void RenderSupport::popClip() {
    if (_clips.size() > 1) _clips.pop_back();
}

bool RenderSupport::clippedAway() const {
    return _clips.back() && _clips.back()->isEmpty();
}

void RenderSupport::addQuad(const std::shared_ptr<TextureSource>& source, const QuadVertex (&v)[4]) {
    if (clippedAway()) return;
    const Matrix& m = matrix();
    double a = alpha();
    const auto& clip = _clips.back();
    bool sameRun = !_batches.empty() && _batches.back().source == source && _batches.back().clip == clip;
    if (!sameRun) _batches.push_back(Batch{source, _vertices.size(), 0, clip});
    for (const auto& q : v) {
        Point p = m.transform(q.x, q.y);
        Vertex out;
        out.x = static_cast<float>(p.x);
        out.y = static_cast<float>(p.y);
        out.r = channel(q.color, 16);
        out.g = channel(q.color, 8);
        out.b = channel(q.color, 0);
        out.a = alphaByte(q.alpha * a);
        out.u = static_cast<float>(q.u);
        out.v = static_cast<float>(q.v);
        _vertices.push_back(out);
    }
    ++_batches.back().numQuads;
}

void RenderSupport::addTexturedQuad(const Texture& texture, const Rectangle& local, const Rectangle& uv,
                                    const std::uint32_t (&colors)[4], const double (&alphas)[4]) {
    if (texture.isDisposed()) return;
    QuadVertex v[4] = {
        {local.x, local.y, uv.x, uv.y, colors[0], alphas[0]},
        {local.right(), local.y, uv.right(), uv.y, colors[1], alphas[1]},
        {local.x, local.bottom(), uv.x, uv.bottom(), colors[2], alphas[2]},
        {local.right(), local.bottom(), uv.right(), uv.bottom(), colors[3], alphas[3]},
    };
    addQuad(texture.source(), v);
}

void RenderSupport::addTexturePart(const Texture& texture, const Rectangle& part, const Rectangle& local,
                                   std::uint32_t color, double alpha) {
    if (texture.isDisposed() || local.width <= 0 || local.height <= 0) return;
    double tw = texture.regionWidth(), th = texture.regionHeight();
    if (tw <= 0 || th <= 0) return;
    Rectangle uv = texture.uvRegion();
    Rectangle partUv(uv.x + part.x / tw * uv.width, uv.y + part.y / th * uv.height,
                     part.width / tw * uv.width, part.height / th * uv.height);
    const std::uint32_t colors[4] = {color, color, color, color};
    const double alphas[4] = {alpha, alpha, alpha, alpha};
    addTexturedQuad(texture, local, partUv, colors, alphas);
}

}  // namespace rt
