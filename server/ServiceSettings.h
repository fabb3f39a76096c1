#pragma once
// Everything that configures one running service. The defaults are those of the shipped game.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/Catalogue.h"
#include "server/DeckSource.h"
#include "server/LogLimits.h"
#include "server/Paytable.h"

namespace hcserver {

struct ServiceSettings {
    // SQLite database file; ":memory:" keeps everything in memory for the life of the service.
    std::string dbPath = ":memory:";
    // How large a database file's write-ahead log may grow.
    LogLimits logLimits;
    std::string bindAddress = "127.0.0.1";
    int port = 0;  // 0 picks a free port
    // The base URL that the configuration answer names for every path of the service (login,
    // push, pictures...). Empty: http://<bindAddress>:<port>. Set it when clients reach the service
    // under another name than the address it binds to.
    std::string publicBaseUrl;

    std::int64_t startingChips = 5000;
    // The smallest room's minimum ante: the smallest ante accepted, and half the balance a player
    // needs to start a game.
    std::int64_t minimumAnte = 100;
    // The client keeps the balance in a 32-bit integer: no credit and no possible payout may take a
    // balance beyond it.
    std::int64_t maxBalance = 2147483647;
    Paytable paytable;
    Catalogue catalogue = Catalogue::standard();

    // The configuration request is answered only for these client versions and this application id.
    std::vector<std::string> acceptedVersions{"Version 2.1.3"};
    std::string appId = "casino.vadedarurodidu";

    // Values the configuration hands to the client for the outside services. The social
    // application id is public by nature; the application secret is deliberately not handed out
    // (nothing in the client needs it), so the answer carries an empty text for it.
    std::string socialAppId = "104729384756102";
    std::string appName = "Harrow Club";
    std::string analyticsKey = "HC-ANALYTICS-DESKTOP";
    std::string analyticsAndroidKey = "HC-ANALYTICS-AND";
    std::string analyticsIosKey = "HC-ANALYTICS-IOS";
    int mandatoryUpdate = 0;

    // The social network's public key (64 hex digits), with which its access tokens are checked: a
    // social login is taken only with a token the network signed for that profile. Empty: every
    // social login is refused.
    std::string socialNetworkPublicKey;

    // Decks: a scripted source (tests, through this struct only) wins over a seed, a seed over the
    // cryptographic shuffle of real play.
    std::shared_ptr<DeckSource> deckSource;
    std::optional<std::uint64_t> seed;

    // One line per request goes here (stderr when empty) unless logRequests is false.
    bool logRequests = true;
    std::function<void(std::string_view line)> logSink;

    // Threads that serve the connections (event-driven: each serves any number of them), and
    // threads that run the requests' work, so that no request's work holds up a connection.
    int threads = 2;
    int workers = 4;
    // Threads that draw pictures, apart from the other work: a flood of large pictures waits for
    // these, never holding up a game.
    int pictureWorkers = 4;
    // At this many open connections, a new one closes the kept-alive connection idle the longest;
    // when every connection is busy, it is answered 503 and closed.
    int maxConnections = 4096;
    // A request head (line and headers) must arrive within this time once the connection is open
    // or the head's first byte has come.
    int headTimeoutMs = 10000;
    // How long an idle keep-alive connection is kept between requests.
    int keepAliveMs = 30000;
    // The bounds of one request: its line (414 beyond) and its head as a whole (431 beyond).
    size_t maxRequestLine = 4096;
    size_t maxRequestHead = 8192;

    // Milliseconds of wall-clock time, for the rate limits of the free chips. Empty: the system's
    // clock. Tests set a clock of their own.
    std::function<std::int64_t()> clockMs;
};

}  // namespace hcserver
