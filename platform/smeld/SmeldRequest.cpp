#include "platform/smeld/SmeldRequest.h"

#include "stand-ins/uikit/JSONSerialization.h"
#include "stand-ins/uikit/RunLoop.h"

std::shared_ptr<SmeldRequest> SmeldRequest::request(const std::string& url, const std::string& requestType,
                                                    std::optional<std::any> params, SmeldCompletion completion)
{
    auto made = std::make_shared<SmeldRequest>();
    made->m_UrlString = url;
    made->m_RequestType = requestType;
    made->m_Params = std::move(params);
    made->m_Completion = std::move(completion);
    return made;
}

std::shared_ptr<SmeldRequest> SmeldRequest::request(const std::string& url, const std::string& requestType,
                                                    SmeldCompletion completion)
{
    return request(url, requestType, std::nullopt, std::move(completion));
}

SmeldRequest::~SmeldRequest()
{
    if (m_Watchdog != 0)
        NSRunLoop::mainRunLoop().cancelPerform(m_Watchdog);
}

void SmeldRequest::connect()
{
    if (m_UrlString.empty())
        return;
    std::shared_ptr<NSURL> url = NSURL::URLWithString(m_UrlString + m_RequestType);
    NSMutableURLRequest request(url);
    std::string body;
    if (m_Params)
        body = NSJSONSerialization::dataWithJSONObject(*m_Params).value_or(std::string());
    request.setHTTPMethod("POST");
    request.setCachePolicy(NSURLRequestReloadIgnoringLocalCacheData);
    request.setValueForHTTPHeaderField("application/json", "Content-Type");
    request.setValueForHTTPHeaderField(std::to_string(body.size()), "Content-Length");
    request.setHTTPBody(std::vector<uint8_t>(body.begin(), body.end()));
    request.setTimeoutInterval(kSmeldTimeoutInterval);
    m_Running = shared_from_this();
    m_Connection = NSURLConnection::connectionWithRequest(request, shared_from_this());
    std::weak_ptr<SmeldRequest> self = weak_from_this();
    m_Watchdog = NSRunLoop::mainRunLoop().performAfterDelay(kSmeldTimeoutInterval, [self] {
        if (std::shared_ptr<SmeldRequest> running = self.lock())
            running->_requestTimeout();
    });
}

void SmeldRequest::_cancelRequestTimeout()
{
    if (m_Watchdog != 0)
        NSRunLoop::mainRunLoop().cancelPerform(m_Watchdog);
    m_Watchdog = 0;
}

void SmeldRequest::end()
{
    m_ReceivedData.reset();
    m_Connection.reset();
    // Last: this may be the last reference to the request.
    std::shared_ptr<SmeldRequest> keep = std::move(m_Running);
}

void SmeldRequest::connectionDidReceiveResponse(NSURLConnection&, const std::shared_ptr<NSURLResponse>&)
{
    _cancelRequestTimeout();
    m_ReceivedData = std::vector<uint8_t>();
}

void SmeldRequest::connectionDidReceiveData(NSURLConnection&, std::vector<uint8_t>& data)
{
    if (!m_ReceivedData)
        m_ReceivedData = std::vector<uint8_t>();
    m_ReceivedData->insert(m_ReceivedData->end(), data.begin(), data.end());
}

void SmeldRequest::connectionDidFinishLoading(NSURLConnection&)
{
    std::shared_ptr<SmeldRequest> keep = shared_from_this();
    const std::vector<uint8_t> data = m_ReceivedData.value_or(std::vector<uint8_t>());
    if (std::shared_ptr<SmeldRequestDelegate> delegate = m_Delegate.lock())
        delegate->requestDidReceive(*this, typeDictionary(), data);
    end();
}

void SmeldRequest::connectionDidFailWithError(NSURLConnection&, const NSError& error)
{
    std::shared_ptr<SmeldRequest> keep = shared_from_this();
    _cancelRequestTimeout();
    const NSError failure = SmeldMakeError(SmeldSDKDomain, kSmeldErrorRequest,
                                           {{NSLocalizedDescriptionKey, NSErrorLocalizedDescription(error)}});
    if (std::shared_ptr<SmeldRequestDelegate> delegate = m_Delegate.lock())
        delegate->requestDidFail(*this, typeDictionary(), failure);
    end();
}

void SmeldRequest::_requestTimeout()
{
    std::shared_ptr<SmeldRequest> keep = shared_from_this();
    m_Watchdog = 0;
    if (m_Connection == nullptr)
        return;
    // No further connection callbacks arrive: a late reply is never delivered.
    m_Connection->cancel();
    const NSError timeout = SmeldMakeError(SmeldSDKDomain, kSmeldErrorRequest,
                                           {{SmeldRequestReasonKey, std::string(SmeldRequestErrorNetworkTimeout)}});
    if (std::shared_ptr<SmeldRequestDelegate> delegate = m_Delegate.lock())
        delegate->requestDidFail(*this, typeDictionary(), timeout);
    end();
}

void SmeldRequest::connectionWillSendRequestForAuthenticationChallenge(NSURLConnection&,
                                                                       NSURLAuthenticationChallenge& challenge)
{
    const NSURLProtectionSpace& space = challenge.protectionSpace();
    if (space.authenticationMethod != NSURLAuthenticationMethodServerTrust)
    {
        challenge.performDefaultHandling();
        return;
    }
    SecTrustResultType result = kSecTrustResultInvalid;
    const OSStatus status = SecTrustEvaluate(space.serverTrust.get(), &result);
    if (status == errSecSuccess && (result == kSecTrustResultProceed || result == kSecTrustResultUnspecified))
        challenge.useCredential(NSURLCredential::credentialForTrust(space.serverTrust));
    else
        challenge.cancel();
}
