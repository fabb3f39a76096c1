// Configuration, logins, push registration, the probe and the handling of bad requests.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "ServiceTestSupport.h"

namespace hctest {
namespace {

// The one pair of version and application id that these tests expect to be accepted; the refusal
// test changes or drops one part at a time.
const httplib::Params kConfigQuery{{"version", "Version 2.1.3"}, {"appid", "casino.vadedarurodidu"}};

// Turns an absolute URL into a path for the client: base plus "/auth/login" gives "/auth/login",
// and the base alone gives an empty string. rfind() with position 0 matches only at the start. A
// failed check doesn't stop the function, so substr() still runs and throws if the URL is shorter
// than the base.
std::string pathOf(const std::string& url, const std::string& base) {
    EXPECT_EQ(url.rfind(base, 0), 0u) << url;
    return url.substr(base.size());
}

using AccountsTest = ServiceTest;

TEST_F(AccountsTest, ConfigurationNamesTheServicesOwnUrls) {
    Reply r = client->get("/config/VadedArurOdidu", kConfigQuery);
    // Fatal, because the lines below index into the answer.
    ASSERT_TRUE(r.ok()) << r.body;
    ASSERT_TRUE(r.json["AppConfigInfo"].is_array());
    const Json& info = r.json["AppConfigInfo"][0];
    for (const char* key :
         {"APP_BASE_URL", "APP_ID", "APP_SECRET_KEY", "APP_NAME", "ANALYTICS_KEY", "GUEST_LOGIN_URL",
          "FB_LOGIN_URL", "AD_PROVIDER_URL", "SFS_CONFIG_URL", "FLURRY_ANDROID_APPKEY", "FLURRY_IOS_APPKEY",
          "roomlisturl", "newguestuser", "inventoryUrl", "pokerStoreUrl", "passportUrl", "mandatoryUpdate"}) {
        // contains() goes first because info is const, and indexing a const object needs the key
        // to exist.
        EXPECT_TRUE(info.contains(key) && info[key].is_string()) << key;
    }
    // Together with the 17 names checked above, this rules out additional keys.
    EXPECT_EQ(info.size(), 17u);
    const std::string base = server->baseUrl();
    EXPECT_EQ(info["APP_BASE_URL"], base);
    EXPECT_EQ(info["APP_SECRET_KEY"], "");
    EXPECT_EQ(info["mandatoryUpdate"], "0");

    // The named login paths are the ones that log players in.
    Reply guest =
        client->get(pathOf(info["newguestuser"], base),
                    {{"externalid", "g@x.org"}, {"did", "201"}, {"name", "Gina"}, {"gender", "Female"}});
    EXPECT_TRUE(guest.ok()) << guest.body;
    // Sends just the identity, without name or gender. Getting the same user_id back shows that
    // this path found the account made a moment ago.
    Reply back = client->get(pathOf(info["FB_LOGIN_URL"], base), {{"externalid", "g@x.org"}, {"did", "201"}});
    EXPECT_TRUE(back.ok()) << back.body;
    EXPECT_EQ(back.json["user_id"], guest.json["user_id"]);
    // APP_BASE_URL is the base itself, so pathOf() yields an empty string and the path starts at
    // "/pushnotify".
    Reply push = client->get(pathOf(info["APP_BASE_URL"], base) + "/pushnotify/regdeviceid",
                             {{"uid", std::to_string(guest.json["user_id"].get<int>())},
                              {"deviceid", "APA91bHPRgkFLJu6cKa0"},
                              {"fromdevice", "1001"}});
    EXPECT_TRUE(push.ok()) << push.body;
}

TEST_F(AccountsTest, ConfigurationRefusesOtherVersionsAndApplications) {
    // In turn: a wrong version, a wrong application, no version, and no application.
    for (const httplib::Params& q :
         std::vector<httplib::Params>{{{"version", "Version 2.1.2"}, {"appid", "casino.vadedarurodidu"}},
                                      {{"version", "Version 2.1.3"}, {"appid", "casino.other"}},
                                      {{"appid", "casino.vadedarurodidu"}},
                                      {{"version", "Version 2.1.3"}}}) {
        Reply r = client->get("/config/VadedArurOdidu", q);
        EXPECT_TRUE(r.refused()) << r.body;
        // A refusal must not carry the configuration along with it.
        EXPECT_FALSE(r.json.contains("AppConfigInfo"));
    }
}

TEST_F(AccountsTest, NewGuestAnswerCarriesEveryKeyTheClientReads) {
    Reply r = client->get("/auth/newguest", {{"externalid", "androidguest@1700000000000.com"},
                                             {"did", "201"},
                                             {"name", "Zoë"},
                                             {"gender", "Male"}});
    ASSERT_TRUE(r.ok()) << r.body;
    for (const char* key :
         {"user_id", "chips", "gold", "bonus", "bonusid", "bonuschips", "challenges_level"}) {
        // An absent key reads as null here and fails the type check, so one loop covers both
        // presence and type.
        EXPECT_TRUE(r.json[key].is_number_integer()) << key;
    }
    for (const char* key : {"extid", "first_name", "gender", "pushnotifyid", "icon"}) {
        EXPECT_TRUE(r.json[key].is_string()) << key;
    }
    EXPECT_GT(r.json["user_id"].get<int>(), 0);
    EXPECT_EQ(r.json["extid"], "androidguest@1700000000000.com");
    EXPECT_EQ(r.json["first_name"], "Zoë");
    EXPECT_EQ(r.json["chips"], settings.startingChips);
    // Empty because this account hasn't registered a device; the push test sees it filled.
    EXPECT_EQ(r.json["pushnotifyid"], "");
    // A guest's picture follows from the gender sent: "Male" gives Male.jpg.
    EXPECT_EQ(r.json["icon"], server->baseUrl() + "/vadaduvoze/profilepic/Male.jpg");
}

TEST_F(AccountsTest, AccountsAreKeyedByExternalIdAndKeepTheirBalance) {
    Reply fb = client->get("/auth/login", {{"externalid", "100004211"},
                                           {"firstname", "Rowena"},
                                           {"emailid", "rowena@example.org"},
                                           {"dob", "04/12/1990"},
                                           {"gender", "female"},
                                           {"did", "100"}});
    ASSERT_TRUE(fb.ok()) << fb.body;
    EXPECT_EQ(fb.json["first_name"], "Rowena");
    EXPECT_EQ(fb.json["icon"], server->baseUrl() + "/100004211/picture?width=100&height=100");
    const auto uid = fb.json["user_id"].get<std::int64_t>();

    ASSERT_TRUE(client->get("/freechips/likeus", {{"uid", std::to_string(uid)}}).ok());
    Reply again =
        client->get("/auth/login", {{"externalid", "100004211"}, {"firstname", "Ro"}, {"did", "100"}});
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.json["user_id"], uid);
    EXPECT_EQ(again.json["chips"], settings.startingChips + 500);
    EXPECT_EQ(again.json["first_name"], "Ro");  // the social profile's name is the fresh one
    EXPECT_EQ(again.json["gender"], "female");

    // A returning guest keeps its name.
    client->newGuest("keeps@x.org", "Keeper");
    Reply guest = client->get("/auth/login", {{"externalid", "keeps@x.org"}, {"did", "201"}});
    EXPECT_EQ(guest.json["first_name"], "Keeper");
    Reply other = client->get("/auth/login", {{"externalid", "100004212"}, {"did", "100"}});
    EXPECT_NE(other.json["user_id"], uid);
}

TEST_F(AccountsTest, PushRegistrationIsStoredAndReported) {
    const auto uid = client->newGuest("push@x.org");
    const std::string id = "APA91bHPRgkFLJu6cKa0-registration";
    Reply r = client->get("/pushnotify/regdeviceid",
                          {{"uid", std::to_string(uid)}, {"deviceid", id}, {"fromdevice", "2001"}});
    EXPECT_TRUE(r.ok()) << r.body;
    // Registration is checked through a later login, which reports the stored id as pushnotifyid.
    Reply login = client->get("/auth/login", {{"externalid", "push@x.org"}, {"did", "201"}});
    EXPECT_EQ(login.json["pushnotifyid"], id);

    // Each query breaks one thing: a fromdevice other than the accepted 1001 and 2001, a uid that
    // isn't this guest's, a blank inside the device id, and no device id.
    for (const httplib::Params& q : std::vector<httplib::Params>{
             {{"uid", std::to_string(uid)}, {"deviceid", id}, {"fromdevice", "3001"}},
             {{"uid", "999"}, {"deviceid", id}, {"fromdevice", "1001"}},
             {{"uid", std::to_string(uid)}, {"deviceid", "has blank"}, {"fromdevice", "1001"}},
             {{"uid", std::to_string(uid)}, {"fromdevice", "1001"}}}) {
        EXPECT_TRUE(client->get("/pushnotify/regdeviceid", q).refused());
    }
}

TEST_F(AccountsTest, LoginsRefuseMalformedRequests) {
    // Covers a missing or empty external id, an unknown or missing did, an overlong id and one
    // with a line break. For newguest it adds did 100, which login accepts, and a name of 65
    // characters.
    const std::vector<std::pair<std::string, httplib::Params>> cases{
        {"/auth/login", {{"did", "100"}}},
        {"/auth/login", {{"externalid", ""}, {"did", "100"}}},
        {"/auth/login", {{"externalid", "x"}, {"did", "7"}}},
        {"/auth/login", {{"externalid", "x"}}},
        {"/auth/login", {{"externalid", std::string(300, 'a')}, {"did", "201"}}},
        {"/auth/login", {{"externalid", "a\nb"}, {"did", "201"}}},
        {"/auth/newguest", {{"externalid", "x"}, {"did", "100"}, {"name", "N"}}},
        {"/auth/newguest", {{"externalid", "x"}, {"did", "201"}, {"name", std::string(65, 'n')}}},
    };
    for (const auto& [path, q] : cases) {
        EXPECT_TRUE(client->get(path, q).refused()) << path;
    }
}

TEST_F(AccountsTest, ProbeAndUnknownPaths) {
    Reply probe = client->get("/");
    EXPECT_EQ(probe.httpStatus, 200);
    EXPECT_FALSE(probe.body.empty());
    EXPECT_EQ(client->get("/playnow/nothing").httpStatus, 404);
    // A further segment after a known path must not match that path.
    EXPECT_EQ(client->get("/config/VadedArurOdidu/x").httpStatus, 404);
    // A variable given twice is ambiguous and refused.
    Reply twice = client->get("/playnow/startgame?uid=1&uid=2");
    EXPECT_TRUE(twice.refused());
    // Bad percent sequences and binary junk are answered, not crashed on.
    EXPECT_TRUE(client->get("/auth/login?externalid=%ZZ%00%ff&did=201").refused());
    // Asks the probe again to show that the malformed request left the service running.
    EXPECT_EQ(client->get("/").httpStatus, 200);
}

// Sends bytes on a fresh connection and returns the head of the answer (or whatever came before
// the server closed the connection).
std::string rawExchange(int port, const std::string& bytes) {
    // Works on a bare socket, since an HTTP client library would not send such malformed bytes.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    timeval limit{10, 0};  // a safety net for a broken server, not a measurement
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    // If connecting fails, the answer stays empty, and the callers' searches then fail their
    // checks.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        (void)!::write(fd, bytes.data(), bytes.size());
        char buf[4096];
        // Searches everything received so far, because the blank line that ends the head may be
        // split between two reads.
        while (answer.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            // Zero means the server closed the connection; a negative value is an error or the
            // ten-second limit.
            if (n <= 0) break;
            answer.append(buf, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return answer;
}

TEST_F(AccountsTest, BrokenHttpIsAnsweredAndTheServiceCarriesOn) {
    // The blanks around 400 tie the match to the status code, so the same digits inside a longer
    // number don't count.
    EXPECT_NE(rawExchange(server->port(), "GARBAGE\r\n\r\n").find(" 400 "), std::string::npos);
    // Twenty nines don't fit into 64 bits. Any HTTP/1.1 answer will do here; the status isn't
    // checked.
    EXPECT_NE(rawExchange(server->port(),
                          "GET /playnow/startgame?uid=1 HTTP/1.1\r\nHost: x\r\nContent-Length: "
                          "99999999999999999999\r\n\r\n")
                  .find("HTTP/1.1 "),
              std::string::npos);
    // The length 9 is given because the bytes contain a zero, which would otherwise end the string
    // after three.
    EXPECT_NE(rawExchange(server->port(), std::string("\x16\x03\x01\x00\xff\r\n\r\n", 9)).find(" 400 "),
              std::string::npos);  // a TLS hello, say
    EXPECT_EQ(client->get("/").httpStatus, 200);
}

TEST_F(AccountsTest, LogHasOneLinePerRequestAndNoPersonalData) {
    deck->push("c2,d5,h9", "s12,h8,d3");
    client->get("/auth/login", {{"externalid", "100009999"},
                                {"firstname", "Secretname"},
                                {"emailid", "private.person@example.org"},
                                {"dob", "11/22/1977"},
                                {"gender", "male"},
                                {"did", "100"}});
    client->get("/auth/newguest", {{"externalid", "hidden.mail@example.org"},
                                   {"did", "201"},
                                   {"name", "Quietname"},
                                   {"gender", "Male"}});
    client->get("/100009999/picture", {{"width", "10"}, {"height", "10"}});
    client->get("/hidden.mail@example.org");
    client->get("/playnow/startgame", {{"uid", "1"}});

    server->stop();  // a line is written once its answer has gone out; stopping waits for all of them
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 5u);
    for (const std::string& line : lines) {
        for (const char* secret : {"private.person", "11/22/1977", "1977", "Secretname", "hidden.mail",
                                   "Quietname", "100009999"}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
    // A line is written after its answer has gone out, so the next request's line may come first.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("/playnow/startgame uid=1") != std::string::npos;
    }));
}

}  // namespace
}  // namespace hctest
