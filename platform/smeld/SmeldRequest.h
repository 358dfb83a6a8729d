#pragma once
// One platform API call: an HTTP POST of the parameters as JSON to the API base plus a path,
// carrying the platform cookies of the shared store, with a 30-second watchdog until the first
// response and a check of the server's certificate. The raw outcome goes to the delegate (the
// entry class), which makes the completion's reply of it. The body is never logged.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/smeld/SmeldDefines.h"
#include "stand-ins/uikit/URLLoading.h"

class SmeldRequest;

inline constexpr double kSmeldTimeoutInterval = 30.0;

class SmeldRequestDelegate
{
public:
    virtual ~SmeldRequestDelegate() = default;
    virtual void requestDidFail(SmeldRequest& request, const NSDictionary& dictionary, const NSError& error) = 0;
    virtual void requestDidReceive(SmeldRequest& request, const NSDictionary& dictionary,
                                   const std::vector<uint8_t>& data) = 0;
};

class SmeldRequest : public NSURLConnectionDataDelegate, public std::enable_shared_from_this<SmeldRequest>
{
public:
    // The parameters are a dictionary or an array (sent as the body as they are), or absent.
    static std::shared_ptr<SmeldRequest> request(const std::string& url, const std::string& requestType,
                                                 std::optional<std::any> params, SmeldCompletion completion);
    static std::shared_ptr<SmeldRequest> request(const std::string& url, const std::string& requestType,
                                                 SmeldCompletion completion);
    ~SmeldRequest() override;

    void connect();

    // Not owned: the request does not keep its delegate alive.
    void setDelegate(std::weak_ptr<SmeldRequestDelegate> delegate) { m_Delegate = std::move(delegate); }
    std::shared_ptr<SmeldRequestDelegate> delegate() const { return m_Delegate.lock(); }
    const std::string& urlString() const { return m_UrlString; }
    const std::string& requestType() const { return m_RequestType; }
    const std::optional<std::any>& params() const { return m_Params; }
    const SmeldCompletion& completion() const { return m_Completion; }
    NSURLConnection* connection() const { return m_Connection.get(); }

    void connectionDidReceiveResponse(NSURLConnection&, const std::shared_ptr<NSURLResponse>&) override;
    void connectionDidReceiveData(NSURLConnection&, std::vector<uint8_t>& data) override;
    void connectionDidFinishLoading(NSURLConnection&) override;
    void connectionDidFailWithError(NSURLConnection&, const NSError& error) override;
    void connectionWillSendRequestForAuthenticationChallenge(NSURLConnection&,
                                                             NSURLAuthenticationChallenge& challenge) override;

private:
    void _requestTimeout();
    void _cancelRequestTimeout();
    NSDictionary typeDictionary() const { return {{kSmeldFieldType, m_RequestType}}; }
    void end();

    std::shared_ptr<NSURLConnection> m_Connection;
    std::optional<std::vector<uint8_t>> m_ReceivedData;
    std::weak_ptr<SmeldRequestDelegate> m_Delegate;
    std::string m_UrlString;
    std::string m_RequestType;
    std::optional<std::any> m_Params;
    SmeldCompletion m_Completion;
    uint64_t m_Watchdog = 0;
    // Held while the call runs (the caller does not keep the request).
    std::shared_ptr<SmeldRequest> m_Running;
};
