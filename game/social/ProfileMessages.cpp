/*
 * Turns forum input into request messages and server replies into boxes, screen calls and a
 * yes-or-no answer. The Build functions fill a request from values handed in; the Apply functions
 * read only the reply and append what the player should see to a ReplyOutcomes, leaving it to the
 * caller to carry that out. The reply handlers at the end join the two sides: they look up the
 * lobby or platform singletons, and the failure handler passes its collected outcomes to
 * ServerLink. Those handlers take effect through InstallProfileReplies, which puts them in the
 * reply table.
 */
#include "game/social/ProfileMessages.h"

#include <algorithm>

#include "game/messages/ReplyTable.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/player/ServerLink.h"
#include "game/social/SocialReplyHandlers.h"
#include "game/social/TypedText.h"
#include "game/ui-widgets/scenes/GameCenterManager.h"
#include "game/ui-widgets/scenes/GooglePlayManager.h"

namespace game
{
namespace
{
constexpr const char* kForumTitle = "ui_forum_button_characterforum";
} // namespace

void ApplyProfileFail(const SC_Profile_Fail& msg, bool mainMenuOpen, ReplyOutcomes& out)
{
    // Both conditions must hold for the translated message. Code 10000 without the main menu gives
    // "error profile : 10000", and code 7 gives "error profile : 7" with or without it.
    if (msg.err_code == 10000 && mainMenuOpen)
        AddBox(out, "", "ui_n_error_profile");
    else
        AddBox(out, "", FormatText("error profile : {0}", {std::to_string(msg.err_code)}));
}

CS_BBS_List* BuildBBSList(int32_t playerId, uint8_t sort, const std::vector<BBS>& posts)
{
    // An empty list has no last post, so back() is read only when there is one; the id is then 0.
    return BuildBBSList(playerId, sort, static_cast<int32_t>(posts.size()), posts.empty() ? 0 : posts.back().bbs_sid);
}

CS_BBS_List* BuildBBSList(int32_t playerId, uint8_t sort, int32_t held, int64_t lastSid)
{
    // Sorted by recommendation, a page request asks again for the last five posts held.
    constexpr int64_t kRecommendOverlap = 5;
    CS_BBS_List* msg = CS_BBS_List::New();
    msg->player_id = playerId;
    msg->sort = sort;
    // The meaning of sort_value depends on the sort: a position for 0, a post id for the rest.
    // With 23 posts held, sort 0 sends 18, so the last five come again; with 3 held, the
    // difference of -2 is raised to 0.
    if (sort == 0)
        msg->sort_value = std::max<int64_t>(held - kRecommendOverlap, 0);
    else
        msg->sort_value = held == 0 ? 0 : lastSid;
    return msg;
}

CS_BBS_Add* BuildBBSAdd(int32_t playerId, brask::String* typed, brask::Ref<brask::String>& input, ReplyOutcomes& out)
{
    std::string text;
    // The limit is the size of the message field itself, so it follows the field if that changes.
    // On refusal no request is created, and the reason is already in `input` or `out` when null is
    // returned.
    if (!AcceptPost(typed, sizeof(CS_BBS_Add::message), kForumTitle, "ui_forum_input_opinion", text, input, out))
        return nullptr;
    CS_BBS_Add* msg = CS_BBS_Add::New();
    msg->player_id = playerId;
    msg->message.SetBytes(text);
    return msg;
}

bool ApplyBBSAdd(const SC_BBS_Add& msg, ReplyOutcomes& out)
{
    // Queued before the result is looked at, so the input is cleared after a refused post as well,
    // and also for a result code the switch doesn't know, which opens no box.
    out.screenCalls.push_back({ScreenCallKind::Forum_ClearInput});
    switch (msg.result)
    {
        case 0: AddBox(out, kForumTitle, "ui_forum_popup_complete"); return true;
        case 1: AddBox(out, kForumTitle, "ui_forum_error_db_error"); break;
        case 2: AddBox(out, kForumTitle, "ui_forum_popup_repeat_error"); break;
        case 3: AddBox(out, "ui_forum_popup_sanctions_title", "ui_forum_popup_sanctions"); break;
        case 4: AddBox(out, kForumTitle, "ui_forum_error_equal"); break;
        default: break;
    }
    return false;
}

bool ApplyBBSDel(const SC_BBS_Del& msg, ReplyOutcomes& out)
{
    // A successful deletion adds no box; the returned true is its only sign. An unknown code gives
    // neither a box nor true.
    switch (msg.result)
    {
        case 0: return true;
        case 1: AddBox(out, kForumTitle, "ui_forum_error_db_error"); break;
        case 2: AddBox(out, kForumTitle, "ui_forum_error_authority_delete"); break;
        case 3: AddBox(out, kForumTitle, "ui_forum_error_already_delete"); break;
        default: break;
    }
    return false;
}

bool ApplyBBSRecommend(const SC_BBS_Recommend& msg, ReplyOutcomes& out)
{
    // Type 0 is a recommendation and any other value an objection. The type changes the wording
    // for results 0 and 2 alone; the database and already-deleted errors read the same for both.
    const bool recommend = msg.recommend_type == 0;
    switch (msg.result)
    {
        case 0:
            AddBox(out, kForumTitle, recommend ? "ui_forum_popup_recommend" : "ui_forum_popup_blind_objection");
            return true;
        case 1: AddBox(out, kForumTitle, "ui_forum_error_db_error"); break;
        case 2: AddBox(out, kForumTitle, recommend ? "ui_forum_popup_overlap" : "ui_forum_popup_blind_overlap"); break;
        case 3: AddBox(out, kForumTitle, "ui_forum_error_already_delete"); break;
        default: break;
    }
    return false;
}

// ---- The handlers of the profile replies, installed in the reply table when the library's classes
// register.
namespace
{
void OnRecv_SC_Profile(SC_Profile* msg)
{
    if (LobbyScreen* lobby = LobbyScreen::get_Instance())
        lobby->OpenProfile(msg->info, msg->info.accountinfo.sid);
}

void OnRecv_SC_Profile_Fail(SC_Profile_Fail* msg)
{
    ReplyOutcomes out;
    // The existence of the lobby screen is what counts as the main menu being open.
    ApplyProfileFail(*msg, LobbyScreen::get_Instance() != nullptr, out);
    ServerLink::Screens::CarryOut(out);
}

// The player's value on the platforms' leaderboard.
void OnRecv_SC_Profile_LeaderBoard(SC_Profile_LeaderBoard* msg)
{
    GooglePlayManager::get_Instance()->setGooglePlayServiceSubmit(0, nullptr, msg->value[0]);
    GameCenterManager* center = GameCenterManager::get_Instance();
    // Game Center gets the value only while signed in. Nothing here keeps it for a later attempt,
    // so a signed-out player's value waits for the next such reply.
    if (center->IsGameCenterSigned())
        center->SetLeaderBoard(GameCenterManager::get_LEADERBOARD_ID(), msg->value[0]);
}
} // namespace

void InstallProfileReplies()
{
    InstallReply<&OnRecv_SC_Profile>(GameReplies());
    InstallReply<&OnRecv_SC_Profile_Fail>(GameReplies());
    InstallReply<&OnRecv_SC_Profile_LeaderBoard>(GameReplies());
}
} // namespace game
