#pragma once
// The base of the game table: it holds the parsed table layout, plays the in-game sound when a table
// is built, drops the listeners of the table-game signals of GameProxySignals when the table is
// disposed, and can place a countdown at the layout's `timetext`.
//
// Disposing the table only detaches those signals (a second time changes nothing); the display tree
// stays for its owner to take off the screen. Panels built on a table ask isTableDisposed() before
// they act on a hub signal, so a panel left behind on a disposed table answers nothing of a later
// table.
#include <cstdint>
#include <memory>
#include <string>

#include "views/game/AbstractContainerView.h"

namespace rt {
class XmlDocument;
}
class NewCountDownView;

class TableVw : public AbstractContainerView {
public:
    using KindSelf = TableVw;
    using KindBase = AbstractContainerView;

    TableVw();
    ~TableVw() override;

    // The parsed table layout (ElementsInfo's document).
    const rt::XmlDocument& layout() const { return *gameScreen; }

    virtual void createGameFactory() {}
    void dispose() override;
    bool isTableDisposed() const { return _tableDisposed; }
    // Removes the stand-alone textures of the hand-strength bar and the blue chip.
    void unloadTextures();
    virtual void onSeatAllotted(int32_t seatID) { (void)seatID; }
    // With whereToStart above 0: a NewCountDownView of (state, whereToStart, customMsg) at `timetext`
    // (x by X_SCALE, y by Y_SCALE), kept in _countDownView and added, and the waiting cue.
    virtual void onCountDownTimer(int32_t state, int32_t whereToStart, const std::string& customMsg = "");
    virtual void startante(int32_t anteAmount) { (void)anteAmount; }
    virtual void matchCleanUp() {}
    // The ante of the hand in play as the service accepted it; 0 before any.
    virtual int32_t matchAnte() const { return 0; }

    const std::shared_ptr<NewCountDownView>& countDownView() const { return _countDownView; }

protected:
    const rt::XmlDocument* gameScreen;
    std::shared_ptr<NewCountDownView> _countDownView;

private:
    bool _tableDisposed = false;
};
