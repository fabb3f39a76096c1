/*
 * Takes the help viewer through its life on a manually advanced loop: opening, loading, paging and
 * teardown. The fixture's factory hands the viewer a web view backed by an ExternalBrowser and
 * remembers that view, so a test can compare what the viewer shows with what the browser was asked
 * for. A request reaches the browser at once, but the loaded notice waits for the loop, so a test
 * has to advance the loop before the busy indicator goes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "core/Trace.h"
#include "device/ExternalBrowser.h"
#include "display/Button.h"
#include "display/Sprite.h"
#include "display/Touch.h"
#include "ui/Header.h"
#include "ui/PopUpManager.h"
#include "utils/BrowserStageWebView.h"
#include "utils/BusyIndicator.h"
#include "utils/CustomStageWebView.h"

namespace {

using widgets::WidgetFixture;

class HelpPageViewerTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        parent = stage().addChild(std::make_shared<rt::Sprite>());
        // The factory is static, so it must be in place before open() builds a viewer, and it
        // captures this fixture.
        CustomStageWebView::setWebViewFactory([this] {
            auto view = std::make_unique<BrowserStageWebView>(browser, &loop());
            // A borrowed pointer: ownership passes to the caller with the return, so lastView is
            // usable only while that view lives.
            lastView = view.get();
            return view;
        });
    }
    void TearDown() override {
        // Cleared first, because the lambda would otherwise outlive the fixture it captured and
        // stay in static state for later tests.
        CustomStageWebView::setWebViewFactory(nullptr);
        // Must come before the base TearDown, which destroys the display root.
        parent->removeFromParent();
        WidgetFixture::TearDown();
    }

    std::shared_ptr<CustomStageWebView> open(std::vector<std::string> urls, std::function<void()> back = {}) {
        auto viewer =
            std::make_shared<CustomStageWebView>(parent, std::move(urls), "GAME HELP", std::move(back));
        parent->addChild(viewer);
        return viewer;
    }

    void tap(const rt::DisplayObject& target) {
        // Bounds are taken in stage coordinates because processTouch goes through the stage. A box
        // at x 400 and 76 wide is touched at 438. An overlay covering that point could take the
        // touch instead.
        rt::Rectangle box = target.getBounds(&stage());
        double x = box.x + box.width / 2, y = box.y + box.height / 2;
        stage().processTouch(2, rt::TouchPhase::Began, x, y, 0);
        stage().processTouch(2, rt::TouchPhase::Ended, x, y, 10);
    }

    rt::ExternalBrowser browser;
    BrowserStageWebView* lastView = nullptr;
    std::shared_ptr<rt::Sprite> parent;
};

TEST(BrowserStageWebViewTest, PageGoesToTheBrowserAndLoadsOnTheNextFrame) {
    auto& loop = widgets::SharedLoop::get().loop;
    rt::ExternalBrowser browser;
    BrowserStageWebView view(browser, &loop);
    int loaded = 0;
    view.setLoadedHandler([&loaded] { ++loaded; });
    view.loadURL("https://help.example.org/3cp.html");
    EXPECT_EQ(browser.requests(), (std::vector<std::string>{"https://help.example.org/3cp.html"}));
    EXPECT_EQ(loaded, 0);  // never inside the call
    loop.advance(20);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(view.location(), "https://help.example.org/3cp.html");

    view.loadURL("https://help.example.org/2.html");
    view.dispose();
    view.dispose();
    // The request for 2.html was still waiting for its frame when the view was disposed, so this
    // advance would expose a late notice.
    loop.advance(20);
    EXPECT_EQ(loaded, 1);  // a disposed view tells nothing
    view.loadURL("https://help.example.org/3.html");
    // The two are 3cp.html and 2.html; loading 3.html after dispose adds none.
    EXPECT_EQ(browser.requests().size(), 2u);
}

TEST_F(HelpPageViewerTest, HeaderBackButtonAndBusyIndicatorUntilThePageLoads) {
    int backs = 0;
    auto viewer = open({"https://help.example.org/a"}, [&backs] { ++backs; });

    ASSERT_NE(viewer->header(), nullptr);
    EXPECT_EQ(viewer->header()->parent(), parent.get());
    EXPECT_EQ(viewer->header()->title(), "GAME HELP");
    EXPECT_DOUBLE_EQ(viewer->header()->width(), 480);
    ASSERT_EQ(viewer->header()->leftItems().size(), 1u);
    EXPECT_EQ(viewer->header()->leftItems()[0], viewer->backButton());
    EXPECT_EQ(viewer->nextButton(), nullptr);  // one address: never a next button

    ASSERT_NE(lastView, nullptr);
    EXPECT_TRUE(lastView->isStageAttached());
    EXPECT_TRUE(lastView->hasFocus());
    EXPECT_DOUBLE_EQ(lastView->viewPort().y, viewer->header()->minHeight());
    EXPECT_DOUBLE_EQ(lastView->viewPort().width, 480);

    // This shared pointer keeps the indicator alive after the viewer drops it, so its disposed
    // state can still be read below.
    auto busy = viewer->busyIndicator();
    ASSERT_NE(busy, nullptr);
    EXPECT_TRUE(rt::PopUpManager::instance().isPopUp(busy.get()));
    loop().advance(20);
    EXPECT_EQ(viewer->busyIndicator(), nullptr);
    EXPECT_FALSE(rt::PopUpManager::instance().isPopUp(busy.get()));
    EXPECT_TRUE(busy->isDisposed());

    tap(*viewer->backButton());
    EXPECT_EQ(backs, 1);
}

TEST_F(HelpPageViewerTest, NextButtonGoesWhenTheLastPageIsAskedFor) {
    auto viewer = open({"https://h/1", "https://h/2", "https://h/3"});
    ASSERT_NE(viewer->nextButton(), nullptr);
    EXPECT_EQ(viewer->header()->rightItems().size(), 1u);
    loop().advance(20);  // the first page has loaded: the busy indicator's overlay is gone

    tap(*viewer->nextButton());
    EXPECT_EQ(viewer->pageIndex(), 1u);
    ASSERT_NE(viewer->nextButton(), nullptr);
    // Held locally because this tap makes the viewer give up its button while the touch is still
    // being handled.
    auto next = viewer->nextButton();
    tap(*next);
    // The index counts from zero, so 2 is the last of three pages.
    EXPECT_EQ(viewer->pageIndex(), 2u);
    EXPECT_EQ(viewer->nextButton(), nullptr);
    EXPECT_TRUE(viewer->header()->rightItems().empty());
    EXPECT_EQ(browser.requests(), (std::vector<std::string>{"https://h/1", "https://h/2", "https://h/3"}));
}

TEST_F(HelpPageViewerTest, CleanupTakesEverythingDownOnce) {
    int backs = 0;
    auto viewer = open({"https://h/1", "https://h/2"}, [&backs] { ++backs; });
    // These are fetched before cleanup so that the end state of each object can be checked once
    // the viewer has let go of it.
    auto header = viewer->header();
    auto back = viewer->backButton();
    auto busy = viewer->busyIndicator();
    BrowserStageWebView* view = lastView;

    viewer->cleanup();
    viewer->cleanup();
    EXPECT_EQ(header->parent(), nullptr);
    EXPECT_TRUE(header->isDisposed());
    EXPECT_TRUE(back->isDisposed());
    EXPECT_FALSE(rt::PopUpManager::instance().isPopUp(busy.get()));
    EXPECT_EQ(viewer->webView(), nullptr);
    (void)view;  // disposed with the viewer: its loaded notice must not reach the viewer
    // The first page had not reported yet when cleanup ran, so this frame is where a stray notice
    // would arrive.
    loop().advance(20);
    // Dispatched by hand, since the button left the stage with its header and a tap could not find
    // it. The count stays 0 only if the viewer no longer listens.
    back->dispatchEventWith("triggered", true);
    EXPECT_EQ(backs, 0);
    viewer->removeFromParent(true);
}

TEST_F(HelpPageViewerTest, WithoutAWebViewTheViewerSaysSoAndLeavesNoSpinner) {
    CustomStageWebView::setWebViewFactory(nullptr);
    // Capture has to begin before open(), as the message is written while the viewer is being
    // opened.
    rt::TraceCapture trace;
    auto viewer = open({"https://h/1"});
    EXPECT_TRUE(trace.contains("CustomStageWebView : Message = "));
    EXPECT_EQ(viewer->busyIndicator(), nullptr);
    EXPECT_EQ(rt::PopUpManager::instance().numPopUps(), 0u);
    viewer->cleanup();
}

}  // namespace
