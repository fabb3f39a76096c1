/*
 * Checks where a traced line ends up while a TraceLog lives and after it is gone: in the file, on
 * stderr or nowhere. The tests open a log under a temporary folder, trace lines of several levels
 * and then compare the file and the captured stderr as text. The logs sit in inner scopes, so that
 * they are closed before their files are read. The trace sink is shared by the whole process,
 * which is why the fixture resets it after each test.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/Trace.h"
#include "core/TraceLog.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a check that some text is absent
// proves something only beside one that finds text.
std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What is written to stderr while it lives.
class StderrCapture {
public:
    explicit StderrCapture(const fs::path& file) : _file(file) {
        // Text still buffered from before goes to the old stderr, not into the capture.
        std::fflush(stderr);
        _saved = ::dup(STDERR_FILENO);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    // Harmless after text(), since restore() does its work only once.
    ~StderrCapture() { restore(); }
    // Ends the capture, so it is called after the last line to be checked. What is written later
    // goes to the real stderr.
    std::string text() {
        restore();
        return read(_file);
    }

private:
    void restore() {
        // A negative descriptor means that stderr is already back in place.
        if (_saved < 0) return;
        // Must come before the switch, or buffered text would miss the capture file.
        std::fflush(stderr);
        ::dup2(_saved, STDERR_FILENO);
        ::close(_saved);
        _saved = -1;
    }
    fs::path _file;
    int _saved = -1;
};

struct TraceLogTest : ::testing::Test {
    // The log leaves its rule for stderr in force; each test starts from and returns to plain stderr.
    ~TraceLogTest() override { rt::setTraceSink({}); }
    testutil::TempDir dir{"rt-trace-log"};
    // The logs folder is not created here, so opening the log has to create it. Initialised from
    // dir, which must therefore be declared first.
    fs::path file = dir.path() / "logs" / "program.log";
};

TEST_F(TraceLogTest, EveryLineGoesToTheFileAndOnlyWarningsAndErrorsToStderr) {
    StderrCapture err(dir.path() / "stderr");
    {
        rt::TraceLog log({file});
        ASSERT_TRUE(log.isWriting());
        rt::trace("loading the assets");
        rt::trace("no sound device", rt::TraceLevel::Warning);
        rt::trace("the store cannot be opened", rt::TraceLevel::Error);
    }
    // The log is closed, but its rule for stderr stays: this line is hidden, the warning after it
    // is shown.
    rt::trace("after the log: nothing on stderr");
    rt::trace("after the log: still shown", rt::TraceLevel::Warning);
    EXPECT_EQ(err.text(), "no sound device\nthe store cannot be opened\nafter the log: still shown\n");
    const std::string text = read(file);
    EXPECT_NE(text.find(" info loading the assets\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" warning no sound device\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" error the store cannot be opened\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("after the log"), std::string::npos) << text;
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::others_read, fs::perms::none);

    // Asked for (--trace), stderr gets every line; the file is added to, not started again.
    StderrCapture all(dir.path() / "stderr-all");
    {
        // The second field sends every level to stderr, not just warnings and errors.
        rt::TraceLog log({file, true});
        rt::trace("second run");
    }
    EXPECT_EQ(all.text(), "second run\n");
    EXPECT_NE(read(file).find(" info loading the assets\n"), std::string::npos);
    EXPECT_NE(read(file).find(" info second run\n"), std::string::npos);
}

TEST_F(TraceLogTest, AFullLogMovesToTheOldFileSoTheLogStaysBounded) {
    const std::string line(60, 'x');
    {
        rt::TraceLog log({file, false, 1000});
        // Each line has at least 63 bytes, over 6000 in all, so the limit of 1000 is passed
        // several times.
        for (int i = 0; i < 100; ++i) rt::trace(line + " " + std::to_string(i));
    }
    const fs::path old = rt::TraceLog::oldFile(file);
    ASSERT_TRUE(fs::exists(old));
    EXPECT_LE(fs::file_size(file), 1000u);
    EXPECT_LE(fs::file_size(old), 1000u);
    // The newest lines are in the log, the ones just before them in the old file.
    EXPECT_NE(read(file).find(line + " 99\n"), std::string::npos);
    // The space before the 0 keeps lines such as 10 or 20 from matching.
    EXPECT_EQ(read(file).find(line + " 0\n"), std::string::npos);
    EXPECT_EQ(read(old).find(line + " 99\n"), std::string::npos);

    // A start that finds the log full begins a new one.
    std::ofstream(file, std::ios::app) << std::string(1000, 'y') << "\n";
    {
        // The 1001 bytes just appended put the file over its limit before this log opens it.
        rt::TraceLog log({file, false, 1000});
        rt::trace("fresh start");
    }
    EXPECT_NE(read(old).find("yyyy"), std::string::npos);
    EXPECT_NE(read(file).find("fresh start"), std::string::npos);
    EXPECT_LT(fs::file_size(file), 100u);
}

TEST_F(TraceLogTest, ALogThatCannotBeWrittenLeavesStderrWithItsRule) {
    testutil::TempDir blocked{"rt-trace-log-blocked"};
    // A plain file where a folder is needed makes the path impossible whatever the user's rights
    // are.
    std::ofstream(blocked.path() / "not-a-folder") << "x";
    StderrCapture err(dir.path() / "stderr");
    {
        rt::TraceLog log({blocked.path() / "not-a-folder" / "program.log"});
        EXPECT_FALSE(log.isWriting());
        rt::trace("lost");
        rt::trace("shown", rt::TraceLevel::Error);
    }
    const std::string text = err.text();
    // The log reports its own failure on stderr, since its file cannot hold it.
    EXPECT_NE(text.find("cannot write the log"), std::string::npos) << text;
    EXPECT_NE(text.find("shown\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("lost"), std::string::npos) << text;
}

}  // namespace
