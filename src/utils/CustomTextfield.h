#pragma once
// The game's text label: a text field aligned to the top left that never has a zero size, whose
// texts are shown with one blank in front, and that grows to the height of its text whenever the
// text would not fit.
#include <cstdint>
#include <string>

#include "display/TextField.h"

class CustomTextfield : public rt::TextField {
public:
    static inline const std::string DEFAULT_FONT = "SourceSansPro-Semibold";
    static constexpr int LONG_FIELD_WIDTH = 150;
    static constexpr int MEDIUM_FIELD_WIDTH = 100;
    static constexpr int LONG_FIELD_HEIGHT = 50;
    static constexpr int MEDIUM_FIELD_HEIGHT = 30;
    // Room kept below the text when the field grows to it.
    static constexpr double HEIGHT_MARGIN = 4;

    CustomTextfield(double minWidth, double minHeight, std::string text, std::string fontName = DEFAULT_FONT,
                    double fontSize = 14, std::uint32_t colour = 0xFF0000, bool bold = false);

    // Stores one blank followed by the value, then grows the field to the text when needed. Reading
    // (text()) gives the stored text, blank included.
    void setText(const std::string& value);

private:
    static double atLeastOne(double size) { return size > 0 ? size : 1; }
    void fitHeight();
};
