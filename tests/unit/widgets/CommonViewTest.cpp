/*
 * Checks how a screen treats the shared notification signal: constructing a view removes the
 * listeners already there, and cleanupSignals traces how many are present.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/Trace.h"
#include "models/MainModel.h"
#include "models/UserInfo.h"
#include "signals/ProxySignals.h"
#include "views/CommonView.h"

namespace {

TEST(CommonViewTest, NewScreenStartsWithoutNotificationListeners) {
    auto& signal = ProxySignals::getInstance().notificationReceivedSignal;
    int heard = 0;
    signal.add([&heard] { ++heard; });
    signal.add([&heard] { ++heard; });
    ASSERT_EQ(signal.numListeners(), 2u);

    // Listeners left from a previous screen must not hear events meant for the new one, so the
    // count drops to 0 and the dispatch below reaches nobody.
    auto view = std::make_shared<CommonView>();
    EXPECT_EQ(signal.numListeners(), 0u);
    signal.dispatch();
    EXPECT_EQ(heard, 0);
}

TEST(CommonViewTest, CleanupSignalsTracesTheListenerCount) {
    auto& model = MainModel::getInstance();
    // The model is a singleton, so its user is saved here and put back at the end.
    auto previous = model.userInfo;
    model.userInfo = std::make_shared<UserInfo>("ext", 4711);

    auto view = std::make_shared<CommonView>(std::any(42));
    auto& signal = ProxySignals::getInstance().notificationReceivedSignal;
    // Added after the view is built, since construction empties the signal; this single listener
    // gives the count of 1 in the trace.
    signal.add([] {});
    rt::TraceCapture trace;
    view->cleanupSignals();
    EXPECT_EQ(trace.lines(),
              (std::vector<std::string>{"CommonView : Message = cleanupSignals cleanupSignals count: 1"}));
    view->toggleAdVisible();  // a hook that does nothing here

    signal.removeAll();
    model.userInfo = previous;
}

}  // namespace
