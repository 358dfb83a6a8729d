#pragma once
// The shell's connection delegate: it runs one transfer of the engine's download over the
// platform's URL loading system (main thread, callbacks between frames) and reports to the download
// through the flat interface of WWWConnection.h. It clears its `udata` pointer in `cleanup`, so
// that nothing reaches a destroyed download.
//
// Which delegate class runs a transfer and which class builds its request are settings by class
// name: WWWDelegateClassName must name KestoWWWConnectionDelegate or a subclass (for example
// KestoWWWConnectionSelfSignedCertDelegate, which accepts a server's certificate as it is), and
// WWWRequestProviderClassName a class that adopts the protocol KestoWWWRequestProvider.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PlatformDependent/iPhonePlayer/WWW/WWWConnection.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/ObjCRuntime.h"
#include "stand-ins/uikit/URLLoading.h"

// The protocol of request providers; its one class method, "allocRequestForHTTPMethod:url:headers:",
// has the type KestoAllocRequestFunction and answers a new request the caller owns.
extern const char* const KestoWWWRequestProviderProtocol;
using KestoAllocRequestFunction = NSMutableURLRequest* (*)(Class*, std::string method, std::shared_ptr<NSURL> url,
                                                           const NSDictionary* headers);

class KestoWWWConnectionDelegate : public objc::Object, public NSURLConnectionDataDelegate
{
    KESTO_OBJC_CLASS(KestoWWWConnectionDelegate, objc::Object)
public:
    // A new delegate of the configured class for the URL (user and password taken out of it),
    // owned by the caller; null, after an assertion failure, when the class is not a delegate.
    static std::shared_ptr<KestoWWWConnectionDelegate> newDelegateWithCStringURL(const char* url, void* udata);
    static std::shared_ptr<KestoWWWConnectionDelegate> newDelegateWithURL(std::shared_ptr<NSURL> url, void* udata);
    // A new request of the configured provider; null, after an assertion failure, when the
    // provider does not adopt the protocol.
    static std::unique_ptr<NSMutableURLRequest>
    newRequestForHTTPMethod(const std::string& method, std::shared_ptr<NSURL> url, const NSDictionary* headers);

    void initWithURL(std::shared_ptr<NSURL> url, void* udata);
    // Stores the URL's user and password and answers the URL without them: scheme, "://", host,
    // ":" and port when it has one, path, "?" and query when it has one, "#" and fragment when it
    // has one.
    std::shared_ptr<NSURL> extractUserPassFromUrl(const std::shared_ptr<NSURL>& url);
    // Forgets the download, cancels the connection and drops the URL, headers and data.
    void cleanup();

    void* udata() const { return m_UData; }
    void setUdata(void* udata) { m_UData = udata; }
    const std::shared_ptr<NSURLConnection>& connection() const { return m_Connection; }
    void setConnection(std::shared_ptr<NSURLConnection> connection) { m_Connection = std::move(connection); }
    const std::shared_ptr<NSURL>& url() const { return m_URL; }
    void setUrl(std::shared_ptr<NSURL> url) { m_URL = std::move(url); }
    const std::string& user() const { return m_User; }
    void setUser(const std::string& user) { m_User = user; }
    const std::string& password() const { return m_Password; }
    void setPassword(const std::string& password) { m_Password = password; }
    bool shouldAbort() const { return m_ShouldAbort; }
    void setShouldAbort(bool abort) { m_ShouldAbort = abort; }
    // Null before the first data.
    const std::vector<uint8_t>* data() const { return m_HasData ? &m_Data : nullptr; }
    int retryCount() const { return m_RetryCount; }

    // The connection's callbacks.
    void connectionDidReceiveResponse(NSURLConnection& connection,
                                      const std::shared_ptr<NSURLResponse>& response) override;
    void connectionDidReceiveData(NSURLConnection& connection, std::vector<uint8_t>& data) override;
    void connectionDidSendBodyData(NSURLConnection& connection, long long bytesWritten, long long totalWritten,
                                   long long totalExpected) override;
    void connectionDidFinishLoading(NSURLConnection& connection) override;
    void connectionDidFailWithError(NSURLConnection& connection, const NSError& error) override;
    void connectionWillSendRequestForAuthenticationChallenge(NSURLConnection& connection,
                                                             NSURLAuthenticationChallenge& challenge) override;

    // Keeps the delegate alive while a handle names it (the handle's reference).
    void retainForHandle()
    {
        m_HandleReference = std::static_pointer_cast<KestoWWWConnectionDelegate>(shared_from_this());
    }
    void releaseHandle() { m_HandleReference.reset(); }

private:
    // Reports kWWWTooLargeError and cancels the connection.
    void failTooLarge(NSURLConnection& connection);

    void* m_UData = nullptr;
    std::shared_ptr<NSURLConnection> m_Connection;
    std::shared_ptr<NSURL> m_URL;
    std::string m_User;
    std::string m_Password;
    std::string m_ResponseHeader;
    int m_Status = 0;
    uint64_t m_EstimatedLength = 0;
    int m_RetryCount = 0;
    std::vector<uint8_t> m_Data;
    bool m_HasData = false;
    bool m_ShouldAbort = false;
    std::shared_ptr<KestoWWWConnectionDelegate> m_HandleReference;
};

// Answers server-trust challenges with the server's own trust, so a self-signed certificate is
// accepted; everything else as its superclass does. Chosen only through WWWDelegateClassName.
class KestoWWWConnectionSelfSignedCertDelegate : public KestoWWWConnectionDelegate
{
    KESTO_OBJC_CLASS(KestoWWWConnectionSelfSignedCertDelegate, KestoWWWConnectionDelegate)
};

// Builds a request with the URL, the method and every header of the dictionary.
class KestoWWWRequestDefaultProvider : public objc::Object
{
    KESTO_OBJC_CLASS(KestoWWWRequestDefaultProvider, objc::Object)
};

// The platform dictionary behind the flat interface's opaque one.
class KestoPlatformDictionary
{
public:
    NSDictionary values;
};
