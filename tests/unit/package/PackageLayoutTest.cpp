// The two layout files and the font sizes: every element the screens read exists with numbers, the
// places lie on the 480 x 800 screen, and the pictures placed at them fit there too.
#include <gtest/gtest.h>

#include "AtlasIndex.h"
#include "PackageDir.h"
#include "RequiredNames.h"

namespace hctest {
namespace {

// The keys are also section names in required.txt, so a layout added here needs a section of the
// same name there.
const std::map<std::string, std::string> kLayouts = {
    {"mainscreen", "assets/themes/defaultTheme/main/480_800/common/mainscreen.xml"},
    {"gamescreen", "assets/themes/defaultTheme/gamePositionsXml/3CP/480_800/gamescreen.xml"},
};
constexpr double kWidth = 480;
constexpr double kHeight = 800;

class PackageLayoutTest : public ::testing::Test {
protected:
    // Parses a layout on first use and keeps it in docs, so later calls for the same layout reuse
    // the document. The returned node points into that document and stays valid as long as the
    // fixture lives. The parse check is an EXPECT because the fatal form cannot be used in a
    // function that returns a value; after a failed parse the caller may get a null node.
    pugi::xml_node theme(const std::string& layout)
    {
        auto& doc = docs[layout];
        if (!doc.document_element()) {
            std::string why;
            EXPECT_TRUE(PackageDir::parse(package.path(kLayouts.at(layout)), doc, why)) << layout << ": " << why;
        }
        return doc.document_element().child("theme");
    }

    PackageDir package;
    std::map<std::string, pugi::xml_document> docs;
};

TEST_F(PackageLayoutTest, EveryElementTheScreensReadHasNumericAttributes)
{
    for (const auto& [layout, file] : kLayouts) {
        const pugi::xml_node root = theme(layout);
        ASSERT_TRUE(root) << file << " has no theme element";
        // In each row the first word is an element path below theme and the remaining words are
        // the attributes that element must have.
        for (const auto& row : RequiredNames::instance().lines(layout)) {
            const pugi::xml_node el = root.first_element_by_path(row.at(0).c_str());
            ASSERT_TRUE(el) << layout << ": no element " << row[0];
            for (std::size_t i = 1; i < row.size(); ++i) {
                // A missing attribute reads as an empty string, which parseNumber refuses, so
                // absent and non-numeric values fail alike.
                EXPECT_TRUE(parseNumber(el.attribute(row[i].c_str()).value()).has_value())
                    << layout << ": " << row[0] << " has no numeric '" << row[i] << "'";
            }
        }
    }
}

// Walks the tree depth first and extends the path at each level, so a failure names the exact
// element. Attributes that are absent or not numeric are passed over here, since not every element
// has a place or a size.
void checkOnScreen(const pugi::xml_node& node, const std::string& where)
{
    for (const auto& el : node.children()) {
        if (el.type() != pugi::node_element) {
            continue;
        }
        const std::string path = where + "/" + el.name();
        for (const char* a : {"x", "width"}) {
            if (const auto v = parseNumber(el.attribute(a).value())) {
                // Each value is tested by itself and both ends are allowed: x = 480 passes, x =
                // 481 and x = -1 fail.
                EXPECT_TRUE(*v >= 0 && *v <= kWidth) << path << " " << a << " = " << *v;
            }
        }
        for (const char* a : {"y", "height"}) {
            if (const auto v = parseNumber(el.attribute(a).value())) {
                EXPECT_TRUE(*v >= 0 && *v <= kHeight) << path << " " << a << " = " << *v;
            }
        }
        checkOnScreen(el, path);
    }
}

TEST_F(PackageLayoutTest, PlacesLieOnTheDesignScreen)
{
    for (const auto& [layout, file] : kLayouts) {
        checkOnScreen(theme(layout), layout);
    }
}

TEST_F(PackageLayoutTest, PicturesPlacedAtTheirElementsFitOnTheScreen)
{
    AtlasIndex sheet(package, "assets/themes/defaultTheme/login/480_800");
    // A row names the layout, the element path and the region drawn at that element.
    for (const auto& row : RequiredNames::instance().lines("placed")) {
        const pugi::xml_node el = theme(row.at(0)).first_element_by_path(row.at(1).c_str());
        ASSERT_TRUE(el) << row[0] << ": no element " << row[1];
        const AtlasRegion* r = sheet.find(row.at(2));
        ASSERT_NE(r, nullptr) << row[2];
        const double x = el.attribute("x").as_double();
        const double y = el.attribute("y").as_double();
        // The extent comes from the picture's own size and not from the element's width. A region
        // 80 wide at x = 400 ends exactly at 480 and passes; at x = 401 it fails.
        EXPECT_LE(x + r->width, kWidth) << row[2] << " at " << row[1] << " runs off the right edge";
        EXPECT_LE(y + r->height, kHeight) << row[2] << " at " << row[1] << " runs off the bottom";
    }
}

TEST_F(PackageLayoutTest, OtherGameKindHasItsOwnCopyOfTheTableLayout)
{
    const auto a = PackageDir::readBytes(package.path(kLayouts.at("gamescreen")));
    const auto b = PackageDir::readBytes(package.path("assets/themes/defaultTheme/gamePositionsXml/TP/480_800/gamescreen.xml"));
    // Two missing files would both read as empty and compare equal, so the first is required to
    // have content. The copies must then match byte for byte, which means an edit to one layout
    // has to be repeated in the other.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}

TEST_F(PackageLayoutTest, FontSizeFileGivesAllSevenSizes)
{
    pugi::xml_document doc;
    std::string why;
    ASSERT_TRUE(PackageDir::parse(package.path("assets/themes/defaultTheme/main/480_800/common/fontsize.xml"), doc, why)) << why;
    for (const char* name : {"headerfont", "largefont", "mediumfont", "smallfont", "font30", "fontPayoutH", "fontPayoutTotal"}) {
        const auto v = parseNumber(doc.document_element().child(name).attribute("size").value());
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(v.has_value()) << name;
        EXPECT_GT(*v, 0) << name;
    }
}

} // namespace
} // namespace hctest
