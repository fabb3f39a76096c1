#pragma once
// The floor of what an answer over HTTP costs: a Boost.Beast server that answers every request on
// kept-alive connections with the probe's text and does nothing else (no time limits, no handler,
// no other thread), served by as many I/O threads as the service has. The benchmark measures the
// probe against it on the same machine in the same run.
#include <memory>

namespace bench {

class BareServer {
public:
    explicit BareServer(int ioThreads);
    ~BareServer();
    BareServer(const BareServer&) = delete;
    BareServer& operator=(const BareServer&) = delete;

    int port() const;

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace bench
