#pragma once
// The player-versus-player and colosseum state that outlives a screen, one plain singleton each:
//  - PVPManager: the PvP score (kept equal to the player assets'), the league tier of a score with
//    its name and badge, the stage names, the PvP ace and support card, the information request of
//    the selected mode and the opponent queries, which it hands to the selected mode's manager;
//  - PVPLeagueManager: the league season, its 16-slot bracket and the round lists, the opponent of
//    the next match, a ranking page, the season rewards per tier and the kept replies of finished
//    matches and leagues;
//  - PVPArenaManager: the offered opponents, the win streak with its buff end, the chosen
//    opponent's team and the last arena result;
//  - ColosseumManager: the numbers of the last colosseum information, a ranking page, the friends'
//    ranking, the season end and the match in play.
// The connection's reply handlers, the mode screens, the match and the result screens read and
// fill them. Each is made on first use; ResetForTests gives a fresh one.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/messages/Messages.gen.h" // the league, arena and colosseum replies and records

#include "game/player/HeldCards.h"
#include "game/player/RootedAllocator.h"
#include "game/tables/LeaguesRows.gen.h"  // ePVPLEAGUE, PvpRewardLink, ArenaBonus, Pvpseason
#include "game/tables/MatchesRows.gen.h"  // eWEATHER
#include "game/tables/SkillsRows.gen.h"   // eSKEFFECT
#include "stand-ins/brask/ClassLibrary.h" // DateTime, TimeSpan

namespace KestoEngine
{
class Object;
}

namespace game
{
class Character;

enum class ePVPTYPE : int32_t
{
    ARENA = 0,
    LEAGUE = 1,
    MAX = 2,
};

// A card list kept where the collector sees it (other players' cards).
using RivalCardList = std::vector<InvenCardRef, RootedAllocator<InvenCardRef>>;

class PVPManager
{
public:
    static constexpr int32_t c_nPVPTeamIndex = 5;
    static constexpr int32_t c_nPVPSupportIndex = 10;
    // Tier n is the row at position n of the tier table.
    static constexpr int32_t c_nDB_BRONZEIndex = 0;
    static constexpr int32_t c_nDB_SILVERIndex = 1;
    static constexpr int32_t c_nDB_GOLDIndex = 2;
    static constexpr int32_t c_nDB_PLATINUMIndex = 3;
    static constexpr int32_t c_nDB_DIAMONDIndex = 4;
    static constexpr int32_t c_nDB_CHAMPIONSIndex = 5;
    static constexpr int32_t c_nDB_GALAXYIndex = 6;

    static PVPManager& Instance();
    static void ResetForTests();

    // The mode the PvP screen shows; its radio buttons write it before they ask for the mode's
    // information.
    ePVPTYPE PVPType = ePVPTYPE::ARENA;

    int64_t get_SupportCardID() const { return m_nSupportCardID; }
    void set_SupportCardID(int64_t handle) { m_nSupportCardID = handle; }
    // The inventory's card of SupportCardID, or none.
    InvenCard* get_PVPSupportCard() const;
    // The ace of the PvP line-up (formation 5), or none.
    InvenCard* get_PVPAceCard() const;
    // Every PvP match is played under gravity.
    eWEATHER get_PVPWeather() const { return eWEATHER::GRAVITY; }
    int32_t get_PVPScore() const { return m_PVPScore; }
    // Also the player assets' score, so the two always agree.
    void set_PVPScore(int32_t value);

    // At every login: the score 0 (the assets' too) and the arena selected.
    void Initialize();

    // The tier of a score: the highest of the table's rows 6 down to 1 whose requirement the
    // score reaches; BRONZE otherwise (row 0 is never consulted, and a missing row counts as not
    // reached).
    static ePVPLEAGUE GetLeague(int32_t nPoint);
    // The tier row of a score: from the table's last row down, the first whose requirement the
    // score reaches; the row at position 0 when none does (none without a table).
    static PvpRewardLink* GetPVPRewardItem(int32_t nPoint);
    // "ui_pvp_league_Rank_{tier + 1}"'s text.
    static brask::String* GetLeagueName(int32_t nPoint);
    static brask::String* GetLeagueNameByLeague(int32_t nLeague);
    // The tier's badge sprite; the empty text for any other value.
    static brask::String* GetLeagueSpriteName(ePVPLEAGUE eLeague);
    // A tournament stage as the number of players left: the final (2), the victory (1), the
    // semi-final (4); any other the quarter-final text with the number filled in.
    static brask::String* GetStageName(int32_t nStage);

    // Asks for the selected mode's information: the receiver (when given) is registered for the
    // reply, then the request goes out. Another mode logs its value and sends nothing (false).
    bool SendPVPInfoMsg(KestoEngine::Object* Receiver = nullptr);

    // The selected mode's opponent: the ace, a team card (0-10; none outside), the sum of the
    // managers' passive values of an effect. Another mode gives none or 0 ("PVP Type Error!!!"
    // logged for the ace).
    InvenCard* GetPVPTargetAceInfo() const;
    InvenCard* GetPVPTargetTeamInfo(int32_t index) const;
    int32_t GetValuePVPTargetByAllManager(eSKEFFECT eEffect) const;

private:
    int64_t m_nSupportCardID = 0;
    int32_t m_PVPScore = 0;
};

// The sum over the cards of their talent skill's passive values of one effect, each entry
// truncated before it is added; a card without a skill row adds nothing.
int32_t SumRivalManagersValue(const RivalCardList& managers, eSKEFFECT eEffect);
// The opponent's team from a target reply: each card a rival's card, the managers that hold a card,
// and positions 0-9 whose card has no character replaced by the line's placeholder at the ace's
// level and first element. The arena's log lines are "ArenaMatchTargetInfo ..." (its managers
// logged too), the league's "MatchTargetInfo ...".
void SetRivalTeam(bool arena, uint8_t aceIndex, const BasicCardEx (&cards)[11], const BasicCard (&managers)[6],
                  std::array<InvenCardRef, 11>& team, RivalCardList& managerList);

// The season reward of a tier.
struct PVPSeasonReward
{
    PVPSeasonReward(int32_t cardId, int32_t cnt, int32_t costCnt) : CardId(cardId), Cnt(cnt), CostCnt(costCnt) {}
    int32_t CardId;
    int32_t Cnt;
    int32_t CostCnt;
};

class PVPLeagueManager
{
public:
    static constexpr int32_t c_nValidEnterLevel = 10;
    static constexpr int32_t c_nNeedEnterBP = 10;
    static constexpr int32_t c_nRechargeGlobeCrystal = 10;
    static constexpr int32_t c_nNeedEnterGlobe = 1;
    static constexpr const char* c_strSaveLeagueCompleteEC = "SaveLeagueCompleteEC";
    static constexpr const char* c_strSaveLeagueCompleteFL = "SaveLeagueCompleteFL";
    static constexpr const char* c_strSaveLeagueCompletePS = "SaveLeagueCompletePS";
    static constexpr const char* c_strSaveLeagueCompleteEMC = "SaveLeagueCompleteEMC";
    static constexpr int32_t c_NotSaveLeagueComplete = -999;
    static constexpr const char* c_SaveLeague = "PrevLeague";
    static constexpr int32_t kSlots = 16;

    static PVPLeagueManager& Instance();
    static void ResetForTests();

    // The opponent's team of the next match (index = line-up position) and managers.
    std::array<InvenCardRef, 11> TargetTeam{};
    RivalCardList ManagerList;
    std::map<ePVPLEAGUE, PVPSeasonReward> PVPSeasonRewards;
    // The bracket: adjacent slots meet in the round of 16.
    std::array<GalaxySlot, kSlots> SlotList{};
    // Slot indexes of the quarter-final, semi-final and final, in bracket order.
    std::vector<int32_t> List8, List4, List2;
    std::array<GalaxyRank, 5> PageRanker{};
    uint8_t NowStage = 0; // players left: 16, 8, 4, 2, or 1 after winning the final
    uint8_t LeagueResult = 0;
    uint8_t LeagueCK = 0;
    uint32_t RemainResetTime = 0; // 0: a reset is free
    int32_t SeasonId = 0;
    uint32_t SeasonResetTime = 0;
    uint32_t SeasonRewardTime = 0;
    bool IsPreSeason = false;
    bool IsPrevSeasonReward = false;
    bool IsLeagueRewardOnly = false;
    brask::Ref<Character> SeasonRewardCard;
    uint8_t TargetAceIndex = 0;

    // The kept replies the result popups show; the optional's presence is the popup's pending
    // flag (LeagueComplete, AwayReward, PromoteReward).
    struct Result
    {
        int32_t earnExp = 0, expPlus = 0;
        uint8_t errorCode = 0, result = 0;
    };
    std::optional<Result> MatchCompleteMsg;
    // -999 where the client no longer knows a score (the league, a byte, then reads 25).
    struct LeagueCompletion
    {
        int32_t finalLeague = 25;
        int32_t pvpScore = c_NotSaveLeagueComplete;
        int32_t earnScore = c_NotSaveLeagueComplete;
        int32_t earnMatchScore = c_NotSaveLeagueComplete;
        int32_t gp = 0, gold = 0, goldPlus = 0, stoneBox = 0;
        bool gpJackpot = false, goldJackpot = false, stoneBoxJackpot = false;
    };
    std::optional<LeagueCompletion> LeagueCompleteMsg;
    struct AwayRewardInfo
    {
        int32_t winCount = 0;
        int32_t totalGold = 0;
    };
    std::optional<AwayRewardInfo> AwayRewardMsg;
    struct Promotion
    {
        int32_t prevLeague = 0, curLeague = 0, crystals = 0, chawonsuk = 0;
    };
    std::optional<Promotion> PromoteRewardMsg;
    bool get_LeagueComplete() const { return LeagueCompleteMsg.has_value(); }

    // The score and stage at the current league match's start; -1 when none.
    int64_t PrevEnterScore = -1;
    int32_t PrevEnterStage = -1;
    int32_t UserRank = 0;

    // ---- Derived
    ePVPLEAGUE get_PVPLeague() const { return PVPManager::GetLeague(PVPManager::Instance().get_PVPScore()); }
    bool get_LeagueEnd() const { return LeagueResult == 2 || (LeagueResult == 1 && NowStage == 1); }
    bool get_VaildLeagueReward() const { return LeagueCK == 0; }
    int32_t get_NowLeagueFloor() const;
    // The per-user "PrevLeague" (0 when absent).
    int32_t get_PrevEnterLeague() const;

    // At login and when the player leaves the PvP screen.
    void Initialize();
    // SC_GalaxyInfo: the score, the season, its rewards (the first season's kept), the slots (the
    // player's with the player's club name) and the round lists. Applying it twice gives the same
    // state.
    void SetPVPLeagueInfo(const SC_GalaxyInfo& InfoMsg);
    // SC_GalaxyMatchTarget: the opponent's team and managers.
    void SetPVPLeagueTargetInfo(const SC_GalaxyMatchTarget& TargetInfoMsg);
    // SC_GalaxyRank: the player's rank and the page.
    void SetCurrentPageRank(const SC_GalaxyRank& RankMsg);

    // The player's slot (1 with "GetMySlotIndex Call is Error" logged when absent).
    int32_t GetUserSlotIndex() const;
    const GalaxySlot& GetUserSlotInfo() const;
    // The player's position in the current round's list (0 with "GetUserIndex Call is Error"
    // logged when absent).
    int32_t GetUserIndex() const;
    // The next opponent's slot; none where the bracket lacks the partner.
    const GalaxySlot* GetMatchTargetSlotInfo() const;
    InvenCard* GetTargetAceInfo() const;
    // Entry nStartIndex + nAddIndex of the stage's round (the slots themselves for 16); none
    // outside.
    const GalaxySlot* GetSlotInfoByStep(int32_t nStep, int32_t nStartIndex, int32_t nAddIndex) const;
    const std::vector<int32_t>& GetSlotList(int32_t nStep) const;
    static bool IsHighRank(int32_t nRank) { return nRank >= 1 && nRank <= 3; }
    // The per-user "PrevLeague".
    static void SaveLeague(int32_t nLeague);
    int32_t GetValuePVPTargetByAllManager(eSKEFFECT eEffect) const
    {
        return SumRivalManagersValue(ManagerList, eEffect);
    }

    // ---- The kept replies
    // SC_GalaxyMatchComplete: false (nothing kept) for error 2.
    bool KeepMatchComplete(const SC_GalaxyMatchComplete& msg);
    // SC_GalaxyLeagueComplete: kept whole, the four preferences written.
    void KeepLeagueComplete(const SC_GalaxyLeagueComplete& msg);
    // SC_GalaxyMatchRewardInfo: false while a completion is pending; otherwise a reward-only
    // completion from the preferences (-999 where absent) and the reply's rewards.
    bool KeepMatchRewardInfo(const SC_GalaxyMatchRewardInfo& msg);
    void KeepAwayReward(const SC_GalaxyAwayReward& msg);
    void KeepPromoteReward(const SC_GalaxyPromoteReward& msg);
    // SC_GalaxyLeagueReset: the reset time; the entry score and stage cleared.
    void KeepLeagueReset(const SC_GalaxyLeagueReset& msg);

private:
    const std::vector<int32_t>& RoundOf(int32_t stage) const { return GetSlotList(stage); }
};

class PVPArenaManager
{
public:
    static constexpr int32_t c_nWinGP = 1;
    static constexpr int32_t c_nNeedEnterGlobe = 1;

    static PVPArenaManager& Instance();
    static void ResetForTests();

    std::vector<BasicArenaPlayer> ArenaPlayerList;
    std::array<InvenCardRef, 11> TargetTeam{};
    RivalCardList ManagerList;
    int32_t Victories = 0;
    System::DateTime EndBuffTime{};
    uint8_t TargetAceIndex = 0;
    int32_t ArenaMatchTargetSID = 0;
    struct Result
    {
        int32_t earnGp = 0, earnExp = 0, earnGold = 0, goldPlus = 0, expPlus = 0;
        uint8_t errorCode = 0, result = 0;
    };
    std::optional<Result> ArenaMatchCompleteMsg;

    // At login and when the player leaves the PvP screen.
    void Initialize();
    // SC_ArenaInfo: the streak, the buff end (now + remain_buff_time), and the opponents read
    // from the frame's tail while whole (the rest logged). Applying it twice gives the same state.
    void SetPVPArenaInfo(const SC_ArenaInfo& msg, const uint8_t* frame, size_t frameLength);
    // SC_ArenaTargetInfo: the opponent's team and managers.
    void SetPVPArenaTargetInfo(const SC_ArenaTargetInfo& ArenaTargetInfoMsg);
    InvenCard* GetTargetAceInfo() const;
    int32_t GetValuePVPTargetByAllManager(eSKEFFECT eEffect) const
    {
        return SumRivalManagersValue(ManagerList, eEffect);
    }
    // The bonus of the current streak: the row of min(Victories, the last row's chain); none when
    // that row is missing or gives no GP, gold or buff. The arena panel, the victories popup and
    // the battle's arena buff all read it.
    ArenaBonus* GetCurrentStreakBonus() const;
    // SC_ArenaMatchComplete: false (nothing kept) for error 3.
    bool KeepMatchComplete(const SC_ArenaMatchComplete& msg);
};

enum class eCOLOSSEUM : int32_t
{
    NORMAL = 0,
    CHAMPION = 1,
    MAX = 2,
};

class ColosseumManager
{
public:
    static constexpr int32_t c_nRateRank = 50;
    static constexpr int32_t c_nRemainDays = 7;
    static constexpr const char* c_strSaveColosseumRank = "ColosseumRank";
    static constexpr const char* c_strSaveColosseumEndSeasonDate = "ColosseumEndSeasonDate";

    static ColosseumManager& Instance();
    static void ResetForTests();

    std::array<BasicColosseumRank, 5> arRankList{};
    // The friends' ranking, the player's own record included, by SortFriendRank.
    std::vector<BasicColosseumRank> arFriendRankList;
    int32_t Rank = 0;
    int32_t Match = 0;
    int32_t Score = 0;
    int32_t BattleMatchId = 0;
    bool BattleChamp = false;
    int32_t BattleChampMatchId = 0;
    int32_t ChampMatch = 0; // the pending champion match; 0 for none
    int32_t ChampMatchLv = 0;
    int32_t HighMatch = 0;
    int32_t HighScore = 0;
    int32_t Season = 0;
    int32_t MaxList = 0;
    int32_t FreeReset = 0;
    struct Result
    {
        int32_t matchId = 0;
        uint8_t result = 0;
        int32_t isChamp = 0;
        uint16_t getExp = 0, getPlayerExp = 0;
        int32_t expPlus = 0, getType = 0, getCardId = 0;
        uint8_t getCardClover = 0;
        int32_t getCardLv = 0;
        uint8_t isNewCard = 0;
    };
    std::optional<Result> CompleteMsg;
    int32_t RewardType = 0;
    int32_t FriendCount = 0;
    System::DateTime EndSeason{}; // local time
    System::TimeSpan DisTimeSpan{};
    int32_t TotalRemainMinutes = 0;
    int32_t RemainMinutes = 0; // negative after the season's end
    bool IsSetInfo = false;
    // The rank page last asked for (the ranking's paging).
    int32_t RankPageNumber = 0;

    eCOLOSSEUM get_ChampType() const { return ChampMatch != 0 ? eCOLOSSEUM::CHAMPION : eCOLOSSEUM::NORMAL; }

    // SC_ColosseumInfo: the numbers, the first ranking page, the friends read from the frame's
    // tail while whole (the rest logged) and sorted, the remaining time, the two preferences.
    // Applying it twice gives the same state.
    void SetColosseumInfo(const SC_ColosseumInfo& InfoMsg, const uint8_t* frame, size_t frameLength);
    // The whole minutes from now to EndSeason, truncated toward zero.
    void SetRemainMinutes();
    // At the login answer: no information since.
    void Reset() { IsSetInfo = false; }
    // Larger match first, then larger score; 0 when equal in both.
    static int32_t SortFriendRank(const BasicColosseumRank& RankA, const BasicColosseumRank& RankB);
    static bool IsHighRank(int32_t nRank) { return nRank >= 1 && nRank <= 3; }
    static bool IsRateHighRank(int32_t nRank) { return nRank <= c_nRateRank; }
    // The player's 0-based place among the friends; 0 when absent.
    int32_t GetMyFriendRank() const;
};
} // namespace game
