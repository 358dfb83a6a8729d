// The engine's download over the shell's connection delegate and the URL loading stand-in, against
// the loopback HTTP host. The polls the main run loop makes each turn are made here directly, with
// a bounded wall-time wait for the sockets in between.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "PlatformDependent/iPhonePlayer/WWW/WWWConnection.h"
#include "PlatformDependent/iPhonePlayer/WWW/iPhoneWWW.h"
#include "stand-ins/uikit/Clock.h"
#include "tests/Support/PollTransfers.h"
#include "tools/servers/LoopbackHttpHost.h"
#include "tools/servers/RawRequestCapture.h"
#include "tools/webstream/WebStreamWriter.h"

namespace
{
using servers::HttpRequest;
using servers::HttpResponse;
using servers::LoopbackHttpHost;

using testsupport::ActiveTransferCount;
using testsupport::PollTransfersOnce;
using testsupport::PollTransfersUntil;

// A download released at the end of the test.
struct Download
{
    WWW* www = nullptr;
    explicit Download(WWW* made) : www(made) {}
    ~Download()
    {
        if (www != nullptr)
            www->Release();
    }
    WWW* operator->() const { return www; }
    std::string Data() const
    {
        // Built from pointer and size, so zero bytes inside the data survive. No data yet, or data
        // dropped after an error, reads as an empty string.
        return www->GetData() != nullptr ? std::string(reinterpret_cast<const char*>(www->GetData()), www->GetSize())
                                         : std::string();
    }
};

// Gives a test its own loopback host and the platform's downloads. Tests start a transfer with Get
// or Post, poll it forward themselves and compare what the download reports with what the host
// saw.
class WebTransfer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(0, host.Port());
        // From here WWW::Create makes the platform's download, which the casts to iPhoneWWW in the
        // tests rely on.
        InstallPlatformWWW();
    }
    void TearDown() override
    {
        // Held bodies go out first, because a transfer waiting for one could not finish and the
        // wait below would use up its 5 seconds. The test's own Download objects are already
        // destroyed by now.
        host.ReleaseHeldBodies();
        PollTransfersUntil([] { return ActiveTransferCount() == 0; }, 5.0);
        WWW::SetPlatformCreateFunction(nullptr);
    }

    static WWW* Get(const std::string& url, const WWW::Headers& headers = {})
    {
        return WWW::Create(url.c_str(), nullptr, 0, headers, false, false, 0, 0);
    }
    static WWW* Post(const std::string& url, const std::string& body, const WWW::Headers& headers = {})
    {
        return WWW::Create(url.c_str(), body.data(), static_cast<int>(body.size()), headers, false, false, 0, 0);
    }
    // False means that the time ran out, so callers wrap it in ASSERT_TRUE and do not look at a
    // half-finished download.
    static bool UntilDone(const Download& download)
    {
        return PollTransfersUntil([&] { return download->IsDone(); });
    }

    // The test framework builds a new fixture for each test, so routes and the request count start
    // afresh.
    LoopbackHttpHost host;
};

TEST_F(WebTransfer, FinishedTransfersRecordStatusHeadersLengthAndData)
{
    struct Case
    {
        const char* name;
        HttpResponse response;
        std::string error;       // expected error text
        std::string data;        // expected bytes
        uint64_t expectedLength; // as the response announced it
    };
    const std::string big = servers::PatternBody(100 * 1024);
    auto make = [](int status, std::string body, bool length) {
        HttpResponse r;
        r.status = status;
        r.body = std::move(body);
        r.sendLength = length;
        r.contentType = "text/plain";
        r.headers = {{"X-Probe", "yes"}};
        return r;
    };
    // The 404 row keeps two things apart: its body "missing" is 7 bytes long and that length is
    // recorded, yet the data stays empty. Without an announced length the expected length is 0,
    // even though 12 bytes arrive.
    const Case cases[] = {
        {"200 with a length of 100 KB", make(200, big, true), "", big, big.size()},
        {"200 without a length", make(200, "chunked body", false), "", "chunked body", 0},
        {"404: error from the status, no data, length still recorded", make(404, "missing", true), "404: not found", "",
         7},
        {"500", make(500, "", true), "500: internal server error", "", 0},
        {"304", make(304, "", true), "304: not modified", "", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        host.Serve("GET", "/file", c.response);
        Download www(Get(host.Url("/file")));
        ASSERT_NE(nullptr, www.www);
        ASSERT_TRUE(UntilDone(www));
        EXPECT_EQ(c.error, www->GetError());
        EXPECT_EQ(c.data, www.Data());
        EXPECT_EQ(c.expectedLength, static_cast<iPhoneWWW*>(www.www)->GetExpectedLength());
        // The line break in the searched text makes sure the value ends there and is not the start
        // of a longer one.
        EXPECT_NE(std::string::npos, www->GetResponseHeaders().find("X-Probe: yes\n"));
        EXPECT_EQ(1.0f, www->GetProgress());
        EXPECT_EQ(1.0f, www->GetUploadProgress());
        EXPECT_EQ(0.0, www->GetETA());
        // Cancelling a finished download changes nothing.
        www->Cancel();
        // One poll gives the cancel a chance to act before the state is compared again.
        PollTransfersOnce();
        EXPECT_TRUE(www->IsDone());
        EXPECT_EQ(c.error, www->GetError());
    }
}

// On the virtual clock a container is decompressed by the time its download reports done, so the
// frame that sees its transfer finish sees the download done, however fast the decompression
// thread is.
TEST_F(WebTransfer, OnTheVirtualClockAContainerIsReadyWhenItsTransferFinishes)
{
    // The promise tested here holds on the virtual clock, so the test stops at once on another
    // one.
    ASSERT_TRUE(uikit::GetClock().isVirtual());
    // The inner file is 1 MiB (1 << 20 bytes), which gives the decompression real work to do.
    const std::vector<uint8_t> container = BuildWebStreamContainer(
        std::vector<WebStreamInnerFile>{{"CAB-transfer", MakeWebStreamTestBytes(1u << 20, 7)}}, {});
    HttpResponse bundle;
    bundle.body.assign(container.begin(), container.end());
    host.Serve("GET", "/transfer.bundle", bundle);
    // Whether the decompression thread is late depends on timing, so the download is repeated.
    for (int i = 0; i < 3; ++i)
    {
        Download www(Get(host.Url("/transfer.bundle")));
        // Waits for the transfer, not for IsDone. The check below follows without another poll;
        // waiting for IsDone here would hide a container that became ready late.
        ASSERT_TRUE(PollTransfersUntil([&] { return www->IsDownloadingDone(); }));
        EXPECT_TRUE(www->IsDone()) << "the download reported done before its container was";
        EXPECT_EQ("", www->GetError());
    }
}

// A server's Content-Length is only its word: one the download cannot hold fails the download with
// the platform's error before any buffer is made for it, and one it can hold sizes no buffer ahead
// of the bytes, however large it says the body is (a body that stops short fails as the transfer).
TEST_F(WebTransfer, AnAnnouncedLengthBeyondWhatADownloadHoldsFailsItBeforeAnyBuffer)
{
    struct Case
    {
        const char* name;
        const char* length;
        bool tooLarge;
    };
    // The rows put the limit between 2^30, which is accepted, and 2^31, which is refused. 2^31 is
    // one more than a signed 32-bit size can hold.
    const Case cases[] = {
        {"2^32-1", "4294967295", true},
        {"2^31", "2147483648", true},
        {"2^63-1", "9223372036854775807", true},
        {"1 GiB, of which 5 bytes come", "1073741824", false},
    };
    servers::RawRequestCapture raw;
    ASSERT_NE(0, raw.Port());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The answer is written out by hand so that header and body can disagree: whatever length
        // is announced, the 5 bytes of "hello" follow and the connection closes.
        raw.SetAnswer(std::string("HTTP/1.1 200 OK\r\nContent-Length: ") + c.length +
                      "\r\nConnection: close\r\n\r\nhello");
        Download www(Get(raw.Url("/huge")));
        ASSERT_TRUE(UntilDone(www));
        if (c.tooLarge)
        {
            EXPECT_EQ(kWWWTooLargeError, www->GetError());
            EXPECT_EQ("", www.Data());
            // A refused length is not recorded either; the value stays 0.
            EXPECT_EQ(0u, static_cast<iPhoneWWW*>(www.www)->GetExpectedLength());
        }
        else
        {
            // The connection closed short of the length: the transfer's own failure.
            EXPECT_NE("", www->GetError());
            EXPECT_NE(kWWWTooLargeError, www->GetError());
            // The announced length is kept as the expected one although 5 bytes came.
            EXPECT_EQ(1073741824u, static_cast<iPhoneWWW*>(www.www)->GetExpectedLength());
        }
        // A failed download counts as finished, so its progress is 1 in both outcomes.
        EXPECT_EQ(1.0f, www->GetProgress());
    }
}

TEST_F(WebTransfer, RequestsCarryMethodBodyAndHeaders)
{
    struct Case
    {
        const char* name;
        const char* body; // null: no post data
        int length;
        std::string method;
        std::string receivedBody;
    };
    // The length decides the method, not the pointer: the second row passes a valid pointer with 0
    // bytes and still goes out as GET.
    const Case cases[] = {
        {"no post data goes as GET", nullptr, 0, "GET", ""},
        {"post data of 0 bytes goes as GET", "", 0, "GET", ""},
        {"post data goes as POST", "a=1&b=2", 7, "POST", "a=1&b=2"},
    };
    // The route takes any method, so a wrong one shows up in the recorded request and not as a
    // failed download.
    host.Serve("*", "/form", HttpResponse{});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The host keeps the requests of earlier rows. Exactly one more than before means that
        // nothing was sent twice.
        const size_t before = host.RequestCount();
        Download www(WWW::Create(host.Url("/form").c_str(), c.body, c.length, {{"Content-Type", "text/x-test"}}, false,
                                 false, 0, 0));
        ASSERT_TRUE(UntilDone(www));
        EXPECT_EQ("", www->GetError());
        const std::vector<HttpRequest> requests = host.Requests();
        ASSERT_EQ(before + 1, requests.size());
        const HttpRequest& request = requests.back();
        EXPECT_EQ(c.method, request.method);
        EXPECT_EQ(c.receivedBody, request.body);
        // The caller's own Content-Type has to arrive unchanged, with a body or without one.
        EXPECT_EQ("text/x-test", request.Header("Content-Type"));
        EXPECT_EQ(kKestoEngineVersion, request.Header("X-Kesto-Version"));
        if (c.method == "POST")
        {
            EXPECT_EQ(std::to_string(c.length), request.Header("Content-Length"));
        }
    }
}

TEST_F(WebTransfer, BodyWithoutLengthShowsProgressZeroUntilDoneAndUploadOneOnceAnswered)
{
    HttpResponse held;
    held.body = "first-second";
    held.sendLength = false;
    // The host stops after the 6 bytes of "first-" and keeps "second" back until
    // ReleaseHeldBodies, which gives the test a steady point halfway through.
    held.holdAfter = 6;
    host.Serve("POST", "/slow", held);
    Download www(Post(host.Url("/slow"), "payload"));
    ASSERT_TRUE(PollTransfersUntil([&] { return www->GetSize() == 6; }));
    EXPECT_FALSE(www->IsDone());
    // Half of the body is here, but without a length there is nothing to divide by, so progress
    // stays 0 until the end.
    EXPECT_EQ(0.0f, www->GetProgress());
    EXPECT_EQ(1.0f, www->GetUploadProgress()); // a response arrived
    EXPECT_EQ("first-", www.Data());

    host.ReleaseHeldBodies();
    ASSERT_TRUE(UntilDone(www));
    EXPECT_EQ(1.0f, www->GetProgress());
    EXPECT_EQ("first-second", www.Data());
}

TEST_F(WebTransfer, ProgressWithALengthIsReceivedOverExpected)
{
    HttpResponse held;
    held.body = servers::PatternBody(1000);
    held.holdAfter = 250;
    host.Serve("GET", "/part", held);
    Download www(Get(host.Url("/part")));
    ASSERT_TRUE(PollTransfersUntil([&] { return www->GetSize() == 250; }));
    // 250 bytes received of 1000 announced. The rest stays held; leaving the test destroys the
    // download while it is still running.
    EXPECT_FLOAT_EQ(0.25f, www->GetProgress());
    EXPECT_EQ(1000u, www->GetEstimatedDownloadSize());
}

// Cancel is a request that the transfer notices when data arrives. Here 4 bytes are in and 4 are
// held, so the cancel waits for the second half.
TEST_F(WebTransfer, CancelTakesEffectAtTheNextChunkAndNeverEndsTheTransfer)
{
    HttpResponse held;
    held.body = "abcdefgh";
    held.sendLength = false;
    held.holdAfter = 4;
    host.Serve("GET", "/cancel", held);
    Download www(Get(host.Url("/cancel")));
    ASSERT_TRUE(PollTransfersUntil([&] { return www->GetSize() == 4; }));

    www->Cancel();
    for (int i = 0; i < 5; ++i)
        PollTransfersOnce();
    EXPECT_EQ(1u, ActiveTransferCount()); // nothing arrived: still running

    host.ReleaseHeldBodies();
    // Waits for the transfer to disappear and not for IsDone, which stays false after a cancel: a
    // caller that waits for IsDone would wait forever.
    ASSERT_TRUE(PollTransfersUntil([] { return ActiveTransferCount() == 0; }));
    EXPECT_EQ("abcdefgh", www.Data()); // the chunk that stopped it is kept
    EXPECT_FALSE(www->IsDone());
    EXPECT_EQ("", www->GetError());
    EXPECT_LT(www->GetProgress(), 1.0f);
}

// The first request goes out without credentials. A 401 is answered once with those from the URL,
// which makes 2 requests; a second 401 ends the transfer with an error. With no credentials the
// first 401 ends it after 1 request.
TEST_F(WebTransfer, CredentialsFromTheUrlAnswerTheFirstChallengeOnly)
{
    struct Case
    {
        const char* name;
        std::string userPart; // before "@"
        bool serverAccepts;   // the server takes "u:p"
        size_t requests;      // requests the server saw
        bool failed;          // the transfer ends with an error
    };
    const Case cases[] = {
        {"right credentials: one challenge, then the answer", "u:p@", true, 2, false},
        {"wrong credentials: the second challenge is cancelled", "u:wrong@", true, 2, true},
        {"no credentials: the first challenge is cancelled", "", true, 1, true},
    };
    host.Route("GET", "/secret", [](const HttpRequest& request) {
        HttpResponse response;
        if (request.Header("Authorization") == "Basic dTpw") // u:p
        {
            response.body = "secret";
            return response;
        }
        response.status = 401;
        response.headers = {{"WWW-Authenticate", "Basic realm=\"test\""}};
        response.body = "denied";
        return response;
    });
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const size_t before = host.RequestCount();
        const std::string port = std::to_string(host.Port());
        Download www(Get("http://" + c.userPart + "127.0.0.1:" + port + "/secret?k=v#frag"));
        ASSERT_TRUE(UntilDone(www));
        // The URL keeps its port, query and fragment, never the user part.
        EXPECT_EQ("http://127.0.0.1:" + port + "/secret?k=v#frag", www->GetUrl());
        const std::vector<HttpRequest> requests = host.Requests();
        ASSERT_EQ(before + c.requests, requests.size());
        // Credentials in the URL are held back until the server asks for them.
        EXPECT_EQ("", requests[before].Header("Authorization"));
        for (size_t i = before; i < requests.size(); ++i)
        {
            // The fragment stays in the download's URL but is not sent: the server sees the path
            // "/secret" and the query "k=v".
            EXPECT_EQ("/secret", requests[i].path);
            EXPECT_EQ("k=v", requests[i].query);
            EXPECT_EQ("127.0.0.1:" + port, requests[i].Header("Host"));
        }
        EXPECT_EQ(c.failed, !www->GetError().empty()) << www->GetError();
        // The body "denied" that came with the 401 is not handed on as data.
        EXPECT_EQ(c.failed ? "" : "secret", www.Data());
    }
}

TEST_F(WebTransfer, NetworkFailureEndsWithItsDescription)
{
    int closedPort = 0;
    {
        // The host lives just long enough to be given a port. Leaving the block closes it, so the
        // request below finds nobody listening there.
        LoopbackHttpHost gone;
        closedPort = gone.Port();
    }
    Download www(Get("http://127.0.0.1:" + std::to_string(closedPort) + "/"));
    ASSERT_TRUE(UntilDone(www));
    EXPECT_FALSE(www->GetError().empty());
    EXPECT_EQ(1.0f, www->GetProgress());
    EXPECT_EQ(0.0, www->GetETA());
}

TEST_F(WebTransfer, DestroyingARunningDownloadStopsItsConnection)
{
    HttpResponse held;
    held.body = servers::PatternBody(4096);
    held.holdAfter = 10;
    host.Serve("GET", "/drop", held);
    // A plain pointer and not a Download, because the test releases it in the middle and a second
    // release at the end must not happen.
    WWW* www = Get(host.Url("/drop"));
    ASSERT_TRUE(PollTransfersUntil([&] { return www->GetSize() == 10; }));
    www->Release(); // destroys the download
    // The release of the body comes after the download is gone, so the remaining 4086 of 4096
    // bytes have no receiver.
    host.ReleaseHeldBodies();
    // The rest of the body arrives for nobody (a callback into the freed download would be caught
    // by the sanitized build).
    for (int i = 0; i < 20; ++i)
        PollTransfersOnce(0.005);
    EXPECT_EQ(0u, ActiveTransferCount());
}

TEST_F(WebTransfer, MisconfiguredClassNamesFailTheTransferWithTheirMessage)
{
    struct Case
    {
        const char* name;
        // Points at the global setting itself, so that one loop can change either the delegate's
        // or the provider's class name and put it back.
        const char** setting;
        const char* value;
        const char* error;
    };
    const Case cases[] = {
        {"a delegate class that is not a delegate", &WWWDelegateClassName, "KestoWWWRequestDefaultProvider",
         "You MUST subclass KestoWWWConnectionDelegate"},
        {"a delegate class that does not exist", &WWWDelegateClassName, "NoSuchDelegate",
         "You MUST subclass KestoWWWConnectionDelegate"},
        {"a provider without the protocol", &WWWRequestProviderClassName, "KestoWWWConnectionDelegate",
         "You MUST implement KestoWWWRequestProvider protocol"},
    };
    host.Serve("GET", "/any", HttpResponse{});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const char* saved = *c.setting;
        *c.setting = c.value;
        // Forgotten on both sides of the change: here so that the new name is looked up, and after
        // the restore so that the wrong provider does not stay for the next row.
        KestoForgetWWWRequestProvider();
        Download www(Get(host.Url("/any")));
        *c.setting = saved;
        KestoForgetWWWRequestProvider();
        ASSERT_NE(nullptr, www.www);
        // Done without a single poll: a wrong class name fails the download while it is being
        // created, which is also why the setting can be restored right after Create.
        EXPECT_TRUE(www->IsDone());
        EXPECT_EQ(c.error, www->GetError());
        // Zero across the rows, since nothing else has used this test's host: the failure comes
        // before a request is sent.
        EXPECT_EQ(0u, host.RequestCount());
    }
    // Set back, the next transfer runs.
    Download www(Get(host.Url("/any")));
    ASSERT_TRUE(UntilDone(www));
    EXPECT_EQ("", www->GetError());
}
} // namespace

// A self-signed server is refused by the default delegate (the platform verifies the certificate)
// and accepted by the self-signed variant once the setting names it.
TEST(WebTransferHttps, OnlyTheSelfSignedDelegateAcceptsASelfSignedServer)
{
    // This test stands outside the fixture, so it makes its own host and installs and removes the
    // platform's create function itself.
    LoopbackHttpHost secure(LoopbackHttpHost::Transport::HttpsSelfSigned);
    ASSERT_NE(0, secure.Port());
    HttpResponse answer;
    answer.body = "over tls";
    secure.Serve("GET", "/tls", answer);
    InstallPlatformWWW();
    struct Case
    {
        const char* delegateClass;
        bool accepted;
    };
    const Case cases[] = {{"KestoWWWConnectionDelegate", false}, {"KestoWWWConnectionSelfSignedCertDelegate", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.delegateClass);
        const char* saved = WWWDelegateClassName;
        WWWDelegateClassName = c.delegateClass;
        Download www(WWW::Create(secure.Url("/tls").c_str(), nullptr, 0, {}, false, false, 0, 0));
        // The name is needed during Create and is restored before the first poll, so an ASSERT
        // that fails below cannot leave the accepting delegate set for later tests.
        WWWDelegateClassName = saved;
        ASSERT_TRUE(PollTransfersUntil([&] { return www->IsDone(); }));
        EXPECT_EQ(c.accepted, www->GetError().empty()) << www->GetError();
        // A refused certificate ends the transfer before the body, so the data is empty and the
        // error is set.
        EXPECT_EQ(c.accepted ? "over tls" : "", www.Data());
    }
    WWW::SetPlatformCreateFunction(nullptr);
}
