/*
 * Asks the server for a recommendation message and, for the type "sms", opens the system's message
 * composer with the text it returns. The request keeps its type in the object, and the loader
 * gathers the reply and passes it to answered(), which checks it and shows the composer over the
 * topmost view controller. This object is also the composer's delegate and closes it when the
 * player is done. A bad address, a failed connection or an unusable reply ends quietly, with no
 * report to the caller.
 */
#include "platform/services/QelPellow/PellowRecommendNetwork.h"

#include "platform/services/QelActiveUser/ActiveUser/ActiveUser.h"
#include "platform/services/QelCommonModule/QelCommonData.h"
#include "platform/services/QelPellow/Pellow.h"
#include "stand-ins/uikit/URLLoading.h"

namespace
{
// An absent value and one that is no text both give an empty text, so the request body keeps all
// its keys.
std::string CommonText(const nlohmann::json& common, const char* key)
{
    const auto found = common.find(key);
    return found != common.end() && found->is_string() ? found->get<std::string>() : std::string();
}

struct Loader : NSURLConnectionDataDelegate
{
    std::function<void(const std::string&)> done;
    std::string body;
    void connectionDidReceiveData(NSURLConnection&, std::vector<uint8_t>& data) override
    {
        if (body.size() + data.size() <= Pellow::kMaxReplyBytes)
            body.append(data.begin(), data.end());
    }
    void connectionDidFinishLoading(NSURLConnection&) override
    {
        // The callback is moved into a local before it runs, so it does not depend on the member
        // meanwhile; the test skips a loader that has none.
        if (auto d = std::move(done))
            d(body);
    }
    // A failure drops the callback, so answered() is not run and the player sees nothing.
    void connectionDidFailWithError(NSURLConnection&, const NSError&) override { done = nullptr; }
};
} // namespace

// The loader's callback holds this object as a plain pointer, so the connection is stopped before
// the object goes.
PellowRecommendNetwork::~PellowRecommendNetwork()
{
    if (m_Connection)
        m_Connection->cancel();
}

// The braces make a JSON object only because each element is a pair that starts with a text; one
// element of another shape would turn the whole into an array.
nlohmann::json PellowRecommendNetwork::requestBody(const std::string& did, const std::string& uid,
                                                   const std::string& eventId, const std::string& type)
{
    const nlohmann::json common = QelCommonData::getQelCommonDictionary();
    return {{"appid", QelCommonData::getAppID()},
            {"did", did},
            {"uid", uid},
            {"eventid", eventId},
            {"mac", QelCommonData::getMacAddress()},
            {"type", type},
            {"devicetype", CommonText(common, "device")},
            {"lan", CommonText(common, "language")},
            {"con", CommonText(common, "country")},
            {"osver", CommonText(common, "osversion")},
            {"appver", CommonText(common, "appversion")},
            {"libver", Pellow::kVersion}};
}

void PellowRecommendNetwork::requestRecommendNetworkUrl(const std::string& url, const std::string& did,
                                                        const std::string& uid, const std::string& eventId,
                                                        const std::string& type)
{
    // Kept because answered() gets only the body and must still know which kind of message was
    // asked for.
    m_MessagingType = type;
    std::shared_ptr<NSURL> address = NSURL::URLWithString(url);
    if (!address)
        return;
    const std::string text =
        requestBody(did, uid, eventId, type).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    NSMutableURLRequest request(address);
    request.setHTTPMethod("POST");
    request.setValueForHTTPHeaderField("text/xml", "Content-Type");
    request.setTimeoutInterval(10);
    request.setHTTPBody(std::vector<uint8_t>(text.begin(), text.end()));
    auto loader = std::make_shared<Loader>();
    loader->done = [this](const std::string& body) { answered(body); };
    m_Loader = loader;
    // The earlier connection is stopped before the new one takes its place, so one recommendation
    // request at most is under way.
    if (m_Connection)
        m_Connection->cancel();
    m_Connection = NSURLConnection::connectionWithRequest(request, loader);
}

void PellowRecommendNetwork::answered(const std::string& body)
{
    // Only an object whose "error" is the number 0 and whose "msg", when given, is a text: any
    // other reply shows nothing (a number past a long long's range is no 0; a "msg" of another
    // type is a broken reply, not an empty message).
    const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    // For example {"error": 0} passes, while {"error": "0"} and {"error": 3} stop here. contains()
    // comes first because [] on a const object needs the key to exist.
    if (!reply.is_object() || !reply.contains("error") || !reply["error"].is_number() ||
        qel::WholeNumber(reply["error"], -1) != 0)
        return;
    // A reply without "msg" passes too, and the composer then opens with an empty text.
    const auto message = reply.find("msg");
    if (message != reply.end() && !message->is_string())
        return;
    // A type other than "sms" ends here even with a good reply. The composer may be shown only on
    // a device that can send texts, so this is asked before one is made.
    if (m_MessagingType != "sms" || !MFMessageComposeViewController::canSendText())
        return;
    UIViewController* top = GetTopMostViewController();
    if (top == nullptr)
        return;
    auto composer = std::make_shared<MFMessageComposeViewController>();
    composer->body = message != reply.end() ? message->get<std::string>() : std::string();
    composer->messageComposeDelegate = this;
    top->presentViewController(composer, true, nullptr);
}

void PellowRecommendNetwork::messageComposeViewControllerDidFinishWithResult(MFMessageComposeViewController& composer,
                                                                             MessageComposeResult)
{
    // The composer does not close itself, so its delegate has to dismiss it. Sent, cancelled and
    // failed messages are treated alike, and the delegate is cleared first so that no further call
    // comes here from this composer.
    composer.messageComposeDelegate = nullptr;
    composer.dismissViewControllerAnimated(true, nullptr);
}
