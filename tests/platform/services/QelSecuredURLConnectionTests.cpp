// The secured connection against https hosts on 127.0.0.1 whose certificates the test CA made
// at start: the CA bundle setting names that CA, so only its valid leaf for 127.0.0.1 passes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/services/QelCommonModule/QelSecuredURLConnection.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/ObjCRuntime.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/UIKit.h"
#include "tools/servers/LoopbackHttpHost.h"

namespace
{
using servers::HttpResponse;
using servers::LoopbackHttpHost;
using Transport = LoopbackHttpHost::Transport;

// Null data and empty data both become the empty text. Where that difference matters, the tests
// compare the pointer itself.
std::string Text(const QelSecuredURLConnection::Data& data)
{
    return data == nullptr ? std::string() : std::string(data->begin(), data->end());
}

// The timeout of 20 seconds makes a stalled exchange end in an error, so that a synchronous call
// does not hold the test run for good.
NSMutableURLRequest RequestTo(const std::string& url)
{
    NSMutableURLRequest request(NSURL::URLWithString(url));
    request.setTimeoutInterval(20);
    return request;
}

// A 401 asking for a password of the realm "members".
HttpResponse PasswordAsked()
{
    HttpResponse response{401, "text/plain", "log in first"};
    // The realm stands in quotes inside the header. PasswordDelegate later receives it without
    // them, as members.
    response.headers = {{"WWW-Authenticate", "Basic realm=\"members\""}};
    return response;
}

// A connection whose exchange runs on a delegate queue of its own, to its end.
void RunOnDelegateQueue(const NSMutableURLRequest& request, std::shared_ptr<NSURLConnectionDataDelegate> delegate)
{
    // The queue is a local object and the connection is given only its address, so this function
    // must not return while work is left on it.
    NSOperationQueue queue;
    // Created without starting, so that the delegate queue is in place before the first callback
    // can be made.
    std::shared_ptr<NSURLConnection> connection =
        NSURLConnection::connectionWithRequestNotStarted(request, std::move(delegate));
    connection->setDelegateQueue(&queue);
    connection->start();
    // When this returns the callbacks have run, which is why the callers can read the delegate's
    // fields right away.
    queue.waitUntilAllOperationsAreFinished();
}

class QelSecuredURLConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() keeps the test body from running. Without the CA file, the
        // refusals would appear for the wrong reason and the trusted cases would fail confusingly.
        ASSERT_FALSE(LoopbackHttpHost::TestCaBundlePath().empty());
        uikit::SetInfoValue("TLSCABundle", LoopbackHttpHost::TestCaBundlePath());
    }
    void TearDown() override
    {
        // An empty std::any takes the setting away, so other tests in the same process do not
        // inherit the test CA. The assertion handler is removed as well, because one test installs
        // a handler that refers to its own local list.
        uikit::SetInfoValue("TLSCABundle", std::any());
        SetAssertionHandler({});
    }
};

// A server the trust evaluation refuses: nothing answered, the platform's cancellation error, and
// no request reached the server. A trusted server that asks for a password: the challenge is
// cancelled, so the request fails and the 401's body is not handed on as an answer.
TEST_F(QelSecuredURLConnectionTest, RefusedServersGiveNothingAndTheError)
{
    // The request count separates the two kinds of refusal. A certificate is judged during the TLS
    // handshake, before an HTTP request exists, hence 0. A password is asked for in a reply, so
    // one request must have arrived, hence 1.
    struct Case
    {
        const char* name;
        Transport transport;
        HttpResponse answer;
        long code;
        size_t requests;
    };
    // The three certificate cases would serve this text if the check let them through, so its
    // arrival would be the sign of a failed refusal.
    const HttpResponse page{200, "text/plain", "should not arrive"};
    const Case cases[] = {
        {"self-signed", Transport::HttpsSelfSigned, page, NSURLErrorCancelled, 0},
        {"expired", Transport::HttpsExpired, page, NSURLErrorCancelled, 0},
        {"wrong host", Transport::HttpsWrongHost, page, NSURLErrorCancelled, 0},
        {"password asked", Transport::HttpsCaSigned, PasswordAsked(), NSURLErrorUserCancelledAuthentication, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new host for each case, so RequestCount() starts from zero and needs no earlier value
        // subtracted.
        LoopbackHttpHost host(c.transport);
        ASSERT_GT(host.Port(), 0);
        host.Serve("GET", "/secret", c.answer);
        const NSMutableURLRequest request = RequestTo(host.Url("/secret"));
        // Starts out set, so the null check below proves that the call clears the caller's
        // response on failure and does not merely leave it alone.
        std::shared_ptr<NSURLResponse> response = std::make_shared<NSURLResponse>();
        std::shared_ptr<NSError> error;
        const QelSecuredURLConnection::Data data =
            QelSecuredURLConnection::SendSynchronousRequest(&request, &response, &error);
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(response, nullptr);
        // Fatal, because the next lines read through the pointer.
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->domain, NSURLErrorDomain);
        // The two codes tell the caller which step refused: NSURLErrorCancelled for the
        // certificate, NSURLErrorUserCancelledAuthentication for the password.
        EXPECT_EQ(error->code, c.code);
        EXPECT_EQ(host.RequestCount(), c.requests);
    }
}

TEST_F(QelSecuredURLConnectionTest, CaSignedServerErrorStatusGivesItsBodyAndResponse)
{
    LoopbackHttpHost host(Transport::HttpsCaSigned);
    ASSERT_GT(host.Port(), 0);
    // A status of 404 is a complete HTTP exchange, so it counts as an answer and not as an error.
    // Callers have to look at the status code themselves.
    host.Serve("GET", "/missing", HttpResponse{404, "text/plain", "no such page"});
    const NSMutableURLRequest request = RequestTo(host.Url("/missing"));
    std::shared_ptr<NSURLResponse> response;
    // The reverse of the refusal test: here the error starts out set, and a successful exchange
    // must clear it.
    std::shared_ptr<NSError> error = std::make_shared<NSError>();
    const QelSecuredURLConnection::Data data =
        QelSecuredURLConnection::SendSynchronousRequest(&request, &response, &error);
    EXPECT_EQ(Text(data), "no such page");
    EXPECT_EQ(error, nullptr);
    ASSERT_NE(response, nullptr);
    // The type is checked first, since the static_cast below is valid only for an HTTP response.
    ASSERT_TRUE(response->isHTTP());
    EXPECT_EQ(static_cast<NSHTTPURLResponse&>(*response).statusCode(), 404);
}

// Without the setting the system's store is asked, which does not know the test CA.
TEST_F(QelSecuredURLConnectionTest, CaSignedServerIsRefusedWithoutTheBundleSetting)
{
    // Undoes what SetUp() stored. The host and its certificate are of the kind that passes in the
    // other tests, so the setting alone makes the difference.
    uikit::SetInfoValue("TLSCABundle", std::any());
    LoopbackHttpHost host(Transport::HttpsCaSigned);
    ASSERT_GT(host.Port(), 0);
    host.Serve("GET", "/page", HttpResponse{200, "text/plain", "page"});
    const NSMutableURLRequest request = RequestTo(host.Url("/page"));
    std::shared_ptr<NSError> error;
    // The response pointer may be null when the caller does not want it; the error is still filled
    // in.
    EXPECT_EQ(QelSecuredURLConnection::SendSynchronousRequest(&request, nullptr, &error), nullptr);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code, NSURLErrorCancelled);
}

TEST_F(QelSecuredURLConnectionTest, EmptyAnswerGivesEmptyDataNotNothing)
{
    LoopbackHttpHost host(Transport::HttpsCaSigned);
    host.Serve("POST", "/empty", HttpResponse{200, "text/plain", ""});
    NSMutableURLRequest request = RequestTo(host.Url("/empty"));
    request.setHTTPMethod("POST");
    // A body of one byte is enough to show, through the host's record below, that method and body
    // reached the server although the answer is empty.
    request.setHTTPBody({'x'});
    // Both out pointers are null here, so the returned data is the caller's one sign of success.
    const QelSecuredURLConnection::Data data =
        QelSecuredURLConnection::SendSynchronousRequest(&request, nullptr, nullptr);
    // Null means failure and an empty vector means an answer of zero bytes. A caller that treats
    // both alike would take this 200 for an error.
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->empty());
    ASSERT_EQ(host.RequestCount(), 1u);
    EXPECT_EQ(host.Requests()[0].body, "x");
}

TEST_F(QelSecuredURLConnectionTest, CallerErrorsAreReportedAndAnswerNothing)
{
    std::vector<std::string> asserted;
    // Collects the messages in place of the normal assertion handling, so the test goes on after a
    // wrong call and can compare texts and order at the end.
    SetAssertionHandler([&asserted](const std::string& message) { asserted.push_back(message); });
    LoopbackHttpHost host(Transport::HttpsCaSigned);
    host.Serve("GET", "/page", HttpResponse{200, "text/plain", "page"});
    const NSMutableURLRequest request = RequestTo(host.Url("/page"));

    const std::shared_ptr<QelSecuredURLConnection> connection = QelSecuredURLConnection::init();
    // A missing request is reported and answered with null, but it does not use up the connection:
    // the next call on the same object still succeeds.
    EXPECT_EQ(connection->sendSynchronousRequest(nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(Text(connection->sendSynchronousRequest(&request, nullptr, nullptr)), "page");
    EXPECT_TRUE(connection->connectionDidFinishLoading());
    // The object serves one exchange. The second call is refused before anything is sent, which
    // the count of 1 at the end confirms.
    EXPECT_EQ(connection->sendSynchronousRequest(&request, nullptr, nullptr), nullptr);
    EXPECT_EQ(asserted, (std::vector<std::string>{"Invalid parameter not satisfying: request",
                                                  "This method may only be called once"}));
    EXPECT_EQ(host.RequestCount(), 1u);
}

// The asynchronous forms: the plain one answers on a background thread, the other on the main
// thread, a failure included.
TEST_F(QelSecuredURLConnectionTest, AsynchronousFormsAnswerOnTheirThreads)
{
    NSRunLoop::mainRunLoop().runOnce(); // this thread is the main thread
    LoopbackHttpHost trusted(Transport::HttpsCaSigned);
    trusted.Serve("GET", "/page", HttpResponse{200, "text/plain", "page"});
    // Nothing is served here, because the expired certificate ends the exchange before a path
    // could be asked for.
    LoopbackHttpHost untrusted(Transport::HttpsExpired);

    // Written on a background thread and polled by this one, so it is atomic. The plain variables
    // next to it are written before the flag is set and read after it was seen, which orders the
    // accesses.
    std::atomic<bool> backgroundDone{false};
    bool backgroundOnMain = true;
    std::string backgroundBody;
    QelSecuredURLConnection::SendAsynchronousRequest(
        RequestTo(trusted.Url("/page")),
        [&](std::shared_ptr<NSURLResponse>, QelSecuredURLConnection::Data data, std::shared_ptr<NSError> error) {
            backgroundOnMain = IsMainThread();
            backgroundBody = Text(data) + (error != nullptr ? " error" : "");
            // Set last on purpose: once the flag is seen, the values above are complete.
            backgroundDone = true;
        });

    // These can be plain variables because this completion runs inside runOnce() on the thread
    // that also reads them.
    bool mainDone = false, mainOnMain = false;
    std::shared_ptr<NSError> mainError;
    // Data and response start out set, so the null checks at the end show that the completion
    // handed over null and did not just stay silent.
    QelSecuredURLConnection::Data mainData = std::make_shared<const std::vector<uint8_t>>();
    std::shared_ptr<NSURLResponse> mainResponse = std::make_shared<NSURLResponse>();
    QelSecuredURLConnection::SendAsynchronousRequestCompletionOnMainThred(
        RequestTo(untrusted.Url("/page")), [&](std::shared_ptr<NSURLResponse> response,
                                               QelSecuredURLConnection::Data data, std::shared_ptr<NSError> error) {
            mainOnMain = IsMainThread();
            mainResponse = response;
            mainData = data;
            mainError = error;
            mainDone = true;
        });

    // Longer than the 20 second timeout of the requests, so a stalled exchange reports its own
    // error before the loop gives up.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((!mainDone || !backgroundDone) && std::chrono::steady_clock::now() < deadline)
    {
        // The main-thread completion is delivered by this loop. Blocking on a flag instead would
        // keep it from arriving.
        NSRunLoop::mainRunLoop().runOnce();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Checked before the background results are read, since without the flag the other thread
    // could still be writing them.
    ASSERT_TRUE(backgroundDone);
    EXPECT_FALSE(backgroundOnMain);
    EXPECT_EQ(backgroundBody, "page");
    ASSERT_TRUE(mainDone);
    EXPECT_TRUE(mainOnMain);
    EXPECT_EQ(mainResponse, nullptr);
    EXPECT_EQ(mainData, nullptr);
    ASSERT_NE(mainError, nullptr);
    EXPECT_EQ(mainError->code, NSURLErrorCancelled);
}

// A credential for a trust the evaluation accepted does not switch the transfer's own check off:
// the server reached must pass it as well.
class AcceptingDelegate : public NSURLConnectionDataDelegate
{
public:
    void connectionWillSendRequestForAuthenticationChallenge(NSURLConnection&,
                                                             NSURLAuthenticationChallenge& challenge) override
    {
        // Marks the trust as evaluated without any evaluation, so the credential made from it is
        // accepted at the challenge. What still stands between the client and the self-signed host
        // is the transfer's own check.
        challenge.protectionSpace().serverTrust->evaluated = true; // as if another server had been judged
        challenge.useCredential(NSURLCredential::credentialForTrust(challenge.protectionSpace().serverTrust));
    }
    void connectionDidFailWithError(NSURLConnection&, const NSError& error) override { failure = error.code; }
    void connectionDidFinishLoading(NSURLConnection&) override { finished = true; }
    // Atomic because the callbacks run on the delegate queue while the test thread reads the
    // values.
    std::atomic<long> failure{0};
    std::atomic<bool> finished{false};
};

TEST_F(QelSecuredURLConnectionTest, EvaluatedTrustKeepsTheTransferChecking)
{
    LoopbackHttpHost host(Transport::HttpsSelfSigned);
    host.Serve("GET", "/page", HttpResponse{200, "text/plain", "page"});
    auto delegate = std::make_shared<AcceptingDelegate>();
    RunOnDelegateQueue(RequestTo(host.Url("/page")), delegate);
    EXPECT_FALSE(delegate->finished);
    // The code differs from the NSURLErrorCancelled of the refusal test. There the challenge was
    // cancelled; here it was answered, and the transfer failed on the certificate afterwards.
    EXPECT_EQ(delegate->failure, NSURLErrorServerCertificateUntrusted);
    EXPECT_EQ(host.RequestCount(), 0u);
}

// The other answers to a password challenge on a delegate queue: a credential sends the request
// again with it; going on without one makes the 401 the answer.
class PasswordDelegate : public NSURLConnectionDataDelegate
{
public:
    explicit PasswordDelegate(bool giveCredential) : m_GiveCredential(giveCredential) {}
    // One method receives both kinds of challenge. On an https host the server trust comes first,
    // and it is passed to the default handling without being counted, so challenges holds password
    // challenges only.
    void connectionWillSendRequestForAuthenticationChallenge(NSURLConnection&,
                                                             NSURLAuthenticationChallenge& challenge) override
    {
        const NSURLProtectionSpace& space = challenge.protectionSpace();
        if (space.authenticationMethod == NSURLAuthenticationMethodServerTrust)
        {
            challenge.performDefaultHandling();
            return;
        }
        realm = space.realm;
        ++challenges;
        // The credential is offered once. If the server refused it, previousFailureCount() would
        // be above zero and the 401 would be accepted as the answer, which avoids an endless
        // exchange of the same password.
        if (m_GiveCredential && challenge.previousFailureCount() == 0)
            challenge.useCredential(
                NSURLCredential::credentialWithUser("ann", "s3cret", NSURLCredentialPersistenceNone));
        else
            challenge.continueWithoutCredential();
    }
    void connectionDidReceiveResponse(NSURLConnection&, const std::shared_ptr<NSURLResponse>& response) override
    {
        // A status of 0 would mean that the response was not an HTTP one, so the cast is not made
        // in that case.
        status = response->isHTTP() ? static_cast<const NSHTTPURLResponse&>(*response).statusCode() : 0;
    }
    void connectionDidReceiveData(NSURLConnection&, std::vector<uint8_t>& data) override
    {
        // Appends, because a body may arrive in several parts.
        body.append(data.begin(), data.end());
    }
    void connectionDidFailWithError(NSURLConnection&, const NSError& error) override { failure = error.code; }
    void connectionDidFinishLoading(NSURLConnection&) override { finished = true; }

    std::string realm, body;
    // Plain fields are enough here: the test reads them after RunOnDelegateQueue() has waited for
    // the queue.
    int challenges = 0, status = 0;
    long failure = 0;
    bool finished = false;

private:
    bool m_GiveCredential;
};

TEST_F(QelSecuredURLConnectionTest, PasswordChallengeOnADelegateQueueTakesACredentialOrGivesThe401)
{
    LoopbackHttpHost host(Transport::HttpsCaSigned);
    ASSERT_GT(host.Port(), 0);
    // The route answers by the header alone, so the same path gives 401 or 200 depending on
    // whether the credential came along.
    host.Route("GET", "/private", [](const servers::HttpRequest& request) {
        // "ann:s3cret" in Base64.
        if (request.Header("Authorization") == "Basic YW5uOnMzY3JldA==")
            return HttpResponse{200, "text/plain", "welcome"};
        return PasswordAsked();
    });
    struct Case
    {
        const char* name;
        bool giveCredential;
        int status;
        const char* body;
        size_t requests;
    };
    // With the credential the first request gets the 401 and the second one, carrying the header,
    // gets the 200: 2 requests. Without it the first reply is final: 1 request and the body of the
    // 401.
    const Case cases[] = {
        {"credential", true, 200, "welcome", 2},
        {"without credential", false, 401, "log in first", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both cases share the host, so the earlier count is subtracted: the second case starts at
        // 2 and ends at 3, a difference of 1.
        const size_t before = host.RequestCount();
        auto delegate = std::make_shared<PasswordDelegate>(c.giveCredential);
        RunOnDelegateQueue(RequestTo(host.Url("/private")), delegate);
        EXPECT_EQ(delegate->challenges, 1);
        EXPECT_EQ(delegate->realm, "members");
        // Going on without a credential is not an error on this path, unlike in the synchronous
        // form, which cancels the challenge and reports a failure.
        EXPECT_EQ(delegate->failure, 0);
        EXPECT_TRUE(delegate->finished);
        EXPECT_EQ(delegate->status, c.status);
        // In the credential case the body is exactly "welcome", so the text of the first 401 must
        // not have been passed to the delegate.
        EXPECT_EQ(delegate->body, c.body);
        EXPECT_EQ(host.RequestCount() - before, c.requests);
    }
}
} // namespace
