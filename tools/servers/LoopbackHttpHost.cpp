#include "tools/servers/LoopbackHttpHost.h"

// The player downloads its design tables all at once (one connection each, some seventy): with the
// library's backlog of 5 pending connections the kernel drops the rest while the accepting thread
// waits for its turn on a busy machine, and a connection whose handshake keeps being dropped stalls
// until the client's low-speed limit ends its transfer. The kernel caps the backlog at its own limit.
#define CPPHTTPLIB_LISTEN_BACKLOG 1024
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <condition_variable>
#include <map>
#include <mutex>
#include <strings.h> // strcasecmp
#include <thread>

namespace servers
{
// Names compare without regard to case, as HTTP requires. The first of repeated headers wins, and
// an absent header reads the same as an empty one.
std::string HttpRequest::Header(const std::string& name) const
{
    for (const auto& [key, value] : headers)
        if (strcasecmp(key.c_str(), name.c_str()) == 0)
            return value;
    return std::string();
}

// Fills the body by position alone, so a test can compute the expected bytes again. Characters run
// from '0' to 'z' (48 + 74 = 122). Byte 1 is 31 past '0', which is 'O'; byte 7 is (217 + 1) % 75 =
// 68 past it, which is 't'. The i / 7 term stretches the repeat from 75 bytes to 525, so a chunk
// that lands at a wrong offset is more likely to show.
std::string PatternBody(size_t size)
{
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>('0' + (i * 31 + i / 7) % 75);
    return text;
}

namespace
{
// A certificate of `key` named `commonName`, valid from `fromSeconds` to `untilSeconds` (from now),
// issued by `issuer` (its own name when null); `altName` ("IP:..." or "DNS:...") when given, and
// the CA extensions when `ca`. Signed with `signer`.
X509* MakeCertificate(EVP_PKEY* key, const char* commonName, long fromSeconds, long untilSeconds, X509* issuer,
                      EVP_PKEY* signer, const char* altName, bool ca, long serial)
{
    // The caller owns the result. Null means that the allocation, an extension or the signature
    // failed.
    X509* cert = X509_new();
    if (cert == nullptr)
        return nullptr;
    // Versions count from zero, so 2 is X.509 v3, the version that may carry the extensions added
    // below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert), fromSeconds);
    X509_gmtime_adj(X509_getm_notAfter(cert), untilSeconds);
    X509_set_pubkey(cert, key);
    // This points at the name inside the certificate, so the entry added next changes the
    // certificate itself. The entry must be there before the issuer is set, because a self-issued
    // certificate copies this name as its issuer.
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509_set_issuer_name(cert, issuer != nullptr ? X509_get_subject_name(issuer) : name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer != nullptr ? issuer : cert, cert, nullptr, nullptr, 0);
    // X509_add_ext stores a copy, so the extension made here is freed in either case.
    auto add = [&](int nid, const char* value) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        if (extension == nullptr)
            return false;
        X509_add_ext(cert, extension, -1);
        X509_EXTENSION_free(extension);
        return true;
    };
    // The && chains stop at the first extension that cannot be made, and `made` carries that
    // failure to the check before signing.
    bool made =
        ca ? add(NID_basic_constraints, "critical,CA:TRUE") && add(NID_key_usage, "critical,keyCertSign,cRLSign")
           : add(NID_basic_constraints, "CA:FALSE");
    if (altName != nullptr)
        made = made && add(NID_subject_alt_name, altName);
    // Signing comes last because the signature covers every field and extension set above.
    // X509_sign returns the signature's size, or 0 on failure.
    if (!made || X509_sign(cert, signer, EVP_sha256()) == 0)
    {
        X509_free(cert);
        return nullptr;
    }
    return cert;
}

// An https server with that certificate and key (null when they do not make one); the server's
// context takes references of its own, so both are freed here.
std::unique_ptr<httplib::Server> ServerWith(X509* cert, EVP_PKEY* key)
{
    std::unique_ptr<httplib::Server> server;
    if (cert != nullptr && key != nullptr)
    {
        auto made = std::make_unique<httplib::SSLServer>(cert, key);
        if (made->is_valid())
            server = std::move(made);
    }
    // Reached on every path, also with a null certificate or key, which both free functions
    // accept.
    X509_free(cert);
    EVP_PKEY_free(key);
    return server;
}

// The test CA of the process: its key and certificate, and the PEM file of the certificate.
struct TestCa
{
    // Both stay owned by this object for the life of the process; the leaves are signed with the
    // key and take their issuer name from the certificate.
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    // Stays empty unless the key, the certificate and the file were all made, so it doubles as the
    // sign that the CA is usable.
    std::string path;

    TestCa()
    {
        key = EVP_EC_gen("P-256");
        // The name holds the process id: a client trusting the CAs of two processes (one bundle
        // with both) finds each leaf's own issuer by name.
        const std::string name = "Loopback Test CA " + std::to_string(::getpid());
        // Self-issued, since the issuer is null and the signer is its own key. The start lies an
        // hour back, so a clock slightly behind still finds it valid; the end is seven days ahead.
        if (key != nullptr)
            cert = MakeCertificate(key, name.c_str(), -3600, 7 * 24 * 3600, nullptr, key, nullptr, true, 1);
        if (cert == nullptr)
            return;
        const std::string candidate =
            (std::filesystem::temp_directory_path() / ("loopback-test-ca-" + std::to_string(::getpid()) + ".pem"))
                .string();
        FILE* file = std::fopen(candidate.c_str(), "w");
        if (file == nullptr)
            return;
        const bool written = PEM_write_X509(file, cert) == 1;
        // fclose flushes the buffered text, so a write error may only show there; the path is
        // published only when both steps succeeded.
        if (std::fclose(file) == 0 && written)
            path = candidate;
    }
    ~TestCa()
    {
        if (!path.empty())
            std::remove(path.c_str());
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

// Made on the first call and once per process, with initialisation that is thread-safe in C++. Its
// destructor removes the PEM file at normal exit.
TestCa& GetTestCa()
{
    static TestCa ca;
    return ca;
}

// A server with a fresh key and a leaf of it that the test CA signed.
std::unique_ptr<httplib::Server> MakeCaSignedServer(LoopbackHttpHost::Transport transport,
                                                    const std::vector<std::string>& dnsNames)
{
    TestCa& ca = GetTestCa();
    // Without the PEM file no client could be told to trust the CA, so no server is made and the
    // host ends up with port 0.
    if (ca.path.empty())
        return nullptr;
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (key == nullptr)
        return nullptr;
    // Starts above the CA's own serial 1 and is atomic, so hosts created on several threads still
    // get leaves with different serials from the one issuer.
    static std::atomic<long> serial{100};
    const bool expired = transport == LoopbackHttpHost::Transport::HttpsExpired;
    const bool wrongHost = transport == LoopbackHttpHost::Transport::HttpsWrongHost;
    std::string names = wrongHost ? "DNS:other.invalid" : "IP:127.0.0.1";
    if (!wrongHost)
        for (const std::string& name : dnsNames)
            names += ",DNS:" + name;
    // An expired leaf is valid from two days ago until one day ago; the others run from an hour
    // ago until a day ahead. The CA itself is valid in both cases, so only the leaf's dates
    // differ.
    X509* cert = MakeCertificate(key, wrongHost ? "other.invalid" : "127.0.0.1", expired ? -2 * 24 * 3600 : -3600,
                                 expired ? -24 * 3600 : 24 * 3600, ca.cert, ca.key, names.c_str(), false, serial++);
    return ServerWith(cert, key);
}

// A key and a certificate for 127.0.0.1 signed with that key, valid for a day.
std::unique_ptr<httplib::Server> MakeSelfSignedServer()
{
    // The test CA has no part in this one, so a client that trusts only the CA's bundle refuses
    // it. A failed key gives a null certificate, which ServerWith turns into a null server.
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert =
        key != nullptr ? MakeCertificate(key, "127.0.0.1", 0, 24 * 3600, nullptr, key, nullptr, false, 1) : nullptr;
    return ServerWith(cert, key);
}
} // namespace

// State shared by the host's callers, the listening thread and the serving threads. The handlers
// registered with httplib hold a plain pointer to it, so it must outlive the listening thread.
struct LoopbackHttpHost::Impl
{
    // Declared before `server`, which is bound to the object it points to; members are initialised
    // in declaration order. It must not be null when Impl is built.
    std::unique_ptr<httplib::Server> owned;
    httplib::Server& server;
    std::string scheme;

    Impl(std::unique_ptr<httplib::Server> made, std::string schemeName)
        : owned(std::move(made)), server(*owned), scheme(std::move(schemeName))
    {
    }

    std::thread thread;
    // 0 means that the host is not listening.
    int port = 0;

    // Guards routes, requests, released, stopping and held.
    mutable std::mutex mutex;
    // Signalled when a request is recorded, a body becomes held, the bodies are released or the
    // host stops; each waiter checks its own condition again.
    mutable std::condition_variable changed;
    // Keyed by method and path; the method "*" stands for any method.
    std::map<std::pair<std::string, std::string>, Handler> routes;
    std::vector<HttpRequest> requests;
    // Stays set after a release, so bodies that reach their hold point later pass straight through
    // until HoldBodies clears it.
    bool released = false;
    bool stopping = false;
    int held = 0;

    // Blocks a serving thread until the held bodies are released or the host stops; answers
    // whether the body may go on.
    bool WaitForRelease()
    {
        std::unique_lock<std::mutex> lock(mutex);
        ++held;
        changed.notify_all();
        // The wait gives up the mutex, so other requests are still recorded and answered while
        // this thread is blocked.
        changed.wait(lock, [&] { return released || stopping; });
        --held;
        // A stop wins over a release: the caller then abandons the body.
        return !stopping;
    }

    Handler Find(const std::string& method, const std::string& path)
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = routes.find({method, path});
        if (it == routes.end())
            it = routes.find({"*", path});
        if (it != routes.end())
            return it->second;
        // A route "/a/*" answers every path below "/a/".
        for (const auto& [key, handler] : routes)
            if ((key.first == method || key.first == "*") && key.second.size() >= 2 &&
                key.second.compare(key.second.size() - 2, 2, "/*") == 0 &&
                path.compare(0, key.second.size() - 1, key.second, 0, key.second.size() - 1) == 0)
                return handler;
        return Handler();
    }

    // Runs on a serving thread, possibly several at once, so route handlers can be called
    // concurrently.
    void Answer(const httplib::Request& in, httplib::Response& out)
    {
        HttpRequest request;
        request.method = in.method;
        request.path = in.path;
        // The query is cut from the raw target and so keeps its percent-encoding; it stays without
        // its '?'.
        const size_t question = in.target.find('?');
        if (question != std::string::npos)
            request.query = in.target.substr(question + 1);
        for (const auto& [key, value] : in.headers)
            request.headers.emplace_back(key, value);
        request.body = in.body;
        {
            // Recorded before the handler runs, so WaitForRequests can return while the answer is
            // still under way. The lock ends with this block because Find takes the same mutex,
            // which is not recursive.
            std::lock_guard<std::mutex> lock(mutex);
            requests.push_back(request);
        }
        changed.notify_all();

        const Handler handler = Find(in.method, in.path);
        HttpResponse response;
        if (handler)
            response = handler(request);
        else
            response.status = 404;
        out.status = response.status;
        for (const auto& [key, value] : response.headers)
            out.set_header(key.c_str(), value);
        Provide(response, out);
    }

    // Picks the way the body is sent. Content providers are called by httplib after Answer has
    // returned, so each one captures shared ownership of its body rather than a reference to the
    // response.
    void Provide(const HttpResponse& response, httplib::Response& out)
    {
        // The plain, complete case: the shared body is sent from where it lies, and many requests
        // for a large file need no copy each.
        if (response.sharedBody != nullptr && response.sendLength && response.cutAfter < 0 && response.holdAfter < 0)
        {
            std::shared_ptr<const std::string> body = response.sharedBody;
            out.set_content_provider(body->size(), response.contentType.c_str(),
                                     [body](size_t offset, size_t length, httplib::DataSink& sink) {
                                         return sink.write(body->data() + offset,
                                                           std::min(length, body->size() - offset));
                                     });
            return;
        }
        auto body = std::make_shared<std::string>(response.body);
        // Clamped to the body: with 10 bytes, a holdAfter of 4 holds after 4 bytes and one of 50
        // gives 10. A negative value means no hold and puts the point at the end.
        const size_t holdAt =
            response.holdAfter < 0 ? body->size() : std::min(body->size(), static_cast<size_t>(response.holdAfter));
        const bool holds = response.holdAfter >= 0;
        // A cut takes precedence over a hold. With 100 bytes and cutAfter 30, the header announces
        // 100, the first call writes 30 and the next, at offset 30, returns false.
        if (response.sendLength && response.cutAfter >= 0)
        {
            const size_t cutAt = std::min(body->size(), static_cast<size_t>(response.cutAfter));
            out.set_content_provider(body->size(), response.contentType.c_str(),
                                     [body, cutAt](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset < cutAt)
                                             return sink.write(body->data() + offset, cutAt - offset);
                                         return false; // closes the connection short of the length
                                     });
            return;
        }
        if (response.sendLength)
        {
            if (!holds)
            {
                out.set_content(*body, response.contentType.c_str());
                return;
            }
            // httplib calls this again with the offset advanced by what was written: first up to
            // the hold point, then, after the release, the rest. A hold point at or past the end
            // never blocks here, since the announced length has been sent by then.
            out.set_content_provider(body->size(), response.contentType.c_str(),
                                     [this, body, holdAt](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset < holdAt)
                                             return sink.write(body->data() + offset, holdAt - offset);
                                         if (!WaitForRelease())
                                             return false;
                                         return sink.write(body->data() + offset, body->size() - offset);
                                     });
            return;
        }
        // With no length announced, the client learns the end from the final chunk that done()
        // sends. A hold point at the end therefore still blocks here: all the bytes are out, but
        // the body is not yet complete.
        out.set_chunked_content_provider(
            response.contentType.c_str(), [this, body, holdAt, holds](size_t offset, httplib::DataSink& sink) {
                if (offset < holdAt)
                    return sink.write(body->data() + offset, holdAt - offset);
                if (holds && !WaitForRelease())
                    return false;
                if (offset < body->size() && !sink.write(body->data() + offset, body->size() - offset))
                    return false;
                sink.done();
                return true;
            });
    }
};

LoopbackHttpHost::LoopbackHttpHost(Transport transport, int fixedPort, const std::vector<std::string>& dnsNames)
{
    const bool secure = transport != Transport::Http;
    std::unique_ptr<httplib::Server> server = transport == Transport::Http ? std::make_unique<httplib::Server>()
                                              : transport == Transport::HttpsSelfSigned
                                                  ? MakeSelfSignedServer()
                                                  : MakeCaSignedServer(transport, dnsNames);
    const bool made = server != nullptr;
    // When no secure server could be made, a plain one fills the place so that Impl's reference
    // has an object to bind to; it is never bound to a port.
    m_Impl = std::make_unique<Impl>(made ? std::move(server) : std::make_unique<httplib::Server>(),
                                    secure ? "https" : "http");
    Impl* impl = m_Impl.get();
    if (!made)
        return; // no certificate: Port() stays 0
    // Captures the Impl pointer, whose target stays at one address for the host's whole life.
    auto answer = [impl](const httplib::Request& in, httplib::Response& out) { impl->Answer(in, out); };
    // Every path goes to the same function and the choice is made in Find, so routes can be added
    // or replaced while the server runs.
    impl->server.Get(".*", answer);
    impl->server.Post(".*", answer);
    impl->server.Put(".*", answer);
    impl->server.Delete(".*", answer);
    impl->server.Patch(".*", answer);
    impl->server.Options(".*", answer);
    // One request per connection: no idle connection holds a serving thread, so the host stops
    // at once.
    impl->server.set_keep_alive_max_count(1);
    // Both ways of binding report failure as a port of 0 or less; the constructor then returns
    // with Port() at 0 and no thread started.
    int port = fixedPort;
    if (fixedPort == 0)
        port = impl->server.bind_to_any_port("127.0.0.1");
    else if (!impl->server.bind_to_port("127.0.0.1", fixedPort))
        port = 0;
    if (port <= 0)
        return;
    // The socket is already bound here, so the port is known and stored before the thread starts.
    impl->port = port;
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    // Requests are accepted from the bound socket's backlog even before the loop runs; waiting
    // for it keeps Stop from racing the start.
    for (int i = 0; i < 1000 && !impl->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The order matters: serving threads blocked in WaitForRelease must be woken first, or the
// listening thread would wait for them and the join would never return.
LoopbackHttpHost::~LoopbackHttpHost()
{
    {
        std::lock_guard<std::mutex> lock(m_Impl->mutex);
        m_Impl->stopping = true;
    }
    m_Impl->changed.notify_all();
    m_Impl->server.stop();
    // Not joinable when the constructor returned early, without starting a thread.
    if (m_Impl->thread.joinable())
        m_Impl->thread.join();
}

// The first call creates the CA. The result is empty when the CA or its file could not be made.
std::string LoopbackHttpHost::TestCaBundlePath()
{
    return GetTestCa().path;
}

int LoopbackHttpHost::Port() const
{
    return m_Impl->port;
}

std::string LoopbackHttpHost::Url(const std::string& path) const
{
    // The path is appended as given, so it needs its leading slash.
    return m_Impl->scheme + "://127.0.0.1:" + std::to_string(m_Impl->port) + path;
}

void LoopbackHttpHost::Route(const std::string& method, const std::string& path, Handler handler)
{
    // A second route for the same method and path replaces the first; a request that already has
    // its handler finishes with the old one.
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->routes[{method, path}] = std::move(handler);
}

void LoopbackHttpHost::Serve(const std::string& method, const std::string& path, HttpResponse response)
{
    // The handler keeps its own copy of the response and returns a copy for each request.
    Route(method, path, [response](const HttpRequest&) { return response; });
}

std::vector<HttpRequest> LoopbackHttpHost::Requests() const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    // Returns a copy, a snapshot that later requests do not change.
    return m_Impl->requests;
}

size_t LoopbackHttpHost::RequestCount() const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->requests.size();
}

bool LoopbackHttpHost::WaitForRequests(size_t count, double seconds) const
{
    // The count is the total since the host started, not the new arrivals, so it returns true at
    // once when enough are already recorded, and false when the time runs out first.
    std::unique_lock<std::mutex> lock(m_Impl->mutex);
    return m_Impl->changed.wait_for(lock, std::chrono::duration<double>(seconds),
                                    [&] { return m_Impl->requests.size() >= count; });
}

void LoopbackHttpHost::ReleaseHeldBodies()
{
    {
        std::lock_guard<std::mutex> lock(m_Impl->mutex);
        m_Impl->released = true;
    }
    m_Impl->changed.notify_all();
}

void LoopbackHttpHost::HoldBodies()
{
    // A new host already holds bodies, so this is only needed to hold again after
    // ReleaseHeldBodies.
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->released = false;
}

int LoopbackHttpHost::HeldCount() const
{
    // Counts the bodies waiting at this moment; one is included once its serving thread has
    // written the part before the hold point and blocked.
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->held;
}
} // namespace servers
