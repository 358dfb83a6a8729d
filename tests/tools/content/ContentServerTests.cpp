// The loopback content server serving a content tree through a real HTTP client (libcurl): each
// file at its path, requests counted per path, and the faults a test asks for (404, a cut body, a
// body that stalls until released, corrupt bytes; always or for the first requests only).
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "tests/Support/ContentBytes.h"
#include "tools/content/ContentBuilder.h"
#include "tools/servers/LoopbackContentServer.h"

namespace
{
// Runs real HTTP requests against a server that the fixture fills with a small tree. Fetch blocks
// until a transfer ends and returns a Fetched, whose transport code, HTTP status and body are
// checked separately because a fault may show in only one of them. Tests set a fault with
// SetFault, fetch, and compare the body with a literal or with what the tree holds for that path.
// Request counts add up over a test, so the exact numbers expected depend on the fetches made
// before them.
struct Fetched
{
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;
};

// libcurl may call this several times for one body, so it appends, and by length because the data
// has no terminating zero. Returning any other number than the bytes received would make libcurl
// abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

Fetched Fetch(const std::string& url)
{
    Fetched out;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    // Collect casts this pointer back to std::string, so the two must change together.
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &out.body);
    // The limit turns a body that never ends into an error code instead of a hung test.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    out.code = curl_easy_perform(curl);
    // A 404 is still CURLE_OK to libcurl, as failing on HTTP errors is not switched on, so the
    // status has to be read on its own.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
    curl_easy_cleanup(curl);
    return out;
}

// GoogleTest builds a new fixture for each test, so counts, probes and faults do not carry over.
class ContentServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running against a server that is not
        // listening.
        ASSERT_TRUE(server.Listening());
        tree.AddPatchFile({std::nullopt, "1.5", "Texture", "ABC", std::nullopt}, content::FileKind::Bundle,
                          BytesOf("0123456789abcdefghij"));
        content::AppInfoRecord entry;
        entry.appVersion = "0.5.51";
        entry.zipFileCount = 3;
        tree.SetAppInfo({entry});
        tree.AddZipPack(1, {{"a", BytesOf("pack one")}});
        server.ServeTree(tree);
    }
    std::string Url(const std::string& path) { return server.BaseUrl() + path; }

    servers::LoopbackContentServer server{0};
    content::ContentTree tree;
};

TEST_F(ContentServer, ServesTheTreeAndCountsRequestsPerPath)
{
    for (const auto& [path, bytes] : tree.Files())
    {
        SCOPED_TRACE(path);
        // The query is added to show that files are found and counted by path alone; the fetch
        // without a query further down brings the same path's count to 2.
        const Fetched got = Fetch(Url(path) + "?nocache=1");
        EXPECT_EQ(got.code, CURLE_OK);
        EXPECT_EQ(got.status, 200);
        EXPECT_EQ(got.body, std::string(bytes.begin(), bytes.end()));
    }
    EXPECT_EQ(Fetch(Url("/iOS/Live/ver1.5/Texture/ABC.scab")).status, 200);
    EXPECT_EQ(server.RequestCount("/iOS/Live/ver1.5/Texture/ABC.scab"), 2);
    EXPECT_EQ(server.RequestCount(content::ContentTree::kPatchLivePath), 1);
    // The app-info file is the tree's, and its requests still reach the probe log.
    EXPECT_EQ(server.RequestCount(servers::LoopbackContentServer::kAppInfoPath), 1);
    // The loop fetched other paths too, yet only the app-info request is logged as a probe, its
    // query kept without the question mark.
    ASSERT_EQ(server.Probes().size(), 1u);
    EXPECT_EQ(server.Probes()[0].query, "nocache=1");
    EXPECT_EQ(Fetch(Url("/iOS/Live/ver9/None.scab")).status, 404);
    EXPECT_EQ(server.RequestCount("/iOS/ZipFiles/NewZipFiles_2.zip"), 0);
}

TEST_F(ContentServer, FaultsAnswerAsAsked)
{
    const std::string path = content::ContentTree::PatchFilePath(tree.PatchRecords()[0]);
    struct Case
    {
        const char* name;
        std::string path;
        servers::ContentFault fault;
        CURLcode code;
        long status;
        std::string body;
    };
    // The rows run in order on one server, and each SetFault replaces the one before for its path,
    // so the last row proves that None lifts the cut. A cut body still has status 200; libcurl
    // reports it as partial because fewer bytes arrive than were announced.
    const Case cases[] = {
        {"404 for a file", path, {servers::ContentFault::Kind::NotFound, 0}, CURLE_OK, 404, ""},
        {"404 for the app-info file",
         servers::LoopbackContentServer::kAppInfoPath,
         {servers::ContentFault::Kind::NotFound, 0},
         CURLE_OK,
         404,
         ""},
        {"a body cut after 7 bytes", path, {servers::ContentFault::Kind::Cut, 7}, CURLE_PARTIAL_FILE, 200, "0123456"},
        {"back to normal", path, {servers::ContentFault::Kind::None, 0}, CURLE_OK, 200, "0123456789abcdefghij"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server.SetFault(c.path, c.fault);
        const Fetched got = Fetch(Url(c.path));
        EXPECT_EQ(got.code, c.code);
        EXPECT_EQ(got.status, c.status);
        EXPECT_EQ(got.body, c.body);
    }
}

TEST_F(ContentServer, AFaultForTheFirstRequestsLeavesTheLaterOnesSound)
{
    const std::string pack = content::ContentTree::ZipPackPath(1);
    const std::string appInfo = servers::LoopbackContentServer::kAppInfoPath;
    struct Case
    {
        const char* name;
        std::string path;
        servers::ContentFault fault;
        CURLcode faultyCode;
    };
    // The third number is how many requests the fault lasts. With 2, the first two fetches are
    // cut, the third is whole and the count is 3, since faulty requests count too. Corrupt bytes
    // come with CURLE_OK, so only comparing the content reveals them.
    const Case cases[] = {
        {"a pack corrupt once", pack, {servers::ContentFault::Kind::Corrupt, 0, 1}, CURLE_OK},
        {"the app-info file unanswered twice", appInfo, {servers::ContentFault::Kind::Cut, 0, 2}, CURLE_PARTIAL_FILE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const content::Bytes sound = tree.Files().at(c.path);
        const std::string whole(sound.begin(), sound.end());
        server.SetFault(c.path, c.fault);
        for (int i = 0; i < c.fault.times; ++i)
        {
            const Fetched faulty = Fetch(Url(c.path));
            EXPECT_EQ(faulty.code, c.faultyCode);
            EXPECT_NE(faulty.body, whole);
            if (c.fault.kind == servers::ContentFault::Kind::Corrupt)
            {
                EXPECT_EQ(faulty.body.size(), whole.size()) << "corrupt bytes keep the length";
            }
        }
        const Fetched after = Fetch(Url(c.path));
        EXPECT_EQ(after.code, CURLE_OK);
        EXPECT_EQ(after.body, whole);
        EXPECT_EQ(server.RequestCount(c.path), c.fault.times + 1);
    }
}

TEST_F(ContentServer, AStalledBodyGoesOnWhenReleased)
{
    const std::string path = content::ContentTree::ZipPackPath(1);
    server.SetFault(path, {servers::ContentFault::Kind::Stall, 5});
    // The fetch blocks until its body is complete, so it needs its own thread while this one
    // releases it. Without the async policy it could be deferred until get(), and no body would
    // ever be held.
    std::future<Fetched> pending = std::async(std::launch::async, [&] { return Fetch(Url(path)); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (server.Host().HeldCount() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // If this fails, the future's destructor still waits for the fetch, which the timeout in Fetch
    // bounds.
    ASSERT_EQ(server.Host().HeldCount(), 1);
    server.Host().ReleaseHeldBodies();
    const Fetched got = pending.get();
    EXPECT_EQ(got.code, CURLE_OK);
    const content::Bytes pack = tree.Files().at(path);
    // The stall must only delay the body: after the release it arrives whole.
    EXPECT_EQ(got.body, std::string(pack.begin(), pack.end()));
}
} // namespace
