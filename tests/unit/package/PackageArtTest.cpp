// The pictures of the package: every region a screen fetches, in the one sprite-sheet folder that is
// loaded, inside its picture; frame sequences that play in order; the theme's skins; the bitmap font;
// the splash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "AtlasIndex.h"
#include "PackageDir.h"
#include "RequiredNames.h"

namespace hctest {
namespace {

namespace fs = std::filesystem;

// The folder is relative to the package root, so the same string serves AtlasIndex, filesBelow and
// the failure messages.
const std::string kLoginSheet = "assets/themes/defaultTheme/login/480_800";
constexpr int kMaxPage = 2048;

// Each test gets a fresh fixture, so the sheet is indexed anew from disk for every test and no
// test can affect another through it.
class PackageArtTest : public ::testing::Test {
protected:
    PackageDir package;
    // The index is built from package, and members are initialized in declaration order, so
    // package has to stay declared above it.
    AtlasIndex sheet{package, kLoginSheet};
};

TEST_F(PackageArtTest, LoginSheetAtlasesBuildAndKeepRegionsInsideTheirPictures)
{
    EXPECT_FALSE(sheet.pages().empty());
    // Each problem the index collected becomes its own non-fatal failure, so one run lists them
    // all instead of stopping at the first.
    for (const auto& problem : sheet.problems()) {
        ADD_FAILURE() << problem;
    }
    for (const auto& [atlas, size] : sheet.pages()) {
        EXPECT_LE(size.width, kMaxPage) << atlas;
        EXPECT_LE(size.height, kMaxPage) << atlas;
    }
    // This looks the other way round: the names come from the required list, so an atlas that
    // vanished from the folder is noticed even when the remaining ones are in order.
    for (const auto& atlas : RequiredNames::instance().words("atlases")) {
        EXPECT_EQ(sheet.pages().count(atlas), 1u) << "no atlas named " << atlas;
    }
}

TEST_F(PackageArtTest, EveryRegionTheScreensFetchIsInTheLoginSheet)
{
    for (const auto& name : RequiredNames::instance().words("regions")) {
        EXPECT_NE(sheet.find(name), nullptr) << "region '" << name << "' is in no atlas of " << kLoginSheet;
    }
}

TEST_F(PackageArtTest, FrameSequencesAreNumberedSoThatNameOrderIsPlayOrder)
{
    // A row holds a name prefix and the least number of frames. A row with fewer than two words
    // makes at() throw, which fails the test.
    for (const auto& row : RequiredNames::instance().lines("frames")) {
        const std::string prefix = row.at(0);
        const std::size_t least = std::stoul(row.at(1));
        std::vector<std::string> frames;
        for (const auto& [name, region] : sheet.regions()) {
            // rfind with start position 0 can match only at the beginning, so this is a
            // starts-with test. The frames keep the order in which regions() yields them, and the
            // numbering check below depends on that order.
            if (name.rfind(prefix, 0) == 0) {
                frames.push_back(name);
            }
        }
        // A fatal check: when one sequence is too short, the test ends here and the rows after it
        // are not examined.
        ASSERT_GE(frames.size(), least) << prefix;
        std::set<std::size_t> widths;
        // PixelSize has no ordering of its own, so the set is given one: by width, then by height.
        // For example 10x20 comes before 10x30, and both come before 11x5. Two sizes count as the
        // same only when both numbers agree.
        std::set<PixelSize, bool (*)(const PixelSize&, const PixelSize&)> sizes(
            [](const PixelSize& a, const PixelSize& b) { return a.width != b.width ? a.width < b.width : a.height < b.height; });
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const std::string digits = frames[i].substr(prefix.size());
            ASSERT_FALSE(digits.empty()) << frames[i];
            // The rest of the name must be digits only, because stoul below would throw on a
            // letter at the start and ignore one at the end. It also means a prefix must not begin
            // any unrelated region name: with prefix "win", a region "winner1" would be collected
            // and fail here.
            ASSERT_TRUE(std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
                << frames[i];
            // Frame i must carry number i + 1. Unpadded names in text order run 1, 10, 2, so at i
            // = 1 the number 10 meets the expected 2 and fails. The loop stops there, since one
            // misplaced frame would make the following ones fail as well.
            if (std::stoul(digits) != i + 1) {
                ADD_FAILURE() << "frames of " << prefix << " are not numbered 1.." << frames.size() << ": " << frames[i] << " is frame " << i + 1;
                break;
            }
            widths.insert(digits.size());
            const AtlasRegion* r = sheet.find(frames[i]);
            // The pointer is used without a null check because the name was just taken from the
            // regions of the same index.
            sizes.insert(PixelSize{r->width, r->height});
        }
        // One entry in the set means every frame number has the same count of digits, as in 01 to
        // 12; a mix such as 9 and 10 gives two entries.
        EXPECT_EQ(widths.size(), 1u) << prefix << " frame numbers need leading zeros to sort in play order";
        EXPECT_EQ(sizes.size(), 1u) << prefix << " frames differ in size";
    }
}

TEST_F(PackageArtTest, LoginSheetHoldsOnlyFilesTheQueueCanLoad)
{
    static const std::set<std::string> supported = {".png", ".jpg", ".jpeg", ".atf", ".mp3", ".xml", ".fnt"};
    // Root element names accepted for .xml and .fnt files. A new kind of document in the sheet
    // folder needs its root added here.
    static const std::set<std::string> roots = {"TextureAtlas", "font", "gamescreen", "PokerChallenges", "Activities", "fontsize"};
    for (const auto& file : package.filesBelow(kLoginSheet)) {
        std::string ext = fs::path(file).extension().string();
        // The extension is lowered before the lookup, so .PNG counts as .png. The unsigned char
        // parameter matters, as tolower is undefined for negative values.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_EQ(supported.count(ext), 1u) << file << " would be skipped by the asset queue";
        if (ext == ".xml" || ext == ".fnt") {
            pugi::xml_document doc;
            std::string why;
            ASSERT_TRUE(PackageDir::parse(package.path(file), doc, why)) << file << ": " << why;
            EXPECT_EQ(roots.count(doc.document_element().name()), 1u) << file << " has a root the asset queue rejects";
        }
    }
}

TEST_F(PackageArtTest, CardFacesAreDrawnAtTheLayoutCardSize)
{
    // The face factory scales the suit by card size / background size and the rank by that factor
    // once more, so faces stay true only when the background is drawn at the card size itself.
    pugi::xml_document layout;
    std::string why;
    ASSERT_TRUE(PackageDir::parse(package.path("assets/themes/defaultTheme/gamePositionsXml/3CP/480_800/gamescreen.xml"), layout, why));
    const AtlasRegion* bg = sheet.find("card_bg");
    ASSERT_NE(bg, nullptr);
    // A missing element gives a null pugixml node whose attributes read as 0, so it shows up as a
    // size mismatch and not as a crash.
    for (const char* side : {"theme/Dealer/card", "theme/newPlayer/card"}) {
        const pugi::xml_node card = layout.document_element().first_element_by_path(side);
        EXPECT_EQ(card.attribute("width").as_int(), bg->width) << side;
        EXPECT_EQ(card.attribute("height").as_int(), bg->height) << side;
    }
    // The heart picture is the yardstick: all other suits and all ranks in the required list are
    // compared with it.
    const AtlasRegion* suit = sheet.find("heart");
    ASSERT_NE(suit, nullptr);
    for (const auto& name : RequiredNames::instance().words("regions")) {
        const bool isSuit = name == "diamond" || name == "club" || name == "heart" || name == "spade";
        // A rank name is r_ or b_ followed by at least one more character; the length test keeps a
        // bare two-character prefix from counting as one.
        const bool isRank = name.size() > 2 && (name.rfind("r_", 0) == 0 || name.rfind("b_", 0) == 0);
        if (!isSuit && !isRank) {
            continue;
        }
        const AtlasRegion* r = sheet.find(name);
        ASSERT_NE(r, nullptr) << name;
        EXPECT_EQ(r->width, suit->width) << name << " differs in size from the suit pictures";
        EXPECT_EQ(r->height, suit->height) << name;
    }
    const AtlasRegion* back = sheet.find("close_card");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width, bg->width);
    EXPECT_EQ(back->height, bg->height);
}

TEST_F(PackageArtTest, ThemeAtlasHoldsEverySkinWithRoomForItsSlicing)
{
    std::string file;
    // First pass over the section: only the row starting with "file" matters, and its second word
    // is the path of the theme atlas. If there were several such rows, the last would win.
    for (const auto& row : RequiredNames::instance().lines("theme")) {
        if (row.at(0) == "file") {
            file = row.at(1);
        }
    }
    ASSERT_FALSE(file.empty());
    ASSERT_TRUE(package.exists(file)) << file;
    // AtlasIndex takes a folder, so the atlas file's parent folder is passed.
    AtlasIndex theme(package, fs::path(file).parent_path().string());
    for (const auto& problem : theme.problems()) {
        ADD_FAILURE() << problem;
    }
    int skins = 0;
    for (const auto& row : RequiredNames::instance().lines("theme")) {
        if (row.at(0) == "file") {
            continue;
        }
        ++skins;
        const AtlasRegion* r = theme.find(row.at(0));
        ASSERT_NE(r, nullptr) << "theme region " << row.at(0);
        // A nine-slice row has six words: region, "nine", then x, y, width and height of the
        // centre cell. The cell must end inside the picture: x 4 with width 10 needs a region at
        // least 14 wide.
        if (row.size() == 6 && row[1] == "nine") {
            const int gx = std::stoi(row[2]), gy = std::stoi(row[3]), gw = std::stoi(row[4]), gh = std::stoi(row[5]);
            EXPECT_LE(gx + gw, r->width) << row[0] << " is too narrow for its nine-slice grid";
            EXPECT_LE(gy + gh, r->height) << row[0] << " is too low for its nine-slice grid";
            // A grid that starts right of 0 must also leave at least one column after the centre.
            // With x 4 and width 10, a 14 wide region passes the check above but fails here. A
            // grid starting at 0 may span the full width.
            EXPECT_TRUE(gx + gw < r->width || gx == 0) << row[0] << " has no right edge";
        } else if (row.size() == 4) {
            // A three-slice row has four words, the last two being the lengths of the first and
            // middle parts. They are measured along the width for "three-h" and along the height
            // otherwise. The comparison is strict, so parts of 5 and 10 need at least 16 pixels.
            const int first = std::stoi(row[2]), middle = std::stoi(row[3]);
            const int along = row[1] == "three-h" ? r->width : r->height;
            EXPECT_LT(first + middle, along) << row[0] << " leaves no end part for its three-slice";
        }
    }
    // The count covers every row of the section except "file" rows, so adding or removing a skin
    // in required.txt means changing this number too.
    EXPECT_EQ(skins, 53);
}

TEST_F(PackageArtTest, BitmapFontsHaveTheirPageAndGlyphsInsideIt)
{
    int fonts = 0;
    for (const auto& file : package.filesBelow(kLoginSheet)) {
        if (fs::path(file).extension() != ".fnt") {
            continue;
        }
        ++fonts;
        pugi::xml_document doc;
        std::string why;
        ASSERT_TRUE(PackageDir::parse(package.path(file), doc, why)) << file << ": " << why;
        const auto pages = doc.document_element().child("pages");
        // Exactly one page is demanded because the glyph checks below compare every char with a
        // single picture size.
        ASSERT_EQ(std::distance(pages.children("page").begin(), pages.children("page").end()), 1) << file << " must have one page";
        const std::string page = pages.child("page").attribute("file").as_string();
        // The page is looked for as a PNG beside the .fnt file first. When that gives no size, the
        // page must be a region of the login sheet, and the region's size becomes the limit for
        // the glyphs.
        auto size = PackageDir::pngSize(package.path(file).parent_path() / page);
        if (!size) {
            const AtlasRegion* r = sheet.find(assetName(page));
            ASSERT_NE(r, nullptr) << file << ": page " << page << " is neither a picture nor a region";
            size = PixelSize{r->width, r->height};
        }
        int glyphs = 0;
        for (const auto& c : doc.document_element().child("chars").children("char")) {
            ++glyphs;
            // A glyph may touch the edge but not cross it: x 250 with width 6 fits a 256 wide
            // page, width 7 does not.
            EXPECT_LE(c.attribute("x").as_int() + c.attribute("width").as_int(), size->width) << file << " char " << c.attribute("id").value();
            EXPECT_LE(c.attribute("y").as_int() + c.attribute("height").as_int(), size->height) << file << " char " << c.attribute("id").value();
        }
        EXPECT_GE(glyphs, 10) << file;
    }
    EXPECT_GE(fonts, 1);
}

TEST_F(PackageArtTest, SplashIsAPortraitJpegOfTheDesignSize)
{
    const auto size = PackageDir::jpegSize(package.path("assets/splash.jpg"));
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 480);
    EXPECT_EQ(size->height, 800);
}

} // namespace
} // namespace hctest
