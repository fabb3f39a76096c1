#pragma once
// A bubble of content pointing at an origin with an arrow, shown as a pop-up. show() opens one next
// to its origin on the side that has room (below, above, right, left, in that order of preference
// unless a direction is asked for), kept stagePadding() away from the stage's edges, with the arrow
// on the side facing the origin and lined up with it. A touch that begins outside the callout
// closes it (closeOnTouchBeganOutside); closing dispatches "close" and takes it off the pop-ups.
#include <memory>
#include <optional>

#include "core/Signal.h"
#include "ui/Control.h"
#include "ui/Padding.h"
#include "ui/Skin.h"

namespace rt {

class PopUpManager;
class TouchEvent;

class Callout : public Control {
public:
    using KindSelf = Callout;
    using KindBase = Control;

    // Where the callout opens relative to its origin.
    enum class Direction { Any, Down, Up, Right, Left };
    // The side of the callout its arrow is on.
    enum class ArrowPosition { Top, Bottom, Left, Right };

    // The distance from the stage's edges that callouts keep (a theme sets it).
    static const Padding& stagePadding();
    static void setStagePadding(const Padding& padding);

    // Opens content in a new callout pointing at origin (manager null: the shared pop-up manager).
    // A modal callout blocks the screen beneath it with an invisible overlay.
    static std::shared_ptr<Callout> show(std::shared_ptr<DisplayObject> content, DisplayObject& origin,
                                         Direction direction = Direction::Any, bool isModal = true,
                                         PopUpManager* manager = nullptr);

    Callout();
    ~Callout() override;

    DisplayObject* content() const { return _content.get(); }
    void setContent(std::shared_ptr<DisplayObject> content);
    DisplayObject* origin() const { return _origin.lock().get(); }
    void setOrigin(DisplayObject* origin);
    Direction supportedDirection() const { return _direction; }
    void setSupportedDirection(Direction d);
    ArrowPosition arrowPosition() const { return _arrowPosition; }
    void setArrowPosition(ArrowPosition p);
    // How far the arrow sits from the middle of its side.
    double arrowOffset() const { return _arrowOffset; }
    void setArrowOffset(double v);

    const Padding& padding() const { return _padding; }
    void setPadding(const Padding& p);
    void setBackgroundSkin(std::shared_ptr<DisplayObject> skin);
    void setTopArrowSkin(std::shared_ptr<DisplayObject> skin);
    void setBottomArrowSkin(std::shared_ptr<DisplayObject> skin);
    void setLeftArrowSkin(std::shared_ptr<DisplayObject> skin);
    void setRightArrowSkin(std::shared_ptr<DisplayObject> skin);
    DisplayObject* currentArrowSkin() const { return _shownArrow.get(); }

    bool closeOnTouchBeganOutside() const { return _closeOutside; }
    void setCloseOnTouchBeganOutside(bool on) { _closeOutside = on; }
    bool disposeOnSelfClose() const { return _disposeOnSelfClose; }
    void setDisposeOnSelfClose(bool on) { _disposeOnSelfClose = on; }

    // Places the callout next to its origin (show() does it; call again after the origin moved).
    void positionRelativeToOrigin();
    void close(bool dispose = false);
    bool isOpen() const { return _open; }

    void dispose() override;

protected:
    void draw() override;

private:
    void onAddedToStage(Event& e);
    void onRemovedFromStage(Event& e);
    void onStageTouch(TouchEvent& e);
    void watchStage(bool on);
    const std::optional<Skin>& arrowSkinFor(ArrowPosition p) const;
    void refreshSkins();

    std::shared_ptr<DisplayObject> _content;
    std::weak_ptr<DisplayObject> _origin;
    Direction _direction = Direction::Any;
    ArrowPosition _arrowPosition = ArrowPosition::Top;
    double _arrowOffset = 0;
    Padding _padding;
    std::optional<Skin> _background;
    std::optional<Skin> _topArrow;
    std::optional<Skin> _bottomArrow;
    std::optional<Skin> _leftArrow;
    std::optional<Skin> _rightArrow;
    std::shared_ptr<DisplayObject> _shownBackground;
    std::shared_ptr<DisplayObject> _shownArrow;
    Skin _arrowInfo;
    bool _closeOutside = true;
    bool _disposeOnSelfClose = true;
    bool _open = false;
    PopUpManager* _manager = nullptr;
    std::weak_ptr<DisplayObject> _watchedStage;
    ListenerId _stageListener = 0;
};

}  // namespace rt
