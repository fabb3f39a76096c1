#pragma once
// A bar across the top of a screen or panel: a title, items on its left and on its right (buttons
// and the like), a background skin, padding and gaps. Items sit in a row from each edge, centred
// vertically; the title is centred on the whole header when it fits between the two groups, else in
// the room they leave, and is cut to that room.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/TextFormat.h"
#include "ui/Control.h"
#include "ui/Padding.h"
#include "ui/Skin.h"

namespace rt {

class TextRenderer;

class Header : public Control {
public:
    using KindSelf = Header;
    using KindBase = Control;
    using TextRendererFactory = std::function<std::shared_ptr<TextRenderer>()>;
    using Items = std::vector<std::shared_ptr<DisplayObject>>;

    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_TITLE = "rt-header-title";

    enum class TitleAlign { Center, PreferLeft, PreferRight };

    explicit Header(std::string title = {});
    ~Header() override;

    const std::string& title() const { return _title; }
    void setTitle(const std::string& title);
    const std::optional<TextFormat>& titleFormat() const { return _titleFormat; }
    void setTitleFormat(const std::optional<TextFormat>& format);
    void setDisabledTitleFormat(const std::optional<TextFormat>& format);
    TitleAlign titleAlign() const { return _titleAlign; }
    void setTitleAlign(TitleAlign a);

    const Items& leftItems() const { return _left; }
    void setLeftItems(Items items);
    const Items& rightItems() const { return _right; }
    void setRightItems(Items items);

    const Padding& padding() const { return _padding; }
    void setPadding(const Padding& p);
    // Between items of a group, and between the title and the groups.
    double gap() const { return _gap; }
    void setGap(double v);
    double titleGap() const { return _titleGap; }
    void setTitleGap(double v);

    void setBackgroundSkin(std::shared_ptr<DisplayObject> skin);
    void setBackgroundDisabledSkin(std::shared_ptr<DisplayObject> skin);
    DisplayObject* currentBackgroundSkin() const { return _shownSkin.get(); }

    void setTitleFactory(TextRendererFactory factory);
    // Null until the first validation.
    TextRenderer* titleRenderer() const { return _titleRenderer.get(); }

    void dispose() override;

protected:
    void initialize() override;
    void draw() override;

private:
    void replaceItems(Items& current, Items next);
    void refreshSkin();
    static double rowWidth(const Items& items, double gap);
    static double rowHeight(const Items& items);

    std::string _title;
    std::optional<TextFormat> _titleFormat;
    std::optional<TextFormat> _disabledTitleFormat;
    TitleAlign _titleAlign = TitleAlign::Center;
    Items _left;
    Items _right;
    Padding _padding;
    double _gap = 0;
    double _titleGap = 0;
    std::optional<Skin> _skin;
    std::optional<Skin> _disabledSkin;
    std::shared_ptr<DisplayObject> _shownSkin;
    Skin _shownSkinInfo;
    TextRendererFactory _titleFactory;
    std::shared_ptr<TextRenderer> _titleRenderer;
};

}  // namespace rt
