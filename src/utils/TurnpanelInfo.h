#pragma once
// Places of a turn panel of the table; kept for the table record, nothing fills them.
#include <vector>

class TurnpanelInfo {
public:
    std::vector<double> turnpanelbgPos;
    std::vector<double> raisebtnPos;
    std::vector<double> foldbtnPos;
    std::vector<double> packbtnPos;
    std::vector<double> powerbtnPos;
    std::vector<double> showbtn;
    std::vector<double> chalbtn;
    std::vector<double> sliderbar;
    std::vector<double> sliderthumb;
    std::vector<double> betlabel;
    std::vector<double> betbtnPos;
};
