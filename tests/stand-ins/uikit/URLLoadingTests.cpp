// Asynchronous connections against the loopback HTTP host: the body is read while the main thread
// does not poll, a body that arrives at once reaches the delegate in one delivery, a connection
// cancelled or dropped while its body is still streaming in hears nothing more, and a program that
// fetched over https has no loader thread left when the TLS library cleans up at its exit. On the
// virtual clock the run loop delivers a download on a tick the clock alone fixes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/URLLoading.h"
#include "tools/servers/LoopbackHttpHost.h"

namespace
{
using servers::HttpResponse;
using servers::LoopbackHttpHost;

// Larger than what the loopback sockets hold between them, so a body read only when the main
// thread polls could not be there after a pause.
constexpr size_t kStreamBytes = 32u << 20;

// Records what reaches it; can cancel (and let go of) its connection from its first delivery of
// bytes.
struct Recorder : NSURLConnectionDataDelegate
{
    bool cancelOnData = false;
    std::shared_ptr<NSURLConnection>* dropOnData = nullptr; // the test's reference, let go of
    bool cancelled = false;
    int callsAfterCancel = 0;
    int responses = 0;
    bool finished = false, failed = false;
    std::string body;
    int deliveries = 0;
    size_t firstRoom = 0; // the first delivery's capacity

    void Note()
    {
        if (cancelled)
            ++callsAfterCancel;
    }
    void connectionDidReceiveResponse(NSURLConnection&, const std::shared_ptr<NSURLResponse>&) override
    {
        Note();
        ++responses;
    }
    void connectionDidReceiveData(NSURLConnection& connection, std::vector<uint8_t>& data) override
    {
        Note();
        if (deliveries++ == 0)
            firstRoom = data.capacity();
        body.append(data.begin(), data.end());
        if (cancelOnData && !cancelled)
        {
            cancelled = true;
            connection.cancel();
            if (dropOnData != nullptr)
                dropOnData->reset();
        }
    }
    void connectionDidFinishLoading(NSURLConnection&) override
    {
        Note();
        finished = true;
    }
    void connectionDidFailWithError(NSURLConnection&, const NSError&) override
    {
        Note();
        failed = true;
    }
};

std::shared_ptr<NSURLConnection> Start(const std::string& url, const std::shared_ptr<Recorder>& recorder)
{
    return NSURLConnection::connectionWithRequest(NSMutableURLRequest(NSURL::URLWithString(url)), recorder);
}

class URLLoading : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(0, host.Port());
        HttpResponse stream;
        stream.sharedBody = std::make_shared<const std::string>(servers::PatternBody(kStreamBytes));
        host.Serve("GET", "/stream", stream);
        m_Body = stream.sharedBody;
        // The same body, its second half held back until ReleaseHeldBodies: however fast the
        // loopback, its first delivery comes while the body still streams in.
        HttpResponse held;
        held.body = *m_Body;
        held.holdAfter = static_cast<long>(kStreamBytes / 2);
        host.Serve("GET", "/held", held);
    }
    // Polls as a run loop on a virtual clock does, until no connection runs.
    static bool PollUntilNoneRuns(double seconds = 10.0)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (NSURLConnection::activeCount() > 0)
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            NSURLConnection::waitForSockets(0.01);
            NSURLConnection::pollAll();
        }
        return true;
    }

    LoopbackHttpHost host;
    std::shared_ptr<const std::string> m_Body;
};

TEST_F(URLLoading, TheBodyIsReadWhileTheMainThreadDoesNotPoll)
{
    auto recorder = std::make_shared<Recorder>();
    std::shared_ptr<NSURLConnection> connection = Start(host.Url("/stream"), recorder);
    // A main thread busy with other work; the loader reads meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    NSURLConnection::pollAll();
    EXPECT_TRUE(recorder->finished);
    EXPECT_FALSE(recorder->failed);
    EXPECT_EQ(1, recorder->responses);
    EXPECT_EQ(m_Body->size(), recorder->body.size());
    EXPECT_TRUE(*m_Body == recorder->body) << "the body arrived altered";
    EXPECT_FALSE(connection->isActive());
    ASSERT_TRUE(PollUntilNoneRuns());
}

TEST_F(URLLoading, ABodyThatArrivesAtOnceIsOneDeliveryRoomyEnoughToKeep)
{
    HttpResponse quick;
    quick.body = servers::PatternBody(256u << 10);
    host.Serve("GET", "/quick", quick);
    auto recorder = std::make_shared<Recorder>();
    std::shared_ptr<NSURLConnection> connection = Start(host.Url("/quick"), recorder);
    // A main thread that polls without pause would otherwise take the body piece by piece.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (NSURLConnection::activeCount() > 0 && std::chrono::steady_clock::now() < deadline)
        NSURLConnection::pollAll();
    ASSERT_TRUE(recorder->finished);
    EXPECT_EQ(quick.body, recorder->body);
    EXPECT_EQ(1, recorder->deliveries);
    EXPECT_GE(recorder->firstRoom, quick.body.size()) << "a delegate could not keep the delivery as it is";
}

TEST_F(URLLoading, ACancelWhileTheBodyStreamsInEndsEveryCallback)
{
    struct Case
    {
        const char* name;
        bool dropTheConnection; // the last outside reference goes with the cancel
    };
    const Case cases[] = {{"cancelled", false}, {"cancelled and let go of", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        host.HoldBodies();
        auto recorder = std::make_shared<Recorder>();
        recorder->cancelOnData = true;
        std::shared_ptr<NSURLConnection> connection = Start(host.Url("/held"), recorder);
        if (c.dropTheConnection)
            recorder->dropOnData = &connection;
        ASSERT_TRUE(PollUntilNoneRuns());
        ASSERT_TRUE(recorder->cancelled);
        EXPECT_EQ(c.dropTheConnection, connection == nullptr);
        // The rest of the body goes on arriving for a while; none of it reaches the delegate.
        host.ReleaseHeldBodies();
        for (int i = 0; i < 20; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            NSURLConnection::pollAll();
        }
        EXPECT_EQ(0, recorder->callsAfterCancel);
        EXPECT_FALSE(recorder->finished);
        EXPECT_FALSE(recorder->failed);
        EXPECT_LT(recorder->body.size(), kStreamBytes);
        EXPECT_TRUE(m_Body->compare(0, recorder->body.size(), recorder->body) == 0) << "the body arrived altered";
    }
}

// On the virtual clock a download is delivered on a tick the clock alone fixes: the run loop
// moves the clock on only once the transfers on the wire have completed, so a server that answers
// at once and one that takes a third of a second deliver on the same tick. A server that holds its
// answer past the patience keeps the ticks waiting once, for that long, and then no more.
TEST_F(URLLoading, OnTheVirtualClockADownloadArrivesOnTheSameTickHoweverLongTheServerTakes)
{
    struct Case
    {
        const char* name;
        int serverMilliseconds;
    };
    const Case cases[] = {{"answered at once", 0}, {"answered after 300 ms", 300}, {"answered after 50 ms", 50}};
    constexpr uint64_t kStartTick = 3;
    std::vector<uint64_t> deliveredAt;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        uikit::ResetShell();
        HttpResponse page;
        page.body = servers::PatternBody(4096);
        host.Route("GET", "/late", [&](const servers::HttpRequest&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(c.serverMilliseconds));
            return page;
        });
        NSRunLoop& loop = NSRunLoop::mainRunLoop();
        auto recorder = std::make_shared<Recorder>();
        std::shared_ptr<NSURLConnection> connection;
        uint64_t ticks = 0, finishedAt = 0;
        auto link = CADisplayLink::displayLinkWithTarget([&](CADisplayLink&) {
            ++ticks;
            if (ticks == kStartTick)
                connection = Start(host.Url("/late"), recorder);
            if (recorder->finished && finishedAt == 0)
                finishedAt = ticks;
        });
        link->addToRunLoop(loop, NSRunLoopCommonModes);
        ASSERT_TRUE(loop.runTicks(10));
        link->invalidate();
        EXPECT_TRUE(recorder->finished);
        EXPECT_TRUE(page.body == recorder->body) << "the body arrived altered";
        EXPECT_DOUBLE_EQ(uikit::GetClock().now(), 10.0 / 60.0) << "the clock kept its own time";
        deliveredAt.push_back(finishedAt);
    }
    // Seen by the tick after the one that started it, in every run.
    EXPECT_EQ(deliveredAt, std::vector<uint64_t>(std::size(cases), kStartTick + 1));

    // A held body: the ticks wait for it for the patience, then go on without it.
    uikit::ResetShell();
    NSURLConnection::setInFlightPatience(0.3);
    HttpResponse held;
    held.body = servers::PatternBody(4096);
    held.holdAfter = 0;
    host.Serve("GET", "/held-whole", held);
    host.HoldBodies();
    auto recorder = std::make_shared<Recorder>();
    std::shared_ptr<NSURLConnection> connection = Start(host.Url("/held-whole"), recorder);
    const auto heldBy = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (host.HeldCount() == 0 && std::chrono::steady_clock::now() < heldBy)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(host.HeldCount(), 1);
    int ticks = 0;
    auto link = CADisplayLink::displayLinkWithTarget([&](CADisplayLink&) { ++ticks; });
    link->addToRunLoop(NSRunLoop::mainRunLoop(), NSRunLoopCommonModes);
    const auto wallStart = std::chrono::steady_clock::now();
    ASSERT_TRUE(NSRunLoop::mainRunLoop().runTicks(30));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    EXPECT_EQ(ticks, 30);
    EXPECT_FALSE(recorder->finished);
    EXPECT_GE(wall, 0.3 - 0.01) << "the ticks did not wait for the transfer";
    EXPECT_LT(wall, 3.0) << "the ticks waited for the held transfer more than once";
    // Past its patience it comes whenever the wall time brings it.
    host.ReleaseHeldBodies();
    const auto releasedBy = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!recorder->finished && std::chrono::steady_clock::now() < releasedBy)
    {
        ASSERT_TRUE(NSRunLoop::mainRunLoop().runTicks(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    link->invalidate();
    EXPECT_TRUE(recorder->finished);
    EXPECT_TRUE(held.body == recorder->body) << "the body arrived altered";
    NSURLConnection::setInFlightPatience(0);
    uikit::ResetShell();
}

// The loader's thread works in the TLS library, which keeps a share of its state per thread and,
// at exit, frees only the share of the thread that cleans it up: a thread still running then
// leaves its share behind for good. The probe fetches over https through the loader and reports,
// from inside that clean-up, how many threads its process still has: one fewer than before the
// exit, the loader's.
TEST(URLLoadingAtExit, TheLoaderThreadHasEndedWhenTheTlsLibraryCleansUp)
{
    LoopbackHttpHost host(LoopbackHttpHost::Transport::HttpsCaSigned);
    ASSERT_NE(0, host.Port());
    HttpResponse page;
    page.body = "terms";
    host.Serve("GET", "/page", page);
    const std::string command = std::string(KESTO_TLS_EXIT_PROBE) + " '" + host.Url("/page") + "' '" +
                                LoopbackHttpHost::TestCaBundlePath() + "' 2>&1";
    FILE* probe = popen(command.c_str(), "r");
    ASSERT_NE(probe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, probe) != nullptr)
        output += buffer;
    const int status = pclose(probe);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(0, WEXITSTATUS(status)) << "the transfer did not finish, or something leaked:\n" << output;
    // A sanitizer's runtime may keep a thread of its own: the loader's is the one that must be gone.
    long before = -1, atCleanUp = -1;
    ASSERT_EQ(
        2, std::sscanf(output.c_str(), "threads before exit: %ld\nthreads at TLS clean-up: %ld", &before, &atCleanUp))
        << output;
    EXPECT_EQ(before - 1, atCleanUp) << output;
}
} // namespace

// The header reading alone, on curl's lines as it hands them over: each line's bytes and nothing
// after them (no terminating zero), so a read past a line's end shows under the address sanitizer.
TEST(URLLoadingHeaderLines, AnswersChallengesAndInterimLinesAsTheTransferReadsThem)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> lines;
        int status; // 0: no response committed
        std::string field, value;
        bool challenged;
    };
    const Case cases[] = {
        {"a status line without a line end or a terminator", {"HTTP/1.1 404"}, 0, "", "", false},
        {"fields and the blank line",
         {"HTTP/1.1 200 OK\r\n", "Content-Length: 12\r\n", "X-A:  b c \r\n", "\r\n"},
         200,
         "x-a",
         "b c",
         false},
        {"an interim answer before the real one",
         {"HTTP/1.1 100 Continue\r\n", "\r\n", "HTTP/1.1 201 Created\r\n", "\r\n"},
         201,
         "",
         "",
         false},
        {"a redirect that is followed",
         {"HTTP/1.1 302 Found\r\n", "Location: /b\r\n", "\r\n", "HTTP/1.1 200 OK\r\n", "\r\n"},
         200,
         "Location",
         "",
         false},
        {"a Basic challenge", {"HTTP/1.1 401\r\n", "WWW-Authenticate: Basic realm=\"r\"\r\n", "\r\n"}, 0, "", "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const NSURLConnection::HeaderReading reading = NSURLConnection::readResponseHeaderLines(c.lines);
        EXPECT_EQ(c.challenged, reading.challenged);
        if (c.status == 0)
        {
            EXPECT_EQ(nullptr, reading.response);
            continue;
        }
        ASSERT_NE(nullptr, reading.response);
        EXPECT_EQ(c.status, reading.response->statusCode());
        if (!c.field.empty())
        {
            EXPECT_EQ(c.value, reading.response->allHeaderFields().get(c.field));
        }
    }
    // The code of a status line that ends right after its digits.
    const std::vector<std::string> cut = {"HTTP/1.1 404", "\r\n"};
    const NSURLConnection::HeaderReading reading = NSURLConnection::readResponseHeaderLines(cut);
    ASSERT_NE(nullptr, reading.response);
    EXPECT_EQ(404, reading.response->statusCode());
}
