#pragma once
// The thirteen chip denominations, from the white 20 to the brown 50,000,000, and the split of an
// amount into chips, largest first.
#include <vector>

#include "controls/chips/ChipChange.h"
#include "controls/chips/ColorCodedChip.h"

class ChipChangeBank {
public:
    ChipChangeBank();

    const std::vector<ColorCodedChip>& chips() const { return _chips; }

    // Drops the amount's part below a multiple of 20, takes as many of the largest chip not above it
    // as fit, and splits the rest again the same way (which drops that rest's part below 20 too).
    // An amount that yields no chip -- below 20, negative or not a number -- gives an empty list.
    std::vector<ChipChange> getChange(double value) const;

private:
    void appendChange(long long value, std::vector<ChipChange>& result) const;

    std::vector<ColorCodedChip> _chips;
};
