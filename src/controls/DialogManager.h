#pragma once
// A queue of modal pop-ups shown one at a time, in the order they were queued, through the toolkit's
// pop-up manager. The head of the queue is the one on screen; the others wait their turn.
#include <deque>
#include <memory>

#include "display/DisplayObject.h"

namespace rt {
class PopUpManager;
}

class DialogManager {
public:
    // Queues a pop-up, modal or not (its own flag), centred; shows it at once when nothing of the queue
    // is showing. A null pop-up is ignored.
    static void createPopUp(std::shared_ptr<rt::DisplayObject> popUp, bool model = true);
    // The pop-up on screen is closed and the next one shown; a waiting one is dropped without being
    // shown. False, changing nothing, for a pop-up that is not in the queue.
    static bool deletePopUp(const rt::DisplayObject* popUp);
    // Whether the pop-up manager currently shows that object.
    static bool containsPopUp(const rt::DisplayObject* popUp);
    // Empties the queue: the pop-up on screen is closed, the waiting ones dropped.
    static void deleteAll();

    // True when no pop-up of the queue is showing.
    static bool canProcess();
    // True while the head is showing.
    static bool isLastPopUp();
    // Pop-ups in the queue, the one showing included.
    static size_t queueLength();

private:
    struct Entry {
        std::shared_ptr<rt::DisplayObject> popUp;
        bool modal = true;
    };
    struct State {
        std::deque<Entry> queue;
        bool canProcess = true;
        bool isLastPopUp = false;
    };

    static State& state();
    static rt::PopUpManager& popUps();
    static void showHead();
};
