/*
 * Checks the XML helpers against two in-memory documents, one with a namespace prefix and one with
 * nested layout elements, and then against a file on disk. A test turns text into an
 * rt::XmlDocument, takes its root and hands nodes to the free functions that look up children,
 * paths, attributes and text. The lookups keep one rule: a missing node or an unusable number
 * reads as empty or 0, so calls can be chained without a check in between. Parse and read failures
 * are observed through an rt::TraceCapture created before the call.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "core/Trace.h"
#include "data/PackageFile.h"
#include "data/Xml.h"
#include "data/XmlDocument.h"

namespace {

// The unprefixed property shares its id with a cs:property, so a lookup that ignored the prefix
// would count four matches instead of three.
constexpr const char* kSettings = R"(<?xml version="1.0" encoding="utf-8"?>
<cs:settings xmlns:cs="urn:harrow-club:settings">
  <cs:property id="login_audio" value="assets/audio/login"/>
  <cs:property id="remaining_audio" value="assets/audio/remaining"/>
  <property id="remaining_audio" value="unprefixed: not a cs:property"/>
  <cs:property id="game_PosXml_name" value="gamescreen.xml"/>
</cs:settings>)";

// The seats are split over two tableInfo elements, so a path has to branch to reach them all. The
// attributes of the first one cover a fraction, a padded number, a non-number and an empty value.
constexpr const char* kLayout = R"(<gamescreen>
  <game>
    <tableInfo x="12.5" y=" 7 " w="abc" h="">
      <seat id="1" x="10"/>
      <seat id="2" x="20"/>
    </tableInfo>
    <tableInfo><seat id="3" x="30"/></tableInfo>
    <title>Three Card</title>
    <scale>0.75</scale>
  </game>
</gamescreen>)";

TEST(Xml, QualifiedNamesAndTheirNamespace) {
    auto doc = rt::XmlDocument::fromText(kSettings, "ConfigSetting.xml");
    ASSERT_TRUE(doc.ok());
    auto root = doc.root();
    EXPECT_STREQ(root.name(), "cs:settings");
    EXPECT_EQ(rt::xmlChildren(root, "cs:property").size(), 3u);
    auto remaining = rt::xmlChildWithAttribute(root, "cs:property", "id", "remaining_audio");
    EXPECT_EQ(rt::xmlAttrText(remaining, "value"), "assets/audio/remaining");
    EXPECT_EQ(rt::xmlAttrText(rt::xmlChildWithAttribute(root, "cs:property", "id", "pelko"), "value"), "");
    EXPECT_EQ(rt::xmlLocalName(remaining), "property");
    EXPECT_EQ(rt::xmlPrefix(remaining), "cs");
    EXPECT_EQ(rt::xmlNamespaceUri(remaining), "urn:harrow-club:settings");
    // The root binds only the cs prefix and no default namespace, so an unprefixed child belongs
    // to none.
    EXPECT_EQ(rt::xmlNamespaceUri(rt::xmlChild(root, "property")), "");
    EXPECT_EQ(rt::xmlChildren(root).size(), 4u);
}

TEST(Xml, PathsAttributesAndTextWithZeroForMissing) {
    auto doc = rt::XmlDocument::fromText(kLayout);
    ASSERT_TRUE(doc.ok());
    auto root = doc.root();
    auto seat = rt::xmlPath(root, "game/tableInfo/seat");
    EXPECT_EQ(rt::xmlAttrText(seat, "id"), "1");
    // Leading, doubled and trailing slashes add no step, so this reaches the same first seat.
    EXPECT_EQ(rt::xmlAttrInt(rt::xmlPath(root, "/game//tableInfo/seat/"), "x"), 10);
    EXPECT_FALSE(rt::xmlPath(root, "game/nothing/seat"));

    std::vector<std::string> ids;
    // Unlike xmlPath, which stops at the first match, this follows both tableInfo elements: seats
    // 1 and 2 from the first, then 3 from the second, in document order.
    for (auto s : rt::xmlPathAll(root, "game/tableInfo/seat")) ids.push_back(rt::xmlAttrText(s, "id"));
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(rt::xmlPathAll(root, "game/none").empty());

    auto info = rt::xmlPath(root, "game/tableInfo");
    struct Case {
        pugi::xml_node node;
        const char* attribute;
        double number;
    };
    const std::vector<Case> cases = {
        {info, "x", 12.5},
        {info, "y", 7},
        {info, "w", 0},                               // not a number
        {info, "h", 0},                               // empty
        {info, "absent", 0},                          // no such attribute
        {rt::xmlPath(root, "game/missing"), "x", 0},  // no such element
    };
    for (const auto& c : cases) EXPECT_EQ(rt::xmlAttrNumber(c.node, c.attribute), c.number) << c.attribute;
    // xmlAttr tells a present but empty attribute from an absent one, which the number lookup
    // above reports as 0 alike.
    EXPECT_EQ(rt::xmlAttr(info, "h"), "");
    EXPECT_EQ(rt::xmlAttr(info, "absent"), std::nullopt);
    EXPECT_EQ(rt::xmlAttrText(rt::xmlPath(root, "game/missing"), "x"), "");
    EXPECT_EQ(rt::xmlText(rt::xmlPath(root, "game/title")), "Three Card");
    EXPECT_EQ(rt::xmlNumber(rt::xmlPath(root, "game/scale")), 0.75);
    EXPECT_EQ(rt::xmlNumber(rt::xmlPath(root, "game/missing")), 0);
}

TEST(Xml, AnUnreadableDocumentIsEmptyAndTraced) {
    for (const char* bad : {"", "<a><b></a>", "not xml at all", "<a x=\"1></a>"}) {
        // A fresh capture for each input, so that the trace of an earlier one cannot satisfy the
        // check.
        rt::TraceCapture traces;
        auto doc = rt::XmlDocument::fromText(bad, "broken.xml");
        EXPECT_FALSE(doc.ok()) << bad;
        EXPECT_FALSE(doc.root()) << bad;
        EXPECT_EQ(rt::xmlAttrNumber(rt::xmlPath(doc.root(), "a/b"), "x"), 0);
        EXPECT_TRUE(traces.contains("XML could not be parsed: broken.xml")) << bad;
    }
    // Four bytes with no terminating zero: the length has to come from the vector.
    std::vector<std::uint8_t> bytes{'<', 'r', '/', '>'};
    EXPECT_TRUE(rt::XmlDocument::fromBytes(bytes).ok());
}

TEST(Xml, FromAPackagedFile) {
    testutil::TempDir dir;
    // The application directory is set on the class, not on one object, so the test resets it at
    // the end to keep later tests from resolving against this temporary directory.
    rt::PackageFile::setApplicationDirectory(dir.path());
    // The unnamed stream closes at the end of the statement, so the text is on disk before it is
    // read.
    std::ofstream(dir.path() / "ConfigSetting.xml") << kSettings;
    auto doc = rt::XmlDocument::fromFile(rt::PackageFile("app:/ConfigSetting.xml"));
    EXPECT_EQ(rt::xmlAttrText(rt::xmlChildWithAttribute(doc.root(), "cs:property", "id", "game_PosXml_name"),
                              "value"),
              "gamescreen.xml");
    rt::TraceCapture traces;
    // A path without a scheme is taken as app:/, as the traced name shows.
    auto missing = rt::XmlDocument::fromFile(rt::PackageFile("missing.xml"));
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(traces.contains("XML could not be read: app:/missing.xml"));
    rt::PackageFile::setApplicationDirectory({});
}

}  // namespace
