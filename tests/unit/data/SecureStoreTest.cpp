/*
 * Tests the key-value stores in two layers. A parameterised suite takes the file-backed
 * rt::SecureStore and the in-memory store through the same steps behind rt::KeyValueStore, so both
 * must answer alike. The tests after it concern SecureStore alone: they reach past it to its key
 * file and SQLite database, damage or remove them, and check what a store then reports. Trouble is
 * expected to show as false or nullopt, not as wrong data. The last test changes environment
 * variables to see which default directory results, then restores them.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "core/Trace.h"
#include "data/MemorySecureStore.h"
#include "data/SecureStore.h"

namespace {

std::vector<std::uint8_t> bytesOf(std::string_view s) {
    return {s.begin(), s.end()};
}

std::string fileText(const std::filesystem::path& p) {
    // Stream-buffer iterators copy each byte, whitespace included, which matters because these
    // files hold arbitrary binary data.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned modeOf(const std::filesystem::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    // The mask drops the file type bits, so the result compares directly with values such as 0600.
    return st.st_mode & 0777;
}

// Runs SQL on the store's database from outside, as damage from elsewhere would.
void execSql(const std::filesystem::path& db, const std::string& sql) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
    // Closes the database on each way out from here, including the early return of a failed
    // ASSERT.
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> handle(raw, &sqlite3_close);
    // A failed ASSERT returns from this helper only; the calling test goes on with the failure
    // recorded.
    ASSERT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
}

// The contract both stores keep.
struct StoreKind {
    // Becomes part of the test's name, so it must be unique and limited to letters, digits and
    // underscores.
    const char* name;
    // A factory and not a ready store, so that each test starts with a fresh one in its own
    // directory.
    std::function<std::unique_ptr<rt::KeyValueStore>(const std::filesystem::path&)> make;
};

class KeyValueStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    testutil::TempDir dir;
    // Needs dir to exist first and is destroyed before it, which the order of these two members
    // ensures.
    std::unique_ptr<rt::KeyValueStore> store = GetParam().make(dir.path());
};

TEST_P(KeyValueStoreContract, SetGetRemoveClear) {
    EXPECT_EQ(store->getItem("VadedArurOdidu1.0"), std::nullopt);
    EXPECT_TRUE(store->setText("VadedArurOdidu1.0", R"({"loggedInAs":201})"));
    EXPECT_TRUE(store->setItem("UserSettings1", bytesOf("settings")));
    EXPECT_TRUE(store->setItem("empty", {}));
    EXPECT_EQ(store->getText("VadedArurOdidu1.0"), R"({"loggedInAs":201})");
    EXPECT_EQ(store->getItem("UserSettings1"), bytesOf("settings"));
    // An item with an empty value still exists: it reads as an empty vector, while an absent name
    // reads as nullopt.
    EXPECT_EQ(store->getItem("empty"), std::vector<std::uint8_t>{});

    EXPECT_TRUE(store->setText("UserSettings1", "replaced"));
    EXPECT_EQ(store->getText("UserSettings1"), "replaced");

    EXPECT_TRUE(store->removeItem("UserSettings1"));
    // The second removal finds nothing and says so with false; the other items are untouched.
    EXPECT_FALSE(store->removeItem("UserSettings1"));
    EXPECT_EQ(store->getItem("UserSettings1"), std::nullopt);
    EXPECT_EQ(store->getText("VadedArurOdidu1.0"), R"({"loggedInAs":201})");

    EXPECT_TRUE(store->clear());
    EXPECT_EQ(store->getItem("VadedArurOdidu1.0"), std::nullopt);
    EXPECT_EQ(store->getItem("empty"), std::nullopt);
    // Clearing empties the store but leaves it open for new items.
    EXPECT_TRUE(store->setText("after", "clear"));
    EXPECT_EQ(store->getText("after"), "clear");
}

INSTANTIATE_TEST_SUITE_P(
    Stores, KeyValueStoreContract,
    ::testing::Values(StoreKind{"Secure",
                                [](const std::filesystem::path& d) -> std::unique_ptr<rt::KeyValueStore> {
                                    return std::make_unique<rt::SecureStore>(d);
                                }},
                      StoreKind{"Memory",
                                [](const std::filesystem::path&) -> std::unique_ptr<rt::KeyValueStore> {
                                    return std::make_unique<rt::MemorySecureStore>();
                                }}),
    [](const auto& p) { return std::string(p.param.name); });

struct Secure : ::testing::Test {
    testutil::TempDir dir;
    // Neither level is created here, so a test that opens a store straight away relies on the
    // store to make both.
    std::filesystem::path storeDir = dir.path() / "data" / "harrow-club";
};

TEST_F(Secure, ItemsSurviveReopeningAndAreNotInTheClearOnDisk) {
    const std::string secretValue = "chips=123456789;name=Jerome-the-player";
    const std::string secretName = "VadedArurOdidu1.0userInfo";
    {
        rt::SecureStore store(storeDir);
        ASSERT_TRUE(store.isUsable());
        ASSERT_TRUE(store.setText(secretName, secretValue));
    }
    // The first store was closed at the end of the block above, so this value can only come from
    // disk.
    rt::SecureStore reopened(storeDir);
    EXPECT_EQ(reopened.getText(secretName), secretValue);

    // Searches each file in the directory, not just the database, for the value and the item's
    // name. The fragment "Jerome" would also catch a value written in pieces.
    for (const auto& entry : std::filesystem::directory_iterator(storeDir)) {
        std::string bytes = fileText(entry.path());
        EXPECT_EQ(bytes.find(secretValue), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find("Jerome"), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find(secretName), std::string::npos) << entry.path();
    }
}

TEST_F(Secure, FilesArePrivateToTheUser) {
    rt::SecureStore store(storeDir);
    ASSERT_TRUE(store.setText("a", "b"));
    // In octal, 0600 lets only the owner read and write; the folder's 0700 adds the search right
    // that a directory needs to be entered.
    EXPECT_EQ(modeOf(store.keyPath()), 0600u);
    EXPECT_EQ(std::filesystem::file_size(store.keyPath()), 32u);
    EXPECT_EQ(modeOf(store.databasePath()), 0600u);
    EXPECT_EQ(modeOf(storeDir), 0700u);
    // Only the key and the database remain: no temporary key file is left behind.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(storeDir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    // The store is still open at this point, so the list also shows that a finished write leaves
    // no SQLite side file.
    EXPECT_EQ(names, (std::vector<std::string>{"store.db", "store.key"}));
}

TEST_F(Secure, ACorruptRowReadsAsAbsentAndIsTraced) {
    {
        // The order of these writes matters: it gives "damaged" rowid 1, "short-nonce" rowid 2 and
        // "intact" rowid 3, the numbers that the SQL below uses.
        rt::SecureStore store(storeDir);
        store.setText("damaged", "value one");
        store.setText("short-nonce", "value two");
        store.setText("intact", "value three");
    }
    // Opened before the damage is done, so the bad rows are met on reading and not on opening. One
    // row gets 40 zero bytes as its cipher, the other a nonce of a single byte.
    rt::SecureStore probe(storeDir);
    // Rows are keyed by hashed names: damage them by the order they were written.
    execSql(probe.databasePath(),
            "UPDATE items SET cipher = zeroblob(40) WHERE rowid = 1; UPDATE items SET nonce = x'00' WHERE "
            "rowid = 2;");
    rt::TraceCapture traces;
    EXPECT_EQ(probe.getItem("damaged"), std::nullopt);
    EXPECT_EQ(probe.getItem("short-nonce"), std::nullopt);
    EXPECT_EQ(probe.getText("intact"), "value three");
    // One trace for each bad row and none for the intact one. The trace gives the item's plain
    // name, which cannot be seen from the hashed names in the database.
    EXPECT_EQ(traces.count("could not be read"), 2u);
    EXPECT_TRUE(traces.contains("\"damaged\""));
    // A damaged item can be written again.
    EXPECT_TRUE(probe.setText("damaged", "fresh"));
    EXPECT_EQ(probe.getText("damaged"), "fresh");
}

TEST_F(Secure, AKeyFileOfTheWrongSizeIsNeverReplaced) {
    std::filesystem::create_directories(storeDir);
    {
        rt::SecureStore store(storeDir);
        store.setText("kept", "value");
    }
    // Cuts the 32-byte key by one byte. The shortened content is read back next, to prove later
    // that opening the store did not rewrite it.
    std::filesystem::resize_file(storeDir / rt::SecureStore::KEY_FILE, 31);
    std::string damagedKey = fileText(storeDir / rt::SecureStore::KEY_FILE);

    rt::TraceCapture traces;
    rt::SecureStore store(storeDir);
    EXPECT_FALSE(store.isUsable());
    EXPECT_TRUE(traces.contains("wrong size"));
    EXPECT_EQ(store.getItem("kept"), std::nullopt);
    EXPECT_FALSE(store.setText("new", "value"));
    // Clearing must fail as well: the rows could still be read with the right key, so a store
    // without it may not delete them.
    EXPECT_FALSE(store.clear());
    EXPECT_EQ(fileText(storeDir / rt::SecureStore::KEY_FILE), damagedKey);
    // The rows are still there for a key that is put back.
    sqlite3* raw = nullptr;
    // Opened directly through SQLite, since the store itself answers nothing in this state.
    ASSERT_EQ(sqlite3_open(store.databasePath().c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(raw, "SELECT count(*) FROM items", -1, &count, nullptr);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 1);
    sqlite3_finalize(count);
    sqlite3_close(raw);
}

TEST_F(Secure, ADatabaseThatIsNotOneLeavesTheStoreUnusable) {
    std::filesystem::create_directories(storeDir);
    // 4096 letters do not begin with SQLite's file header, so the file cannot be taken for a
    // database.
    std::ofstream(storeDir / rt::SecureStore::DATABASE_FILE) << std::string(4096, 'x');
    rt::TraceCapture traces;
    rt::SecureStore store(storeDir);
    EXPECT_FALSE(store.isUsable());
    EXPECT_TRUE(traces.contains("database could not be opened"));
    EXPECT_EQ(store.getItem("a"), std::nullopt);
    EXPECT_FALSE(store.setText("a", "b"));
    // The foreign file must stay byte for byte as it was, not be replaced by a new database.
    EXPECT_EQ(fileText(storeDir / rt::SecureStore::DATABASE_FILE), std::string(4096, 'x'));
}

TEST_F(Secure, ALostKeyMakesOldItemsUnreadableNotWrong) {
    {
        rt::SecureStore store(storeDir);
        store.setText("item", "value");
    }
    std::filesystem::remove(storeDir / rt::SecureStore::KEY_FILE);
    rt::SecureStore store(storeDir);  // a new key: old rows no longer match any name
    // A missing key is treated differently from one of the wrong size: a new key is made and the
    // store works.
    EXPECT_TRUE(store.isUsable());
    EXPECT_EQ(store.getItem("item"), std::nullopt);
    // The name is free to use again under the new key.
    EXPECT_TRUE(store.setText("item", "again"));
    EXPECT_EQ(store.getText("item"), "again");
}

TEST(SecureStoreDirectory, FollowsTheDataHomeConvention) {
    // An optional keeps "not set" apart from "set to empty". The text is copied because a later
    // setenv may change what getenv returned.
    auto saveEnv = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    // A variable that was absent is unset again, not left behind as an empty one.
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v) {
            ::setenv(name, v->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    };
    auto xdg = saveEnv("XDG_DATA_HOME");
    auto home = saveEnv("HOME");
    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
    // An absolute XDG_DATA_HOME wins over HOME.
    EXPECT_EQ(rt::SecureStore::defaultDirectory(), "/xdg/data/harrow-club");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative XDG_DATA_HOME counts as not set, so the path falls back to .local/share under
    // HOME, the same result as with the variable removed.
    EXPECT_EQ(rt::SecureStore::defaultDirectory(), "/home/player/.local/share/harrow-club");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(rt::SecureStore::defaultDirectory(), "/home/player/.local/share/harrow-club");
    // The checks above are EXPECT, not ASSERT, so a failed one does not return early and skip this
    // restoring.
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

}  // namespace
