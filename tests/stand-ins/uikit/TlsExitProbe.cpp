// A program of its own for the URL loading tests: it fetches one https address through an
// asynchronous connection (so through the loader's thread) and exits from main. The TLS library's
// own clean-up at exit reports how many threads the process still has when it runs: a thread
// still running then keeps its share of the library (its error queue, its random generators)
// for good. It links no other TLS user, so the library starts when the loader first needs it,
// as in the player.
//   uikit-tls-exit-probe URL CA-BUNDLE
// Prints "threads before exit: N" and "threads at TLS clean-up: N"; exit code 0 when the
// transfer finished, 1 otherwise.
#include <openssl/crypto.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/URLLoading.h"
#include "stand-ins/uikit/UIKit.h" // NSError

namespace
{
long Threads()
{
    long count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

void ReportAtCleanUp()
{
    std::printf("threads at TLS clean-up: %ld\n", Threads());
    std::fflush(stdout);
}

struct Outcome : NSURLConnectionDataDelegate
{
    bool finished = false, failed = false;
    void connectionDidFinishLoading(NSURLConnection&) override { finished = true; }
    void connectionDidFailWithError(NSURLConnection&, const NSError& error) override
    {
        failed = true;
        std::fprintf(stderr, "failed: %ld\n", error.code);
    }
};
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: uikit-tls-exit-probe URL CA-BUNDLE\n");
        return 2;
    }
    uikit::SetInfoValue("TLSCABundle", std::string(argv[2]));
    auto outcome = std::make_shared<Outcome>();
    std::shared_ptr<NSURLConnection> connection =
        NSURLConnection::connectionWithRequest(NSMutableURLRequest(NSURL::URLWithString(argv[1])), outcome);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!outcome->finished && !outcome->failed && std::chrono::steady_clock::now() < deadline)
    {
        NSURLConnection::waitForSockets(0.01);
        NSURLConnection::pollAll();
    }
    connection.reset();
    // The library has started by now: the report runs inside its clean-up.
    OPENSSL_atexit(&ReportAtCleanUp);
    std::printf("threads before exit: %ld\n", Threads());
    std::fflush(stdout);
    return outcome->finished ? 0 : 1;
}
