// The notice image cache: which URLs are notice images, where they are stored, what is served
// online and offline, and the prefetcher's queue against the loopback host.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/services/QelPellow/PellowURLCache.h"
#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/WebView.h"
#include "tests/Support/TestFolders.h"
#include "tools/servers/LoopbackHttpHost.h"

namespace
{
// Drives the installed PellowURLCache over a test home folder, a virtual clock and, where fetching
// matters, a loopback server. Tests start from a wiped folder with the cache activated, then store
// and look up responses directly or let URL connections and web views consult the cache. Time
// comes from two places: the prefetch delay follows the virtual clock, while a stored file is made
// old through its modification time on disk. Fetches only progress when the run loop is settled
// and sockets are polled or the global queue is drained, so those calls come before the checks.
NSMutableURLRequest Request(const std::string& url)
{
    return NSMutableURLRequest(NSURL::URLWithString(url));
}

// Gives up after ten seconds of real time. The steady clock is used because the shell's virtual
// clock stands still here and could not end a stuck wait.
bool Pump(const std::function<bool()>& until)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end)
    {
        // Tested before polling, so a condition that already holds returns without touching the
        // network.
        if (until())
            return true;
        NSURLConnection::pollAll();
        NSRunLoop::mainRunLoop().settle();
        // A short wait for socket activity keeps the loop from spinning, yet returns soon enough
        // for new run loop work to be settled.
        NSURLConnection::waitForSockets(0.01);
    }
    // The last round's polling may have met the condition just as the time ran out.
    return until();
}

class PellowURLCacheTest : public ::testing::Test
{
protected:
    void SetUp() override { Reset("wifi"); }
    void TearDown() override
    {
        // Prefetches run on the global queue. They must end before the run loop is reset and
        // before the next test wipes the home folder they write into.
        GlobalDispatchQueue().waitUntilAllOperationsAreFinished();
        NSRunLoop::mainRunLoop().reset();
    }
    // Builds a new shell with the given network. With fresh set to false the folder survives, so
    // files stored before the reset can be looked up by the cache activated after it.
    void Reset(const std::string& network, bool fresh = true)
    {
        uikit::DeviceProfile profile;
        profile.network = network;
        uikit::ResetShell(profile);
        uikit::SetClock(std::make_shared<uikit::VirtualClock>());
        home = testfolders::TestPath("home");
        if (fresh)
            std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        // Set before activation because the cache's root lies below the home directory.
        uikit::SetHomeDirectory(home);
        PellowURLCache::activate();
    }
    std::string home;
};

TEST_F(PellowURLCacheTest, NoticeImagesAndTheirStoragePaths)
{
    const std::string root = PellowURLCache::rootPath();
    EXPECT_EQ(root, home + "/Documents/Cache");
    // The owner may read, write and enter the folder, group and others may do nothing (0700). The
    // mask leaves special bits such as set-uid out of the comparison.
    EXPECT_EQ(std::filesystem::status(root).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    // Whether a URL is a notice image and where it is stored are separate answers: every row has a
    // path, only the first is an image. The path is lower-cased and loses its query, and
    // "/pages/pellow", which has no extension, becomes a folder with index.html. The image test
    // heeds case and the query, so "pellow_main.PNG" and "pellow_a.png?v=2" fail it.
    struct Case
    {
        const char* url;
        bool image;
        std::optional<std::string> path;
    } cases[] = {
        {"https://n.test/Img/pellow_Main.png", true, root + "/img/pellow_main.png"},
        {"https://n.test/img/Pellow_Main.png", false, root + "/img/pellow_main.png"},
        {"https://n.test/img/pellow_main.PNG", false, root + "/img/pellow_main.png"},
        {"https://n.test/img/pellow_a.png?v=2", false, root + "/img/pellow_a.png"},
        {"https://n.test/pages/pellow", false, root + "/pages/pellow/index.html"},
        {"https://n.test/img/banner.jpg", false, root + "/img/banner.jpg"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(PellowURLCache::isNoticeImage(c.url), c.image) << c.url;
        EXPECT_EQ(PellowURLCache::storagePathForRequest(Request(c.url), root), c.path) << c.url;
    }
    NSMutableURLRequest keyed = Request("https://n.test/x/pellow.png");
    // The key field takes precedence over the URL, which alone would give /x/pellow.png below the
    // root.
    keyed.setValueForHTTPHeaderField("k/file.bin", PellowURLCache::kCacheKeyField);
    EXPECT_EQ(PellowURLCache::storagePathForRequest(keyed, root), root + "/k/file.bin");
    // From Documents/Cache, "k" is undone by the first ".." and the second reaches Documents, so
    // the file would be Documents/outside.png. That is the place looked at after the store below.
    keyed.setValueForHTTPHeaderField("k/../../outside.png", PellowURLCache::kCacheKeyField);
    EXPECT_EQ(PellowURLCache::storagePathForRequest(keyed, root), std::nullopt) << "climbing above the root";
    // Storing has to cope with a request that has no storage path.
    PellowURLCache::shared()->storeCachedResponse(NSCachedURLResponse{nullptr, {1}}, keyed);
    EXPECT_FALSE(std::filesystem::exists(home + "/Documents/outside.png"));
}

TEST_F(PellowURLCacheTest, StoredImagesAreServedWhileYoungAndAnyAgeOffline)
{
    PellowURLCache& cache = *PellowURLCache::shared();
    const NSMutableURLRequest image = Request("https://n.test/img/pellow_1.png");
    // No response object is passed in, yet the lookup returns one: it is made for the stored file,
    // with the MIME type "cache" and the length of the three bytes.
    cache.storeCachedResponse(NSCachedURLResponse{nullptr, {1, 2, 3}}, image);
    std::optional<NSCachedURLResponse> served = cache.cachedResponseForRequest(image);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->data, (std::vector<uint8_t>{1, 2, 3}));
    ASSERT_NE(served->response, nullptr);
    EXPECT_EQ(served->response->MIMEType(), "cache");
    EXPECT_EQ(served->response->expectedContentLength(), 3);
    EXPECT_EQ(PellowURLCache::storagePathForRequest(Request("https://n.test/img/pellow_1.png?x=9")),
              PellowURLCache::storagePathForRequest(image))
        << "the query is left out";

    // A copy, so that image keeps its default policy for the steps below. The file is still young
    // here, so the policy alone causes the miss.
    NSMutableURLRequest reload = image;
    reload.setCachePolicy(NSURLRequestReloadIgnoringLocalCacheData);
    EXPECT_FALSE(cache.cachedResponseForRequest(reload));

    const std::string path = *PellowURLCache::storagePathForRequest(image);
    // Two hours are 7200 s, twice the 3600 s the next request accepts.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    NSMutableURLRequest shortLived = image;
    shortLived.setValueForHTTPHeaderField("3600", PellowURLCache::kExpirationAgeField);
    EXPECT_FALSE(cache.cachedResponseForRequest(shortLived)) << "older than its age";

    Reset("none", false);
    // Asked for again because Reset has activated the cache anew; the earlier reference is not
    // used after this.
    PellowURLCache& offline = *PellowURLCache::shared();
    EXPECT_TRUE(offline.cachedResponseForRequest(shortLived)) << "offline: any age";
    // Written past the cache, with a name that is no notice image. The host "elsewhere.test" plays
    // no part in the path, so the file is found by "/plain.txt" alone.
    const std::string other = PellowURLCache::rootPath() + "/plain.txt";
    uikit::WriteFileAtomically(other, "text");
    EXPECT_TRUE(offline.cachedResponseForRequest(Request("https://elsewhere.test/plain.txt"))) << "offline: any URL";
}

TEST_F(PellowURLCacheTest, AMissIsPrefetchedFiveSecondsLaterAndAStoreWhileFetchingIsSkipped)
{
    servers::LoopbackHttpHost host;
    host.Serve("GET", "/img/pellow_2.png", servers::HttpResponse{200, "image/png", "PNGDATA"});
    PellowURLCache& cache = *PellowURLCache::shared();
    const NSMutableURLRequest image = Request(host.Url("/img/pellow_2.png"));
    // Each miss adds its own queue entry, even for the same URL, which gives the count of 2.
    EXPECT_FALSE(cache.cachedResponseForRequest(image));
    EXPECT_FALSE(cache.cachedResponseForRequest(image));
    EXPECT_EQ(PellowURLCache::list().queuedCount(), 2u);
    NSRunLoop::mainRunLoop().settle();
    // Just short of the five seconds; the 0.2 s further down brings the total to 5.1.
    uikit::GetVirtualClock()->advance(4.9);
    NSRunLoop::mainRunLoop().settle();
    EXPECT_EQ(host.RequestCount(), 0u) << "nothing fetched before 5 s";

    // A store of a queued image takes it off the queue.
    cache.storeCachedResponse(NSCachedURLResponse{nullptr, {7}}, image);
    // One store removes one of the two equal entries, not both.
    EXPECT_EQ(PellowURLCache::list().queuedCount(), 1u);
    uikit::GetVirtualClock()->advance(0.2);
    NSRunLoop::mainRunLoop().settle();
    // The run loop only starts the fetch. Its request and its file are certain once the global
    // queue is empty.
    GlobalDispatchQueue().waitUntilAllOperationsAreFinished();
    EXPECT_EQ(host.RequestCount(), 1u);
    // The bytes served are the server's, not the {7} handed to the store above.
    const std::optional<NSCachedURLResponse> served = cache.cachedResponseForRequest(image);
    ASSERT_TRUE(served);
    EXPECT_EQ(std::string(served->data.begin(), served->data.end()), "PNGDATA");
}

// The installed cache is the one URL loading asks: a web page's notice image loads from the
// server once, is stored, and later loads of it (the page's again, or a synchronous one) are
// answered from the file without a request; the page itself and other images always load.
TEST_F(PellowURLCacheTest, URLLoadingAndPageImagesGoThroughTheInstalledCache)
{
    servers::LoopbackHttpHost host;
    // The first source is relative and resolves against /pellow/page to
    // /pellow/img/Pellow_Top.png, the second starts at the host's root. Unquoted attributes, an
    // upper-case tag and single quotes must all be read.
    host.Serve("GET", "/pellow/page",
               servers::HttpResponse{200, "text/html",
                                     "<html><body><img class=x src=\"img/Pellow_Top.png\"> <IMG SRC='/plain.gif'>"
                                     "<img data-src=\"/none.png\"></body></html>"});
    host.Serve("GET", "/pellow/img/Pellow_Top.png", servers::HttpResponse{200, "image/png", "TOP"});
    host.Serve("GET", "/plain.gif", servers::HttpResponse{200, "image/gif", "GIF"});
    // Counts per path, since the page, the GIF and the notice image share one host but are
    // expected to differ in their totals.
    auto count = [&](const std::string& path) {
        size_t n = 0;
        for (const auto& request : host.Requests())
            n += request.path == path ? 1 : 0;
        return n;
    };
    // The first round fills the cache and the second shows its effect: page and GIF reach 2
    // requests, the notice image stays at 1. A new web view each time starts its finished count at
    // 0.
    for (int round = 1; round <= 2; ++round)
    {
        auto web = std::make_shared<UIWebView>();
        web->loadRequest(Request(host.Url("/pellow/page")));
        ASSERT_TRUE(Pump([&] { return web->finishedLoads() == 1; })) << "round " << round;
        EXPECT_FALSE(web->isLoading());
        ASSERT_EQ(web->pageImages().size(), 2u) << "data-src is no source";
        EXPECT_EQ(web->pageImages()[0].url, host.Url("/pellow/img/Pellow_Top.png"));
        EXPECT_TRUE(web->pageImages()[0].loaded);
        EXPECT_EQ(std::string(web->pageImages()[0].data.begin(), web->pageImages()[0].data.end()), "TOP");
        EXPECT_EQ(std::string(web->pageImages()[1].data.begin(), web->pageImages()[1].data.end()), "GIF");
        EXPECT_EQ(count("/pellow/page"), static_cast<size_t>(round));
        EXPECT_EQ(count("/plain.gif"), static_cast<size_t>(round)) << "no notice image: never cached";
        EXPECT_EQ(count("/pellow/img/Pellow_Top.png"), 1u) << "round " << round << ": stored after the first load";
    }
    EXPECT_EQ(PellowURLCache::list().queuedCount(), 0u) << "the first load's store took the miss off the queue";

    std::shared_ptr<NSURLResponse> response;
    NSError error;
    const auto body =
        NSURLConnection::sendSynchronousRequest(Request(host.Url("/pellow/img/pellow_top.png")), &response, &error);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(std::string(body->begin(), body->end()), "TOP") << "the lower-cased path is the same file";
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->MIMEType(), "cache");
    // Two page loads, two GIF loads and one notice image make 5. The synchronous load added none,
    // and the host was given no answer for the lower-cased path.
    EXPECT_EQ(host.Requests().size(), 5u);

    // A failed image load stores nothing, and the page still finishes.
    host.Serve("GET", "/pellow/page", servers::HttpResponse{200, "text/html", "<img src=\"/pellow_gone.png\">"});
    auto web = std::make_shared<UIWebView>();
    web->loadRequest(Request(host.Url("/pellow/page")));
    ASSERT_TRUE(Pump([&] { return web->finishedLoads() == 1; }));
    ASSERT_EQ(web->pageImages().size(), 1u);
    EXPECT_FALSE(web->pageImages()[0].loaded);
    EXPECT_FALSE(std::filesystem::exists(PellowURLCache::rootPath() + "/pellow_gone.png"));
    // Its miss waits for the prefetcher, whose fetch of the missing image stores nothing either.
    EXPECT_EQ(PellowURLCache::list().queuedCount(), 1u);
    NSRunLoop::mainRunLoop().settle();
    // The clock has not moved in this test until now, so this one step passes the five-second
    // delay.
    uikit::GetVirtualClock()->advance(5.1);
    NSRunLoop::mainRunLoop().settle();
    GlobalDispatchQueue().waitUntilAllOperationsAreFinished();
    // A failed fetch leaves the queue as well and is not put back.
    EXPECT_EQ(PellowURLCache::list().queuedCount(), 0u);
    // One request came from the page and one from the prefetcher.
    EXPECT_EQ(count("/pellow_gone.png"), 2u);
    EXPECT_FALSE(std::filesystem::exists(PellowURLCache::rootPath() + "/pellow_gone.png"));

    // Put back, the platform's own cache keeps nothing and every load goes to the server.
    PellowURLCache::deactivate();
    const size_t before = count("/pellow/img/Pellow_Top.png");
    ASSERT_NE(
        NSURLConnection::sendSynchronousRequest(Request(host.Url("/pellow/img/Pellow_Top.png")), &response, &error),
        nullptr);
    // The file stored earlier has not been removed, so a further request shows that it is no
    // longer consulted.
    EXPECT_EQ(count("/pellow/img/Pellow_Top.png"), before + 1);
}
} // namespace
