/*
 * Collects the quads of a frame and groups them into runs that share a texture source and clip.
 * The display tree pushes transforms, alphas and clips, and addQuad applies the ones on top of the
 * stacks, then appends to a run chosen so that overlapping quads keep their order. The runs are
 * copied into one vertex array and a batch list when vertices() or batches() is next read. Call
 * clear() before a new frame, and balance each push with its pop.
 */
#include "display/RenderSupport.h"

#include <algorithm>
#include <cmath>

#include "display/Texture.h"

namespace rt {
namespace {
std::uint8_t channel(std::uint32_t rgb, int shift) {
    return static_cast<std::uint8_t>((rgb >> shift) & 0xFF);
}
// Rounds to the nearest step, so 0.5 gives 127.5 and then 128.
std::uint8_t alphaByte(double a) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0, 1.0) * 255));
}
// Strict comparisons: quads that share just an edge do not overlap, so adjoining tiles do not stop
// each other from joining earlier runs.
bool overlap(const Rectangle& a, const Rectangle& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}
// How far back a quad looks for a run of its texture, and how many quads it checks on the way: beyond
// either it starts a new run (correct, only one call more), so a frame's cost stays linear.
constexpr size_t kLookBack = 48;
constexpr size_t kMaxChecks = 768;
}  // namespace

// Both stacks go back to one base entry, which matrix(), alpha() and addQuad read through back().
// The runs stay in _runs with their vector storage, but their sources are released so that an idle
// run keeps no texture source alive.
void RenderSupport::clear() {
    _state.assign(1, State{});
    _clips.assign(1, std::nullopt);
    for (size_t i = 0; i < _numRuns; ++i) {
        _runs[i].source.reset();
        _runs[i].vertices.clear();
        _runs[i].quadBounds.clear();
    }
    _numRuns = 0;
    _quads = 0;
    _vertices.clear();
    _batches.clear();
    _flat = true;
}

// Reuses a run left by an earlier frame before growing _runs. The reference holds until the next
// call, since growth can move the runs.
RenderSupport::Run& RenderSupport::newRun(const std::shared_ptr<TextureSource>& source,
                                          const std::optional<Rectangle>& clip) {
    if (_numRuns == _runs.size()) _runs.emplace_back();
    Run& run = _runs[_numRuns++];
    run.source = source;
    run.clip = clip;
    run.vertices.clear();
    run.quadBounds.clear();
    run.bounds = Rectangle();
    return run;
}

// Walks back from the newest run. With runs A then B, a new quad of A may join A if it overlaps no
// quad in B; otherwise joining would draw it beneath B. The match is tested before the overlap,
// because a quad appended to a run is still drawn after that run's own quads.
RenderSupport::Run* RenderSupport::runToJoin(const std::shared_ptr<TextureSource>& source,
                                             const std::optional<Rectangle>& clip, const Rectangle& bounds) {
    size_t checks = 0;
    for (size_t k = _numRuns; k-- > 0 && _numRuns - k <= kLookBack;) {
        Run& run = _runs[k];
        if (run.source == source && run.clip == clip) return &run;
        if (!overlap(run.bounds, bounds)) continue;
        // Something drawn since may lie under this quad: it has to stay after it.
        for (const auto& q : run.quadBounds) {
            // The count covers the whole walk, not one run.
            if (++checks > kMaxChecks || overlap(q, bounds)) return nullptr;
        }
    }
    return nullptr;
}

void RenderSupport::flatten() const {
    if (_flat) return;
    _flat = true;
    _vertices.clear();
    _batches.clear();
    _vertices.reserve(_quads * 4);
    for (size_t i = 0; i < _numRuns; ++i) {
        const Run& run = _runs[i];
        // The batch is recorded before its vertices are appended, so the current size is its first
        // vertex.
        _batches.push_back(Batch{run.source, _vertices.size(), run.vertices.size() / 4, run.clip});
        _vertices.insert(_vertices.end(), run.vertices.begin(), run.vertices.end());
    }
}

const std::vector<Vertex>& RenderSupport::vertices() const {
    flatten();
    return _vertices;
}

const std::vector<RenderSupport::Batch>& RenderSupport::batches() const {
    flatten();
    return _batches;
}

void RenderSupport::pushState(const Matrix& local, double alpha) {
    const State& top = _state.back();
    // The object's own transform applies first, then its parents'. Alphas multiply: 0.5 inside 0.5
    // gives 0.25.
    _state.push_back(State{local.then(top.matrix), top.alpha * alpha});
}

void RenderSupport::popState() {
    // The base entry stays even if pops outnumber pushes.
    if (_state.size() > 1) _state.pop_back();
}

// Uses the transform in force now, so push the object's state first. Under rotation the clip
// becomes the upright box around the rotated rectangle.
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
    Vertex out[4];
    bool visible = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        const QuadVertex& q = v[i];
        Point p = m.transform(q.x, q.y);
        Vertex& o = out[i];
        o.x = static_cast<float>(p.x);
        o.y = static_cast<float>(p.y);
        o.r = channel(q.color, 16);
        o.g = channel(q.color, 8);
        o.b = channel(q.color, 0);
        o.a = alphaByte(q.alpha * a);
        o.u = static_cast<float>(q.u);
        o.v = static_cast<float>(q.v);
        // Judged on the rounded byte: an alpha of 0.001 becomes 0 and counts as invisible.
        visible = visible || o.a != 0;
        minX = i == 0 ? o.x : std::min(minX, o.x);
        minY = i == 0 ? o.y : std::min(minY, o.y);
        maxX = i == 0 ? o.x : std::max(maxX, o.x);
        maxY = i == 0 ? o.y : std::max(maxY, o.y);
    }
    // Blending a fully transparent quad changes no pixel.
    if (!visible) return;
    Rectangle bounds(minX, minY, maxX - minX, maxY - minY);
    // Parts hidden by the clip should not count as overlap and block a join.
    if (clip) bounds = clip->intersection(bounds);
    Run* run = runToJoin(source, clip, bounds);
    if (!run) run = &newRun(source, clip);
    run->vertices.insert(run->vertices.end(), out, out + 4);
    run->quadBounds.push_back(bounds);
    // The first quad replaces the run's default bounds, which would otherwise stretch the union to
    // the origin.
    run->bounds = run->quadBounds.size() == 1 ? bounds : run->bounds.unionWith(bounds);
    ++_quads;
    _flat = false;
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

// Maps the part proportionally into the texture's area of its source: with a region 100 wide,
// part.x = 25 and uv from 0.5 with width 0.2, u starts at 0.55.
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
