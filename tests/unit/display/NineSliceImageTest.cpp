/*
 * Checks that a nine-slice image cuts any grid, even an oversized, outside, endless or NaN one,
 * down to slices that stay inside its atlas region and exactly fill its box. Each case renders an
 * image into a RenderSupport without a GPU renderer, then inspects the quads' positions and
 * texture coordinates.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "display/NineSliceImage.h"
#include "display/RenderSupport.h"
#include "display/Texture.h"

namespace {

// A 20 x 10 region at (8, 4) of a 64 x 32 atlas: anything sampled outside it is the neighbours' art.
struct AtlasRegion : ::testing::Test {
    std::shared_ptr<rt::Texture> atlas = rt::Texture::fromColor(64, 32, 0x808080);
    std::shared_ptr<rt::Texture> region = rt::Texture::fromTexture(atlas, rt::Rectangle(8, 4, 20, 10));
    static constexpr double boxW = 120, boxH = 40;

    // The support is returned by value, so its vertices can be read after the image is gone.
    rt::RenderSupport drawn(const rt::Rectangle& grid) {
        rt::NineSliceImage image(region, grid);
        image.setWidth(boxW);
        image.setHeight(boxH);
        rt::RenderSupport support;
        image.render(support);
        return support;
    }
};

TEST_F(AtlasRegion, SlicesStayInsideTheRegionAndTheBox) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::string name;
        rt::Rectangle grid;
        size_t quads;
    };
    // The count is columns times rows after the grid is cut to the 20 x 10 region. {5, 5, 10000,
    // 500} leaves cuts at x = 5 and y = 5 only, so 2 x 2 = 4, while {-5, 2, 100, 3} leaves no
    // column cut and two row cuts, so 1 x 3 = 3.
    const std::vector<Case> cases = {
        {"a grid inside", {4, 3, 12, 4}, 9},
        // The guest name field's background: a grid far larger than its picture.
        {"a grid past the right and bottom", {5, 5, 10000, 500}, 4},
        {"a grid from before the region", {-30, -30, 40, 35}, 4},
        {"a grid wider than the region on both sides", {-5, 2, 100, 3}, 3},
        {"a grid beside the region", {40, 2, 5, 5}, 1},
        {"an empty grid", {6, 6, 0, 0}, 1},
        {"an endless grid", {2, 2, inf, inf}, 4},
        {"no number", {nan, 2, 4, 4}, 1},
    };
    // In atlas fractions the region runs from 8 / 64 = 0.125 to 28 / 64 = 0.4375 across, and from
    // 4 / 32 to 14 / 32 down.
    const rt::Rectangle uv = region->uvRegion();
    for (const auto& c : cases) {
        rt::RenderSupport support = drawn(c.grid);
        EXPECT_EQ(support.numQuads(), c.quads) << c.name;
        double covered = 0;
        const auto& v = support.vertices();
        for (size_t i = 0; i + 3 < v.size(); i += 4) {
            // Each quad has four vertices: the second gives its right edge and the third its lower
            // edge.
            covered += (v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y);
        }
        EXPECT_NEAR(covered, boxW * boxH, 1e-3) << c.name;  // the whole box, no more
        for (const auto& vertex : v) {
            EXPECT_GE(vertex.u, uv.x - 1e-6) << c.name;
            EXPECT_LE(vertex.u, uv.right() + 1e-6) << c.name;
            EXPECT_GE(vertex.v, uv.y - 1e-6) << c.name;
            EXPECT_LE(vertex.v, uv.bottom() + 1e-6) << c.name;
            EXPECT_GE(vertex.x, 0) << c.name;
            EXPECT_LE(vertex.x, boxW) << c.name;
            EXPECT_GE(vertex.y, 0) << c.name;
            EXPECT_LE(vertex.y, boxH) << c.name;
        }
    }
}

TEST_F(AtlasRegion, AGridThatCannotFitDrawsThePlainStretchedRegion) {
    rt::RenderSupport support = drawn(rt::Rectangle(40, 2, 5, 5));
    // Fatal on a mismatch, because the lines below index up to v[3].
    ASSERT_EQ(support.numQuads(), 1u);
    const auto& v = support.vertices();
    const rt::Rectangle uv = region->uvRegion();
    EXPECT_FLOAT_EQ(v[0].u, static_cast<float>(uv.x));
    EXPECT_FLOAT_EQ(v[0].v, static_cast<float>(uv.y));
    EXPECT_FLOAT_EQ(v[3].u, static_cast<float>(uv.right()));
    EXPECT_FLOAT_EQ(v[3].v, static_cast<float>(uv.bottom()));
    EXPECT_FLOAT_EQ(v[3].x, static_cast<float>(boxW));
    EXPECT_FLOAT_EQ(v[3].y, static_cast<float>(boxH));
}

}  // namespace
