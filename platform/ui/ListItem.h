#pragma once
// One entry of a list's data: the text its item renderer shows, an optional icon, an optional
// accessory at the renderer's far edge (a text or a picture; or, for an item that leads further,
// the toolkit's drill-down picture), and whatever the list's user wants to keep with it.
#include <any>
#include <memory>
#include <string>

namespace rt {

class Texture;

struct ListItem {
    std::string label;
    std::shared_ptr<Texture> icon;
    std::any data;
    // The accessory: a text wins over a picture, a picture over the drill-down one.
    std::string accessoryText;
    std::shared_ptr<Texture> accessoryTexture;
    bool drillDown = false;

    ListItem() = default;
    explicit ListItem(std::string text, std::shared_ptr<Texture> iconTexture = nullptr, std::any value = {})
        : label(std::move(text)), icon(std::move(iconTexture)), data(std::move(value)) {}
};

}  // namespace rt
