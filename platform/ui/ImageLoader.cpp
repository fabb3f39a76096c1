/*
 * Shows a texture through an image child, which draw() replaces when the data flag is set and
 * otherwise just resizes. A new scale raises only the size flag, so it keeps the image. The scaled
 * texture size is what the control measures; the image is then stretched to the actual size.
 */
#include "ui/ImageLoader.h"

#include "display/Image.h"
#include "display/Texture.h"

namespace rt {

ImageLoader::ImageLoader(std::shared_ptr<Texture> source, double textureScale)
    : _source(std::move(source)), _textureScale(textureScale) {}

ImageLoader::~ImageLoader() = default;

void ImageLoader::setSource(std::shared_ptr<Texture> source) {
    if (_source == source) return;
    _source = std::move(source);
    invalidate(INVALIDATION_DATA);
}

void ImageLoader::setTextureScale(double scale) {
    if (_textureScale == scale) return;
    _textureScale = scale;
    invalidate(INVALIDATION_SIZE);
}

void ImageLoader::draw() {
    if (isInvalid(INVALIDATION_DATA)) {
        if (_image) removeChild(_image.get());
        _image = _source ? std::make_shared<Image>(_source) : nullptr;
        if (_image) {
            _image->setTouchable(false);
            addChild(_image);
        }
    }
    // A 64 by 32 texture at scale 0.5 measures 32 by 16; without a source both are 0.
    double w = _source ? _source->width() * _textureScale : 0;
    double h = _source ? _source->height() * _textureScale : 0;
    setSizeInternal(w, h);
    if (!_image) return;
    _image->setPosition(0, 0);
    _image->setWidth(actualWidth());
    _image->setHeight(actualHeight());
}

}  // namespace rt
