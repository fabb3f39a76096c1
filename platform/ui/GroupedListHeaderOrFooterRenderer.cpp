/*
 * Shows one header or footer record as either a picture or a text over a background skin. The
 * setters store a value and mark what has changed; draw() then does the rest in one pass: it swaps
 * the skin, creates the loader or label on first need, fills and measures the content, settles the
 * control's size, and places the content from the actual size. Size must be settled before
 * placement, because alignment works on the final width and height.
 */
#include "ui/GroupedListHeaderOrFooterRenderer.h"

#include <algorithm>
#include <limits>

#include "ui/ImageLoader.h"
#include "ui/TextRenderer.h"
#include "ui/Toolkit.h"

namespace rt {

GroupedListHeaderOrFooterRenderer::GroupedListHeaderOrFooterRenderer() = default;
GroupedListHeaderOrFooterRenderer::~GroupedListHeaderOrFooterRenderer() = default;

void GroupedListHeaderOrFooterRenderer::setData(std::optional<ListItem> data) {
    _data = std::move(data);
    invalidate(INVALIDATION_DATA);
}

void GroupedListHeaderOrFooterRenderer::setBackgroundSkin(std::shared_ptr<DisplayObject> skin) {
    _skin = Skin::of(std::move(skin));
    invalidate(INVALIDATION_SKIN);
}

void GroupedListHeaderOrFooterRenderer::setContentLabelFormat(std::optional<TextFormat> format) {
    _format = std::move(format);
    invalidate(INVALIDATION_STYLES);
}

void GroupedListHeaderOrFooterRenderer::setHorizontalAlign(HorizontalAlign a) {
    _hAlign = a;
    invalidate(INVALIDATION_LAYOUT);
}

void GroupedListHeaderOrFooterRenderer::setPadding(const Padding& p) {
    _padding = p;
    invalidate(INVALIDATION_LAYOUT);
}

void GroupedListHeaderOrFooterRenderer::setContentLoaderTextureScale(double scale) {
    _loaderScale = scale;
    // Before the first picture there is no loader; draw() then passes the stored scale to its
    // constructor.
    if (_loader) _loader->setTextureScale(scale);
}

void GroupedListHeaderOrFooterRenderer::draw() {
    showSkin(_skin ? &*_skin : nullptr, _shownSkin, _shownSkinInfo);
    // A picture wins over a text.
    const bool picture = _data && _data->icon;
    const bool text = _data && !picture && !_data->label.empty();
    if (picture && !_loader) {
        _loader = std::make_shared<ImageLoader>(nullptr, _loaderScale);
        _loader->setTouchable(false);
        addChild(_loader);
    }
    if (text && !_label) {
        _label = Toolkit::createTextRenderer();
        _label->setStyleName(DEFAULT_CHILD_STYLE_NAME_CONTENT_LABEL);
        _label->setTouchable(false);
        addChild(_label);
    }
    // A child once made is kept, so new data of the other kind hides it and empties it instead of
    // removing it.
    if (_loader) {
        _loader->setVisible(picture);
        _loader->setSource(picture ? _data->icon : nullptr);
    }
    if (_label) {
        _label->setVisible(text);
        _label->setText(text ? _data->label : std::string());
        if (_format) _label->setTextFormat(*_format);
    }
    Point content;
    DisplayObject* shown = nullptr;
    if (picture) {
        shown = _loader.get();
        content = {_loader->width(), _loader->height()};
    } else if (text) {
        shown = _label.get();
        // With no width given the text is measured unbounded; with an explicit width of 200 and 10
        // of padding on each side it gets 180.
        double room = needsWidth() ? std::numeric_limits<double>::infinity()
                                   : std::max(0.0, explicitWidth() - _padding.horizontal());
        content = _label->measureText(room);
        _label->setSize(content.x, content.y);
    }
    setSizeInternal(std::max(_shownSkinInfo.width, content.x + _padding.horizontal()),
                    std::max(_shownSkinInfo.height, content.y + _padding.vertical()));
    double aw = actualWidth(), ah = actualHeight();
    if (_shownSkin) {
        _shownSkin->setPosition(0, 0);
        _shownSkin->setWidth(aw);
        _shownSkin->setHeight(ah);
    }
    if (!shown) return;
    double room = std::max(0.0, aw - _padding.horizontal());
    // Content wider than the room leaves nothing to share out, so it starts at the left padding
    // under every alignment. Otherwise, with a width of 200, side paddings of 10 and content of
    // 60, the room is 180 and x is 10, 70 or 130 for left, centre and right.
    double w = std::min(content.x, room);
    double x = _padding.left;
    if (_hAlign == HorizontalAlign::Center) x += (room - w) / 2;
    if (_hAlign == HorizontalAlign::Right) x += room - w;
    double innerH = std::max(0.0, ah - _padding.vertical());
    shown->setPosition(x, _padding.top + (innerH - content.y) / 2);
    if (text) {
        _label->setSize(w, content.y);
        _label->validate();
    }
    // The last child index keeps the content in front of the skin, whichever of them was added
    // first.
    setChildIndex(shown, numChildren() - 1);
}

}  // namespace rt
