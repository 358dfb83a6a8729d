// Fuzz target: the JSON replies the platform services take from the network. Each input is read
// as the notice server's reply (the notice module parses it as its network does and hands an
// object to the core: the badge list stored and reported, the views chosen and shown, their pages
// on a closed loopback port), as the active-user gateway's deciphered "get_config" reply (the
// terms' status, the agreement stored), as the notice pages' messenger reply (the text-message
// composer shown for a good one) and as the push notification the app was launched from (its
// confirmation asked for).
// Seeds: replies in the shapes the loopback platform host and the services' tests send.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/Common/FuzzTarget.h"
#include "fuzz/Platform/PlatformFuzzShell.h"
#include "platform/services/QelActiveUser/UserAgree/AgreementData.h"
#include "platform/services/QelActiveUser/UserAgree/AgreementUtil.h"
#include "platform/services/QelPellow/Pellow.h"
#include "platform/services/QelPellow/PellowRecommendNetwork.h"
#include "platform/services/QelPush/TokenSenderDelegate.h"
#include "stand-ins/uikit/MediaPicking.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/UIKit.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"

namespace
{
constexpr long long kNoon = kPlatformFuzzNoon;

size_t g_NoticeReplies = 0; // replies the notice core took (JSON objects)
size_t g_Statuses[5] = {};  // get_config statuses 0..4
size_t g_Codes = 0;         // result codes the notice module reported
size_t g_Composers = 0;     // messenger replies that showed the composer

void CountCode(int)
{
    ++g_Codes;
}

std::shared_ptr<UIWindow> g_Window;

std::vector<uint8_t> Bytes(const nlohmann::json& document)
{
    const std::string text = document.dump();
    return std::vector<uint8_t>(text.begin(), text.end());
}

nlohmann::json View(const std::string& kind, const std::string& pid, const std::string& board)
{
    return {{"url", "http://127.0.0.1:9/page/" + pid},
            {"board", board},
            {"webview_type", kind},
            {"pid", pid},
            {"margin", 10},
            {"wratio", 9}};
}

// The reply with every text that could name a host (one with ':' or '/') pointed at a closed
// loopback port: the views the core shows load their pages at once, and a fuzzed host name must
// never reach the machine's name service or the network.
nlohmann::json KeptOnThisMachine(nlohmann::json value)
{
    if (value.is_string())
    {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.find_first_of(":/") != std::string::npos)
            value = "http://127.0.0.1:9/page/" + std::to_string(text.size());
    }
    else if (value.is_structured())
        for (nlohmann::json& member : value)
            member = KeptOnThisMachine(std::move(member));
    return value;
}

nlohmann::json NoticeReply(int show, int type, const nlohmann::json& views)
{
    return {{"error", 0},   {"errormsg", ""},        {"show", show},
            {"type", type}, {"count", views.size()}, {"webview", views}};
}
} // namespace

void KestoFuzzInitialize()
{
    StartPlatformFuzzShell();
    g_Window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
    g_Window->setRootViewController(std::make_shared<UIViewController>());
    g_Window->makeKeyAndVisible();
    uikit::MediaScenario media;
    media.canSendText = true;
    uikit::SetMediaScenario(media);
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    uikit::ClearUserDefaults();
    Pellow::resetForTesting();
    Pellow::setResultCallback(&CountCode);
    AgreementData::resetAgreementData();

    // The notice server's reply, as its network parses it: only an object reaches the core.
    const nlohmann::json reply = nlohmann::json::parse(data, data + size, nullptr, false);
    if (reply.is_object())
    {
        ++g_NoticeReplies;
        Pellow::getInstance().pellowNetworkConnectionDidFinishLoading(KeptOnThisMachine(reply));
        // What a later start reads of what the reply left stored.
        for (int code : {-20, -21, -22})
            Pellow::getInstance().getBadgeType(code);
        Pellow::getInstance().deleteExpiredPID();
        NSRunLoop::mainRunLoop().settle();
    }

    // The gateway's deciphered reply (any JSON value: the gateway's network hands on what parses).
    if (!reply.is_discarded())
    {
        const nlohmann::json status = AgreementUtil::configDataSave(reply);
        const long long code = status.value("status", -1LL);
        if (code < 0 || code > 4)
            __builtin_trap(); // the status dictionary names one of its five statuses
        ++g_Statuses[code];
        AgreementData::loadAgreementData();
    }
    // The messenger's reply to a text-message recommendation (its request went to a closed port).
    {
        PellowRecommendNetwork recommend;
        recommend.requestRecommendNetworkUrl("http://127.0.0.1:9/api/messenger/", "4711", "12345", "ev-1", "sms");
        recommend.answered(std::string(reinterpret_cast<const char*>(data), size));
        UIViewController* root = g_Window->rootViewController();
        if (auto* composer = dynamic_cast<MFMessageComposeViewController*>(root->presentedViewController()))
        {
            ++g_Composers;
            uikit::FinishMessageCompose(*composer, MessageComposeResultCancelled);
        }
        NSRunLoop::mainRunLoop().settle();
    }

    // The push notification the app was launched from.
    if (reply.is_object())
    {
        TokenSenderDelegate::sharedInstance().defaultActionOnLaunch(reply);
        NSRunLoop::mainRunLoop().settle();
    }
    Pellow::resetForTesting();
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    const nlohmann::json twoViews =
        nlohmann::json::array({View("main", "p-main", "custom"), View("event", "p-2", "full")});
    const nlohmann::json badge = nlohmann::json::array(
        {{{"act", "event"}, {"showtype", -11}, {"startdate", kNoon - 60}, {"term", 30}, {"badgetype", "new"}},
         {{"act", "notice"}, {"showtype", -12}, {"startdate", kNoon + 60}, {"term", 5}}});
    std::vector<std::vector<uint8_t>> seeds;
    seeds.push_back(Bytes(NoticeReply(1, 1, twoViews)));
    seeds.push_back(Bytes(NoticeReply(0, 1, nlohmann::json::array())));
    nlohmann::json withBadge = NoticeReply(1, 3, twoViews);
    withBadge["badge"] = badge;
    seeds.push_back(Bytes(withBadge));
    seeds.push_back(Bytes({{"badge", badge}}));
    seeds.push_back(Bytes({{"error", 3}, {"errormsg", "denied"}, {"webview", nlohmann::json::array()}}));
    // The gateway's get_config replies: the terms shown, only their address, a notice, an extra
    // agreement.
    const nlohmann::json shown = {{"show", 1}, {"version", 3}, {"review_url", "r1"}, {"title", "Terms"}};
    seeds.push_back(Bytes({{"agreement", shown}}));
    seeds.push_back(Bytes({{"notice", nullptr}, {"agreement", {{"show", 0}, {"review_url", "r0"}}}}));
    seeds.push_back(Bytes({{"notice", {{"title", "t"}, {"action", 3}}}, {"agreement", shown}}));
    seeds.push_back(Bytes({{"agreement", shown}, {"agreement_ex", nullptr}, {"extra", {{"only", nullptr}}}}));
    // The messenger's replies, and launching notifications with the confirmation's id and type.
    seeds.push_back(Bytes({{"error", 0}, {"title", "T"}, {"msg", "Join me"}}));
    seeds.push_back(Bytes({{"error", 1}, {"msg", "M"}}));
    seeds.push_back(Bytes({{"aps", {{"alert", "Hi"}}}, {"qel", {{"id", 7}, {"t", 2}}}}));
    seeds.push_back(Bytes({{"qel", {{"id", "8"}}}}));
    return seeds;
}

bool KestoFuzzReplayReached()
{
    if (g_NoticeReplies > 0 && g_Statuses[1] > 0 && g_Statuses[4] > 0 && g_Composers > 0)
        return true;
    std::fprintf(stderr,
                 "notice replies %zu, get_config statuses 0:%zu 1:%zu 2:%zu 3:%zu 4:%zu, codes %zu, composers %zu\n",
                 g_NoticeReplies, g_Statuses[0], g_Statuses[1], g_Statuses[2], g_Statuses[3], g_Statuses[4], g_Codes,
                 g_Composers);
    return false;
}
