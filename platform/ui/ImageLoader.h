#pragma once
// A control that shows a picture at a texture scale: it measures as the picture's size times the
// scale, or fills the size it is given. Item renderers show their icons and accessories with it.
#include <memory>

#include "ui/Control.h"

namespace rt {

class Image;
class Texture;

class ImageLoader : public Control {
public:
    using KindSelf = ImageLoader;
    using KindBase = Control;

    explicit ImageLoader(std::shared_ptr<Texture> source = nullptr, double textureScale = 1);
    ~ImageLoader() override;

    const std::shared_ptr<Texture>& source() const { return _source; }
    void setSource(std::shared_ptr<Texture> source);
    double textureScale() const { return _textureScale; }
    void setTextureScale(double scale);
    // The image drawn now (null without a source).
    Image* image() const { return _image.get(); }

protected:
    void draw() override;

private:
    std::shared_ptr<Texture> _source;
    double _textureScale;
    std::shared_ptr<Image> _image;
};

}  // namespace rt
