#pragma once
// Whether a scrolling control scrolls in one direction: when its content is larger than its view
// (Auto), always (On: the scroll bar stays visible), or never (Off).

namespace rt {

enum class ScrollPolicy { Auto, On, Off };

}  // namespace rt
