#pragma once
// One group of a grouped list: an optional header and footer (a text, or a picture in the item's
// icon) around the group's items.
#include <optional>
#include <vector>

#include "ui/ListItem.h"

namespace rt {

struct ListGroup {
    std::optional<ListItem> header;
    std::vector<ListItem> children;
    std::optional<ListItem> footer;
};

}  // namespace rt
