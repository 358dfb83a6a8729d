#pragma once
// The common module's HTTP client: one blocking request per object, its callbacks on a private
// operation queue (so a send from the main thread does not wait on itself), and a TLS server
// accepted only when the platform's trust evaluation accepts its certificate chain; the transfer
// then keeps verifying the server against the same CA bundle. Any completed exchange answers its
// body, whatever its HTTP status; a failure answers nothing and the platform's error.
//
// The class-level operations begin with a capital letter (an instance and a class operation of
// one name and parameters cannot both be members).
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "stand-ins/uikit/URLLoading.h"

class NSOperationQueue;

class QelSecuredURLConnection : public NSURLConnectionDataDelegate,
                                public std::enable_shared_from_this<QelSecuredURLConnection>
{
public:
    using Data = std::shared_ptr<const std::vector<uint8_t>>;
    using Completion = std::function<void(std::shared_ptr<NSURLResponse>, Data, std::shared_ptr<NSError>)>;

    // NSCondition: the lock and the signal of the finished flag.
    struct Condition
    {
        std::mutex lock;
        std::condition_variable signal;
    };

    // init: the condition made, nothing else yet, the body empty.
    static std::shared_ptr<QelSecuredURLConnection> init();
    ~QelSecuredURLConnection() override;

    // Blocks until the request ends. Without a request, or on an object that already sent one, the
    // assertion handler is told and nothing is answered.
    Data sendSynchronousRequest(const NSMutableURLRequest* request, std::shared_ptr<NSURLResponse>* response,
                                std::shared_ptr<NSError>* error);
    // The same on a new object.
    static Data SendSynchronousRequest(const NSMutableURLRequest* request, std::shared_ptr<NSURLResponse>* response,
                                       std::shared_ptr<NSError>* error);
    // Returns at once; the completion gets (response, data, error) on the global background queue.
    static void SendAsynchronousRequest(const NSMutableURLRequest& request, Completion completion);
    // Returns at once; the completion gets them on the main thread.
    static void SendAsynchronousRequestCompletionOnMainThred(const NSMutableURLRequest& request, Completion completion);

    // The connection's callbacks, on the object's delegate queue.
    void connectionDidReceiveResponse(NSURLConnection&, const std::shared_ptr<NSURLResponse>& response) override;
    void connectionDidReceiveData(NSURLConnection&, std::vector<uint8_t>& data) override;
    void connectionDidFailWithError(NSURLConnection&, const NSError& error) override;
    void connectionDidFinishLoading(NSURLConnection&) override;
    void connectionWillSendRequestForAuthenticationChallenge(NSURLConnection&,
                                                             NSURLAuthenticationChallenge& challenge) override;

    const std::shared_ptr<NSURLConnection>& connection() const { return m_Connection; }
    const std::shared_ptr<NSURLResponse>& response() const { return m_Response; }
    const Data& responseData() const { return m_ResponseData; }
    Condition& condition() { return m_Condition; }
    std::shared_ptr<NSError> error();
    bool connectionDidFinishLoading();

private:
    QelSecuredURLConnection();

    std::shared_ptr<NSURLConnection> m_Connection;
    std::unique_ptr<NSOperationQueue> m_Queue; // the connection's delegate queue
    std::shared_ptr<NSURLResponse> m_Response;
    Data m_ResponseData;
    Condition m_Condition;
    std::shared_ptr<NSError> m_Error;          // under the condition's lock
    bool m_ConnectionDidFinishLoading = false; // under the condition's lock
};
