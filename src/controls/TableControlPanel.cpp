/*
 * Holds the life cycle shared by the round panels: the control container is placed on the table,
 * slid in, slid out and finally removed, while round answers are filtered before a panel acts on
 * them. The table is held weakly and checked through tableIsLive before an error is raised. The
 * container pointer doubles as state, since the slide and removal steps do nothing once it is
 * null.
 */
#include "controls/TableControlPanel.h"

#include "core/Trace.h"
#include "display/Tween.h"
#include "display/Tweens.h"
#include "net/HttpRequest.h"
#include "signals/GameServerProxy.h"
#include "signals/NewGameProxySignals.h"
#include "utils/ElementsInfo.h"
#include "views/game/tableview/TableVw.h"

TableControlPanel::TableControlPanel(const std::shared_ptr<TableVw>& tableVw)
    : _tableVw(tableVw), _gameScreen(&ElementsInfo::getInstance().gameScreen()) {
    _panelContainer = std::make_shared<rt::Sprite>();
    _panelContainer->setName("_panelContainer");
    const rt::Point at = place("panelContainer");
    _panelContainer->setPosition(at.x, at.y);
    // The container becomes the table's child and not the panel's, so disposing the panel's own
    // children would miss it; cleanUp has to remove it explicitly.
    if (tableVw) tableVw->addChild(_panelContainer);
}

TableControlPanel::~TableControlPanel() {
    if (_panelContainer) rt::Tweens::removeTweens(_panelContainer.get());
}

rt::Point TableControlPanel::place(const std::string& element) const {
    return ElementsInfo::getInstance().place(element);
}

bool TableControlPanel::tableIsLive() {
    auto table = _tableVw.lock();
    // Both tests are needed: the weak pointer reveals a destroyed table, the flag one that is
    // disposed but still referenced elsewhere.
    if (table && !table->isTableDisposed()) return true;
    _hubConnections.disconnectAll();
    return false;
}

void TableControlPanel::slideIn(double seconds, rt::Transition transition) {
    if (!_panelContainer) return;
    const double x = _panelContainer->x();
    // For a place at x 100 the container jumps to 500 and then moves back to 100.
    _panelContainer->setX(x + SLIDE_DISTANCE);
    rt::Tweens::tween(_panelContainer, seconds, transition)->moveTo(x, _panelContainer->y());
}

void TableControlPanel::collapsePanel(double seconds, rt::Transition transition) {
    if (!_panelContainer) return;
    // A slide-in still running would pull x the other way. Stopped at x 250, the container leaves
    // from there and ends at 650.
    rt::Tweens::removeTweens(_panelContainer.get());
    // The completion handler must not keep the panel alive; if the panel is gone by then, it does
    // nothing.
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    rt::Tweens::tween(_panelContainer, seconds, transition)
        ->moveTo(_panelContainer->x() + SLIDE_DISTANCE, _panelContainer->y())
        .onComplete([self] {
            if (auto panel = std::static_pointer_cast<TableControlPanel>(self.lock()))
                panel->removeContainer();
        });
}

void TableControlPanel::removeContainer() {
    if (!_panelContainer) return;
    // The member is emptied before the removal, so a call that comes back here during disposal
    // returns early, while the local pointer keeps the container alive until the end.
    auto container = std::move(_panelContainer);
    container->removeFromParent(true);
}

void TableControlPanel::detachFromLoader() {
    if (auto& loader = GameServerProxy::getInstance().myLoader) loader->removeEventListenersOf(this);
}

bool TableControlPanel::isForCurrentGame(const rt::Json& answer, const std::string& handler) {
    const rt::Json* gameId = rt::jsonMember(answer, "gameid");
    if (!gameId || gameId->is_null()) return true;
    const std::string& current = GameServerProxy::getInstance().gameId();
    const auto answered = rt::jsonText(*gameId);
    // Ids are compared as text: "41" does not match a current "42", and neither would "042". An id
    // that cannot be read as text counts as another game's and is traced as "?".
    if (answered && *answered == current) return true;
    rt::trace(handler + " : the answer of game " + answered.value_or("?") + " is not for game " + current +
                  ", dropped",
              rt::TraceLevel::Warning);
    return false;
}

std::optional<rt::Json> TableControlPanel::roundAnswer(rt::Event& event, const std::string& handler) {
    const auto* request = rt::HttpRequest::from(event);
    auto answer = request ? rt::parseJson(request->data()) : std::nullopt;
    if (!answer || !answer->is_object()) {
        rt::trace(handler + " : the answer is no JSON object");
        return std::nullopt;
    }
    if (!isForCurrentGame(*answer, handler)) return std::nullopt;
    return answer;
}

void TableControlPanel::raiseGameError(const std::string& message) {
    if (!tableIsLive()) {
        rt::trace(message + " : the table is gone, no game error raised");
        return;
    }
    NewGameProxySignals::getInstance().sendGameErrorSignal(message);
}

void TableControlPanel::cleanUp() {
    // Listeners go first, so no hub signal reaches a half-dismantled panel. The tweens must go
    // before removeContainer, which clears the pointer used to find them. Each step tolerates a
    // repeat, so calling this before dispose is fine.
    _hubConnections.disconnectAll();
    if (_panelContainer) rt::Tweens::removeTweens(_panelContainer.get());
    removeContainer();
    _tableVw.reset();
    _gameScreen = nullptr;
}

void TableControlPanel::dispose() {
    if (isDisposed()) return;
    cleanUp();
    rt::Sprite::dispose();
}
