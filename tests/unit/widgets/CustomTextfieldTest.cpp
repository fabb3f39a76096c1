/*
 * Checks a text field that corrects its size, puts a blank before assigned text and grows when its
 * text is too high for it. Text passed to the constructor is handled differently from text passed
 * to setText.
 */
#include <gtest/gtest.h>

#include <vector>

#include "WidgetFixture.h"
#include "utils/CustomTextfield.h"

namespace {

using widgets::WidgetFixture;

using CustomTextfieldTest = WidgetFixture;

TEST_F(CustomTextfieldTest, SizesOfZeroOrLessBecomeOne) {
    struct Case {
        double w, h;
        double expectW, expectH;
    };
    // Width and height are corrected separately, and only at zero or below: 0.5 stays 0.5 and is
    // not raised to 1.
    const std::vector<Case> cases = {
        {0, -5, 1, 1}, {-1, 0, 1, 1}, {0, 0, 1, 1}, {120, 30, 120, 30}, {0.5, 40, 0.5, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        CustomTextfield field(c.w, c.h, "");
        EXPECT_DOUBLE_EQ(field.width(), c.expectW);
        EXPECT_DOUBLE_EQ(field.height(), c.expectH);
    }
}

TEST_F(CustomTextfieldTest, DefaultsAndTopLeftAlignment) {
    CustomTextfield field(1, 1, "");
    EXPECT_EQ(field.fontName(), "SourceSansPro-Semibold");
    EXPECT_EQ(field.fontName(), CustomTextfield::DEFAULT_FONT);
    EXPECT_DOUBLE_EQ(field.fontSize(), 14);
    EXPECT_EQ(field.color(), 0xFF0000u);
    EXPECT_FALSE(field.bold());
    EXPECT_EQ(field.hAlign(), rt::HAlign::Left);
    EXPECT_EQ(field.vAlign(), rt::VAlign::Top);
}

TEST_F(CustomTextfieldTest, TextGetsOneLeadingBlank) {
    CustomTextfield field(1, 1, "");
    field.setText("Chips");
    EXPECT_EQ(field.text(), " Chips");
    field.setText("");
    EXPECT_EQ(field.text(), " ");
    // The blank is added on every call, not just when missing, so feeding the field its own text
    // makes it longer each time.
    field.setText(field.text());
    EXPECT_EQ(field.text(), "  ");
}

TEST_F(CustomTextfieldTest, GrowsToTheTextHeightOnlyWhenTooLow) {
    CustomTextfield low(300, 1, "", "Verdana", 20, 0xFFFFFF);
    low.setText("Dealer qualifies");
    const double textHeight = low.textBounds().height;
    ASSERT_GT(textHeight, 1);
    // The height becomes the text height plus 4, because the initial 1 is lower than the text.
    EXPECT_DOUBLE_EQ(low.height(), textHeight + 4);

    CustomTextfield tall(300, 200, "", "Verdana", 20, 0xFFFFFF);
    tall.setText("Dealer qualifies");
    EXPECT_DOUBLE_EQ(tall.height(), 200);

    // The check also runs for the text given at construction.
    CustomTextfield built(300, 1, "Pair Plus", "Verdana", 20);
    EXPECT_GT(built.height(), 1);
    // Text given at construction gets no leading blank, unlike text set later.
    EXPECT_EQ(built.text(), "Pair Plus");
}

}  // namespace
