// The settings file, the language list, both string tables and the face-name map.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <set>

#include "PackageDir.h"
#include "RequiredNames.h"

namespace hctest {
namespace {

namespace fs = std::filesystem;

// All loading goes through the single doc member, so only one document is held at a time.
class PackageTextTest : public ::testing::Test {
protected:
    // The returned node refers to doc and is valid only until the next load, which replaces the
    // document's contents. Finish with one root, or copy what is needed, before loading another
    // file.
    pugi::xml_node load(const std::string& file)
    {
        std::string why;
        EXPECT_TRUE(PackageDir::parse(package.path(file), doc, why)) << file << ": " << why;
        return doc.document_element();
    }

    // Copies ids and texts out of the document, so the tables of two languages can be held
    // together although both pass through doc. If an id occurs twice, the later text replaces the
    // earlier one.
    std::map<std::string, std::string> strings(const std::string& lang)
    {
        std::map<std::string, std::string> out;
        for (const auto& t : load("assets/language/" + lang + "/strings.xml").children()) {
            if (t.type() == pugi::node_element) {
                out[t.attribute("id").as_string()] = t.text().as_string();
            }
        }
        return out;
    }

    PackageDir package;
    pugi::xml_document doc;
};

TEST_F(PackageTextTest, EveryPackagedDocumentIsWellFormed)
{
    int documents = 0;
    // The dot stands for the package root, so the whole package is searched.
    for (const auto& file : package.filesBelow(".")) {
        const auto ext = fs::path(file).extension();
        if (ext != ".xml" && ext != ".fnt") {
            continue;
        }
        ++documents;
        // A local document is used for each file, leaving the fixture's doc alone.
        pugi::xml_document d;
        std::string why;
        EXPECT_TRUE(PackageDir::parse(package.path(file), d, why)) << file << ": " << why;
    }
    EXPECT_GT(documents, 10);
}

TEST_F(PackageTextTest, SettingsFileHoldsTheFolderEntriesAndTheServiceSettings)
{
    const pugi::xml_node root = load("ConfigSetting.xml");
    // pugixml does not resolve namespaces, so the prefix is simply part of the name and is
    // compared as text.
    EXPECT_STREQ(root.name(), "cs:settings");
    EXPECT_STRNE(root.attribute("xmlns:cs").value(), "") << "the cs prefix must be bound to a namespace";
    std::map<std::string, std::string> values;
    for (const auto& p : root.children()) {
        if (p.type() != pugi::node_element) {
            continue;
        }
        EXPECT_STREQ(p.name(), "cs:property");
        const std::string id = p.attribute("id").as_string();
        EXPECT_FALSE(id.empty());
        // Tests that the attribute exists; an empty value is accepted at this point.
        EXPECT_TRUE(p.attribute("value")) << id;
        // emplace does not overwrite and reports false for an id already present, which is how
        // duplicates are caught.
        EXPECT_TRUE(values.emplace(id, p.attribute("value").as_string()).second) << "id " << id << " twice";
    }
    // The folder values need their closing slash where paths are joined by plain concatenation, as
    // at the end of this test: the 3CP folder, "480_800/" and "gamescreen.xml" form one path with
    // no separator added.
    const std::map<std::string, std::string> fixed = {
        {"login_audio", "assets/audio/login"},
        {"remaining_audio", "assets/audio/remaining"},
        {"login_assetsPath", "assets/themes/defaultTheme/login/"},
        {"station_assetsPath", "assets/themes/defaultTheme/station/"},
        {"game_assetsPath", "assets/themes/defaultTheme/game/"},
        {"ThreeCP_gamePosXmlPath", "assets/themes/defaultTheme/gamePositionsXml/3CP/"},
        {"TP_gamePosXmlPath", "assets/themes/defaultTheme/gamePositionsXml/TP/"},
        {"game_PosXml_name", "gamescreen.xml"},
        {"pelko123", "gamescreen.xml"},
    };
    for (const auto& [id, value] : fixed) {
        // Indexing a missing id yields an empty string, so an absent entry is reported as a
        // mismatch with the expected value.
        EXPECT_EQ(values[id], value) << id;
    }
    for (const auto& row : RequiredNames::instance().lines("settings")) {
        ASSERT_EQ(values.count(row.at(0)), 1u) << "no setting " << row[0];
        // A star in required.txt means that the setting must be filled in but its value is free;
        // other words must match exactly.
        if (row.at(1) == "*") {
            EXPECT_FALSE(values[row[0]].empty()) << row[0];
        } else {
            EXPECT_EQ(values[row[0]], row[1]) << row[0];
        }
    }
    // The layout loader joins these into the path of the table layout.
    EXPECT_TRUE(package.exists(values["ThreeCP_gamePosXmlPath"] + "480_800/" + values["game_PosXml_name"]));
    EXPECT_TRUE(fs::is_directory(package.path(values["remaining_audio"])));
}

TEST_F(PackageTextTest, LanguageListNamesEnglishThenThai)
{
    std::vector<std::array<std::string, 3>> langs;
    for (const auto& l : load("assets/language/langs.xml").children("language")) {
        langs.push_back({l.attribute("id").as_string(), l.attribute("name").as_string(), l.attribute("font").as_string()});
    }
    // Vectors are compared, so the order of the languages counts as well as their entries.
    const std::vector<std::array<std::string, 3>> expected = {{"eng", "English", "NotoSansUI"}, {"th", "Thai", "NotoSansThaiUI"}};
    EXPECT_EQ(langs, expected);
}

// One Thai character anywhere is enough, so texts mixing Thai with digits or Latin names pass. The
// first two bytes decide it: U+0E01 is E0 B8 81, and the third byte need not be read. Writing the
// bound as i + 1 < size also keeps empty and one-byte strings out of the loop without underflow.
bool hasThai(const std::string& utf8)
{
    // U+0E00..U+0E7F is E0 B8 80 .. E0 B9 BF in UTF-8.
    for (std::size_t i = 0; i + 1 < utf8.size(); ++i) {
        const auto a = static_cast<unsigned char>(utf8[i]);
        const auto b = static_cast<unsigned char>(utf8[i + 1]);
        if (a == 0xE0 && (b == 0xB8 || b == 0xB9)) {
            return true;
        }
    }
    return false;
}

TEST_F(PackageTextTest, BothStringTablesHoldEveryTextId)
{
    const auto eng = strings("eng");
    const auto th = strings("th");
    for (const auto& id : RequiredNames::instance().words("texts")) {
        ASSERT_EQ(eng.count(id), 1u) << "English table lacks " << id;
        ASSERT_EQ(th.count(id), 1u) << "Thai table lacks " << id;
        EXPECT_FALSE(eng.at(id).empty()) << id;
        EXPECT_TRUE(hasThai(th.at(id))) << "Thai text of " << id << " is not Thai: " << th.at(id);
    }
    // The required list proves only that needed ids are present. Comparing the two id sets also
    // catches an extra id that was added to one language and forgotten in the other.
    std::set<std::string> engIds, thIds;
    for (const auto& [id, text] : eng) {
        engIds.insert(id);
        EXPECT_EQ(id.find_first_of(" \t\r\n"), std::string::npos) << "an id with white space can never be found: '" << id << "'";
    }
    for (const auto& [id, text] : th) {
        thIds.insert(id);
    }
    EXPECT_EQ(engIds, thIds);
}

TEST_F(PackageTextTest, EnglishTableKeepsTheGivenWordings)
{
    const auto eng = strings("eng");
    const std::map<std::string, std::string> given = {
        {"areyouSure", "ARE YOU SURE ?"},
        {"leaveGameMsg", "You want to exit the application ?"},
        {"leaveRoomMsg", "You want to leave the table ?"},
        {"RefilChips", "Oops! You don't have enough chips"},
        {"comingsoon", "To be integrated. Please wait for the next build."},
        {"Play3Card", "Play Now"},
        {"GuestLogin", "Login As Guest"},
        {"FbLogin", "Facebook Login"},
        {"MatchSettlement", "Payoff"},
    };
    for (const auto& [id, text] : given) {
        // The placeholder keeps at() from throwing on an absent id, so the remaining wordings are
        // still checked and the message shows what is lacking.
        EXPECT_EQ(eng.count(id) ? eng.at(id) : std::string("<missing>"), text) << id;
    }
}

TEST_F(PackageTextTest, FaceNameMapResolvesEveryFaceToAPackagedFile)
{
    const pugi::xml_node root = load("assets/fonts/fonts.xml");
    std::set<std::string> names;
    // The fatal check inside the lambda leaves only the lambda, so the other faces are still
    // examined after a file that is too short.
    auto checkFile = [this](const std::string& file, const std::string& what) {
        EXPECT_TRUE(package.exists("assets/fonts/" + file)) << what << ": " << file << " is not packaged";
        const auto bytes = PackageDir::readBytes(package.path("assets/fonts/" + file));
        ASSERT_GE(bytes.size(), 4u) << file;
        // The bytes 00 01 00 00 open a font with TrueType outlines. An OpenType font with CFF
        // outlines starts with "OTTO" and is refused.
        const bool trueType = bytes[0] == 0 && bytes[1] == 1 && bytes[2] == 0 && bytes[3] == 0;
        EXPECT_TRUE(trueType) << file << " is not a TrueType face";
    };
    ASSERT_TRUE(root.child("default"));
    checkFile(root.child("default").attribute("file").as_string(), "default");
    for (const auto& f : root.children("face")) {
        names.insert(f.attribute("name").as_string());
        checkFile(f.attribute("file").as_string(), f.attribute("name").as_string());
        // Every face must name a bold file too; with the attribute absent, the path is just the
        // folder, which is not a regular file and fails.
        checkFile(f.attribute("bold").as_string(), f.attribute("name").as_string());
    }
    for (const auto& face : RequiredNames::instance().words("faces")) {
        EXPECT_EQ(names.count(face), 1u) << "fonts.xml does not map " << face;
    }
    EXPECT_FALSE(package.filesBelow("assets/fonts/licenses").empty()) << "the faces' licences must travel with them";
}

} // namespace
} // namespace hctest
