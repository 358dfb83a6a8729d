/*
 * Builds the club requests and turns club replies into boxes, screen calls and follow-up requests.
 * A Build function that has input to check returns null when there is nothing to send, in some
 * cases after adding a box to the caller's ReplyOutcomes. An Apply function records what to show
 * in the same structure and may return the next request, which its caller has to send. Nothing
 * appears until the outcomes are carried out. The handlers at the end hand lists and accepted
 * joins straight to the live ClubScreen, and use the Apply functions for failed joins and cancels.
 */
#include "game/social/ClubMessages.h"

#include <cstdlib>

#include "game/messages/ReplyTable.h"
#include "game/player/ClubManager.h" // ClubScreen
#include "game/player/PlayerAssetManager.h"
#include "game/player/ServerLink.h"
#include "game/player/TailRecords.h"
#include "game/social/GainNames.h"
#include "game/social/SocialReplyHandlers.h"
#include "game/social/TypedText.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
constexpr const char* kDbError = "ui_forum_error_db_error";
constexpr const char* kImpossible = "ui_forum_popup_impossible";
constexpr uint16_t kClubInfo = static_cast<uint16_t>(MSG_COMMAND::CS_CLUB_MEM_CLUBINFO);

// A failure box by the prefix rule (code 1: the database error).
void CodeBox(ReplyOutcomes& out, const char* title, const char* prefix, int32_t code)
{
    AddBox(out, title, ClubCodeText(prefix, code));
}

void CloseCardAndReload(ReplyOutcomes& out)
{
    out.screenCalls.push_back({ScreenCallKind::ClubMemberCard_Close});
    out.screenCalls.push_back({ScreenCallKind::ClubMemberPanel_Reload});
}

// Some limits are kept as texts, so the number is parsed out of the text table. Parsing stops at
// the first character that is not a digit: "5000" gives 5000, "5,000" gives 5, and a text with no
// leading number gives 0. Such texts must therefore hold plain digits.
int64_t NumberInText(const char* id)
{
    const std::string text = TextOf(id);
    return std::strtoll(text.c_str(), nullptr, 10);
}

// A master's text (introduction or notice): trimmed, text mode. Null when unchanged or refused;
// a prohibited word leaves the input filtered and opens the box.
template <class Msg, class Field>
Msg* MasterText(int32_t clubSid, brask::String* typed, const std::string& shown, brask::Ref<brask::String>& input,
                ReplyOutcomes& out, Field Msg::*field, const char* prohibitedTitle)
{
    // The byte limit comes from the message field itself, so it follows the field's size. The
    // operand of sizeof is not evaluated, so New() creates no message here.
    const TypedText text = CleanTypedText(typed, {sizeof((Msg::New()->*field).bytes), true, false, false});
    if (text.result == eTypedText::PROHIBITED)
    {
        input = text.filtered;
        AddBox(out, prohibitedTitle, kImpossible);
        return nullptr;
    }
    // The comparison uses the cleaned text: " Hello " typed over a shown "Hello" counts as
    // unchanged. An empty or too long text also ends here, without a box.
    if (text.result != eTypedText::OK || text.text == shown)
        return nullptr;
    Msg* msg = Msg::New();
    msg->club_sid = clubSid;
    (msg->*field).SetBytes(text.text);
    return msg;
}
} // namespace

std::string ClubCodeText(const char* prefix, int32_t code)
{
    // Code 1 has one text for all prefixes; otherwise prefix "ui_club_join_popup_error" with code
    // 4 gives "ui_club_join_popup_error4".
    return code == 1 ? std::string(kDbError) : prefix + std::to_string(code);
}

CS_Club_Mem_ClubInfo* BuildClubInfo()
{
    return CS_Club_Mem_ClubInfo::New();
}

CS_Club_Join_List* BuildClubJoinList()
{
    return CS_Club_Join_List::New();
}

// ---- Creation wizard
bool CanOpenClubCreation(int32_t homeLevel, int64_t gold, ReplyOutcomes& out)
{
    // The level is tested before the gold, so a player short of both sees the level box alone.
    // Having exactly the required amount passes both tests.
    if (homeLevel < NumberInText("ui_club_create_rank"))
    {
        AddBox(out, "ui_club_creation_popup_title", "ui_club_creation_popup_error5");
        return false;
    }
    if (gold < NumberInText("ui_club_creation_popup_gold"))
    {
        AddBox(out, "ui_club_creation_popup_title", "ui_club_creation_popup_error2");
        return false;
    }
    return true;
}

int32_t EmblemPageIndex(const std::string& itemName)
{
    // Tested first because size() is unsigned: size() - 2 would wrap around for a shorter name.
    if (itemName.size() < 2)
        return -1;
    const char tens = itemName[itemName.size() - 2], ones = itemName.back();
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9')
        return -1;
    // A name ending in "07" gives 7 and one ending in "12" gives 12; with three digits, "123"
    // gives 23.
    return (tens - '0') * 10 + (ones - '0');
}

CS_Club_Create* BuildEmptyClubCreate()
{
    return CS_Club_Create::New();
}

CS_Club_Create* BuildClubCreate(brask::String* name, int32_t emblem, uint8_t joinType, brask::String* introduce,
                                ReplyOutcomes& out, CS_Club_Create* into, eClubCreateField* refused)
{
    // A kept request is only borrowed until both texts have passed; until then it supplies nothing
    // but its field sizes.
    CS_Club_Create* msg = into != nullptr ? into : BuildEmptyClubCreate();
    const auto refuse = [&](eClubCreateField field, const char* title, const char* text) -> CS_Club_Create* {
        AddBox(out, title, text);
        if (refused != nullptr)
            *refused = field;
        return nullptr;
    };
    const TypedText clubName = CleanTypedText(name, {sizeof(msg->name.bytes), true, true, true});
    if (clubName.result == eTypedText::EMPTY)
        return refuse(eClubCreateField::NAME, "ui_club_creation_popup_title", "ui_club_information_popup_content1");
    // An empty name has its own box; a prohibited or too long one falls through to this general
    // one.
    if (clubName.result != eTypedText::OK)
        return refuse(eClubCreateField::NAME, "", kImpossible);
    const TypedText intro = CleanTypedText(introduce, {sizeof(msg->introduce.bytes), true, false, false});
    if (intro.result == eTypedText::EMPTY)
        return refuse(eClubCreateField::INTRODUCE, "ui_club_creation_popup_title",
                      "ui_club_information_popup_content2");
    if (intro.result != eTypedText::OK)
        return refuse(eClubCreateField::INTRODUCE, "", kImpossible);
    // Reset on success, so a variable the caller uses again does not still name the field of an
    // earlier refusal.
    if (refused != nullptr)
        *refused = eClubCreateField::NONE;
    // The writes start only here, after both checks. Moving one up would let a refused
    // introduction leave a half-changed request in the wizard's hands.
    msg->name.SetBytes(clubName.text);
    msg->emblem = emblem;
    msg->join_type = joinType;
    msg->introduce.SetBytes(intro.text);
    return msg;
}

NetMessage* ApplyClubCreate(const SC_Club_Create& msg, ReplyOutcomes& out)
{
    if (msg.result == 0)
    {
        // The completion step is queued here, while the returned request fetches the data of the
        // new club.
        out.screenCalls.push_back({ScreenCallKind::ClubCreateWizard_ShowCompletion});
        return BuildClubInfo();
    }
    CodeBox(out, "ui_club_creation_popup_title", "ui_club_creation_popup_error", msg.result);
    return nullptr;
}

// ---- Membership
CS_Club_Search_List* BuildClubSearchByName(brask::String* typed, brask::Ref<brask::String>& input, ReplyOutcomes& out)
{
    CS_Club_Search_List* msg = CS_Club_Search_List::New();
    const TypedText text = CleanTypedText(typed, {sizeof(msg->name.bytes), true, true, false});
    if (text.result == eTypedText::PROHIBITED)
    {
        input = text.filtered;
        AddBox(out, "", kImpossible);
        return nullptr;
    }
    // Empty and too long searches are dropped without a box, so null alone does not tell the
    // caller that the player was informed.
    if (text.result != eTypedText::OK)
        return nullptr;
    msg->name.SetBytes(text.text);
    return msg;
}

CS_Club_Search_List* BuildClubSearchById(int32_t clubSid)
{
    CS_Club_Search_List* msg = CS_Club_Search_List::New();
    msg->club_sid = clubSid;
    return msg;
}

template <class Msg> std::vector<BasicClub> ReadClubList(const Msg& msg, const uint8_t* frame, size_t frameLength)
{
    std::vector<BasicClub> clubs;
    ForEachTailRecord<BasicClubOther>(msg, frame, frameLength, msg.count, [&](const BasicClubOther& other) {
        clubs.push_back(ClubManager::ToBasicClub(other));
    });
    return clubs;
}
// The template's body is in this source file, so each message type used elsewhere must be
// instantiated here. A new kind of club list needs its own line, or its callers do not link.
template std::vector<BasicClub> ReadClubList(const SC_Club_Join_List&, const uint8_t*, size_t);
template std::vector<BasicClub> ReadClubList(const SC_Club_Search_List&, const uint8_t*, size_t);
template std::vector<BasicClub> ReadClubList(const SC_Club_Recommend_List&, const uint8_t*, size_t);

NetMessage* ApplyClubJoin(const SC_Club_Join& msg, int32_t chosenClubSid, ReplyOutcomes& out)
{
    // Guards only the accepted results: a join or application for another club is ignored, with no
    // box and no request. The failure box below opens whichever club the reply names.
    const bool chosen = msg.club_sid == chosenClubSid;
    switch (msg.result)
    {
        case 0:
        case 205:
            if (!chosen)
                return nullptr;
            AddBox(out, "ui_club_join_complete_popup_title", "ui_club_join_complete_popup_content", 0, "Club");
            return BuildClubInfo();
        case 8:
            if (!chosen)
                return nullptr;
            AddBox(out, "ui_club_join_apply_complete_popup_title", "ui_club_join_apply_complete_popup_content", 0,
                   "Club");
            // An application does not change the player's club, so the list of requested clubs is
            // fetched instead of the club information.
            return BuildClubJoinList();
        default: CodeBox(out, "ui_club_join_popup_title", "ui_club_join_popup_error", msg.result); return nullptr;
    }
}

NetMessage* ApplyClubJoinCancel(const SC_Club_Join_Cancel& msg, ReplyOutcomes& out)
{
    // Result 2 is handled like success: the list is asked for again and no box opens.
    if (msg.result == 0 || msg.result == 2)
        return BuildClubJoinList();
    CodeBox(out, "ui_club_join_cancel_button", "ui_club_join_cancel_error", msg.result);
    return nullptr;
}

NetMessage* ApplyClubCheckIn(const SC_Club_Mem_CheckIn& msg, double nowSeconds, ClubManager& clubs, ReplyOutcomes& out)
{
    // Queued before the result is looked at, so it goes out for failures too.
    out.screenCalls.push_back({ScreenCallKind::MissionRewardPopup_ShowPending});
    switch (msg.result)
    {
        case 0:
            // Only a successful check-in moves the time. With the 23-hour wait, 82,800 seconds, a
            // check-in at second 1,000 allows the next at 83,800. Result 3 leaves the stored time
            // alone.
            clubs.set_CheckInPossibleTime(nowSeconds + ClubManager::c_CheckInCoolTimeSecs);
            AddBox(out, "ui_club_attendance_button", "ui_club_attendance_content", kClubInfo);
            return nullptr;
        case 3:
            AddBox(out, "ui_club_attendance_fail_title", "ui_club_attendance_fail_content", kClubInfo);
            return nullptr;
        // Without a box to carry the club information command, the request is returned for the
        // caller to send. The two cases above pass kClubInfo to their box and return null, so a
        // caller must accept both forms.
        default: return BuildClubInfo();
    }
}

void ApplyClubLeave(const SC_Club_Mem_Leave& msg, ReplyOutcomes& out)
{
    constexpr const char* failTitle = "ui_club_withdraw_fail_title";
    switch (msg.result)
    {
        case 0:
            AddBox(out, "ui_club_withdraw_success_title", "ui_club_withdraw_success_content");
            out.screenCalls.push_back({ScreenCallKind::ClubScreens_CloseOnConfirm});
            // Returns past the shared ending: after a successful leave the club screens close on
            // confirmation, so no member list is reloaded. The failures break out of the switch
            // and do reach it.
            return;
        case 1: AddBox(out, "ui_club_withdraw_title", kDbError); break;
        case 2: AddBox(out, failTitle, "ui_club_withdraw_fail_content"); break;
        case 3: AddBox(out, failTitle, "ui_club_withdraw_fail_mastercontent"); break;
        default: CodeBox(out, failTitle, "ui_club_withdraw_error", msg.result); break;
    }
    CloseCardAndReload(out);
}

// ---- Master
void ApplyMemberDeport(const SC_Club_Mst_Member_Deport& msg, ReplyOutcomes& out)
{
    // Result 2 opens no box, yet like the others it closes the card and reloads the list.
    if (msg.result != 0 && msg.result != 2)
        CodeBox(out, "ui_club_user_deport_title", "ui_club_user_deport_error", msg.result);
    CloseCardAndReload(out);
}

void ApplyAuthorize(const SC_Club_Mst_Authorize& msg, const std::string& newMaster, ReplyOutcomes& out)
{
    constexpr const char* failTitle = "ui_club_mandate_fail_limit_title";
    switch (msg.result)
    {
        case 0:
            // The nickname has to be filled in first, so this box receives a finished text where
            // most others receive a text id.
            AddBox(out, "ui_club_user_information_mandate",
                   FormatText(TextOf("ui_club_mandate_success_content"), {newMaster}), kClubInfo, "Club");
            out.screenCalls.push_back({ScreenCallKind::ClubScreens_CloseOnConfirm});
            return;
        case 2: AddBox(out, failTitle, "ui_club_withdraw_fail_content"); break;
        case 3: AddBox(out, failTitle, "ui_club_mandate_fail_limit_content"); break;
        // Code 1 has no case of its own here; it arrives at CodeBox, which turns it into the
        // database text.
        default: CodeBox(out, failTitle, "ui_club_user_information_mandate_error", msg.result); break;
    }
    CloseCardAndReload(out);
}

CS_Club_Mst_Notice_Update* BuildClubNoticeUpdate(int32_t clubSid, brask::String* typed, const std::string& shown,
                                                 brask::Ref<brask::String>& input, ReplyOutcomes& out)
{
    return MasterText(clubSid, typed, shown, input, out, &CS_Club_Mst_Notice_Update::notice, "");
}

NetMessage* ApplyClubNoticeUpdate(const SC_Club_Mst_Notice_Update& msg, ReplyOutcomes&)
{
    return msg.result == 0 ? BuildClubInfo() : nullptr;
}

CS_Club_Mst_Invest_Update* BuildInvestUpdate(const BasicClub& club, eCLUBBUILD building, ReplyOutcomes& out)
{
    // Buildings count from 1 and the invest array from 0: building 1 reads invest[0]. Value 0
    // becomes -1 and is refused below without a box, before the array is read.
    const int32_t index = static_cast<int32_t>(building) - 1;
    if (index < 0 || index >= static_cast<int32_t>(std::size(club.invest)))
        return nullptr;
    const int32_t level = club.invest[index];
    if (level >= ClubManager::c_MaxLevel)
    {
        AddBox(out, "ui_club_build_fail_title", "ui_club_build_max_content");
        return nullptr;
    }
    // The price grows with the current level: level 3 needs 6 points, so 5 are refused, and level
    // 0 needs none. The points are not deducted here; fresh club information follows a successful
    // reply.
    if (club.invest_point < 2 * level)
    {
        AddBox(out, "ui_club_build_fail_title", "ui_club_build_fail_content");
        return nullptr;
    }
    CS_Club_Mst_Invest_Update* msg = CS_Club_Mst_Invest_Update::New();
    msg->club_sid = club.club_sid;
    // The request carries the building's own number, not the array index used above.
    msg->invest = static_cast<uint8_t>(building);
    return msg;
}

NetMessage* ApplyInvestUpdate(const SC_Club_Mst_Invest_Update& msg, bool stillMaster, ReplyOutcomes&)
{
    // The club information is asked for only while the player is still master; otherwise the reply
    // has no effect here.
    return msg.result == 0 && stillMaster ? BuildClubInfo() : nullptr;
}

CS_Club_Mst_Invest_Reset* BuildInvestReset(int32_t clubSid, int64_t gold, ReplyOutcomes& out)
{
    if (gold < ClubManager::c_SkillResetGold)
    {
        AddBox(out, "ui_ch_specialization_reset", "ui_ch_specialization_reset_fail");
        return nullptr;
    }
    CS_Club_Mst_Invest_Reset* msg = CS_Club_Mst_Invest_Reset::New();
    msg->club_sid = clubSid;
    return msg;
}

NetMessage* ApplyInvestReset(const SC_Club_Mst_Invest_Reset& msg, PlayerAssetManager& assets, ReplyOutcomes& out)
{
    if (msg.result != 0)
        return nullptr;
    // The balance is taken from the reply instead of subtracting the price locally, so it matches
    // the server's count.
    assets.set_Gold(msg.remain_gold);
    out.screenCalls.push_back({ScreenCallKind::Sound_Play, {"snd_cashshop_st"}});
    return BuildClubInfo();
}

// ---- History and board
CS_Club_History_List* BuildClubHistoryList(int32_t clubSid, const std::vector<Club_History>& held)
{
    // Depends on the entries staying in the order they arrived: with 90, 80 and 70 held, the
    // request carries 70. Sorting the held list differently would ask for the wrong page.
    return BuildClubHistoryList(clubSid, held.empty() ? 0 : held.back().club_history_sid);
}

CS_Club_History_List* BuildClubHistoryList(int32_t clubSid, int64_t lastHeldSid)
{
    CS_Club_History_List* msg = CS_Club_History_List::New();
    msg->club_sid = clubSid;
    msg->sort_sid = lastHeldSid;
    return msg;
}

bool ClubHistoryLine(const Club_History& entry, std::string& line)
{
    static const char* const kMemberLines[] = {"ui_club_history_join_notice", "ui_club_history_ban_notice",
                                               "ui_club_history_master_change", "ui_club_history_out_notice",
                                               "ui_club_history_change_notice"};
    const std::string nickname = std::string(entry.nickname.View());
    const int32_t type = entry.his_type;
    if (type < 100)
    {
        // Types 11 to 15 pick the table's entries 0 to 4, so 13 gives the master change. Another
        // type below 100 yields an empty line but still returns true, and so keeps a blank row.
        line = type >= 11 && type <= 15 ? FormatText(TextOf(kMemberLines[type - 11]), {nickname}) : std::string();
        return true;
    }
    GainName name;
    // Types 100 to 999 concern a character and those from 1000 an item. The rest after the base
    // selects the text: 103 and 1003 both give 3.
    const bool card = type < 1000;
    if (!(card ? CharacterGainName(entry.his_param, name) : ItemGainName(entry.his_param, name)))
    {
        KestoEngine::Debug::LogWarning(brask::String::New("Club history " + std::to_string(entry.club_history_sid) +
                                                          ": no row for " + (card ? "character " : "item ") +
                                                          std::to_string(entry.his_param)));
        return false;
    }
    line = FormatText(TextOf(GainTextId(card ? type - 100 : type - 1000)), {nickname, name.link});
    return true;
}

void ApplyClubHistoryList(const SC_Club_History_List& msg, const uint8_t* frame, size_t frameLength,
                          ClubHistoryView& view)
{
    size_t added = 0;
    ForEachTailRecord<Club_History>(msg, frame, frameLength, msg.count, [&](const Club_History& entry) {
        ++added;
        // The entry is kept even when it has no line, so the next request continues after it.
        // Three entries with one unresolved give 3 entries and 2 lines; the two lists must not be
        // paired by index.
        view.entries.push_back(entry);
        std::string line;
        if (ClubHistoryLine(entry, line))
            view.lines.push_back(std::move(line));
    });
    // Based on the entries actually read, not on the count in the message, and on entries instead
    // of lines: a page whose lines all failed still allows another.
    view.moreActive = added > 0;
    view.moreLine = view.moreActive ? "ui_forum_list_see" : "ui_forum_list_none";
}

CS_Club_BBS_Add* BuildClubBBSAdd(int32_t clubSid, brask::String* typed, brask::Ref<brask::String>& input,
                                 ReplyOutcomes& out)
{
    std::string text;
    if (!AcceptPost(typed, sizeof(CS_Club_BBS_Add::message), "ui_club_noticeboard_title", "ui_club_noticeboard_input",
                    text, input, out))
        return nullptr;
    CS_Club_BBS_Add* msg = CS_Club_BBS_Add::New();
    msg->club_sid = clubSid;
    msg->message.SetBytes(text);
    return msg;
}

// ---- The handlers of the club replies, installed in the reply table when the library's classes
// register; the lists and the taken joins reach the club screen while it lives.
namespace
{
template <class Msg>
void ClubListReply(Msg* msg, int32_t attachedInfoStartOffset, void (ClubScreen::*call)(const std::vector<BasicClub>&))
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    std::vector<BasicClub> clubs;
    // If no frame is found the list stays empty, and the screen is still called with it.
    if (ServerLink::ReplyFrameOf<Msg>(attachedInfoStartOffset, frame, length))
        clubs = ReadClubList(*msg, frame, length);
    if (ClubScreen* screen = ClubScreen::get_Instance())
        (screen->*call)(clubs);
}

void OnRecv_SC_Club_Recommend_List(SC_Club_Recommend_List* msg, int32_t attachedInfoStartOffset)
{
    ClubListReply(msg, attachedInfoStartOffset, &ClubScreen::OpenClubList);
}

void OnRecv_SC_Club_Join_List(SC_Club_Join_List* msg, int32_t attachedInfoStartOffset)
{
    ClubListReply(msg, attachedInfoStartOffset, &ClubScreen::SetJoinClubList);
}

void OnRecv_SC_Club_Search_List(SC_Club_Search_List* msg, int32_t attachedInfoStartOffset)
{
    ClubListReply(msg, attachedInfoStartOffset, &ClubScreen::SetSearchClubList);
}

// Joined (0, 205) or applied (8): the club screen, which knows the club asked for, takes it on;
// another result opens its box here.
void OnRecv_SC_Club_Join(SC_Club_Join* msg)
{
    if (msg->result == 0 || msg->result == 8 || msg->result == 205)
    {
        // The screen is looked up when the reply arrives; if it is gone, the reply is dropped. The
        // second argument is true for an application and false for a join.
        if (ClubScreen* screen = ClubScreen::get_Instance())
            screen->RecvJoinMsg(msg->club_sid, msg->result == 8);
        return;
    }
    ReplyOutcomes out;
    // The reply's own club can stand for the chosen one, because the results that compare them
    // have already returned. What remains adds a box and returns null, so no request is lost by
    // ignoring the return value.
    ApplyClubJoin(*msg, msg->club_sid, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_Club_Join_Cancel(SC_Club_Join_Cancel* msg)
{
    if (msg->result == 0 || msg->result == 2)
    {
        if (ClubScreen* screen = ClubScreen::get_Instance())
            screen->RecvJoinCancelMsg();
        return;
    }
    ReplyOutcomes out;
    ApplyClubJoinCancel(*msg, out);
    ServerLink::Screens::CarryOut(out);
}

// The check-in's answer shows the mission notices it earned.
void OnRecv_SC_Club_Mem_CheckIn(SC_Club_Mem_CheckIn*)
{
    // The message is not read: the same screen call goes out for every result.
    ReplyOutcomes out;
    out.screenCalls.push_back({ScreenCallKind::MissionRewardManager_ShowMissionRewardPopup});
    ServerLink::Screens::CarryOut(out);
}
} // namespace

void InstallClubReplies()
{
    // The handlers are local to this source file, so a new one takes effect only when it is also
    // installed here.
    InstallReply<&OnRecv_SC_Club_Recommend_List>(GameReplies());
    InstallReply<&OnRecv_SC_Club_Join_List>(GameReplies());
    InstallReply<&OnRecv_SC_Club_Search_List>(GameReplies());
    InstallReply<&OnRecv_SC_Club_Join>(GameReplies());
    InstallReply<&OnRecv_SC_Club_Join_Cancel>(GameReplies());
    InstallReply<&OnRecv_SC_Club_Mem_CheckIn>(GameReplies());
}
} // namespace game
