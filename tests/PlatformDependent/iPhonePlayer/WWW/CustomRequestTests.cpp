// The asynchronous request of the connection class: the transfer and its handler run on the given
// queue's thread; a status of any kind is an answer, a failed transfer gives no data and an error.
// (Apart from the engine download tests: this file sees the shell's classes, those the engine's.)
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PlatformDependent/iPhonePlayer/WWW/NSURLConnectionExtended.h"
#include "tools/servers/LoopbackHttpHost.h"

namespace
{
using servers::HttpRequest;
using servers::HttpResponse;
using servers::LoopbackHttpHost;
} // namespace

TEST(CustomAsynchronousRequest, AnswersOnTheQueueThread)
{
    LoopbackHttpHost host;
    ASSERT_NE(0, host.Port());
    HttpResponse missing;
    missing.status = 404;
    missing.body = "gone";
    host.Serve("GET", "/missing", missing);
    host.Route("POST", "/echo", [](const HttpRequest& request) {
        HttpResponse r;
        r.body = "got " + request.body;
        return r;
    });
    struct Case
    {
        const char* name;
        std::string url;
        std::string body; // a POST when not empty
        int status;       // 0: no response
        std::string data;
        bool failed;
    };
    const Case cases[] = {
        {"200 with the posted body", host.Url("/echo"), "abc", 200, "got abc", false},
        {"404 is an answer", host.Url("/missing"), "", 404, "gone", false},
        {"nobody listening", "http://127.0.0.1:1/closed", "", 0, "", true},
    };
    NSOperationQueue queue;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NSMutableURLRequest request(NSURL::URLWithString(c.url));
        if (!c.body.empty())
        {
            request.setHTTPMethod("POST");
            request.setHTTPBody(std::vector<uint8_t>(c.body.begin(), c.body.end()));
        }
        bool called = false;
        std::thread::id handlerThread;
        int status = 0;
        std::string data;
        bool gotData = false, gotError = false;
        NSURLConnectionExtended::customSendAsynchronousRequest(
            request, queue,
            [&](const std::shared_ptr<NSURLResponse>& response, const std::shared_ptr<std::vector<uint8_t>>& bytes,
                const NSError* error) {
                called = true;
                handlerThread = std::this_thread::get_id();
                if (response != nullptr && response->isHTTP())
                    status = static_cast<const NSHTTPURLResponse&>(*response).statusCode();
                gotData = bytes != nullptr;
                if (bytes != nullptr)
                    data.assign(bytes->begin(), bytes->end());
                gotError = error != nullptr && error->domain == NSURLErrorDomain;
            });
        queue.waitUntilAllOperationsAreFinished();
        ASSERT_TRUE(called);
        EXPECT_NE(std::this_thread::get_id(), handlerThread);
        EXPECT_EQ(c.status, status);
        EXPECT_EQ(c.data, data);
        EXPECT_EQ(!c.failed, gotData);
        EXPECT_EQ(c.failed, gotError);
    }
}
