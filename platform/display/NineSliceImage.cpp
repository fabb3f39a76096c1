#include "display/NineSliceImage.h"

#include <algorithm>

#include "display/RenderSupport.h"

namespace rt {
namespace {
double textureW(const Texture* t) {
    return t ? t->regionWidth() : 0;
}
double textureH(const Texture* t) {
    return t ? t->regionHeight() : 0;
}

// Fixed edge sizes that do not fit the drawn length shrink in proportion.
void fitEdges(double length, double& first, double& last) {
    double sum = first + last;
    if (sum <= length || sum <= 0) return;
    double k = length / sum;
    first *= k;
    last *= k;
}
}  // namespace

NineSliceImage::NineSliceImage(std::shared_ptr<Texture> texture, const Rectangle& grid, double textureScale)
    : _texture(std::move(texture)), _grid(grid), _textureScale(textureScale > 0 ? textureScale : 1) {
    _w = textureW(_texture.get()) * _textureScale;
    _h = textureH(_texture.get()) * _textureScale;
}

void NineSliceImage::render(RenderSupport& support) {
    if (!_texture || _texture->isDisposed()) return;
    double tw = textureW(_texture.get()), th = textureH(_texture.get());
    double srcX[4] = {0, _grid.x, _grid.right(), tw};
    double srcY[4] = {0, _grid.y, _grid.bottom(), th};
    double left = _grid.x * _textureScale, right = (tw - _grid.right()) * _textureScale;
    double top = _grid.y * _textureScale, bottom = (th - _grid.bottom()) * _textureScale;
    fitEdges(_w, left, right);
    fitEdges(_h, top, bottom);
    double dstX[4] = {0, left, std::max(left, _w - right), _w};
    double dstY[4] = {0, top, std::max(top, _h - bottom), _h};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rectangle part(srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]);
            Rectangle local(dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]);
            if (part.width <= 0 || part.height <= 0) continue;
            support.addTexturePart(*_texture, part, local, _color);
        }
    }
}

}  // namespace rt
