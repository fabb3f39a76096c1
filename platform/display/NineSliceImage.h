#pragma once
// A texture cut by a grid (the stretchable centre, in the texture's points) into nine parts: the
// corners keep their size, the edges stretch in one direction, the centre in both. Setting width or
// height changes the drawn size, not the scale. A grid reaching past the texture's region is cut down
// to it; one that leaves no centre inside the region draws the whole texture stretched instead.
#include <cstdint>
#include <memory>

#include "display/DisplayObject.h"
#include "display/Texture.h"

namespace rt {

class NineSliceImage : public DisplayObject {
public:
    NineSliceImage(std::shared_ptr<Texture> texture, const Rectangle& grid, double textureScale = 1);

    double width() const override { return _w * scaleX(); }
    double height() const override { return _h * scaleY(); }
    void setWidth(double w) override { _w = scaleX() != 0 ? w / scaleX() : w; }
    void setHeight(double h) override { _h = scaleY() != 0 ? h / scaleY() : h; }
    const Rectangle& grid() const { return _grid; }
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t rgb) { _color = rgb; }
    // Multiplies the size of the fixed parts (the theme scales skins to the screen density with it).
    double textureScale() const { return _textureScale; }
    void setTextureScale(double s) { _textureScale = s; }

    void render(RenderSupport& support) override;

protected:
    Rectangle localBounds() const override { return {0, 0, _w, _h}; }

private:
    std::shared_ptr<Texture> _texture;
    Rectangle _grid;
    double _textureScale;
    double _w;
    double _h;
    std::uint32_t _color = 0xFFFFFF;
};

}  // namespace rt
