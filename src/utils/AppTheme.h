#pragma once
// The application's look for the toolkit's controls. Built once, it takes the font family of the
// language in force and publishes its bold and regular face names to Fonts, scales every size to
// the screen density, sets the toolkit's defaults (text renderer, text editor, modal overlay, callout
// padding), cuts its skins from the theme atlas, lays a tiled background under everything on the
// stage, and registers one styling function per control kind (or kind and style name). The theme
// base then styles each control that joins the tree under the root.
#include <cstdint>
#include <memory>
#include <string>

#include "display/TextFormat.h"
#include "ui/Theme.h"
#include "utils/AppThemeSkins.h"

namespace rt {
class ButtonGroup;
class Callout;
class Check;
class GroupedList;
class GroupedListHeaderOrFooterRenderer;
class PageIndicator;
class PickerList;
class Radio;
class ScrollText;
class Slider;
class TextFieldTextRenderer;
class ToggleSwitch;
class DisplayObject;
class Event;
class Header;
class Label;
class List;
class ListItemRenderer;
class Panel;
class ScrollBar;
class ScrollContainer;
class Screen;
class PanelScreen;
class TextInput;
class TextureAtlas;
class TiledImage;
class ToggleButton;
class UiButton;
class UiProgressBar;
}  // namespace rt

class AppTheme : public rt::Theme {
public:
    static inline const std::string CLASS_NAME = "AppTheme";
    // The atlas carried with the theme (picture and region document in the application directory).
    static inline const std::string ATLAS_IMAGE = "assets/themes/defaultTheme/uitheme/app_theme.png";
    static inline const std::string ATLAS_XML = "assets/themes/defaultTheme/uitheme/app_theme.xml";

    static constexpr int ORIGINAL_DPI_IPHONE_RETINA = 326;
    static constexpr int ORIGINAL_DPI_IPAD_RETINA = 264;

    static constexpr std::uint32_t LIGHT_TEXT_COLOR = 0xE5E5E5;
    static constexpr std::uint32_t DARK_TEXT_COLOR = 0x1A1816;
    static constexpr std::uint32_t SELECTED_TEXT_COLOR = 0xFF9900;
    static constexpr std::uint32_t DISABLED_TEXT_COLOR = 0x8A8A8A;
    static constexpr std::uint32_t LIST_BACKGROUND_COLOR = 0xFFEBEB;
    static constexpr std::uint32_t HEADER_BACKGROUND_COLOR = 0x1A1816;
    static constexpr std::uint32_t TAB_BACKGROUND_COLOR = 0x1A1816;
    static constexpr std::uint32_t TAB_DISABLED_BACKGROUND_COLOR = 0x292624;
    static constexpr std::uint32_t GROUPED_LIST_HEADER_BACKGROUND_COLOR = 0x242322;
    static constexpr std::uint32_t GROUPED_LIST_FOOTER_BACKGROUND_COLOR = 0x242322;
    static constexpr std::uint32_t MODAL_OVERLAY_COLOR = 0x1A1816;
    static constexpr double MODAL_OVERLAY_ALPHA = 0.75;

    // The font families the theme carries, known by family + "-Bold" and family + "-Regular".
    static inline const std::string DEFAULT_FAMILY = "NotoSansUI";
    static inline const std::string DEFAULT_BOLD = "NotoSansUI-Bold";
    static inline const std::string DEFAULT_REGULAR = "NotoSansUI-Regular";
    static inline const std::string THAI_BOLD = "NotoSansThaiUI-Bold";
    static inline const std::string THAI_REGULAR = "NotoSansThaiUI-Regular";
    static inline const std::string BENGALI_BOLD = "NotoSansBengaliUI-Bold";
    static inline const std::string BENGALI_REGULAR = "NotoSansBengaliUI-Regular";
    static inline const std::string DEVANAGRI_BOLD = "NotoSansDevanagariUI-Bold";
    static inline const std::string DEVANAGRI_REGULAR = "NotoSansDevanagariUI-Regular";
    static inline const std::string HEBREW_BOLD = "NotoSansHebrew-Bold";
    static inline const std::string HEBREW_REGULAR = "NotoSansHebrew-Regular";
    static inline const std::string KANNADA_BOLD = "NotoSansKannadaUI-Bold";
    static inline const std::string KANNADA_REGULAR = "NotoSansKannadaUI-Regular";
    static inline const std::string MALAYALAM_BOLD = "NotoSansMalayalamUI-Bold";
    static inline const std::string MALAYALAM_REGULAR = "NotoSansMalayalamUI-Regular";
    static inline const std::string TAMIL_BOLD = "NotoSansTamilUI-Bold";
    static inline const std::string TAMIL_REGULAR = "NotoSansTamilUI-Regular";
    static inline const std::string TELUGU_BOLD = "NotoSansTeluguUI-Bold";
    static inline const std::string TELUGU_REGULAR = "NotoSansTeluguUI-Regular";

    // The density figures of a device.
    struct Density {
        // Dots per inch / content scale factor, cut to a whole number.
        int scaledDensity = 0;
        int originalDPI = 0;
        double scale = 1;
    };
    static Density computeDensity(double dpi, double contentScaleFactor, bool isTablet, bool scaleToDPI);
    // The faces of a family (NotoSansUI for an empty one): {bold, regular}.
    static std::pair<std::string, std::string> faceNames(const std::string& family);
    // The theme atlas read from the application directory; an empty atlas (traced) when it is missing.
    static std::shared_ptr<rt::TextureAtlas> loadEmbeddedAtlas();

    // container null: the display engine's stage. atlas null: the embedded atlas.
    explicit AppTheme(std::shared_ptr<rt::DisplayObjectContainer> container = nullptr, bool scaleToDPI = true,
                      std::shared_ptr<rt::TextureAtlas> atlas = nullptr);
    ~AppTheme() override;

    int originalDPI() const { return _density.originalDPI; }
    bool scaleToDPI() const { return _scaleToDPI; }
    double scale() const { return _density.scale; }
    const std::string& fontBold() const { return _fontBold; }
    const std::string& fontRegular() const { return _fontRegular; }
    const AppThemeSkins& skins() const { return *_skins; }
    const std::shared_ptr<rt::TextureAtlas>& atlas() const { return _atlas; }
    // The tiled background under everything on the stage, or null while the root is off the stage.
    const std::shared_ptr<rt::TiledImage>& background() const { return _background; }

    // Simple scroll bars with the theme's thumbs.
    std::shared_ptr<rt::ScrollBar> horizontalScrollBarFactory() const;
    std::shared_ptr<rt::ScrollBar> verticalScrollBarFactory() const;

    // Takes the background and its listeners off the root and disposes the atlas, then stops watching.
    void dispose() override;

    // Skin sets that other views build skins of their own from.
    const Scale9Textures& backgroundSkinTextures() const { return _skins->background; }
    const Scale9Textures& backgroundFocusedSkinTextures() const { return _skins->backgroundFocused; }
    const Scale9Textures& TextInputBgTexture() const { return _skins->textInputBackground; }
    const Scale9Textures& TextInputFocusTexture() const { return _skins->textInputFocus; }
    const Scale9Textures& TextInputDisableTexture() const { return _skins->textInputDisabled; }
    const std::shared_ptr<rt::Texture>& checkUpIconTexture() const { return _skins->checkUpIcon; }

    rt::TextFormat headerTextFormat;
    rt::TextFormat smallUIDarkTextFormat;
    rt::TextFormat smallUILightTextFormat;
    rt::TextFormat smallUISelectedTextFormat;
    rt::TextFormat smallUIDisabledTextFormat;
    rt::TextFormat largeUIDarkTextFormat;
    rt::TextFormat largeUILightTextFormat;
    rt::TextFormat largeUISelectedTextFormat;
    rt::TextFormat largeUIDisabledTextFormat;
    rt::TextFormat smallDarkTextFormat;
    rt::TextFormat smallLightTextFormat;
    rt::TextFormat smallDisabledTextFormat;
    rt::TextFormat largeDarkTextFormat;
    rt::TextFormat largeLightTextFormat;
    rt::TextFormat largeDisabledTextFormat;

private:
    void chooseFonts();
    void createTextFormats();
    void setToolkitDefaults();
    void watchRootForBackground();
    void onRootAddedToStage(rt::Event& e);
    void onRootRemovedFromStage(rt::Event& e);
    void onStageResize(rt::Event& e);
    void addBackground();
    void removeBackground();
    void registerStylings();

    // Sizes in the theme's units.
    double s(double designSize) const { return designSize * _density.scale; }

    void screenStyling(rt::Screen& screen) const;
    void panelScreenStyling(rt::PanelScreen& screen) const;
    void labelStyling(rt::Label& label) const;
    void commonButtonStyling(rt::UiButton& button) const;
    void plainButtonStyling(rt::UiButton& button) const;
    void callToActionButtonStyling(rt::UiButton& button) const;
    void quietButtonStyling(rt::UiButton& button) const;
    void dangerButtonStyling(rt::UiButton& button) const;
    void backButtonStyling(rt::UiButton& button) const;
    void forwardButtonStyling(rt::UiButton& button) const;
    void accessoryLabelStyling(rt::TextFieldTextRenderer& label) const;
    void scrollTextStyling(rt::ScrollText& text) const;
    void buttonGroupButtonStyling(rt::UiButton& button) const;
    void thumbStyling(rt::UiButton& button) const;
    void pickerListButtonStyling(rt::UiButton& button) const;
    void tabStyling(rt::ToggleButton& tab) const;
    void toggleSwitchTrackStyling(rt::UiButton& track) const;
    void buttonGroupStyling(rt::ButtonGroup& group) const;
    void itemRendererStyling(rt::ListItemRenderer& renderer) const;
    void pickerListItemRendererStyling(rt::ListItemRenderer& renderer) const;
    void insetItemRendererStyling(rt::ListItemRenderer& renderer, const Scale9Textures& up,
                                  const Scale9Textures& selected) const;
    void itemRendererCommon(rt::ListItemRenderer& renderer) const;
    void headerOrFooterStyling(rt::GroupedListHeaderOrFooterRenderer& renderer, bool inset,
                               bool footer) const;
    void radioStyling(rt::Radio& radio) const;
    void checkStyling(rt::Check& check) const;
    void toggleIconsStyling(rt::ToggleButton& button, const std::shared_ptr<rt::Texture>& selectedUp,
                            const std::shared_ptr<rt::Texture>& selectedDown,
                            const std::shared_ptr<rt::Texture>& selectedDisabled) const;
    void sliderStyling(rt::Slider& slider) const;
    void toggleSwitchStyling(rt::ToggleSwitch& toggle) const;
    void pageIndicatorStyling(rt::PageIndicator& indicator) const;
    void pickerListStyling(rt::PickerList& picker) const;
    void groupedListStyling(rt::GroupedList& list) const;
    void insetGroupedListStyling(rt::GroupedList& list) const;
    void textInputStyling(rt::TextInput& input) const;
    void stepperTextInputStyling(rt::TextInput& input) const;
    void progressBarStyling(rt::UiProgressBar& bar) const;
    void headerStyling(rt::Header& header) const;
    void panelHeaderStyling(rt::Header& header) const;
    void calloutStyling(rt::Callout& callout) const;
    void listStyling(rt::List& list) const;
    void panelStyling(rt::Panel& panel) const;
    void scrollContainerStyling(rt::ScrollContainer& container) const;
    void useThemeScrollBars(rt::ScrollContainer& container) const;
    void textInputCommon(rt::TextInput& input, double width, double height) const;
    static std::shared_ptr<rt::UiButton> makeScrollBarThumb(const Scale3Textures& skin, double scale,
                                                            bool horizontal);
    static std::shared_ptr<rt::ScrollBar> makeScrollBar(const Scale3Textures& skin, double scale,
                                                        bool horizontal);
    // The theme's scroll bars on a container, from copies of the thumbs' skins.
    static void applyScrollBars(rt::ScrollContainer& container, const Scale3Textures& horizontal,
                                const Scale3Textures& vertical, double scale);

    bool _scaleToDPI;
    Density _density;
    std::string _fontBold;
    std::string _fontRegular;
    std::shared_ptr<rt::TextureAtlas> _atlas;
    std::unique_ptr<AppThemeSkins> _skins;
    std::shared_ptr<rt::TiledImage> _background;
    std::weak_ptr<rt::DisplayObject> _resizeStage;
    bool _disposed = false;
};
