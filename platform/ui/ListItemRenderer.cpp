#include "ui/ListItemRenderer.h"

#include "display/Image.h"
#include "ui/List.h"

namespace rt {

ListItemRenderer::ListItemRenderer() {
    setIsToggle(false);
}
ListItemRenderer::~ListItemRenderer() = default;

void ListItemRenderer::setData(std::optional<ListItem> item) {
    _data = std::move(item);
    setLabel(_data ? _data->label : std::string());
    // An item's own icon stands in for the renderer's default icon.
    if (_data && _data->icon) {
        auto image = std::make_shared<Image>(_data->icon);
        image->setTouchable(false);
        setDefaultIcon(image);
    }
    invalidate(INVALIDATION_DATA);
}

void ListItemRenderer::onTap() {
    if (_owner && _owner->isSelectable()) _owner->setSelectedIndex(_index);
}

}  // namespace rt
