/*
 * Checks the text lookup of TextHandler, the language list of LanguageUtils and the message texts
 * built around configured links. String tables and the language list are read asynchronously, so a
 * test writes the files, starts the read and runs frames before it expects answers. Until a table
 * is installed, or when it cannot be read, lookups give the word "empty". TextHandler and the
 * settings are shared between tests, so they are cleaned or cleared around use.
 */
#include <gtest/gtest.h>

#include <string>

#include "KitFixture.h"
#include "app/ConfigSettings.h"
#include "core/Trace.h"
#include "signals/ProxySignals.h"
#include "utils/LanguageUtils.h"
#include "utils/NonTranslatedString.h"
#include "utils/TextHandler.h"

namespace {

// Holds the odd cases on purpose: a repeated id, an id with a blank in it, an empty text, a
// differently named element, and line-break markers in both letter cases.
const std::string kEnglish = R"(<?xml version="1.0" encoding="utf-8"?>
<MainText>
  <!-- a comment is not a text -->
  <Text id="areyouSure"><![CDATA[ARE YOU SURE ?]]></Text>
  <Text id="MatchSettlement">  Payoff  </Text>
  <Text id="Play3Card" xlate="Go">Play Now</Text>
  <Text id="twice">first</Text>
  <Text id="twice">second</Text>
  <Line id="otherElement">taken too</Line>
  <Text id="with space">unreachable</Text>
  <Text id="blank"></Text>
  <Text id="lines">one{xxx}two{XXX}three</Text>
  <Text id="greeting">Hello NAME, NAME</Text>
</MainText>)";

const std::string kThai = R"(<MainText><Text id="Play3Card">เล่นเลย</Text></MainText>)";

// Counts language-change signals, so a test can tell an installed table from a mere request. The
// scoped connections end with the fixture; otherwise the shared signal would later call into a
// destroyed object.
struct Texts : kit::PackageFixture {
    TextHandler& texts = TextHandler::getInstance();
    int changes = 0;
    rt::ScopedConnections connections;

    void SetUp() override {
        kit::PackageFixture::SetUp();
        write("assets/language/eng/strings.xml", kEnglish);
        write("assets/language/th/strings.xml", kThai);
        // Drops the table a previous test left in the singleton, so lookups start out empty.
        texts.cleanUp();
        connections += ProxySignals::getInstance().languageChangedSingal.add([this] { ++changes; });
    }
    // A failed ASSERT_TRUE here leaves only this helper; the calling test goes on.
    void load(const std::string& lang) {
        ASSERT_TRUE(texts.setCurrentLang(lang));
        frames();
    }
};

// White space is taken out of the requested id but not out of the ids in the table. "Match
// Settlement" therefore finds MatchSettlement, while the entry "with space" is out of reach
// because the request turns into "withspace". An entry without text gives "", which differs from
// the "empty" of a missing one.
TEST_F(Texts, LooksTextsUpByIdWithoutWhiteSpace) {
    load("eng");
    struct Case {
        const char* id;
        const char* text;
    };
    const Case cases[] = {
        {"areyouSure", "ARE YOU SURE ?"},     // CDATA
        {"Match Settlement", "Payoff"},       // blanks in the id go, the text is trimmed
        {" Match\tSettle\nment ", "Payoff"},  // any white space
        {"Play3Card", "Play Now"},            // xlate is not read
        {"twice", "second"},                  // the later entry wins
        {"otherElement", "taken too"},        // whatever the element's name
        {"with space", "empty"},              // an id with white space can never be found
        {"withspace", "empty"},
        {"blank", ""},
        {"missing", "empty"},
        {"areyousure", "empty"},  // ids are case-sensitive
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(texts.getText(c.id), c.text) << "id \"" << c.id << "\"";
}

// The language id changes at once, but the table and the signal follow only when the file has been
// read. Screens that refresh on the signal therefore find the new texts in place.
TEST_F(Texts, EveryLookupIsEmptyUntilTheTableHasLoaded) {
    ASSERT_TRUE(texts.setCurrentLang("eng"));
    EXPECT_EQ(texts.currentLang(), "eng");
    EXPECT_FALSE(texts.isLoaded());
    EXPECT_EQ(texts.getText("areyouSure"), "empty");
    EXPECT_EQ(changes, 0);
    frames();
    EXPECT_EQ(texts.getText("areyouSure"), "ARE YOU SURE ?");
    EXPECT_EQ(changes, 1);

    // Setting a language drops the table at once.
    ASSERT_TRUE(texts.setCurrentLang("th"));
    EXPECT_EQ(texts.getText("Play3Card"), "empty");
    frames();
    EXPECT_EQ(texts.getText("Play3Card"), "เล่นเลย");
    EXPECT_EQ(changes, 2);
}

// Both reads are under way together. The result for "th" is dropped because "eng" is in force by
// then, and the single signal shows that the Thai table was not installed even briefly.
TEST_F(Texts, OnlyTheLanguageInForceInstallsItsTable) {
    ASSERT_TRUE(texts.setCurrentLang("th"));
    ASSERT_TRUE(texts.setCurrentLang("eng"));
    frames(20);
    EXPECT_EQ(texts.currentLang(), "eng");
    EXPECT_EQ(texts.getText("Play3Card"), "Play Now");
    EXPECT_EQ(changes, 1);
}

TEST_F(Texts, AnUnreadableOrBrokenTableLeavesEveryLookupEmpty) {
    rt::TraceCapture trace;
    load("fr");  // no such folder
    EXPECT_FALSE(texts.isLoaded());
    EXPECT_EQ(texts.getText("Play3Card"), "empty");
    EXPECT_TRUE(trace.contains("TextHandler : Message = string table of \"fr\" could not be read"));

    // MainText is left unclosed, so the file is found but does not parse; no signal is sent for
    // it.
    write("assets/language/xx/strings.xml", "<MainText><Text id=\"a\">x</Text>");
    load("xx");
    EXPECT_EQ(texts.getText("a"), "empty");
    EXPECT_EQ(changes, 0);
}

TEST_F(Texts, LanguageIdsThatLeaveTheLanguageFolderAreRefused) {
    // A decoy at the spot where "../secret" would lead from the language folder: if such an id
    // were accepted, the lookup would give "leaked".
    write("assets/secret/strings.xml", R"(<MainText><Text id="Play3Card">leaked</Text></MainText>)");
    write("strings.xml", R"(<MainText><Text id="Play3Card">leaked</Text></MainText>)");
    load("eng");
    rt::TraceCapture trace;
    for (const char* id : {"../secret", "..", ".", "", "eng/../../secret", "..\\secret", "/etc"}) {
        EXPECT_FALSE(texts.setCurrentLang(id)) << id;
        // Gives a wrongly started read time to finish, so that it would show in the checks below.
        frames();
        EXPECT_EQ(texts.currentLang(), "eng") << id;
        EXPECT_EQ(texts.getText("Play3Card"), "Play Now") << id;
    }
    EXPECT_TRUE(trace.contains("TextHandler : Message = language id refused: \"../secret\""));
    EXPECT_EQ(changes, 1);
}

// Text at all depths is joined in document order, while comments and processing instructions add
// nothing. A walk that calls itself once per level would run out of stack at 300,000 levels, so
// the reader has to keep its own list of open elements. The entry "after" shows that reading
// carries on behind the deep one.
TEST_F(Texts, NestedElementsGiveTheirTextInDocumentOrderAtAnyDepth) {
    // Nesting deeper than a call stack holds (a damaged or hostile table) is read like any other.
    const int depth = 300000;
    std::string deep;
    for (int i = 0; i < depth; ++i) deep += "<b>";
    deep += "bottom";
    for (int i = 0; i < depth; ++i) deep += "</b>";
    write("assets/language/xx/strings.xml",
          "<MainText><Text id=\"mixed\">one <b>two <i>three</i></b><!-- no --> four<?pi no?></Text>"
          "<Text id=\"deep\">top " +
              deep + " end</Text><Text id=\"after\">after</Text></MainText>");
    ASSERT_TRUE(texts.setCurrentLang("xx"));
    // The file is over two million characters long, so it gets more frames than the default five.
    frames(60);
    ASSERT_TRUE(texts.isLoaded());
    EXPECT_EQ(texts.getText("mixed"), "one two three four");
    EXPECT_EQ(texts.getText("deep"), "top bottom end");
    EXPECT_EQ(texts.getText("after"), "after");
}

// Replacement changes the first match only, and an empty search text changes nothing. It also
// works on the fallback: a missing id gives "empty", which the last case turns into "none".
TEST_F(Texts, LineBreaksAndReplacement) {
    load("eng");
    EXPECT_EQ(texts.getTextWithNewLine("lines"), "one\ntwo\nthree");
    EXPECT_EQ(texts.getTextAndReplace("greeting", "NAME", "Ann"), "Hello Ann, NAME");
    EXPECT_EQ(texts.getTextAndReplace("greeting", "", "Ann"), "Hello NAME, NAME");
    EXPECT_EQ(texts.getTextAndReplace("missing", "empty", "none"), "none");
}

TEST_F(Texts, CleanUpDropsTheTable) {
    load("eng");
    texts.cleanUp();
    EXPECT_EQ(texts.getText("areyouSure"), "empty");
}

TEST(TextHandlerSingleton, OtherConstructionFails) {
    EXPECT_THROW(TextHandler(nullptr), std::logic_error);
}

// The id "eng" appears twice, to show which entry a lookup by id prefers.
const std::string kLanguages = R"(<languages>
  <language id="eng" name="English" font="NotoSansUI"/>
  <language id="th" name="Thai" font="NotoSansThaiUI"/>
  <language id="eng" name="Second English" font="Other"/>
</languages>)";

struct Languages : kit::PackageFixture {};

// Creating the object starts the read, and the frames finish it. By id the first entry wins,
// unlike in the string table, where the last one does. Indexes run from 0 to count() - 1, and
// outside that range the answer is empty. An unknown name gives index -1 but the id "eng", so
// getIdOfName() cannot tell whether a name exists.
TEST_F(Languages, LooksLanguagesUpInFileOrder) {
    write("assets/language/langs.xml", kLanguages);
    LanguageUtils list;
    EXPECT_FALSE(list.isLoaded());
    frames();
    ASSERT_TRUE(list.isLoaded());
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.getFont("eng"), "NotoSansUI");  // the first with that id
    EXPECT_EQ(list.getFont("th"), "NotoSansThaiUI");
    EXPECT_EQ(list.getFont("fr"), std::nullopt);
    EXPECT_EQ(list.getIdFromIndex(1), "th");
    EXPECT_EQ(list.getNameFromIndex(0), "English");
    EXPECT_EQ(list.getIdFromIndex(3), std::nullopt);  // the count
    EXPECT_EQ(list.getIdFromIndex(-1), std::nullopt);
    EXPECT_EQ(list.getNameFromIndex(3), std::nullopt);
    EXPECT_EQ(list.getIndexOfName("Thai"), 1);
    EXPECT_EQ(list.getIndexOfName("Klingon"), -1);
    EXPECT_EQ(list.getIdOfName("Thai"), "th");
    EXPECT_EQ(list.getIdOfName("Klingon"), "eng");
}

// The list's names serve as text ids. "Second English" has no entry in the string table, so the
// picker shows "empty" for it.
TEST_F(Languages, PickerEntriesAreTheNamesTexts) {
    write("assets/language/langs.xml", kLanguages);
    write("assets/language/eng/strings.xml",
          R"(<MainText><Text id="English">English</Text><Text id="Thai">ภาษาไทย</Text></MainText>)");
    TextHandler::getInstance().setCurrentLang("eng");
    LanguageUtils list;
    frames();
    EXPECT_EQ(list.languages(), (std::vector<std::string>{"English", "ภาษาไทย", "empty"}));
}

// A failed read leaves a list of zero entries, and the lookups keep their usual answers for
// something not found, including "eng" for an unknown name.
TEST_F(Languages, AMissingListAnswersAsForAMissingLanguage) {
    rt::TraceCapture trace;
    LanguageUtils list;
    frames();
    EXPECT_FALSE(list.isLoaded());
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.getFont("eng"), std::nullopt);
    EXPECT_EQ(list.getIdFromIndex(0), std::nullopt);
    EXPECT_EQ(list.getIdOfName("English"), "eng");
    EXPECT_EQ(list.getIndexOfName("English"), -1);
    EXPECT_TRUE(list.languages().empty());
    EXPECT_TRUE(trace.contains("LanguageUtils : Message = assets/language/langs.xml could not be read"));
}

// The links come from the settings at the time of the call and are joined to fixed wording, so the
// values have to be set first.
TEST(NonTranslatedStrings, LinksComeFromThePackagedSettings) {
    auto& settings = ConfigSettings::getInstance();
    settings.setValue(NonTranslatedString::ANDROID_STORE_LINK_ID, "https://short.example/a");
    settings.setValue(NonTranslatedString::IOS_STORE_LINK_ID, "https://short.example/i");
    settings.setValue(NonTranslatedString::TICKET_WEB_LINK_ID, "https://web.example/");
    settings.setValue(NonTranslatedString::PLAY_STORE_URL_ID, "https://play.example/");
    EXPECT_EQ(
        NonTranslatedString::INVITE_ANDROID_FRIENDS_MEG(),
        "I'm seated in Harrow Club playing 3-card Poker. Take a break and join me for a quick game.Gear up "
        "using - https://short.example/a");
    EXPECT_EQ(NonTranslatedString::INVITE_IOS_FRIENDS_MEG(),
              NonTranslatedString::INVITE_FRIENDS_TEXT + "https://short.example/i");
    EXPECT_EQ(NonTranslatedString::TICKET_MSG(),
              "Join me for a game of 3-Card-Poker at  https://web.example/");
    EXPECT_EQ(NonTranslatedString::PLAY_STORE_URL(), "https://play.example/");
    EXPECT_EQ(NonTranslatedString::INVITE_FRIENDS_SUBJECT, "Lets play 3-card Poker in Harrow Club");
    // This test has no fixture to tidy up after it, so it clears the shared settings itself.
    for (const auto& id : {NonTranslatedString::ANDROID_STORE_LINK_ID, NonTranslatedString::IOS_STORE_LINK_ID,
                           NonTranslatedString::TICKET_WEB_LINK_ID, NonTranslatedString::PLAY_STORE_URL_ID}) {
        settings.clearValue(id);
    }
}

}  // namespace
