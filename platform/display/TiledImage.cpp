#include "display/TiledImage.h"

#include <algorithm>

#include "display/RenderSupport.h"

namespace rt {
namespace {
// A tiny texture over a huge area must not flood the frame with quads.
constexpr int kMaxTiles = 20000;
}  // namespace

TiledImage::TiledImage(std::shared_ptr<Texture> texture, double width, double height, double textureScale)
    : _texture(std::move(texture)), _textureScale(textureScale > 0 ? textureScale : 1) {
    double tw = _texture ? _texture->regionWidth() : 0;
    double th = _texture ? _texture->regionHeight() : 0;
    _w = width >= 0 ? width : tw * _textureScale;
    _h = height >= 0 ? height : th * _textureScale;
}

void TiledImage::render(RenderSupport& support) {
    if (!_texture || _texture->isDisposed()) return;
    double tw = _texture->regionWidth(), th = _texture->regionHeight();
    double tileW = tw * _textureScale, tileH = th * _textureScale;
    if (tileW <= 0 || tileH <= 0) return;
    double inset = 0.5 / _texture->scale();
    if (tw <= 2 * inset || th <= 2 * inset) inset = 0;
    int tiles = 0;
    for (double y = 0; y < _h; y += tileH) {
        double h = std::min(tileH, _h - y);
        for (double x = 0; x < _w; x += tileW) {
            if (++tiles > kMaxTiles) return;
            double w = std::min(tileW, _w - x);
            // Half a texel in from the region's edges: filtering then never picks up the pixels
            // around the region (in an atlas, its neighbours), which would draw seams between tiles.
            Rectangle part(inset, inset, std::max(0.0, tw * w / tileW - 2 * inset),
                           std::max(0.0, th * h / tileH - 2 * inset));
            support.addTexturePart(*_texture, part, Rectangle(x, y, w, h), _color);
        }
    }
}

}  // namespace rt
