#pragma once
// The colosseum, league and arena replies applied to their managers (ColosseumManager,
// PVPLeagueManager, PVPArenaManager), the requests whose fields follow a rule, and the rival team
// that the league and arena target replies describe. What a reply asks of the screens and of the
// connection goes into ReplyOutcomes. Times are seconds on the local clock.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "game/player/PVPManager.h"
#include "game/player/ReplyOutcomes.h"

namespace game
{
// ---- The rival team of the league and the arena
struct RivalTeam
{
    // The ace's slot (0-10), none when the index lies outside the eleven cards.
    std::optional<int32_t> aceIndex;
    // The ten formation slots in server slot order; a slot without a card is a filler.
    std::array<BasicCardEx, 10> slots{};
    std::array<bool, 10> filler{};
    BasicCardEx eleventh{};
    // The manager slots that hold a card, in slot order, with their slot indexes.
    std::vector<BasicCard> managers;
    std::vector<int32_t> managerSlots;
};
// The league's logs "MatchTargetInfo ..."; the arena's "ArenaMatchTargetInfo ..." for its cards
// and managers.
RivalTeam ReadRivalTeam(uint8_t aceIndex, const BasicCardEx (&cards)[11], const BasicCard (&managers)[6], bool arena);

// ---- Colosseum
// SC_ColosseumInfo: the season values, the first ranking page, the friends' ranking from the tail
// (by match, then score, both descending); "ColosseumRank" keeps the current rank.
void ApplyColosseumInfo(const SC_ColosseumInfo& msg, const uint8_t* frame, size_t frameLength, ColosseumManager& c);
// SC_Colosseum_RemainCount: the season ends remain_second from now (local time).
void ApplyColosseumRemainCount(const SC_Colosseum_RemainCount& msg, ColosseumManager& c);
// The colosseum's information; its reply redraws the colosseum page.
CS_ColosseumInfo* BuildColosseumInfo();
// CS_ColosseumStart (no support friend); the team view plays the current match number, a
// champion match when the champion match id is set.
CS_ColosseumStart* BuildColosseumStart(const ColosseumManager& c, int32_t& battleMatchId, bool& champion);
// SC_ColosseumStart: false (the season-over box) for a negative match id; true starts the match.
bool ApplyColosseumStart(const SC_ColosseumStart& msg, ReplyOutcomes& out);
// SC_ColosseumComplete: false for match id -1; otherwise the result copy and scores, and the
// after-match popup when `showPopup` (outside the tutorial, main menu up, no start pending).
bool ApplyColosseumComplete(const SC_ColosseumComplete& msg, bool showPopup, ColosseumManager& c, ReplyOutcomes& out);
// SC_ColosseumReset: the box of result 0 or 1, then the information again.
void ApplyColosseumReset(const SC_ColosseumReset& msg, ReplyOutcomes& out);
// SC_ColosseumReward: the reward kind; the standby, fail or reward box while the main menu exists.
void ApplyColosseumReward(const SC_ColosseumReward& msg, bool mainMenu, ColosseumManager& c, ReplyOutcomes& out);
// The ranking tabs: high rank (0), friends (1, paged locally: null), global (2).
CS_ColosseumChangeRankPage* BuildColosseumChangeRankPage(int32_t tab, int32_t page, bool globalServer);
// SC_ColosseumChangeRankPage: the shown page; type 0 also sets the ranking size.
void ApplyColosseumChangeRankPage(const SC_ColosseumChangeRankPage& msg, ColosseumManager& c);

// ---- League
// SC_GalaxyInfo: the league manager's SetPVPLeagueInfo; the PvP screen redraws or "Unloaded PVP
// Scene" is logged.
void ApplyGalaxyInfo(const SC_GalaxyInfo& msg, bool pvpSceneLoaded, PVPLeagueManager& l, ReplyOutcomes& out);
void ApplyGalaxyInfoError(const SC_GalaxyInfoError& msg, ReplyOutcomes& out);
// SC_GalaxyMatchStart: the refusal boxes of codes 1-4 (false); any other code starts (true).
bool ApplyGalaxyMatchStart(const SC_GalaxyMatchStart& msg, ReplyOutcomes& out);
// SC_GalaxyMatchComplete: false for error 2; otherwise the result copy and the popup.
bool ApplyGalaxyMatchComplete(const SC_GalaxyMatchComplete& msg, bool showPopup, PVPLeagueManager& l,
                              ReplyOutcomes& out);
// SC_GalaxyLeagueComplete: the pending completion and the four preferences.
void ApplyGalaxyLeagueComplete(const SC_GalaxyLeagueComplete& msg, bool pvpSceneLoaded, PVPLeagueManager& l,
                               ReplyOutcomes& out);
// SC_GalaxyMatchRewardInfo: ignored while a completion is pending; otherwise a reward-only
// completion from the preferences (-999 where missing) and the message's rewards.
void ApplyGalaxyMatchRewardInfo(const SC_GalaxyMatchRewardInfo& msg, bool pvpSceneLoaded, PVPLeagueManager& l,
                                ReplyOutcomes& out);
void ApplyGalaxyAwayReward(const SC_GalaxyAwayReward& msg, PVPLeagueManager& l);
void ApplyGalaxyPromoteReward(const SC_GalaxyPromoteReward& msg, PVPLeagueManager& l);
// CS_GalaxyLeagueReset: is_pay while a free reset is not yet due.
CS_GalaxyLeagueReset* BuildGalaxyLeagueReset(const PVPLeagueManager& l);
// The league's current run; its reply redraws the league page.
CS_GalaxyInfo* BuildGalaxyInfo();
// SC_GalaxyLeagueReset: the reset time, the entry score and stage cleared, the box by code, then
// the information again.
void ApplyGalaxyLeagueReset(const SC_GalaxyLeagueReset& msg, PVPLeagueManager& l, ReplyOutcomes& out);
// CS_GalaxyRank: pages count from 1 (a lower page asks for page 1).
CS_GalaxyRank* BuildGalaxyRank(int32_t page, uint8_t type);
void ApplyGalaxyRank(const SC_GalaxyRank& msg, PVPLeagueManager& l);

// The league's and the arena's target requests need an entry token; without one the token shop
// popup opens and nothing is sent.
// CS_GalaxyMatchTarget for the opponent slot the bracket assigns (league content is being started).
CS_GalaxyMatchTarget* BuildGalaxyMatchTarget(int32_t tokens, int32_t targetSid, ReplyOutcomes& out);
// CS_GalaxyMatchStart: the score and stage at entry are remembered.
CS_GalaxyMatchStart* BuildGalaxyMatchStart(int32_t targetSid, PVPLeagueManager& l);
// CS_GalaxyEarnMatchReward: 0 GP, 1 gold, 2 stone box; logged.
CS_GalaxyEarnMatchReward* BuildGalaxyEarnMatchReward(uint8_t type);
// SC_GalaxyEarnMatchReward: what the selection screen's continuation gets.
struct EarnedLeagueReward
{
    uint8_t type = 0;
    int32_t amount = 0;
    int32_t goldPlus = 0; // only for gold
};
EarnedLeagueReward ApplyGalaxyEarnMatchReward(const SC_GalaxyEarnMatchReward& msg, ReplyOutcomes& out);
// SC_GalaxySeasonReward: the fail box (main menu up) for a non-zero code; otherwise the previous
// season's reward is taken and its box opens when it carries anything.
void ApplyGalaxySeasonReward(const SC_GalaxySeasonReward& msg, bool mainMenu, PVPLeagueManager& l, ReplyOutcomes& out);
// The target replies: the PvP screen closes and the match preparation opens.
void ApplyGalaxyMatchTarget(const SC_GalaxyMatchTarget& msg, PVPLeagueManager& l, ReplyOutcomes& out);
void ApplyArenaTargetInfo(const SC_ArenaTargetInfo& msg, PVPArenaManager& a, ReplyOutcomes& out);

// ---- Arena
// CS_ArenaTargetInfo: the entry's opponent becomes the current one.
CS_ArenaTargetInfo* BuildArenaTargetInfo(int32_t tokens, int32_t targetSid, PVPArenaManager& a, ReplyOutcomes& out);
CS_ArenaMatchStart* BuildArenaMatchStart(const PVPArenaManager& a);

// Settling an arena result that may not have reached the server: the client sends
// CS_ArenaDummyLoad with a one-byte tag, 0 for a stored report the main menu would resend, 1
// after a reconnection that holds a CS_ArenaMatchComplete, and the echoed tag picks the next step.
inline constexpr uint8_t kArenaSettleStored = 0;
inline constexpr uint8_t kArenaSettleHeld = 1;
CS_ArenaDummyLoad* BuildArenaDummyLoad(uint8_t clientChecksum);
struct ArenaSettle
{
    enum class eStep
    {
        NOTHING,
        RESEND_HELD, // the held requests, one per frame, in their order
        SEND_REPORT, // `report`
    };
    eStep step = eStep::NOTHING;
    NetMessage* report = nullptr;
};
// SC_ArenaDummyLoad over the stored report's bytes: tag 1 resends the held requests; tag 0 sends
// the stored report as stored (error 0) or read as an arena report with result 2 (a loss; other
// errors); any other tag, or stored bytes that do not read back, does nothing.
ArenaSettle SettleArenaDummyLoad(const SC_ArenaDummyLoad& msg, const uint8_t* stored, size_t storedLength);
// The stored report as an arena settlement sends it: as stored, or (lost) read as an arena report
// with result 2 (a loss). Null for no report, or where a lost settlement's report is not an arena
// report. The unsent-results store sends its report through this too.
NetMessage* SettleStoredArenaReport(NetMessage* report, bool lost);
// SC_ArenaInfo: the list emptied, the streak and the buff end set, the tail's opponents appended.
void ApplyArenaInfo(const SC_ArenaInfo& msg, const uint8_t* frame, size_t frameLength, bool pvpSceneLoaded,
                    PVPArenaManager& a, ReplyOutcomes& out);
// SC_ArenaMatchStart: error 1 shows the box (false); any other value starts (true).
bool ApplyArenaMatchStart(const SC_ArenaMatchStart& msg, ReplyOutcomes& out);
// SC_ArenaMatchComplete: false for error 3; otherwise the result copy and the popup.
bool ApplyArenaMatchComplete(const SC_ArenaMatchComplete& msg, bool showPopup, PVPArenaManager& a, ReplyOutcomes& out);
void ApplyArenaRefresh(const SC_ArenaRefresh& msg, ReplyOutcomes& out);

} // namespace game
