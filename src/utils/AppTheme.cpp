/*
 * Gives the user-interface controls their skins, fonts, sizes and scroll bars. The constructor
 * works out a density scale, picks the font faces for the current language, loads the picture
 * atlas and cuts it into skins, then registers one styling method per control class or style name;
 * the theme base runs these on the controls. The stylings read the shared formats, skins and
 * scale, so those must be ready before registration. Separately, a tiled background follows the
 * root on and off the stage until dispose() releases it together with the atlas.
 */
#include "utils/AppTheme.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include "app/Constants.h"
#include "data/PackageFile.h"
#include "display/DisplayRoot.h"
#include "display/Events.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "display/Stage.h"
#include "display/TextureAtlas.h"
#include "display/TiledImage.h"
#include "ui/ButtonGroup.h"
#include "ui/Callout.h"
#include "ui/Check.h"
#include "ui/DeviceInfo.h"
#include "ui/GroupedList.h"
#include "ui/GroupedListHeaderOrFooterRenderer.h"
#include "ui/GroupedListItemRenderer.h"
#include "ui/Header.h"
#include "ui/ImageLoader.h"
#include "ui/Label.h"
#include "ui/List.h"
#include "ui/ListItemRenderer.h"
#include "ui/NumericStepper.h"
#include "ui/PageIndicator.h"
#include "ui/Panel.h"
#include "ui/PanelScreen.h"
#include "ui/PickerList.h"
#include "ui/Radio.h"
#include "ui/Screen.h"
#include "ui/ScrollBar.h"
#include "ui/ScrollContainer.h"
#include "ui/ScrollText.h"
#include "ui/Slider.h"
#include "ui/StageTextEditor.h"
#include "ui/TabBar.h"
#include "ui/TextFieldTextRenderer.h"
#include "ui/TextInput.h"
#include "ui/ToggleButton.h"
#include "ui/ToggleSwitch.h"
#include "ui/Toolkit.h"
#include "ui/UiButton.h"
#include "ui/UiProgressBar.h"
#include "utils/ErrorHandler.h"
#include "utils/Fonts.h"
#include "utils/LanguageUtils.h"
#include "utils/TextHandler.h"

namespace {

// Starting side of the flat quads used as the pop-up overlay and as list backgrounds.
constexpr double kOverlaySize = 100;
constexpr double kCalloutStagePadding = 16;
const std::string kEditorFontFamily = "Helvetica";

// Prefers the screen size kept in Constants, which counts as known once both sides are above zero.
// Before that it falls back to the stage of the current display root, and with no root the device
// is taken as not a tablet.
bool isTabletDevice() {
    if (Constants::screenWidth > 0 && Constants::screenHeight > 0) {
        return rt::DeviceInfo::isTablet(Constants::screenWidth, Constants::screenHeight);
    }
    auto* root = rt::DisplayRoot::current();
    return root && rt::DeviceInfo::isTablet(*root->stage());
}

// Without a display root the factor is 1, so computeDensity then works with the plain device
// density.
double engineContentScale() {
    auto* root = rt::DisplayRoot::current();
    return root ? root->contentScaleFactor() : 1.0;
}

// Reads the file as raw bytes. A file that cannot be opened gives an empty string instead of an
// error, which leaves the XML reader in loadEmbeddedAtlas to report the problem.
std::string readText(const rt::PackageFile& file) {
    std::ifstream in(file.nativePath(), std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Makes a new image on each call, because a display object has one parent and cannot be shared
// between controls; the texture behind it is shared.
std::shared_ptr<rt::Image> scaledImage(const std::shared_ptr<rt::Texture>& texture, double scale) {
    auto image = std::make_shared<rt::Image>(texture);
    image->setScale(scale);
    return image;
}

std::shared_ptr<rt::Quad> quad(double width, double height, std::uint32_t color, double alpha = 1) {
    auto q = std::make_shared<rt::Quad>(width, height, color);
    q->setAlpha(alpha);
    return q;
}

// A nine-slice skin at its picture's own size in the theme's units.
std::shared_ptr<rt::NineSliceImage> naturalSkin(const Scale9Textures& set, double scale) {
    return std::make_shared<rt::NineSliceImage>(set.texture, set.grid, scale);
}

// Up, down and disabled skins of one style: each a fresh image (a skin has one parent) of size x size.
template <typename Textures>
void setStateSkins(rt::UiButton& button, double scale, double size, const Textures& up, const Textures& down,
                   const Textures& disabled) {
    // Textures can be any skin set with a makeImage(scale, width, height), but the three sets must
    // be of the same type. The images belong to this button alone, so the same sets can serve the
    // next one.
    button.setDefaultSkin(up.makeImage(scale, size, size));
    button.setDownSkin(down.makeImage(scale, size, size));
    button.setDisabledSkin(disabled.makeImage(scale, size, size));
}

}  // namespace

// Works out how much to scale sizes drawn for a reference density. With scaleToDPI the scale is
// the device's density divided by the tablet or phone reference; without it the reference is the
// device's own density, so the scale is 1. For example, dpi 320 with a content factor of 2 gives a
// scaledDensity of 160, and against a reference of 320 that would be a scale of 0.5.
AppTheme::Density AppTheme::computeDensity(double dpi, double contentScaleFactor, bool isTablet,
                                           bool scaleToDPI) {
    Density d;
    // A zero, negative, infinite or NaN factor would spoil the division below, so it is replaced
    // by 1.
    const double factor =
        std::isfinite(contentScaleFactor) && contentScaleFactor > 0 ? contentScaleFactor : 1.0;
    // The cast drops the fraction: 401 / 1.5 = 267.33 becomes 267.
    d.scaledDensity = static_cast<int>(dpi / factor);
    d.originalDPI = d.scaledDensity;
    if (scaleToDPI) d.originalDPI = isTablet ? ORIGINAL_DPI_IPAD_RETINA : ORIGINAL_DPI_IPHONE_RETINA;
    // With scaleToDPI off, a density that truncates to 0 would make this 0 / 0, so the scale falls
    // back to 1.
    d.scale = d.originalDPI > 0 ? static_cast<double>(d.scaledDensity) / d.originalDPI : 1.0;
    return d;
}

// Builds the bold name first and the regular name second; chooseFonts unpacks the pair in that
// order. A family "Foo" gives "Foo-Bold" and "Foo-Regular", and an empty family is replaced by
// DEFAULT_FAMILY.
std::pair<std::string, std::string> AppTheme::faceNames(const std::string& family) {
    const std::string& f = family.empty() ? DEFAULT_FAMILY : family;
    return {f + "-Bold", f + "-Regular"};
}

// Returns an atlas in every case, which the constructor relies on when it dereferences the result.
// If the picture or its XML cannot be read, the reason is logged and the result is an atlas over a
// one-by-one texture, so the program goes on with controls that lack their pictures.
std::shared_ptr<rt::TextureAtlas> AppTheme::loadEmbeddedAtlas() {
    std::string error;
    const rt::PackageFile picture(ATLAS_IMAGE);
    auto texture = rt::Texture::fromFile(picture.nativePath().string(), 1, false, &error);
    if (texture) {
        auto atlas = rt::TextureAtlas::fromXml(texture, readText(rt::PackageFile(ATLAS_XML)), &error);
        if (atlas) return atlas;
        // The picture was loaded but its XML was not accepted, so no atlas has taken charge of the
        // texture and it has to be released here.
        texture->dispose();
    }
    ErrorHandler::log(CLASS_NAME, "the theme atlas cannot be read (" + error + "): controls show no skins");
    return std::make_shared<rt::TextureAtlas>(rt::Texture::fromColor(1, 1, 0x000000, 0));
}

// The order of the steps matters. The density comes first because the sizes build on it,
// chooseFonts must run before createTextFormats, which reads the two face names, and the skins
// must exist before the background and the stylings use them. A caller may pass its own atlas;
// with a null one the embedded atlas is loaded. A passed atlas is disposed by dispose() just like
// the embedded one.
AppTheme::AppTheme(std::shared_ptr<rt::DisplayObjectContainer> container, bool scaleToDPI,
                   std::shared_ptr<rt::TextureAtlas> atlas)
    : rt::Theme(std::move(container)), _scaleToDPI(scaleToDPI) {
    _density = computeDensity(rt::DeviceInfo::dpi(), engineContentScale(), isTabletDevice(), scaleToDPI);
    setToolkitDefaults();
    chooseFonts();
    createTextFormats();

    _atlas = atlas ? std::move(atlas) : loadEmbeddedAtlas();
    _skins = std::make_unique<AppThemeSkins>(*_atlas);
    // Missing regions do not stop the theme. They are joined into one log line, so two missing
    // names "a" and "b" read "a, b" after the count 2.
    if (!_skins->missingRegions().empty()) {
        std::string names;
        for (const auto& name : _skins->missingRegions()) names += (names.empty() ? "" : ", ") + name;
        ErrorHandler::log(CLASS_NAME, "the theme atlas lacks " +
                                          std::to_string(_skins->missingRegions().size()) +
                                          " regions: " + names);
    }
    rt::Toolkit::setDrillDownAccessoryTexture(_skins->listAccessoryDrillDownIcon);
    // This may add the background at once, if the root is already on the stage, and that reads
    // primaryBackground from the skins made above.
    watchRootForBackground();
    registerStylings();
}

// The stage and root listeners capture a raw this, so they have to be taken off before the object
// goes. After dispose() the background step finds nothing left to do. The atlas is not disposed
// here; that happens in dispose().
AppTheme::~AppTheme() {
    removeBackground();
    if (auto r = root()) r->removeEventListenersOf(this);
}

// These defaults belong to the toolkit as a whole and not to this theme's controls. The factories
// capture nothing, so they stay usable after the theme is gone, and each call gives the toolkit a
// new object.
void AppTheme::setToolkitDefaults() {
    rt::Toolkit::setTextRendererFactory([] { return std::make_shared<rt::TextFieldTextRenderer>(); });
    rt::Toolkit::setTextEditorFactory([] { return std::make_shared<rt::StageTextEditor>(); });
    rt::Toolkit::setPopUpOverlayFactory(
        [] { return quad(kOverlaySize, kOverlaySize, MODAL_OVERLAY_COLOR, MODAL_OVERLAY_ALPHA); });
    rt::Callout::setStagePadding(rt::Padding::all(s(kCalloutStagePadding)));
}

// A language without a font of its own gives an empty family, which faceNames turns into the
// default one. The chosen names are also written to Fonts, so code that builds its own text uses
// the same faces as the themed controls.
void AppTheme::chooseFonts() {
    const std::string& language = TextHandler::getInstance().currentLang();
    const std::optional<std::string> family = LanguageUtils::getInstance().getFont(language);
    std::tie(_fontBold, _fontRegular) = faceNames(family.value_or(std::string()));
    auto& fonts = Fonts::getInstance();
    fonts.fontBold = _fontBold;
    fonts.fontRegular = _fontRegular;
}

// Builds the formats that the stylings hand out, in two sizes and two faces: the ones with UI in
// their name, and the header, use the bold face, and the rest use the regular face. The face names
// are read now, so a later change to them does not reach formats already built.
void AppTheme::createTextFormats() {
    const double small = s(24);
    const double large = s(28);
    headerTextFormat = rt::TextFormat(_fontBold, std::round(s(36)), LIGHT_TEXT_COLOR, true);
    smallUIDarkTextFormat = rt::TextFormat(_fontBold, small, DARK_TEXT_COLOR, true);
    smallUILightTextFormat = rt::TextFormat(_fontBold, small, LIGHT_TEXT_COLOR, true);
    smallUISelectedTextFormat = rt::TextFormat(_fontBold, small, SELECTED_TEXT_COLOR, true);
    smallUIDisabledTextFormat = rt::TextFormat(_fontBold, small, DISABLED_TEXT_COLOR, true);
    largeUIDarkTextFormat = rt::TextFormat(_fontBold, large, DARK_TEXT_COLOR, true);
    largeUILightTextFormat = rt::TextFormat(_fontBold, large, LIGHT_TEXT_COLOR, true);
    largeUISelectedTextFormat = rt::TextFormat(_fontBold, large, SELECTED_TEXT_COLOR, true);
    largeUIDisabledTextFormat = rt::TextFormat(_fontBold, large, DISABLED_TEXT_COLOR, true);
    smallDarkTextFormat = rt::TextFormat(_fontRegular, small, DARK_TEXT_COLOR, false);
    smallLightTextFormat = rt::TextFormat(_fontRegular, small, LIGHT_TEXT_COLOR, false);
    smallDisabledTextFormat = rt::TextFormat(_fontRegular, small, DISABLED_TEXT_COLOR, false);
    largeDarkTextFormat = rt::TextFormat(_fontRegular, large, DARK_TEXT_COLOR, false);
    largeLightTextFormat = rt::TextFormat(_fontRegular, large, LIGHT_TEXT_COLOR, false);
    largeDisabledTextFormat = rt::TextFormat(_fontRegular, large, DISABLED_TEXT_COLOR, false);
}

// ---- background ----------------------------------------------------------------------------------

void AppTheme::watchRootForBackground() {
    // A theme without a root gets no background and attaches no listeners; the control stylings
    // still work.
    auto r = root();
    if (!r) return;
    r->addEventListener(
        rt::Events::ADDED_TO_STAGE, [this](rt::Event& e) { onRootAddedToStage(e); }, this);
    r->addEventListener(
        rt::Events::REMOVED_FROM_STAGE, [this](rt::Event& e) { onRootRemovedFromStage(e); }, this);
    // A root that is already on the stage has had its added event, so waiting for one would leave
    // the screen without a background.
    if (r->stage()) addBackground();
}

void AppTheme::onRootAddedToStage(rt::Event& e) {
    auto r = root();
    // The target is compared so that an event raised for some other object does not add the
    // background.
    if (r && e.target() == r.get()) addBackground();
}

void AppTheme::onRootRemovedFromStage(rt::Event& e) {
    auto r = root();
    if (r && e.target() == r.get()) removeBackground();
}

// Stretches the tiles to the new stage size. The stage is held weakly, so it is locked for the
// length of this call, and the cast is needed because the weak pointer has a more general type.
// Inside this method s is the stage, hiding the function s() used by the stylings.
void AppTheme::onStageResize(rt::Event& /*e*/) {
    auto stage = _resizeStage.lock();
    auto* s = dynamic_cast<rt::Stage*>(stage.get());
    if (!_background || !s) return;
    _background->setWidth(s->stageWidth());
    _background->setHeight(s->stageHeight());
}

// Can be called repeatedly: it does nothing once the theme is disposed, while a background already
// exists, or when the root is missing or off the stage. The _disposed test matters because the
// background draws from the atlas, which dispose() releases.
void AppTheme::addBackground() {
    auto r = root();
    if (_disposed || _background || !r) return;
    rt::Stage* stage = r->stage();
    if (!stage) return;
    _background = std::make_shared<rt::TiledImage>(_skins->primaryBackground, stage->stageWidth(),
                                                   stage->stageHeight());
    // The background covers the whole stage area, so it must not take part in touch handling.
    _background->setTouchable(false);
    // Index 0 puts it behind the root's other children. Children inserted at 0 later would end up
    // behind it.
    r->addChildAt(_background, 0);
    // The same stage is remembered so that removeBackground can detach the resize listener from
    // it, even when the root has already left that stage.
    _resizeStage = stage->weak_from_this();
    stage->addEventListener(
        rt::Events::RESIZE, [this](rt::Event& e) { onStageResize(e); }, this);
}

// Undoes addBackground, and is harmless when there is nothing to undo. The listener goes first, so
// no resize can arrive for a background that is being taken down.
void AppTheme::removeBackground() {
    if (auto stage = _resizeStage.lock()) stage->removeEventListenersOf(this);
    _resizeStage.reset();
    if (!_background) return;
    // The member is cleared before the object is removed, so code that runs during the removal
    // already sees that there is no background. A later addBackground can then build a new one.
    auto background = std::exchange(_background, nullptr);
    background->removeFromParent(true);
}

// A second call returns at once. The flag is set before anything is torn down, so an event
// arriving meanwhile cannot add the background again. The background goes before the atlas it
// draws from, and the base class is disposed last because root() is still needed here.
void AppTheme::dispose() {
    if (_disposed) return;
    _disposed = true;
    removeBackground();
    if (auto r = root()) r->removeEventListenersOf(this);
    if (_atlas) _atlas->dispose();
    rt::Theme::dispose();
}

// ---- scroll bars ---------------------------------------------------------------------------------

std::shared_ptr<rt::UiButton> AppTheme::makeScrollBarThumb(const Scale3Textures& skin, double scale,
                                                           bool horizontal) {
    auto thumb = std::make_shared<rt::UiButton>();
    auto image = skin.makeImage(scale, 0, 0);
    const double naturalW = skin.texture ? skin.texture->width() * scale : 0;
    const double naturalH = skin.texture ? skin.texture->height() * scale : 0;
    image->setWidth(horizontal ? 10 * scale : naturalW);
    image->setHeight(horizontal ? naturalH : 10 * scale);
    thumb->setDefaultSkin(image);
    return thumb;
}

// The factories keep their own copies of the skin and the scale, so that a scroll bar made later
// never reaches back into the theme.
std::shared_ptr<rt::ScrollBar> AppTheme::makeScrollBar(const Scale3Textures& skin, double scale,
                                                       bool horizontal) {
    using Direction = rt::ScrollBar::Direction;
    auto bar = std::make_shared<rt::ScrollBar>(horizontal ? Direction::Horizontal : Direction::Vertical);
    bar->setThumbFactory([skin, scale, horizontal] { return makeScrollBarThumb(skin, scale, horizontal); });
    // The padding leaves one side at 0: the first value for a horizontal bar and the last for a
    // vertical one. The other three sides get 4 units, which is 2 at a scale of 0.5.
    const double p = 4 * scale;
    bar->setPadding(horizontal ? rt::Padding(0, p, p, p) : rt::Padding(p, p, p, 0));
    return bar;
}

// Despite its name this returns a finished scroll bar, not a factory; a new one is made on each
// call.
std::shared_ptr<rt::ScrollBar> AppTheme::horizontalScrollBarFactory() const {
    return makeScrollBar(_skins->horizontalScrollBarThumb, _density.scale, true);
}

std::shared_ptr<rt::ScrollBar> AppTheme::verticalScrollBarFactory() const {
    return makeScrollBar(_skins->verticalScrollBarThumb, _density.scale, false);
}

// Sets both factories on a container without needing a theme object, so the picker list's own
// factory can use it too. The skins arrive by reference and are copied into the lambdas, because
// the container may make its bars long after this call has returned.
void AppTheme::applyScrollBars(rt::ScrollContainer& container, const Scale3Textures& horizontal,
                               const Scale3Textures& vertical, double scale) {
    container.setHorizontalScrollBarFactory(
        [skin = horizontal, scale] { return makeScrollBar(skin, scale, true); });
    container.setVerticalScrollBarFactory(
        [skin = vertical, scale] { return makeScrollBar(skin, scale, false); });
}

void AppTheme::useThemeScrollBars(rt::ScrollContainer& container) const {
    applyScrollBars(container, _skins->horizontalScrollBarThumb, _skins->verticalScrollBarThumb,
                    _density.scale);
}

// ---- registrations -------------------------------------------------------------------------------

void AppTheme::registerStylings() {
    using rt::GroupedList;
    using rt::GroupedListHeaderOrFooterRenderer;
    using rt::GroupedListItemRenderer;
    using rt::ListItemRenderer;
    using rt::UiButton;
    using Renderer = GroupedListHeaderOrFooterRenderer;
    // Registered under style names whose skins come from another styling or from a factory, so
    // that the general button look is not laid over them.
    auto nothing = [](UiButton&) {};
    // Registered for subclasses because an application's screens are classes derived from these,
    // and an exact class match would miss them.
    setInitializerForSubclasses<rt::Screen>([this](rt::Screen& c) { screenStyling(c); });
    setInitializerForSubclasses<rt::PanelScreen>([this](rt::PanelScreen& c) { panelScreenStyling(c); });
    setInitializer<rt::Label>([this](rt::Label& c) { labelStyling(c); });
    setInitializer<rt::TextFieldTextRenderer>(
        [this](rt::TextFieldTextRenderer& c) { accessoryLabelStyling(c); },
        ListItemRenderer::DEFAULT_CHILD_STYLE_NAME_ACCESSORY_LABEL);
    setInitializer<rt::ScrollText>([this](rt::ScrollText& c) { scrollTextStyling(c); });
    // An entry without a style name is the general look for the class; the entries that follow
    // name the variants and the buttons that are parts of larger controls.
    setInitializer<UiButton>([this](UiButton& c) { plainButtonStyling(c); });
    setInitializer<UiButton>([this](UiButton& c) { callToActionButtonStyling(c); },
                             UiButton::ALTERNATE_STYLE_NAME_CALL_TO_ACTION_BUTTON);
    setInitializer<UiButton>([this](UiButton& c) { quietButtonStyling(c); },
                             UiButton::ALTERNATE_STYLE_NAME_QUIET_BUTTON);
    setInitializer<UiButton>([this](UiButton& c) { dangerButtonStyling(c); },
                             UiButton::ALTERNATE_STYLE_NAME_DANGER_BUTTON);
    setInitializer<UiButton>([this](UiButton& c) { backButtonStyling(c); },
                             UiButton::ALTERNATE_STYLE_NAME_BACK_BUTTON);
    setInitializer<UiButton>([this](UiButton& c) { forwardButtonStyling(c); },
                             UiButton::ALTERNATE_STYLE_NAME_FORWARD_BUTTON);
    setInitializer<UiButton>([this](UiButton& c) { plainButtonStyling(c); });
    setInitializer<UiButton>([this](UiButton& c) { buttonGroupButtonStyling(c); },
                             rt::ButtonGroup::DEFAULT_CHILD_STYLE_NAME_BUTTON);
    setInitializer<UiButton>([this](UiButton& c) { thumbStyling(c); },
                             rt::ToggleSwitch::DEFAULT_CHILD_STYLE_NAME_THUMB);
    setInitializer<UiButton>([this](UiButton& c) { thumbStyling(c); },
                             rt::Slider::DEFAULT_CHILD_STYLE_NAME_THUMB);
    setInitializer<UiButton>([this](UiButton& c) { pickerListButtonStyling(c); },
                             rt::PickerList::DEFAULT_CHILD_STYLE_NAME_BUTTON);
    // Tabs are toggle buttons: their selected state is the chosen tab.
    setInitializer<rt::ToggleButton>([this](rt::ToggleButton& c) { tabStyling(c); },
                                     rt::TabBar::DEFAULT_CHILD_STYLE_NAME_TAB);
    // The slider's styling gives its tracks their skins.
    setInitializer<UiButton>(nothing, rt::Slider::DEFAULT_CHILD_STYLE_NAME_MINIMUM_TRACK);
    setInitializer<UiButton>(nothing, rt::Slider::DEFAULT_CHILD_STYLE_NAME_MAXIMUM_TRACK);
    setInitializer<UiButton>([this](UiButton& c) { toggleSwitchTrackStyling(c); },
                             rt::ToggleSwitch::DEFAULT_CHILD_STYLE_NAME_ON_TRACK);
    // The scroll bars' thumbs keep the skins their factory gives them.
    setInitializer<UiButton>(nothing, rt::ScrollBar::DEFAULT_CHILD_STYLE_NAME_THUMB);
    setInitializer<rt::ButtonGroup>([this](rt::ButtonGroup& c) { buttonGroupStyling(c); });
    setInitializer<ListItemRenderer>([this](ListItemRenderer& c) { itemRendererStyling(c); });
    setInitializer<ListItemRenderer>([this](ListItemRenderer& c) { pickerListItemRendererStyling(c); },
                                     rt::PickerList::DEFAULT_CHILD_STYLE_NAME_ITEM_RENDERER);
    // Grouped rows reuse the plain list styling. The four inset entries below differ only in the
    // pictures they pass: middle rows take the ordinary ones, while the first, last and single
    // rows have their own. insetGroupedListStyling selects these entries by the same style names.
    setInitializer<GroupedListItemRenderer>([this](GroupedListItemRenderer& c) { itemRendererStyling(c); });
    setInitializer<GroupedListItemRenderer>(
        [this](GroupedListItemRenderer& c) {
            insetItemRendererStyling(c, _skins->itemRendererUp, _skins->itemRendererSelected);
        },
        GroupedList::ALTERNATE_CHILD_STYLE_NAME_INSET_ITEM_RENDERER);
    setInitializer<GroupedListItemRenderer>(
        [this](GroupedListItemRenderer& c) {
            insetItemRendererStyling(c, _skins->insetItemFirstUp, _skins->insetItemFirstSelected);
        },
        GroupedList::ALTERNATE_CHILD_STYLE_NAME_INSET_FIRST_ITEM_RENDERER);
    setInitializer<GroupedListItemRenderer>(
        [this](GroupedListItemRenderer& c) {
            insetItemRendererStyling(c, _skins->insetItemLastUp, _skins->insetItemLastSelected);
        },
        GroupedList::ALTERNATE_CHILD_STYLE_NAME_INSET_LAST_ITEM_RENDERER);
    setInitializer<GroupedListItemRenderer>(
        [this](GroupedListItemRenderer& c) {
            insetItemRendererStyling(c, _skins->insetItemSingleUp, _skins->insetItemSingleSelected);
        },
        GroupedList::ALTERNATE_CHILD_STYLE_NAME_INSET_SINGLE_ITEM_RENDERER);
    // The two flags are inset and footer, in that order; the four entries cover the four
    // combinations.
    setInitializer<Renderer>([this](Renderer& c) { headerOrFooterStyling(c, false, false); });
    setInitializer<Renderer>([this](Renderer& c) { headerOrFooterStyling(c, false, true); },
                             GroupedList::DEFAULT_CHILD_STYLE_NAME_FOOTER_RENDERER);
    setInitializer<Renderer>([this](Renderer& c) { headerOrFooterStyling(c, true, false); },
                             GroupedList::ALTERNATE_CHILD_STYLE_NAME_INSET_HEADER_RENDERER);
    setInitializer<Renderer>([this](Renderer& c) { headerOrFooterStyling(c, true, true); },
                             GroupedList::ALTERNATE_CHILD_STYLE_NAME_INSET_FOOTER_RENDERER);
    setInitializer<rt::Radio>([this](rt::Radio& c) { radioStyling(c); });
    setInitializer<rt::Check>([this](rt::Check& c) { checkStyling(c); });
    setInitializer<rt::Slider>([this](rt::Slider& c) { sliderStyling(c); });
    setInitializer<rt::ToggleSwitch>([this](rt::ToggleSwitch& c) { toggleSwitchStyling(c); });
    setInitializer<rt::TextInput>([this](rt::TextInput& c) { textInputStyling(c); });
    setInitializer<rt::TextInput>([this](rt::TextInput& c) { stepperTextInputStyling(c); },
                                  rt::NumericStepper::DEFAULT_CHILD_STYLE_NAME_TEXT_INPUT);
    setInitializer<rt::PageIndicator>([this](rt::PageIndicator& c) { pageIndicatorStyling(c); });
    setInitializer<rt::UiProgressBar>([this](rt::UiProgressBar& c) { progressBarStyling(c); });
    setInitializer<rt::PickerList>([this](rt::PickerList& c) { pickerListStyling(c); });
    setInitializer<rt::Header>([this](rt::Header& c) { headerStyling(c); });
    setInitializer<rt::Header>([this](rt::Header& c) { panelHeaderStyling(c); },
                               rt::Panel::DEFAULT_CHILD_STYLE_NAME_HEADER);
    setInitializer<rt::Callout>([this](rt::Callout& c) { calloutStyling(c); });
    setInitializer<rt::List>([this](rt::List& c) { listStyling(c); });
    // The picker list's own styling configures the list it pops up.
    setInitializer<rt::List>([](rt::List&) {}, rt::PickerList::DEFAULT_CHILD_STYLE_NAME_LIST);
    setInitializer<GroupedList>([this](GroupedList& c) { groupedListStyling(c); });
    setInitializer<GroupedList>([this](GroupedList& c) { insetGroupedListStyling(c); },
                                GroupedList::ALTERNATE_STYLE_NAME_INSET_GROUPED_LIST);
    setInitializer<rt::Panel>([this](rt::Panel& c) { panelStyling(c); });
    setInitializer<rt::ScrollContainer>([this](rt::ScrollContainer& c) { scrollContainerStyling(c); });
}

// ---- stylings ------------------------------------------------------------------------------------

void AppTheme::screenStyling(rt::Screen& screen) const {
    // The screen is given the theme's reference density, so that a screen which scales itself
    // starts from the same base. With scaleToDPI off this is the device's own density.
    screen.setOriginalDPI(_density.originalDPI);
}

void AppTheme::panelScreenStyling(rt::PanelScreen& screen) const {
    screen.setOriginalDPI(_density.originalDPI);
}

void AppTheme::labelStyling(rt::Label& label) const {
    label.setTextFormat(smallLightTextFormat);
}

// Sets what the button variants share: labels, padding, gap and smallest sizes. Callers that want
// something different must set it after this call, since these values would overwrite it. The
// touch area is kept larger than the visible minimum, 88 against 60 before scaling.
void AppTheme::commonButtonStyling(rt::UiButton& button) const {
    button.setDefaultLabelFormat(smallUIDarkTextFormat);
    button.setDisabledLabelFormat(smallUIDisabledTextFormat);
    // A toggle button has one more label state, selected and disabled at once, which a plain
    // UiButton lacks.
    if (auto* toggle = dynamic_cast<rt::ToggleButton*>(&button)) {
        toggle->setSelectedDisabledLabelFormat(smallUIDisabledTextFormat);
    }
    button.setPadding(rt::Padding::symmetric(s(8), s(16)));
    button.setGap(s(12));
    button.setMinWidth(s(60));
    button.setMinHeight(s(60));
    button.setMinTouchWidth(s(88));
    button.setMinTouchHeight(s(88));
}

// The general button look, also reused by pickerListButtonStyling. The skins start as squares of
// the minimum size.
void AppTheme::plainButtonStyling(rt::UiButton& button) const {
    const double size = s(60);
    setStateSkins(button, _density.scale, size, _skins->buttonUp, _skins->buttonDown, _skins->buttonDisabled);
    // Toggle buttons arrive here as UiButton references, so the cast finds them and adds the
    // pictures for their selected states.
    if (auto* toggle = dynamic_cast<rt::ToggleButton*>(&button)) {
        toggle->setDefaultSelectedSkin(_skins->buttonSelectedUp.makeImage(_density.scale, size, size));
        toggle->setSelectedDisabledSkin(_skins->buttonSelectedDisabled.makeImage(_density.scale, size, size));
    }
    commonButtonStyling(button);
}

// This variant and the quiet and danger ones have their own up and down pictures but share the
// ordinary disabled picture, so they look alike once disabled.
void AppTheme::callToActionButtonStyling(rt::UiButton& button) const {
    const double size = s(60);
    setStateSkins(button, _density.scale, size, _skins->buttonCallToActionUp, _skins->buttonCallToActionDown,
                  _skins->buttonDisabled);
    commonButtonStyling(button);
}

void AppTheme::quietButtonStyling(rt::UiButton& button) const {
    const double size = s(60);
    setStateSkins(button, _density.scale, size, _skins->buttonQuietUp, _skins->buttonQuietDown,
                  _skins->buttonDisabled);
    commonButtonStyling(button);
}

void AppTheme::dangerButtonStyling(rt::UiButton& button) const {
    const double size = s(60);
    setStateSkins(button, _density.scale, size, _skins->buttonDangerUp, _skins->buttonDangerDown,
                  _skins->buttonDisabled);
    commonButtonStyling(button);
}

void AppTheme::backButtonStyling(rt::UiButton& button) const {
    const double size = s(60);
    setStateSkins(button, _density.scale, size, _skins->backButtonUp, _skins->backButtonDown,
                  _skins->backButtonDisabled);
    commonButtonStyling(button);
    // Must follow commonButtonStyling, which sets the padding on all four sides. The left side
    // grows from 16 to 28 units, and forwardButtonStyling does the same on the right.
    button.setPaddingLeft(s(28));
}

void AppTheme::forwardButtonStyling(rt::UiButton& button) const {
    const double size = s(60);
    setStateSkins(button, _density.scale, size, _skins->forwardButtonUp, _skins->forwardButtonDown,
                  _skins->forwardButtonDisabled);
    commonButtonStyling(button);
    button.setPaddingRight(s(28));
}

// Sets labels, spacing and sizes for list rows but no skins, which the callers supply. The icon
// position and gap set here suit ordinary rows; pickerListItemRendererStyling replaces both
// afterwards.
void AppTheme::itemRendererCommon(rt::ListItemRenderer& renderer) const {
    const double size = s(88);
    renderer.setDefaultLabelFormat(largeLightTextFormat);
    renderer.setDownLabelFormat(largeDarkTextFormat);
    renderer.setHorizontalAlign(rt::UiButton::HorizontalAlign::Left);
    renderer.setPadding(rt::Padding(s(8), s(24), s(8), s(32)));
    renderer.setGap(s(20));
    renderer.setIconPosition(rt::UiButton::IconPosition::Left);
    renderer.setMinWidth(size);
    renderer.setMinHeight(size);
    renderer.setMinTouchWidth(size);
    renderer.setMinTouchHeight(size);
    // Pictures that items load for their icon and accessory get the same scale as the theme's own
    // skins, so they match the rows in size.
    renderer.setIconLoaderTextureScale(_density.scale);
    renderer.setAccessoryLoaderTextureScale(_density.scale);
}

void AppTheme::itemRendererStyling(rt::ListItemRenderer& renderer) const {
    insetItemRendererStyling(renderer, _skins->itemRendererUp, _skins->itemRendererSelected);
}

void AppTheme::insetItemRendererStyling(rt::ListItemRenderer& renderer, const Scale9Textures& up,
                                        const Scale9Textures& selected) const {
    const double size = s(88);
    renderer.setDefaultSkin(up.makeImage(_density.scale, size, size));
    // A pressed row and a selected row use the same picture, but as two separate images. Their
    // labels are dark in both states, while the row at rest has a light label.
    renderer.setDownSkin(selected.makeImage(_density.scale, size, size));
    renderer.setDefaultSelectedSkin(selected.makeImage(_density.scale, size, size));
    itemRendererCommon(renderer);
    renderer.setDefaultSelectedLabelFormat(largeDarkTextFormat);
}

// Marks the chosen row with a check icon instead of a selected skin, so no selected skin is set
// here.
void AppTheme::pickerListItemRendererStyling(rt::ListItemRenderer& renderer) const {
    const double size = s(88);
    renderer.setDefaultSkin(_skins->itemRendererUp.makeImage(_density.scale, size, size));
    renderer.setDownSkin(_skins->itemRendererSelected.makeImage(_density.scale, size, size));
    itemRendererCommon(renderer);
    // The blank made from this check takes its size, with at least 1 on each side, so that a check
    // of zero size still yields a usable quad. For a 30 x 24 check the blank is 30 x 24.
    auto check = scaledImage(_skins->pickerListItemSelectedIcon, _density.scale);
    check->setTouchable(false);
    // The same room is kept free beside unselected items, so every label starts at the same place.
    auto blank = quad(std::max(1.0, check->width()), std::max(1.0, check->height()), 0xFF00FF, 0);
    blank->setTouchable(false);
    renderer.setDefaultSelectedIcon(check);
    renderer.setDefaultIcon(blank);
    // The icons come from this styling and not from the items' data. The position and gap below
    // replace those of itemRendererCommon, so they must stay after that call.
    renderer.setItemHasIcon(false);
    renderer.setIconPosition(rt::UiButton::IconPosition::Right);
    renderer.setGap(rt::UiButton::LARGEST_GAP);
}

// The width and height are the starting size of the three background skins; the smallest size is
// 60 units a side whatever is passed. The full text input passes 264 x 60 and the stepper's input
// a 60 x 60 square.
void AppTheme::textInputCommon(rt::TextInput& input, double width, double height) const {
    input.setBackgroundSkin(_skins->background.makeImage(_density.scale, width, height));
    input.setBackgroundDisabledSkin(_skins->backgroundDisabled.makeImage(_density.scale, width, height));
    input.setBackgroundFocusedSkin(_skins->backgroundFocused.makeImage(_density.scale, width, height));
    input.setMinWidth(s(60));
    input.setMinHeight(s(60));
    input.setMinTouchWidth(s(88));
    input.setMinTouchHeight(s(88));
    input.setPadding(rt::Padding::symmetric(s(10), s(14)));
}

void AppTheme::textInputStyling(rt::TextInput& input) const {
    textInputCommon(input, s(264), s(60));
    // The editable text uses the editor family and not the language's face. The prompt, which is
    // not edited, keeps the shared format and so the language's face.
    rt::TextFormat editor(kEditorFontFamily, s(24), LIGHT_TEXT_COLOR);
    editor.hAlign = rt::HAlign::Left;
    input.setTextEditorFormat(editor);
    input.setPromptFormat(smallLightTextFormat);
}

void AppTheme::stepperTextInputStyling(rt::TextInput& input) const {
    // A stepper's field shows a short value, so it is square and centred, and no prompt format is
    // set.
    textInputCommon(input, s(60), s(60));
    rt::TextFormat editor(kEditorFontFamily, s(24), LIGHT_TEXT_COLOR);
    editor.hAlign = rt::HAlign::Center;
    input.setTextEditorFormat(editor);
}

void AppTheme::progressBarStyling(rt::UiProgressBar& bar) const {
    // The bar borrows button pictures. The enabled background is faded to 0.5 and the fill to 0.6,
    // while the two disabled skins keep their full strength. The alpha is set on images made for
    // this bar, so buttons that use the same textures are unaffected.
    auto background = _skins->buttonQuietUp.makeImage(_density.scale, s(240), s(22));
    background->setAlpha(0.5);
    bar.setBackgroundSkin(background);
    bar.setBackgroundDisabledSkin(_skins->backgroundDisabled.makeImage(_density.scale, s(240), s(22)));
    auto fill = _skins->buttonUp.makeImage(_density.scale, s(8), s(22));
    fill->setAlpha(0.6);
    bar.setFillSkin(fill);
    bar.setFillDisabledSkin(_skins->buttonDisabled.makeImage(_density.scale, s(8), s(22)));
}

void AppTheme::headerStyling(rt::Header& header) const {
    header.setMinWidth(s(88));
    header.setMinHeight(s(88));
    header.setPadding(rt::Padding::all(s(14)));
    header.setGap(s(8));
    header.setTitleGap(s(12));
    // The flat quad starts at the minimum size of 88 units a side. It is made anew for each header
    // because a skin cannot have two parents.
    header.setBackgroundSkin(quad(s(88), s(88), HEADER_BACKGROUND_COLOR));
    header.setTitleFormat(headerTextFormat);
}

// Sets no background, unlike headerStyling, so the panel's own skin stays visible behind its
// title.
void AppTheme::panelHeaderStyling(rt::Header& header) const {
    header.setMinWidth(s(88));
    header.setMinHeight(s(88));
    header.setPadding(rt::Padding::all(s(14)));
    header.setTitleFormat(headerTextFormat);
}

void AppTheme::calloutStyling(rt::Callout& callout) const {
    const double k = _density.scale;
    // The body is a nine-slice at its picture's own size, and the four arrows use the same scale
    // so that they fit its edge.
    callout.setBackgroundSkin(naturalSkin(_skins->backgroundPopUp, k));
    callout.setTopArrowSkin(scaledImage(_skins->calloutArrowTop, k));
    callout.setRightArrowSkin(scaledImage(_skins->calloutArrowRight, k));
    callout.setBottomArrowSkin(scaledImage(_skins->calloutArrowBottom, k));
    callout.setLeftArrowSkin(scaledImage(_skins->calloutArrowLeft, k));
    callout.setPadding(rt::Padding::all(s(8)));
}

void AppTheme::listStyling(rt::List& list) const {
    // An alpha of 0 makes the background invisible, so whatever lies behind the list shows
    // through. groupedListStyling uses the same colour at full strength.
    list.setBackgroundSkin(quad(kOverlaySize, kOverlaySize, LIST_BACKGROUND_COLOR, 0));
    useThemeScrollBars(list);
}

void AppTheme::panelStyling(rt::Panel& panel) const {
    panel.setBackgroundSkin(naturalSkin(_skins->backgroundDisabled, _density.scale));
    // The zero side is the first value, the same one that is 0 for a horizontal scroll bar; the
    // other three sides get 8 units.
    panel.setPadding(rt::Padding(0, s(8), s(8), s(8)));
    useThemeScrollBars(panel);
}

void AppTheme::scrollContainerStyling(rt::ScrollContainer& container) const {
    useThemeScrollBars(container);
}

void AppTheme::accessoryLabelStyling(rt::TextFieldTextRenderer& label) const {
    label.setTextFormat(smallLightTextFormat);
}

void AppTheme::scrollTextStyling(rt::ScrollText& text) const {
    text.setTextFormat(smallLightTextFormat);
    text.setPadding(rt::Padding(s(32), s(36), s(32), s(32)));
    useThemeScrollBars(text);
}

void AppTheme::buttonGroupButtonStyling(rt::UiButton& button) const {
    // Group buttons are larger, 76 units instead of 60, and so is their text.
    const double size = s(76);
    setStateSkins(button, _density.scale, size, _skins->buttonUp, _skins->buttonDown, _skins->buttonDisabled);
    if (auto* toggle = dynamic_cast<rt::ToggleButton*>(&button)) {
        toggle->setDefaultSelectedSkin(_skins->buttonSelectedUp.makeImage(_density.scale, size, size));
        toggle->setSelectedDisabledSkin(_skins->buttonSelectedDisabled.makeImage(_density.scale, size, size));
    }
    // This sets the small label formats and the 60-unit minimum, so the lines after it are needed
    // to put the large ones in place. The padding, gap and 88-unit touch area are kept from it.
    commonButtonStyling(button);
    button.setDefaultLabelFormat(largeUIDarkTextFormat);
    button.setDisabledLabelFormat(largeUIDisabledTextFormat);
    if (auto* toggle = dynamic_cast<rt::ToggleButton*>(&button)) {
        toggle->setSelectedDisabledLabelFormat(largeUIDisabledTextFormat);
    }
    button.setMinWidth(size);
    button.setMinHeight(size);
}

// Shared by the thumbs of sliders and toggle switches. No label formats or padding are set, as
// these are handles to drag; the touch area is larger than the picture to make them easier to
// catch.
void AppTheme::thumbStyling(rt::UiButton& button) const {
    const double size = s(60);
    setStateSkins(button, _density.scale, size, _skins->buttonUp, _skins->buttonDown, _skins->buttonDisabled);
    button.setMinWidth(size);
    button.setMinHeight(size);
    button.setMinTouchWidth(s(88));
    button.setMinTouchHeight(s(88));
}

void AppTheme::pickerListButtonStyling(rt::UiButton& button) const {
    // Comes first because it sets the gap through commonButtonStyling; the arrow icon's gap below
    // has to replace it.
    plainButtonStyling(button);
    auto icon = scaledImage(_skins->pickerListIcon, _density.scale);
    icon->setTouchable(false);
    button.setDefaultIcon(icon);
    button.setIconPosition(rt::UiButton::IconPosition::Right);
    button.setGap(rt::UiButton::LARGEST_GAP);
}

// Mixes flat quads for the unselected and disabled states with pictures for the pressed and
// selected ones. Unselected labels are light and the selected label is dark. It sets its spacing
// itself instead of calling commonButtonStyling, whose 60-unit minimum would be too small for a
// tab.
void AppTheme::tabStyling(rt::ToggleButton& tab) const {
    const double size = s(88);
    const double k = _density.scale;
    tab.setDefaultSkin(quad(size, size, TAB_BACKGROUND_COLOR));
    tab.setDownSkin(_skins->tabDown.makeImage(k, size, size));
    tab.setDisabledSkin(quad(size, size, TAB_DISABLED_BACKGROUND_COLOR));
    tab.setDefaultSelectedSkin(_skins->tabSelected.makeImage(k, size, size));
    tab.setSelectedDisabledSkin(_skins->tabSelectedDisabled.makeImage(k, size, size));
    tab.setDefaultLabelFormat(smallUILightTextFormat);
    tab.setDefaultSelectedLabelFormat(smallUIDarkTextFormat);
    tab.setDisabledLabelFormat(smallUIDisabledTextFormat);
    tab.setSelectedDisabledLabelFormat(smallUIDisabledTextFormat);
    tab.setPadding(rt::Padding::symmetric(s(8), s(16)));
    tab.setGap(s(12));
    tab.setMinWidth(size);
    tab.setMinHeight(size);
    tab.setMinTouchWidth(size);
    tab.setMinTouchHeight(size);
}

void AppTheme::toggleSwitchTrackStyling(rt::UiButton& track) const {
    const double k = _density.scale;
    // The track is 140 units wide against a thumb of 60, which leaves 80 units for the thumb to
    // travel if it runs from edge to edge.
    track.setDefaultSkin(_skins->background.makeImage(k, s(140), s(60)));
    track.setDisabledSkin(_skins->backgroundDisabled.makeImage(k, s(140), s(60)));
}

void AppTheme::buttonGroupStyling(rt::ButtonGroup& group) const {
    group.setMinWidth(s(560));
    group.setGap(s(18));
}

// One method serves the four registered combinations. An inset footer, for example, gets an
// invisible background, a centred label in the regular face, side padding of 32 units and a
// minimum of 66. A plain header gets its own colour, a left-aligned bold label, 16 and 44.
void AppTheme::headerOrFooterStyling(rt::GroupedListHeaderOrFooterRenderer& renderer, bool inset,
                                     bool footer) const {
    using Align = rt::GroupedListHeaderOrFooterRenderer::HorizontalAlign;
    if (inset) {
        renderer.setBackgroundSkin(quad(s(66), s(66), 0xFF00FF, 0));
    } else {
        renderer.setBackgroundSkin(
            quad(s(44), s(44),
                 footer ? GROUPED_LIST_FOOTER_BACKGROUND_COLOR : GROUPED_LIST_HEADER_BACKGROUND_COLOR));
    }
    renderer.setHorizontalAlign(footer ? Align::Center : Align::Left);
    renderer.setContentLabelFormat(footer ? smallLightTextFormat : smallUILightTextFormat);
    renderer.setPadding(rt::Padding::symmetric(s(4), inset ? s(32) : s(16)));
    const double minimum = inset ? s(66) : s(44);
    renderer.setMinWidth(minimum);
    renderer.setMinHeight(minimum);
    // The touch minimum stays at 44 units in both cases, since the inset form is already larger
    // than that.
    renderer.setMinTouchWidth(s(44));
    renderer.setMinTouchHeight(s(44));
    renderer.setContentLoaderTextureScale(_density.scale);
}

// Gives a button six icons. The three unselected ones are the check pictures for radios and checks
// alike, so the caller passes just the three selected ones.
void AppTheme::toggleIconsStyling(rt::ToggleButton& button, const std::shared_ptr<rt::Texture>& selectedUp,
                                  const std::shared_ptr<rt::Texture>& selectedDown,
                                  const std::shared_ptr<rt::Texture>& selectedDisabled) const {
    const double k = _density.scale;
    auto icon = [k](const std::shared_ptr<rt::Texture>& texture) {
        auto image = scaledImage(texture, k);
        // The icon is made deaf to touches, so that they go to the button around it.
        image->setTouchable(false);
        return image;
    };
    button.setDefaultIcon(icon(_skins->checkUpIcon));
    button.setDownIcon(icon(_skins->checkDownIcon));
    button.setDisabledIcon(icon(_skins->checkDisabledIcon));
    button.setDefaultSelectedIcon(icon(selectedUp));
    button.setSelectedDownIcon(icon(selectedDown));
    button.setSelectedDisabledIcon(icon(selectedDisabled));
    button.setDefaultLabelFormat(smallUILightTextFormat);
    button.setDisabledLabelFormat(smallUIDisabledTextFormat);
    button.setSelectedDisabledLabelFormat(smallUIDisabledTextFormat);
    button.setGap(s(8));
    button.setMinTouchWidth(s(88));
    button.setMinTouchHeight(s(88));
}

void AppTheme::radioStyling(rt::Radio& radio) const {
    toggleIconsStyling(radio, _skins->radioSelectedUpIcon, _skins->radioSelectedDownIcon,
                       _skins->radioSelectedDisabledIcon);
}

void AppTheme::checkStyling(rt::Check& check) const {
    toggleIconsStyling(check, _skins->checkSelectedUpIcon, _skins->checkSelectedDownIcon,
                       _skins->checkSelectedDisabledIcon);
}

void AppTheme::sliderStyling(rt::Slider& slider) const {
    // The tracks are made when the slider first lays out, in the direction it has then; the
    // factory keeps its own copies of the skins.
    auto track = [normal = _skins->background, down = _skins->buttonDown,
                  disabled = _skins->backgroundDisabled, k = _density.scale, owner = &slider] {
        // The direction is asked for when a track is made, not when the slider is styled, so it
        // may be set after styling. The pointer to the slider is not an owner; it is valid because
        // the slider itself holds and calls this factory. At a scale of 0.5 a horizontal track is
        // 105 x 30 and a vertical one 30 x 105.
        const bool horizontal = owner->direction() == rt::Slider::Direction::Horizontal;
        const double w = (horizontal ? 210 : 60) * k;
        const double h = (horizontal ? 60 : 210) * k;
        auto button = std::make_shared<rt::UiButton>();
        button->setDefaultSkin(normal.makeImage(k, w, h));
        button->setDownSkin(down.makeImage(k, w, h));
        button->setDisabledSkin(disabled.makeImage(k, w, h));
        return button;
    };
    // Both ends get a copy of the same factory, and each call makes a new button, so the two
    // tracks look alike without sharing any image.
    slider.setMinimumTrackFactory(track);
    slider.setMaximumTrackFactory(track);
}

void AppTheme::toggleSwitchStyling(rt::ToggleSwitch& toggle) const {
    // The text colour alone tells the two states apart: light for off, the selected colour for on.
    // The track and thumb are skinned by their own registrations.
    toggle.setOffLabelFormat(smallUILightTextFormat);
    toggle.setOnLabelFormat(smallUISelectedTextFormat);
}

void AppTheme::pageIndicatorStyling(rt::PageIndicator& indicator) const {
    const double k = _density.scale;
    // The factories hold their own texture pointer and scale, so symbols can be made when the
    // number of pages grows without going back to the theme. Each page needs its own image object.
    indicator.setNormalSymbolFactory(
        [texture = _skins->pageIndicatorNormal, k] { return std::make_shared<rt::ImageLoader>(texture, k); });
    indicator.setSelectedSymbolFactory([texture = _skins->pageIndicatorSelected, k] {
        return std::make_shared<rt::ImageLoader>(texture, k);
    });
    indicator.setGap(s(10));
    indicator.setPadding(rt::Padding::all(s(6)));
    indicator.setMinTouchWidth(s(44));
    indicator.setMinTouchHeight(s(44));
}

void AppTheme::pickerListStyling(rt::PickerList& picker) const {
    // The device kind is read once and copied into the list factory, so the pop-up mode and the
    // list built for it cannot disagree.
    const bool tablet = isTabletDevice();
    picker.setPopUpMode(tablet ? rt::PickerList::PopUpMode::Callout
                               : rt::PickerList::PopUpMode::VerticalCenter);
    picker.setPopUpMargin(s(24));
    // Everything the list needs is captured by value, because it is built when the picker opens.
    // The empty initializer registered for this list's style name leaves these settings in place.
    picker.setListFactory([tablet, k = _density.scale, background = _skins->background,
                           hThumb = _skins->horizontalScrollBarThumb,
                           vThumb = _skins->verticalScrollBarThumb] {
        auto list = std::make_shared<rt::List>();
        list->setVerticalAlign(rt::List::VerticalAlign::Bottom);
        list->setGap(0);
        list->setVerticalScrollPolicy(rt::ScrollPolicy::On);
        applyScrollBars(*list, hThumb, vThumb, k);
        if (tablet) {
            // In a callout the list has no padding or background of its own, as calloutStyling
            // supplies the frame. Its limits scale with the theme: at 0.5 the list is at least 280
            // wide and at most 264 high.
            list->setPadding(rt::Padding());
            list->setMinWidth(560 * k);
            list->setMaxHeight(528 * k);
        } else {
            // Outside a callout the list has to bring its own frame. The skin starts at 20 units a
            // side, and the padding of 8 keeps the rows off its border.
            list->setBackgroundSkin(background.makeImage(k, 20 * k, 20 * k));
            list->setPadding(rt::Padding::all(8 * k));
        }
        return list;
    });
}

void AppTheme::groupedListStyling(rt::GroupedList& list) const {
    // Opaque here, since quad() uses an alpha of 1 when none is given.
    list.setBackgroundSkin(quad(kOverlaySize, kOverlaySize, LIST_BACKGROUND_COLOR));
    useThemeScrollBars(list);
}

void AppTheme::insetGroupedListStyling(rt::GroupedList& list) const {
    using rt::GroupedList;
    // These names lead the list's parts to the inset entries in registerStylings. They must match
    // the registered names, or the rows, headers and footers would not receive the inset look.
    // First, last and single rows are named separately because their pictures differ.
    list.setCustomItemRendererStyleName(GroupedList::ALTERNATE_CHILD_STYLE_NAME_INSET_ITEM_RENDERER);
    list.setCustomFirstItemRendererStyleName(
        GroupedList::ALTERNATE_CHILD_STYLE_NAME_INSET_FIRST_ITEM_RENDERER);
    list.setCustomLastItemRendererStyleName(GroupedList::ALTERNATE_CHILD_STYLE_NAME_INSET_LAST_ITEM_RENDERER);
    list.setCustomSingleItemRendererStyleName(
        GroupedList::ALTERNATE_CHILD_STYLE_NAME_INSET_SINGLE_ITEM_RENDERER);
    list.setCustomHeaderRendererStyleName(GroupedList::ALTERNATE_CHILD_STYLE_NAME_INSET_HEADER_RENDERER);
    list.setCustomFooterRendererStyleName(GroupedList::ALTERNATE_CHILD_STYLE_NAME_INSET_FOOTER_RENDERER);
    list.setPadding(rt::Padding::all(s(18)));
    // Without a gap the first, middle and last pictures meet and read as one block; the padding
    // above sets that block off from the list's edges.
    list.setGap(0);
    list.setVerticalScrollPolicy(rt::ScrollPolicy::Auto);
    useThemeScrollBars(list);
}
