/*
 * Draws a texture over the quad's rectangle with the quad's colors and alphas, and draws nothing
 * when the texture is missing or disposed. Changing the texture keeps the current size until
 * readjustSize() is called.
 */
#include "display/Image.h"

#include "display/RenderSupport.h"

namespace rt {

Image::Image(std::shared_ptr<Texture> texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0, 0xFFFFFF),
      _texture(std::move(texture)) {}

void Image::setTexture(std::shared_ptr<Texture> texture) {
    _texture = std::move(texture);
}

void Image::readjustSize() {
    if (_texture) Quad::readjustSize(_texture->width(), _texture->height());
}

void Image::render(RenderSupport& support) {
    if (!_texture || _texture->isDisposed()) return;
    // The region fills the quad; a trimmed region sits inside its frame at the frame's offset.
    double sx = 1, sy = 1;
    Rectangle local(0, 0, _w, _h);
    if (const auto& f = _texture->frame()) {
        // A 200-wide quad with a 100-wide frame at x -10 and an 80-wide region scales by 2, so the
        // region is drawn at x 20, 160 wide.
        if (f->width > 0) sx = _w / f->width;
        if (f->height > 0) sy = _h / f->height;
        double rw = _texture->regionWidth(), rh = _texture->regionHeight();
        local = Rectangle(-f->x * sx, -f->y * sy, rw * sx, rh * sy);
    }
    support.addTexturedQuad(*_texture, local, _texture->uvRegion(), colors(), alphas());
}

}  // namespace rt
