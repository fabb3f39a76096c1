#include "display/NineSliceImage.h"

#include <algorithm>
#include <cmath>
#include <optional>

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
// The grid cut down to the texture's region, so that no slice samples the art beside it in an atlas;
// none when it leaves no centre to stretch (it lies outside the region, is empty, or is no number).
std::optional<Rectangle> fittedGrid(const Rectangle& grid, double tw, double th) {
    if (std::isnan(grid.x) || std::isnan(grid.y) || std::isnan(grid.right()) || std::isnan(grid.bottom())) {
        return std::nullopt;
    }
    double left = std::min(std::max(grid.x, 0.0), tw);
    double top = std::min(std::max(grid.y, 0.0), th);
    double right = std::min(std::max(grid.right(), left), tw);
    double bottom = std::min(std::max(grid.bottom(), top), th);
    if (right <= left || bottom <= top) return std::nullopt;
    return Rectangle(left, top, right - left, bottom - top);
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
    auto grid = fittedGrid(_grid, tw, th);
    if (!grid) {
        support.addTexturePart(*_texture, Rectangle(0, 0, tw, th), Rectangle(0, 0, _w, _h), _color);
        return;
    }
    double srcX[4] = {0, grid->x, grid->right(), tw};
    double srcY[4] = {0, grid->y, grid->bottom(), th};
    double left = grid->x * _textureScale, right = (tw - grid->right()) * _textureScale;
    double top = grid->y * _textureScale, bottom = (th - grid->bottom()) * _textureScale;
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
