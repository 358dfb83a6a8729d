/*
 * Sends one POST at a time to the notice server and turns its end into one of two delegate calls,
 * a parsed object or a failure. requestNetwork drops any request under way, builds the body from
 * the arguments and the device's data, and starts a connection that reports to a Loader. The
 * Loader gathers the bytes and gives up its pointer to the network before handing over the
 * outcome, so a request reports at most once. A failure to start is reported from inside
 * requestNetwork, so callers must have their state and delegate ready before calling it.
 */
#include "platform/services/QelPellow/PellowNetwork.h"

#include "platform/services/QelCommonModule/QelCommonData.h"
#include "platform/services/QelPellow/Pellow.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/UIKit.h"
#include "stand-ins/uikit/URLLoading.h"

// The connection's delegate: gathers the body and hands the outcome to its network while that
// network still wants it.
class PellowNetwork::Loader : public NSURLConnectionDataDelegate
{
public:
    // The owner is a plain pointer. The connection may keep the loader longer than the network
    // lives, so the network must detach it before going away.
    explicit Loader(PellowNetwork* owner) : m_Owner(owner) {}
    void detach() { m_Owner = nullptr; }

    void connectionDidReceiveData(NSURLConnection& connection, std::vector<uint8_t>& data) override
    {
        if (m_Owner == nullptr)
            return;
        // Tested before appending, so the body never grows past the limit: exactly 8388608 bytes
        // are accepted, one more fails the request.
        if (m_Body.size() + data.size() > Pellow::kMaxReplyBytes)
        {
            connection.cancel();
            // The connection must not be used after this, as failed() drops the network's hold on
            // it.
            fail();
            return;
        }
        m_Body.append(data.begin(), data.end());
    }
    void connectionDidFinishLoading(NSURLConnection&) override
    {
        if (PellowNetwork* owner = take())
            owner->finished(m_Body);
    }
    void connectionDidFailWithError(NSURLConnection&, const NSError&) override { fail(); }

private:
    // Empties the pointer before the owner is called, so a second ending, or data arriving after a
    // failure, finds no owner and does nothing.
    PellowNetwork* take()
    {
        PellowNetwork* owner = m_Owner;
        m_Owner = nullptr;
        return owner;
    }
    void fail()
    {
        if (PellowNetwork* owner = take())
            owner->failed();
    }

    PellowNetwork* m_Owner;
    std::string m_Body;
};

PellowNetwork::PellowNetwork() = default;

PellowNetwork::~PellowNetwork()
{
    cancel();
}

// The loader is detached first, so that whatever the connection still delivers while it is
// cancelled reaches nobody. Calling this with nothing under way does nothing.
void PellowNetwork::cancel()
{
    if (m_Loader)
        m_Loader->detach();
    if (m_Connection)
        m_Connection->cancel();
    m_Loader.reset();
    m_Connection.reset();
}

// Swaps only when the bounds are still given in portrait order: 375 x 667 in landscape becomes 667
// x 375, while 667 x 375 stays. Fractions of a point are cut off.
std::pair<int, int> PellowNetwork::screenSize()
{
    const CGRect bounds = UIScreen::mainScreen()->bounds();
    int width = static_cast<int>(bounds.size.width);
    int height = static_cast<int>(bounds.size.height);
    const UIInterfaceOrientation orientation = UIApplication::sharedApplication()->statusBarOrientation();
    const bool landscape =
        orientation == UIInterfaceOrientationLandscapeLeft || orientation == UIInterfaceOrientationLandscapeRight;
    if (landscape && width < height)
        std::swap(width, height);
    return {width, height};
}

nlohmann::json PellowNetwork::requestBody(const std::string& action, const std::string& did,
                                          const std::string& uidCheckMsg, const std::optional<std::string>& vid,
                                          const std::string& additionalInfo, int showType)
{
    const nlohmann::json common = QelCommonData::getQelCommonDictionary();
    // A value that is missing or no text is sent as an empty one, so the body has the same keys on
    // every device.
    auto commonText = [&](const char* key) {
        return common.contains(key) && common[key].is_string() ? common[key].get<std::string>() : std::string();
    };
    const auto [width, height] = screenSize();
    nlohmann::json body = nlohmann::json::object();
    body["appid"] = QelCommonData::getAppID();
    body["uidcheckmsg"] = uidCheckMsg;
    body["lan"] = commonText("language");
    body["con"] = commonText("country");
    body["width"] = width;
    body["height"] = height;
    body["devicetype"] = commonText("device");
    body["appver"] = commonText("appversion");
    body["osver"] = commonText("osversion");
    body["libver"] = Pellow::kVersion;
    body["act"] = action;
    body["did"] = did;
    body["mac"] = QelCommonData::getMacAddress();
    body["mcc"] = QelCommonData::getMobileCountryCode();
    body["mnc"] = QelCommonData::getMobileNetworkCode();
    body["additionalInfo"] = additionalInfo;
    body["vid"] = vid.value_or(Pellow::kNoVisitorId);
    body["showtype"] = showType;
    return body;
}

void PellowNetwork::requestNetwork(const std::string& action, const std::string& did, const std::string& uidCheckMsg,
                                   const std::optional<std::string>& vid, const std::string& additionalInfo,
                                   int showType, const std::string& url)
{
    // Without this, an answer to the earlier request could be taken for the answer to this one.
    cancel();
    // Ids and info come from the game and may hold invalid UTF-8, which is replaced here because
    // dump() would otherwise throw.
    const std::string text = requestBody(action, did, uidCheckMsg, vid, additionalInfo, showType)
                                 .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::shared_ptr<NSURL> address = NSURL::URLWithString(url);
    if (!address)
    {
        failed();
        return;
    }
    NSMutableURLRequest request(address);
    request.setHTTPMethod("POST");
    request.setValueForHTTPHeaderField("text/xml", "Content-Type");
    request.setTimeoutInterval(15.0);
    request.setHTTPBody(std::vector<uint8_t>(text.begin(), text.end()));
    m_Loader = std::make_shared<Loader>(this);
    m_Connection = NSURLConnection::connectionWithRequest(request, m_Loader);
    if (!m_Connection)
    {
        m_Loader.reset();
        failed();
    }
}

void PellowNetwork::finished(const std::string& body)
{
    // Dropped before the delegate is told: the delegate may start a new request, and a reset after
    // that would drop the new connection. The body belongs to the loader, which m_Loader still
    // holds, and it is parsed into a local before the delegate can replace that loader.
    m_Connection.reset();
    const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    if (!reply.is_object())
    {
        NSLog("Pellow: the notice server's reply is no JSON object");
        failed();
        return;
    }
    if (m_Delegate != nullptr)
        m_Delegate->pellowNetworkConnectionDidFinishLoading(reply);
}

void PellowNetwork::failed()
{
    // Reset first for the same reason as in finished(): the delegate may ask again at once.
    m_Connection.reset();
    if (m_Delegate != nullptr)
        m_Delegate->pellowNetworkDidFail();
}
