#pragma once
// A quad that shows a texture (tinted by the quad's colours, white by default). Its size is the
// texture's frame size; the trimmed region is drawn at its place inside the frame. A null or disposed
// texture draws nothing (the image keeps its size and still takes touches).
#include <memory>

#include "display/Quad.h"
#include "display/Texture.h"

namespace rt {

class Image : public Quad {
public:
    explicit Image(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    // Keeps the current size; call readjustSize() to take the new texture's.
    void setTexture(std::shared_ptr<Texture> texture);
    // The size of the texture's frame.
    void readjustSize();
    using Quad::readjustSize;

    bool smoothing() const { return _smoothing; }
    void setSmoothing(bool on) { _smoothing = on; }

    void render(RenderSupport& support) override;

private:
    std::shared_ptr<Texture> _texture;
    bool _smoothing = true;
};

}  // namespace rt
