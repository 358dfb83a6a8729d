#include "stand-ins/uikit/URLLoading.h"
#include "stand-ins/uikit/Clock.h"

#include "stand-ins/uikit/HTTPCookieStorage.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <strings.h> // strcasecmp, strncasecmp

#include "stand-ins/uikit/Foundation.h" // NSBundle
#include "stand-ins/uikit/RunLoop.h"    // NSOperationQueue
#include "stand-ins/uikit/UIKit.h"      // NSError

const char* const NSURLErrorDomain = "NSURLErrorDomain";
const char* const NSLocalizedDescriptionKey = "NSLocalizedDescription";
const char* const NSURLAuthenticationMethodDefault = "NSURLAuthenticationMethodDefault";
const char* const NSURLAuthenticationMethodHTTPBasic = "NSURLAuthenticationMethodHTTPBasic";
const char* const NSURLAuthenticationMethodHTTPDigest = "NSURLAuthenticationMethodHTTPDigest";
const char* const NSURLAuthenticationMethodServerTrust = "NSURLAuthenticationMethodServerTrust";

// ---- NSURL --------------------------------------------------------------------------------

namespace
{
// One part of a parsed URL; empty when the URL has none.
std::string UrlPart(CURLU* url, CURLUPart part, unsigned flags, bool* present = nullptr)
{
    char* text = nullptr;
    const CURLUcode code = curl_url_get(url, part, &text, flags);
    if (present != nullptr)
        *present = code == CURLUE_OK;
    std::string result = code == CURLUE_OK && text != nullptr ? text : "";
    curl_free(text);
    return result;
}
} // namespace

std::shared_ptr<NSURL> NSURL::URLWithString(const std::string& text)
{
    CURLU* parsed = curl_url();
    if (parsed == nullptr)
        return nullptr;
    // Any scheme is taken (file, data, the platform modules' own); the text is kept as given.
    if (curl_url_set(parsed, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    {
        curl_url_cleanup(parsed);
        // A URL without an authority ("tel:123", "mailto:a@b.c"): its scheme, and the rest as the
        // path (with its query), as the platform takes it.
        const size_t colon = text.find(':');
        const bool scheme = colon != std::string::npos && colon > 0 &&
                            std::isalpha(static_cast<unsigned char>(text[0])) &&
                            std::all_of(text.begin(), text.begin() + static_cast<long>(colon), [](char c) {
                                return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
                            });
        if (!scheme || colon + 1 >= text.size() || text[colon + 1] == '/' ||
            text.find_first_of(" \t\r\n") != std::string::npos)
            return nullptr;
        auto opaque = std::shared_ptr<NSURL>(new NSURL());
        opaque->m_Text = text;
        opaque->m_Scheme = text.substr(0, colon);
        const size_t mark = text.find('?', colon);
        opaque->m_Path = text.substr(colon + 1, mark == std::string::npos ? std::string::npos : mark - colon - 1);
        if (mark != std::string::npos)
            opaque->m_Query = text.substr(mark + 1);
        return opaque;
    }
    auto url = std::shared_ptr<NSURL>(new NSURL());
    url->m_Text = text;
    url->m_Scheme = UrlPart(parsed, CURLUPART_SCHEME, 0);
    url->m_Host = UrlPart(parsed, CURLUPART_HOST, 0);
    const std::string port = UrlPart(parsed, CURLUPART_PORT, 0);
    url->m_Port = port.empty() ? -1 : std::atoi(port.c_str());
    url->m_User = UrlPart(parsed, CURLUPART_USER, CURLU_URLDECODE, &url->m_HasUser);
    url->m_Password = UrlPart(parsed, CURLUPART_PASSWORD, CURLU_URLDECODE);
    url->m_Path = UrlPart(parsed, CURLUPART_PATH, 0);
    url->m_Query = UrlPart(parsed, CURLUPART_QUERY, 0);
    url->m_Fragment = UrlPart(parsed, CURLUPART_FRAGMENT, 0);
    curl_url_cleanup(parsed);
    return url;
}

std::shared_ptr<NSURL> NSURL::URLWithStringRelativeToURL(const std::string& text, const NSURL& base)
{
    CURLU* parsed = curl_url();
    if (parsed == nullptr)
        return nullptr;
    // curl resolves a reference set on a handle that holds the base.
    std::string resolved;
    if (curl_url_set(parsed, CURLUPART_URL, base.absoluteString().c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        curl_url_set(parsed, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK)
    {
        char* full = nullptr;
        if (curl_url_get(parsed, CURLUPART_URL, &full, 0) == CURLUE_OK && full != nullptr)
            resolved = full;
        curl_free(full);
    }
    curl_url_cleanup(parsed);
    return resolved.empty() ? nullptr : URLWithString(resolved);
}

// ---- header fields ------------------------------------------------------------------------

void NSHeaderFields::set(const std::string& name, const std::string& value)
{
    for (auto& field : m_Fields)
        if (strcasecmp(field.first.c_str(), name.c_str()) == 0)
        {
            field.second = value;
            return;
        }
    m_Fields.emplace_back(name, value);
}

void NSHeaderFields::append(const std::string& name, const std::string& value)
{
    for (auto& field : m_Fields)
        if (strcasecmp(field.first.c_str(), name.c_str()) == 0)
        {
            field.second += ", " + value;
            return;
        }
    m_Fields.emplace_back(name, value);
}

void NSHeaderFields::remove(const std::string& name)
{
    std::erase_if(m_Fields, [&](const auto& field) { return strcasecmp(field.first.c_str(), name.c_str()) == 0; });
}

std::string NSHeaderFields::get(const std::string& name, bool* found) const
{
    for (const auto& field : m_Fields)
        if (strcasecmp(field.first.c_str(), name.c_str()) == 0)
        {
            if (found != nullptr)
                *found = true;
            return field.second;
        }
    if (found != nullptr)
        *found = false;
    return std::string();
}

// ---- responses, errors, credentials, challenges -----------------------------------------------

std::string NSHTTPURLResponse::localizedStringForStatusCode(int status)
{
    struct Text
    {
        int status;
        const char* text;
    };
    static const Text kTexts[] = {
        {100, "continue"},
        {101, "switching protocols"},
        {200, "no error"},
        {201, "created"},
        {202, "accepted"},
        {203, "non-authoritative information"},
        {204, "no content"},
        {205, "reset content"},
        {206, "partial content"},
        {300, "multiple choices"},
        {301, "moved permanently"},
        {302, "found"},
        {303, "see other"},
        {304, "not modified"},
        {305, "needs proxy"},
        {307, "redirected"},
        {308, "redirected"},
        {400, "bad request"},
        {401, "unauthorized"},
        {402, "payment required"},
        {403, "forbidden"},
        {404, "not found"},
        {405, "method not allowed"},
        {406, "unacceptable"},
        {407, "proxy authentication required"},
        {408, "request timed out"},
        {409, "conflict"},
        {410, "no longer exists"},
        {411, "length required"},
        {412, "precondition failed"},
        {413, "request too large"},
        {414, "requested URL too long"},
        {415, "unsupported media type"},
        {416, "requested range not satisfiable"},
        {417, "expectation failed"},
        {500, "internal server error"},
        {501, "unimplemented"},
        {502, "bad gateway"},
        {503, "service unavailable"},
        {504, "gateway timed out"},
        {505, "unsupported version"},
    };
    for (const Text& t : kTexts)
        if (t.status == status)
            return t.text;
    if (status >= 100 && status < 200)
        return "informational";
    if (status >= 200 && status < 300)
        return "success";
    if (status >= 300 && status < 400)
        return "redirected";
    if (status >= 400 && status < 500)
        return "client error";
    if (status >= 500 && status < 600)
        return "server error";
    return "unknown";
}

std::shared_ptr<NSURLResponse> NSURLResponse::responseWithURL(std::shared_ptr<NSURL> url, const std::string& mimeType,
                                                              long long expectedLength)
{
    auto response = std::make_shared<NSURLResponse>();
    response->m_URL = std::move(url);
    response->m_MIMEType = mimeType;
    response->m_ExpectedLength = expectedLength;
    return response;
}

// ---- the shared URL cache -----------------------------------------------------------------

namespace
{
struct SharedCacheSlot
{
    std::mutex mutex;
    std::shared_ptr<NSURLCache> cache = std::make_shared<NSURLCache>();
};
// Never destroyed: loads on other threads may ask it while the process exits.
SharedCacheSlot& SharedCache()
{
    static auto* slot = new SharedCacheSlot;
    return *slot;
}

// The HTTP status of an answer, 0 for one of another kind.
int StatusOf(const std::shared_ptr<NSURLResponse>& response)
{
    return response != nullptr && response->isHTTP() ? static_cast<const NSHTTPURLResponse&>(*response).statusCode()
                                                     : 0;
}
} // namespace

std::shared_ptr<NSURLCache> NSURLCache::sharedURLCache()
{
    SharedCacheSlot& slot = SharedCache();
    std::lock_guard<std::mutex> lock(slot.mutex);
    return slot.cache;
}

void NSURLCache::setSharedURLCache(std::shared_ptr<NSURLCache> cache)
{
    SharedCacheSlot& slot = SharedCache();
    std::lock_guard<std::mutex> lock(slot.mutex);
    slot.cache = cache != nullptr ? std::move(cache) : std::make_shared<NSURLCache>();
}

std::string NSErrorLocalizedDescription(const NSError& error)
{
    auto it = error.userInfo.find(NSLocalizedDescriptionKey);
    if (it != error.userInfo.end())
        return AnyStringValue(it->second);
    return "The operation couldn't be completed. (" + error.domain + " error " + std::to_string(error.code) + ".)";
}

NSURLCredential NSURLCredential::credentialWithUser(const std::string& user, const std::string& password,
                                                    NSURLCredentialPersistence persistence)
{
    NSURLCredential credential;
    credential.user = user;
    credential.password = password;
    credential.persistence = persistence;
    return credential;
}

NSURLCredential NSURLCredential::credentialForTrust(std::shared_ptr<SecTrust> trust)
{
    NSURLCredential credential;
    credential.trust = std::move(trust);
    credential.persistence = NSURLCredentialPersistenceForSession;
    return credential;
}

void NSURLAuthenticationChallenge::useCredential(const NSURLCredential& credential)
{
    m_Answer = Answer::UseCredential;
    m_Credential = credential;
}

void NSURLAuthenticationChallenge::continueWithoutCredential()
{
    m_Answer = Answer::ContinueWithoutCredential;
}

void NSURLAuthenticationChallenge::cancel()
{
    m_Answer = Answer::Cancel;
}

void NSURLAuthenticationChallenge::performDefaultHandling()
{
    m_Answer = Answer::PerformDefaultHandling;
}

void NSURLAuthenticationChallenge::rejectProtectionSpaceAndContinue()
{
    m_Answer = Answer::RejectProtectionSpace;
}

// ---- the curl side ------------------------------------------------------------------------

namespace
{
// curl's receive buffer per transfer (its largest is 10 MiB).
constexpr long kReceiveBufferBytes = 512L << 10;
// The first room of a delivery's gathered body pieces: a few of curl's 16 KiB pieces.
constexpr size_t kFirstDeliveryCapacity = 64u << 10;
// The most room a delivery's buffer is given ahead for what the announced length still holds.
constexpr uint64_t kDeliveryBytes = 64u << 20;
// How long the body pieces of a running transfer gather before the connection delivers them: about
// a display frame. A body that arrives within it reaches the delegate in one delivery, which it
// can keep as it is instead of copying piece after piece into its own buffer.
constexpr auto kGatherTime = std::chrono::milliseconds(16);
// The longest the loader thread sleeps in curl with nothing to do; anything it is handed wakes it
// at once.
constexpr int kLoaderIdleWaitMs = 1000;

// The process's one curl client: the multi handle, which only the loader thread touches once it
// runs, and the connections the main thread delivers for. The main thread hands transfers to the
// thread (to start, or to retire once their connection is done with them) through the mutex; the
// thread hands back what curl reported by adding it to each transfer's events under the same
// mutex.
struct Loader
{
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<NSURLConnection>> active; // main thread only
    uint64_t polls = 0;                                   // main thread only

    std::mutex mutex;
    std::condition_variable progress; // signalled when a transfer has something new to deliver
    uint64_t published = 0;           // changes delivered or not, counted under `mutex`
    uint64_t seenByPoll = 0;          // `published` when the last poll took the events
    std::vector<NSURLConnection::Transfer*> toStart;
    std::vector<std::unique_ptr<NSURLConnection::Transfer>> toRetire;
    bool stopping = false;
    bool stopped = false; // the thread was joined: the caller's thread retires transfers itself
    std::thread thread;

    // Delivered buffers given back (recycleDataBuffer), for later deliveries' gathered bodies:
    // a few, together at most kSpareBytes of room (what they keep stays in the process).
    static constexpr size_t kSpareBuffers = 3;
    static constexpr size_t kSpareBytes = 32u << 20;
    std::mutex spareMutex;
    std::vector<std::vector<uint8_t>> spares;

    Loader();
    void Run();
    // Hands a configured transfer to the thread, which adds it to the multi handle.
    void Start(NSURLConnection::Transfer* transfer);
    // Hands a transfer its connection is done with to the thread, which takes it out of the multi
    // handle and destroys it: curl may be calling into it right now.
    void Retire(std::unique_ptr<NSURLConnection::Transfer> transfer);
    // Under `mutex`: a transfer's events or completion changed.
    void Published()
    {
        ++published;
        progress.notify_all();
    }
    void Stop();
};

// Made on first use and kept for the life of the process: connections may still be running
// when static objects are destroyed. Its thread is joined at exit, by a handler registered as the
// loader is made; transfers retired after that are cleaned up on the caller's thread.
Loader* gLoader = nullptr;

// curl's global set-up starts the TLS library, which registers its own clean-up at exit. That
// clean-up frees the state of the thread running it only: a thread still running then leaves its
// share (its error queue, its random generators) behind for good. The loader's handler is
// registered after it, so it runs first and the thread ends while its share is still freed.
void StopLoaderAtExit()
{
    if (gLoader != nullptr)
        gLoader->Stop();
}

Loader& GetLoader()
{
    if (gLoader == nullptr)
        gLoader = new Loader();
    return *gLoader;
}

// The platform's error code for how a transfer failed.
long URLErrorCodeFor(CURLcode result)
{
    switch (result)
    {
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL: return NSURLErrorBadURL;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST: return NSURLErrorCannotConnectToHost;
        case CURLE_OPERATION_TIMEDOUT: return NSURLErrorTimedOut;
        case CURLE_PEER_FAILED_VERIFICATION: return NSURLErrorServerCertificateUntrusted;
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_GOT_NOTHING: return NSURLErrorNetworkConnectionLost;
        default: return NSURLErrorUnknown;
    }
}

// Peer and host name checked against the bundle the setting names (curl verifies both by default;
// set here so no build default can turn them off).
void VerifyAgainstBundle(CURL* easy)
{
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string bundle = TLSCABundlePath();
    if (!bundle.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, bundle.c_str());
}

NSError MakeURLError(long code, const std::string& description)
{
    NSError error;
    error.domain = NSURLErrorDomain;
    error.code = code;
    error.userInfo[NSLocalizedDescriptionKey] = description;
    return error;
}

std::string Trim(const char* begin, const char* end)
{
    while (begin < end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r' || end[-1] == '\n'))
        --end;
    return std::string(begin, end);
}

// The address the app's "HostTable" setting gives for a host name, as curl's resolve entry
// "host:port:address"; null when the table has no such name. Only loopback addresses are taken:
// the table lets the platform's own names reach the test hosts on this machine, nothing else.
curl_slist* HostTableEntry(const std::string& host, int port)
{
    const std::shared_ptr<NSBundle> bundle = NSBundle::mainBundle(); // the table lives in it
    const std::any* table = bundle->objectForInfoDictionaryKey("HostTable");
    const NSDictionary* names = table != nullptr ? std::any_cast<NSDictionary>(table) : nullptr;
    if (names == nullptr || host.empty())
        return nullptr;
    std::string lower = host;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto found = names->find(lower);
    if (found == names->end())
        return nullptr;
    const std::string address = AnyStringValue(found->second);
    if (address.rfind("127.", 0) != 0 && address != "::1")
    {
        NSLog("HostTable: the address of %s is not a loopback address; the name is resolved as usual", lower.c_str());
        return nullptr;
    }
    const std::string entry = lower + ":" + std::to_string(port) + ":" + address;
    return curl_slist_append(nullptr, entry.c_str());
}

int DefaultPort(const NSURL& url)
{
    if (url.port() > 0)
        return url.port();
    return strcasecmp(url.scheme().c_str(), "https") == 0 ? 443 : 80;
}

void ResolveFromHostTable(NSURLConnection::Transfer& t, CURL* easy);

// The request of a redirect's next hop: the "Location" resolved against the answering URL; 303,
// and 301 or 302 after a POST, go on as a GET without a body, as browsers and the platform do.
// Null when the location is not a URL.
std::unique_ptr<NSMutableURLRequest> RedirectedRequest(const NSMutableURLRequest& request,
                                                       const NSHTTPURLResponse& redirect)
{
    const std::string location = redirect.allHeaderFields().get("Location");
    // A location in a scheme of its own ("app://..."), taken as the server wrote it.
    std::shared_ptr<NSURL> url = NSURL::URLWithString(location);
    if (url == nullptr || url->scheme().empty() || strncasecmp(url->scheme().c_str(), "http", 4) == 0)
        url = NSURL::URLWithStringRelativeToURL(location, *request.URL());
    if (url == nullptr)
        return nullptr;
    auto next = std::make_unique<NSMutableURLRequest>(request);
    next->setURL(url);
    const int status = redirect.statusCode();
    if (status == 303 || ((status == 301 || status == 302) && request.HTTPMethod() == "POST"))
    {
        next->setHTTPMethod("GET");
        next->setHTTPBody({});
        next->removeValueForHTTPHeaderField("Content-Length");
        next->removeValueForHTTPHeaderField("Content-Type");
    }
    return next;
}

// The most hops one connection follows.
constexpr int kMaxRedirects = 16;
} // namespace

// What curl reports while it works, kept until the connection delivers it on the main thread.
// Of an asynchronous transfer, curl's callbacks run on the loader thread: they alone touch the
// reading state until the transfer completes, and they add to `events` under the loader's mutex,
// where the main thread takes them. Once `completed` is seen under the mutex, curl is done with
// the transfer and the main thread owns all of it.
struct NSURLConnection::Transfer
{
    struct Event
    {
        enum Kind
        {
            Response,
            Data,
            SentData,
        } kind;
        std::shared_ptr<NSURLResponse> response;
        std::vector<uint8_t> bytes;
        long long written = 0, totalWritten = 0, totalExpected = 0;
        // When a body delivery's first piece arrived.
        std::chrono::steady_clock::time_point since{};
    };

    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    curl_slist* resolveList = nullptr; // the host table's entry for the URL's host
    Loader* loader = nullptr;          // the loader that runs it (asynchronous connections only)
    bool inMulti = false;              // in the loader's multi handle (loader thread only)
    bool http = false;
    std::shared_ptr<NSURL> url;
    char errorText[CURL_ERROR_SIZE] = {};

    // The response being read (reset by every status line: redirects and interim answers).
    std::shared_ptr<NSHTTPURLResponse> reading;
    bool headersComplete = false;
    bool committed = false; // the response went into the events
    bool challenged = false;
    std::string challengeScheme, challengeRealm;
    std::vector<uint8_t> challengeBody;
    // Whether the answers' "Set-Cookie" fields go into the shared store.
    bool handleCookies = true;
    std::vector<std::string> setCookieFields; // of the answer being read
    // The answer being read is a redirect (3xx with "Location"): its body is not kept, and the
    // connection decides on the next hop once the transfer completes.
    bool redirecting = false;
    std::shared_ptr<NSHTTPURLResponse> redirectResponse;

    long long lastUploaded = 0;
    uint64_t received = 0; // body bytes taken from curl
    // Under the loader's mutex for an asynchronous transfer.
    std::deque<Event> events;
    bool completed = false;
    CURLcode result = CURLE_OK;
    // When a virtual-clock run loop first waited for the transfer to complete (main thread only).
    std::optional<std::chrono::steady_clock::time_point> awaitedSince;

    std::string FailureText() const { return errorText[0] != '\0' ? errorText : curl_easy_strerror(result); }

    ~Transfer()
    {
        if (easy != nullptr)
        {
            if (inMulti)
                curl_multi_remove_handle(loader->multi, easy);
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headerList);
        curl_slist_free_all(resolveList);
    }

    // Adds an event for the connection to deliver.
    void Publish(Event&& event)
    {
        if (loader == nullptr)
        {
            events.push_back(std::move(event));
            return;
        }
        std::lock_guard<std::mutex> lock(loader->mutex);
        events.push_back(std::move(event));
        loader->Published();
    }

    // Runs the transfer to its end on the calling thread (no loader): the response and the body
    // end up in the events; a 401 is the answer itself, as no delegate is asked about it.
    void RunToEnd()
    {
        Perform();
        if (result != CURLE_OK || redirecting)
            return;
        if (challenged)
            AnswerWithChallengeResponse();
        Commit();
    }

    // The transfer on the calling thread; a 401 with a scheme stays a challenge (`challenged`),
    // its response and body held back.
    void Perform()
    {
        // curl's global set-up is counted; once here keeps the first call from racing the main
        // thread's.
        static std::once_flag globalInit;
        std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        result = curl_easy_perform(easy);
    }

    // A challenge that gets no credential: the 401 itself, with its body, is the answer.
    void AnswerWithChallengeResponse()
    {
        challenged = false;
        Commit();
        if (!challengeBody.empty())
            Publish(Event{Event::Data, nullptr, std::move(challengeBody), 0, 0, 0});
    }

    void Commit()
    {
        if (committed)
            return;
        committed = true;
        Event event{Event::Response, nullptr, {}, 0, 0, 0};
        if (http && reading != nullptr)
        {
            event.response = reading;
        }
        else
        {
            auto plain = std::make_shared<NSURLResponse>();
            plain->m_URL = url;
            event.response = plain;
        }
        Publish(std::move(event));
    }

    void StatusLine(const char* line, size_t length)
    {
        reading = std::make_shared<NSHTTPURLResponse>();
        reading->m_URL = url;
        headersComplete = false;
        challenged = false;
        challengeBody.clear();
        setCookieFields.clear();
        redirecting = false;
        redirectResponse.reset();
        // curl's line is not terminated: the code is read from the line's own bytes.
        const char* space = static_cast<const char*>(std::memchr(line, ' ', length));
        if (space != nullptr)
            reading->m_Status = std::atoi(std::string(space + 1, line + length).c_str());
    }

    void HeaderLine(const char* line, size_t length)
    {
        // Trailers after a body leave the response the delegate already has as it was.
        if (reading == nullptr || committed)
            return;
        const char* end = line + length;
        const char* colon = static_cast<const char*>(std::memchr(line, ':', length));
        if (colon == nullptr)
            return;
        const std::string name = Trim(line, colon);
        const std::string value = Trim(colon + 1, end);
        reading->m_Headers.append(name, value);
        // Kept one by one: joined with ", " they could not be told apart (dates hold commas).
        if (strcasecmp(name.c_str(), "Set-Cookie") == 0)
            setCookieFields.push_back(value);
        if (strcasecmp(name.c_str(), "Content-Length") == 0)
            reading->m_ExpectedLength = std::strtoll(value.c_str(), nullptr, 10);
        if (strcasecmp(name.c_str(), "WWW-Authenticate") == 0 && challengeScheme.empty())
        {
            const size_t blank = value.find(' ');
            challengeScheme = value.substr(0, blank);
            const size_t realm = value.find("realm=\"");
            if (realm != std::string::npos)
            {
                const size_t close = value.find('"', realm + 7);
                challengeRealm = value.substr(realm + 7, close == std::string::npos ? close : close - realm - 7);
            }
        }
    }

    // The blank line after a response's header fields.
    void HeadersEnd()
    {
        if (reading == nullptr)
            return;
        headersComplete = true;
        const int status = reading->m_Status;
        if (status >= 100 && status < 200)
            return; // an interim answer: the real one follows
        // Every answer's cookies count, a redirect's too: the next hop already carries them.
        if (handleCookies && url != nullptr)
            for (const std::string& field : setCookieFields)
                NSHTTPCookieStorage::sharedHTTPCookieStorage().takeSetCookieField(field, url->absoluteString());
        bool hasLocation = false;
        reading->m_Headers.get("Location", &hasLocation);
        if (status >= 300 && status < 400 && status != 304 && hasLocation)
        {
            // The connection follows it (or not) once this transfer is done.
            redirecting = true;
            redirectResponse = reading;
            return;
        }
        if (status == 401 &&
            (strcasecmp(challengeScheme.c_str(), "Basic") == 0 || strcasecmp(challengeScheme.c_str(), "Digest") == 0))
        {
            challenged = true;
            return;
        }
        Commit();
    }

    static size_t OnHeader(char* line, size_t size, size_t count, void* user)
    {
        Transfer* self = static_cast<Transfer*>(user);
        const size_t length = size * count;
        if (length >= 5 && std::strncmp(line, "HTTP/", 5) == 0)
        {
            self->challengeScheme.clear();
            self->challengeRealm.clear();
            self->StatusLine(line, length);
        }
        else if (length <= 2 && (length == 0 || line[0] == '\r' || line[0] == '\n'))
            self->HeadersEnd();
        else
            self->HeaderLine(line, length);
        return length;
    }

    static size_t OnData(char* bytes, size_t size, size_t count, void* user)
    {
        Transfer* self = static_cast<Transfer*>(user);
        const size_t length = size * count;
        if (self->redirecting)
            return length; // a redirect's own body is nobody's
        if (self->challenged)
        {
            self->challengeBody.insert(self->challengeBody.end(), bytes, bytes + length);
            return length;
        }
        self->received += length;
        self->Commit();
        // As bytes of the vector's own type, so the copies below are block moves, not a loop
        // converting char by char.
        const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes);
        // curl hands the body over in pieces; those that arrive before the connection takes its
        // events reach the delegate as one delivery, as the platform's connections gather what
        // arrived between two turns of the run loop.
        if (self->AppendToLastDelivery(data, length))
            return length;
        // Room for what is still to come of the announced length, so the pieces gather without
        // moving: a buffer given back by an earlier delivery when one is large enough, else a
        // fresh one as large as the whole body, so that it serves any later delivery in turn.
        // Made outside the lock: fresh room may take a while.
        size_t room = kFirstDeliveryCapacity, fresh = kFirstDeliveryCapacity;
        if (self->reading != nullptr && self->reading->m_ExpectedLength > 0)
        {
            const uint64_t expected = static_cast<uint64_t>(self->reading->m_ExpectedLength);
            const uint64_t taken = self->received - length;
            room = static_cast<size_t>(expected > taken ? std::min(expected - taken, kDeliveryBytes) : 0);
            fresh = static_cast<size_t>(std::min(expected, kDeliveryBytes));
        }
        Event event{Event::Data, nullptr, {}, 0, 0, 0, std::chrono::steady_clock::now()};
        room = std::max(length, room);
        if (self->loader != nullptr)
        {
            std::lock_guard<std::mutex> lock(self->loader->spareMutex);
            std::vector<std::vector<uint8_t>>& spares = self->loader->spares;
            auto fits = std::find_if(spares.begin(), spares.end(), [&](const auto& b) { return b.capacity() >= room; });
            if (fits != spares.end())
            {
                event.bytes.swap(*fits);
                spares.erase(fits);
            }
        }
        event.bytes.reserve(std::max(room, fresh));
        event.bytes.assign(data, data + length);
        // Only this thread adds body pieces, so the last event is still not a delivery in the
        // making.
        self->Publish(std::move(event));
        return length;
    }

    // Adds the bytes to the body delivery the connection has not taken yet, if there is one.
    bool AppendToLastDelivery(const uint8_t* data, size_t length)
    {
        std::unique_lock<std::mutex> lock;
        if (loader != nullptr)
            lock = std::unique_lock<std::mutex>(loader->mutex);
        if (events.empty() || events.back().kind != Event::Data)
            return false;
        std::vector<uint8_t>& gathered = events.back().bytes;
        gathered.insert(gathered.end(), data, data + length);
        if (loader != nullptr)
            loader->Published();
        return true;
    }

    static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploaded)
    {
        Transfer* self = static_cast<Transfer*>(user);
        if (uploaded > self->lastUploaded)
        {
            Event event{Event::SentData, nullptr, {}, uploaded - self->lastUploaded, uploaded, uploadTotal};
            self->Publish(std::move(event));
            self->lastUploaded = uploaded;
        }
        return 0;
    }
};

// ---- the loader thread ----------------------------------------------------------------------

Loader::Loader()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    std::atexit(&StopLoaderAtExit);
    multi = curl_multi_init();
    thread = std::thread([this] { Run(); });
}

void Loader::Start(NSURLConnection::Transfer* transfer)
{
    transfer->loader = this;
    curl_easy_setopt(transfer->easy, CURLOPT_PRIVATE, transfer);
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (stopped)
        {
            // Nothing runs transfers any more: it ends as a transfer that could not start.
            transfer->completed = true;
            transfer->result = CURLE_FAILED_INIT;
            Published();
            return;
        }
        toStart.push_back(transfer);
    }
    curl_multi_wakeup(multi);
}

void Loader::Retire(std::unique_ptr<NSURLConnection::Transfer> transfer)
{
    if (transfer == nullptr)
        return;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (transfer->loader == nullptr || stopped)
            return; // never handed to the thread, or the thread is gone: destroyed here
        toRetire.push_back(std::move(transfer));
    }
    curl_multi_wakeup(multi);
}

void Loader::Run()
{
    std::vector<NSURLConnection::Transfer*> starting;
    std::vector<std::unique_ptr<NSURLConnection::Transfer>> retiring;
    for (;;)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping)
                return;
            starting.swap(toStart);
            retiring.swap(toRetire);
        }
        // In the order they were handed over: a transfer retired right after it started was
        // added first.
        for (NSURLConnection::Transfer* transfer : starting)
        {
            curl_multi_add_handle(multi, transfer->easy);
            transfer->inMulti = true;
        }
        starting.clear();
        retiring.clear(); // each takes itself out of the multi handle
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
        {
            if (message->msg != CURLMSG_DONE)
                continue;
            NSURLConnection::Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            const CURLcode result = message->data.result;
            // Out of the multi handle now, so its connection to the server serves the next one.
            curl_multi_remove_handle(multi, transfer->easy);
            transfer->inMulti = false;
            std::lock_guard<std::mutex> lock(mutex);
            transfer->completed = true;
            transfer->result = result;
            Published();
        }
        // Until a socket is ready, curl's own time-outs are due, or the main thread hands work
        // over (curl_multi_wakeup).
        curl_multi_poll(multi, nullptr, 0, kLoaderIdleWaitMs, nullptr);
    }
}

void Loader::Stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (stopping)
            return;
        stopping = true;
    }
    curl_multi_wakeup(multi);
    thread.join();
    std::vector<std::unique_ptr<NSURLConnection::Transfer>> retiring;
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopped = true;
        // Handed over too late to start: they end as transfers that could not start.
        for (NSURLConnection::Transfer* transfer : toStart)
        {
            transfer->completed = true;
            transfer->result = CURLE_FAILED_INIT;
        }
        toStart.clear();
        Published();
        retiring.swap(toRetire);
    }
}

// ---- NSURLConnection ------------------------------------------------------------------------

NSURLConnection::HeaderReading NSURLConnection::readResponseHeaderLines(const std::vector<std::string>& lines)
{
    Transfer transfer;
    transfer.http = true;
    for (const std::string& line : lines)
    {
        // curl's line is not terminated: a buffer of exactly its bytes.
        std::vector<char> bytes(line.begin(), line.end());
        Transfer::OnHeader(bytes.data(), 1, bytes.size(), &transfer);
    }
    HeaderReading reading;
    for (const Transfer::Event& event : transfer.events)
        if (event.kind == Transfer::Event::Response)
            reading.response = std::dynamic_pointer_cast<NSHTTPURLResponse>(event.response);
    reading.challenged = transfer.challenged;
    reading.scheme = transfer.challengeScheme;
    reading.realm = transfer.challengeRealm;
    return reading;
}

NSURLConnection::NSURLConnection(const NSMutableURLRequest& request,
                                 std::shared_ptr<NSURLConnectionDataDelegate> delegate)
    : m_Request(request), m_Delegate(std::move(delegate))
{
}

NSURLConnection::~NSURLConnection()
{
    retireTransfer();
}

std::shared_ptr<NSURLConnection>
NSURLConnection::connectionWithRequest(const NSMutableURLRequest& request,
                                       std::shared_ptr<NSURLConnectionDataDelegate> delegate)
{
    std::shared_ptr<NSURLConnection> connection = connectionWithRequestNotStarted(request, std::move(delegate));
    connection->start();
    return connection;
}

// The easy handle for a request: URL, method, body and headers, time-outs, the server's trust and
// a credential when there is one. Nothing goes through a proxy and curl's cookie engine stays off.
void NSURLConnection::ConfigureTransfer(Transfer& t, const NSMutableURLRequest& request, bool trustServerAsItIs,
                                        const NSURLCredential* credential, bool credentialIsDigest)
{
    t.url = request.URL();
    t.http = strncasecmp(t.url->scheme().c_str(), "http", 4) == 0;
    t.easy = curl_easy_init();
    CURL* easy = t.easy;
    curl_easy_setopt(easy, CURLOPT_URL, t.url->absoluteString().c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROXY, ""); // never through a proxy, whatever the environment says
    // Redirects are followed by the connection, one transfer per hop, so that each hop carries
    // the cookies the one before set and a delegate can decide on it.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
    ResolveFromHostTable(t, easy);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    // With curl's default receive buffer of 16 KiB a poll reads at most 100 of them (1.6 MiB);
    // the larger one takes what the socket holds in a few reads.
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
    const long timeout = std::max(1L, static_cast<long>(request.timeoutInterval()));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, timeout);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, timeout);
    if (trustServerAsItIs)
    {
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 0L);
    }
    else
        VerifyAgainstBundle(easy);
    if (credential != nullptr)
    {
        curl_easy_setopt(easy, CURLOPT_USERNAME, credential->user.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, credential->password.c_str());
        // The scheme the server asked for, so the credential goes with the next request.
        curl_easy_setopt(easy, CURLOPT_HTTPAUTH, credentialIsDigest ? CURLAUTH_DIGEST : CURLAUTH_BASIC);
    }

    const std::string& method = request.HTTPMethod();
    const std::vector<uint8_t>& body = request.HTTPBody();
    if (method == "POST" || !body.empty())
    {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.empty() ? "" : reinterpret_cast<const char*>(body.data()));
    }
    if (method == "HEAD")
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    else if (method != "GET" && method != "POST")
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    for (const auto& [name, value] : request.allHTTPHeaderFields().all())
        t.headerList = curl_slist_append(t.headerList, (name + ": " + value).c_str());
    t.handleCookies = request.HTTPShouldHandleCookies();
    bool ownCookies = false;
    request.allHTTPHeaderFields().get("Cookie", &ownCookies);
    if (t.handleCookies && !ownCookies)
    {
        const std::string cookies =
            NSHTTPCookieStorage::sharedHTTPCookieStorage().cookieHeaderForURL(t.url->absoluteString());
        if (!cookies.empty())
            t.headerList = curl_slist_append(t.headerList, ("Cookie: " + cookies).c_str());
    }
    // The request goes out whole: no "Expect: 100-continue" round trip for larger bodies.
    t.headerList = curl_slist_append(t.headerList, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headerList);
}

namespace
{
void ResolveFromHostTable(NSURLConnection::Transfer& t, CURL* easy)
{
    t.resolveList = HostTableEntry(t.url->host(), DefaultPort(*t.url));
    if (t.resolveList != nullptr)
        curl_easy_setopt(easy, CURLOPT_RESOLVE, t.resolveList);
}
} // namespace

void NSURLConnection::startTransfer()
{
    retireTransfer();
    m_State = State::Running;
    m_Transfer = std::make_unique<Transfer>();
    ConfigureTransfer(*m_Transfer, m_Request, m_TrustServerAsItIs, m_HasCredential ? &m_Credential : nullptr,
                      m_CredentialIsDigest);
    // The request goes out now, from the loader thread, and the body is read as it comes; what
    // it sets off waits in the events for a poll to deliver.
    GetLoader().Start(m_Transfer.get());
}

void NSURLConnection::retireTransfer()
{
    if (m_Transfer != nullptr && gLoader != nullptr)
        gLoader->Retire(std::move(m_Transfer));
    m_Transfer.reset();
}

std::shared_ptr<std::vector<uint8_t>> NSURLConnection::sendSynchronousRequest(const NSMutableURLRequest& request,
                                                                              std::shared_ptr<NSURLResponse>* response,
                                                                              NSError* error)
{
    if (response != nullptr)
        response->reset();
    if (request.URL() == nullptr)
    {
        if (error != nullptr)
            *error = MakeURLError(NSURLErrorBadURL, "unsupported URL");
        return nullptr;
    }
    const std::shared_ptr<NSURLCache> cache = NSURLCache::sharedURLCache();
    if (std::optional<NSCachedURLResponse> cached = cache->cachedResponseForRequest(request))
    {
        if (response != nullptr)
            *response = cached->response;
        return std::make_shared<std::vector<uint8_t>>(std::move(cached->data));
    }
    NSMutableURLRequest hop = request;
    auto transfer = std::make_unique<Transfer>();
    for (int hops = 0;; ++hops)
    {
        ConfigureTransfer(*transfer, hop, false, nullptr, false);
        transfer->RunToEnd();
        if (transfer->result != CURLE_OK || !transfer->redirecting)
            break;
        std::unique_ptr<NSMutableURLRequest> next = RedirectedRequest(hop, *transfer->redirectResponse);
        if (next == nullptr || hops + 1 >= kMaxRedirects)
        {
            if (error != nullptr)
                *error = MakeURLError(NSURLErrorHTTPTooManyRedirects, "too many HTTP redirects");
            return nullptr;
        }
        hop = *next;
        transfer = std::make_unique<Transfer>();
    }
    Transfer& t = *transfer;
    if (t.result != CURLE_OK)
    {
        if (error != nullptr)
            *error = MakeURLError(URLErrorCodeFor(t.result), t.FailureText());
        return nullptr;
    }
    auto data = std::make_shared<std::vector<uint8_t>>();
    std::shared_ptr<NSURLResponse> answer;
    for (Transfer::Event& event : t.events)
    {
        if (event.kind == Transfer::Event::Response && answer == nullptr)
            answer = event.response;
        else if (event.kind == Transfer::Event::Data)
            data->insert(data->end(), event.bytes.begin(), event.bytes.end());
    }
    if (StatusOf(answer) == 200 && cache->storesResponsesFor(hop))
        cache->storeCachedResponse(NSCachedURLResponse{answer, *data}, hop);
    if (response != nullptr)
        *response = answer;
    return data;
}

void NSURLConnection::cancel()
{
    end();
}

void NSURLConnection::end()
{
    if (m_State == State::Ended)
        return;
    m_State = State::Ended;
    retireTransfer();
    // Dropped last: the delegate may hold the last reference to this connection.
    std::shared_ptr<NSURLConnectionDataDelegate> delegate = std::move(m_Delegate);
    m_Delegate.reset();
    delegate.reset();
}

void NSURLConnection::fail(long code, const std::string& description)
{
    const NSError error = MakeURLError(code, description);
    std::shared_ptr<NSURLConnectionDataDelegate> delegate = m_Delegate;
    retireTransfer();
    if (delegate != nullptr)
        delegate->connectionDidFailWithError(*this, error);
    end();
}

void NSURLConnection::askForTrust()
{
    if (putTrustChallenge())
        startTransfer();
}

bool NSURLConnection::putTrustChallenge()
{
    const std::shared_ptr<NSURL>& url = m_Request.URL();
    NSURLAuthenticationChallenge challenge;
    challenge.m_Space.host = url->host();
    challenge.m_Space.port = url->port() > 0 ? url->port() : 443;
    challenge.m_Space.protocol = url->scheme();
    challenge.m_Space.authenticationMethod = NSURLAuthenticationMethodServerTrust;
    challenge.m_Space.serverTrust = std::make_shared<SecTrust>(SecTrust{url->host(), challenge.m_Space.port});
    std::shared_ptr<NSURLConnectionDataDelegate> delegate = m_Delegate;
    delegate->connectionWillSendRequestForAuthenticationChallenge(*this, challenge);
    if (m_State == State::Ended)
        return false;
    switch (challenge.answer())
    {
        case NSURLAuthenticationChallenge::Answer::Cancel: fail(NSURLErrorCancelled, "cancelled"); return false;
        case NSURLAuthenticationChallenge::Answer::UseCredential:
        {
            // A trust the evaluation accepted stays checked by the transfer itself.
            const std::shared_ptr<SecTrust>& trust = challenge.credential().trust;
            m_TrustServerAsItIs = trust != nullptr && !trust->evaluated;
            break;
        }
        default: break;
    }
    return true;
}

std::shared_ptr<NSURLConnection>
NSURLConnection::connectionWithRequestNotStarted(const NSMutableURLRequest& request,
                                                 std::shared_ptr<NSURLConnectionDataDelegate> delegate)
{
    return std::shared_ptr<NSURLConnection>(new NSURLConnection(request, std::move(delegate)));
}

void NSURLConnection::start()
{
    if (m_Started || m_State == State::Ended)
        return;
    m_Started = true;
    if (m_DelegateQueue == nullptr)
    {
        // As connectionWithRequest: from here on.
        Loader& loader = GetLoader();
        loader.active.push_back(shared_from_this());
        if (m_Request.URL() == nullptr)
        {
            // Reported from the next poll, as the platform reports it after the call returned.
            m_Transfer = std::make_unique<Transfer>();
            m_Transfer->completed = true;
            m_Transfer->result = CURLE_URL_MALFORMAT;
        }
        else if (!answerFromCache()) // an answer from the cache waits for the next poll as it is
        {
            if (strcasecmp(m_Request.URL()->scheme().c_str(), "https") == 0)
                m_State = State::WaitingForTrust;
            else
                startTransfer();
        }
        return;
    }
    std::shared_ptr<NSURLConnection> self = shared_from_this();
    m_DelegateQueue->addOperation([self] { self->runOnDelegateQueue(); });
}

bool NSURLConnection::answerFromCache()
{
    const std::shared_ptr<NSURLCache> cache = NSURLCache::sharedURLCache();
    std::optional<NSCachedURLResponse> cached = cache->cachedResponseForRequest(m_Request);
    if (!cached)
    {
        m_KeepForCache = cache->storesResponsesFor(m_Request);
        return false;
    }
    // A completed transfer that never went out, its answer waiting for the next poll (or the
    // delegate queue's operation) as a load's would.
    m_Transfer = std::make_unique<Transfer>();
    m_Transfer->committed = true;
    m_Transfer->completed = true;
    m_Transfer->events.push_back(Transfer::Event{Transfer::Event::Response, cached->response, {}, 0, 0, 0});
    if (!cached->data.empty())
        m_Transfer->events.push_back(Transfer::Event{Transfer::Event::Data, nullptr, std::move(cached->data), 0, 0, 0});
    if (gLoader != nullptr)
    {
        std::lock_guard<std::mutex> lock(gLoader->mutex);
        gLoader->Published();
    }
    return true;
}

void NSURLConnection::keepForCache(const std::shared_ptr<NSURLResponse>& response, const std::vector<uint8_t>& bytes)
{
    if (!m_KeepForCache)
        return;
    if (response != nullptr)
    {
        m_ForCache.response = response;
        m_ForCache.data.clear();
    }
    else
        m_ForCache.data.insert(m_ForCache.data.end(), bytes.begin(), bytes.end());
}

void NSURLConnection::storeInCache()
{
    if (!m_KeepForCache)
        return;
    m_KeepForCache = false;
    NSCachedURLResponse answer = std::move(m_ForCache);
    if (StatusOf(answer.response) == 200)
        NSURLCache::sharedURLCache()->storeCachedResponse(answer, m_Request);
}

void NSURLConnection::runOnDelegateQueue()
{
    if (m_State == State::Ended)
        return;
    const std::shared_ptr<NSURL>& url = m_Request.URL();
    if (url == nullptr)
    {
        fail(NSURLErrorBadURL, "unsupported URL");
        return;
    }
    if (answerFromCache())
    {
        std::shared_ptr<NSURLConnectionDataDelegate> delegate = m_Delegate;
        for (Transfer::Event& event : m_Transfer->events)
        {
            if (m_State == State::Ended)
                return;
            if (event.kind == Transfer::Event::Response)
                delegate->connectionDidReceiveResponse(*this, event.response);
            else if (event.kind == Transfer::Event::Data)
                delegate->connectionDidReceiveData(*this, event.bytes);
        }
        if (m_State == State::Ended)
            return;
        delegate->connectionDidFinishLoading(*this);
        end();
        return;
    }
    if (strcasecmp(url->scheme().c_str(), "https") == 0 && !putTrustChallenge())
        return;
    auto transfer = std::make_unique<Transfer>();
    for (;;)
    {
        ConfigureTransfer(*transfer, m_Request, m_TrustServerAsItIs, m_HasCredential ? &m_Credential : nullptr,
                          m_CredentialIsDigest);
        transfer->Perform();
        if (transfer->result != CURLE_OK)
        {
            fail(URLErrorCodeFor(transfer->result), transfer->FailureText());
            return;
        }
        // A 401 naming a scheme goes to the delegate as on the main thread: a credential sends
        // the request again with it, cancelling fails the connection.
        if (transfer->challenged && !answer401(*transfer))
            return;
        if (transfer->redirecting)
        {
            if (!followRedirect(*transfer))
                return;
            if (transfer->redirecting)
                break; // the delegate took the redirect itself as the answer
            transfer = std::make_unique<Transfer>();
            continue;
        }
        if (!transfer->challenged)
            break;
        transfer = std::make_unique<Transfer>();
    }
    Transfer& t = *transfer;
    t.Commit();
    std::shared_ptr<NSURLConnectionDataDelegate> delegate = m_Delegate;
    for (Transfer::Event& event : t.events)
    {
        if (m_State == State::Ended)
            return;
        keepForCache(event.response, event.bytes);
        if (event.kind == Transfer::Event::Response)
            delegate->connectionDidReceiveResponse(*this, event.response);
        else if (event.kind == Transfer::Event::Data && !event.bytes.empty())
            delegate->connectionDidReceiveData(*this, event.bytes);
    }
    if (m_State == State::Ended)
        return;
    storeInCache();
    delegate->connectionDidFinishLoading(*this);
    end();
}

void NSURLConnection::challengeFor401()
{
    if (answer401(*m_Transfer) && m_Transfer->challenged)
        startTransfer();
}

bool NSURLConnection::answer401(Transfer& t)
{
    NSURLAuthenticationChallenge challenge;
    challenge.m_Space.host = t.url->host();
    challenge.m_Space.port = t.url->port();
    challenge.m_Space.protocol = t.url->scheme();
    challenge.m_Space.realm = t.challengeRealm;
    const bool digest = strcasecmp(t.challengeScheme.c_str(), "Digest") == 0;
    challenge.m_Space.authenticationMethod =
        digest ? NSURLAuthenticationMethodHTTPDigest : NSURLAuthenticationMethodHTTPBasic;
    challenge.m_PreviousFailures = m_AuthenticationFailures++;
    challenge.m_FailureResponse = t.reading;
    std::shared_ptr<NSURLConnectionDataDelegate> delegate = m_Delegate;
    delegate->connectionWillSendRequestForAuthenticationChallenge(*this, challenge);
    if (m_State == State::Ended)
        return false;
    switch (challenge.answer())
    {
        case NSURLAuthenticationChallenge::Answer::UseCredential:
            m_Credential = challenge.credential();
            m_HasCredential = true;
            m_CredentialIsDigest = digest;
            return true;
        case NSURLAuthenticationChallenge::Answer::Cancel:
            fail(NSURLErrorUserCancelledAuthentication, "The authentication challenge was cancelled.");
            return false;
        default:
            // Without a credential the 401 itself is the answer.
            t.AnswerWithChallengeResponse();
            return true;
    }
}

bool NSURLConnection::followRedirect(Transfer& t)
{
    std::unique_ptr<NSMutableURLRequest> next = RedirectedRequest(m_Request, *t.redirectResponse);
    if (next == nullptr || ++m_Redirects > kMaxRedirects)
    {
        fail(NSURLErrorHTTPTooManyRedirects, "too many HTTP redirects");
        return false;
    }
    std::shared_ptr<NSURLConnectionDataDelegate> delegate = m_Delegate;
    std::optional<NSMutableURLRequest> chosen = delegate->connectionWillSendRequest(*this, *next, t.redirectResponse);
    if (m_State == State::Ended)
        return false;
    if (!chosen)
    {
        // The redirect is the answer: delivered as it came, without its body.
        t.redirecting = false;
        t.reading = t.redirectResponse;
        t.Commit();
        return true;
    }
    m_Request = std::move(*chosen);
    return true;
}

bool NSURLConnection::deliver()
{
    // Held for the length of the delivery: a callback may drop the last outside reference.
    std::shared_ptr<NSURLConnection> self = shared_from_this();
    bool delivered = false;
    if (m_State == State::WaitingForTrust)
    {
        askForTrust();
        return true;
    }
    std::deque<Transfer::Event> taken;
    while (m_State == State::Running && m_Transfer != nullptr)
    {
        Transfer& t = *m_Transfer;
        // What arrived so far, taken at once; completion is read with it, so a completed transfer
        // has nothing left behind.
        bool completed = false;
        {
            std::unique_lock<std::mutex> lock;
            if (t.loader != nullptr)
                lock = std::unique_lock<std::mutex>(t.loader->mutex);
            taken.swap(t.events);
            completed = t.completed;
            // The body piece still gathering stays with the transfer for now; the last one goes
            // with the completion.
            if (!completed && !taken.empty() && taken.back().kind == Transfer::Event::Data &&
                std::chrono::steady_clock::now() - taken.back().since < kGatherTime)
            {
                t.events.push_back(std::move(taken.back()));
                taken.pop_back();
            }
        }
        for (Transfer::Event& event : taken)
        {
            // A callback may have cancelled the connection: nothing more reaches its delegate.
            if (m_State != State::Running || m_Transfer.get() != &t)
                return true;
            std::shared_ptr<NSURLConnectionDataDelegate> delegate = m_Delegate;
            delivered = true;
            keepForCache(event.response, event.bytes);
            switch (event.kind)
            {
                case Transfer::Event::Response: delegate->connectionDidReceiveResponse(*this, event.response); break;
                case Transfer::Event::Data:
                    delegate->connectionDidReceiveData(*this, event.bytes);
                    // What the delegate did not keep serves a later delivery.
                    recycleDataBuffer(std::move(event.bytes));
                    break;
                case Transfer::Event::SentData:
                    delegate->connectionDidSendBodyData(*this, event.written, event.totalWritten, event.totalExpected);
                    break;
            }
        }
        taken.clear();
        if (m_State != State::Running || m_Transfer.get() != &t)
            break;
        if (!completed)
            break;
        delivered = true;
        if (t.result != CURLE_OK)
        {
            const std::string text = t.errorText[0] != '\0' ? t.errorText : curl_easy_strerror(t.result);
            fail(URLErrorCodeFor(t.result), text);
            break;
        }
        if (t.challenged)
        {
            challengeFor401();
            continue; // a new transfer, or the 401 delivered as the answer
        }
        if (t.redirecting)
        {
            if (!followRedirect(t))
                break;
            if (!t.redirecting)
                continue; // the redirect itself is the answer
            startTransfer();
            continue;
        }
        t.Commit();
        if (!t.events.empty())
            continue;
        storeInCache();
        std::shared_ptr<NSURLConnectionDataDelegate> delegate = m_Delegate;
        delegate->connectionDidFinishLoading(*this);
        end();
    }
    return delivered;
}

void NSURLConnection::recycleDataBuffer(std::vector<uint8_t>&& buffer)
{
    buffer.clear();
    // Small buffers are not worth keeping, and one larger than a poll's budget is not asked for.
    if (gLoader != nullptr && buffer.capacity() >= kFirstDeliveryCapacity && buffer.capacity() <= kDeliveryBytes)
    {
        std::lock_guard<std::mutex> lock(gLoader->spareMutex);
        std::vector<std::vector<uint8_t>>& spares = gLoader->spares;
        size_t kept = 0;
        for (const std::vector<uint8_t>& spare : spares)
            kept += spare.capacity();
        auto smallest = std::min_element(spares.begin(), spares.end(),
                                         [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
        if (spares.size() < Loader::kSpareBuffers && kept + buffer.capacity() <= Loader::kSpareBytes)
            spares.push_back(std::move(buffer));
        else if (smallest != spares.end() && smallest->capacity() < buffer.capacity() &&
                 kept - smallest->capacity() + buffer.capacity() <= Loader::kSpareBytes)
            smallest->swap(buffer);
    }
    std::vector<uint8_t>().swap(buffer);
}

bool NSURLConnection::pollAll()
{
    if (gLoader == nullptr || gLoader->active.empty())
        return false;
    Loader& loader = *gLoader;
    ++loader.polls;
    {
        std::lock_guard<std::mutex> lock(loader.mutex);
        loader.seenByPoll = loader.published;
    }
    // Delivery may start or end connections: walk a copy.
    const std::vector<std::shared_ptr<NSURLConnection>> connections = loader.active;
    bool delivered = false;
    for (const auto& connection : connections)
        if (connection->m_State != State::Ended && connection->deliver())
            delivered = true;
    std::erase_if(loader.active, [](const auto& connection) { return connection->m_State == State::Ended; });
    return delivered;
}

size_t NSURLConnection::activeCount()
{
    if (gLoader == nullptr)
        return 0;
    return static_cast<size_t>(std::count_if(gLoader->active.begin(), gLoader->active.end(),
                                             [](const auto& connection) { return connection->isActive(); }));
}

uint64_t NSURLConnection::pollCount()
{
    return gLoader == nullptr ? 0 : gLoader->polls;
}

double NSURLConnection::s_InFlightPatience = NSURLConnection::kDefaultInFlightPatience;

void NSURLConnection::setInFlightPatience(double seconds)
{
    s_InFlightPatience = seconds > 0 ? seconds : kDefaultInFlightPatience;
}

void NSURLConnection::waitForTransfersInFlight()
{
    if (gLoader == nullptr || gLoader->active.empty())
        return;
    Loader& loader = *gLoader;
    // Only this thread starts, retires and replaces transfers, so those taken here stay for the
    // wait; the loader thread marks them completed under the mutex.
    const auto now = std::chrono::steady_clock::now();
    const auto patience = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(s_InFlightPatience));
    std::unique_lock<std::mutex> lock(loader.mutex);
    for (const std::shared_ptr<NSURLConnection>& connection : loader.active)
    {
        Transfer* transfer = connection->m_Transfer.get();
        // A connection waiting for its delegate's word on the server's trust, or an answer from
        // the cache, has nothing on the wire: the next poll goes on with it.
        if (connection->m_State != State::Running || transfer == nullptr || transfer->loader == nullptr ||
            transfer->completed)
            continue;
        if (!transfer->awaitedSince)
            transfer->awaitedSince = now;
        loader.progress.wait_until(lock, *transfer->awaitedSince + patience,
                                   [transfer] { return transfer->completed; });
    }
}

void NSURLConnection::waitForSockets(double seconds)
{
    if (gLoader == nullptr || gLoader->active.empty())
        return;
    Loader& loader = *gLoader;
    std::unique_lock<std::mutex> lock(loader.mutex);
    loader.progress.wait_for(lock, std::chrono::duration<double>(seconds),
                             [&loader] { return loader.published != loader.seenByPoll; });
}

std::string TLSCABundlePath()
{
    const std::shared_ptr<NSBundle> bundle = NSBundle::mainBundle();
    const std::any* value = bundle->objectForInfoDictionaryKey("TLSCABundle");
    const std::string path = value != nullptr ? AnyStringValue(*value) : std::string();
    if (path.empty() || path.front() == '/')
        return path;
    return bundle->bundlePath() + "/" + path;
}

OSStatus SecTrustEvaluate(SecTrust* trust, SecTrustResultType* result)
{
    if (trust == nullptr || result == nullptr)
        return errSecParam;
    *result = kSecTrustResultInvalid;
    trust->evaluated = false;
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    const bool bracket = trust->host.find(':') != std::string::npos; // an IPv6 address
    const std::string url = "https://" + (bracket ? "[" + trust->host + "]" : trust->host) + ":" +
                            std::to_string(trust->port > 0 ? trust->port : 443) + "/";
    CURL* easy = curl_easy_init();
    if (easy == nullptr)
        return errSecIO;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_CONNECT_ONLY, 1L); // the handshake and its checks, no request
    curl_slist* resolve = HostTableEntry(trust->host, trust->port > 0 ? trust->port : 443);
    if (resolve != nullptr)
        curl_easy_setopt(easy, CURLOPT_RESOLVE, resolve);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 30L);
    VerifyAgainstBundle(easy);
    const CURLcode code = curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(resolve);
    if (code == CURLE_OK)
    {
        trust->evaluated = true;
        *result = kSecTrustResultUnspecified;
        return errSecSuccess;
    }
    if (code == CURLE_PEER_FAILED_VERIFICATION)
    {
        *result = kSecTrustResultRecoverableTrustFailure;
        return errSecSuccess;
    }
    return errSecIO;
}
