// Web transfers in the running player: the player's start-up installs the platform download, the
// hardware report reaches the loopback host once, and downloads progress between frames without
// ever holding the main thread. One player and one host for the suite; the tests run in any order.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "PlatformDependent/iPhonePlayer/WWW/iPhoneWWW.h"
#include "Runtime/Export/WWW/WWW.h"
#include "Runtime/Misc/ReportHardware.h"
#include "Runtime/Utilities/GlobalPreferences.h"
#include "stand-ins/uikit/URLLoading.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tools/servers/LoopbackHttpHost.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
using servers::HttpRequest;
using servers::HttpResponse;
using servers::LoopbackHttpHost;

const char* const kReportPath = "/HWStats.cgi";

// Runs player passes until `until()` holds, for at most `seconds` of wall time (the host answers
// in real time while the player's clock is virtual).
bool RunPassesUntil(const std::function<bool()>& until, double seconds = 10.0)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!until())
    {
        if (std::chrono::steady_clock::now() > deadline || !accept::RunPasses(1))
            return false;
        NSURLConnection::waitForSockets(0.002);
    }
    return true;
}

struct Released
{
    void operator()(WWW* www) const
    {
        if (www != nullptr)
            www->Release();
    }
};
using Download = std::unique_ptr<WWW, Released>;

Download Get(const std::string& url)
{
    return Download(WWW::Create(url.c_str(), nullptr, 0, {}, false, false, 0, 0));
}

class WebTransferInPlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Host = new LoopbackHttpHost();
        s_Host->Serve("POST", kReportPath, HttpResponse{});
        SetHardwareReportURL(s_Host->Url(kReportPath));
        s_Launched = accept::LaunchPlayer();
    }
    static void TearDownTestSuite()
    {
        s_Host->ReleaseHeldBodies();
        RunPassesUntil([] { return NSURLConnection::activeCount() == 0; }, 5.0);
        delete s_Host;
        s_Host = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the player did not start"; }

    static size_t ReportsReceived()
    {
        size_t count = 0;
        for (const HttpRequest& request : s_Host->Requests())
            if (request.path == kReportPath)
                ++count;
        return count;
    }

    static inline LoopbackHttpHost* s_Host = nullptr;
    static inline bool s_Launched = false;
};

TEST_F(WebTransferInPlayer, StartUpInstallsThePlatformDownload)
{
    EXPECT_EQ(&CreatePlatformWWW, WWW::GetPlatformCreateFunction());
}

TEST_F(WebTransferInPlayer, HardwareReportIsPostedOnceAndRemembered)
{
    ASSERT_TRUE(RunPassesUntil([] { return ReportsReceived() >= 1; }));
    WWW* report = GetHardwareInfoReporter().GetDownload();
    ASSERT_NE(nullptr, report);
    ASSERT_TRUE(RunPassesUntil([&] { return report->IsDone(); }));
    EXPECT_EQ("", report->GetError());
    ASSERT_TRUE(accept::RunPasses(10));
    EXPECT_EQ(1u, ReportsReceived());
    EXPECT_TRUE(GetGlobalBoolPreference("StatsDone", false));

    for (const HttpRequest& request : s_Host->Requests())
        if (request.path == kReportPath)
        {
            EXPECT_EQ("POST", request.method);
            EXPECT_EQ("application/x-www-form-urlencoded", request.Header("Content-Type"));
            EXPECT_EQ(0u, request.body.find("os="));
            EXPECT_NE(std::string::npos, request.body.find("&hash="));
            EXPECT_EQ(std::to_string(request.body.size()), request.Header("Content-Length"));
            // The device launched as iOS 8: the start-up's version flags make the device
            // identifier the vendor identifier (before iOS 7 it would be the Wi-Fi address digest).
            ASSERT_NE(nullptr, KestoVendorIdentifier());
            EXPECT_NE(std::string::npos, request.body.find("&uuid=" + std::string(KestoVendorIdentifier()) + "&"))
                << request.body;
            EXPECT_NE(std::string::npos,
                      request.body.find("&cpucount=" + std::to_string(systeminfo::GetProcessorCount()) + "&"));
        }
}

TEST_F(WebTransferInPlayer, NotFoundAndAHundredKilobyteBodyEndAsTheServerAnswered)
{
    HttpResponse missing;
    missing.status = 404;
    missing.body = "no such file";
    missing.headers = {{"X-Served-By", "loopback"}};
    s_Host->Serve("GET", "/missing", missing);
    HttpResponse big;
    big.body = servers::PatternBody(100 * 1024);
    s_Host->Serve("GET", "/big", big);

    Download notFound = Get(s_Host->Url("/missing"));
    Download found = Get(s_Host->Url("/big"));
    ASSERT_TRUE(notFound != nullptr && found != nullptr);
    ASSERT_TRUE(RunPassesUntil([&] { return notFound->IsDone() && found->IsDone(); }));

    EXPECT_EQ(0u, notFound->GetError().find("404: ")) << notFound->GetError();
    EXPECT_NE(std::string::npos, notFound->GetResponseHeaders().find("X-Served-By: loopback\n"));

    EXPECT_EQ("", found->GetError());
    ASSERT_EQ(big.body.size(), found->GetSize());
    EXPECT_EQ(big.body, std::string(reinterpret_cast<const char*>(found->GetData()), found->GetSize()));
    EXPECT_EQ(1.0f, found->GetProgress());
}

// While the host holds the body, the virtual clock waits for the transfer for its patience (five
// seconds of wall time), then every frame runs and polls the connections without waiting; the
// frames neither stall for good nor finish the transfer.
TEST_F(WebTransferInPlayer, FramesGoOnWhileABodyIsHeld)
{
    HttpResponse held;
    held.body = servers::PatternBody(2048);
    held.holdAfter = 0;
    s_Host->HoldBodies();
    s_Host->Serve("GET", "/held", held);
    Download www = Get(s_Host->Url("/held"));
    ASSERT_NE(nullptr, www);
    ASSERT_TRUE(RunPassesUntil([] { return s_Host->HeldCount() == 1; }));

    const int frames = 60;
    const int passesBefore = accept::PassCount();
    const uint64_t pollsBefore = NSURLConnection::pollCount();
    ASSERT_TRUE(accept::RunPasses(frames));
    EXPECT_EQ(passesBefore + frames, accept::PassCount());
    EXPECT_EQ(NSURLConnection::pollCount() - pollsBefore, static_cast<uint64_t>(frames));
    EXPECT_FALSE(www->IsDone());
    EXPECT_EQ(0u, www->GetSize());

    s_Host->ReleaseHeldBodies();
    ASSERT_TRUE(RunPassesUntil([&] { return www->IsDone(); }));
    EXPECT_EQ(held.body.size(), www->GetSize());
}
} // namespace
