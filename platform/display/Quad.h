#pragma once
// A rectangle of width x height points in one colour (0xRRGGBB) or a colour and alpha per vertex
// (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right). A fully transparent quad is still hit
// by touches.
#include <cstdint>

#include "display/DisplayObject.h"

namespace rt {

class Quad : public DisplayObject {
public:
    explicit Quad(double width = 32, double height = 32, std::uint32_t color = 0xFFFFFF);

    // The colour of vertex 0; setting it colours every vertex.
    std::uint32_t color() const { return _colors[0]; }
    void setColor(std::uint32_t rgb);
    std::uint32_t vertexColor(int index) const;
    void setVertexColor(int index, std::uint32_t rgb);
    double vertexAlpha(int index) const;
    void setVertexAlpha(int index, double alpha);

    // Sets the unscaled size of the quad (the scale stays).
    void readjustSize(double width, double height);
    double quadWidth() const { return _w; }
    double quadHeight() const { return _h; }

    void render(RenderSupport& support) override;

protected:
    Rectangle localBounds() const override { return {0, 0, _w, _h}; }
    const std::uint32_t (&colors() const)[4] { return _colors; }
    const double (&alphas() const)[4] { return _alphas; }

    double _w;
    double _h;

private:
    std::uint32_t _colors[4];
    double _alphas[4] = {1, 1, 1, 1};
};

}  // namespace rt
