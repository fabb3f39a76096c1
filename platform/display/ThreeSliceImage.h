#pragma once
// A texture cut into three parts along one direction: the first part (firstRegionSize points) and the
// last keep their length, the middle (secondRegionSize points) stretches. Across the direction the whole
// texture stretches. Setting width or height changes the drawn size, not the scale.
#include <cstdint>
#include <memory>

#include "display/DisplayObject.h"
#include "display/Texture.h"

namespace rt {

class ThreeSliceImage : public DisplayObject {
public:
    enum class Direction { Horizontal, Vertical };

    ThreeSliceImage(std::shared_ptr<Texture> texture, double firstRegionSize, double secondRegionSize,
                    Direction direction = Direction::Horizontal, double textureScale = 1);

    double width() const override { return _w * scaleX(); }
    double height() const override { return _h * scaleY(); }
    void setWidth(double w) override { _w = scaleX() != 0 ? w / scaleX() : w; }
    void setHeight(double h) override { _h = scaleY() != 0 ? h / scaleY() : h; }
    Direction direction() const { return _direction; }
    double firstRegionSize() const { return _first; }
    double secondRegionSize() const { return _second; }
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t rgb) { _color = rgb; }
    double textureScale() const { return _textureScale; }
    void setTextureScale(double s) { _textureScale = s; }

    void render(RenderSupport& support) override;

protected:
    Rectangle localBounds() const override { return {0, 0, _w, _h}; }

private:
    std::shared_ptr<Texture> _texture;
    double _first;
    double _second;
    Direction _direction;
    double _textureScale;
    double _w;
    double _h;
    std::uint32_t _color = 0xFFFFFF;
};

}  // namespace rt
