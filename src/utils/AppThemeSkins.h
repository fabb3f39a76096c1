/*
 * Declares one object that holds the theme's skins as public fields, filled by the constructor
 * through the private helpers region(), nine() and three(). Once it is built, callers read the
 * fields directly and can ask missingRegions() which names were not found. The fields are plain
 * and writable, so code that shares the object must leave them unchanged.
 */
#pragma once
// The skin sets of the UI theme, cut once from the theme's atlas and shared by every control the
// theme styles: nine-slice sets, three-slice sets and single pictures, by the atlas's region names.
#include <memory>
#include <string>
#include <vector>

#include "utils/Scale3Textures.h"
#include "utils/Scale9Textures.h"

namespace rt {
// Forward declarations are enough here, because the header uses these types just through
// references and shared_ptr.
class Texture;
class TextureAtlas;
}  // namespace rt

class AppThemeSkins {
public:
    // Every region name the theme reads from its atlas.
    static const std::vector<std::string>& regionNames();

    // Reads the atlas once. Pictures added to the atlas later do not reach an object that already
    // exists; a new one has to be built.
    explicit AppThemeSkins(const rt::TextureAtlas& atlas);

    // The region names the atlas lacks (their skins draw nothing).
    const std::vector<std::string>& missingRegions() const { return _missing; }

    Scale9Textures background;
    Scale9Textures backgroundDisabled;
    Scale9Textures backgroundFocused;
    Scale9Textures backgroundPopUp;
    Scale9Textures textInputBackground;
    // Filled from the same region as textInputBackground, but kept as its own field so that the
    // focused state can be given another picture without touching the controls.
    Scale9Textures textInputFocus;
    Scale9Textures textInputDisabled;

    Scale9Textures buttonUp;
    Scale9Textures buttonDown;
    Scale9Textures buttonDisabled;
    Scale9Textures buttonCallToActionUp;
    Scale9Textures buttonCallToActionDown;
    Scale9Textures buttonQuietUp;
    Scale9Textures buttonQuietDown;
    Scale9Textures buttonDangerUp;
    Scale9Textures buttonDangerDown;
    Scale9Textures buttonSelectedUp;
    Scale9Textures buttonSelectedDisabled;

    // Three-slice sets carry two sizes and a direction instead of a grid.
    Scale3Textures backButtonUp;
    Scale3Textures backButtonDown;
    Scale3Textures backButtonDisabled;
    Scale3Textures forwardButtonUp;
    Scale3Textures forwardButtonDown;
    Scale3Textures forwardButtonDisabled;

    Scale9Textures tabDown;
    Scale9Textures tabSelected;
    Scale9Textures tabSelectedDisabled;

    Scale9Textures itemRendererUp;
    Scale9Textures itemRendererSelected;
    Scale9Textures insetItemFirstUp;
    Scale9Textures insetItemFirstSelected;
    Scale9Textures insetItemLastUp;
    Scale9Textures insetItemLastSelected;
    Scale9Textures insetItemSingleUp;
    Scale9Textures insetItemSingleSelected;

    Scale3Textures horizontalScrollBarThumb;
    Scale3Textures verticalScrollBarThumb;

    std::shared_ptr<rt::Texture> primaryBackground;
    std::shared_ptr<rt::Texture> backgroundDown;
    std::shared_ptr<rt::Texture> pickerListIcon;
    std::shared_ptr<rt::Texture> pickerListItemSelectedIcon;
    // The unselected radio and check icons are the plain background pictures.
    std::shared_ptr<rt::Texture> checkUpIcon;
    // Shares its texture with backgroundDown, as checkDisabledIcon does with backgroundDisabled.
    // Disposing of one would therefore affect the other.
    std::shared_ptr<rt::Texture> checkDownIcon;
    std::shared_ptr<rt::Texture> checkDisabledIcon;
    std::shared_ptr<rt::Texture> radioSelectedUpIcon;
    std::shared_ptr<rt::Texture> radioSelectedDownIcon;
    std::shared_ptr<rt::Texture> radioSelectedDisabledIcon;
    std::shared_ptr<rt::Texture> checkSelectedUpIcon;
    std::shared_ptr<rt::Texture> checkSelectedDownIcon;
    std::shared_ptr<rt::Texture> checkSelectedDisabledIcon;
    std::shared_ptr<rt::Texture> pageIndicatorNormal;
    std::shared_ptr<rt::Texture> pageIndicatorSelected;
    std::shared_ptr<rt::Texture> calloutArrowTop;
    std::shared_ptr<rt::Texture> calloutArrowRight;
    std::shared_ptr<rt::Texture> calloutArrowBottom;
    std::shared_ptr<rt::Texture> calloutArrowLeft;
    std::shared_ptr<rt::Texture> listAccessoryDrillDownIcon;

private:
    // Not const, because a failed lookup is written to _missing. Returns null in that case.
    std::shared_ptr<rt::Texture> region(const rt::TextureAtlas& atlas, const std::string& name);
    Scale9Textures nine(const rt::TextureAtlas& atlas, const std::string& name, const rt::Rectangle& grid);
    // The direction defaults to Horizontal, which the back and forward buttons rely on.
    Scale3Textures three(
        const rt::TextureAtlas& atlas, const std::string& name, double first, double second,
        rt::ThreeSliceImage::Direction direction = rt::ThreeSliceImage::Direction::Horizontal);

    // Filled during construction, without duplicates; empty when the atlas had every region asked
    // for.
    std::vector<std::string> _missing;
};
