#pragma once
// The chips packs the chips store sells: picture, store product id, chips credited and the whole-dollar
// price on the button, in the order of the store's rows; and the credit table of every product id the
// store billing may report, the service's reserved test product included.
#include <optional>
#include <string>
#include <vector>

struct ChipsPack {
    std::string picture;
    std::string productId;
    double chips = 0;
    int price = 0;
};

class ChipsPacks {
public:
    static inline const std::string TEST_PRODUCT_ID = "android.test.purchased";
    static constexpr double TEST_PRODUCT_CHIPS = 10;

    ChipsPacks() = delete;

    static const std::vector<ChipsPack>& rows() {
        static const std::vector<ChipsPack> packs = {
            {"chip_pack1", "zuv.ezadozavud.idevizadudorivovaduvivov.chipspack1", 1000, 1},
            {"chip_pack2", "zuv.ezadozavud.idevizadudorivovaduvivov.chipspack2", 2500, 2},
            {"chip_pack3", "zuv.ezadozavud.idevizadudorivovaduvivov.chipspack3", 7500, 5},
            {"chip_pack4", "zuv.ezadozavud.idevizadudorivovaduvivov.chipspack4", 20000, 10}};
        return packs;
    }

    // The chips a product id credits; none for an id outside the table.
    static std::optional<double> chipsFor(const std::string& productId) {
        if (productId == TEST_PRODUCT_ID) return TEST_PRODUCT_CHIPS;
        for (const auto& pack : rows()) {
            if (pack.productId == productId) return pack.chips;
        }
        return std::nullopt;
    }
};
