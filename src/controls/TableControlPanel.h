#pragma once
// What the ante and the play panels share: the table they lay their controls on, the container of
// those controls (added straight to the table at the layout's `panelContainer`), its slide in and
// out, and the rules that keep a panel from reaching anything after it is gone:
// - the panel's hub listeners are scoped connections, dropped by cleanUp(), dispose() and the
//   destructor;
// - a hub signal that reaches a panel whose table is gone or disposed is ignored and disconnects it,
//   so a panel left behind answers nothing of a later table;
// - an answer that names a game other than the client's current one is dropped, so a late answer of
//   an earlier game reaches nothing of the game now in play (a panel still on a live table then
//   raises the game error: its hand cannot go on);
// - a request that fails, and an answer the hand cannot go on from, end in a game error, so a hand
//   never waits for an answer that will not come.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Signal.h"
#include "display/Sprite.h"
#include "display/Transitions.h"
#include "net/Json.h"

namespace rt {
class Event;
class XmlDocument;
}  // namespace rt
class TableVw;

class TableControlPanel : public rt::Sprite {
public:
    // How far the container slides off to the right.
    static constexpr double SLIDE_DISTANCE = 400;

    explicit TableControlPanel(const std::shared_ptr<TableVw>& tableVw);
    ~TableControlPanel() override;

    // Disposes whatever control of the panel is still on the table, stops listening to the hubs and
    // forgets the table and the layout.
    virtual void cleanUp();
    void dispose() override;

    // The container of the controls; null once it has slid out or the panel is cleaned up.
    std::shared_ptr<rt::Sprite> _panelContainer;

protected:
    // The layout place of an element by the rule (x by the width ratio, y by the height ratio).
    rt::Point place(const std::string& element) const;
    // Whether the panel still has a live table to act for; when not, it stops listening.
    bool tableIsLive();
    // Slides the container from SLIDE_DISTANCE to the right of its place back to it.
    void slideIn(double seconds, rt::Transition transition);
    // Slides the container SLIDE_DISTANCE to the right of where it stands, then takes it off the
    // table, disposes it and forgets it.
    void collapsePanel(double seconds, rt::Transition transition);
    // Takes this panel's completion handler off the game-round client's current request.
    void detachFromLoader();
    // False, with a trace naming the handler, when the answer carries a `gameid` that is not the
    // game-round client's current game; an answer without one counts as the current game's.
    static bool isForCurrentGame(const rt::Json& answer, const std::string& handler);
    // A round's answer when it is a JSON object of the current game; else nothing (traced, naming the
    // handler): the hand cannot go on from it.
    static std::optional<rt::Json> roundAnswer(rt::Event& event, const std::string& handler);
    // The round's request came to nothing the hand can go on from: a game error, which the table
    // answers with its popup. A panel whose table is gone or disposed raises nothing, so no later
    // table hears of an earlier table's failure.
    void raiseGameError(const std::string& message);

    std::weak_ptr<TableVw> _tableVw;
    const rt::XmlDocument* _gameScreen;
    rt::ScopedConnections _hubConnections;

private:
    void removeContainer();
};
