// NetworkManager's handlers of the club, friend-point, memo and Globe replies, the manager-info
// request, and the card growth replies. Each applies its reply to the holders and carries out
// what the reply asks, as the other player-state handlers do.
#include "game/messages/Messages.gen.h"
#include "game/network/NetworkManager.h"
#include "game/player/AccountReplies.h"
#include "game/player/ClubManager.h"
#include "game/player/PlayerState.h"

namespace game
{
void NetworkManager::ReqManagerInfo()
{
    ReqSendMsg(CS_ManagerInfo::New(), false);
}

void NetworkManager::OnRecv_SC_Club_Mem_ClubInfo(SC_Club_Mem_ClubInfo* msg)
{
    ApplyClubMemClubInfo(*msg, PlayerState::Instance().clubs);
}

void NetworkManager::OnRecv_SC_UpdateBuddyPoint(SC_UpdateBuddyPoint* msg)
{
    ApplyUpdateBuddyPoint(*msg, PlayerState::Instance().assets);
}

void NetworkManager::OnRecv_SC_MemoUpdate(SC_MemoUpdate* msg)
{
    ApplyMemoUpdate(*msg);
}

void NetworkManager::OnRecv_SC_UpdateGlobe(SC_UpdateGlobe* msg)
{
    ApplyUpdateGlobe(*msg, PlayerState::Instance().assets);
}

void NetworkManager::RegisterAccountReplyHandlers(brask::ClassBuilder<NetworkManager>& c)
{
    c.Method("ReqManagerInfo", &NetworkManager::ReqManagerInfo)
        .Method("OnRecv_SC_Club_Mem_ClubInfo", &NetworkManager::OnRecv_SC_Club_Mem_ClubInfo)
        .Method("OnRecv_SC_UpdateBuddyPoint", &NetworkManager::OnRecv_SC_UpdateBuddyPoint)
        .Method("OnRecv_SC_MemoUpdate", &NetworkManager::OnRecv_SC_MemoUpdate)
        .Method("OnRecv_SC_UpdateGlobe", &NetworkManager::OnRecv_SC_UpdateGlobe);
}
} // namespace game
