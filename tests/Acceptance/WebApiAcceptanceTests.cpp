// Web requests from script coroutines in the real player, against the loopback host: a yielded
// WWW resumes its coroutine once the transfer is done, with the body, or with an error for a 404
// and for a connection closed in the middle of the body; a form posts exactly its multipart body;
// a disposed WWW never resumes the coroutine that yields it; the play data's resources load by path,
// the engine's resource file answers GetBuiltinResource, and a bundle of the content builders opens
// from a download and from memory.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "stand-ins/uikit/URLLoading.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/WebApiScripts.h"
#include "tools/builders/BuilderRegistry.h"
#include "tools/servers/LoopbackHttpHost.h"
#include "tools/servers/RawRequestCapture.h"

namespace
{
using servers::HttpRequest;
using servers::HttpResponse;
using servers::LoopbackHttpHost;

bool RunPassesUntil(const std::function<bool()>& until, double seconds = 20.0)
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

enum Slot
{
    kBody,
    kMissing,
    kCut,
};

class WebApiInPlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Host = new LoopbackHttpHost();
        s_CutHost = new LoopbackHttpHost();
        HttpResponse body;
        body.body = servers::PatternBody(64 * 1024);
        s_Host->Serve("GET", "/body", body);
        // The form goes to a listener that keeps its body byte for byte.
        s_FormHost = new servers::RawRequestCapture();
        s_Host->Serve("GET", "/disposed", body);
        HttpResponse cut;
        cut.body = servers::PatternBody(4096);
        cut.holdAfter = 1000; // the rest never comes: the host goes away first
        s_CutHost->HoldBodies();
        s_CutHost->Serve("GET", "/cut", cut);

        ASSERT_TRUE(accept::LaunchPlayer());
        accept::PrepareTestScripts();
        // The bundle as the content builders make it (its inner file named apart from any other
        // copy in this process).
        std::vector<uint8_t> container;
        ASSERT_TRUE(builders::BuildBundleContainer("hero", container, "-player"));
        HttpResponse bundle;
        bundle.body.assign(container.begin(), container.end());
        s_Host->Serve("GET", "/hero.bundle", bundle);
        accept::WebFetchPlan plan;
        plan.getUrls = {s_Host->Url("/body"), s_Host->Url("/missing"), s_CutHost->Url("/cut")};
        plan.formUrl = s_FormHost->Url("/form");
        plan.disposedUrl = s_Host->Url("/disposed");
        plan.bundleUrl = s_Host->Url("/hero.bundle");
        ASSERT_TRUE(accept::AddWebApiDriver(plan));
        // The cut host gives up its held body once the first 1000 bytes went out.
        ASSERT_TRUE(RunPassesUntil([] { return s_CutHost->HeldCount() == 1; }));
        delete s_CutHost;
        s_CutHost = nullptr;
        ASSERT_TRUE(RunPassesUntil([] {
            for (const accept::WebFetchResult& result : accept::GetFetchResults())
                if (!result.resumed)
                    return false;
            return accept::GetFormReport().result.resumed && accept::GetBundleReport().finished;
        }));
        // Time enough for a wrongly resumed coroutine to show.
        ASSERT_TRUE(accept::RunPasses(10));
    }
    static void TearDownTestSuite()
    {
        RunPassesUntil([] { return NSURLConnection::activeCount() == 0; }, 5.0);
        delete s_Host;
        s_Host = nullptr;
        delete s_FormHost;
        s_FormHost = nullptr;
    }

    static inline LoopbackHttpHost* s_Host = nullptr;
    static inline LoopbackHttpHost* s_CutHost = nullptr;
    static inline servers::RawRequestCapture* s_FormHost = nullptr;
};

TEST_F(WebApiInPlayer, YieldedRequestResumesWithTheServedBody)
{
    const accept::WebFetchResult result = accept::GetFetchResults().at(kBody);
    EXPECT_TRUE(result.isDone);
    EXPECT_TRUE(result.errorIsNull) << result.error;
    EXPECT_EQ(result.bytes, servers::PatternBody(64 * 1024));
    for (const HttpRequest& request : s_Host->Requests())
        if (request.path == "/body")
        {
            EXPECT_FALSE(request.Header("X-Kesto-Version").empty());
        }
}

TEST_F(WebApiInPlayer, NotFoundAndACutConnectionEndDoneWithAnError)
{
    for (Slot slot : {kMissing, kCut})
    {
        SCOPED_TRACE(slot == kMissing ? "404" : "closed mid-body");
        const accept::WebFetchResult result = accept::GetFetchResults().at(slot);
        EXPECT_TRUE(result.isDone);
        EXPECT_FALSE(result.errorIsNull);
        EXPECT_FALSE(result.error.empty());
    }
}

TEST_F(WebApiInPlayer, FormPostsItsExactMultipartBody)
{
    const accept::WebFormReport form = accept::GetFormReport();
    ASSERT_TRUE(form.posted);
    ASSERT_EQ(form.boundary.size(), 40u);
    const std::string& b = form.boundary;
    const std::string expected = "\r\n--" + b +
                                 "\r\nContent-Type: text/plain; charset=\"utf-8\"\r\n"
                                 "Content-disposition: form-data; name=\"greeting\"\r\n\r\nhello world"
                                 "\r\n--" +
                                 b +
                                 "\r\nContent-Type: application/x-probe\r\n"
                                 "Content-disposition: form-data; name=\"upload\"; filename=\"a b.bin\"\r\n\r\n" +
                                 accept::kFormFileBytes + "\r\n--" + b + "--\r\n";
    EXPECT_EQ(form.contentType, "multipart/form-data; boundary=\"" + b + "\"");
    bool seen = false;
    for (const servers::RawRequestCapture::Captured& request : s_FormHost->Requests())
    {
        seen = true;
        EXPECT_EQ(request.head.rfind("POST /form HTTP/1.1\r\n", 0), 0u) << request.head;
        EXPECT_EQ(request.Header("Content-Type"), form.contentType);
        EXPECT_EQ(request.body, expected);
    }
    EXPECT_TRUE(seen);
    EXPECT_TRUE(form.result.isDone);
    EXPECT_TRUE(form.result.errorIsNull);
}

// The play data's resource directory, written by the content builders, is what the player's
// Resources.Load reads.
TEST_F(WebApiInPlayer, ResourcesOfThePlayDataLoadByPath)
{
    const accept::ResourceReport report = accept::GetResourceReport();
    EXPECT_EQ(report.gameObjectName, "Marker");
    EXPECT_TRUE(report.transformFound);
}

// The engine's resource file that make-play-data writes beside mainData, found through the
// path the player's start-up maps.
TEST_F(WebApiInPlayer, BuiltinResourcesAnswerByExactName)
{
    const accept::BuiltinReport report = accept::GetBuiltinReport();
    EXPECT_EQ(report.warningSignName, "WarningSign.psd");
    EXPECT_FALSE(report.lowerCaseFound);
    EXPECT_FALSE(report.unknownFound);
}

TEST_F(WebApiInPlayer, BuilderBundleOpensFromADownloadAndFromMemory)
{
    const accept::BundleReport report = accept::GetBundleReport();
    ASSERT_TRUE(report.resumed);
    EXPECT_EQ(report.downloadError, "");
    EXPECT_EQ(report.heroFromDownload, "Hero");
    EXPECT_TRUE(report.mainAssetIsHero);
    EXPECT_TRUE(report.heroKeptAfterUnload);
    EXPECT_TRUE(report.createRequestDone);
    EXPECT_EQ(report.heroFromMemory, "Hero");
    EXPECT_TRUE(report.heroGoneAfterUnloadAll);
}

TEST_F(WebApiInPlayer, YieldingADisposedRequestNeverResumes)
{
    EXPECT_FALSE(accept::DisposedCoroutineResumed());
}
} // namespace
