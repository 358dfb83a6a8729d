#include "platform/services/QelCommonModule/QelSecuredURLConnection.h"

#include "stand-ins/uikit/ObjCRuntime.h" // NSAssertionFailure
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/UIKit.h" // NSError

QelSecuredURLConnection::QelSecuredURLConnection() : m_ResponseData(std::make_shared<const std::vector<uint8_t>>()) {}

QelSecuredURLConnection::~QelSecuredURLConnection() = default;

std::shared_ptr<QelSecuredURLConnection> QelSecuredURLConnection::init()
{
    return std::shared_ptr<QelSecuredURLConnection>(new QelSecuredURLConnection());
}

QelSecuredURLConnection::Data QelSecuredURLConnection::sendSynchronousRequest(const NSMutableURLRequest* request,
                                                                              std::shared_ptr<NSURLResponse>* response,
                                                                              std::shared_ptr<NSError>* error)
{
    if (request == nullptr)
    {
        NSAssertionFailure("Invalid parameter not satisfying: request");
        return nullptr;
    }
    if (m_Connection != nullptr)
    {
        NSAssertionFailure("This method may only be called once");
        return nullptr;
    }
    m_Queue = std::make_unique<NSOperationQueue>();
    m_Connection = NSURLConnection::connectionWithRequestNotStarted(*request, shared_from_this());
    m_Connection->setDelegateQueue(m_Queue.get());
    m_Connection->start();
    std::shared_ptr<NSError> failure;
    {
        std::unique_lock<std::mutex> lock(m_Condition.lock);
        m_Condition.signal.wait(lock, [this] { return m_ConnectionDidFinishLoading; });
        failure = m_Error;
    }
    // The queue's operation lets go of this object before the caller may drop it, so the queue
    // is never ended from its own thread.
    m_Queue->waitUntilAllOperationsAreFinished();
    if (failure != nullptr)
    {
        if (response != nullptr)
            response->reset();
        if (error != nullptr)
            *error = failure;
        return nullptr;
    }
    if (response != nullptr)
        *response = m_Response;
    if (error != nullptr)
        error->reset();
    return m_ResponseData;
}

QelSecuredURLConnection::Data QelSecuredURLConnection::SendSynchronousRequest(const NSMutableURLRequest* request,
                                                                              std::shared_ptr<NSURLResponse>* response,
                                                                              std::shared_ptr<NSError>* error)
{
    return init()->sendSynchronousRequest(request, response, error);
}

void QelSecuredURLConnection::SendAsynchronousRequest(const NSMutableURLRequest& request, Completion completion)
{
    DispatchAsyncGlobal([request, completion = std::move(completion)] {
        std::shared_ptr<NSURLResponse> response;
        std::shared_ptr<NSError> error;
        Data data = SendSynchronousRequest(&request, &response, &error);
        if (completion)
            completion(response, data, error);
    });
}

void QelSecuredURLConnection::SendAsynchronousRequestCompletionOnMainThred(const NSMutableURLRequest& request,
                                                                           Completion completion)
{
    SendAsynchronousRequest(request, [completion = std::move(completion)](std::shared_ptr<NSURLResponse> response,
                                                                          Data data, std::shared_ptr<NSError> error) {
        DispatchAsyncMain([completion, response, data, error] {
            if (completion)
                completion(response, data, error);
        });
    });
}

void QelSecuredURLConnection::connectionDidReceiveResponse(NSURLConnection&,
                                                           const std::shared_ptr<NSURLResponse>& response)
{
    m_Response = response;
}

void QelSecuredURLConnection::connectionDidReceiveData(NSURLConnection&, std::vector<uint8_t>& data)
{
    auto grown = std::make_shared<std::vector<uint8_t>>(*m_ResponseData);
    grown->insert(grown->end(), data.begin(), data.end());
    m_ResponseData = std::move(grown);
}

void QelSecuredURLConnection::connectionDidFailWithError(NSURLConnection&, const NSError& error)
{
    {
        std::lock_guard<std::mutex> lock(m_Condition.lock);
        m_Error = std::make_shared<NSError>(error);
        m_ConnectionDidFinishLoading = true;
    }
    m_Condition.signal.notify_all();
}

void QelSecuredURLConnection::connectionDidFinishLoading(NSURLConnection&)
{
    {
        std::lock_guard<std::mutex> lock(m_Condition.lock);
        m_ConnectionDidFinishLoading = true;
    }
    m_Condition.signal.notify_all();
}

void QelSecuredURLConnection::connectionWillSendRequestForAuthenticationChallenge(
    NSURLConnection&, NSURLAuthenticationChallenge& challenge)
{
    // Only a server trust that the evaluation accepts is answered; anything else (a password
    // challenge among them) is cancelled, and the request fails.
    const NSURLProtectionSpace& space = challenge.protectionSpace();
    const std::shared_ptr<SecTrust>& trust = space.serverTrust;
    SecTrustResultType result = kSecTrustResultInvalid;
    if (space.authenticationMethod == NSURLAuthenticationMethodServerTrust && trust != nullptr &&
        SecTrustEvaluate(trust.get(), &result) == errSecSuccess &&
        (result == kSecTrustResultProceed || result == kSecTrustResultUnspecified))
        challenge.useCredential(NSURLCredential::credentialForTrust(trust));
    else
        challenge.cancel();
}

std::shared_ptr<NSError> QelSecuredURLConnection::error()
{
    std::lock_guard<std::mutex> lock(m_Condition.lock);
    return m_Error;
}

bool QelSecuredURLConnection::connectionDidFinishLoading()
{
    std::lock_guard<std::mutex> lock(m_Condition.lock);
    return m_ConnectionDidFinishLoading;
}
