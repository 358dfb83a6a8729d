#pragma once
// PVPManager: what the player-versus-player modes keep that the player's state reads: the lent
// support card and the current target's managers (the league's target in mode 1, the arena's in
// mode 0). The modes' screens fill the targets.
// Beside it, the colosseum, league and arena as their information replies leave them
// (ColosseumManager, PVPLeagueManager, PVPArenaManager), read by the match and the mode screens.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/messages/Records.gen.h" // the colosseum, league and arena records

#include "game/player/HeldCards.h"
#include "game/player/RootedAllocator.h"
#include "game/tables/LeaguesRows.gen.h" // ePVPLEAGUE
#include "game/tables/SkillsRows.gen.h"  // eSKEFFECT

namespace game
{
class PVPManager
{
public:
    static constexpr int32_t kModeArena = 0;
    static constexpr int32_t kModeLeague = 1;

    static PVPManager& Instance();
    static void ResetForTests();

    // The login screen's fresh start of a play (recorded until the mode's state manager).
    void Initialize() { ++InitializeCalls; }
    int32_t InitializeCalls = 0;
    // Asks for the league information, whose reply goes to the league list (counted until the
    // league's state manager).
    void SendPVPInfoMsg() { ++PVPInfoRequests; }
    int32_t PVPInfoRequests = 0;

    // Least forms until the league's state manager: every score is in the first league, whose
    // emblem has no sprite name yet.
    static ePVPLEAGUE GetLeague(int32_t nPoint)
    {
        (void)nPoint;
        return ePVPLEAGUE::BRONZE;
    }
    static brask::String* GetLeagueSpriteName(ePVPLEAGUE league)
    {
        (void)league;
        return brask::String::New("");
    }

    int64_t SupportCardID() const { return m_SupportCardID; }
    void set_SupportCardID(int64_t handle) { m_SupportCardID = handle; }
    int32_t Mode() const { return m_Mode; }
    void set_Mode(int32_t mode) { m_Mode = mode; }
    // The manager cards of the league's and the arena's current target (other players' cards,
    // kept where the collector sees them).
    using CardList = std::vector<InvenCardRef, RootedAllocator<InvenCardRef>>;
    CardList& LeagueTargetManagers() { return m_LeagueTargetManagers; }
    CardList& ArenaTargetManagers() { return m_ArenaTargetManagers; }

    // The sum of the effect over the current target's managers' talents; 0 in any other mode.
    int32_t GetValuePVPTargetByAllManager(eSKEFFECT eEffect) const;

private:
    int64_t m_SupportCardID = 0;
    int32_t m_Mode = kModeArena;
    CardList m_LeagueTargetManagers;
    CardList m_ArenaTargetManagers;
};

// The colosseum: the season information, the ranking pages, the friends' ranking and the last
// result; and the champion match level being played (0 for none).
class ColosseumManager
{
public:
    static ColosseumManager& Instance();
    static void ResetForTests() { Instance() = ColosseumManager(); }

    int32_t get_ChampMatchLv() const { return m_ChampMatchLv; }
    void set_ChampMatchLv(int32_t level) { m_ChampMatchLv = level; }

    // The colosseum match being played (0 for none), whether it is the champion match, and the
    // raid match whose reward the champion match shows.
    int32_t BattleMatchId = 0;
    bool BattleChamp = false;
    int32_t BattleChampMatchId = 0;
    int32_t FreeReset = 0;
    int32_t NowRank = 0;
    int32_t NowMatch = 0;
    int32_t NowScore = 0;
    int32_t ChampMatch = 0; // the champion match id; 0 for none
    int32_t ChampLv = 0;
    int32_t HighMatch = 0;
    int32_t HighScore = 0;
    int32_t Season = 0;
    int32_t MaxList = 0;
    int32_t RewardType = 0;
    int32_t FriendCount = 0;
    std::array<BasicColosseumRank, 5> RankPage{};
    int32_t RankPageNumber = 0;
    // Sorted by match, then score, both descending.
    std::vector<BasicColosseumRank> FriendRanks;
    // The season end on the local clock (seconds); 0 before the first count arrives.
    double SeasonEnd = 0;
    // A season lasts 7 days.
    static constexpr int32_t kSeasonMinutes = 10080;
    // Whole minutes left of the season at `now` (never below 0).
    int32_t RemainMinutes(double now) const
    {
        return SeasonEnd > now ? static_cast<int32_t>((SeasonEnd - now) / 60) : 0;
    }
    // The result screen's copy of the last colosseum result.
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
    std::optional<Result> LastResult;

private:
    int32_t m_ChampMatchLv = 0;
};

// The player-versus-player league: the season information, the bracket and its rounds, the
// pending results of a run, and the player's current league index.
class PVPLeagueManager
{
public:
    static PVPLeagueManager& Instance();
    static void ResetForTests() { Instance() = PVPLeagueManager(); }
    // The login screen's fresh start of a play (recorded until the league's state manager).
    void Initialize() { ++InitializeCalls; }
    int32_t InitializeCalls = 0;
    // Asks for the league information, whose reply goes to the league list (counted until the
    // league's state manager).
    void SendPVPInfoMsg() { ++PVPInfoRequests; }
    int32_t PVPInfoRequests = 0;

    int32_t get_PVPLeague() const { return m_PVPLeague; }
    void set_PVPLeague(int32_t league) { m_PVPLeague = league; }

    static constexpr int32_t kSlots = 16;
    int32_t SeasonId = 0;
    int32_t PvpScore = 0;
    uint8_t NowLeague = 0;
    uint8_t LeagueResult = 0;
    uint8_t LeagueCk = 0;
    uint32_t RemainResetTime = 0; // 0: a reset is free
    uint32_t RemainSeasonResetTime = 0;
    uint32_t RemainSeasonStartRewardTime = 0;
    bool IsPreseason = false;
    bool IsPrevSeasonReward = false;
    std::array<GalaxySlot, kSlots> Slots{};
    // The slot of the opponent being played (-1 for none) and that slot, or null.
    int32_t MatchTargetSlot = -1;
    const GalaxySlot* GetMatchTargetSlotInfo() const
    {
        return MatchTargetSlot >= 0 && MatchTargetSlot < kSlots ? &Slots[static_cast<size_t>(MatchTargetSlot)]
                                                                : nullptr;
    }
    // Indexes into Slots of the rounds of 8, 4 and 2, in slot order.
    std::vector<int32_t> Round8, Round4, Round2;
    // The season's reward of each league 1 to 7: card id, count and cost count.
    struct SeasonStep
    {
        int32_t reward = 0, number = 0, cost = 0;
    };
    std::array<SeasonStep, 7> SeasonSteps{};
    // The score and stage remembered at a match's entry (-1: none).
    int32_t EntryScore = -1;
    int32_t EntryStage = -1;

    // A run's end as the reward popup shows it; -999 where the client no longer knows a score (the
    // league, a byte, then reads 25).
    struct LeagueCompletion
    {
        int32_t finalLeague = 25;
        int32_t pvpScore = -999;
        int32_t earnScore = -999;
        int32_t earnMatchScore = -999;
        int32_t gp = 0, gold = 0, goldPlus = 0, stoneBox = 0;
        bool gpJackpot = false, goldJackpot = false, stoneBoxJackpot = false;
        bool rewardOnly = false;
    };
    std::optional<LeagueCompletion> PendingCompletion;
    struct AwayReward
    {
        int32_t winCount = 0;
        int32_t totalGold = 0;
    };
    std::optional<AwayReward> PendingAwayReward;
    struct Promotion
    {
        int32_t prevLeague = 0, curLeague = 0, crystals = 0, chawonsuk = 0;
    };
    std::optional<Promotion> PendingPromotion;
    struct Result
    {
        int32_t earnExp = 0, expPlus = 0;
        uint8_t errorCode = 0, result = 0;
    };
    std::optional<Result> LastResult;
    std::array<GalaxyRank, 5> RankPage{};
    int32_t MyRank = 0;

private:
    int32_t m_PVPLeague = 0;
};

// The arena: the win streak with its buff, the opponent list, the current opponent and the last
// result.
class PVPArenaManager
{
public:
    static PVPArenaManager& Instance();
    static void ResetForTests() { Instance() = PVPArenaManager(); }
    // The login screen's fresh start of a play (recorded until the arena's state manager).
    void Initialize() { ++InitializeCalls; }
    int32_t InitializeCalls = 0;
    // Asks for the league information, whose reply goes to the league list (counted until the
    // league's state manager).
    void SendPVPInfoMsg() { ++PVPInfoRequests; }
    int32_t PVPInfoRequests = 0;

    int32_t ConWin = 0;
    double BuffEnd = 0; // the buff's end on the local clock (seconds)
    std::vector<BasicArenaPlayer> Targets;
    int32_t ArenaMatchTargetSID = 0;
    struct Result
    {
        int32_t earnGp = 0, earnExp = 0, earnGold = 0, goldPlus = 0, expPlus = 0;
        uint8_t errorCode = 0, result = 0;
    };
    std::optional<Result> LastResult;
    // The win streak, as the skills read it.
    int32_t get_Victories() const { return ConWin; }
    void set_Victories(int32_t streak) { ConWin = streak; }
};
} // namespace game
