#pragma once
// The platform's URL loading system as the shell and the platform modules use it: URLs, mutable
// requests, responses, authentication challenges and asynchronous connections whose delegate
// callbacks arrive on the main thread between run-loop turns.
//
// One libcurl multi handle serves every connection of the process, run by a loader thread of its
// own: the request goes out when the connection starts and the body is read as it arrives, into a
// buffer of the connection's sized by the announced length. The main run loop polls once at the
// start of each turn while a connection is active; a poll never waits, it takes what has arrived
// and calls the delegates on the main thread, so no transfer ever holds the main thread and a
// frame being drawn does not hold a transfer. Callbacks are delivered outside curl, so a delegate
// may cancel or drop its connection from any callback; nothing reaches it afterwards. The thread
// is joined when the process exits. curl's cookie engine stays off: requests that handle cookies
// carry those of the shared store (HTTPCookieStorage.h) and fill it from every answer. Proxies
// are not used. Redirects are followed by the connection, hop by hop, each offered to the
// delegate (connectionWillSendRequest), 16 at most.
//
// Host names that the app's "HostTable" setting lists (an object of name -> loopback address)
// resolve to that address, so the platform's own host names reach the test hosts.
//
// Authentication: an HTTP 401 that names a scheme (Basic or Digest) becomes a challenge for the
// delegate once the 401 has been read; a credential sends the request again with it, cancelling
// fails the connection, and going on without one delivers the 401 as the response. An https
// connection first asks its delegate about the server's trust: default handling verifies the
// certificate as usual, a credential for a trust that SecTrustEvaluate accepted keeps verifying
// it (so the server the transfer reaches is the one judged), and a credential for a trust never
// evaluated accepts the server as it is.
//
// Certificates are verified (peer and host name) against the CA bundle that the app's setting
// "TLSCABundle" names (a PEM file; a relative path is taken from the app's bundle folder), or
// against the system's store when the setting is absent.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct NSError;         // UIKit.h
class NSOperationQueue; // RunLoop.h

// NSURL: an absolute URL taken apart. Parts that are absent are empty (port: -1).
class NSURL
{
public:
    // Null when the text is not an absolute URL.
    static std::shared_ptr<NSURL> URLWithString(const std::string& text);
    // URLWithString:relativeToURL: taken as absolute: the reference (absolute, "//host...",
    // "/path", or relative to the base's folder) resolved against the base; null when it fails.
    static std::shared_ptr<NSURL> URLWithStringRelativeToURL(const std::string& text, const NSURL& base);

    const std::string& absoluteString() const { return m_Text; }
    const std::string& scheme() const { return m_Scheme; }
    const std::string& host() const { return m_Host; }
    int port() const { return m_Port; }
    // User and password with percent escapes decoded.
    const std::string& user() const { return m_User; }
    const std::string& password() const { return m_Password; }
    const std::string& path() const { return m_Path; }
    const std::string& query() const { return m_Query; }
    const std::string& fragment() const { return m_Fragment; }
    bool hasUser() const { return m_HasUser; }

private:
    std::string m_Text, m_Scheme, m_Host, m_User, m_Password, m_Path, m_Query, m_Fragment;
    int m_Port = -1;
    bool m_HasUser = false;
};

// The header fields of a request or response, in the order they were set or received; names
// compare without regard to case.
class NSHeaderFields
{
public:
    // Replaces the value of that name, or adds the field.
    void set(const std::string& name, const std::string& value);
    void remove(const std::string& name);
    // Adds to the value of that name (", " between), or adds the field.
    void append(const std::string& name, const std::string& value);
    // The value, or empty; `found` tells whether the field exists.
    std::string get(const std::string& name, bool* found = nullptr) const;
    const std::vector<std::pair<std::string, std::string>>& all() const { return m_Fields; }

private:
    std::vector<std::pair<std::string, std::string>> m_Fields;
};

class NSMutableURLRequest
{
public:
    explicit NSMutableURLRequest(std::shared_ptr<NSURL> url) : m_URL(std::move(url)) {}

    const std::shared_ptr<NSURL>& URL() const { return m_URL; }
    void setURL(std::shared_ptr<NSURL> url) { m_URL = std::move(url); }
    const std::string& HTTPMethod() const { return m_Method; }
    void setHTTPMethod(const std::string& method) { m_Method = method; }
    const NSHeaderFields& allHTTPHeaderFields() const { return m_Headers; }
    void setValueForHTTPHeaderField(const std::string& value, const std::string& name) { m_Headers.set(name, value); }
    void removeValueForHTTPHeaderField(const std::string& name) { m_Headers.remove(name); }
    // Whether the shared store's cookies go with the request and its answer's cookies into the
    // store (on by default).
    bool HTTPShouldHandleCookies() const { return m_HandleCookies; }
    void setHTTPShouldHandleCookies(bool on) { m_HandleCookies = on; }
    // NSURLRequestCachePolicy, for the shared URL cache to judge (NSURLCache below).
    unsigned long cachePolicy() const { return m_CachePolicy; }
    void setCachePolicy(unsigned long policy) { m_CachePolicy = policy; }
    const std::vector<uint8_t>& HTTPBody() const { return m_Body; }
    void setHTTPBody(std::vector<uint8_t> body) { m_Body = std::move(body); }
    // Seconds without progress after which the connection fails.
    double timeoutInterval() const { return m_Timeout; }
    void setTimeoutInterval(double seconds) { m_Timeout = seconds; }

private:
    std::shared_ptr<NSURL> m_URL;
    std::string m_Method = "GET";
    NSHeaderFields m_Headers;
    std::vector<uint8_t> m_Body;
    double m_Timeout = 60.0;
    bool m_HandleCookies = true;
    unsigned long m_CachePolicy = 0;
};
enum : unsigned long
{
    NSURLRequestUseProtocolCachePolicy = 0,
    NSURLRequestReloadIgnoringLocalCacheData = 1,
    NSURLRequestReturnCacheDataDontLoad = 3,
};

// NSURLResponse, and NSHTTPURLResponse when isHTTP() answers true.
class NSURLResponse
{
public:
    virtual ~NSURLResponse() = default;
    virtual bool isHTTP() const { return false; }
    const std::shared_ptr<NSURL>& URL() const { return m_URL; }
    // NSURLResponseUnknownLength (-1) when the length was not announced.
    long long expectedContentLength() const { return m_ExpectedLength; }
    // Empty for the answers of HTTP transfers (their type is in the header fields).
    const std::string& MIMEType() const { return m_MIMEType; }
    // initWithURL:MIMEType:expectedContentLength:textEncodingName: (no text encoding).
    static std::shared_ptr<NSURLResponse> responseWithURL(std::shared_ptr<NSURL> url, const std::string& mimeType,
                                                          long long expectedLength);

protected:
    friend class NSURLConnection;
    std::shared_ptr<NSURL> m_URL;
    std::string m_MIMEType;
    long long m_ExpectedLength = -1;
};

class NSHTTPURLResponse : public NSURLResponse
{
public:
    bool isHTTP() const override { return true; }
    int statusCode() const { return m_Status; }
    const NSHeaderFields& allHeaderFields() const { return m_Headers; }
    // The text the platform shows for a status code ("not found", "unauthorized", ...).
    static std::string localizedStringForStatusCode(int status);

private:
    friend class NSURLConnection;
    int m_Status = 0;
    NSHeaderFields m_Headers;
};

// A response and its whole body as a URL cache keeps them.
struct NSCachedURLResponse
{
    std::shared_ptr<NSURLResponse> response;
    std::vector<uint8_t> data;
};

// The process-wide URL cache that URL loading asks before every load (asynchronous, on a
// delegate queue or synchronous) and hands the answer of every load it then made with HTTP
// status 200. A cached answer is delivered as a load's would be (response, body, finish), with no
// request sent. The cache in place at start keeps nothing, so every load goes to the server; a
// replacement is installed with setSharedURLCache and may be asked from any thread.
class NSURLCache
{
public:
    virtual ~NSURLCache() = default;
    static std::shared_ptr<NSURLCache> sharedURLCache();
    static void setSharedURLCache(std::shared_ptr<NSURLCache> cache);

    // The answer to give instead of loading, or none (the request goes to the server).
    virtual std::optional<NSCachedURLResponse> cachedResponseForRequest(const NSMutableURLRequest&)
    {
        return std::nullopt;
    }
    virtual void storeCachedResponse(const NSCachedURLResponse&, const NSMutableURLRequest&) {}
    // Whether storeCachedResponse takes the answers of the request: only for those does a load
    // keep a copy of the body it delivers.
    virtual bool storesResponsesFor(const NSMutableURLRequest&) const { return false; }
};

extern const char* const NSURLErrorDomain;
enum : long
{
    NSURLErrorUnknown = -1,
    NSURLErrorCancelled = -999,
    NSURLErrorBadURL = -1000,
    NSURLErrorTimedOut = -1001,
    NSURLErrorUnsupportedURL = -1002,
    NSURLErrorCannotConnectToHost = -1004,
    NSURLErrorNetworkConnectionLost = -1005,
    NSURLErrorHTTPTooManyRedirects = -1007,
    NSURLErrorUserCancelledAuthentication = -1012,
    NSURLErrorServerCertificateUntrusted = -1202,
};
// The description stored under "NSLocalizedDescription" of an error's user information.
extern const char* const NSLocalizedDescriptionKey;
std::string NSErrorLocalizedDescription(const NSError& error);

extern const char* const NSURLAuthenticationMethodDefault;
extern const char* const NSURLAuthenticationMethodHTTPBasic;
extern const char* const NSURLAuthenticationMethodHTTPDigest;
extern const char* const NSURLAuthenticationMethodServerTrust;

// The server whose trust is in question (SecTrustRef).
struct SecTrust
{
    std::string host;
    int port = -1;
    // Set by SecTrustEvaluate when it accepted the server.
    bool evaluated = false;
};

// The Security framework's trust evaluation.
using OSStatus = int32_t;
enum : OSStatus
{
    errSecSuccess = 0,
    errSecParam = -50,
    errSecIO = -36, // the server could not be reached to take its certificates
};
enum SecTrustResultType
{
    kSecTrustResultInvalid = 0,
    kSecTrustResultProceed = 1,
    kSecTrustResultDeny = 3,
    kSecTrustResultUnspecified = 4,
    kSecTrustResultRecoverableTrustFailure = 5,
    kSecTrustResultFatalTrustFailure = 6,
    kSecTrustResultOtherError = 7,
};
// Takes the server's certificate chain over a TLS handshake and checks it (chain, validity
// dates, host name) against the CA bundle of the "TLSCABundle" setting: kSecTrustResultUnspecified
// when it holds, kSecTrustResultRecoverableTrustFailure when it does not. errSecParam without a
// trust or result slot, errSecIO when no handshake took place.
OSStatus SecTrustEvaluate(SecTrust* trust, SecTrustResultType* result);

// The CA bundle file the "TLSCABundle" setting names, or empty (the system's store).
std::string TLSCABundlePath();

struct NSURLProtectionSpace
{
    std::string host;
    int port = -1;
    std::string protocol; // the URL's scheme
    std::string realm;
    std::string authenticationMethod;
    std::shared_ptr<SecTrust> serverTrust; // only for the server-trust method
};

enum NSURLCredentialPersistence
{
    NSURLCredentialPersistenceNone = 0,
    NSURLCredentialPersistenceForSession = 1,
    NSURLCredentialPersistencePermanent = 2,
};

struct NSURLCredential
{
    std::string user;
    std::string password;
    NSURLCredentialPersistence persistence = NSURLCredentialPersistenceNone;
    std::shared_ptr<SecTrust> trust; // set for a credential made from a server trust

    static NSURLCredential credentialWithUser(const std::string& user, const std::string& password,
                                              NSURLCredentialPersistence persistence);
    static NSURLCredential credentialForTrust(std::shared_ptr<SecTrust> trust);
};

class NSURLConnection;

// A challenge and its answer. The delegate answers while it is called (through the methods that
// the platform offers on the challenge's sender); a challenge left unanswered gets default
// handling.
class NSURLAuthenticationChallenge
{
public:
    enum class Answer
    {
        None,
        UseCredential,
        ContinueWithoutCredential,
        Cancel,
        PerformDefaultHandling,
        RejectProtectionSpace,
    };

    const NSURLProtectionSpace& protectionSpace() const { return m_Space; }
    // Challenges of this kind answered before in this connection.
    long previousFailureCount() const { return m_PreviousFailures; }
    const std::shared_ptr<NSHTTPURLResponse>& failureResponse() const { return m_FailureResponse; }

    void useCredential(const NSURLCredential& credential);
    void continueWithoutCredential();
    void cancel();
    void performDefaultHandling();
    void rejectProtectionSpaceAndContinue();

    Answer answer() const { return m_Answer; }
    const NSURLCredential& credential() const { return m_Credential; }

private:
    friend class NSURLConnection;
    NSURLProtectionSpace m_Space;
    long m_PreviousFailures = 0;
    std::shared_ptr<NSHTTPURLResponse> m_FailureResponse;
    Answer m_Answer = Answer::None;
    NSURLCredential m_Credential;
};

// The connection's data delegate. Every method has the platform's default behaviour; a delegate
// overrides what it handles.
class NSURLConnectionDataDelegate
{
public:
    virtual ~NSURLConnectionDataDelegate() = default;
    // connection:willSendRequest:redirectResponse: for a redirect: the request of the next hop
    // (the given one by default), or none to take the redirect itself as the answer.
    virtual std::optional<NSMutableURLRequest> connectionWillSendRequest(NSURLConnection&,
                                                                         const NSMutableURLRequest& request,
                                                                         const std::shared_ptr<NSHTTPURLResponse>&)
    {
        return request;
    }
    virtual void connectionDidReceiveResponse(NSURLConnection&, const std::shared_ptr<NSURLResponse>&) {}
    // The bytes that arrived since the last delivery. The delegate may keep them (move them away),
    // as it may keep the platform's data object instead of copying it.
    virtual void connectionDidReceiveData(NSURLConnection&, std::vector<uint8_t>& /*data*/) {}
    virtual void connectionDidSendBodyData(NSURLConnection&, long long /*bytesWritten*/, long long /*totalWritten*/,
                                           long long /*totalExpected*/)
    {
    }
    virtual void connectionDidFinishLoading(NSURLConnection&) {}
    virtual void connectionDidFailWithError(NSURLConnection&, const NSError&) {}
    virtual void connectionWillSendRequestForAuthenticationChallenge(NSURLConnection&,
                                                                     NSURLAuthenticationChallenge& challenge)
    {
        challenge.performDefaultHandling();
    }
};

class NSURLConnection : public std::enable_shared_from_this<NSURLConnection>
{
public:
    // connectionWithRequest:delegate: (starts at once). The connection keeps its delegate until
    // it finishes, fails or is cancelled; the caller keeps the connection.
    static std::shared_ptr<NSURLConnection>
    connectionWithRequest(const NSMutableURLRequest& request, std::shared_ptr<NSURLConnectionDataDelegate> delegate);
    ~NSURLConnection();

    // initWithRequest:delegate:startImmediately:NO, then setDelegateQueue: and start. With a
    // delegate queue the whole exchange runs as one operation on that queue's thread: the trust
    // question, the transfer (blocking that thread, not the main one) and then the callbacks, in
    // order; a 401 that names a scheme is put to the delegate as on the main thread. The caller keeps the queue alive
    // until the connection has ended (a queue finishes its operations before it goes).
    static std::shared_ptr<NSURLConnection>
    connectionWithRequestNotStarted(const NSMutableURLRequest& request,
                                    std::shared_ptr<NSURLConnectionDataDelegate> delegate);
    void setDelegateQueue(NSOperationQueue* queue) { m_DelegateQueue = queue; }
    void start();

    // sendSynchronousRequest:returningResponse:error: runs the request on the calling thread (any
    // thread) and answers its body, or null with the error set when the transfer failed; an HTTP
    // status of any kind is an answer, not an error. No challenge is answered and the server's
    // certificate is verified.
    static std::shared_ptr<std::vector<uint8_t>> sendSynchronousRequest(const NSMutableURLRequest& request,
                                                                        std::shared_ptr<NSURLResponse>* response,
                                                                        NSError* error);

    // Stops the transfer; no delegate method is called for this connection afterwards.
    void cancel();
    // The request of the hop under way (after redirects, the last one's).
    const NSMutableURLRequest& originalRequest() const { return m_Request; }
    // Whether the connection still runs (not finished, failed or cancelled).
    bool isActive() const { return m_State != State::Ended; }

    // The main run loop's poll: the callbacks for what the loader thread took in since the last
    // one, never waiting for more. Answers whether any callback was delivered.
    static bool pollAll();
    // Connections running in the process.
    static size_t activeCount();
    // Polls made while connections ran.
    static uint64_t pollCount();
    // Waits (wall time, at most `seconds`) until the loader thread has taken in something for a
    // poll to deliver (for callers that drive the loop themselves on a virtual clock, with nothing
    // else to do).
    static void waitForSockets(double seconds);
    // Under a virtual clock the run loop calls this before it moves the clock on: it waits (wall
    // time) until every transfer the connections have on the wire has completed, so that the next
    // poll delivers each answer on a tick the virtual clock alone fixes, however long the server
    // took. A transfer that keeps the clock waiting past the patience (a server that holds its
    // answer, a stalled network) is not waited for again; its answer comes when it comes.
    static void waitForTransfersInFlight();
    static constexpr double kDefaultInFlightPatience = 5.0;
    // Seconds of wall time; 0 or less restores the default.
    static void setInFlightPatience(double seconds);
    // A buffer of delivered bytes that its delegate is done with: later deliveries of asynchronous
    // transfers gather their bodies in it (a few of the largest are kept, 32 MiB at most), so
    // downloads one after another reuse memory instead of touching fresh pages.
    static void recycleDataBuffer(std::vector<uint8_t>&& buffer);

    // What a transfer makes of an HTTP answer's header lines as curl hands them over, each with its
    // line end (status lines, header fields, the blank line that ends each answer, interim answers
    // and redirects before the last): the response it delivers (null when none was committed) and
    // the challenge a 401 with a scheme raises (the scheme and realm). The header reading alone,
    // without a connection.
    struct HeaderReading
    {
        std::shared_ptr<NSHTTPURLResponse> response;
        bool challenged = false;
        std::string scheme, realm;
    };
    static HeaderReading readResponseHeaderLines(const std::vector<std::string>& lines);

    struct Transfer; // the curl side, run by the loader thread

private:
    enum class State
    {
        WaitingForTrust, // https: the delegate decides on the server's trust first
        Running,
        Ended,
    };
    NSURLConnection(const NSMutableURLRequest& request, std::shared_ptr<NSURLConnectionDataDelegate> delegate);
    static void ConfigureTransfer(Transfer& transfer, const NSMutableURLRequest& request, bool trustServerAsItIs,
                                  const NSURLCredential* credential, bool credentialIsDigest);
    void startTransfer();
    void runOnDelegateQueue();
    // The server-trust challenge of an https request, put to the delegate; false when the
    // connection ended meanwhile (cancelled or failed).
    bool putTrustChallenge();
    // Gives the transfer to the loader thread to take out of curl and destroy.
    void retireTransfer();
    bool deliver();
    void askForTrust();
    void challengeFor401();
    // The challenge of a transfer's 401, put to the delegate: a credential is kept for the next
    // request (the transfer stays challenged), going on without one makes the 401 the answer;
    // false when the connection ended (cancelled or failed).
    bool answer401(Transfer& transfer);
    // A completed redirect hop: asks the delegate and makes m_Request the next hop's request, or
    // commits the redirect as the answer (the transfer is then no longer redirecting); false
    // when the connection ended (failed or cancelled).
    bool followRedirect(Transfer& transfer);
    void fail(long code, const std::string& description);
    void end();
    // The shared URL cache's answer made the connection's completed transfer; false when it has
    // none (the connection then notes whether the cache stores this request's answers).
    bool answerFromCache();
    // A delivery of the load (a response, or body bytes with none), copied when the cache stores it.
    void keepForCache(const std::shared_ptr<NSURLResponse>& response, const std::vector<uint8_t>& bytes);
    void storeInCache();

    static double s_InFlightPatience;

    NSMutableURLRequest m_Request;
    std::shared_ptr<NSURLConnectionDataDelegate> m_Delegate;
    State m_State = State::Running;
    std::unique_ptr<Transfer> m_Transfer;
    long m_AuthenticationFailures = 0;
    int m_Redirects = 0;
    bool m_TrustServerAsItIs = false;
    NSURLCredential m_Credential;
    bool m_HasCredential = false;
    bool m_CredentialIsDigest = false;
    NSOperationQueue* m_DelegateQueue = nullptr;
    bool m_Started = false;
    // The answer and body kept for the shared URL cache, when it stores this request's answers.
    bool m_KeepForCache = false;
    NSCachedURLResponse m_ForCache;
};
