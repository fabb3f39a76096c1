#pragma once
// The default item renderer of a list: a toggle button that shows its item's label and icon and is
// selected while its item is the list's selection. A tap selects the item (it does not deselect).
// An item's icon is shown by an image loader at iconLoaderTextureScale (unless itemHasIcon is off,
// when the renderer keeps the icons a theme gave it); an item's accessory sits at the far right of
// the content box: its text in the accessory label, or its picture in an accessory loader. The
// accessory text keeps the face and size it was styled with but takes the colour of the row's label
// in each state, so it stays readable on a pressed or selected row's skin.
#include <memory>
#include <optional>

#include "ui/ListItem.h"
#include "ui/ToggleButton.h"

namespace rt {

class ImageLoader;
class List;
class TextRenderer;
class Texture;

class ListItemRenderer : public ToggleButton {
public:
    using KindSelf = ListItemRenderer;
    using KindBase = ToggleButton;

    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_ACCESSORY_LABEL =
        "rt-item-renderer-accessory-label";

    ListItemRenderer();
    ~ListItemRenderer() override;

    const std::optional<ListItem>& data() const { return _data; }
    void setData(std::optional<ListItem> item);
    int index() const { return _index; }
    void setIndex(int index) { _index = index; }
    List* owner() const { return _owner; }
    void setOwner(List* list) { _owner = list; }

    bool itemHasIcon() const { return _itemHasIcon; }
    void setItemHasIcon(bool on);
    double iconLoaderTextureScale() const { return _iconScale; }
    void setIconLoaderTextureScale(double scale);
    double accessoryLoaderTextureScale() const { return _accessoryScale; }
    void setAccessoryLoaderTextureScale(double scale);

    // The accessory shown now: the label or the loader (null when the item has none).
    DisplayObject* currentAccessory() const { return _accessory.get(); }
    TextRenderer* accessoryLabel() const { return _accessoryLabel.get(); }
    ImageLoader* accessoryLoader() const { return _accessoryLoader.get(); }
    ImageLoader* iconLoader() const { return _iconLoader.get(); }

    void dispose() override;

protected:
    void draw() override;
    void onTap() override;

private:
    void refreshIcon();
    void refreshAccessory();
    void matchAccessoryColour();
    std::shared_ptr<Texture> accessoryPicture() const;

    std::optional<ListItem> _data;
    int _index = -1;
    List* _owner = nullptr;
    bool _itemHasIcon = true;
    double _iconScale = 1;
    double _accessoryScale = 1;
    std::shared_ptr<ImageLoader> _iconLoader;
    std::shared_ptr<TextRenderer> _accessoryLabel;
    std::shared_ptr<ImageLoader> _accessoryLoader;
    std::shared_ptr<DisplayObject> _accessory;
    // The accessory label's format as it was styled, and as this renderer last showed it.
    std::optional<TextFormat> _accessoryStyledFormat;
    std::optional<TextFormat> _accessoryShownFormat;
};

}  // namespace rt
