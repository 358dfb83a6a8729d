#pragma once
// An HTTP/1.1 host on 127.0.0.1 at a port the system picks (or a fixed one), serving on threads of its own: tests
// and the player reach it through their real HTTP client. Routes answer by method and path; every
// request is recorded. A response may hold back part of its body until the caller releases it,
// so a transfer can be caught in the middle. Never listens on any other address.
//
// The HTTP library lives in the .cpp only.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace servers
{
using HttpHeaderList = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest
{
    std::string method;
    std::string path;  // without the query
    std::string query; // without "?"
    HttpHeaderList headers;
    std::string body;
    // The first header of that name (case-insensitive); empty when none.
    std::string Header(const std::string& name) const;
};

struct HttpResponse
{
    int status = 200;
    std::string contentType = "application/octet-stream";
    std::string body;
    // When set, the body instead, sent from where it lies (large files go out without a copy per
    // request); only a whole body with its length is sent so.
    std::shared_ptr<const std::string> sharedBody;
    HttpHeaderList headers;
    // false: the body goes chunked, without a Content-Length.
    bool sendLength = true;
    // The first `holdAfter` bytes go out at once, the rest only after ReleaseHeldBodies (negative:
    // nothing is held). A held response still sends its status line and headers first.
    long holdAfter = -1;
    // With a length: the first `cutAfter` bytes go out and the connection closes, so the client
    // sees a body shorter than announced (negative: the whole body).
    long cutAfter = -1;
};

// A body of `size` bytes of printable text in which no short run repeats soon, so a byte lost or
// moved shows.
std::string PatternBody(size_t size);

class LoopbackHttpHost
{
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    enum class Transport
    {
        Http,
        // https with a certificate for 127.0.0.1 that the host signs itself when it starts, so a
        // client that verifies certificates refuses it.
        HttpsSelfSigned,
        // https with leaves signed by the test CA (TestCaBundlePath): for 127.0.0.1; for
        // 127.0.0.1 but expired a day ago; for another host name ("other.invalid") only.
        HttpsCaSigned,
        HttpsExpired,
        HttpsWrongHost,
    };

    // A PEM file holding the test CA's certificate, made with its key once per process (in the
    // system's temporary folder) and removed when the process exits; empty when it could not be
    // made. Nothing of it is kept beyond the process.
    static std::string TestCaBundlePath();

    // Starts serving on a port the system picks (`port` 0) or on `port`; Port() is 0 when the
    // host could not bind. A CA-signed leaf also names `dnsNames` (host names that the client's
    // host table sends to 127.0.0.1).
    explicit LoopbackHttpHost(Transport transport = Transport::Http, int port = 0,
                              const std::vector<std::string>& dnsNames = {});
    // Stops serving; held bodies are given up.
    ~LoopbackHttpHost();
    LoopbackHttpHost(const LoopbackHttpHost&) = delete;
    LoopbackHttpHost& operator=(const LoopbackHttpHost&) = delete;

    int Port() const;
    // "http://127.0.0.1:<port>" (or "https://...") followed by `path`.
    std::string Url(const std::string& path) const;

    // Answers requests of `method` ("GET", "POST", ... or "*" for any) to exactly `path`, or, for
    // a path ending in "/*", to every path below it (exact routes first).
    // Unrouted requests get 404 with an empty body. A later route for the same method and path
    // replaces the earlier one.
    void Route(const std::string& method, const std::string& path, Handler handler);
    // A fixed answer.
    void Serve(const std::string& method, const std::string& path, HttpResponse response);

    // What arrived so far, in order of arrival (recorded when the request is read, before the
    // answer goes out).
    std::vector<HttpRequest> Requests() const;
    size_t RequestCount() const;
    // Waits (wall time, at most `seconds`) until `count` requests have arrived.
    bool WaitForRequests(size_t count, double seconds) const;

    // Lets every held body go on, also those of responses not yet started; HoldBodies() makes
    // later responses hold again.
    void ReleaseHeldBodies();
    void HoldBodies();
    // How many responses are waiting at their hold point now.
    int HeldCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};
} // namespace servers
