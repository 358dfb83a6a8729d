// NetworkManager's own part of the match and mode replies: the main page's refresh cool time, the
// small requests the screens make through the client, the shortage boxes' way to the premium
// currency page, and the arena's dummy load, which may resume the client's resend of its held
// requests. The replies of the matches, the colosseum, the league, the arena and the shop are
// handled by their libraries (game/player, game/match, game/shop, game/ui-widgets/scenes).
#include <string>

#include "game/messages/Messages.gen.h"
#include "game/network/NetworkManager.h"
#include "game/player/MatchManager.h"
#include "game/player/PvpModeReplies.h"
#include "game/player/AllStarReplies.h"
#include "game/player/ScreenServices.h"
#include "game/player/ShopRequests.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
void Log(const std::string& line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
}
} // namespace

// ---- The main page's refresh cool time and the small requests -------------------------------

bool NetworkManager::IsTmReqMainPageMsgs()
{
    if (!m_HasNextTmReqMainPageMsgs)
        return true;
    return !(System::DateTime::get_Now() < m_NextTmReqMainPageMsgs);
}

void NetworkManager::ResetTmReqMainPageMsgs()
{
    m_NextTmReqMainPageMsgs = System::DateTime::get_Now().AddSeconds(c_nReqMainPageMsgsCoolTm);
    m_HasNextTmReqMainPageMsgs = true;
}

void NetworkManager::ClearTmReqMainPageMsgs(std::optional<MSG_COMMAND> recvMsgCmd)
{
    if (recvMsgCmd.has_value())
        switch (*recvMsgCmd)
        {
            case MSG_COMMAND::SC_DISPLAY:
            case MSG_COMMAND::SC_DEFAULT_PACKAGE:
            case MSG_COMMAND::SC_UPDATE_BOSSMILEAGE:
            case MSG_COMMAND::SC_PING: return;
            default: break;
        }
    m_HasNextTmReqMainPageMsgs = false;
}

void NetworkManager::ReqBossPoint(std::optional<bool> bCompleteCoolTm)
{
    const bool allowed = bCompleteCoolTm.has_value() ? *bCompleteCoolTm : IsTmReqMainPageMsgs();
    if (allowed)
        ReqSendMsg(CS_RequestBossMileage::New(), false);
}

void NetworkManager::ReqRefreshSpecialMatch()
{
    ReqSendMsg(BuildRefreshSpecialMatch(), false);
}

void NetworkManager::ReqAllStarList()
{
    ReqSendMsg(BuildAllStarList(), false);
}

void NetworkManager::ReqVipStoreBuyable()
{
    ReqSendMsg(BuildVipStoreBuyable(), false);
}

void NetworkManager::BackPVPLeagueScene()
{
    if (LobbyScreen* lobby = LobbyScreen::get_Instance())
        lobby->onGotoBack();
    ReqSendMsg(BuildGalaxyInfo(), false);
}

void NetworkManager::GoToBuyCashPage()
{
    if (LobbyScreen* lobby = LobbyScreen::get_Instance())
        lobby->OpenBuyCashPage();
}

System::Action* NetworkManager::BuyCashPageAction(uint16_t reply)
{
    for (auto& [id, action] : m_BuyCashPageActions)
    {
        if (id == reply && action.Get() != nullptr)
            return action.Get();
        if (action.Get() != nullptr)
            continue;
        id = reply;
        action = static_cast<System::Action*>(System::MulticastDelegate::Create(
            System::Action::StaticClass(), this,
            brask_class_get_method_from_name(NetworkManager::StaticClass(), "GoToBuyCashPage", 0)));
        return action.Get();
    }
    Log("No kept action left for the shortage box of reply " + std::to_string(reply));
    return nullptr;
}

// ---- The arena's dummy load --------------------------------------------------------------

void NetworkManager::OnRecv_SC_ArenaDummyLoad(SC_ArenaDummyLoad* msg)
{
    if (msg->client_checksum == kArenaSettleHeld)
        StartCoroutine(brask::String::New("ReSendMsgCoroutine"));
    else if (msg->client_checksum == kArenaSettleStored)
    {
        if (msg->error_code == 0)
            MatchManager::SendCompleteFailMsgGalaxyArena();
        else
            MatchManager::SendCompleteFailMsgGalaxyArenaLose();
    }
}

void NetworkManager::RegisterModeReplyHandlers(brask::ClassBuilder<NetworkManager>& c)
{
    c.Method("ReqRefreshSpecialMatch", &NetworkManager::ReqRefreshSpecialMatch)
        .Method("BackPVPLeagueScene", &NetworkManager::BackPVPLeagueScene)
        .Method("GoToBuyCashPage", &NetworkManager::GoToBuyCashPage)
        .Method("OnRecv_SC_ArenaDummyLoad", &NetworkManager::OnRecv_SC_ArenaDummyLoad);
}
} // namespace game
