#include "game/social/ProfileMessages.h"

#include <algorithm>

#include "game/core/Util.h"
#include "game/social/TypedText.h"

namespace game
{
namespace
{
constexpr size_t kHistoryPage = 5;
constexpr const char* kForumTitle = "ui_forum_button_characterforum";
} // namespace

std::vector<std::vector<ProfileHistoryLine>> ProfileHistoryPages(const BasicProfile& profile)
{
    std::vector<std::vector<ProfileHistoryLine>> pages(1);
    for (const BasicHistory& h : profile.history)
    {
        if (h.type == 0 || h.value == 0)
            continue;
        ProfileHistoryLine line{h.type, h.value, "", 0, ""};
        switch (h.type)
        {
            case 1: line.textId = "history_card"; break;
            case 2: line.textId = "history_raid", line.raidValue = 50; break;
            case 3: line.textId = "history_smatch"; break;
            case 4: line.textId = "history_raid", line.raidValue = 100; break;
            case 5: line.textId = "history_raid", line.raidValue = 150; break;
            default: break;
        }
        line.date = Util::GetDateByInt(h.date, brask::String::New("/"))->ToUTF8();
        if (pages.back().size() == kHistoryPage)
            pages.emplace_back();
        pages.back().push_back(std::move(line));
    }
    return pages;
}

eProfileGroup ProfileGroupOf(ePROFILE index)
{
    using P = ePROFILE;
    switch (index)
    {
        case P::GOLD:
        case P::HONOR: return eProfileGroup::ECONOMY;
        case P::MATCH:
        case P::MISSION:
        case P::S_MISSION: return eProfileGroup::GENERAL;
        case P::CARD:
        case P::MANAGER:
        case P::SUPER_RARE:
        case P::COLLECTION_RATE: return eProfileGroup::CARD;
        case P::COLO_CHAMPLEVEL:
        case P::COLO_HIGH_MATCH:
        case P::COLO_HIGH_SCORE: return eProfileGroup::COLOSSEUM;
        case P::INTERATION_RANKING:
        case P::INTERATION_BESTSCORE:
        case P::INTERATION_TOURNAMENT:
        case P::INTERATION_BESTLEAGUE: return eProfileGroup::INTERACTION;
        case P::ARENA_WIN_COUNT:
        case P::ARENA_MAX_WIN_COUNT:
        case P::ARENA_GOLD:
        case P::ARENA_GP: return eProfileGroup::ARENA;
        default: return eProfileGroup::NONE;
    }
}

void ApplyProfileFail(const SC_Profile_Fail& msg, bool mainMenuOpen, ReplyOutcomes& out)
{
    if (msg.err_code == 10000 && mainMenuOpen)
        AddBox(out, "", "ui_n_error_profile");
    else
        AddBox(out, "", FormatText("error profile : {0}", {std::to_string(msg.err_code)}));
}

CS_BBS_List* BuildBBSList(int32_t playerId, uint8_t sort, const std::vector<BBS>& posts)
{
    CS_BBS_List* msg = CS_BBS_List::New();
    msg->player_id = playerId;
    msg->sort = sort;
    if (sort == 0)
        msg->sort_value = std::max<int64_t>(static_cast<int64_t>(posts.size()) - 5, 0);
    else
        msg->sort_value = posts.empty() ? 0 : posts.back().bbs_sid;
    return msg;
}

CS_BBS_Add* BuildBBSAdd(int32_t playerId, brask::String* typed, brask::Ref<brask::String>& input, ReplyOutcomes& out)
{
    std::string text;
    if (!AcceptPost(typed, sizeof(CS_BBS_Add::message), kForumTitle, "ui_forum_input_opinion", text, input, out))
        return nullptr;
    CS_BBS_Add* msg = CS_BBS_Add::New();
    msg->player_id = playerId;
    msg->message.SetBytes(text);
    return msg;
}

bool ApplyBBSAdd(const SC_BBS_Add& msg, ReplyOutcomes& out)
{
    out.screenCalls.push_back("Forum.ClearInput");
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
} // namespace game
