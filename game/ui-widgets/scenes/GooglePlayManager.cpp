/*
 * Registers the inert game-service singleton with the class library and supplies the reply
 * handlers that sit beside it. InstallGameServiceReplies puts three handlers into the table from
 * GameReplies, and control then enters through that table when a reply arrives. A change-value
 * reply goes on to OnEvent, a completion reply is logged, and a colosseum reply updates
 * ColosseumManager before both game-service managers receive its best match. Since this class's
 * own OnEvent and CheckColosseumAchievement have empty bodies, an achievement can come only from
 * the GameCenterManager call.
 */
#include "game/ui-widgets/scenes/GooglePlayManager.h"

#include <string>

#include "game/messages/AccountMessages.gen.h" // SC_GC_Change_Value, SC_GC_Complete
#include "game/messages/ReplyTable.h"
#include "game/player/PvpModeReplies.h"
#include "game/player/ServerLink.h"
#include "scripting-api/services/Debug.h"

namespace game
{
// Each of the four fields gets a table object of its own, so after construction none of them is
// null and a lookup through them finds no entries.
void GooglePlayManager::Ctor()
{
    // The other platform's identifiers are not used here: the maps stay empty.
    m_AchievementRankIDs = IdTable::New();
    m_AchievementFriendIDs = IdTable::New();
    m_AchievementColosseumIDs = IdTable::New();
    m_EventIDs = IdTable::New();
}

void GooglePlayManager::Register(brask::ClassBuilder<GooglePlayManager>& c)
{
    using Self = GooglePlayManager;
    // Used for GetAchievementID alone, which needs no instance; the other methods are registered
    // without flags.
    constexpr uint32_t kStatic = BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC;
    c.Name("", "GooglePlayManager")
        .Constructor(&Self::Ctor)
        .Field("m_AchievementRankIDs", &Self::m_AchievementRankIDs, BRASK_FIELD_PRIVATE)
        .Field("m_AchievementFriendIDs", &Self::m_AchievementFriendIDs, BRASK_FIELD_PRIVATE)
        .Field("m_AchievementColosseumIDs", &Self::m_AchievementColosseumIDs, BRASK_FIELD_PRIVATE)
        .Field("m_EventIDs", &Self::m_EventIDs, BRASK_FIELD_PRIVATE)
        .Method("getGooglePlayServiceStatus", &Self::getGooglePlayServiceStatus)
        .Method("getGooglePlayServiceInited", &Self::getGooglePlayServiceInited)
        .Method("getGooglePlayServiceSigned", &Self::getGooglePlayServiceSigned)
        .Method("InitGooglePlayServiceActivity", &Self::InitGooglePlayServiceActivity)
        .Method("setGoolPlayServiceLogged", &Self::setGoolPlayServiceLogged)
        .Method("setGooglePlayServiceConnect", &Self::setGooglePlayServiceConnect)
        .Method("setGooglePlayServiceDisconnect", &Self::setGooglePlayServiceDisconnect)
        .Method("setGooglePlayServiceSignOut", &Self::setGooglePlayServiceSignOut)
        .Method("setGooglePlayServiceSubmit", &Self::setGooglePlayServiceSubmit)
        .Method("showGooglePlayServiceBoard", &Self::showGooglePlayServiceBoard)
        .Method("CheckRankAchievement", &Self::CheckRankAchievement)
        .Method("CheckFriendAchievement", &Self::CheckFriendAchievement)
        .Method("CheckColosseumAchievement", &Self::CheckColosseumAchievement)
        .Method("ClaimQuestReward", &Self::ClaimQuestReward)
        .Method("OnEvent", &Self::OnEvent)
        .Method("GetAchievementID", &Self::GetAchievementID, kStatic);
}
} // namespace game

namespace game
{
namespace
{
// The event hook of the other mobile platform's game service, which does nothing on this one.
void OnRecv_SC_GC_Change_Value(SC_GC_Change_Value* msg)
{
    GooglePlayManager::get_Instance()->OnEvent(msg->type, msg->value);
}

void OnRecv_SC_GC_Complete(SC_GC_Complete* msg)
{
    KestoEngine::Debug::Log(brask::String::New("SC_GC_Complete result - " + std::to_string(msg->result)));
}

// The colosseum's state, whose best match the platforms' game services count for their
// achievements.
void OnRecv_SC_ColosseumInfo(SC_ColosseumInfo* msg, int32_t attachedInfoStartOffset)
{
    // Both are filled in by ReplyFrameOf from the offset that came with the message. When it
    // returns false, the reply is dropped whole: no state changes and neither manager is told.
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!ServerLink::ReplyFrameOf<SC_ColosseumInfo>(attachedInfoStartOffset, frame, length))
        return;
    // The state is applied before the achievement checks run. The checks take high_match straight
    // from the message, so they do not depend on how ColosseumManager stores it.
    ApplyColosseumInfo(*msg, frame, length, ColosseumManager::Instance());
    GooglePlayManager::get_Instance()->CheckColosseumAchievement(msg->high_match);
    GameCenterManager::get_Instance()->CheckColosseumAchievement(msg->high_match);
}
} // namespace

void InstallGameServiceReplies()
{
    // The handler is a template argument, so its message type is known at compile time. The
    // colosseum handler also takes the offset of its attached data, which the other two do
    // without.
    InstallReply<&OnRecv_SC_GC_Change_Value>(GameReplies());
    InstallReply<&OnRecv_SC_GC_Complete>(GameReplies());
    InstallReply<&OnRecv_SC_ColosseumInfo>(GameReplies());
}

// The classes of this file, for the library's registration list.
void RegisterGooglePlayManagerClasses()
{
    brask::ClassOf<GooglePlayManager>();
}
} // namespace game
