/*
 * Checks how a generic popup turns a message record and an optional button record into a
 * background, texts and one or two buttons. The constructor does the building and writes its
 * defaults back into the caller's records, so several tests read the records after making the
 * popup. Button presses reach the caller's callback either through touches on the stage or through
 * a "triggered" event sent straight to the button. Places are given in unscaled units and
 * multiplied by the screen's scales. The last tests cover cleanUp, dispose and a button that is
 * held longer than its popup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "display/Button.h"
#include "display/DisplayObject.h"
#include "display/Image.h"
#include "display/TextField.h"
#include "display/Touch.h"
#include "utils/Fonts.h"
#include "utils/TextHandler.h"
#include "views/popup/GenericPopup.h"

namespace {

using widgets::WidgetFixture;

class GenericPopupTest : public WidgetFixture {
protected:
    void SetUp() override {
        // The fixture's own set-up runs first, so nothing it does can replace the face names set
        // below.
        WidgetFixture::SetUp();
        Fonts::getInstance().fontBold = "TestFace-Bold";
        Fonts::getInstance().fontRegular = "TestFace-Regular";
    }

    // Takes the message by reference because the constructor fills in its missing fields, so a
    // test can read them after the call. A null buttons pointer means that there is no button
    // record at all, which differs from a record without labels.
    std::shared_ptr<GenericPopup> make(PopupMessage& message, PopupButtons* buttons = nullptr,
                                       PopupCallback callback = nullptr) {
        auto popup = std::make_shared<GenericPopup>(message, std::move(callback), buttons);
        stage().addChild(popup);
        return popup;
    }

    // A press and release at the middle of a display object, as a finger does it.
    void tap(const rt::DisplayObject& target) {
        // Touches are given in stage coordinates, so the box is measured against the stage and not
        // the button's parent.
        rt::Rectangle box = target.getBounds(&stage());
        double x = box.x + box.width / 2, y = box.y + box.height / 2;
        stage().processTouch(1, rt::TouchPhase::Began, x, y, 0);
        stage().processTouch(1, rt::TouchPhase::Ended, x, y, 10);
    }
};

// One row of the button table. A missing label and an empty one are kept apart, and both labels
// are ignored when hasRecord is false.
struct ButtonCase {
    const char* name;
    bool hasRecord;
    std::optional<std::string> label1;
    std::optional<std::string> label2;
    bool expectCancel;
};

// Cancel is left out only when the first label has text and the second is missing. "Buy Chips"
// alone gives one button. An empty first label counts as missing, so that popup gets both buttons
// with their default texts.
TEST_F(GenericPopupTest, ButtonTableFollowsTheLabels) {
    const std::vector<ButtonCase> cases = {
        {"no record", false, std::nullopt, std::nullopt, true},
        {"record without labels", true, std::nullopt, std::nullopt, true},
        {"first label only", true, "Buy Chips", std::nullopt, false},
        {"both labels", true, "Yes", "No", true},
        {"empty first label counts as none", true, "", std::nullopt, true},
        {"second label only", true, std::nullopt, "No", true},
    };
    const std::string defaultOk = TextHandler::getInstance().getText("ok_btn");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PopupMessage message;
        PopupButtons record{c.label1, c.label2};
        auto popup = make(message, c.hasRecord ? &record : nullptr);

        ASSERT_NE(popup->okButton(), nullptr);
        EXPECT_EQ(popup->okButton()->name(), "Ok");
        EXPECT_EQ(popup->okButton()->upState(), IterativeAssetManager::getInstance().getTexture("ok_btn"));
        EXPECT_EQ(popup->hasCancelButton(), c.expectCancel);
        if (c.expectCancel) {
            EXPECT_EQ(popup->cancelButton()->name(), "Cancel");
            EXPECT_EQ(popup->cancelButton()->upState(),
                      IterativeAssetManager::getInstance().getTexture("cancel_btn"));
        }
        // An empty string has a value but is no label, so both conditions are needed before the
        // caller's text is expected.
        const bool ownLabel = c.label1.has_value() && !c.label1->empty();
        EXPECT_EQ(popup->okLabel(), ownLabel ? *c.label1 : defaultOk);
        // The labels are drawn on the pictures, which leave them the room right of their icon.
        std::vector<rt::Button*> buttons{popup->okButton().get()};
        if (c.expectCancel) buttons.push_back(popup->cancelButton().get());
        for (rt::Button* button : buttons) {
            const std::string& label =
                button == popup->okButton().get() ? popup->okLabel() : popup->cancelLabel();
            EXPECT_EQ(button->text(), label);
            const rt::TextField& field = button->label();
            EXPECT_EQ(field.text(), label);
            EXPECT_TRUE(field.visible());
            EXPECT_EQ(field.fontName(), "TestFace-Regular");
            EXPECT_EQ(field.color(), Fonts::getInstance().colorWhite);
            const rt::Rectangle drawn = field.getBounds(button);
            // The left quarter of the picture is kept for the icon: on a button 200 wide the field
            // may start at 50 at the earliest.
            EXPECT_GE(drawn.x, button->width() * 0.25) << label << " lies on the icon";
            EXPECT_LE(drawn.right(), button->width() + 0.01);
            // Compares the measured text with its field. A label wider than the field would be cut
            // off even though the field itself lies inside the button.
            EXPECT_LE(field.textBounds().width, field.width() + 0.5) << label << " is cut";
        }
        if (c.expectCancel) {
            EXPECT_EQ(popup->cancelLabel(),
                      c.label2 ? *c.label2 : TextHandler::getInstance().getText("cancel_btn"));
        }
        // The popup is taken off the stage and emptied before the next case, so its buttons cannot
        // lie under the next ones.
        popup->removeFromParent();
        popup->cleanUp();
    }
}

TEST_F(GenericPopupTest, OneCallbackTellsTheButtonsApartByName) {
    std::vector<std::string> pressed;
    PopupMessage message;
    message.bodyText = "You want to leave the table ?";
    auto popup = make(message, nullptr, [&pressed](rt::Event& e) {
        // The current target is the object whose listener is running, here the button, and its
        // name is what tells the two apart.
        auto* button = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
        pressed.push_back(button ? button->name() : "?");
    });

    // Cancel is pressed first, against the drawing order, so the recorded order can only come from
    // the presses.
    tap(*popup->cancelButton());
    tap(*popup->okButton());
    EXPECT_EQ(pressed, (std::vector<std::string>{"Cancel", "Ok"}));
    // The popup leaves taking itself down to its caller.
    EXPECT_EQ(popup->parent(), &stage());

    popup->cleanUp();
    EXPECT_EQ(popup->numChildren(), 0);
    // Taking the popup down must not count as a press, so the two entries stay two.
    EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(GenericPopupTest, CallbackWithoutArgumentIsCalledToo) {
    int calls = 0;
    PopupMessage message;
    PopupButtons record{std::string("Ok")};
    // The callback type also accepts a function without parameters, for callers that do not need
    // the event.
    auto popup = make(message, &record, [&calls] { ++calls; });
    ASSERT_FALSE(popup->hasCancelButton());
    tap(*popup->okButton());
    EXPECT_EQ(calls, 1);
}

TEST_F(GenericPopupTest, DefaultsAreWrittenBackIntoTheCallersRecords) {
    PopupMessage message;
    message.headerText = "ARE YOU SURE ?";
    message.bodyText = "Oops! You don't have enough chips";
    message.headerTextY = 33;  // given: kept
    PopupButtons record{std::string("Buy Chips")};
    record.btn1PosY = 150.9;  // given: cut to a whole number
    // The returned popup is not needed, since the constructor has already written the defaults
    // into both records.
    make(message, &record);

    auto& fonts = Fonts::getInstance();
    EXPECT_EQ(message.fontName, "TestFace-Bold");
    // The records hold whole font sizes, so any fraction in the shared size is cut off before
    // comparing.
    EXPECT_EQ(message.fontSize, static_cast<int>(fonts.largeFont()));
    EXPECT_EQ(message.headerFontSize, static_cast<int>(fonts.largeFont()));
    EXPECT_EQ(message.fontColour, fonts.colorWhite);
    EXPECT_DOUBLE_EQ(message.headerTextX, 24);  // 0 counts as missing
    EXPECT_DOUBLE_EQ(message.headerTextY, 33);
    EXPECT_DOUBLE_EQ(message.bodyTextX, 20);
    EXPECT_DOUBLE_EQ(message.bodyTextY, 104);
    // This is the first button's place in a pair, written although the record has one label. The
    // second button's place is filled in too, although no such button is built.
    EXPECT_DOUBLE_EQ(record.btn1PosX, 44);
    EXPECT_DOUBLE_EQ(record.btn1PosY, 150);
    EXPECT_DOUBLE_EQ(record.btn2PosX, 246);
    EXPECT_DOUBLE_EQ(record.btn2PosY, 200);
    // The labels stay the caller's: a second popup from the same record still has one button.
    EXPECT_FALSE(record.label2.has_value());
}

TEST_F(GenericPopupTest, TextsThatAreNotGivenAreNeitherShownNorPlaced) {
    PopupMessage message;
    auto popup = make(message);
    EXPECT_EQ(popup->header(), nullptr);
    EXPECT_EQ(popup->body(), nullptr);
    EXPECT_EQ(popup->messageText(), nullptr);
    EXPECT_EQ(popup->numChildren(), 3);  // background, Ok, Cancel
    EXPECT_EQ(popup->getChildAt(0), popup->background());
    // Without a header or body text the default places are not written either, so the fields keep
    // their 0 instead of 24 and 104.
    EXPECT_DOUBLE_EQ(message.headerTextX, 0);
    EXPECT_DOUBLE_EQ(message.bodyTextY, 0);
}

TEST_F(GenericPopupTest, ChildrenInDrawingOrderWithTheirFonts) {
    PopupMessage message;
    message.headerText = "ARE YOU SURE ?";
    message.bodyText = "Body";
    message.message = "More";
    message.fontName = "TestFace-Regular";
    message.fontColour = 0x123456;
    message.fontSize = 18;
    message.headerFontSize = 22;
    auto popup = make(message);

    // The background, three texts and two buttons make six. Later children are drawn over earlier
    // ones, so the buttons come last.
    ASSERT_EQ(popup->numChildren(), 6);
    EXPECT_EQ(popup->getChildAt(1), popup->header());
    EXPECT_EQ(popup->getChildAt(2), popup->body());
    EXPECT_EQ(popup->getChildAt(3), popup->messageText());
    EXPECT_EQ(popup->getChildAt(4), popup->okButton());
    EXPECT_EQ(popup->getChildAt(5), popup->cancelButton());

    // The header takes only its size from the message. It stays bold and black although the record
    // asks for the regular face and another colour, which the body does follow.
    EXPECT_EQ(popup->header()->fontName(), "TestFace-Bold");
    EXPECT_DOUBLE_EQ(popup->header()->fontSize(), 22);
    EXPECT_EQ(popup->header()->color(), 0x000000u);
    EXPECT_TRUE(popup->header()->bold());
    EXPECT_EQ(popup->body()->fontName(), "TestFace-Regular");
    EXPECT_EQ(popup->body()->color(), 0x123456u);
    EXPECT_DOUBLE_EQ(popup->body()->fontSize(), 18);
    EXPECT_DOUBLE_EQ(popup->messageText()->x(), 460 / 4.0);
    EXPECT_DOUBLE_EQ(popup->messageText()->y(), 290 / 4.0);
    EXPECT_GT(popup->header()->width(), 1);  // sized to its text
}

TEST_F(GenericPopupTest, LongBodyWrapsInsideThePopup) {
    PopupMessage message;
    message.bodyText = "You want to exit the application ? You want to exit the application ?";
    auto popup = make(message);
    // Read after make, because bodyTextX is 0 until the constructor sets it to 20. The limit is
    // then the background's width less 40, the same margin on both sides.
    const double limit = popup->background()->width() - 2 * message.bodyTextX;
    EXPECT_LE(popup->body()->width(), limit + 0.5);
    EXPECT_GT(popup->body()->height(), popup->body()->fontSize() * 1.5);  // more than one line
}

struct ScreenCase {
    int width;
    int height;
};

TEST_F(GenericPopupTest, PlacesScaleXByTheLargerAndYByTheSmallerRatio) {
    for (const ScreenCase screen : {ScreenCase{480, 800}, ScreenCase{720, 1280}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        // Comes before the scales are read and the popups are made, as both depend on the screen.
        // At 480 x 800 both scales are 1, so only the second screen can show the two being
        // swapped.
        setScreen(screen.width, screen.height);
        const double xs = Constants::X_SCALE;
        const double ys = Constants::Y_SCALE;
        if (screen.width == 720) {
            // The ratios are 720 / 480 = 1.5 and 1280 / 800 = 1.6. X takes the larger and Y the
            // smaller.
            EXPECT_DOUBLE_EQ(xs, 1.6);  // the height ratio is the larger one here
            EXPECT_DOUBLE_EQ(ys, 1.5);
        }

        PopupMessage message;
        message.headerText = "H";
        message.bodyText = "B";
        auto two = make(message);
        // On the larger screen the header lands at 24 * 1.6 = 38.4 across and 20 * 1.5 = 30 down.
        EXPECT_DOUBLE_EQ(two->header()->x(), 24 * xs);
        EXPECT_DOUBLE_EQ(two->header()->y(), 20 * ys);
        EXPECT_DOUBLE_EQ(two->body()->x(), 20 * xs);
        EXPECT_DOUBLE_EQ(two->body()->y(), 104 * ys);
        EXPECT_DOUBLE_EQ(two->okButton()->x(), 44 * xs);
        EXPECT_DOUBLE_EQ(two->okButton()->y(), 200 * ys);
        EXPECT_DOUBLE_EQ(two->cancelButton()->x(), 246 * xs);
        EXPECT_DOUBLE_EQ(two->cancelButton()->y(), 200 * ys);

        PopupMessage single;
        PopupButtons record{std::string("Ok")};
        // The two coordinates are treated differently when there is one button. The 10.8 is cut to
        // 10 in the record but not used for drawing: the button stands at 145, or 232 on the
        // larger screen. The 210.7 is cut to 210 and used, giving 315 there.
        record.btn1PosX = 10.8;
        record.btn1PosY = 210.7;
        auto one = make(single, &record);
        EXPECT_DOUBLE_EQ(one->okButton()->x(), 145 * xs);  // the one-button place wins
        EXPECT_DOUBLE_EQ(one->okButton()->y(), 210 * ys);
        EXPECT_DOUBLE_EQ(record.btn1PosX, 10);
    }
}

TEST_F(GenericPopupTest, CleanUpAndDisposeAreSafeToRepeat) {
    int calls = 0;
    PopupMessage message;
    message.bodyText = "Body";
    auto popup = make(message, nullptr, [&calls] { ++calls; });
    // Held here because cleanUp clears the popup's own pointer, and the button is still needed to
    // check its disposal and send it an event.
    auto ok = popup->okButton();
    popup->cleanUp();
    popup->cleanUp();
    EXPECT_EQ(popup->numChildren(), 0);
    EXPECT_EQ(popup->okButton(), nullptr);
    EXPECT_TRUE(ok->isDisposed());
    // A press that still reaches the old button calls nobody.
    ok->dispatchEventWith("triggered", true);
    EXPECT_EQ(calls, 0);
    // Dispose has to cope with a popup that cleanUp has already emptied, and with being called
    // again.
    popup->dispose();
    popup->dispose();
}

TEST_F(GenericPopupTest, AButtonThatOutlivesItsPopupCallsNobody) {
    int calls = 0;
    PopupMessage message;
    // Not added to the stage, so this pointer is the popup's only owner and the reset below really
    // destroys it.
    auto popup = std::make_shared<GenericPopup>(message, [&calls] { ++calls; });
    std::shared_ptr<rt::Button> ok = popup->okButton();
    ok->dispatchEventWith("triggered", true);
    // Shows that the button was connected in the first place. Otherwise the unchanged count at the
    // end would prove nothing.
    EXPECT_EQ(calls, 1);
    // The popup goes without a cleanUp call from the test, so its destruction alone must leave the
    // held button without a callback to run.
    popup.reset();
    ok->dispatchEventWith("triggered", true);
    EXPECT_EQ(calls, 1);
}

}  // namespace
