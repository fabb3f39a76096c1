/*
 * Checks which styling a theme gives a control, and when. Tests register initializers, add
 * controls to the stage the theme watches, and compare the log the initializers write, which shows
 * both the choice and the order. An exact kind with a style name comes first, then the exact kind
 * alone, then the nearest registered base kind. A control is styled once, when it joins the
 * watched tree, so registrations have to be made before that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "ui/Label.h"
#include "ui/NumericStepper.h"
#include "ui/Panel.h"
#include "ui/PanelScreen.h"
#include "ui/ScrollContainer.h"
#include "ui/TextInput.h"
#include "ui/Theme.h"
#include "ui/ToggleButton.h"
#include "ui/UiButton.h"

namespace {

// A game-side subclass of a panel screen, as the table's base view is.
class GameView : public rt::PanelScreen {};
// Two levels below the panel screen, to show that the search for a base kind climbs more than one
// step.
class DeeperGameView : public GameView {};

class ThemeTest : public uitest::UiTest {
protected:
    ThemeTest() : theme(display.stage()) {}

    // Registers a styling that records which registration styled which control.
    template <class C>
    void record(const std::string& tag, const std::string& styleName = {}) {
        // The tag is captured by value because the initializer runs after this call has returned.
        // An empty style name makes it the general registration for the kind.
        theme.setInitializer<C>([this, tag](C&) { log.push_back(tag); }, styleName);
    }
    template <class C>
    void recordSubclasses(const std::string& tag) {
        // Covers the class itself as well as the classes derived from it.
        theme.setInitializerForSubclasses<C>([this, tag](C&) { log.push_back(tag); });
    }
    template <class C>
    std::shared_ptr<C> addStyled(const std::string& styleName = {}) {
        auto c = std::make_shared<C>();
        // Has to come before addChild, since joining the stage is what triggers the styling and
        // the name decides which registration is used.
        c->setStyleName(styleName);
        stage.addChild(c);
        return c;
    }

    rt::Theme theme;
    std::vector<std::string> log;
};

TEST_F(ThemeTest, StyleNameBeatsKindBeatsBaseKind) {
    record<rt::UiButton>("button");
    record<rt::UiButton>("quiet button", rt::UiButton::ALTERNATE_STYLE_NAME_QUIET_BUTTON);
    recordSubclasses<rt::UiButton>("button family");

    addStyled<rt::UiButton>(rt::UiButton::ALTERNATE_STYLE_NAME_QUIET_BUTTON);
    addStyled<rt::UiButton>();
    // An unknown name falls back to the kind's general registration.
    addStyled<rt::UiButton>("a style nobody registered");
    addStyled<rt::ToggleButton>();  // only the family covers it
    addStyled<rt::ToggleButton>(rt::UiButton::ALTERNATE_STYLE_NAME_QUIET_BUTTON);  // names are per exact kind
    EXPECT_EQ(log, (std::vector<std::string>{"quiet button", "button", "button", "button family",
                                             "button family"}));
}

TEST_F(ThemeTest, NearestRegisteredBaseKindWins) {
    recordSubclasses<rt::ScrollContainer>("scroller");
    recordSubclasses<rt::PanelScreen>("panel screen");
    recordSubclasses<rt::Panel>("panel");  // registered later, but further from the view
    // All three registrations cover this view, and the closest base, the panel screen, wins
    // whatever the order of registration. The plain panel and the scroll container each get their
    // own.
    addStyled<GameView>();
    addStyled<DeeperGameView>();
    addStyled<rt::Panel>();
    addStyled<rt::ScrollContainer>();
    EXPECT_EQ(log, (std::vector<std::string>{"panel screen", "panel screen", "panel", "scroller"}));
}

TEST_F(ThemeTest, ARegistrationThatDoesNothingKeepsTheGeneralOneAway) {
    record<rt::UiButton>("button");
    // An empty initializer still counts as a match. The search stops at it, so it is the way to
    // exempt a named part from the general styling.
    theme.setInitializer<rt::UiButton>([](rt::UiButton&) {}, "rt-slider-minimum-track");
    addStyled<rt::UiButton>("rt-slider-minimum-track");
    EXPECT_TRUE(log.empty());
}

TEST_F(ThemeTest, LaterRegistrationReplacesForControlsStyledAfterwardsOnly) {
    record<rt::Label>("first");
    auto early = addStyled<rt::Label>();
    // Replaces the first registration without styling the early label again, so "first" stays in
    // the log exactly once.
    record<rt::Label>("second");
    auto late = addStyled<rt::Label>();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(early->isStyled());
    EXPECT_TRUE(late->isStyled());
}

TEST_F(ThemeTest, AppliedOnceEvenWhenAddedAgain) {
    record<rt::Label>("label");
    auto label = addStyled<rt::Label>();
    label->removeFromParent();
    stage.addChild(label);
    auto other = std::make_shared<rt::Sprite>();
    stage.addChild(other);
    other->addChild(label);  // moved within the tree
    // The label joined the tree, left and came back, then changed its parent, yet the initializer
    // ran only the first time.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ThemeTest, ControlsOutsideTheRootWaitUntilTheyJoinIt) {
    record<rt::Label>("label");
    auto loose = std::make_shared<rt::Sprite>();
    auto label = std::make_shared<rt::Label>();
    // The parent is not on the stage yet, so adding the label styles nothing.
    loose->addChild(label);
    EXPECT_TRUE(log.empty());
    stage.addChild(loose);  // the whole subtree is styled when it joins
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(label->isStyled());
}

TEST_F(ThemeTest, RemovedRegistrationNoLongerApplies) {
    record<rt::Label>("label");
    theme.removeInitializer<rt::Label>();
    EXPECT_FALSE(theme.hasInitializer<rt::Label>());
    addStyled<rt::Label>();
    EXPECT_TRUE(log.empty());
}

TEST_F(ThemeTest, DisposedThemeStopsWatching) {
    record<rt::Label>("label");
    // Disposing ends the watching but keeps the registrations, which is why applyStyles() below
    // still finds the label's initializer.
    theme.dispose();
    auto label = addStyled<rt::Label>();
    EXPECT_TRUE(log.empty());
    theme.applyStyles(*label);  // still usable on demand
    EXPECT_EQ(log.size(), 1u);
}

// The ante panel registers the stepper's text input styling before the stepper joins the tree: the
// stepper's parts then carry the panel's skins, not the general text input's.
TEST_F(ThemeTest, StepperPartsAreStyledByTheirStyleNames) {
    auto generalSkin = skin(60, 60, 0x111111);
    auto panelSkin = skin(60, 40, 0x222222);
    // The skins and the counter are captured by reference while the theme outlives this test body,
    // so nothing may be styled through these initializers once the body has ended.
    theme.setInitializer<rt::TextInput>([&](rt::TextInput& t) { t.setBackgroundSkin(generalSkin); });
    theme.setInitializer<rt::TextInput>([&](rt::TextInput& t) { t.setBackgroundSkin(panelSkin); },
                                        rt::NumericStepper::DEFAULT_CHILD_STYLE_NAME_TEXT_INPUT);
    int buttons = 0;
    theme.setInitializer<rt::UiButton>([&](rt::UiButton&) { ++buttons; },
                                       rt::NumericStepper::DEFAULT_CHILD_STYLE_NAME_INCREMENT_BUTTON);
    theme.setInitializer<rt::UiButton>([&](rt::UiButton&) { ++buttons; },
                                       rt::NumericStepper::DEFAULT_CHILD_STYLE_NAME_DECREMENT_BUTTON);

    auto stepper = std::make_shared<rt::NumericStepper>();
    stepper->validate();  // its parts exist before it joins the tree
    stage.addChild(stepper);
    // Joining the tree changed the skins of parts already laid out, so a second pass is needed
    // before sizes are read.
    stepper->validate();
    EXPECT_EQ(stepper->textInput()->currentBackgroundSkin(), panelSkin.get());
    // One increment and one decrement button, each styled once.
    EXPECT_EQ(buttons, 2);
    // 40 is the height of the panel's skin; the general skin would have given 60.
    EXPECT_DOUBLE_EQ(stepper->textInput()->height(), 40);
}

TEST_F(ThemeTest, SubControlsMadeAfterJoiningAreStyledToo) {
    std::vector<std::string> names;
    // Registered for the base of all controls, so it sees each one as it is styled: first the
    // button, which has no style name, then the label it makes for itself.
    theme.setInitializerForSubclasses<rt::Control>([&](rt::Control& c) { names.push_back(c.styleName()); });
    auto button = std::make_shared<rt::UiButton>("OK");
    stage.addChild(button);
    button->validate();  // makes the label renderer under the root
    EXPECT_EQ(names, (std::vector<std::string>{"", rt::UiButton::DEFAULT_CHILD_STYLE_NAME_LABEL}));
}

TEST_F(ThemeTest, StylingSetsPropertiesBeforeTheFirstLayout) {
    theme.setInitializer<rt::UiButton>([](rt::UiButton& b) {
        b.setDefaultSkin(skin(60, 60));
        b.setMinWidth(60);
        b.setMinHeight(60);
    });
    // No validate() is called before the sizes are read, so they have to come from the skin and
    // minimums set as the button joined the stage.
    auto button = addStyled<rt::UiButton>();
    EXPECT_DOUBLE_EQ(button->width(), 60);
    EXPECT_DOUBLE_EQ(button->height(), 60);
}

}  // namespace
