/*
 * Drives rt::FileReader by a manual clock, so each test decides when reading moves on: load only
 * starts a read, and frames then steps the loop while a Log turns the reader's events into short
 * strings. The first tests read real files from a temporary application directory; later ones
 * install a FakeFileSource that hands out sizes, bytes and failures on demand. Comparing the whole
 * list of lines checks order and number at once, so an extra event fails a test just as a missing
 * one does.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "core/ErrorEvent.h"
#include "core/Loop.h"
#include "data/FakeFileSource.h"
#include "data/FileReader.h"
#include "data/ProgressEvent.h"

namespace {

// "progress 4/10", "complete 10", "ioError 2".
struct Log {
    std::vector<std::string> lines;

    // The listeners hold this log and the reader by reference, so neither may be moved or
    // destroyed while events can still arrive.
    void attach(rt::FileReader& reader) {
        reader.addEventListener(rt::FileReader::PROGRESS, [this](rt::Event& e) {
            // Listeners receive the base Event; the cast relies on PROGRESS carrying a
            // ProgressEvent.
            auto& p = static_cast<rt::ProgressEvent&>(e);
            lines.push_back("progress " + std::to_string(p.bytesLoaded()) + "/" +
                            std::to_string(p.bytesTotal()));
        });
        reader.addEventListener(rt::FileReader::COMPLETE, [this, &reader](rt::Event&) {
            // The size is taken from the reader, not the event, so the bytes must be in place by
            // the time COMPLETE is sent.
            lines.push_back("complete " + std::to_string(reader.bytes().size()));
        });
        reader.addEventListener(rt::FileReader::IO_ERROR, [this](rt::Event& e) {
            lines.push_back("ioError " + std::to_string(static_cast<rt::ErrorEvent&>(e).errorID()));
        });
    }
};

struct Reading : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    // Built from clock, which must therefore stay declared above it.
    rt::Loop loop{clock};
    testutil::TempDir dir;

    void SetUp() override {
        // Most readers here are built without naming a loop, so this one has to be current before
        // the test body runs.
        loop.makeCurrent();
        rt::PackageFile::setApplicationDirectory(dir.path());
    }
    // The directory is a static setting that would outlast the test, so it is cleared before dir
    // is destroyed.
    void TearDown() override { rt::PackageFile::setApplicationDirectory({}); }
    void frames(int n) {
        // Separate steps instead of one long advance, because the tests count chunks by frame.
        for (int i = 0; i < n; ++i) loop.advance(16);
    }
};

TEST_F(Reading, ReadsInChunksWithProgressThenCompletes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before load looks for it.
    std::ofstream(dir.path() / "data.bin", std::ios::binary) << "0123456789";
    rt::FileReader reader;
    // Ten bytes in chunks of 4 arrive as 4, 8 and 10, the last chunk holding only 2.
    reader.setChunkSize(4);
    Log log;
    log.attach(reader);
    reader.load("app:/data.bin");
    EXPECT_TRUE(log.lines.empty());  // never inside load()
    EXPECT_TRUE(reader.loading());
    frames(1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"progress 4/10"}));  // one chunk a frame
    frames(10);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"progress 4/10", "progress 8/10", "progress 10/10", "complete 10"}));
    EXPECT_EQ(reader.text(), "0123456789");
    EXPECT_FALSE(reader.loading());
}

// Files read one after the other at start-up: the last chunk's frame also completes the read.
TEST_F(Reading, AFileOfKnownSizeCompletesInTheFrameOfItsLastChunk) {
    std::ofstream(dir.path() / "eight.bin", std::ios::binary) << "01234567";
    rt::FileReader reader;
    // Eight is an exact multiple of 4, so no short chunk marks the end; the read must still
    // complete with the second chunk and not need a third frame.
    reader.setChunkSize(4);
    Log log;
    log.attach(reader);
    reader.load("app:/eight.bin");
    frames(1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"progress 4/8"}));
    frames(1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"progress 4/8", "progress 8/8", "complete 8"}));
    EXPECT_FALSE(reader.loading());
    frames(3);
    EXPECT_EQ(log.lines.size(), 3u);  // nothing more once complete
}

// Whoever keeps a small file's bytes (a sound, a picture) must not keep a whole chunk's room with them.
TEST_F(Reading, ASmallFileReadInALargeChunkHoldsNoMoreThanItsBytes) {
    std::ofstream(dir.path() / "small.bin", std::ios::binary) << std::string(1000, 'x');
    rt::FileReader reader;
    reader.setChunkSize(size_t(1) << 20);
    Log log;
    log.attach(reader);
    reader.load("app:/small.bin");
    frames(1);
    ASSERT_EQ(log.lines, (std::vector<std::string>{"progress 1000/1000", "complete 1000"}));
    // The limit leaves slack above the 1000 bytes but is far below the chunk of 1048576, so a
    // buffer kept at chunk size would fail.
    EXPECT_LT(reader.bytes().capacity(), size_t(4096));
}

TEST_F(Reading, AnEmptyFileCompletesWithoutProgress) {
    // Opening the stream is enough to create the file with no bytes in it.
    std::ofstream(dir.path() / "empty.txt");
    rt::FileReader reader;
    Log log;
    log.attach(reader);
    reader.load("empty.txt");
    frames(3);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"complete 0"}));
}

TEST_F(Reading, MissingRefusedAndFolderPathsGiveOneIoError) {
    std::filesystem::create_directories(dir.path() / "folder");
    struct Case {
        const char* path;
        int errorID;
    };
    // A path that climbs out of the application directory reports the same ENOENT as a missing
    // file, while a folder has its own code, EISDIR.
    for (const Case& c :
         {Case{"app:/missing.png", ENOENT}, Case{"../escape.png", ENOENT}, Case{"folder", EISDIR}}) {
        rt::FileReader reader;
        Log log;
        log.attach(reader);
        reader.load(c.path);
        EXPECT_TRUE(log.lines.empty()) << c.path;
        // Nothing is reported inside load, and the spare frames show that the error comes once and
        // is not repeated.
        frames(3);
        EXPECT_EQ(log.lines, (std::vector<std::string>{"ioError " + std::to_string(c.errorID)})) << c.path;
    }
}

TEST_F(Reading, AFakeSourceDecidesEveryProgressStep) {
    // Constructing the fake installs it as the current source, which is why the reader below is
    // given none.
    rt::FakeFileSource files;
    files.declare("assets/a.png", 100);
    rt::FileReader reader;
    Log log;
    log.attach(reader);
    reader.load("app:/assets/a.png");
    frames(3);
    EXPECT_TRUE(log.lines.empty());  // opened, nothing fed yet
    // The source sees the path relative to the package, without the "app:/" in front.
    EXPECT_EQ(files.opened(), (std::vector<std::string>{"assets/a.png"}));
    files.feed("assets/a.png", std::vector<std::uint8_t>(40, 1));
    frames(1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"progress 40/100"}));
    files.feed("assets/a.png", std::vector<std::uint8_t>(60, 2));
    files.finish("assets/a.png");
    frames(3);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"progress 40/100", "progress 100/100", "complete 100"}));
    // Index 39 is the last byte of the first feed and 40 the first of the second, so the two
    // checks show that the pieces join without a gap or overlap.
    EXPECT_EQ(reader.bytes()[39], 1);
    EXPECT_EQ(reader.bytes()[40], 2);
}

TEST_F(Reading, AFakeFailureEndsTheReadWithAnIoError) {
    rt::FakeFileSource files;
    files.declare("b.mp3", 10);
    files.feed("b.mp3", std::vector<std::uint8_t>(5, 0));
    rt::FileReader reader;
    Log log;
    log.attach(reader);
    reader.load("b.mp3");
    frames(1);
    files.fail("b.mp3", "device gone");
    frames(3);
    // The five bytes delivered before the failure keep their progress line; the error then takes
    // the place of "complete".
    EXPECT_EQ(log.lines, (std::vector<std::string>{"progress 5/10", "ioError " + std::to_string(EIO)}));

    rt::FileReader unknown;
    Log unknownLog;
    unknownLog.attach(unknown);
    unknown.load("not-declared.png");  // the fake knows only what the test declared
    frames(2);
    EXPECT_EQ(unknownLog.lines, (std::vector<std::string>{"ioError " + std::to_string(ENOENT)}));
}

TEST_F(Reading, CloseReloadAndDestructionStopARead) {
    rt::FakeFileSource files;
    files.setContent("a.xml", std::string(10, 'a'));
    files.setContent("b.xml", std::string(3, 'b'));

    rt::FileReader reader;
    reader.setChunkSize(4);
    Log log;
    log.attach(reader);
    reader.load("a.xml");
    frames(1);
    reader.load("b.xml");  // the first read stops without further events
    frames(5);
    // The 3 bytes of b.xml fit in one chunk of 4 and give a single progress step. The final count
    // of 3 shows that nothing read from a.xml was carried over.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"progress 4/10", "progress 3/3", "complete 3"}));

    log.lines.clear();
    reader.load("a.xml");
    frames(1);
    reader.close();
    frames(5);
    // Closing is silent: neither "complete" nor "ioError" follows the chunk already reported.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"progress 4/10"}));

    // A listener destroys its own reader in the middle of a read.
    auto owned = std::make_unique<rt::FileReader>();
    owned->setChunkSize(4);
    int progress = 0;
    owned->addEventListener(rt::FileReader::PROGRESS, [&](rt::Event&) {
        ++progress;
        // The reader is destroyed while it is sending its own event. Ten bytes in chunks of 4
        // would give three progress steps, so a count of 1 shows that the read ended here.
        owned.reset();
    });
    owned->load("a.xml");
    frames(5);
    EXPECT_EQ(progress, 1);
}

TEST_F(Reading, AnExplicitSourceWinsOverTheCurrentOne) {
    rt::FakeFileSource mine;
    mine.setContent("x.txt", "mine");
    rt::FakeFileSource current;  // installed later: the current one
    current.setContent("x.txt", "current");
    // Both sources hold the same name with different text, so the text read tells which source
    // served each reader.
    rt::FileReader explicitReader(&loop, &mine);
    rt::FileReader defaultReader;
    explicitReader.load("x.txt");
    defaultReader.load("x.txt");
    frames(3);
    EXPECT_EQ(explicitReader.text(), "mine");
    EXPECT_EQ(defaultReader.text(), "current");
}

}  // namespace
