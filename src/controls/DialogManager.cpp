/*
 * Keeps one static queue of pop-ups and hands its front entry to the toolkit's pop-up manager. A
 * cleared canProcess flag means the front entry is on screen; closing that entry sets the flag
 * again and shows the next one. State is brought up to date before the pop-up manager is called,
 * because its listeners may call back into this class.
 */
#include "controls/DialogManager.h"

#include <algorithm>
#include <utility>

#include "ui/PopUpManager.h"

DialogManager::State& DialogManager::state() {
    static State s;
    return s;
}

rt::PopUpManager& DialogManager::popUps() {
    return rt::PopUpManager::instance();
}

void DialogManager::createPopUp(std::shared_ptr<rt::DisplayObject> popUp, bool model) {
    if (!popUp) return;
    state().queue.push_back({std::move(popUp), model});
    showHead();
}

void DialogManager::showHead() {
    // The flag is cleared before addPopUp, so a pop-up queued by a listener waits its turn.
    auto& s = state();
    if (s.queue.empty() || !s.canProcess) return;
    s.canProcess = false;
    s.isLastPopUp = true;
    // A copy: showing it may run listeners that change the queue.
    Entry head = s.queue.front();
    popUps().addPopUp(head.popUp, head.modal, true);
}

bool DialogManager::deletePopUp(const rt::DisplayObject* popUp) {
    auto& s = state();
    if (!popUp || s.queue.empty()) return false;
    bool showing = !s.canProcess;
    if (showing && s.queue.front().popUp.get() == popUp) {
        // The local copy keeps the pop-up alive through removePopUp after it has left the queue.
        Entry head = std::move(s.queue.front());
        s.queue.pop_front();
        s.canProcess = true;
        s.isLastPopUp = false;
        popUps().removePopUp(head.popUp.get());
        showHead();
        return true;
    }
    // While the head is showing the search starts behind it, as the head was already compared
    // above.
    auto waiting = std::find_if(s.queue.begin() + (showing ? 1 : 0), s.queue.end(),
                                [popUp](const Entry& e) { return e.popUp.get() == popUp; });
    if (waiting == s.queue.end()) return false;
    s.queue.erase(waiting);
    return true;
}

bool DialogManager::containsPopUp(const rt::DisplayObject* popUp) {
    return popUps().isPopUp(popUp);
}

void DialogManager::deleteAll() {
    auto& s = state();
    bool showing = !s.canProcess;
    auto queue = std::move(s.queue);
    // A moved-from deque has no guaranteed content, hence the explicit clear.
    s.queue.clear();
    s.canProcess = true;
    s.isLastPopUp = false;
    if (showing && !queue.empty()) popUps().removePopUp(queue.front().popUp.get());
}

bool DialogManager::canProcess() {
    return state().canProcess;
}

bool DialogManager::isLastPopUp() {
    return state().isLastPopUp;
}

size_t DialogManager::queueLength() {
    return state().queue.size();
}
