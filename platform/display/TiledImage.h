#pragma once
// A texture repeated over an area (width x height points), starting at the top-left corner; the last
// row and column are cut. Setting width or height changes the area, not the scale.
#include <cstdint>
#include <memory>

#include "display/DisplayObject.h"
#include "display/Texture.h"

namespace rt {

class TiledImage : public DisplayObject {
public:
    explicit TiledImage(std::shared_ptr<Texture> texture, double width = -1, double height = -1,
                        double textureScale = 1);

    double width() const override { return _w * scaleX(); }
    double height() const override { return _h * scaleY(); }
    void setWidth(double w) override { _w = scaleX() != 0 ? w / scaleX() : w; }
    void setHeight(double h) override { _h = scaleY() != 0 ? h / scaleY() : h; }
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    void setTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }
    double textureScale() const { return _textureScale; }
    void setTextureScale(double s) { _textureScale = s > 0 ? s : 1; }
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t rgb) { _color = rgb; }

    void render(RenderSupport& support) override;

protected:
    Rectangle localBounds() const override { return {0, 0, _w, _h}; }

private:
    std::shared_ptr<Texture> _texture;
    double _w;
    double _h;
    double _textureScale;
    std::uint32_t _color = 0xFFFFFF;
};

}  // namespace rt
