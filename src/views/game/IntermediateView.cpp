/*
 * Takes the room id from a std::string or a non-null C string, and even an empty text counts as
 * one.
 */
#include "views/game/IntermediateView.h"

IntermediateView::IntermediateView(const std::any& params) {
    setName(CLASS_NAME);
    if (const auto* text = std::any_cast<std::string>(&params)) {
        _changeRoomID = *text;
        _hasRoomID = true;
    } else if (const auto* chars = std::any_cast<const char*>(&params); chars && *chars) {
        _changeRoomID = *chars;
        _hasRoomID = true;
    }
}
