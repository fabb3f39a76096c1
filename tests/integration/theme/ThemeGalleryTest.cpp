// The gallery of the toolkit's controls in the theme's skins: each kind twice, as it rests (left)
// and pressed (right), drawn headless over the packaged theme atlas and fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Constants.h"
#include "app/PackagedFonts.h"
#include "core/Clock.h"
#include "core/Loop.h"
#include "data/PackageFile.h"
#include "display/DisplayRoot.h"
#include "display/FontRegistry.h"
#include "display/Stage.h"
#include "display/TextureAtlas.h"
#include "display/Touch.h"
#include "render/Renderer.h"
#include "ui/ButtonGroup.h"
#include "ui/Check.h"
#include "ui/DeviceInfo.h"
#include "ui/GroupedList.h"
#include "ui/GroupedListItemRenderer.h"
#include "ui/Header.h"
#include "ui/Label.h"
#include "ui/List.h"
#include "ui/ListItemRenderer.h"
#include "ui/NumericStepper.h"
#include "ui/PageIndicator.h"
#include "ui/Panel.h"
#include "ui/PickerList.h"
#include "ui/PopUpManager.h"
#include "ui/Radio.h"
#include "ui/ScrollText.h"
#include "ui/Slider.h"
#include "ui/TabBar.h"
#include "ui/TextInput.h"
#include "ui/ToggleButton.h"
#include "ui/ToggleGroup.h"
#include "ui/ToggleSwitch.h"
#include "ui/Toolkit.h"
#include "ui/UiButton.h"
#include "ui/UiProgressBar.h"
#include "utils/AppTheme.h"

namespace {

// Builds the toolkit's controls under the app's theme, holds some of them pressed and saves the
// result as pictures. The fixture sets up an offscreen renderer, a stage and the theme. Its row
// method makes each control twice, stacks the pairs down the page and records where to press; the
// gallery test then presses all those points together, checks what was hit and takes the
// screenshot. The picker test uses the same fixture on a smaller stage and works one list by
// touch. Controls have to be validated before their sizes, and so the press points, can be read.
constexpr int kWidth = 960;
constexpr int kHeight = 2330;
// The pressed copy starts at 470 + 15 = 485. A control 440 wide therefore ends at 455 in the left
// column and at 925 in the right one, inside the 960 of the picture.
constexpr double kColumn = 470;
constexpr double kMargin = 15;
constexpr double kRowGap = 18;
// The desktop's default density: the theme's sizes at about three quarters of the design's.
constexpr double kDpi = 240;

class ThemeGallery : public ::testing::Test {
protected:
    // The size is a parameter so that a derived fixture can choose another screen; the defaults
    // let GoogleTest construct this one without arguments.
    explicit ThemeGallery(int width = kWidth, int height = kHeight)
        : _width(width), _height(height), display(loop, width, height) {}

    void SetUp() override {
        loop.makeCurrent();
        std::string error;
        renderer = rt::Renderer::createOffscreen(_width, _height, &error);
        ASSERT_NE(renderer, nullptr) << error;
        display.notifyContextCreated();
        Constants::screenWidth = Constants::stageWidth = _width;
        Constants::screenHeight = Constants::stageHeight = _height;
        Constants::X_SCALE = Constants::Y_SCALE = Constants::contentScaleFactor = 1;
        if (!rt::PackageFile(AppTheme::ATLAS_IMAGE).exists()) {
            // Skipping here leaves theme and page unset, yet GoogleTest still calls TearDown,
            // which is why that method tests page before using it.
            GTEST_SKIP() << "the packaged art is not in " << rt::PackageFile::applicationDirectory();
        }
        PackagedFonts::registerAll(rt::FontRegistry::instance());
        // The density comes before the theme is built because the theme's sizes follow from it.
        // The page joins the stage only after that, so controls put on it later find the theme in
        // place.
        rt::DeviceInfo::setDpi(kDpi);
        theme = std::make_unique<AppTheme>(display.stage());
        page = std::make_shared<rt::Sprite>();
        page->setName("gallery");
        display.stage()->addChild(page);
    }

    void TearDown() override {
        // Popups, held touches and the page go first and the theme after them, since the controls
        // show textures from the theme's atlas. The density and the toolkit's factories are shared
        // by the whole process, so they are reset for the next test.
        rt::PopUpManager::instance().removeAllPopUps(true);
        if (display.stage()) display.stage()->cancelTouches();
        if (page) page->removeFromParent(true);
        theme.reset();
        rt::DeviceInfo::resetDpi();
        rt::Toolkit::resetFactories();
    }

    // One row: a control made twice by make, the first as it rests, the second pressed where press
    // says (in the control's own space; none: the centre).
    using Maker = std::function<std::shared_ptr<rt::DisplayObjectContainer>(const std::string& name)>;
    using PressPoint = std::function<rt::Point(rt::DisplayObject&)>;
    void row(const std::string& name, const Maker& make, const PressPoint& press = {},
             bool showsDown = true) {
        // The suffix also tells a maker which copy it is building: the switch and the page
        // indicator test for it to give the pressed copy another state.
        auto up = make(name);
        auto down = make(name + "Down");
        up->setPosition(kMargin, y);
        down->setPosition(kColumn + kMargin, y);
        page->addChild(up);
        page->addChild(down);
        // Sizes are settled here, after the controls are on the page and before anything reads
        // them. The row's height and the press point below both depend on it.
        for (auto& o : {up, down}) {
            if (auto* c = dynamic_cast<rt::Control*>(o.get())) {
                c->validate();
            } else {
                layOutStrip(*o);
            }
        }
        // The taller copy sets the step. With a height of 60 the first row takes y from 15 to 15 +
        // 60 + 18 = 93.
        y += std::max(up->height(), down->height()) + kRowGap;
        // An empty press function means the centre. The point is in the control's own space and is
        // turned into stage coordinates at once, so the control must not move afterwards.
        rt::Point at = press ? press(*down) : rt::Point{down->width() / 2, down->height() / 2};
        rt::Point global = down->localToGlobal(at);
        presses.push_back(global);
        pressed.push_back(down);
        pressedShowsDown.push_back(showsDown);
    }

    // A strip of several controls: side by side, as the theme has sized them on the page.
    static void layOutStrip(rt::DisplayObjectContainer& strip) {
        // Each child starts 14 pixels after the one before it: widths of 100 and 80 put the first
        // three children at 0, 114 and 208. A child is validated before its width is read, or the
        // next would be placed by a stale size.
        double x = 0;
        for (const auto& child : strip.children()) {
            if (auto* c = dynamic_cast<rt::Control*>(child.get())) c->validate();
            child->setX(x);
            x += child->width() + 14;
        }
    }

    // Holds every press down at once, so each control shows its down state in the picture.
    void pressAll() {
        // Every press has a touch id of its own, so a new one does not take the place of those
        // already held. No Ended phase follows; TearDown cancels the touches.
        int id = 1;
        for (const auto& p : presses) display.stage()->processTouch(id++, rt::TouchPhase::Began, p.x, p.y);
    }

    void screenshot(const std::string& file) {
        // One frame of 16 ms runs first, so that changes made since the last frame are drawn.
        loop.advance(16);
        const std::string path = std::string(HC_SCREENSHOT_DIR) + "/" + file;
        std::string error;
        ASSERT_TRUE(renderer->screenshot(display, path, &error)) << error;
        EXPECT_TRUE(std::filesystem::exists(path));
    }

    // Returns the control in its own type, so that a maker can name it and still call the setters
    // of that class.
    template <class C>
    static std::shared_ptr<C> named(std::shared_ptr<C> control, const std::string& name) {
        control->setName(name);
        return control;
    }

    // Declaration order matters from here to display: the loop is built from the clock and the
    // display from the loop, and members are constructed in the order they are declared.
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::Loop loop{clock};
    int _width;
    int _height;
    rt::DisplayRoot display;
    std::unique_ptr<rt::Renderer> renderer;
    std::unique_ptr<AppTheme> theme;
    std::shared_ptr<rt::Sprite> page;
    double y = kMargin;
    // The three lists run in step: entry i of each belongs to the same row, and row appends to all
    // of them together. The flag is false for controls that have no button to show as down.
    std::vector<rt::Point> presses;
    std::vector<std::shared_ptr<rt::DisplayObjectContainer>> pressed;
    std::vector<bool> pressedShowsDown;
    std::vector<std::shared_ptr<rt::ToggleGroup>> radioGroups;
};

// The nearest button at or above object, up to (and with) top.
const rt::UiButton* buttonAbove(const rt::DisplayObject* object, const rt::DisplayObject* top) {
    // The object itself is tested before the comparison with top, so top is found when it is a
    // button, while a button that encloses top is not. The result is null when there is none on
    // the way.
    for (const rt::DisplayObject* o = object; o; o = o->parent()) {
        if (auto* b = dynamic_cast<const rt::UiButton*>(o)) return b;
        if (o == top) break;
    }
    return nullptr;
}

// Returns a fresh list each time, so the list row can change its items without touching those of
// the grouped lists.
std::vector<rt::ListItem> rooms() {
    rt::ListItem bronze("Bronze room");
    bronze.accessoryText = "50 min";
    rt::ListItem gold("Gold room");
    gold.accessoryText = "500 min";
    return {bronze, gold};
}

// Rows are added from top to bottom, each maker running inside its call to row, so the lambdas can
// safely refer to locals of this test. Pressing waits until the last row is in place.
TEST_F(ThemeGallery, EveryControlKindResting_AndPressed) {
    const double s = theme->scale();
    row(
        "buttons",
        [](const std::string& name) {
            auto strip = std::make_shared<rt::Sprite>();
            strip->setName(name);
            const std::pair<const char*, const char*> kinds[] = {
                {"Plain", ""},
                {"Deal", rt::UiButton::ALTERNATE_STYLE_NAME_CALL_TO_ACTION_BUTTON},
                {"Quiet", rt::UiButton::ALTERNATE_STYLE_NAME_QUIET_BUTTON},
                {"Fold", rt::UiButton::ALTERNATE_STYLE_NAME_DANGER_BUTTON},
            };
            for (const auto& [label, style] : kinds) {
                auto b = std::make_shared<rt::UiButton>(label);
                b->setStyleName(style);
                b->setName(name + label);
                strip->addChild(b);
            }
            return strip;
        },
        [](rt::DisplayObject& strip) {
            // The middle of the strip might fall in a gap or on another button, so the first child
            // is aimed at. It lies at x 0, which makes its own centre valid in the strip's space
            // too.
            auto first = static_cast<rt::DisplayObjectContainer&>(strip).getChildAt(0);
            return rt::Point{first->width() / 2, first->height() / 2};
        });
    row(
        "navigationButtons",
        [](const std::string& name) {
            auto strip = std::make_shared<rt::Sprite>();
            auto back = std::make_shared<rt::UiButton>("Back");
            back->setStyleName(rt::UiButton::ALTERNATE_STYLE_NAME_BACK_BUTTON);
            back->setName(name + "Back");
            auto forward = std::make_shared<rt::UiButton>("Next");
            forward->setStyleName(rt::UiButton::ALTERNATE_STYLE_NAME_FORWARD_BUTTON);
            forward->setName(name + "Next");
            strip->addChild(back);
            strip->addChild(forward);
            back->validate();
            forward->setX(back->width() + 8);
            return strip;
        },
        [](rt::DisplayObject& strip) {
            auto back = static_cast<rt::DisplayObjectContainer&>(strip).getChildAt(0);
            return rt::Point{back->width() / 2, back->height() / 2};
        });
    row(
        "buttonGroup",
        [s](const std::string& name) {
            auto group = named(std::make_shared<rt::ButtonGroup>(), name);
            group->setDataProvider({{"Play Now", nullptr, true}, {"Choose a Room", nullptr, true}});
            // The minimum is capped so that it cannot exceed the width set next. At a scale of
            // 0.75 it is 420; at a scale of 1 it would be 560, and the cap holds it at 440.
            group->setMinWidth(std::min(440.0, 560 * s));
            group->setWidth(440);
            return group;
        },
        [](rt::DisplayObject& g) {
            auto* first = static_cast<rt::ButtonGroup&>(g).buttonAt(0);
            return rt::Point{first->width() / 2, first->height() / 2};
        });
    row(
        "toggleSwitch",
        [](const std::string& name) {
            auto toggle = named(std::make_shared<rt::ToggleSwitch>(), name);
            // Only the pressed copy is switched on, so the picture shows both positions. The press
            // asks the thumb where it is, as its place depends on this.
            toggle->setIsSelected(name.ends_with("Down"));
            return toggle;
        },
        [](rt::DisplayObject& t) {
            auto* thumb = static_cast<rt::ToggleSwitch&>(t).thumb();
            return rt::Point{thumb->x() + thumb->width() / 2, thumb->y() + thumb->height() / 2};
        });
    row(
        "slider",
        [](const std::string& name) {
            auto slider = named(std::make_shared<rt::Slider>(), name);
            slider->setMaximum(100);
            slider->setValue(40);
            return slider;
        },
        [](rt::DisplayObject& sl) {
            // The centre of the slider stands for 50, not for its value of 40, so the press
            // follows the thumb.
            auto* thumb = static_cast<rt::Slider&>(sl).thumb();
            return rt::Point{thumb->x() + thumb->width() / 2, thumb->y() + thumb->height() / 2};
        });
    row("pickerList", [](const std::string& name) {
        auto picker = named(std::make_shared<rt::PickerList>(), name);
        picker->setDataProvider({rt::ListItem("English"), rt::ListItem("Thai")});
        picker->setWidth(300);
        return picker;
    });
    row(
        "tabBar",
        [](const std::string& name) {
            auto bar = named(std::make_shared<rt::TabBar>(), name);
            bar->setDataProvider({rt::ListItem("Lobby"), rt::ListItem("Store"), rt::ListItem("Friends")});
            bar->setWidth(440);
            return bar;
        },
        [](rt::DisplayObject& b) {
            // The second tab is pressed, so its x has to be added; its centre alone would be a
            // point measured from the first tab's place.
            auto* tab = static_cast<rt::TabBar&>(b).tabAt(1);
            return rt::Point{tab->x() + tab->width() / 2, tab->height() / 2};
        });
    row(
        "list",
        [&](const std::string& name) {
            auto list = named(std::make_shared<rt::List>(), name);
            auto items = rooms();
            items[0].icon = theme->atlas()->getTexture("check-selected-up-icon");
            items[1].accessoryText.clear();
            items[1].accessoryTexture = theme->atlas()->getTexture("list-accessory-drill-down-icon");
            list->setDataProvider(items);
            // The second item is the selected one and the first is pressed, so the two states
            // appear on different items of the same picture.
            list->setSelectedIndex(1);
            list->setWidth(440);
            return list;
        },
        [](rt::DisplayObject& l) {
            // The item renderer can be asked for here because row validates the list before it
            // calls the press function.
            auto* first = static_cast<rt::List&>(l).itemRendererAt(0);
            return rt::Point{first->width() / 2, first->height() / 2};
        });
    auto groupedRow = [&](const std::string& name, bool inset) {
        row(
            name,
            [inset](const std::string& n) {
                auto list = named(std::make_shared<rt::GroupedList>(), n);
                if (inset) list->setStyleName(rt::GroupedList::ALTERNATE_STYLE_NAME_INSET_GROUPED_LIST);
                // The first group has a header and a footer, the second only a header, so both
                // forms of a group are drawn.
                list->setDataProvider(
                    {rt::ListGroup{rt::ListItem("Tables"), rooms(), rt::ListItem("Antes from 50 chips")},
                     rt::ListGroup{rt::ListItem("Store"), {rt::ListItem("Chips")}, std::nullopt}});
                list->setSize(440, inset ? 420 : 360);
                return list;
            },
            [](rt::DisplayObject& l) {
                auto* item = static_cast<rt::GroupedList&>(l).itemRendererAt(0, 1);
                // The item sits deeper inside the list, so its x and y are not in the list's
                // space. Its centre goes out to stage coordinates and back into the list's,
                // because row expects a point in the control's own space and converts it again.
                rt::Point p = item->localToGlobal({item->width() / 2, item->height() / 2});
                return l.globalToLocal(p);
            });
    };
    groupedRow("groupedList", false);
    groupedRow("insetGroupedList", true);
    row(
        "radioAndCheck",
        [this](const std::string& name) {
            auto strip = named(std::make_shared<rt::Sprite>(), name);
            // The fixture shares ownership, so the group outlives this lambda. Each copy of the
            // row gets its own group, and selecting a radio in one cannot clear a radio in the
            // other.
            auto group = radioGroups.emplace_back(std::make_shared<rt::ToggleGroup>());
            for (const char* label : {"Easy", "Hard"}) {
                auto radio = std::make_shared<rt::Radio>(label);
                radio->setName(name + label);
                radio->setToggleGroup(group);
                strip->addChild(radio);
            }
            auto check = std::make_shared<rt::Check>("Sound");
            check->setName(name + "Sound");
            check->setIsSelected(true);
            strip->addChild(check);
            return strip;
        },
        [](rt::DisplayObject& strip) {
            // Child 1 is Hard, after Easy at 0 and before Sound at 2. Its x was set when the strip
            // was laid out and has to be added.
            auto hard = static_cast<rt::DisplayObjectContainer&>(strip).getChildAt(1);
            return rt::Point{hard->x() + hard->width() / 2, hard->height() / 2};
        });
    row(
        "pageIndicator",
        [](const std::string& name) {
            auto indicator = named(std::make_shared<rt::PageIndicator>(), name);
            indicator->setPageCount(5);
            // Different pages are chosen for the two copies. The row passes false at its end, so
            // the press is checked for landing on the indicator but no button is looked for.
            indicator->setSelectedIndex(name.ends_with("Down") ? 3 : 1);
            return indicator;
        },
        {}, false);
    row(
        "scrollText",
        [](const std::string& name) {
            auto text = named(std::make_shared<rt::ScrollText>(), name);
            text->setText(
                "Three Card Poker: beat the dealer's hand. The dealer qualifies with a queen high or better. "
                "Pair Plus pays on your own hand whatever the dealer holds: a straight flush pays 40 to 1.");
            text->setSize(440, 150);
            return text;
        },
        {}, false);
    row(
        "textInputs",
        [](const std::string& name) {
            auto strip = named(std::make_shared<rt::Sprite>(), name);
            auto input = std::make_shared<rt::TextInput>();
            input->setName(name + "Name");
            input->setPrompt("Your name");
            strip->addChild(input);
            auto stepper = std::make_shared<rt::NumericStepper>();
            stepper->setName(name + "Ante");
            stepper->setMaximum(500);
            stepper->setStep(50);
            stepper->setValue(100);
            strip->addChild(stepper);
            return strip;
        },
        [](rt::DisplayObject& strip) {
            auto stepper = static_cast<rt::DisplayObjectContainer&>(strip).getChildAt(1);
            // Aims 10 pixels inside the stepper's left edge, where the check further down must
            // find a button in its down state. The stepper follows the name input, hence its x.
            return rt::Point{stepper->x() + 10, stepper->height() / 2};
        });
    row(
        "progressAndLabel",
        [](const std::string& name) {
            auto strip = named(std::make_shared<rt::Sprite>(), name);
            auto bar = std::make_shared<rt::UiProgressBar>();
            bar->setName(name + "Bar");
            // The bar's fraction and the label's text are set separately; 0.6 has to be changed
            // together with the 60% below.
            bar->setValue(0.6);
            strip->addChild(bar);
            auto label = std::make_shared<rt::Label>("Loading 60%");
            label->setName(name + "Label");
            strip->addChild(label);
            return strip;
        },
        {}, false);
    row(
        "header",
        [](const std::string& name) {
            auto header = named(std::make_shared<rt::Header>("Lobby"), name);
            header->setWidth(440);
            return header;
        },
        {}, false);
    row(
        "panel",
        [](const std::string& name) {
            auto panel = named(std::make_shared<rt::Panel>(), name);
            panel->setTitle("Settings");
            panel->addContent(std::make_shared<rt::Label>("Sound effects on"));
            panel->setSize(440, 150);
            return panel;
        },
        {}, false);
    // By now y includes the gap after the last row, so the panel must end by 2330 - 18 = 2312.
    // Stopping here keeps the presses from falling outside the stage.
    ASSERT_LE(y, kHeight) << "the gallery runs off the picture";
    pressAll();
    loop.advance(16);

    // Each press lands on its control, and a control made of buttons shows the pressed one down.
    rt::Stage* stage = display.stage().get();
    for (size_t i = 0; i < presses.size(); ++i) {
        // The hit test repeats each press point on the stage, so a control covered by another, or
        // a point that misses, is reported by the row's name.
        rt::DisplayObject* hit = stage->hitTest(presses[i]);
        const std::string& name = pressed[i]->name();
        ASSERT_NE(hit, nullptr) << name;
        // The hit is normally some part deep inside the control, so being contained is enough.
        EXPECT_TRUE(pressed[i]->contains(hit)) << name;
        if (!pressedShowsDown[i]) continue;
        // The search stops at the pressed control, so a button outside it cannot satisfy the
        // check.
        const rt::UiButton* button = buttonAbove(hit, pressed[i].get());
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->currentState(), rt::ButtonState::Down) << name;
    }
    // Failed EXPECT checks still leave a picture to look at; a failed ASSERT above returns before
    // it is taken.
    screenshot("theme_gallery.png");
}

}  // namespace

namespace {

// The picker list's pop-up on a phone's screen: centred with the theme's margins over the overlay,
// the chosen item marked, another pressed.
class PickerGallery : public ThemeGallery {
protected:
    // The smaller stage makes the expected numbers in the test easy to follow: 480 for the width
    // and 400 for the middle of the height.
    PickerGallery() : ThemeGallery(480, 800) {}
};

TEST_F(PickerGallery, ThePopUpListOfAPickerList) {
    auto picker = std::make_shared<rt::PickerList>();
    picker->setName("pickerList");
    picker->setDataProvider({rt::ListItem("English"), rt::ListItem("Thai"), rt::ListItem("Hindi"),
                             rt::ListItem("Bengali"), rt::ListItem("Tamil")});
    picker->setSelectedIndex(1);
    picker->setWidth(300);
    // 90 centres the picker, as (480 - 300) / 2 = 90, and the 150 used for the touch below is half
    // its width.
    picker->setPosition(90, 40);
    page->addChild(picker);
    picker->validate();
    rt::Point button = picker->localToGlobal({150, picker->height() / 2});
    display.stage()->processTouch(1, rt::TouchPhase::Began, button.x, button.y);
    // The list is opened by a whole tap, Began and then Ended at the same point. The check that
    // follows is an ASSERT because the rest of the test works on the open list.
    display.stage()->processTouch(1, rt::TouchPhase::Ended, button.x, button.y);
    ASSERT_TRUE(picker->isOpen());
    rt::List* list = picker->list();
    list->setName("pickerListList");
    // The list is validated before it is measured, so that its size and item renderers are up to
    // date.
    list->validate();
    const double margin = 24 * theme->scale();
    // At a scale of 0.75 the margin is 18 and the width 480 - 36 = 444.
    EXPECT_DOUBLE_EQ(list->width(), 480 - 2 * margin);
    // The vertical centre may be off by up to a pixel from half of 800.
    EXPECT_NEAR(list->y() + list->height() / 2, 400, 1);
    ASSERT_EQ(list->numItemRenderers(), 5u);
    EXPECT_TRUE(list->itemRendererAt(1)->isSelected());
    auto* hindi = list->itemRendererAt(2);
    rt::Point at = hindi->localToGlobal({hindi->width() / 2, hindi->height() / 2});
    // Moves the clock on by a second, so this press does not share its moment with the tap that
    // opened the list.
    clock->advance(1000);
    display.stage()->processTouch(2, rt::TouchPhase::Began, at.x, at.y);
    loop.advance(16);
    EXPECT_EQ(hindi->currentState(), rt::ButtonState::Down);
    // The picture is taken while touch 2 is still held, because releasing it closes the list.
    screenshot("theme_gallery_picker.png");
    // Releasing at the same point completes the choice: the list closes and the selected index
    // goes from 1, Thai, to 2, Hindi.
    display.stage()->processTouch(2, rt::TouchPhase::Ended, at.x, at.y);
    EXPECT_FALSE(picker->isOpen());
    EXPECT_EQ(picker->selectedIndex(), 2);
}

}  // namespace
