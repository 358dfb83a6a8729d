#pragma once
// The club requests the club screens build and the club replies they apply, on the player's
// ClubManager: the creation wizard's gates and text rules, the search, join and introduction
// requests, the master's building checks, the paging of the history and the board, the history
// lines with their "more" line, and what every club reply shows and asks for.
//
// Result codes: 0 succeeds; where a box shows code 1 it says "ui_forum_error_db_error"; another
// code shows the text id made of the reply's prefix and the decimal code. "The member list
// reloads" is the screen call "ClubMemberPanel.Reload": the members panel
// (ClubMemeberHisPanel.ReloadAll) asks for the club data and lists its club again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "game/player/ClubManager.h"
#include "game/player/ReplyOutcomes.h"
#include "game/tables/ClubsRows.gen.h" // eCLUBBUILD

namespace game
{
class PlayerAssetManager;

// The message of a failed reply's box.
std::string ClubCodeText(const char* prefix, int32_t code);

// The own club's information (its reply updates the club state) and the clubs the player asked
// to join.
CS_Club_Mem_ClubInfo* BuildClubInfo();
CS_Club_Join_List* BuildClubJoinList();

// ---- Creation wizard
// Opens only from the home level in "ui_club_create_rank" and the gold in
// "ui_club_creation_popup_gold"; otherwise the box of the missing one.
bool CanOpenClubCreation(int32_t homeLevel, int64_t gold, ReplyOutcomes& out);
// The index a flag or mark item stands for: the last two digits of its name (−1 without them).
int32_t EmblemPageIndex(const std::string& itemName);
// The creation wizard's request before its pages fill it: no emblem, free join, no texts.
CS_Club_Create* BuildEmptyClubCreate();
// The typed text a refused creation sends the player back to.
enum class eClubCreateField
{
    NONE,
    NAME,
    INTRODUCE,
};
// The name (club name characters, name mode) and introduction (text mode), both trimmed, with the
// emblem and the join type: into `into` when given (the wizard's kept request), else a new request.
// A refused text leaves the request as it was, asks for its box and names the field in `refused`.
CS_Club_Create* BuildClubCreate(brask::String* name, int32_t emblem, uint8_t joinType, brask::String* introduce,
                                ReplyOutcomes& out, CS_Club_Create* into = nullptr,
                                eClubCreateField* refused = nullptr);
NetMessage* ApplyClubCreate(const SC_Club_Create& msg, ReplyOutcomes& out);

// ---- Membership
// Search by name (trimmed, name mode; a prohibited word leaves the input filtered) or by id.
CS_Club_Search_List* BuildClubSearchByName(brask::String* typed, brask::Ref<brask::String>& input, ReplyOutcomes& out);
CS_Club_Search_List* BuildClubSearchById(int32_t clubSid);
// The listed clubs of a join, search or recommendation list, as BasicClub.
template <class Msg> std::vector<BasicClub> ReadClubList(const Msg& msg, const uint8_t* frame, size_t frameLength);
// `chosenClubSid`: the club the player asked to join.
NetMessage* ApplyClubJoin(const SC_Club_Join& msg, int32_t chosenClubSid, ReplyOutcomes& out);
NetMessage* ApplyClubJoinCancel(const SC_Club_Join_Cancel& msg, ReplyOutcomes& out);
// Result 0 moves the next check-in 23 hours past `nowSeconds`.
NetMessage* ApplyClubCheckIn(const SC_Club_Mem_CheckIn& msg, double nowSeconds, ClubManager& clubs, ReplyOutcomes& out);
void ApplyClubLeave(const SC_Club_Mem_Leave& msg, ReplyOutcomes& out);

// ---- Master
void ApplyMemberDeport(const SC_Club_Mst_Member_Deport& msg, ReplyOutcomes& out);
// `newMaster`: the nickname of the member made master.
void ApplyAuthorize(const SC_Club_Mst_Authorize& msg, const std::string& newMaster, ReplyOutcomes& out);
// The master's notice: text mode; null when unchanged or refused.
CS_Club_Mst_Notice_Update* BuildClubNoticeUpdate(int32_t clubSid, brask::String* typed, const std::string& shown,
                                                 brask::Ref<brask::String>& input, ReplyOutcomes& out);
NetMessage* ApplyClubNoticeUpdate(const SC_Club_Mst_Notice_Update& msg, ReplyOutcomes& out);
// Refused at level 6 or with fewer points than twice the building's level.
CS_Club_Mst_Invest_Update* BuildInvestUpdate(const BasicClub& club, eCLUBBUILD building, ReplyOutcomes& out);
NetMessage* ApplyInvestUpdate(const SC_Club_Mst_Invest_Update& msg, bool stillMaster, ReplyOutcomes& out);
// Refused under 300,000 gold.
CS_Club_Mst_Invest_Reset* BuildInvestReset(int32_t clubSid, int64_t gold, ReplyOutcomes& out);
NetMessage* ApplyInvestReset(const SC_Club_Mst_Invest_Reset& msg, PlayerAssetManager& assets, ReplyOutcomes& out);

// ---- History and board
// sort_sid: the last held entry's id, 0 for an empty list.
CS_Club_History_List* BuildClubHistoryList(int32_t clubSid, const std::vector<Club_History>& held);
// The same from the last held entry's id (0 for none), for the history panel's own rows.
CS_Club_History_List* BuildClubHistoryList(int32_t clubSid, int64_t lastHeldSid);
// The line of an entry, false when it has none (its character or item has no row, logged).
bool ClubHistoryLine(const Club_History& entry, std::string& line);
struct ClubHistoryView
{
    std::vector<Club_History> entries;
    std::vector<std::string> lines;
    // "ui_forum_list_see" after a page that added entries, "ui_forum_list_none" after an empty one.
    std::string moreLine;
    bool moreActive = false;
    void Clear() { *this = ClubHistoryView(); }
};
void ApplyClubHistoryList(const SC_Club_History_List& msg, const uint8_t* frame, size_t frameLength,
                          ClubHistoryView& view);
CS_Club_BBS_Add* BuildClubBBSAdd(int32_t clubSid, brask::String* typed, brask::Ref<brask::String>& input,
                                 ReplyOutcomes& out);

} // namespace game
