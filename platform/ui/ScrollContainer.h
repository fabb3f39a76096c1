#pragma once
// A control with a scrolled area: its content lives in a view port, clipped to the view inside the
// padding, and scrolls by dragging it (a touch that moves DRAG_THRESHOLD points along a scrollable
// direction becomes a drag and no button inside it triggers) or by its scroll bars, per direction
// as the scroll policy says. Scroll positions stay within 0..max; each change dispatches "scroll".
//
// Content goes in with addContent() (or content().addChild()); a child added with addChild() sits
// on the container itself, outside the scrolled area, and does not scroll. Adding or removing a
// child re-measures the container; moving or resizing one needs invalidate().
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "display/Sprite.h"
#include "ui/Control.h"
#include "ui/Padding.h"
#include "ui/ScrollBar.h"
#include "ui/ScrollPolicy.h"
#include "ui/Skin.h"

namespace rt {

class TouchEvent;

class ScrollContainer : public Control {
public:
    using KindSelf = ScrollContainer;
    using KindBase = Control;
    using ScrollBarFactory = std::function<std::shared_ptr<ScrollBar>()>;

    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_HORIZONTAL_SCROLL_BAR =
        "rt-scroller-horizontal-scroll-bar";
    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_VERTICAL_SCROLL_BAR =
        "rt-scroller-vertical-scroll-bar";
    static constexpr double DRAG_THRESHOLD = 8;

    ScrollContainer();
    ~ScrollContainer() override;

    // The scrolled content.
    DisplayObjectContainer& content() const { return *_viewPort; }
    template <class T>
    std::shared_ptr<T> addContent(std::shared_ptr<T> child) {
        _viewPort->addChild(child);
        return child;
    }

    ScrollPolicy horizontalScrollPolicy() const { return _hPolicy; }
    void setHorizontalScrollPolicy(ScrollPolicy p);
    ScrollPolicy verticalScrollPolicy() const { return _vPolicy; }
    void setVerticalScrollPolicy(ScrollPolicy p);

    double horizontalScrollPosition() const { return _hPos; }
    double verticalScrollPosition() const { return _vPos; }
    void setHorizontalScrollPosition(double v);
    void setVerticalScrollPosition(double v);
    double maxHorizontalScrollPosition() const;
    double maxVerticalScrollPosition() const;
    // Whether a drag is moving the content now.
    bool isScrolling() const { return _dragging; }

    const Padding& padding() const { return _padding; }
    void setPadding(const Padding& p);
    void setBackgroundSkin(std::shared_ptr<DisplayObject> skin);
    void setBackgroundDisabledSkin(std::shared_ptr<DisplayObject> skin);
    DisplayObject* currentBackgroundSkin() const { return _shownSkin.get(); }

    // Before the first validation.
    void setHorizontalScrollBarFactory(ScrollBarFactory factory);
    void setVerticalScrollBarFactory(ScrollBarFactory factory);
    // Null until the first validation.
    ScrollBar* horizontalScrollBar() const { return _hBar.get(); }
    ScrollBar* verticalScrollBar() const { return _vBar.get(); }

    bool claimsTouch(int touchId) const override;
    void dispose() override;

protected:
    void initialize() override;
    void draw() override;

    // The size of the content (by default the extent of the view port's children from its origin).
    virtual Point measureContent();
    // Lays the content out for a view of this size (nothing by default).
    virtual void layoutContent(double viewWidth, double viewHeight);
    // Room that chrome of a subclass takes around the view (a header) and the size it needs.
    virtual Padding chromeInsets();
    virtual Point measureChrome();
    virtual void layoutChrome(double width, double height);
    // Children that belong to the container itself rather than to whoever uses it.
    virtual bool isChrome(const DisplayObject* child) const;

private:
    void onTouch(TouchEvent& e);
    void onRemovedFromStage(Event& e);
    void onChildrenChanged(Event& e);
    void onScrollBarChange(Event& e);
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    void scrollTo(double h, double v);
    void placeViewPort();
    void refreshSkin();
    void layoutScrollBars();
    Point rawChildrenExtent() const;

    std::shared_ptr<Sprite> _viewPort;
    ScrollPolicy _hPolicy = ScrollPolicy::Auto;
    ScrollPolicy _vPolicy = ScrollPolicy::Auto;
    double _hPos = 0;
    double _vPos = 0;
    double _contentW = 0;
    double _contentH = 0;
    double _viewW = 0;
    double _viewH = 0;
    Padding _insets;
    Padding _padding;
    std::optional<Skin> _skin;
    std::optional<Skin> _disabledSkin;
    std::shared_ptr<DisplayObject> _shownSkin;
    Skin _shownSkinInfo;
    ScrollBarFactory _hBarFactory;
    ScrollBarFactory _vBarFactory;
    std::shared_ptr<ScrollBar> _hBar;
    std::shared_ptr<ScrollBar> _vBar;
    int _touchId = -1;
    bool _dragging = false;
    Point _touchStart;
    double _startH = 0;
    double _startV = 0;
};

}  // namespace rt
