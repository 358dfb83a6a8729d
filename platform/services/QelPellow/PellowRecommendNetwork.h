#pragma once
// The recommendation behind the notice pages' "sendsms" and "sendemail" commands: the messenger
// request (pretty-printed JSON, "text/xml", 10 s) and, on a reply with "error" 0, the message
// composer with the reply's text ("msg"; the composer of this system has no subject line, so the
// "title" stays with the request). This system has no mail composer: "email" shows nothing.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "stand-ins/uikit/MediaPicking.h"

class NSURLConnection;

class PellowRecommendNetwork : public MFMessageComposeViewControllerDelegate
{
public:
    PellowRecommendNetwork() = default;
    PellowRecommendNetwork(const PellowRecommendNetwork&) = delete;
    PellowRecommendNetwork& operator=(const PellowRecommendNetwork&) = delete;
    // A request still in flight is cancelled: its reply would be handed to this object.
    ~PellowRecommendNetwork() override;
    static nlohmann::json requestBody(const std::string& did, const std::string& uid, const std::string& eventId,
                                      const std::string& type);
    void requestRecommendNetworkUrl(const std::string& url, const std::string& did, const std::string& uid,
                                    const std::string& eventId, const std::string& type);
    void messageComposeViewControllerDidFinishWithResult(MFMessageComposeViewController& composer,
                                                         MessageComposeResult) override;
    const std::string& messagingType() const { return m_MessagingType; }
    // The messenger's reply as its connection hands it on (any bytes): the composer for a good one.
    void answered(const std::string& body);

private:
    std::string m_MessagingType;
    std::shared_ptr<NSURLConnection> m_Connection;
    std::shared_ptr<void> m_Loader;
};
