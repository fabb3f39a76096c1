#pragma once
// The demo's root object: a card table drawn with every kind of display object the runtime offers.
#include <memory>
#include <vector>

#include "display/Image.h"
#include "display/FrameAnimation.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "display/TextureAtlas.h"

namespace demo {

class DemoScene : public rt::Sprite {
public:
    DemoScene(double width, double height, const std::string& fontPath);
    ~DemoScene() override;

    int handsDealt() const { return _hands; }

private:
    void build();
    void deal();

    double _w;
    double _h;
    std::string _fontPath;
    std::shared_ptr<rt::TextureAtlas> _atlas;
    std::vector<std::shared_ptr<rt::Image>> _cards;
    std::shared_ptr<rt::FrameAnimation> _spinner;
    std::shared_ptr<rt::TextField> _chips;
    std::shared_ptr<rt::TextField> _status;
    long long _chipCount = 1250000;
    int _hands = 0;
};

}  // namespace demo
