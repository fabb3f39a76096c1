/*
 * Holds the analytics event names as string constants, so that callers share one spelling. The
 * value is what an event carries, not the identifier, and the two differ in several entries, so a
 * report has to be searched by the value.
 */
#pragma once
// The names of the analytics events. Only Login, FaceBookLogin, GuestLogin and GAMESELECTED are
// logged; the rest name events of screens this game does not have.
#include <string>

// The deleted constructor keeps this a plain holder of constants; being inline, each string is one
// object across the program.
class FlurryEvents {
public:
    FlurryEvents() = delete;

    static inline const std::string OPEN_BAGPACK = "";
    static inline const std::string Login = "Login";
    // Events logged with this constant carry "FBLoginClicked", not the identifier's text.
    static inline const std::string FaceBookLogin = "FBLoginClicked";
    static inline const std::string GuestLogin = "GuestLoginClicked";
    static inline const std::string GAMESELECTED = "GameSelected";
    static inline const std::string ChooseDestination = "ChooseDestination";
    static inline const std::string Choosetrain = "Choosetrain";
    static inline const std::string DemoClicked = "DemoClicked";
    static inline const std::string HelpClicked = "HelpClicked";
    static inline const std::string ShopClicked = "ShopClicked";
    static inline const std::string ShopCategoryClicked = "ShopCategoryClicked";
    static inline const std::string SendGiftClicked = "SendGiftClicked";
    static inline const std::string UseClicked = "UseClicked";
    static inline const std::string BuyClicked = "BuyClicked";
    static inline const std::string BackButtonClicked = "BackButtonClicked";
    static inline const std::string BackPackClicked = "BackPackClicked";
    static inline const std::string SpinWheelClicked = "SpinWheelClicked";
    static inline const std::string SettingsClicked = "SettingsClicked";
    // The value has a small "t" after "Settings", unlike the vibration and chat entries below.
    static inline const std::string SettingsToggleSound = "SettingstoggleSound";
    static inline const std::string SettingsToggleVibration = "SettingsToggleVibration";
    // The value lacks the "Settings" prefix that its neighbours carry.
    static inline const std::string SettingsSignOut = "SignOut";
    static inline const std::string SettingsToggleChat = "SettingsToggleChat";
    static inline const std::string SettingsChangeLanguage = "SettingsChangeLanguage";
    // Value and identifier differ here too: the value has no "s" before "Compleated".
    static inline const std::string ChallenegesCompleated = "ChallenegeCompleated";
};
