// What the base gives every screen mediator besides joining rooms: the back key only between its
// install and its removal, the login start with a fresh manager for each further start, and the
// administrator's message that goes by itself after three seconds.
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "app/SNManagerFactory.h"
#include "controls/DialogManager.h"
#include "display/TextField.h"
#include "signals/GameProxySignals.h"
#include "views/popup/GenericPopup.h"
#include "viral/SNManager.h"

namespace {

using lobbytest::LobbyFixture;

// A screen mediator that opens the base's protected calls to the test.
class ProbeMediator : public AbstractBaseMediator {
public:
    using AbstractBaseMediator::cleanup;
    using AbstractBaseMediator::PostConstruct;
    using AbstractBaseMediator::startLoginProcess;
    // Hands out a reference to the pointer held by the base, so a test that wants to keep one
    // manager across a second login start has to copy it.
    const std::shared_ptr<SNInterface>& manager() const { return _snManagerObj; }
    int backKeys = 0;

protected:
    void onDeviceBackButtonTapped(rt::KeyboardEvent&) override { ++backKeys; }
};

// Writes each call into a list that belongs to the test. A list shared by several managers shows
// the order of calls across them, which a counter inside one manager could not.
class CountingManager : public SNManager {
public:
    explicit CountingManager(std::vector<std::string>& calls) : _calls(calls) {}
    void Initialize() override { _calls.push_back("Initialize"); }
    void login(bool isNewUser) override { _calls.push_back(isNewUser ? "login new" : "login"); }

private:
    std::vector<std::string>& _calls;
};

class BaseMediatorTest : public LobbyFixture {
protected:
    // The factory outlives the test, and the maker registered below holds references to that
    // test's locals, so it has to be taken out before another test can ask for a guest manager.
    // This cleanup runs before the base's, while the stage and the loop still exist.
    void TearDown() override {
        SNManagerFactory::resetSNManager();
        SNManagerFactory::registerManager(Constants::GUEST_LOGIN_OPTION, nullptr);
        DialogManager::deleteAll();
        LobbyFixture::TearDown();
    }
    ProbeMediator mediator;
};

TEST_F(BaseMediatorTest, TheBackKeyReachesTheMediatorOnlyBetweenInstallAndRemoval) {
    struct Press {
        std::uint32_t key;
        bool heard;
    };
    pressKey(rt::Keyboard::BACK);
    EXPECT_EQ(mediator.backKeys, 0);
    mediator.PostConstruct();
    int expected = 0;
    // With the true and false values in this table the running total goes 1, 2, 2, 2: the first
    // two keys count and the last two leave it alone.
    for (const Press& p : {Press{rt::Keyboard::BACK, true}, Press{rt::Keyboard::ESCAPE, true},
                           Press{rt::Keyboard::MENU, false}, Press{36, false}}) {
        rt::KeyboardEvent down(rt::Events::KEY_DOWN, p.key);
        stage().dispatchEvent(down);
        expected += p.heard;
        EXPECT_EQ(mediator.backKeys, expected) << p.key;
        // A key the mediator takes keeps the platform's own action away.
        EXPECT_EQ(down.isDefaultPrevented(), p.heard) << p.key;
    }
    // The total stays at 2 after this, although the same key was heard before.
    mediator.cleanup();
    pressKey(rt::Keyboard::BACK);
    EXPECT_EQ(mediator.backKeys, expected);
}

TEST_F(BaseMediatorTest, EachFurtherLoginStartGetsAManagerMadeForTheOptionInForce) {
    std::vector<std::string> calls;
    int made = 0;
    SNManagerFactory::registerManager(Constants::GUEST_LOGIN_OPTION, [&] {
        ++made;
        return std::make_shared<CountingManager>(calls);
    });
    mediator.startLoginProcess(true);  // no option chosen: no manager, no login
    EXPECT_FALSE(mediator.manager());
    AppInfo::loginOption = Constants::GUEST_LOGIN_OPTION;
    mediator.startLoginProcess(true);
    // This is a copy, not a reference. It keeps the first manager alive, so the second cannot be
    // placed at the same address and make the comparison below fail by chance.
    auto first = mediator.manager();
    mediator.startLoginProcess(false);
    EXPECT_NE(mediator.manager(), first);
    EXPECT_EQ(made, 2);
    // Initialize comes before login on both starts, and the flag given to startLoginProcess
    // arrives at the manager unchanged: true gives "login new", false gives "login".
    EXPECT_EQ(calls, (std::vector<std::string>{"Initialize", "login new", "Initialize", "login"}));
}

TEST_F(BaseMediatorTest, TheAdministratorsMessageGoesByItselfAfterThreeSeconds) {
    mediator.PostConstruct();
    // The third argument is a text key. The body shows its text and the header the same text in
    // capitals, so the title passed here appears nowhere.
    GameProxySignals::getInstance().admMsg(57, "ignored title", "gameerror");
    auto* layer = rt::PopUpManager::instance().layer();
    ASSERT_TRUE(layer);
    auto* popup = dynamic_cast<GenericPopup*>(layer->findByName(AbstractBaseMediator::ADMIN_POPUP_NAME));
    ASSERT_TRUE(popup);
    const std::string text = TextHandler::getInstance().getText("gameerror");
    EXPECT_EQ(popup->body()->text(), text);
    std::string upper = text;
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(popup->header()->text(), upper);
    // The two steps stand on either side of the limit: at 2900 ms the popup is still there, at
    // 3100 ms it is gone.
    loop().advance(2900);
    EXPECT_TRUE(layer->findByName(AbstractBaseMediator::ADMIN_POPUP_NAME));
    loop().advance(200);
    EXPECT_FALSE(layer->findByName(AbstractBaseMediator::ADMIN_POPUP_NAME));
}

}  // namespace
