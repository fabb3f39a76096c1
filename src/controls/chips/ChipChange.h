#pragma once
// One line of a split into chips: a denomination and how many of it.
#include <cstdint>
#include <optional>

#include "controls/chips/ColorCodedChip.h"

struct ChipChange {
    std::optional<ColorCodedChip> colorCodedChip;
    int32_t count = 0;
};
