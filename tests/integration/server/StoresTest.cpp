// Chips packs, accessories and free chips: amounts from the service's catalogue, credited once.
#include "ServiceTestSupport.h"

namespace hctest {
namespace {

// Buys chips packs and accessories and claims free chips, keeping its own running balance to
// compare with the one in each answer. The helpers send whatever amount a test names, which shows
// that the service goes by its catalogue and not by the client's figure. Refused requests name the
// balance too, so a test can see at once that nothing was moved. Each test has a new service and
// guest, so orders and offers used in one do not affect another.
const std::string kPack = "zuv.ezadozavud.idevizadudorivovaduvivov.chipspack";

class StoresTest : public ServiceTest {
protected:
    // Creating the guest also leaves its token with the client, which adds it to the requests buy
    // and accessory make for this uid.
    void SetUp() override {
        ServiceTest::SetUp();
        uid = client->newGuest("stores@x.org");
    }

    // Returns the answer unjudged, as tests expect refusals as well as credits. The amount is text
    // so that malformed ones can be sent.
    Reply buy(std::int64_t who, const std::string& product, const std::string& chips,
              const std::string& trans) {
        return client->get(
            "/auth/buychips",
            {{"uid", std::to_string(who)}, {"productid", product}, {"chips", chips}, {"transid", trans}});
    }

    Reply accessory(const std::string& item, const std::string& chips) {
        return client->get("/playnow/accessorypurchase",
                           {{"uid", std::to_string(uid)}, {"item", item}, {"chips", chips}});
    }

    std::int64_t uid = 0;
};

TEST_F(StoresTest, PacksCreditTheCataloguesChipsNotTheClients) {
    const std::vector<std::pair<std::string, std::int64_t>> packs{{kPack + "1", 1000},
                                                                  {kPack + "2", 2500},
                                                                  {kPack + "3", 7500},
                                                                  {kPack + "4", 20000},
                                                                  {"android.test.purchased", 10}};
    std::int64_t balance = settings.startingChips;
    int order = 0;
    for (const auto& [product, chips] : packs) {
        // Each purchase needs its own order id, GPA.1234-0 to GPA.1234-4; a repeated one would be
        // answered without a credit.
        Reply r = buy(uid, product, "999999", "GPA.1234-" + std::to_string(order++));
        ASSERT_TRUE(r.ok()) << product << ": " << r.body;
        balance += chips;
        EXPECT_EQ(r.chips(), balance) << product;
        EXPECT_TRUE(r.json.contains("gold"));
    }
}

TEST_F(StoresTest, AnOrderIsCreditedOnce) {
    Reply first = buy(uid, kPack + "4", "20000", "GPA.3300-1111");
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.chips(), settings.startingChips + 20000);
    // A repeat by the same player is answered ok with the balance unchanged, so a client can
    // safely send an order again.
    Reply again = buy(uid, kPack + "4", "20000", "GPA.3300-1111");
    EXPECT_TRUE(again.ok()) << again.body;
    EXPECT_EQ(again.chips(), settings.startingChips + 20000);

    // The client keeps a token for each player, so this request is properly signed in and is
    // refused for the order id, which belongs to someone else.
    const auto other = client->newGuest("thief@x.org");
    Reply foreign = buy(other, kPack + "4", "20000", "GPA.3300-1111");
    EXPECT_TRUE(foreign.refused());
    EXPECT_EQ(foreign.chips(), settings.startingChips);
}

TEST_F(StoresTest, UnknownProductsAndBadOrdersAreRefused) {
    // Each request has one thing wrong: an unknown product, an empty order id, one with a blank, a
    // negative amount, and a player that was never created.
    EXPECT_TRUE(buy(uid, "zuv.chipspack9", "1000", "GPA.1").refused());
    EXPECT_TRUE(buy(uid, kPack + "1", "1000", "").refused());
    EXPECT_TRUE(buy(uid, kPack + "1", "1000", "has blank").refused());
    EXPECT_TRUE(buy(uid, kPack + "1", "-5", "GPA.2").refused());
    EXPECT_TRUE(buy(4242, kPack + "1", "1000", "GPA.3").refused());
    EXPECT_EQ(client->balanceOf(uid), settings.startingChips);
    // A refused order id was not used up.
    EXPECT_TRUE(buy(uid, kPack + "1", "1000", "GPA.2").ok());
}

TEST_F(StoresTest, AccessoriesCostWhatTheCatalogueSays) {
    // Costs add up to 3900, and the 1100 expected below therefore relies on starting chips of
    // 5000.
    const std::vector<std::pair<std::string, std::int64_t>> items{
        {"cola", 0},  {"beer", 100},  {"cigarette_pack", 200},
        {"tea", 600}, {"pipe", 1000}, {"champagne", 2000}};
    std::int64_t balance = settings.startingChips;
    for (const auto& [item, cost] : items) {
        Reply r = accessory(item, "0");  // whatever price the client names
        ASSERT_TRUE(r.ok()) << item << ": " << r.body;
        balance -= cost;
        EXPECT_EQ(r.chips(), balance) << item;
    }
    EXPECT_EQ(balance, 1100);
    // Costs more than the 1100 left; the refusal must not take part of the balance.
    Reply tooDear = accessory("hookah_green", "2000");
    EXPECT_TRUE(tooDear.refused());
    EXPECT_EQ(tooDear.chips(), 1100);
    EXPECT_TRUE(accessory("gold_bar", "1").refused());
    // Beer costs 100 and could be paid for, so it is the unreadable amount that is refused, even
    // though the catalogue sets the price.
    EXPECT_TRUE(accessory("beer", "abc").refused());
    EXPECT_EQ(client->balanceOf(uid), 1100);
}

TEST_F(StoresTest, FreeChipsPayTheirAmountsAndOnceOnlyOffersPayOnce) {
    // Offer, amount and whether it pays only once.
    const std::vector<std::tuple<std::string, std::int64_t, bool>> offers{{"likeus", 500, true},
                                                                          {"downloadMV", 750, true},
                                                                          {"downloadBTP", 750, true},
                                                                          {"invitefriends", 100, false},
                                                                          {"refill", 500, false}};
    std::int64_t balance = settings.startingChips;
    for (const auto& [offer, amount, once] : offers) {
        const std::string path = "/freechips/" + offer;
        Reply r = client->get(path, {{"uid", std::to_string(uid)}});
        ASSERT_TRUE(r.ok()) << offer << ": " << r.body;
        balance += amount;
        EXPECT_EQ(r.chips(), balance) << offer;
        // The clock moves for every offer, so the refusal of a once-only offer cannot be put down
        // to asking again too soon.
        advanceClock(30000);  // a video takes its 30 s
        Reply again = client->get(path, {{"uid", std::to_string(uid)}});
        if (once) {
            EXPECT_TRUE(again.refused()) << offer;
            EXPECT_EQ(again.chips(), balance) << offer;
        } else {
            ASSERT_TRUE(again.ok()) << offer;
            balance += amount;
            EXPECT_EQ(again.chips(), balance) << offer;
        }
    }
    // A uid of 0 and a missing uid are both refused with an ordinary error answer.
    EXPECT_TRUE(client->get("/freechips/likeus", {{"uid", "0"}}).refused());
    EXPECT_TRUE(client->get("/freechips/refill").refused());
}

TEST_F(StoresTest, NoCreditTakesABalancePastTheClientsLimit) {
    // Has to be set before restart, because start copies the settings into the new service.
    settings.startingChips = 2147483000;
    restart(":memory:");
    // The restart began an empty database in memory, so the guest from SetUp is gone and a new one
    // is needed.
    uid = client->newGuest("full@x.org");
    // 2147483000 + 1000 would pass 2147483647, the largest signed 32-bit number. The credit is
    // refused whole, not cut down to fit, while the 500 below ends at 2147483500.
    Reply r = buy(uid, kPack + "1", "1000", "GPA.9");
    EXPECT_TRUE(r.refused());
    EXPECT_EQ(r.chips(), 2147483000);
    EXPECT_TRUE(client->get("/freechips/refill", {{"uid", std::to_string(uid)}}).ok());  // 500 still fits
}

}  // namespace
}  // namespace hctest
