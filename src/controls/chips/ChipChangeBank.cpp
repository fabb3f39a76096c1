/*
 * Splits an amount into chips greedily, by recursion on what the largest fitting chip leaves over.
 * The constructor turns the denomination table into the chip list, getChange() rejects amounts it
 * cannot split, and appendChange() adds one line per denomination.
 */
#include "controls/chips/ChipChangeBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

struct Denomination {
    long long value;
    const char* colour;
};

// Must stay in ascending order: the position becomes the colour code, and the search in
// appendChange() walks down from the end.
constexpr Denomination kDenominations[] = {
    {20, "white"},       {50, "yellow"},      {100, "red"},          {500, "blue"},
    {1000, "grey"},      {5000, "green"},     {20000, "orange"},     {100000, "black"},
    {500000, "pink"},    {1000000, "purple"}, {5000000, "burgandy"}, {10000000, "lightblue"},
    {50000000, "brown"},
};

constexpr long long kSmallest = 20;
// Beyond this a double no longer holds every whole number.
constexpr double kLargestExact = 9007199254740992.0;

}  // namespace

ChipChangeBank::ChipChangeBank() {
    int32_t code = 0;
    for (const auto& d : kDenominations) {
        _chips.emplace_back(static_cast<double>(d.value), code++, std::string(d.colour) + "chip");
    }
}

std::vector<ChipChange> ChipChangeBank::getChange(double value) const {
    std::vector<ChipChange> result;
    // Checked before the cast, since converting NaN or an out-of-range double to an integer is
    // undefined.
    if (!std::isfinite(value) || value < kSmallest || value > kLargestExact) return result;
    appendChange(static_cast<long long>(std::floor(value)), result);
    return result;
}

void ChipChangeBank::appendChange(long long value, std::vector<ChipChange>& result) const {
    // For 1290 this leaves 1280: one 1000, two 100s, then 80 gives one 50, and its rest of 30 is
    // cut to one 20, 1270 in all.
    value -= value % kSmallest;
    if (value <= 0) return;
    size_t index = _chips.size() - 1;
    while (index > 0 && static_cast<long long>(_chips[index].chipDenomiation()) > value) --index;
    const auto denomination = static_cast<long long>(_chips[index].chipDenomiation());
    const long long count = value / denomination;
    result.push_back(ChipChange{_chips[index], static_cast<int32_t>(std::min<long long>(count, INT32_MAX))});
    const long long rest = value % denomination;
    if (rest != 0) appendChange(rest, result);
}
