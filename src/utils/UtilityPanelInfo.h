#pragma once
// Places of a utility panel of the table; kept for the table record, nothing fills them.
#include <vector>

class UtilityPanelInfo {
public:
    std::vector<double> utilitypanelbgPos;
    std::vector<double> autoplaybtn;
    std::vector<double> autofoldbtn;
    std::vector<double> giftbtn;
    std::vector<double> powerbtn;
};
