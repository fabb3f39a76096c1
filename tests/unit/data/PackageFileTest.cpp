/*
 * Checks how rt::PackageFile names, lists and resolves files in the application directory, using a
 * small tree that the fixture writes for each test. That directory is a static setting: SetUp
 * points it at the tree and TearDown clears it, and the paths in between are resolved against it.
 * The tests also pin down which paths are refused for leading outside, and where the directory
 * comes from when the setter has given none.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "core/Trace.h"
#include "data/PackageFile.h"

namespace {

struct Package : ::testing::Test {
    testutil::TempDir temp;
    // Derived from temp, which must stay declared first.
    std::filesystem::path dir = temp.path() / "app";  // with room outside it for escape attempts

    void SetUp() override {
        rt::PackageFile::setApplicationDirectory(dir);
        write("ConfigSetting.xml", "<x/>");
        write("assets/b.txt", "b");
        // Capitals, leading dots, a space and folders are here for the sorting, hiding and
        // escaping checks. Another entry in assets would shift the fixed indexes in the listing
        // test.
        write("assets/a.PNG", "a");
        write("assets/Z.mp3", "z");
        write("assets/.hidden", "h");
        write("assets/chip pack.png", "c");
        write("assets/sub/c.xml", "c");
        std::filesystem::create_directories(dir / "assets/.git");
    }
    void TearDown() override { rt::PackageFile::setApplicationDirectory({}); }

    void write(const std::string& rel, const std::string& text) {
        auto p = dir / rel;
        // An ofstream does not create folders, so the parents are made first. rel may climb with
        // "..", which the refusal test uses to put a file beside dir.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
};

std::vector<std::string> names(const std::vector<rt::PackageFile>& files) {
    std::vector<std::string> out;
    for (const auto& f : files) out.push_back(f.name());
    return out;
}

TEST_F(Package, ListingIsSortedByName) {
    rt::PackageFile assets("app:/assets");
    ASSERT_TRUE(assets.isDirectory());
    auto listing = assets.getDirectoryListing();
    // The order goes by character code, with files and folders mixed: "." sorts before capitals
    // and capitals before small letters, so "Z.mp3" precedes "a.PNG".
    EXPECT_EQ(names(listing), (std::vector<std::string>{".git", ".hidden", "Z.mp3", "a.PNG", "b.txt",
                                                        "chip pack.png", "sub"}));
    EXPECT_TRUE(listing[0].isHidden());
    EXPECT_TRUE(listing[0].isDirectory());
    EXPECT_TRUE(listing[1].isHidden());
    EXPECT_FALSE(listing[2].isHidden());
    EXPECT_EQ(listing[6].url(), "app:/assets/sub");
    EXPECT_EQ(names(listing[6].getDirectoryListing()), (std::vector<std::string>{"c.xml"}));
    // A plain file and a missing path both list as empty instead of failing.
    EXPECT_TRUE(rt::PackageFile("assets/b.txt").getDirectoryListing().empty());
    EXPECT_TRUE(rt::PackageFile("assets/missing").getDirectoryListing().empty());
}

TEST_F(Package, NamesExtensionsAndUrls) {
    struct Case {
        const char* input;
        const char* url;
        const char* name;
        const char* extension;
    };
    const std::vector<Case> cases = {
        {"assets/a.PNG", "app:/assets/a.PNG", "a.PNG", "png"},
        {"app:/assets/sub/c.xml", "app:/assets/sub/c.xml", "c.xml", "xml"},
        {"app:///assets//./b.txt", "app:/assets/b.txt", "b.txt", "txt"},
        {"assets/chip pack.png", "app:/assets/chip%20pack.png", "chip pack.png", "png"},
        {"app:/assets/chip%20pack.png", "app:/assets/chip%20pack.png", "chip pack.png", "png"},
        {"a.b.JPEG", "app:/a.b.JPEG", "a.b.JPEG", "jpeg"},
        {"assets/.hidden", "app:/assets/.hidden", ".hidden", ""},
        {"noext", "app:/noext", "noext", ""},
        {"trail.", "app:/trail.", "trail.", ""},
        {"dir.d/file", "app:/dir.d/file", "file", ""},
        {"app:/", "app:/", "", ""},
    };
    for (const auto& c : cases) {
        rt::PackageFile f(c.input);
        EXPECT_EQ(f.url(), c.url) << c.input;
        EXPECT_EQ(f.name(), c.name) << c.input;
        EXPECT_EQ(f.extension(), c.extension) << c.input;
    }
    EXPECT_TRUE(rt::PackageFile("app:/assets/chip%20pack.png").exists());
    EXPECT_EQ(rt::PackageFile("assets/a.PNG").nativePath(), dir / "assets/a.PNG");
    EXPECT_EQ(rt::PackageFile().nativePath(), dir);
    EXPECT_TRUE(rt::PackageFile().isDirectory());
    EXPECT_FALSE(rt::PackageFile("assets/missing.png").exists());
}

TEST_F(Package, ResolvesChildrenAndParents) {
    rt::PackageFile assets("assets");
    EXPECT_EQ(assets.resolvePath("sub/c.xml").url(), "app:/assets/sub/c.xml");
    EXPECT_TRUE(assets.resolvePath("sub/c.xml").exists());
    EXPECT_EQ(assets.resolvePath("../ConfigSetting.xml").url(), "app:/ConfigSetting.xml");
    EXPECT_TRUE(assets.resolvePath("../ConfigSetting.xml").exists());
    EXPECT_EQ(rt::PackageFile("assets/sub/c.xml").parent().url(), "app:/assets/sub");
    // The root is its own parent, so climbing by parent() stays inside the directory.
    EXPECT_EQ(rt::PackageFile().parent().url(), "app:/");
    // "assets/x" does not exist in the tree, so the ".." is worked out on the text of the path,
    // not by visiting folders.
    EXPECT_EQ(rt::PackageFile("assets/x/../b.txt").url(), "app:/assets/b.txt");
}

TEST_F(Package, PathsOutOfTheApplicationDirectoryAreRefused) {
    // Something outside that the refused paths would reach.
    write("../outside-secret.txt", "secret");
    // "assets/../../" goes down one level and up two, which ends outside. The encoded dots and
    // slashes and the backslash form show that refusal must judge the path after decoding, with
    // both kinds of separator counted.
    for (const char* path :
         {"../outside-secret.txt", "app:/../outside-secret.txt", "assets/../../outside-secret.txt",
          "app:/%2E%2E/outside-secret.txt", "..\\outside-secret.txt", "app:/assets/..%2F..%2Fx"}) {
        // A new capture for each path, so the trace of an earlier refusal cannot satisfy the
        // check.
        rt::TraceCapture traces;
        rt::PackageFile f(path);
        EXPECT_TRUE(f.isRefused()) << path;
        EXPECT_FALSE(f.exists()) << path;
        EXPECT_TRUE(f.nativePath().empty()) << path;
        EXPECT_TRUE(traces.contains("refused")) << path;
    }
    EXPECT_TRUE(rt::PackageFile("assets").resolvePath("../../outside-secret.txt").isRefused());
    // Refusal carries over: "assets" alone would be accepted, but not when resolved from a refused
    // path.
    EXPECT_TRUE(rt::PackageFile("../x").resolvePath("assets").isRefused());
}

TEST_F(Package, DirectoryComesFromTheSetterThenTheEnvironment) {
    EXPECT_EQ(rt::PackageFile::applicationDirectory(), dir);
    rt::PackageFile::setApplicationDirectory({});
    const char* previous = std::getenv("HC_PACKAGE_DIR");
    // Copied now because setenv may change the storage that getenv points to; afterwards previous
    // only tells whether the variable was set.
    std::string saved = previous ? previous : "";
    ::setenv("HC_PACKAGE_DIR", "/tmp/hc-env-package", 1);
    EXPECT_EQ(rt::PackageFile::applicationDirectory(), "/tmp/hc-env-package");
    ::unsetenv("HC_PACKAGE_DIR");
    // The unquoted HC_PACKAGE_DIR is a macro fixed at build time, the fallback once both the
    // setter and the environment variable are empty.
    EXPECT_EQ(rt::PackageFile::applicationDirectory(), HC_PACKAGE_DIR);
    if (previous) ::setenv("HC_PACKAGE_DIR", saved.c_str(), 1);
}

}  // namespace
