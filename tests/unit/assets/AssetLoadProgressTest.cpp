/*
 * These tests drive AssetManager::loadQueue on a manual clock and check the progress values it
 * reports. Each test places files in the temporary directory, scripts their reads through a fake
 * file source, queues a folder and starts the load. Nothing moves until the loop is advanced, so a
 * test decides between which frames bytes arrive and can compare the whole list of reports. The
 * values start at 0.0 inside loadQueue, rise with reads and finished items, and reach 1.0 once.
 * The later tests cover refused loads, a load started from a report, and a listener that throws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "AssetTestSupport.h"
#include "data/FakeFileSource.h"

namespace {

using assettest::AssetFixture;
using assettest::Bytes;

class AssetLoadProgress : public AssetFixture {
protected:
    // Reads wait for the bytes the test feeds; each feed is taken in by the reader a few frames later.
    void feed(const std::string& path, const Bytes& all, size_t from, size_t to) {
        files.feed(path, Bytes(all.begin() + static_cast<std::ptrdiff_t>(from),
                               all.begin() + static_cast<std::ptrdiff_t>(to)));
        loop.advance(5);
    }
    void finish(const std::string& path) {
        files.finish(path);
        loop.advance(5);
    }
    // The file must exist in the application directory to be queued; its reads come from the fake.
    void place(const std::string& path, const Bytes& bytes) {
        write(path, bytes);
        files.declare(path, bytes.size());
    }

    rt::FakeFileSource files;
    std::vector<double> reported;
    AssetManager::ProgressCallback record = [this](double value) { reported.push_back(value); };
};

// The size check comes first because a fatal assertion leaves this helper, which keeps the loop
// from indexing past the end of a shorter list. The caller still runs on after such a failure.
void expectSequence(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_DOUBLE_EQ(actual[i], expected[i]) << "report " << i;
    // Together with the sort check below, one single 1.0 means it is the last report.
    EXPECT_EQ(std::count(actual.begin(), actual.end(), 1.0), 1);
    EXPECT_TRUE(std::is_sorted(actual.begin(), actual.end()));
}

TEST_F(AssetLoadProgress, ReportsZeroThenEachReadBelowTheNextStepThenExactlyOneAfterTheDocuments) {
    const Bytes png = assettest::pngBytes(8, 8);
    const std::string xmlText = assettest::atlasXml("sprite.png", {{"region", 0, 0, 4, 4}});
    const Bytes xml(xmlText.begin(), xmlText.end());
    place("sheet/sprite.png", png);
    place("sheet/sprite.xml", xml);
    assets.enqueue(rt::PackageFile("sheet"));
    bool regionAtOne = false;
    assets.loadQueue([&](double value) {
        record(value);
        // The lookup happens inside the callback, because the rule under test is that regions can
        // already be fetched when 1.0 arrives. Checking after the load would not show that.
        if (value == 1.0) regionAtOne = assets.getTexture("region") != nullptr;
    });
    EXPECT_EQ(reported, std::vector<double>{0.0});  // before loadQueue returned

    loop.advance(5);  // the timer starts the last queued item: the document
    feed("sheet/sprite.xml", xml, 0, xml.size() / 2);
    feed("sheet/sprite.xml", xml, xml.size() / 2, xml.size());
    finish("sheet/sprite.xml");
    // The integer division matches the one used for the feed, so an odd file size still gives the
    // exact fraction that was read.
    const double half = double(xml.size() / 2) / double(xml.size());
    feed("sheet/sprite.png", png, 0, png.size() / 4);
    feed("sheet/sprite.png", png, png.size() / 4, png.size());
    finish("sheet/sprite.png");
    const double quarter = double(png.size() / 4) / double(png.size());

    // The files open in reverse listing order, and the picture is not opened until the document
    // has been read.
    EXPECT_EQ(files.opened(), (std::vector<std::string>{"sheet/sprite.xml", "sheet/sprite.png"}));
    expectSequence(reported, {0.0, 0.5 * half * 0.99, 0.5 * 0.99, 0.5, 0.5 + 0.5 * quarter * 0.99,
                              0.5 + 0.5 * 0.99, 1.0});
    EXPECT_TRUE(regionAtOne);
    EXPECT_FALSE(assets.isLoading());
}

TEST_F(AssetLoadProgress, EmptyQueueReportsOneAtOnce) {
    assets.loadQueue(record);
    EXPECT_EQ(reported, std::vector<double>{1.0});
    EXPECT_FALSE(assets.isLoading());
    EXPECT_TRUE(assets.getTextureNames().empty());
}

TEST_F(AssetLoadProgress, EmptyFileReportsNoReadProgressAndIsAnErrorOfItsItem) {
    place("pics/empty.png", {});
    files.finish("pics/empty.png");
    assets.enqueue(rt::PackageFile("pics"));
    assets.loadQueue(record);
    runWhileLoading(assets);

    expectSequence(reported, {0.0, 1.0});
    EXPECT_FALSE(assets.isTextureLoaded("empty"));
    auto lines = logLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("IO error: ", 0) == 0; }));
}

TEST_F(AssetLoadProgress, FailsAtOnceWithoutARenderingContextAndKeepsTheQueue) {
    place("pics/one.png", assettest::pngBytes(2, 2));
    assets.enqueue(rt::PackageFile("pics"));
    {
        // Only the fixture's root was told that its context exists, so this one makes loadQueue
        // throw. The inner scope ends its life before the checks below.
        rt::DisplayRoot fresh(loop, 480, 800);  // current now, and it has drawn no frame yet
        EXPECT_THROW(assets.loadQueue(record), std::logic_error);
    }
    // The refusal comes before any effect: there is not even a 0.0 report, the item stays queued
    // for a later try, and no file was opened.
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(assets.numQueuedAssets(), 1u);
    EXPECT_TRUE(files.opened().empty());
}

TEST_F(AssetLoadProgress, SecondLoadWhileOneRunsIsRefused) {
    place("pics/one.png", assettest::pngBytes(2, 2));
    assets.enqueue(rt::PackageFile("pics"));
    assets.loadQueue(record);
    std::vector<double> other;
    // The refused call must leave the running load alone: its callback is never called, and the
    // first listener still gets 1.0.
    EXPECT_THROW(assets.loadQueue([&](double v) { other.push_back(v); }), std::logic_error);
    files.finish("pics/one.png");
    files.feed("pics/one.png", assettest::pngBytes(2, 2));
    runWhileLoading(assets);
    EXPECT_TRUE(other.empty());
    EXPECT_EQ(reported.back(), 1.0);
    EXPECT_TRUE(assets.isTextureLoaded("one"));
}

TEST_F(AssetLoadProgress, NextLoadMayStartFromTheReportOfOne) {
    write("first/one.png", assettest::pngBytes(2, 2));
    write("second/two.png", assettest::pngBytes(2, 2));
    assets.enqueue(rt::PackageFile("first"));
    std::vector<double> second;
    files.setContent("first/one.png", assettest::pngBytes(2, 2));
    files.setContent("second/two.png", assettest::pngBytes(2, 2));
    assets.loadQueue([&](double value) {
        reported.push_back(value);
        // Only the final report may start the next load. Doing so at 0.0 or 0.99 would hit the
        // refusal for a load that is still running.
        if (value != 1.0) return;
        assets.enqueue(rt::PackageFile("second"));
        assets.loadQueue([&](double v) { second.push_back(v); });
    });
    // One call covers both loads, because the second starts inside the frame that reports 1.0 and
    // isLoading is true again when the loop condition is next tested.
    runWhileLoading(assets);
    // A single item owns the whole range, and its content arrives in one read, so the only value
    // in between is 1 x 0.99.
    EXPECT_EQ(reported, (std::vector<double>{0.0, 0.99, 1.0}));
    EXPECT_EQ(second, (std::vector<double>{0.0, 0.99, 1.0}));
    EXPECT_TRUE(assets.isTextureLoaded("two"));
}

TEST_F(AssetLoadProgress, ListenerThatThrowsDoesNotStopTheLoad) {
    write("pics/one.png", assettest::pngBytes(2, 2));
    files.setContent("pics/one.png", assettest::pngBytes(2, 2));
    assets.enqueue(rt::PackageFile("pics"));
    assets.loadQueue([&](double value) {
        reported.push_back(value);
        // This throws on every report, including the 0.0 made inside loadQueue itself, so the
        // manager has to catch it there as well as in later frames. The value is stored first so
        // that the sequence can still be checked.
        throw std::runtime_error("listener fault");
    });
    runWhileLoading(assets);
    EXPECT_EQ(reported, (std::vector<double>{0.0, 0.99, 1.0}));
    EXPECT_TRUE(assets.isTextureLoaded("one"));
    EXPECT_TRUE(assets.lastLoadError().empty());
}

}  // namespace
