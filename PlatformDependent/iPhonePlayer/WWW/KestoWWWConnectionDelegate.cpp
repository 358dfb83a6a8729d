#include "PlatformDependent/iPhonePlayer/WWW/KestoWWWConnectionDelegate.h"

#include <algorithm> // std::max, std::min
#include <new>       // std::bad_alloc

#include "stand-ins/uikit/UIKit.h" // NSError

const char* WWWDelegateClassName = "KestoWWWConnectionDelegate";
const char* WWWRequestProviderClassName = "KestoWWWRequestDefaultProvider";
const char* const KestoWWWRequestProviderProtocol = "KestoWWWRequestProvider";
// The platform's description of a resource longer than it loads.
const char* const kWWWTooLargeError = "resource exceeds maximum size";

namespace
{
const char* const kHandleChallengeSelector = "connection:handleAuthenticationChallenge:success:";
const char* const kCanAuthenticateSelector = "connection:canAuthenticateAgainstProtectionSpace:";
using HandleChallengeFunction = void (*)(objc::Object*, NSURLConnection*, NSURLAuthenticationChallenge*, bool*);
// The first chunk's buffer when the length was not announced.
constexpr size_t kDefaultDataCapacity = 1024;
// The most the first chunk's buffer takes ahead of the bytes: an announced length is only the
// server's word, so a larger body grows the buffer as it arrives.
constexpr size_t kMaxDataReserve = 16 * 1024 * 1024;

// The self-signed variant: a server-trust challenge is answered with the server's own trust.
void SelfSignedHandleChallenge(objc::Object*, NSURLConnection*, NSURLAuthenticationChallenge* challenge, bool* success)
{
    const NSURLProtectionSpace& space = challenge->protectionSpace();
    if (space.authenticationMethod != NSURLAuthenticationMethodServerTrust)
        return;
    challenge->useCredential(NSURLCredential::credentialForTrust(space.serverTrust));
    *success = true;
}

bool SelfSignedCanAuthenticate(objc::Object*, NSURLConnection*, const NSURLProtectionSpace*)
{
    return true;
}

NSMutableURLRequest* DefaultAllocRequest(Class*, std::string method, std::shared_ptr<NSURL> url,
                                         const NSDictionary* headers)
{
    auto* request = new NSMutableURLRequest(std::move(url));
    request->setHTTPMethod(method);
    if (headers != nullptr)
        for (const auto& [name, value] : *headers)
            request->setValueForHTTPHeaderField(AnyStringValue(value), name);
    return request;
}

// The classes' run-time parts: registered when the program starts, so they are found by name.
const bool kClassesRegistered [[maybe_unused]] = [] {
    KestoWWWConnectionDelegate::StaticClass();
    Class* selfSigned = KestoWWWConnectionSelfSignedCertDelegate::StaticClass();
    selfSigned->addMethod(kCanAuthenticateSelector, &SelfSignedCanAuthenticate);
    selfSigned->addMethod(kHandleChallengeSelector, &SelfSignedHandleChallenge);
    Class* provider = KestoWWWRequestDefaultProvider::StaticClass();
    provider->addProtocol(KestoWWWRequestProviderProtocol);
    provider->addClassMethod("allocRequestForHTTPMethod:url:headers:", &DefaultAllocRequest);
    return true;
}();

Class* gRequestProvider = nullptr;
} // namespace

void KestoForgetWWWRequestProvider()
{
    gRequestProvider = nullptr;
}

std::shared_ptr<KestoWWWConnectionDelegate> KestoWWWConnectionDelegate::newDelegateWithCStringURL(const char* url,
                                                                                                  void* udata)
{
    return newDelegateWithURL(NSURL::URLWithString(url != nullptr ? url : ""), udata);
}

std::shared_ptr<KestoWWWConnectionDelegate> KestoWWWConnectionDelegate::newDelegateWithURL(std::shared_ptr<NSURL> url,
                                                                                           void* udata)
{
    Class* cls = NSClassFromString(WWWDelegateClassName != nullptr ? WWWDelegateClassName : "");
    const bool isDelegate = cls != nullptr && cls->isSubclassOf(StaticClass());
    NSAssert(isDelegate, "You MUST subclass KestoWWWConnectionDelegate");
    if (!isDelegate)
        return nullptr;
    auto delegate = std::dynamic_pointer_cast<KestoWWWConnectionDelegate>(cls->createInstance());
    if (delegate == nullptr)
        return nullptr;
    delegate->initWithURL(std::move(url), udata);
    return delegate;
}

std::unique_ptr<NSMutableURLRequest> KestoWWWConnectionDelegate::newRequestForHTTPMethod(const std::string& method,
                                                                                         std::shared_ptr<NSURL> url,
                                                                                         const NSDictionary* headers)
{
    if (gRequestProvider == nullptr)
    {
        Class* provider = NSClassFromString(WWWRequestProviderClassName != nullptr ? WWWRequestProviderClassName : "");
        const bool conforms = provider != nullptr && provider->conformsToProtocol(KestoWWWRequestProviderProtocol);
        NSAssert(conforms, "You MUST implement KestoWWWRequestProvider protocol");
        if (!conforms)
            return nullptr;
        gRequestProvider = provider;
    }
    return std::unique_ptr<NSMutableURLRequest>(objc_send_class<NSMutableURLRequest*>(
        gRequestProvider, "allocRequestForHTTPMethod:url:headers:", std::string(method), std::move(url), headers));
}

void KestoWWWConnectionDelegate::initWithURL(std::shared_ptr<NSURL> url, void* udata)
{
    m_RetryCount = 0;
    if (url != nullptr && url->hasUser())
        url = extractUserPassFromUrl(url);
    m_URL = std::move(url);
    m_UData = udata;
}

std::shared_ptr<NSURL> KestoWWWConnectionDelegate::extractUserPassFromUrl(const std::shared_ptr<NSURL>& url)
{
    m_User = url->user();
    m_Password = url->password();
    std::string rebuilt = url->scheme() + "://" + url->host();
    if (url->port() >= 0)
        rebuilt += ":" + std::to_string(url->port());
    rebuilt += url->path();
    // The query stays: without it the request would ask for something else.
    if (!url->query().empty())
        rebuilt += "?" + url->query();
    if (!url->fragment().empty())
        rebuilt += "#" + url->fragment();
    std::shared_ptr<NSURL> result = NSURL::URLWithString(rebuilt);
    return result != nullptr ? result : url;
}

void KestoWWWConnectionDelegate::cleanup()
{
    // First, so that nothing the cancellation may still set off reaches the download.
    m_UData = nullptr;
    m_URL.reset();
    m_ResponseHeader.clear();
    if (m_Connection != nullptr)
    {
        std::shared_ptr<NSURLConnection> connection = std::move(m_Connection);
        m_Connection.reset();
        connection->cancel();
    }
    NSURLConnection::recycleDataBuffer(std::move(m_Data)); // leaves it empty
    m_HasData = false;
}

void KestoWWWConnectionDelegate::connectionDidReceiveResponse(NSURLConnection& connection,
                                                              const std::shared_ptr<NSURLResponse>& response)
{
    m_Status = 200;
    const char* headerText = nullptr;
    if (response != nullptr && response->isHTTP())
    {
        const auto& http = static_cast<const NSHTTPURLResponse&>(*response);
        m_ResponseHeader.clear();
        m_ResponseHeader.reserve(1024);
        for (const auto& [name, value] : http.allHeaderFields().all())
            m_ResponseHeader += name + ": " + value + "\n";
        headerText = m_ResponseHeader.c_str();
        m_Status = http.statusCode();
        const long long expected = http.expectedContentLength();
        m_EstimatedLength = expected > 0 ? static_cast<uint64_t>(expected) : 0;
        if (static_cast<unsigned>(m_Status - 200) >= 100)
        {
            if (m_UData != nullptr)
                KestoReportWWWStatusError(m_UData, m_Status,
                                          NSHTTPURLResponse::localizedStringForStatusCode(m_Status).c_str());
            connection.cancel();
        }
        else if (m_EstimatedLength > kMaxWWWBodyBytes)
        {
            // Failed before the first byte: no buffer is made for a body the download cannot hold.
            failTooLarge(connection);
            m_EstimatedLength = 0;
        }
    }
    if (m_UData != nullptr)
        KestoReportWWWReceivedResponse(m_UData, m_Status, m_EstimatedLength, headerText);
}

void KestoWWWConnectionDelegate::failTooLarge(NSURLConnection& connection)
{
    if (m_UData != nullptr)
        KestoReportWWWFailedWithError(m_UData, kWWWTooLargeError);
    connection.cancel();
}

void KestoWWWConnectionDelegate::connectionDidReceiveData(NSURLConnection& connection, std::vector<uint8_t>& data)
{
    // A body past what a download holds ends the transfer with what arrived before it.
    if (m_Data.size() + data.size() > kMaxWWWBodyBytes)
    {
        failTooLarge(connection);
        return;
    }
    // Called from the run loop, which nothing above catches in: a buffer that cannot grow fails
    // this transfer, never the process.
    try
    {
        if (!m_HasData)
        {
            const size_t room =
                m_EstimatedLength != 0 ? std::min<size_t>(m_EstimatedLength, kMaxDataReserve) : kDefaultDataCapacity;
            // A first delivery with room for the whole body is kept as it is: a body that arrives
            // in one poll is never copied here.
            if (data.capacity() >= room)
            {
                m_Data.swap(data);
                data.clear();
            }
            else
                m_Data.reserve(std::max(room, data.size()));
            m_HasData = true;
        }
        if (!data.empty())
            m_Data.insert(m_Data.end(), data.begin(), data.end());
    }
    catch (const std::bad_alloc&)
    {
        failTooLarge(connection);
        return;
    }
    if (m_UData != nullptr)
        KestoReportWWWReceivedData(m_UData, m_Data.size(), m_EstimatedLength);
    if (m_ShouldAbort)
        connection.cancel();
}

void KestoWWWConnectionDelegate::connectionDidSendBodyData(NSURLConnection&, long long, long long totalWritten,
                                                           long long totalExpected)
{
    if (m_UData != nullptr)
        KestoReportWWWSentData(m_UData, static_cast<unsigned>(totalWritten), static_cast<unsigned>(totalExpected));
}

void KestoWWWConnectionDelegate::connectionDidFinishLoading(NSURLConnection&)
{
    if (m_UData != nullptr)
        KestoReportWWWFinishedLoadingData(m_UData);
}

void KestoWWWConnectionDelegate::connectionDidFailWithError(NSURLConnection&, const NSError& error)
{
    if (m_UData != nullptr)
        KestoReportWWWFailedWithError(m_UData, NSErrorLocalizedDescription(error).c_str());
}

void KestoWWWConnectionDelegate::connectionWillSendRequestForAuthenticationChallenge(
    NSURLConnection& connection, NSURLAuthenticationChallenge& challenge)
{
    bool handled = false;
    if (respondsToSelector(kHandleChallengeSelector))
        objc_send<void>(this, kHandleChallengeSelector, &connection, &challenge, &handled);
    if (handled)
        return;
    if (challenge.protectionSpace().authenticationMethod == NSURLAuthenticationMethodServerTrust)
    {
        challenge.performDefaultHandling();
        return;
    }
    // Credentials are offered once per transfer.
    if (m_RetryCount++ >= 1)
    {
        challenge.cancel();
        return;
    }
    if (!m_User.empty() && !m_Password.empty())
        challenge.useCredential(
            NSURLCredential::credentialWithUser(m_User, m_Password, NSURLCredentialPersistenceNone));
    else
        challenge.cancel();
}

// ---- the shell's calls ------------------------------------------------------------------------

namespace
{
KestoWWWConnectionDelegate* Delegate(KestoWWWHandle handle)
{
    return static_cast<KestoWWWConnectionDelegate*>(handle);
}

KestoWWWHandle StartConnection(void* udata, const KestoPlatformDictionary* headers, const char* url, const char* method,
                               const void* body, unsigned length)
{
    std::shared_ptr<KestoWWWConnectionDelegate> delegate =
        KestoWWWConnectionDelegate::newDelegateWithCStringURL(url, udata);
    if (delegate == nullptr)
    {
        KestoReportWWWFailedWithError(udata, "You MUST subclass KestoWWWConnectionDelegate");
        return nullptr;
    }
    std::unique_ptr<NSMutableURLRequest> request = KestoWWWConnectionDelegate::newRequestForHTTPMethod(
        method, delegate->url(), headers != nullptr ? &headers->values : nullptr);
    if (request == nullptr)
    {
        KestoReportWWWFailedWithError(udata, "You MUST implement KestoWWWRequestProvider protocol");
        return nullptr;
    }
    if (body != nullptr)
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(body);
        request->setHTTPBody(std::vector<uint8_t>(bytes, bytes + length));
        request->setValueForHTTPHeaderField(std::to_string(static_cast<int>(length)), "Content-Length");
    }
    delegate->setConnection(NSURLConnection::connectionWithRequest(*request, delegate));
    delegate->retainForHandle();
    return delegate.get();
}
} // namespace

std::shared_ptr<KestoPlatformDictionary> CreateDictFromMap(const std::map<std::string, std::string>& headers)
{
    auto dictionary = std::make_shared<KestoPlatformDictionary>();
    for (const auto& [name, value] : headers)
        dictionary->values[name] = value;
    return dictionary;
}

KestoWWWHandle KestoStartWWWConnectionGet(void* udata, const KestoPlatformDictionary* headers, const char* url)
{
    return StartConnection(udata, headers, url, "GET", nullptr, 0);
}

KestoWWWHandle KestoStartWWWConnectionPost(void* udata, const KestoPlatformDictionary* headers, const char* url,
                                           const void* data, unsigned length)
{
    return StartConnection(udata, headers, url, "POST", data, length);
}

void KestoDestroyWWWConnection(KestoWWWHandle handle)
{
    if (handle == nullptr)
        return;
    Delegate(handle)->cleanup();
    Delegate(handle)->releaseHandle(); // may delete the delegate
}

const void* KestoGetWWWData(KestoWWWHandle handle)
{
    const std::vector<uint8_t>* data = handle != nullptr ? Delegate(handle)->data() : nullptr;
    return data != nullptr ? data->data() : nullptr;
}

int KestoGetWWWDataLength(KestoWWWHandle handle)
{
    const std::vector<uint8_t>* data = handle != nullptr ? Delegate(handle)->data() : nullptr;
    return data != nullptr ? static_cast<int>(data->size()) : 0;
}

std::string KestoGetWWWURL(KestoWWWHandle handle)
{
    if (handle == nullptr || Delegate(handle)->url() == nullptr)
        return std::string();
    return Delegate(handle)->url()->absoluteString();
}

void KestoShouldCancelWWW(KestoWWWHandle handle)
{
    if (handle != nullptr)
        Delegate(handle)->setShouldAbort(true);
}
