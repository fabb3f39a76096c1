#pragma once
// The base of the toolkit's controls: a sprite with a list of style names that the theme reads, an
// enabled flag, an explicit or measured size with limits, and a touch area that may be larger than
// what the control draws. Layout is deferred: setters only invalidate; validate() creates the
// control's children once (initialize) and measures and lays them out (draw). A control validates
// itself before it is drawn or hit-tested and when its size or bounds are asked for.
//
// Every control kind names itself and its base kind (KindSelf, KindBase) so that the theme can rank
// registrations made for a kind and its subclasses.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "display/Sprite.h"
#include "ui/Skin.h"

namespace rt {

class Theme;

class Control : public Sprite {
public:
    using KindSelf = Control;
    using KindBase = Control;

    enum Invalidation : unsigned {
        INVALIDATION_SIZE = 1u << 0,
        INVALIDATION_STATE = 1u << 1,
        INVALIDATION_STYLES = 1u << 2,
        INVALIDATION_DATA = 1u << 3,
        INVALIDATION_LAYOUT = 1u << 4,
        INVALIDATION_SCROLL = 1u << 5,
        INVALIDATION_SELECTED = 1u << 6,
        INVALIDATION_SKIN = 1u << 7,
        INVALIDATION_ALL = ~0u,
    };

    Control();
    ~Control() override;

    // The first style name, or empty. Setting one replaces the whole list (an empty name clears it).
    const std::string& styleName() const;
    void setStyleName(const std::string& name);
    const std::vector<std::string>& styleNameList() const { return _styleNames; }
    void addStyleName(const std::string& name);
    void removeStyleName(const std::string& name);
    bool hasStyleName(const std::string& name) const;
    // Whether a theme has styled this control (it does so once).
    bool isStyled() const { return _styled; }

    bool isEnabled() const { return _enabled; }
    virtual void setIsEnabled(bool on);

    // Sizes in the parent's space (the actual size times the scale). Setting one makes it explicit;
    // NaN returns it to measuring.
    double width() const override;
    double height() const override;
    void setWidth(double w) override;
    void setHeight(double h) override;
    void setSize(double w, double h);
    double explicitWidth() const { return _explicitWidth; }
    double explicitHeight() const { return _explicitHeight; }
    // The size the control lays itself out in, in its own space.
    double actualWidth() const;
    double actualHeight() const;

    double minWidth() const { return _minWidth; }
    void setMinWidth(double v);
    double minHeight() const { return _minHeight; }
    void setMinHeight(double v);
    double maxWidth() const { return _maxWidth; }
    void setMaxWidth(double v);
    double maxHeight() const { return _maxHeight; }
    void setMaxHeight(double v);
    // The smallest area that takes touches, centred on the control (0: its own size).
    double minTouchWidth() const { return _minTouchWidth; }
    void setMinTouchWidth(double v);
    double minTouchHeight() const { return _minTouchHeight; }
    void setMinTouchHeight(double v);

    void invalidate(unsigned flags = INVALIDATION_ALL);
    bool isInvalid(unsigned flags = INVALIDATION_ALL) const;
    void validate();
    bool isInitialized() const { return _initialized; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& local) override;
    void render(RenderSupport& support) override;

    // A scrolling control says yes for a touch it has taken over (a drag), so the buttons inside it
    // neither stay pressed nor trigger.
    virtual bool claimsTouch(int touchId) const;
    static bool isTouchClaimedAbove(const DisplayObject* object, int touchId);

protected:
    // Creates the children; called once, by the first validation.
    virtual void initialize() {}
    // Measures and lays out; isInvalid() tells what changed since the last time.
    virtual void draw() {}
    bool isValidating() const { return _validating; }
    bool needsWidth() const { return std::isnan(_explicitWidth); }
    bool needsHeight() const { return std::isnan(_explicitHeight); }
    // Sets the actual size from a measured one: explicit sizes win, then the limits apply. Returns
    // whether the size changed.
    bool setSizeInternal(double w, double h);
    // Puts the chosen skin (none when null) at child index in place of the one shown, which shown
    // tracks; shownInfo keeps the size the chosen skin was handed over with, for measuring.
    void showSkin(const Skin* chosen, std::shared_ptr<DisplayObject>& shown, Skin& shownInfo, int index = 0);

    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

private:
    friend class Theme;
    void markStyled() { _styled = true; }
    void ensureValid() const;

    std::vector<std::string> _styleNames;
    bool _styled = false;
    bool _enabled = true;
    double _explicitWidth = NaN;
    double _explicitHeight = NaN;
    double _actualWidth = 0;
    double _actualHeight = 0;
    double _minWidth = 0;
    double _minHeight = 0;
    double _maxWidth = std::numeric_limits<double>::infinity();
    double _maxHeight = std::numeric_limits<double>::infinity();
    double _minTouchWidth = 0;
    double _minTouchHeight = 0;
    unsigned _invalid = INVALIDATION_ALL;
    unsigned _drawing = 0;
    bool _initialized = false;
    bool _validating = false;
};

}  // namespace rt
