/*
 * Gives shared texture-region names one spelling in code, so that a mistyped constant fails to
 * compile where a mistyped literal would not. The values are plain text that must equal the
 * region's name exactly; the compiler cannot check that part. A renamed region therefore needs its
 * value changed here, while the places that use the constant stay as they are.
 */
#pragma once
// Texture-region names as constants. Most views pass literal region names to getTexture; the ones
// below are shared by several places or kept for screens that are not part of this game.
#include <string>

// The members are inline, so this header can be included by many source files and they all share
// one string object for each name. No separate definition is needed in a source file.
class AssetNames {
public:
    // The names are reached through the class itself, so there is no reason to make an object of
    // it.
    AssetNames() = delete;

    // Regions the game fetches.
    static inline const std::string whiteblackbtn = "whiteblackbtn";  // guest-name input skin
    static inline const std::string CARD_BG = "card_bg";
    // Here the constant's name and its value differ: searching for "item_area" or "pricetag" leads
    // to these two lines, but not to the code that uses the constants.
    static inline const std::string accesStoreItemBG = "item_area";
    static inline const std::string accesStoreItemCostBG = "pricetag";
    static inline const std::string strength_bar = "strength_bar";
    static inline const std::string strength_indicator = "strength_indicator";

    // Room selection picture family.
    static inline const std::string ROOMSEL_BG = "roomsel_bg";
    static inline const std::string ROOMSEL_TITLE = "roomsel_title";
    static inline const std::string ROOMSEL_PANEL = "roomsel_panel";
    static inline const std::string ROOMSEL_ROW = "roomsel_row";
    // "roomsel_row" is also the beginning of this name, so a search by prefix finds both; only an
    // exact comparison tells the two apart.
    static inline const std::string ROOMSEL_ROW_SELECTED = "roomsel_row_selected";
    static inline const std::string ROOMSEL_LOCK = "roomsel_lock";
    static inline const std::string ROOMSEL_UNLOCK = "roomsel_unlock";
    static inline const std::string ROOMSEL_CHIP_ICON = "roomsel_chip_icon";
    static inline const std::string ROOMSEL_MIN_BET = "roomsel_min_bet";
    static inline const std::string ROOMSEL_MAX_BET = "roomsel_max_bet";
    static inline const std::string ROOMSEL_PLAYERS = "roomsel_players";
    static inline const std::string ROOMSEL_ARROW_LEFT = "roomsel_arrow_left";
    static inline const std::string ROOMSEL_ARROW_RIGHT = "roomsel_arrow_right";
    static inline const std::string ROOMSEL_PLAY_BTN = "roomsel_play_btn";
    static inline const std::string ROOMSEL_VIP_BADGE = "roomsel_vip_badge";

    // Spin wheel.
    static inline const std::string SPINW_BG = "spinw_bg";
    static inline const std::string SPINW_WHEEL = "spinw_wheel";
    static inline const std::string SPINW_POINTER = "spinw_pointer";
    static inline const std::string SPINW_FRAME = "spinw_frame";
    static inline const std::string SPINW_CENTER = "spinw_center";
    static inline const std::string SPINW_SPIN_BTN = "spinw_spin_btn";
    static inline const std::string SPINW_GLOW = "spinw_glow";
    // The on and off names are two complete strings, not one name with a suffix added at run time,
    // so each must be changed by itself.
    static inline const std::string SPINW_LIGHT_ON = "spinw_light_on";
    static inline const std::string SPINW_LIGHT_OFF = "spinw_light_off";
    static inline const std::string SPINW_WIN_BANNER = "spinw_win_banner";
    static inline const std::string SPINW_COLLECT_BTN = "spinw_collect_btn";

    // Destinations.
    static inline const std::string DEST_BG = "dest_bg";
    static inline const std::string DEST_MAP = "dest_map";
    static inline const std::string DEST_PIN = "dest_pin";
    // As with the rows above, "dest_pin" is a prefix of this value.
    static inline const std::string DEST_PIN_LOCKED = "dest_pin_locked";
    static inline const std::string DEST_TICKET = "dest_ticket";

    // Scratch card.
    static inline const std::string SCRATCH_BG = "scratch_bg";
    static inline const std::string SCRATCH_TITLE = "scratch_title";
    static inline const std::string SCRATCH_CARD = "scratch_card";
    static inline const std::string SCRATCH_COVER = "scratch_cover";
    static inline const std::string SCRATCH_COIN = "scratch_coin";
    static inline const std::string SCRATCH_WIN = "scratch_win";
    static inline const std::string SCRATCH_LOSE = "scratch_lose";
    // The four symbol names share the prefix "scratch_symbol_"; adding "bell" to it, for example,
    // gives the value of SCRATCH_SYMBOL_BELL.
    static inline const std::string SCRATCH_SYMBOL_CHIP = "scratch_symbol_chip";
    static inline const std::string SCRATCH_SYMBOL_STAR = "scratch_symbol_star";
    static inline const std::string SCRATCH_SYMBOL_BELL = "scratch_symbol_bell";
    // The value spells the number as a word, so a name built from the digit 7 would not match it.
    static inline const std::string SCRATCH_SYMBOL_SEVEN = "scratch_symbol_seven";
    static inline const std::string SCRATCH_COLLECT_BTN = "scratch_collect_btn";

    // Button colours.
    static inline const std::string BTN_RED = "btn_red";
    static inline const std::string BTN_GREEN = "btn_green";
    static inline const std::string BTN_BLUE = "btn_blue";
    static inline const std::string BTN_YELLOW = "btn_yellow";
    static inline const std::string BTN_ORANGE = "btn_orange";
    static inline const std::string BTN_PURPLE = "btn_purple";
    static inline const std::string BTN_GREY = "btn_grey";
    static inline const std::string BTN_BLACK = "btn_black";

    // Status bar and store items.
    static inline const std::string STATUSBAR_BG = "statusbar_bg";
    static inline const std::string STATUSBAR_CHIPS = "statusbar_chips";
    static inline const std::string STATUSBAR_GOLD = "statusbar_gold";
    static inline const std::string STATUSBAR_LEVEL = "statusbar_level";
    // Not the same region as accesStoreItemBG, whose value is "item_area".
    static inline const std::string STORE_ITEM_BG = "store_item_bg";
    static inline const std::string STORE_BUY_BTN = "store_buy_btn";
    static inline const std::string STORE_BEST_VALUE = "store_best_value";

    // These names share no common prefix, so they can only be looked up one by one.
    static inline const std::string CLOSE_BTN = "close_btn";
    static inline const std::string CHAT_BG = "chat_bg";
    static inline const std::string MASCOT = "mascot";
    static inline const std::string DISCONNECTED = "disconnected";
    static inline const std::string GENERAL_POPUP = "general_popup";
};
