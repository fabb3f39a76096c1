#pragma once
// The in-memory state that screens, the table and the service adapters share: the signed-in player,
// the next screen to show, the UI theme in force and a few flags. Nothing here is persisted; the
// local store keeps its own copy of the player record.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Event.h"
#include "core/Signal.h"
#include "models/IMatchSettlement.h"
#include "models/ScreenClass.h"
#include "models/TcpPlayerObj.h"
#include "models/UserInfo.h"

class AppTheme;

class MainModel : public rt::EventDispatcher {
    // Only getInstance() can name the guard, so only it can pass a real one. The constructor stays
    // public so that a wrong construction (with a null guard) fails loudly instead of silently making
    // a second model.
    struct Guard {};

public:
    // The one model, created on first use.
    static MainModel& getInstance();

    explicit MainModel(const Guard* guard);
    ~MainModel() override;

    // Drops the account-update subscription.
    void cleanup();

    // The balance a service answer reported for the signed-in player: the record in memory takes it
    // and so does the stored copy, so that a relaunch starts from the balance the service last gave.
    // False, changing nothing, when no player is signed in or the amount is not a whole balance.
    bool setUserChips(double chips);

    const ScreenClass& getNextView() const { return _nextView; }
    void setNextView(ScreenClass screen) { _nextView = std::move(screen); }
    int32_t getMySeatID() const { return _mySeatID; }
    void setMySeatID(int32_t seatId) { _mySeatID = seatId; }

    // The signed-in player; none until a login or a remembered player sets it, replaced whole each time.
    std::shared_ptr<UserInfo> userInfo;
    std::shared_ptr<AppTheme> CurrentTheme;
    // The screen and the stage are referred to, never owned.
    std::weak_ptr<void> CurrentView;
    bool is3CP = false;
    // Every player's bets of the hand; empty when there is none.
    std::vector<TcpPlayerObj> tcpPlayerArray;
    std::shared_ptr<IMatchSettlement> matchSettlement;
    std::shared_ptr<void> buyInInfo;
    bool isDemo = false;
    bool IsLanguageChanged = false;
    std::string MailId;
    std::weak_ptr<void> stage;
    int32_t DestinationSelected = 3;
    int32_t CompartmentSelected = 1002;

private:
    void onAccountUpdated(double chips, int32_t gold);
    void onInventoryUpdated() {}
    void sendAccountUpdated(const std::string& what);

    ScreenClass _nextView;
    int32_t _mySeatID = 0;
    rt::Connection _accountUpdate;
    rt::Connection _inventoryUpdate;
};
