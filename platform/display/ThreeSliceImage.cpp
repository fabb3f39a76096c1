/*
 * Draws up to three quads from one texture, working out matching cut positions along the chosen
 * direction in the source and in the drawn area. The texture scale sets the length of the end
 * parts, while the middle takes whatever is left.
 */
#include "display/ThreeSliceImage.h"

#include <algorithm>

#include "display/RenderSupport.h"

namespace rt {

ThreeSliceImage::ThreeSliceImage(std::shared_ptr<Texture> texture, double firstRegionSize,
                                 double secondRegionSize, Direction direction, double textureScale)
    : _texture(std::move(texture)),
      _first(firstRegionSize),
      _second(secondRegionSize),
      _direction(direction),
      _textureScale(textureScale > 0 ? textureScale : 1) {
    double tw = _texture ? _texture->regionWidth() : 0;
    double th = _texture ? _texture->regionHeight() : 0;
    _w = tw * _textureScale;
    _h = th * _textureScale;
}

void ThreeSliceImage::render(RenderSupport& support) {
    if (!_texture || _texture->isDisposed()) return;
    double tw = _texture->regionWidth(), th = _texture->regionHeight();
    bool horizontal = _direction == Direction::Horizontal;
    double srcLength = horizontal ? tw : th;
    double length = horizontal ? _w : _h;
    double third = std::max(0.0, srcLength - _first - _second);
    double a = _first * _textureScale, c = third * _textureScale;
    // When the ends don't fit they shrink in proportion: ends of 20 and 10 in a length of 15
    // become 10 and 5, leaving no middle.
    if (a + c > length && a + c > 0) {
        double k = length / (a + c);
        a *= k;
        c *= k;
    }
    double src[4] = {0, _first, _first + _second, srcLength};
    // A 30 point texture with first and second both 10, drawn 100 long at scale 1, is cut at 0,
    // 10, 90, 100.
    double dst[4] = {0, a, std::max(a, length - c), length};
    for (int i = 0; i < 3; ++i) {
        double s0 = src[i], s1 = std::min(src[i + 1], srcLength);
        // Skips parts that are empty in the source or on the target, such as a middle squeezed to
        // nothing.
        if (s1 <= s0 || dst[i + 1] <= dst[i]) continue;
        Rectangle part = horizontal ? Rectangle(s0, 0, s1 - s0, th) : Rectangle(0, s0, tw, s1 - s0);
        Rectangle local = horizontal ? Rectangle(dst[i], 0, dst[i + 1] - dst[i], _h)
                                     : Rectangle(0, dst[i], _w, dst[i + 1] - dst[i]);
        support.addTexturePart(*_texture, part, local, _color);
    }
}

}  // namespace rt
