/*
 * Keeps a quad's unscaled size with a colour and alpha per corner, and submits them as one
 * untextured quad when rendered. Position, scale and inherited alpha are left to RenderSupport.
 */
#include "display/Quad.h"

#include <algorithm>

#include "display/RenderSupport.h"

namespace rt {

Quad::Quad(double width, double height, std::uint32_t color) : _w(width), _h(height) {
    std::fill(std::begin(_colors), std::end(_colors), color & 0xFFFFFF);
}

void Quad::setColor(std::uint32_t rgb) {
    std::fill(std::begin(_colors), std::end(_colors), rgb & 0xFFFFFF);
}

std::uint32_t Quad::vertexColor(int index) const {
    return index >= 0 && index < 4 ? _colors[index] : 0;
}

// An index outside 0..3 is ignored, and bits above the low 24 are dropped, so 0x11FF0000 is stored
// as 0xFF0000.
void Quad::setVertexColor(int index, std::uint32_t rgb) {
    if (index >= 0 && index < 4) _colors[index] = rgb & 0xFFFFFF;
}

double Quad::vertexAlpha(int index) const {
    return index >= 0 && index < 4 ? _alphas[index] : 0;
}

void Quad::setVertexAlpha(int index, double alpha) {
    if (index >= 0 && index < 4) _alphas[index] = std::clamp(alpha, 0.0, 1.0);
}

void Quad::readjustSize(double width, double height) {
    _w = width;
    _h = height;
}

// The corners must follow RenderSupport's order; the null source marks the quad as untextured.
void Quad::render(RenderSupport& support) {
    QuadVertex v[4] = {
        {0, 0, 0, 0, _colors[0], _alphas[0]},
        {_w, 0, 0, 0, _colors[1], _alphas[1]},
        {0, _h, 0, 0, _colors[2], _alphas[2]},
        {_w, _h, 0, 0, _colors[3], _alphas[3]},
    };
    support.addQuad(nullptr, v);
}

}  // namespace rt
