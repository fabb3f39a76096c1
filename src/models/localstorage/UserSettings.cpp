/*
 * Fills the settings record, moving the language name into place; the name is not checked against
 * any list.
 */
#include "models/localstorage/UserSettings.h"

#include <utility>

UserSettings::UserSettings(bool isSoundOn, bool isVibrationOn, bool isChatBubbleOn, bool isTutorial,
                           std::string language)
    : isSoundOn(isSoundOn),
      isVibrationOn(isVibrationOn),
      isChatBubbleOn(isChatBubbleOn),
      isTutorial(isTutorial),
      language(std::move(language)) {}
