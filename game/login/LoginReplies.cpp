#include "game/login/LoginReplies.h"

#include "game/login/LoginScreen.h"
#include "game/login/PartytrackManager.h"
#include "game/login/QelPellowManager.h"
#include "game/messages/LoginRules.h" // ReadEventDates, ServerDateFollowUp
#include "game/messages/ReplyTable.h"
#include "game/player/AccountReplies.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/player/ServerLink.h"
#include "game/ui-widgets/boxes/DupLoginPopup.h"
#include "game/ui-widgets/scenes/GameCenterManager.h"
#include "game/ui-widgets/scenes/GooglePlayManager.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/services/Debug.h"

#include <exception>
#include <string>

namespace game
{
namespace
{
// The account's level on the platforms' achievements (`bInit`: as their initial value).
void ReportRankAchievements(int32_t level, bool bInit)
{
    GooglePlayManager::get_Instance()->CheckRankAchievement(level, bInit);
    GameCenterManager::get_Instance()->CheckRankAchievement(level, bInit);
}

void OnRecv_SC_AllBasicData(SC_AllBasicData* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!ServerLink::ReplyFrameOf<SC_AllBasicData>(attachedInfoStartOffset, frame, length))
        return;
    PlayerState& P = PlayerState::Instance();
    ReplyOutcomes out;
    ApplyAllBasicData(*msg, frame, length, P.assets, P.inventory, out);
    ApplyAccountModesAndClub(*msg, P.matches, P.clubs, out);
    // The whole account arrived: the main page asks again at once.
    ServerLink::Screens::ClearTmReqMainPageMsgs();
    // The home level as the platforms' achievements' initial value.
    ReportRankAchievements(P.assets.get_Level(), true);
    // From here the refill timers run in the asset manager's fixed step.
    PlayerAssetManagerBehaviour::get_Instance();
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_SetNickName(SC_SetNickName* msg)
{
    PlayerState& P = PlayerState::Instance();
    const bool accepted = ApplySetNickName(*msg, P.assets);
    // The verdict is the login screen's to show; elsewhere the stored nickname is all.
    if (!LoginScreen::Exists())
        return;
    if (!accepted)
    {
        LoginScreen::OpenErrorBox(msg->result);
        return;
    }
    QelPellowManager::get_Instance()->ShowEvent(false);
    LoginScreen::ShowScreenButton();
}

void OnRecv_SC_Tutorial_Reset(SC_Tutorial_Reset*)
{
    // The scene change starts first; the reset session then waits for the title screen's login.
    LoadSceneManager::get_Instance()->LoadScene(eSCENE::LOGIN);
    ServerLink::Screens::Initialize();
}

void OnRecv_SC_UpdateUserExp(SC_UpdateUserExp* msg)
{
    PlayerState& P = PlayerState::Instance();
    ReplyOutcomes out;
    const uint16_t oldLevel = P.assets.get_Level();
    ApplyUpdateUserExp(*msg, P.assets, out);
    // A new level reaches the platforms' achievements (not as the initial value), then the ad
    // tracker, which sends only on a milestone level.
    if (P.assets.get_Level() != oldLevel)
    {
        ReportRankAchievements(P.assets.get_Level(), false);
        PartytrackManager::get_Instance()->SendEventLv(P.assets.get_Level());
    }
    ServerLink::Screens::CarryOut(out);
}

// The server's date and its event schedule: the client's clock, the events of the listed kind,
// and what the schedule asks of the lobby.
void OnRecv_SC_ServerDate(SC_ServerDate* msg, int32_t attachedInfoStartOffset)
{
    try
    {
        ServerLink::Screens::SetServerClock(ServerDateOf(msg));
    }
    catch (const std::exception& e)
    {
        // A date out of range keeps the clock as it was; the schedule is still read.
        KestoEngine::Debug::Log(brask::String::New(std::string("The server date cannot be read: ") + e.what()));
    }
    // The schedule (kind 0) replaces every event, another kind the events of its kind.
    PlayerAssetManager& assets = PlayerAssetManager::get_Instance();
    assets.RemoveEventDateInfo(static_cast<eSCHEDULE>(msg->list_num));
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (ServerLink::ReplyFrameOf<SC_ServerDate>(attachedInfoStartOffset, frame, length))
        for (const ServerEventDate& d : ReadEventDates(msg, frame, length))
        {
            EventDate event;
            event.EventDateInfo = d.record;
            event.StartTime = d.start;
            event.EndTime = d.end;
            assets.EventDateList.push_back(event);
        }
    switch (ServerDateFollowUp(msg))
    {
        case eServerDateFollowUp::OpenGoldPage:
            if (LobbyScreen* lobby = LobbyScreen::get_Instance())
            {
                if (lobby->get_ShopSubMenuShown())
                    lobby->ShopOpenBuyGoldPage();
                else
                    lobby->ConfirmOpenBuyGoldPage();
            }
            break;
        case eServerDateFollowUp::LoadSchedule:
            if (LobbyScreen* lobby = LobbyScreen::get_Instance())
                lobby->LoadSpecialSchedule();
            break;
        case eServerDateFollowUp::None: break;
    }
}

void OnRecv_SC_Dup_Login(SC_Dup_Login*)
{
    // Under the screen's first active anchor, in front of the boxes.
    DupLoginPopup::Show();
}

// Accepted; the review answer's fields are not read.
void OnRecv_SC_Review(SC_Review*) {}
} // namespace

void InstallLoginReplies()
{
    InstallReply<&OnRecv_SC_AllBasicData>(GameReplies());
    InstallReply<&OnRecv_SC_SetNickName>(GameReplies());
    InstallReply<&OnRecv_SC_Tutorial_Reset>(GameReplies());
    InstallReply<&OnRecv_SC_UpdateUserExp>(GameReplies());
    InstallReply<&OnRecv_SC_ServerDate>(GameReplies());
    InstallReply<&OnRecv_SC_Dup_Login>(GameReplies());
    InstallReply<&OnRecv_SC_Review>(GameReplies());
}
} // namespace game
