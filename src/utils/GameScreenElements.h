/*
 * Plain data with no methods and no checks: lists of numbers and three nested panel records, all
 * public and default-constructed. Copying a record copies the lists with it, so two copies share
 * nothing. Because a list may be empty, code that reads one has to check its size first or go
 * through LayoutScale::at(), which gives 0 for a missing entry.
 */
#pragma once
// A typed record of table places beside the game-table layout document. The table views read the
// document itself, so nothing fills this record: every field stays empty.
#include <vector>

#include "utils/IdlePanelInfo.h"
#include "utils/TurnpanelInfo.h"
#include "utils/UtilityPanelInfo.h"

class GameScreenElements {
public:
    std::vector<double> globaltimerPos;
    std::vector<double> pairplusbtnPos;
    std::vector<double> antebtnPos;
    std::vector<double> backbtnPos;
    std::vector<double> gamelogpanelPos;
    std::vector<double> gamelogPos;
    std::vector<double> chatlogPos;
    std::vector<double> helpPos;
    // The three panels are held by value, so their headers must be included in full; forward
    // declarations would not compile.
    TurnpanelInfo turnpanel;
    UtilityPanelInfo utilityPanel;
    IdlePanelInfo idlePanel;
    std::vector<double> walletbtn;
    std::vector<double> yellowchipsPos;
    std::vector<double> bluechipsPos;
    std::vector<double> blackchipsPos;
    std::vector<double> redchipsPos;
    std::vector<double> greenchipsPos;
    std::vector<double> leaderboardbtnPos;
    std::vector<double> parrotPos;
    std::vector<double> xpbarPos;
    std::vector<double> buyChipsPos;
    std::vector<double> sliderbarPos;
    std::vector<double> sliderbarImgPos;
    std::vector<double> sliderValuePos;
    std::vector<double> buyInOkBtnPos;
    std::vector<double> buyInSliderPos;
    std::vector<double> buyInValuePos;
    std::vector<double> userTotalChipsPos;
    std::vector<double> cardShuffleMachine;
    std::vector<double> sSound;
    std::vector<double> sVibration;
    std::vector<double> sChat;
    std::vector<double> exit;
};
