// Only GET reaches a handler; the query string is read as sent; texts and log lines are exact.
#include "ServiceTestSupport.h"

namespace hctest {
namespace {

// Sends the service requests with other methods, repeated variables, odd text and refused values,
// and checks the answers, balances and log. Each test starts with a fresh service and one guest,
// whose login token the client keeps and adds to requests that name the uid as a parameter.
// Requests with other methods go through a plain httplib client, which adds no token. Tests prove
// that nothing changed by comparing balances, and the log test relies on the order in which
// requests were sent, the guest's creation being the first.
class MethodsAndQueriesTest : public ServiceTest {
protected:
    // The base SetUp has to run first, since it starts the service and creates the client that
    // newGuest uses.
    void SetUp() override {
        ServiceTest::SetUp();
        uid = client->newGuest("methods@x.org");
    }

    std::int64_t uid = 0;
};

TEST_F(MethodsAndQueriesTest, NoMethodButGetChangesAnything) {
    httplib::Client raw(server->baseUrl());
    const std::string path = "/freechips/invitefriends?uid=" + std::to_string(uid);
    const std::int64_t before = client->balanceOf(uid);
    // HEAD is tried apart from the other methods because HTTP servers, httplib's included,
    // commonly route it to the GET handler, where it could pay out chips.
    for (int i = 0; i < 3; ++i) {
        auto head = raw.Head(path.c_str());
        ASSERT_TRUE(head);
        EXPECT_EQ(head->status, 405);
        EXPECT_EQ(head->get_header_value("Allow"), "GET");
    }
    // httplib::Result can be moved but not copied, so the answers are pushed one by one instead of
    // being given as an initializer list.
    std::vector<httplib::Result> others;
    others.push_back(raw.Post(path.c_str(), "", "text/plain"));
    others.push_back(raw.Put(path.c_str(), "", "text/plain"));
    others.push_back(raw.Patch(path.c_str(), "", "text/plain"));
    others.push_back(raw.Delete(path.c_str()));
    others.push_back(raw.Options(path.c_str()));
    for (auto& r : others) {
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 405);
    }
    EXPECT_EQ(client->balanceOf(uid), before);
    // The counter-check: the same path by GET pays its 100, so the 405 answers above came from the
    // method and not from a wrong path.
    EXPECT_TRUE(client->get("/freechips/invitefriends", {{"uid", std::to_string(uid)}}).ok());
    EXPECT_EQ(client->balanceOf(uid), before + 100);
}

TEST_F(MethodsAndQueriesTest, HeadOfTheProbeGetsItsHeadersAndUnknownPathsStay404) {
    httplib::Client raw(server->baseUrl());
    auto probe = raw.Get("/");
    auto head = raw.Head("/");
    ASSERT_TRUE(probe && head);
    EXPECT_EQ(head->status, 200);
    EXPECT_TRUE(head->body.empty());
    EXPECT_EQ(head->get_header_value("Content-Type"), probe->get_header_value("Content-Type"));
    // HEAD has to announce the length GET would send, although its own body is empty.
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(probe->body.size()));
    auto post = raw.Post("/", "", "text/plain");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 405);
    // The probe lists HEAD as well, while the free chips path above allows GET alone.
    EXPECT_EQ(post->get_header_value("Allow"), "GET, HEAD");
    auto unknown = raw.Head("/no/such/path");
    ASSERT_TRUE(unknown);
    // The path is judged before the method: an unknown one is 404 even for a method that known
    // paths answer with 405.
    EXPECT_EQ(unknown->status, 404);
}

TEST_F(MethodsAndQueriesTest, AVariableGivenTwiceIsRefusedEvenWithTheSameValue) {
    const std::string id = std::to_string(uid);
    // In the last query %69 is the letter i, so u%69d is uid once decoded; names must be compared
    // after decoding or this repeat would slip through.
    for (const std::string& query : {"uid=" + id + "&uid=" + id, "uid=" + id + "&uid=" + id + "&uid=" + id,
                                     "uid=" + id + "&u%69d=" + id}) {
        // The query is part of the path, so get finds no uid among its parameters and adds no
        // token. The repeat is therefore reported before the missing login is.
        Reply r = client->get("/freechips/invitefriends?" + query);
        EXPECT_TRUE(r.refused()) << query;
        EXPECT_EQ(r.json.value("message", ""), "repeated uid") << query;
    }
    EXPECT_EQ(client->balanceOf(uid), settings.startingChips);
}

TEST_F(MethodsAndQueriesTest, AStoredNameIsAnsweredByteForByte) {
    // Well-formed text from every length class comes back exactly as sent.
    const std::string name = "A\xC3\xAB\xE6\x97\xA5\xED\x9F\xBF\xF0\x9F\x83\x8F\xF4\x8F\xBF\xBF";
    // ED 9F BF is U+D7FF, the last code point before the surrogates, and F4 8F BF BF is U+10FFFF,
    // so the name touches both limits that the refused forms below overstep.
    Reply made = client->get(
        "/auth/newguest", {{"externalid", "utf8@x.org"}, {"did", "201"}, {"name", name}, {"gender", "Male"}});
    ASSERT_TRUE(made.ok()) << made.body;
    // Logging in again makes the service answer with the name it stored, not an echo of the
    // request that sent it.
    Reply back = client->get("/auth/login", {{"externalid", "utf8@x.org"}, {"did", "201"}});
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.json["first_name"].get<std::string>(), name);
    // Surrogates, overlong forms and values past U+10FFFF are refused, never stored.
    for (const std::string& bad : {std::string("\xED\xA0\x80"), std::string("\xE0\x80\xAF"),
                                   std::string("\xF0\x8F\xBF\xBF"), std::string("\xF4\x90\x80\x80")}) {
        // All four attempts share one external id, so a name stored by any of them would show up
        // in the logins below.
        EXPECT_TRUE(
            client
                ->get("/auth/newguest",
                      {{"externalid", "bad-utf8@x.org"}, {"did", "201"}, {"name", bad}, {"gender", "Male"}})
                .refused());
    }
    EXPECT_TRUE(client->get("/auth/login", {{"externalid", "bad-utf8@x.org"}, {"did", "201"}}).ok());
    Reply fresh = client->get("/auth/login", {{"externalid", "bad-utf8@x.org"}, {"did", "201"}});
    EXPECT_EQ(fresh.json["first_name"], "Guest");  // created only now, with no name stored before
}

TEST_F(MethodsAndQueriesTest, RefusedValuesAreLoggedAsAStar) {
    // The client holds no token under this uid, so none is sent and the expected log line has uid
    // as its only variable.
    client->get("/playnow/startgame", {{"uid", "alice@example.test"}});
    client->get("/playnow/accessorypurchase", {{"uid", std::to_string(uid)}, {"item", "bob@example.test"}});
    client->get("/config/VadedArurOdidu",
                {{"version", "carol@example.test"}, {"appid", "casino.vadedarurodidu"}});
    client->get("/freechips/invitefriends", {{"uid", std::to_string(uid)}});
    // The log is read after the stop, when no request can still be adding a line.
    server->stop();
    const auto lines = log.lines();
    // One line for the guest made in SetUp and one for each of the four requests; the indexes
    // below go up to 4.
    ASSERT_GE(lines.size(), 5u);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("example.test"), std::string::npos) << line;
    }
    EXPECT_NE(lines[1].find("/playnow/startgame uid=* -> 200 error"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("item=*"), std::string::npos) << lines[2];
    // The token is starred even in a request that succeeded, while a valid uid is logged as it is.
    EXPECT_NE(lines[4].find("token=* uid=" + std::to_string(uid) + " -> 200 ok"), std::string::npos)
        << lines[4];
}

}  // namespace
}  // namespace hctest
