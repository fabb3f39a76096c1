"""The one place where the 480 x 800 portrait layout is decided.

The layout files and the pictures are both generated from these numbers, so a button's place in
mainscreen.xml and the size it is drawn at cannot drift apart.
"""

W, H = 480, 800

# Sizes of the pictures that the layout places (design pixels).
SIZE = {
    "bg_screen": (480, 800),
    "login_screen": (480, 450),
    "welcome_screen": (480, 450),
    "login_fb": (360, 72),
    "ok_btn": (170, 64),
    "cancel_btn": (170, 64),
    "whiteblackbtn": (300, 56),
    "generic_popup": (460, 290),
    "generic_btn": (140, 56),
    "backbtn": (76, 52),
    "circleloading": (64, 64),
    "gameselection_screen": (480, 430),
    "playnow_btn": (320, 88),
    "selectroom_btn": (280, 70),
    "shop_btn": (150, 60),
    "settings_btn": (60, 60),
    "share_btn": (60, 60),
    "inventory_btn": (60, 60),
    "dealerprofile": (480, 160),
    "playerprofile": (480, 160),
    "musicon": (104, 104),
    "musicoff": (104, 104),
    "mobileon": (104, 104),
    "mobileoff": (104, 104),
    "exit": (104, 104),
    "portrait": (100, 100),          # Don, dealer001..003, Male
    "chip_pack": (290, 128),
    "offer_logo": (100, 100),        # fblike, watchthevideo, mirthvale, brambttp
    "item_area": (112, 138),
    "pricetag": (90, 32),
    "accessory": (72, 72),
    "close_card": (80, 112),
    "card_bg": (80, 112),
    "suit": (42, 42),
    "rank": (42, 42),
    "pokersymbol": (460, 140),
    "store_icon": (68, 68),
    "winnerprofile": (480, 140),
    "loserprofile": (480, 140),
    "deal_btn": (136, 60),
    "play_btn": (150, 58),
    "fold_btn": (150, 58),
    "stepper_btn": (44, 44),         # subtractbtn_1, addbtn_1
    "bet_tag": (120, 48),            # ante, pairplus
    "chip": (44, 44),
    "strength_bar": (200, 18),
    "strength_indicator": (18, 26),
    "clubdancer": (120, 160),
    "bottle": (80, 160),
}

# The popup buttons ("ok_btn", "cancel_btn") carry an icon centred at this x and leave the span of
# POPUP_BUTTON_CAPTION (x from, x to) for the words the popup draws on them.
POPUP_BUTTON_ICON_X = 33
POPUP_BUTTON_CAPTION = (54, 160)

# Font sizes of fontsize.xml (design pixels).
FONT_SIZES = [
    ("headerfont", 34),
    ("largefont", 22),
    ("mediumfont", 20),
    ("smallfont", 16),
    ("font30", 30),
    ("fontPayoutH", 24),
    ("fontPayoutTotal", 28),
]

# --- main-screen layout: (path, {attr: value}) in file order ------------------------------------
LOGIN_BG_Y = 70
WELCOME_INPUT = (90, LOGIN_BG_Y + 250, 300, 56)
MAINSCREEN = [
    ("login", {}),
    ("login/loginBg", {"x": 0, "y": LOGIN_BG_Y}),
    ("login/fbbtn", {"x": 60, "y": 560}),
    ("login/guestbtn", {"x": 181, "y": 664}),
    ("login/okbutton", {"x": 155, "y": LOGIN_BG_Y + 338}),
    ("login/nametext", dict(zip(("x", "y", "width", "height"), WELCOME_INPUT))),
    ("login/gendertoggle", dict(zip(("x", "y", "width", "height"), WELCOME_INPUT))),
    ("login/playmatebtn", {"x": 60, "y": 720}),
    ("login/container", {"x": 0, "y": LOGIN_BG_Y, "width": 480, "height": 450, "fontsize": 22}),
    ("login/namelabel", {"x": 90, "y": LOGIN_BG_Y + 214}),
    ("login/genderlabel", {"x": 90, "y": LOGIN_BG_Y + 300}),
    ("station", {}),
    ("station/welcomeMeg", {"x": 24, "y": 100}),
    ("station/playnow", {"x": 80, "y": 548}),
    ("station/selectroombtn", {"x": 100, "y": 652}),
    ("station/storebtn", {"x": 16, "y": 18}),
    ("station/helpbtn", {"x": 194, "y": 18}),
    ("station/backpackbtn", {"x": 264, "y": 18}),
    ("station/fbInviteBtn", {"x": 334, "y": 18}),
    ("station/settingbtn", {"x": 404, "y": 18}),
    ("station/backBtn", {"x": 14, "y": 22}),
    ("setting", {"x": 0, "y": 92}),
    ("setting/settingbtn", {"x": 400, "y": 62}),
    ("setting/soundbtn", {"x": 24, "y": 44}),
    ("setting/vibBtn", {"x": 146, "y": 44}),
    ("setting/exitBtn", {"x": 268, "y": 44}),
    ("RoomSelectionVw", {}),
    ("RoomSelectionVw/title", {"x": 120, "y": 24}),
    ("RoomSelectionVw/room1", {"x": 0, "y": 96}),
    ("RoomSelectionVw/room2", {"x": 0, "y": 268}),
    ("RoomSelectionVw/room3", {"x": 0, "y": 440}),
    ("RoomSelectionVw/room4", {"x": 0, "y": 612}),
    ("RoomSelectionVw/room", {}),
    ("RoomSelectionVw/room/dealerImg", {"x": 34, "y": 30}),
    ("RoomSelectionVw/room/roomName", {"x": 156, "y": 30}),
    ("RoomSelectionVw/room/roomantevalue", {"x": 158, "y": 92}),
    ("FreeChipsVw", {}),
    ("FreeChipsVw/title", {"x": 151, "y": 24}),
    ("FreeChipsVw/inviteRandomFriendItem", {"x": 0, "y": 100}),
    ("FreeChipsVw/likeUs", {"x": 0, "y": 100}),
    ("FreeChipsVw/watchVideoItem", {"x": 0, "y": 240}),
    ("FreeChipsVw/downloadMirthvale", {"x": 0, "y": 380}),
    ("FreeChipsVw/downloadBrambo", {"x": 0, "y": 520}),
    ("FreeChipsVw/freechipslogoitem", {}),
    ("FreeChipsVw/freechipslogoitem/logo", {"x": 24, "y": 10}),
    ("FreeChipsVw/freechipslogoitem/text", {"x": 292, "y": 32}),
    ("FreeChipsVw/freechipslogoitem/actionBtn", {"x": 222, "y": 58}),
    ("ChipsStore", {}),
    ("ChipsStore/title", {"x": 155, "y": 24}),
    ("ChipsStore/chipset1", {"x": 0, "y": 96}),
    ("ChipsStore/chipset2", {"x": 0, "y": 236}),
    ("ChipsStore/chipset3", {"x": 0, "y": 376}),
    ("ChipsStore/chipset4", {"x": 0, "y": 516}),
    ("ChipsStore/freeChipsBtn", {"x": 188, "y": 682}),
    ("ChipsStore/ChipsItem", {}),
    ("ChipsStore/ChipsItem/chipsIcon", {"x": 16, "y": 0}),
    # Places inside a pack row spread by the larger screen ratio, which on a 9:16 screen is 16/15 of the
    # width ratio: the price button ends 26 short of the edge here to stay on such screens.
    ("ChipsStore/ChipsItem/buyBtn", {"x": 314, "y": 36}),
    ("genericpopup", {}),
    ("genericpopup/headertext", {"x": 40, "y": 20}),
    ("genericpopup/bodyText", {"x": 20, "y": 104}),
    ("genericpopup/okbtn", {"x": 44, "y": 200}),
    ("genericpopup/cancelbtn", {"x": 246, "y": 200}),
    ("genericpopup/onlyokbtn", {"x": 145}),
]

# --- game-table layout ----------------------------------------------------------------------------
CARD_W, CARD_H = SIZE["card_bg"]
DEALER_CARD_Y = 172
PLAYER_CARD_Y = 462
CARD_XS = (105, 200, 295)
SYMBOL_X, SYMBOL_Y = 10, 316
# Centres of the three betting circles inside "pokersymbol" (picture coordinates).
BET_CIRCLES = [("ANTE", 80), ("PAIR PLUS", 230), ("PLAY", 380)]
BET_CIRCLE_CY, BET_CIRCLE_R = 72, 40
CHIP_W = SIZE["chip"][0]


def _chip_at(i):
    cx = SYMBOL_X + BET_CIRCLES[i][1]
    return {"x": cx - CHIP_W // 2, "y": SYMBOL_Y + BET_CIRCLE_CY - CHIP_W // 2}


def _value_at(i):
    cx = SYMBOL_X + BET_CIRCLES[i][1]
    return {"x": cx - 22, "y": SYMBOL_Y + BET_CIRCLE_CY + BET_CIRCLE_R + 2}


AVATAR = 100
GAMESCREEN = [
    ("Dealer", {}),
    ("Dealer/panel", {"y": 0}),
    ("Dealer/intro", {"x": 232, "y": 42}),
    ("Dealer/name", {"x": 232, "y": 78}),
    ("Dealer/img", {"x": 112, "y": 30}),
    ("Dealer/status", {"x": 224, "y": 62}),
    ("Dealer/card", {"width": CARD_W, "height": CARD_H}),
    ("Dealer/card1", {"x": CARD_XS[0], "y": DEALER_CARD_Y}),
    ("Dealer/card2", {"x": CARD_XS[1], "y": DEALER_CARD_Y}),
    ("Dealer/card3", {"x": CARD_XS[2], "y": DEALER_CARD_Y}),
    ("newPlayer", {}),
    ("newPlayer/panel", {"y": 640}),
    ("newPlayer/intro", {"x": 232, "y": 670}),
    ("newPlayer/name", {"x": 232, "y": 706}),
    ("newPlayer/profilepic", {"x": 112, "y": 670}),
    ("newPlayer/card", {"width": CARD_W, "height": CARD_H}),
    ("newPlayer/card1", {"x": CARD_XS[0], "y": PLAYER_CARD_Y}),
    ("newPlayer/card2", {"x": CARD_XS[1], "y": PLAYER_CARD_Y}),
    ("newPlayer/card3", {"x": CARD_XS[2], "y": PLAYER_CARD_Y}),
    ("avatarprofilepic", {"width": AVATAR, "height": AVATAR}),
    ("antePPsymbol", {"x": SYMBOL_X, "y": SYMBOL_Y}),
    ("antePPsymbol/anteValue", _value_at(0)),
    ("antePPsymbol/pairplusValue", _value_at(1)),
    ("antePPsymbol/playValue", _value_at(2)),
    ("antePPsymbol/anteChips", _chip_at(0)),
    ("antePPsymbol/pairplusChips", _chip_at(1)),
    ("antePPsymbol/playChips", _chip_at(2)),
    ("anteRoundPanel", {"x": 0, "y": 0}),
    ("anteRoundPanel/anteStepper", {"x": 14, "y": 588}),
    ("anteRoundPanel/ppStepper", {"x": 170, "y": 588}),
    ("anteRoundPanel/submitbtn", {"x": 330, "y": 580}),
    ("anteRoundPanel/antebtn", {"x": 30, "y": 588}),
    ("anteRoundPanel/ppbtn", {"x": 180, "y": 588}),
    ("playRoundPanel", {"x": 0, "y": 0}),
    ("playRoundPanel/playbtn", {"x": 68, "y": 580}),
    ("playRoundPanel/foldbtn", {"x": 262, "y": 580}),
    ("panelContainer", {"x": 0, "y": 0}),
    ("payOut", {"y": SYMBOL_Y}),
    ("payOut/newMatchText", {"x": 150, "y": 6}),
    ("payOut/payOutText", {"x": 16, "y": 4}),
    ("payOut/countdownTimer", {"x": 290, "y": 16}),
    ("payOut/pairplusText", {"x": 18, "y": 40}),
    ("payOut/pairplusValue", {"x": 160, "y": 40}),
    ("payOut/anteText", {"x": 18, "y": 70}),
    ("payOut/anteValue", {"x": 160, "y": 70}),
    ("payOut/playText", {"x": 252, "y": 40}),
    ("payOut/playValue", {"x": 396, "y": 40}),
    ("payOut/anteBonusText", {"x": 252, "y": 70}),
    ("payOut/anteBonusValue", {"x": 396, "y": 70}),
    ("payOut/totalValue", {"x": 214, "y": 100}),
    ("timetext", {"x": 240, "y": 300}),
    ("newTimetext", {"x": 240, "y": 480}),
    ("storeIcon", {"x": 398, "y": 686}),
    ("storeItem", {"x": 396, "y": 684}),
    ("AccessoriesStore", {}),
    ("AccessoriesStore/title", {"x": 100, "y": 28}),
    ("AccessoriesStore/itemsContainer", {"x": 7, "y": 104, "width": 466, "height": 592}),
    ("AccessoriesStore/AccessoriesStoreItem", {"x": 118, "y": 148}),
    ("AccessoriesStore/AccessoriesStoreItem/cost", {"x": 11, "y": 100}),
    ("AccessoriesStore/AccessoriesStoreItem/item", {"x": 20, "y": 16}),
    ("clubDancer", {"x": 352, "y": 300, "scale": 0.75}),
    ("bottle", {"x": 40, "y": 300, "scale": 0.75}),
    ("seats", {}),
    ("seats/seat", {"x": 112, "y": 670}),
]

# Places inside the payout view that the background art decorates.
PAYOUT_TOTAL_LABEL = (140, 106)
