/*
 * Fills the fields of AppThemeSkins from one texture atlas. The constructor goes through the skins
 * by region name: nine() and three() join a looked-up texture with its slice measures, while plain
 * pictures come straight from region(). Every lookup ends in region(), which notes a name the
 * atlas lacks in _missing and passes the null texture on, so one absent picture does not stop the
 * rest. The check icons copy textures set earlier in the constructor, so the order of assignments
 * matters there. regionNames() repeats the same names in a separate list, and the two have to
 * change together.
 */
#include "utils/AppThemeSkins.h"

#include <algorithm>

#include "display/TextureAtlas.h"

namespace {

// Each grid gives the stretchable centre of a nine-slice picture as x, y, width and height, in the
// picture's own units. Here the centre runs from 5 to 27 on both axes; what lies outside it forms
// the borders and corners.
const rt::Rectangle kBackgroundGrid(5, 5, 22, 22);
const rt::Rectangle kButtonGrid(5, 5, 50, 50);
// Starts 8 in rather than 5 and ends at 8 + 44 = 52 rather than 55, so the selected button keeps a
// wider fixed border than the other buttons.
const rt::Rectangle kSelectedButtonGrid(8, 8, 44, 44);
const rt::Rectangle kTabGrid(19, 19, 50, 50);
// With y at 0 there is no fixed band at the top: the centre covers rows 0 to 82, and just the rows
// below that keep their height. The grid for the last inset item also starts at row 0, whereas
// those for the first and single ones leave 13 rows above the centre.
const rt::Rectangle kItemRendererGrid(13, 0, 2, 82);
const rt::Rectangle kInsetFirstGrid(13, 13, 3, 70);
const rt::Rectangle kInsetLastGrid(13, 0, 3, 75);
const rt::Rectangle kInsetSingleGrid(13, 13, 3, 62);
// The first and second sizes of the three-slice skins, handed on by three() as they are. Back and
// forward buttons differ in the first one, 24 against 6.
constexpr double kBackButtonFirst = 24;
constexpr double kBackButtonSecond = 6;
constexpr double kForwardButtonFirst = 6;
constexpr double kForwardButtonSecond = 6;
constexpr double kScrollThumbFirst = 5;
constexpr double kScrollThumbSecond = 14;

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. Nothing ties it to the constructor: a skin added there under a new name also needs
// its name here, or callers of this list will not know of it.
const std::vector<std::string>& AppThemeSkins::regionNames() {
    static const std::vector<std::string> names = {
        "background-skin",
        "background-disabled-skin",
        "background-focused-skin",
        "background-popup-skin",
        "text-input-background-skin",
        "text-input-background-disabled-skin",
        "button-up-skin",
        "button-down-skin",
        "button-disabled-skin",
        "button-call-to-action-up-skin",
        "button-call-to-action-down-skin",
        "button-quiet-up-skin",
        "button-quiet-down-skin",
        "button-danger-up-skin",
        "button-danger-down-skin",
        "button-selected-up-skin",
        "button-selected-disabled-skin",
        "button-back-up-skin",
        "button-back-down-skin",
        "button-back-disabled-skin",
        "button-forward-up-skin",
        "button-forward-down-skin",
        "button-forward-disabled-skin",
        "tab-down-skin",
        "tab-selected-skin",
        "tab-selected-disabled-skin",
        "list-item-up-skin",
        "list-item-selected-skin",
        "list-inset-item-first-up-skin",
        "list-inset-item-first-selected-skin",
        "list-inset-item-last-up-skin",
        "list-inset-item-last-selected-skin",
        "list-inset-item-single-up-skin",
        "list-inset-item-single-selected-skin",
        "horizontal-scroll-bar-thumb-skin",
        "vertical-scroll-bar-thumb-skin",
        "primary-background",
        "background-down-skin",
        "picker-list-icon",
        "picker-list-item-selected-icon",
        "radio-selected-up-icon",
        "radio-selected-down-icon",
        "radio-selected-disabled-icon",
        "check-selected-up-icon",
        "check-selected-down-icon",
        "check-selected-disabled-icon",
        "page-indicator-normal-skin",
        "page-indicator-selected-skin",
        "callout-arrow-top-skin",
        "callout-arrow-right-skin",
        "callout-arrow-bottom-skin",
        "callout-arrow-left-skin",
        "list-accessory-drill-down-icon",
    };
    return names;
}

// The atlas is used during construction and no reference to it is kept in a field. A region that
// is not found leaves its skin with a null texture and adds its name to _missing; the constructor
// itself does not throw for it.
AppThemeSkins::AppThemeSkins(const rt::TextureAtlas& atlas) {
    using Direction = rt::ThreeSliceImage::Direction;
    background = nine(atlas, "background-skin", kBackgroundGrid);
    backgroundDisabled = nine(atlas, "background-disabled-skin", kBackgroundGrid);
    backgroundFocused = nine(atlas, "background-focused-skin", kBackgroundGrid);
    backgroundPopUp = nine(atlas, "background-popup-skin", kBackgroundGrid);
    textInputBackground = nine(atlas, "text-input-background-skin", kBackgroundGrid);
    // Looks up the same region as textInputBackground, so both skins show the same picture. If the
    // atlas lacks it, region() is asked twice but lists the name once.
    textInputFocus = nine(atlas, "text-input-background-skin", kBackgroundGrid);
    textInputDisabled = nine(atlas, "text-input-background-disabled-skin", kBackgroundGrid);

    buttonUp = nine(atlas, "button-up-skin", kButtonGrid);
    buttonDown = nine(atlas, "button-down-skin", kButtonGrid);
    buttonDisabled = nine(atlas, "button-disabled-skin", kButtonGrid);
    buttonCallToActionUp = nine(atlas, "button-call-to-action-up-skin", kButtonGrid);
    buttonCallToActionDown = nine(atlas, "button-call-to-action-down-skin", kButtonGrid);
    buttonQuietUp = nine(atlas, "button-quiet-up-skin", kButtonGrid);
    buttonQuietDown = nine(atlas, "button-quiet-down-skin", kButtonGrid);
    buttonDangerUp = nine(atlas, "button-danger-up-skin", kButtonGrid);
    buttonDangerDown = nine(atlas, "button-danger-down-skin", kButtonGrid);
    buttonSelectedUp = nine(atlas, "button-selected-up-skin", kSelectedButtonGrid);
    buttonSelectedDisabled = nine(atlas, "button-selected-disabled-skin", kSelectedButtonGrid);

    // These calls leave out the direction and so take the default from the declaration,
    // Horizontal.
    backButtonUp = three(atlas, "button-back-up-skin", kBackButtonFirst, kBackButtonSecond);
    backButtonDown = three(atlas, "button-back-down-skin", kBackButtonFirst, kBackButtonSecond);
    backButtonDisabled = three(atlas, "button-back-disabled-skin", kBackButtonFirst, kBackButtonSecond);
    forwardButtonUp = three(atlas, "button-forward-up-skin", kForwardButtonFirst, kForwardButtonSecond);
    forwardButtonDown = three(atlas, "button-forward-down-skin", kForwardButtonFirst, kForwardButtonSecond);
    forwardButtonDisabled =
        three(atlas, "button-forward-disabled-skin", kForwardButtonFirst, kForwardButtonSecond);

    tabDown = nine(atlas, "tab-down-skin", kTabGrid);
    tabSelected = nine(atlas, "tab-selected-skin", kTabGrid);
    tabSelectedDisabled = nine(atlas, "tab-selected-disabled-skin", kTabGrid);

    itemRendererUp = nine(atlas, "list-item-up-skin", kItemRendererGrid);
    itemRendererSelected = nine(atlas, "list-item-selected-skin", kItemRendererGrid);
    insetItemFirstUp = nine(atlas, "list-inset-item-first-up-skin", kInsetFirstGrid);
    insetItemFirstSelected = nine(atlas, "list-inset-item-first-selected-skin", kInsetFirstGrid);
    insetItemLastUp = nine(atlas, "list-inset-item-last-up-skin", kInsetLastGrid);
    insetItemLastSelected = nine(atlas, "list-inset-item-last-selected-skin", kInsetLastGrid);
    insetItemSingleUp = nine(atlas, "list-inset-item-single-up-skin", kInsetSingleGrid);
    insetItemSingleSelected = nine(atlas, "list-inset-item-single-selected-skin", kInsetSingleGrid);

    // The two thumbs share their slice sizes and differ in region and direction. The vertical one
    // must name its direction, since the default would slice it across the wrong axis.
    horizontalScrollBarThumb = three(atlas, "horizontal-scroll-bar-thumb-skin", kScrollThumbFirst,
                                     kScrollThumbSecond, Direction::Horizontal);
    verticalScrollBarThumb = three(atlas, "vertical-scroll-bar-thumb-skin", kScrollThumbFirst,
                                   kScrollThumbSecond, Direction::Vertical);

    primaryBackground = region(atlas, "primary-background");
    backgroundDown = region(atlas, "background-down-skin");
    pickerListIcon = region(atlas, "picker-list-icon");
    pickerListItemSelectedIcon = region(atlas, "picker-list-item-selected-icon");
    // The three unselected icons reuse textures fetched above instead of looking them up again.
    // They must stay below the assignments of background, backgroundDisabled and backgroundDown;
    // moved above them, they would copy null pointers. A picture missing there is missing here
    // too.
    checkUpIcon = background.texture;
    checkDownIcon = backgroundDown;
    checkDisabledIcon = backgroundDisabled.texture;
    radioSelectedUpIcon = region(atlas, "radio-selected-up-icon");
    radioSelectedDownIcon = region(atlas, "radio-selected-down-icon");
    radioSelectedDisabledIcon = region(atlas, "radio-selected-disabled-icon");
    checkSelectedUpIcon = region(atlas, "check-selected-up-icon");
    checkSelectedDownIcon = region(atlas, "check-selected-down-icon");
    checkSelectedDisabledIcon = region(atlas, "check-selected-disabled-icon");
    pageIndicatorNormal = region(atlas, "page-indicator-normal-skin");
    pageIndicatorSelected = region(atlas, "page-indicator-selected-skin");
    calloutArrowTop = region(atlas, "callout-arrow-top-skin");
    calloutArrowRight = region(atlas, "callout-arrow-right-skin");
    calloutArrowBottom = region(atlas, "callout-arrow-bottom-skin");
    calloutArrowLeft = region(atlas, "callout-arrow-left-skin");
    listAccessoryDrillDownIcon = region(atlas, "list-accessory-drill-down-icon");
}

std::shared_ptr<rt::Texture> AppThemeSkins::region(const rt::TextureAtlas& atlas, const std::string& name) {
    auto texture = atlas.getTexture(name);
    // The search runs just for a texture that was not found, and it keeps _missing free of
    // duplicates. Names stay in the order in which they were first missed.
    if (!texture && std::find(_missing.begin(), _missing.end(), name) == _missing.end())
        _missing.push_back(name);
    return texture;
}

Scale9Textures AppThemeSkins::nine(const rt::TextureAtlas& atlas, const std::string& name,
                                   const rt::Rectangle& grid) {
    // The grid is stored even when the texture is null, so whoever uses the set has to test its
    // texture and not its grid.
    return {region(atlas, name), grid};
}

Scale3Textures AppThemeSkins::three(const rt::TextureAtlas& atlas, const std::string& name, double first,
                                    double second, rt::ThreeSliceImage::Direction direction) {
    // As in nine(), the sizes and the direction are kept whether or not the region exists.
    return {region(atlas, name), first, second, direction};
}
