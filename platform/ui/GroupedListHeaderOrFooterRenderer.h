/*
 * Declares a control whose children depend on its data: the wanted values sit in plain fields,
 * while the label, the loader and the shown skin are produced from them by draw(). Accessors to
 * those children therefore reflect the last draw, not the latest setter call.
 */
#pragma once
// What a grouped list shows above and below a group: a background skin and the header's or footer's
// content, its text in a label or its picture in an image loader, aligned within the padding.
#include <functional>
#include <memory>
#include <optional>

#include "display/TextFormat.h"
#include "ui/Control.h"
#include "ui/ListItem.h"
#include "ui/Padding.h"
#include "ui/Skin.h"

namespace rt {

class ImageLoader;
class TextRenderer;

class GroupedListHeaderOrFooterRenderer : public Control {
public:
    using KindSelf = GroupedListHeaderOrFooterRenderer;
    using KindBase = Control;

    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_CONTENT_LABEL =
        "rt-header-footer-renderer-content-label";

    enum class HorizontalAlign { Left, Center, Right };

    GroupedListHeaderOrFooterRenderer();
    ~GroupedListHeaderOrFooterRenderer() override;

    const std::optional<ListItem>& data() const { return _data; }
    void setData(std::optional<ListItem> data);
    int groupIndex() const { return _groupIndex; }
    // Only stored: the index takes no part in drawing, so nothing is invalidated.
    void setGroupIndex(int index) { _groupIndex = index; }

    void setBackgroundSkin(std::shared_ptr<DisplayObject> skin);
    DisplayObject* currentBackgroundSkin() const { return _shownSkin.get(); }
    void setContentLabelFormat(std::optional<TextFormat> format);
    const std::optional<TextFormat>& contentLabelFormat() const { return _format; }
    HorizontalAlign horizontalAlign() const { return _hAlign; }
    void setHorizontalAlign(HorizontalAlign a);
    const Padding& padding() const { return _padding; }
    void setPadding(const Padding& p);
    double contentLoaderTextureScale() const { return _loaderScale; }
    void setContentLoaderTextureScale(double scale);

    // Null until shown.
    TextRenderer* contentLabel() const { return _label.get(); }
    // Stays non-null after the data turns to text, so a loader here does not mean that a picture
    // is on show.
    ImageLoader* contentLoader() const { return _loader.get(); }

protected:
    void draw() override;

private:
    std::optional<ListItem> _data;
    int _groupIndex = -1;
    // The skin asked for; the two fields below hold the one that draw() last put on show and its
    // measurements, which act as the control's minimum measured size.
    std::optional<Skin> _skin;
    std::shared_ptr<DisplayObject> _shownSkin;
    Skin _shownSkinInfo;
    // When empty, the label keeps the format it already has.
    std::optional<TextFormat> _format;
    HorizontalAlign _hAlign = HorizontalAlign::Left;
    Padding _padding;
    double _loaderScale = 1;
    std::shared_ptr<TextRenderer> _label;
    std::shared_ptr<ImageLoader> _loader;
};

}  // namespace rt
