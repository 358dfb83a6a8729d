/*
 * Keeps the player's versus-mode state: score, league bracket, arena opponents, colosseum ranking
 * and the rival team, each filled from server replies. PVPManager holds the current mode and
 * passes questions about the opponent to the league or arena manager, whose teams are both built
 * by SetRivalTeam. The Set and Keep methods copy replies into the managers' fields, and the
 * getters answer from those copies, so a reply has to be stored before its getters mean anything.
 * Some league and colosseum values also go to UserPrefs, from which a later run can read them.
 */
#include "game/player/PVPManager.h"

#include <algorithm>
#include <charconv> // to_chars
#include <cstring>
#include <cstdio>
#include <string>

#include "game/player/InvenCard.h"
#include "game/player/ManagementManager.h" // TalentEffectValue
#include "game/player/MatchTables.h"
#include "game/player/PlayerState.h"
#include "game/player/PvpModeReplies.h" // ReadRivalTeam
#include "game/player/ServerLink.h"
#include "game/player/TailRecords.h"
#include "game/player/TeamFormation.h"
#include "game/player/UserPrefs.h"
#include "game/tables/LeagueTables.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
void Log(const std::string& line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
}
// "PVP Score is {0}", written on every league information reply: made on the stack, and the
// script string shared while the score stays the same, so the line costs no heap or collected
// memory of its own.
void LogPvpScore(int32_t score)
{
    constexpr std::string_view kPrefix = "PVP Score is ";
    // The longest int32_t, -2147483648, takes 11 characters, so to_chars has room for every score.
    char text[kPrefix.size() + 12];
    std::memcpy(text, kPrefix.data(), kPrefix.size());
    const char* end = std::to_chars(text + kPrefix.size(), text + sizeof(text), score).ptr;
    KestoEngine::Debug::Log(brask::String::NewShared(std::string_view(text, static_cast<size_t>(end - text))));
}
void LogError(const std::string& line)
{
    KestoEngine::Debug::LogError(brask::String::New(line));
}
std::string TextOf(const std::string& key)
{
    brask::String* text = TableHolders::GetText(brask::String::New(key));
    // A key without text comes back unchanged, so the screen shows the key instead of nothing.
    return text != nullptr ? text->ToUTF8() : key;
}
std::string ReplaceFirst(std::string text, const std::string& token, const std::string& value)
{
    const size_t at = text.find(token);
    if (at != std::string::npos)
        text.replace(at, token.size(), value);
    return text;
}

// Made on first use and kept for the process, in rooted storage: the managers hold cards (the
// rival teams) in their own fields.
template <class T> T*& Slot()
{
    // Each manager type gets its own static pointer, since the template is instantiated once per
    // type.
    static T* s_Instance = nullptr;
    return s_Instance;
}
template <class T> T& InstanceOf()
{
    T*& s = Slot<T>();
    if (s == nullptr)
        s = RootedNew<T>();
    return *s;
}
template <class T> void ResetInstance()
{
    // Assigns a fresh value into the existing object instead of replacing it, so references handed
    // out by Instance() stay valid across a reset.
    InstanceOf<T>() = T();
}

// Appends the reply's `count` attached records that lie whole inside the frame; a shorter tail is
// logged and the records it cuts are not read.
template <class Rec, class Msg>
void ReadAttached(const char* reply, const Msg& msg, const uint8_t* frame, size_t frameLength, int64_t count,
                  std::vector<Rec>& into)
{
    // The target may already hold records, so only the growth from here counts as read.
    const size_t before = into.size();
    ForEachTailRecord<Rec>(msg, frame, frameLength, count, [&](const Rec& r) { into.push_back(r); });
    const int64_t read = static_cast<int64_t>(into.size() - before);
    if (read < count)
        Log(std::string(reply) + ": " + std::to_string(read) + " of " + std::to_string(count) +
            " attached records lie whole inside the frame; the rest is not read");
}

int32_t UserHandle()
{
    return PlayerState::Instance().assets.AssetInfo().UserHandle;
}
} // namespace

// ---- PVPManager

PVPManager& PVPManager::Instance()
{
    return InstanceOf<PVPManager>();
}

void PVPManager::ResetForTests()
{
    ResetInstance<PVPManager>();
}

InvenCard* PVPManager::get_PVPSupportCard() const
{
    return PlayerState::Instance().inventory.GetCard(m_nSupportCardID);
}

InvenCard* PVPManager::get_PVPAceCard() const
{
    // The ace comes from the player's own formation reserved for this mode; without that formation
    // there is no ace.
    TeamFormation* team = PlayerState::Instance().teams.GetFormation(c_nPVPTeamIndex);
    return team != nullptr ? RawOf(team->get_Ace()) : nullptr;
}

void PVPManager::set_PVPScore(int32_t value)
{
    m_PVPScore = value;
    // The score lives in two places, here and in the player's assets. Writing through this setter
    // keeps them equal.
    PlayerState::Instance().assets.set_PVPScore(value);
}

void PVPManager::Initialize()
{
    set_PVPScore(0);
    PVPType = ePVPTYPE::ARENA;
}

ePVPLEAGUE PVPManager::GetLeague(int32_t nPoint)
{
    // Walks from the highest tier down, so the first requirement met is the best league. If two
    // neighbouring tiers needed 1000 and 2000 points, 1500 would fail the upper and stop at the
    // lower. A missing row is skipped, and a score below every tier falls to bronze without
    // reading a bronze row.
    for (int32_t tier = c_nDB_GALAXYIndex; tier >= c_nDB_SILVERIndex; --tier)
    {
        PvpRewardLink* row = TableHolders::GetPvpRewardLink(tier);
        if (row != nullptr && row->get_Pr_require() <= nPoint)
            return static_cast<ePVPLEAGUE>(tier);
    }
    return ePVPLEAGUE::BRONZE;
}

PvpRewardLink* PVPManager::GetPVPRewardItem(int32_t nPoint)
{
    // The same downward search as GetLeague, but over all rows and returning the row itself. It
    // relies on the requirements rising with the index.
    for (int32_t i = TableHolders::PvpRewardLinkCount() - 1; i >= 0; --i)
    {
        PvpRewardLink* row = TableHolders::GetPvpRewardLink(i);
        if (row != nullptr && row->get_Pr_require() <= nPoint)
            return row;
    }
    // A score that meets no requirement still gets the first row, even if that row asks for more.
    return TableHolders::GetPvpRewardLink(0);
}

brask::String* PVPManager::GetLeagueName(int32_t nPoint)
{
    return GetLeagueNameByLeague(static_cast<int32_t>(GetLeague(nPoint)));
}

brask::String* PVPManager::GetLeagueNameByLeague(int32_t nLeague)
{
    // Text keys count from 1 while leagues count from 0, so league 0 reads "ui_pvp_league_Rank_1".
    return brask::String::New(TextOf("ui_pvp_league_Rank_" + std::to_string(nLeague + 1)));
}

brask::String* PVPManager::GetLeagueSpriteName(ePVPLEAGUE eLeague)
{
    static constexpr const char* kSprites[] = {"pvpCon_Bronze",  "pvpCon_Silver",    "pvpCon_Gold",   "pvpCon_Platinum",
                                               "pvpCon_Diamond", "pvpCon_Champions", "pvpCon_Gallaxy"};
    const int32_t i = static_cast<int32_t>(eLeague);
    // The range test keeps a value cast from outside the seven leagues from reading past the
    // table; it gets an empty name.
    return brask::String::New(i >= 0 && i < 7 ? kSprites[i] : "");
}

brask::String* PVPManager::GetStageName(int32_t nStage)
{
    // The stage is the number of players still in: 2 is the final and 1 the winner. Other values,
    // such as 8 or 16, share one text whose "{0}" becomes the number.
    switch (nStage)
    {
        case 2: return brask::String::New(TextOf("ui_pvp_result_final"));
        case 1: return brask::String::New(TextOf("ui_pvp_result_victory"));
        case 4: return brask::String::New(TextOf("ui_pvp_result_semifinal"));
        default:
            return brask::String::New(
                ReplaceFirst(TextOf("ui_pvp_result_quarterfinal"), "{0}", std::to_string(nStage)));
    }
}

// Asks the server for the current mode's state. A receiver is registered for the matching reply
// before the request goes out, so that the reply cannot arrive ahead of it. A null receiver skips
// registration but still sends; a mode other than league or arena sends nothing and returns false.
bool PVPManager::SendPVPInfoMsg(KestoEngine::Object* Receiver)
{
    NetMessage* request = nullptr;
    if (PVPType == ePVPTYPE::LEAGUE)
    {
        if (Receiver != nullptr)
            ServerLink::RegMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_GALAXY_INFO), Receiver);
        request = BuildGalaxyInfo();
    }
    else if (PVPType == ePVPTYPE::ARENA)
    {
        if (Receiver != nullptr)
            ServerLink::RegMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_ARENA_INFO), Receiver);
        request = CS_ArenaInfo::New();
    }
    else
    {
        Log("SendPVPInfoMsg: PVP Type " + std::to_string(static_cast<int32_t>(PVPType)));
        return false;
    }
    return ServerLink::ReqSendMsg(request, false);
}

InvenCard* PVPManager::GetPVPTargetAceInfo() const
{
    if (PVPType == ePVPTYPE::LEAGUE)
        return PVPLeagueManager::Instance().GetTargetAceInfo();
    if (PVPType == ePVPTYPE::ARENA)
        return PVPArenaManager::Instance().GetTargetAceInfo();
    LogError("PVP Type Error!!!");
    return nullptr;
}

InvenCard* PVPManager::GetPVPTargetTeamInfo(int32_t index) const
{
    // The upper bound is inclusive, so the support slot can be asked for as well.
    if (index < 0 || index > c_nPVPSupportIndex)
        return nullptr;
    if (PVPType == ePVPTYPE::LEAGUE)
        return RawOf(PVPLeagueManager::Instance().TargetTeam[static_cast<size_t>(index)]);
    if (PVPType == ePVPTYPE::ARENA)
        return RawOf(PVPArenaManager::Instance().TargetTeam[static_cast<size_t>(index)]);
    return nullptr;
}

int32_t PVPManager::GetValuePVPTargetByAllManager(eSKEFFECT eEffect) const
{
    if (PVPType == ePVPTYPE::LEAGUE)
        return PVPLeagueManager::Instance().GetValuePVPTargetByAllManager(eEffect);
    if (PVPType == ePVPTYPE::ARENA)
        return PVPArenaManager::Instance().GetValuePVPTargetByAllManager(eEffect);
    // Outside the two modes with a rival team the bonus is 0, which leaves a percentage formula
    // unchanged.
    return 0;
}

// ---- The opponent's team

int32_t SumRivalManagersValue(const RivalCardList& managers, eSKEFFECT eEffect)
{
    int32_t v = 0;
    // Empty entries add nothing, and the effects of several managers add up without a cap.
    for (const InvenCardRef& card : managers)
        if (card != nullptr)
            v += TalentEffectValue(RawOf(card), eEffect);
    return v;
}

void SetRivalTeam(bool arena, uint8_t aceIndex, const BasicCardEx (&cards)[11], const BasicCard (&managers)[6],
                  std::array<InvenCardRef, 11>& team, RivalCardList& managerList)
{
    // Managers are appended below, so without this the previous rival's managers would remain and
    // count in SumRivalManagersValue.
    managerList.clear();
    const RivalTeam read = ReadRivalTeam(aceIndex, cards, managers, arena);
    for (size_t i = 0; i < 11; ++i)
        team[i] = InvenCard::New(cards[i], eINVENCARD_OWN::RIVAL);
    for (const BasicCard& m : read.managers)
        managerList.push_back(InvenCard::New(m, eINVENCARD_OWN::RIVAL));
    InvenCard* ace = aceIndex < team.size() ? RawOf(team[aceIndex]) : nullptr;
    Character* aceRow = ace != nullptr ? ace->get_CharInfo() : nullptr;
    const uint16_t level = ace != nullptr ? ace->get_Lv() : 1;
    eChElement element{};
    if (aceRow != nullptr && aceRow->get_Ch_Elements() != nullptr && aceRow->get_Ch_Elements()->get_Count() > 0)
        element = static_cast<eChElement>(aceRow->get_Ch_Elements()->get_Item(0));
    // The eleventh slot is outside this loop and stays as received, even when empty.
    for (int32_t i = 0; i < 10; ++i)
    {
        InvenCard* card = RawOf(team[static_cast<size_t>(i)]);
        Character* row = card != nullptr ? card->get_CharInfo() : nullptr;
        // A slot counts as empty when its card has no character row or the row's id is 0.
        if (row != nullptr && row->get_Ch_ID() != 0)
            continue;
        // The line follows from the slot number: if slot 4 is empty and the ace is level 30, a
        // level 30 midfielder goes there.
        const eChPosition line = i < 3   ? eChPosition::FW
                                 : i < 6 ? eChPosition::MF
                                 : i < 9 ? eChPosition::DF
                                         : eChPosition::GK;
        team[static_cast<size_t>(i)] = TeamFormationManager::CreateExceptitonExtra(line, level, element);
    }
}

// ---- PVPLeagueManager

PVPLeagueManager& PVPLeagueManager::Instance()
{
    return InstanceOf<PVPLeagueManager>();
}

void PVPLeagueManager::ResetForTests()
{
    ResetInstance<PVPLeagueManager>();
}

int32_t PVPLeagueManager::get_NowLeagueFloor() const
{
    // Converts the number of players left into rounds passed: 8 gives 1, 4 gives 2, and both the
    // final and the won league give 3. Stage 16 and unknown values give 0.
    switch (NowStage)
    {
        case 1:
        case 2: return 3;
        case 4: return 2;
        case 8: return 1;
        default: return 0;
    }
}

int32_t PVPLeagueManager::get_PrevEnterLeague() const
{
    return UserPrefs::GetInt(c_SaveLeague, 0);
}

void PVPLeagueManager::SaveLeague(int32_t nLeague)
{
    UserPrefs::SetInt(c_SaveLeague, nLeague);
}

void PVPLeagueManager::Initialize()
{
    PrevEnterScore = -1;
    PrevEnterStage = -1;
}

// Replaces the bracket with the server's state and rebuilds the round lists that GetUserIndex and
// GetMatchTargetSlotInfo depend on. The season rewards are handled in between and may stay
// unchanged.
void PVPLeagueManager::SetPVPLeagueInfo(const SC_GalaxyInfo& InfoMsg)
{
    PVPManager::Instance().set_PVPScore(InfoMsg.pvp_score);
    NowStage = InfoMsg.now_league;
    LeagueResult = InfoMsg.league_result;
    LeagueCK = InfoMsg.league_ck;
    RemainResetTime = InfoMsg.remain_reset_time;
    SeasonId = InfoMsg.season_id;
    SeasonResetTime = InfoMsg.remain_season_reset_time;
    SeasonRewardTime = InfoMsg.remain_season_start_reward_time;
    IsPreSeason = InfoMsg.isPreseason != 0;
    IsPrevSeasonReward = InfoMsg.isPrevSeasonReward != 0;

    Pvpseason* season = MatchTables::GetPVPSeasonInfo(SeasonId);
    // A row whose season number is 0 stands for the gap between seasons, so the rewards come from
    // the season before it. Only one step back is taken, and that row may be missing too.
    if (season != nullptr && season->get_Pr_season() == 0)
        season = MatchTables::GetPVPSeasonInfo(season->get_Pr_prev_season());
    if (season != nullptr)
    {
        const PVPSeasonReward rewards[7] = {
            {season->get_Pr_reward1(), season->get_Pr_number1(), season->get_Pr_cost1()},
            {season->get_Pr_reward2(), season->get_Pr_number2(), season->get_Pr_cost2()},
            {season->get_Pr_reward3(), season->get_Pr_number3(), season->get_Pr_cost3()},
            {season->get_Pr_reward4(), season->get_Pr_number4(), season->get_Pr_cost4()},
            {season->get_Pr_reward5(), season->get_Pr_number5(), season->get_Pr_cost5()},
            {season->get_Pr_reward6(), season->get_Pr_number6(), season->get_Pr_cost6()},
            {season->get_Pr_reward7(), season->get_Pr_number7(), season->get_Pr_cost7()},
        };
        // The rewards of the first season seen in the run stay.
        for (int32_t t = 0; t < 7; ++t)
            PVPSeasonRewards.try_emplace(static_cast<ePVPLEAGUE>(t), rewards[t]);
        // Unlike the rewards above, the card is taken anew from every reply that has a season row.
        // It is looked up by the seventh reward's id.
        SeasonRewardCard = TableHolders::GetCharacter(season->get_Pr_reward7());
    }
    else
    {
        // Without a season row the kept rewards and card stay as they are.
        Log("PVP season " + std::to_string(SeasonId) + " has no season row; the season rewards stay");
    }
    LogPvpScore(InfoMsg.pvp_score);

    const int32_t own = UserHandle();
    const std::string club = PlayerState::Instance().clubs.GetClubName();
    // The lists are appended to below, so they must start empty or each reply would add its slots
    // again.
    List8.clear();
    List4.clear();
    List2.clear();
    for (int32_t j = 0; j < kSlots; ++j)
    {
        // The server's slot is copied first, so that the player's current club name can then
        // overwrite the one it carries.
        GalaxySlot& s = SlotList[static_cast<size_t>(j)];
        s = InfoMsg.slot[j];
        const bool mine = s.sid == own;
        // A club name too long for the field leaves the server's.
        if (mine && club.size() <= sizeof(s.club_name.bytes))
            s.club_name.SetBytes(club);
        // The lists hold slot numbers in bracket order, not copies of slots. A slot with
        // final_league 4 enters List8 and List4 but not List2. The player's own slot enters all
        // three whatever its result, so it can still be found after the player drops out.
        if (mine || s.final_league <= 8)
            List8.push_back(j);
        if (mine || s.final_league <= 4)
            List4.push_back(j);
        if (mine || s.final_league <= 2)
            List2.push_back(j);
    }
}

void PVPLeagueManager::SetPVPLeagueTargetInfo(const SC_GalaxyMatchTarget& TargetInfoMsg)
{
    // Kept beside the team because GetTargetAceInfo finds the ace by this index.
    TargetAceIndex = TargetInfoMsg.target_ace_index;
    SetRivalTeam(false, TargetInfoMsg.target_ace_index, TargetInfoMsg.Card, TargetInfoMsg.manager, TargetTeam,
                 ManagerList);
}

void PVPLeagueManager::SetCurrentPageRank(const SC_GalaxyRank& RankMsg)
{
    UserRank = RankMsg.my_rank;
    std::copy(std::begin(RankMsg.ranker), std::end(RankMsg.ranker), PageRanker.begin());
}

int32_t PVPLeagueManager::GetUserSlotIndex() const
{
    const int32_t own = UserHandle();
    for (int32_t i = 0; i < kSlots; ++i)
        if (SlotList[static_cast<size_t>(i)].sid == own)
            return i;
    LogError("GetMySlotIndex Call is Error");
    // With no slot of the player's, slot 1 stands in, so GetUserSlotInfo still returns a
    // reference, though to another entry.
    return 1;
}

const GalaxySlot& PVPLeagueManager::GetUserSlotInfo() const
{
    return SlotList[static_cast<size_t>(GetUserSlotIndex())];
}

const std::vector<int32_t>& PVPLeagueManager::GetSlotList(int32_t nStep) const
{
    // Every step other than 4 and 8 gets the last list, 16 included, so callers with the full
    // bracket of 16 must use SlotList directly.
    return nStep == 4 ? List4 : nStep == 8 ? List8 : List2;
}

int32_t PVPLeagueManager::GetUserIndex() const
{
    // In the round of 16 the position is the slot number itself. Later it is the place within that
    // round's list: slot 5 in a list of 1, 2, 5, 7 has position 2.
    const int32_t slot = GetUserSlotIndex();
    if (NowStage == 16)
        return slot;
    const std::vector<int32_t>& round = RoundOf(NowStage);
    const auto at = std::find(round.begin(), round.end(), slot);
    if (at != round.end())
        return static_cast<int32_t>(at - round.begin());
    LogError("GetUserIndex Call is Error");
    return 0;
}

const GalaxySlot* PVPLeagueManager::GetMatchTargetSlotInfo() const
{
    const int32_t k = GetUserIndex();
    // Neighbours play each other, even positions with the next and odd ones with the one before: 2
    // meets 3, and 3 meets 2. This works on positions in the round, so in the list 1, 2, 5, 7 the
    // player in slot 5 meets slot 7.
    const int32_t partner = k % 2 == 0 ? k + 1 : k - 1;
    if (NowStage == 16)
        return partner >= 0 && partner < kSlots ? &SlotList[static_cast<size_t>(partner)] : nullptr;
    const std::vector<int32_t>& round = RoundOf(NowStage);
    // A round list with an odd count leaves its last entry without a partner, and the answer is
    // null.
    if (partner < 0 || partner >= static_cast<int32_t>(round.size()))
        return nullptr;
    const int32_t slot = round[static_cast<size_t>(partner)];
    return slot >= 0 && slot < kSlots ? &SlotList[static_cast<size_t>(slot)] : nullptr;
}

InvenCard* PVPLeagueManager::GetTargetAceInfo() const
{
    // The index is a value from the server, so it is checked against the team before use.
    return TargetAceIndex < TargetTeam.size() ? RawOf(TargetTeam[TargetAceIndex]) : nullptr;
}

const GalaxySlot* PVPLeagueManager::GetSlotInfoByStep(int32_t nStep, int32_t nStartIndex, int32_t nAddIndex) const
{
    // The sum is a position within the step's round, not a slot number, except at step 16 where
    // the two are the same.
    const int32_t i = nStartIndex + nAddIndex;
    if (nStep == 16)
        return i >= 0 && i < kSlots ? &SlotList[static_cast<size_t>(i)] : nullptr;
    const std::vector<int32_t>& round = GetSlotList(nStep);
    if (i < 0 || i >= static_cast<int32_t>(round.size()))
        return nullptr;
    const int32_t slot = round[static_cast<size_t>(i)];
    return slot >= 0 && slot < kSlots ? &SlotList[static_cast<size_t>(slot)] : nullptr;
}

bool PVPLeagueManager::KeepMatchComplete(const SC_GalaxyMatchComplete& msg)
{
    // A reply with error code 2 is not stored, so the earlier result stays as it was and the
    // caller learns this from false.
    if (msg.error_code == 2)
        return false;
    MatchCompleteMsg = Result{msg.earn_exp, msg.exp_plus, msg.error_code, msg.result};
    return true;
}

// Stores the finished league in memory and saves four of its values to UserPrefs. Those are the
// ones KeepMatchRewardInfo takes from there, because it does not read them from its own message.
void PVPLeagueManager::KeepLeagueComplete(const SC_GalaxyLeagueComplete& msg)
{
    LeagueCompletion c;
    c.finalLeague = msg.final_league;
    c.pvpScore = msg.pvp_score;
    c.earnScore = msg.earn_score;
    c.earnMatchScore = msg.earn_match_score;
    c.gp = msg.gp;
    c.gold = msg.gold;
    c.goldPlus = msg.gold_plus;
    c.stoneBox = msg.stone_box;
    c.gpJackpot = msg.gp_daebak != 0;
    c.goldJackpot = msg.gold_daebak != 0;
    c.stoneBoxJackpot = msg.stone_box_daebak != 0;
    LeagueCompleteMsg = c;
    IsLeagueRewardOnly = false;
    UserPrefs::SetInt(c_strSaveLeagueCompleteEC, msg.earn_score);
    UserPrefs::SetInt(c_strSaveLeagueCompleteFL, msg.final_league);
    UserPrefs::SetInt(c_strSaveLeagueCompletePS, msg.pvp_score);
    UserPrefs::SetInt(c_strSaveLeagueCompleteEMC, msg.earn_match_score);
}

bool PVPLeagueManager::KeepMatchRewardInfo(const SC_GalaxyMatchRewardInfo& msg)
{
    // A completion already held is the fuller one and must not be replaced by one pieced together
    // from saved values.
    if (LeagueCompleteMsg)
        return false;
    LeagueCompletion c;
    // A value that was never saved reads as the c_NotSaveLeagueComplete marker, which lets a
    // reader tell it from a real score.
    c.earnScore = UserPrefs::GetInt(c_strSaveLeagueCompleteEC, c_NotSaveLeagueComplete);
    // The league is a byte on the wire: an unsaved -999 reads as its low 8 bits, 25.
    c.finalLeague = static_cast<uint8_t>(UserPrefs::GetInt(c_strSaveLeagueCompleteFL, c_NotSaveLeagueComplete));
    c.pvpScore = UserPrefs::GetInt(c_strSaveLeagueCompletePS, c_NotSaveLeagueComplete);
    c.earnMatchScore = UserPrefs::GetInt(c_strSaveLeagueCompleteEMC, c_NotSaveLeagueComplete);
    c.stoneBox = msg.vorn_stone_box;
    c.gold = msg.gold;
    c.goldPlus = msg.gold_plus;
    c.gp = msg.gp;
    c.stoneBoxJackpot = msg.stone_box_daebak != 0;
    c.goldJackpot = msg.gold_daebak != 0;
    c.gpJackpot = msg.gp_daebak != 0;
    LeagueCompleteMsg = c;
    // Marks the completion as rebuilt from a reward reply; KeepLeagueComplete clears the mark.
    IsLeagueRewardOnly = true;
    return true;
}

void PVPLeagueManager::KeepAwayReward(const SC_GalaxyAwayReward& msg)
{
    AwayRewardMsg = AwayRewardInfo{msg.away_win_cnt, msg.total_gold_reward};
}

void PVPLeagueManager::KeepPromoteReward(const SC_GalaxyPromoteReward& msg)
{
    PromoteRewardMsg = Promotion{msg.prev_league_index, msg.cur_league_index, msg.earn_crystal, msg.earn_chawonsuk};
}

void PVPLeagueManager::KeepLeagueReset(const SC_GalaxyLeagueReset& msg)
{
    RemainResetTime = msg.remain_reset_time;
    // The remembered score and stage belong to the league that just ended, so they return to the
    // same -1 that Initialize sets.
    PrevEnterScore = -1;
    PrevEnterStage = -1;
}

// ---- PVPArenaManager

PVPArenaManager& PVPArenaManager::Instance()
{
    return InstanceOf<PVPArenaManager>();
}

void PVPArenaManager::ResetForTests()
{
    ResetInstance<PVPArenaManager>();
}

void PVPArenaManager::Initialize()
{
    ArenaPlayerList.clear();
    Victories = 0;
}

void PVPArenaManager::SetPVPArenaInfo(const SC_ArenaInfo& msg, const uint8_t* frame, size_t frameLength)
{
    // ReadAttached appends, so the old opponents must go first or they would mix with the new
    // ones.
    ArenaPlayerList.clear();
    Victories = msg.con_win;
    // The reply gives seconds left; storing the end as a clock time lets the remainder be worked
    // out later without another reply. It follows the local clock.
    EndBuffTime = System::DateTime::get_Now().AddSeconds(static_cast<double>(msg.remain_buff_time));
    ReadAttached("SC_ArenaInfo", msg, frame, frameLength, msg.target_count, ArenaPlayerList);
}

void PVPArenaManager::SetPVPArenaTargetInfo(const SC_ArenaTargetInfo& ArenaTargetInfoMsg)
{
    TargetAceIndex = ArenaTargetInfoMsg.target_ace_index;
    SetRivalTeam(true, ArenaTargetInfoMsg.target_ace_index, ArenaTargetInfoMsg.target_team, ArenaTargetInfoMsg.manager,
                 TargetTeam, ManagerList);
}

InvenCard* PVPArenaManager::GetTargetAceInfo() const
{
    return TargetAceIndex < TargetTeam.size() ? RawOf(TargetTeam[TargetAceIndex]) : nullptr;
}

ArenaBonus* PVPArenaManager::GetCurrentStreakBonus() const
{
    ArenaBonus* last = TableHolders::GetMaxArenaBonus();
    const int32_t m = last != nullptr ? last->get_AB_chain() : 0;
    // Streaks beyond the table use its last row: if that row's chain is 10, 14 victories still
    // look up 10. Without a last row the lookup is capped at 0.
    ArenaBonus* row = TableHolders::GetArenaBonus(Victories < m ? Victories : m);
    if (row == nullptr ||
        (row->get_AB_Bonus_GP() == 0 && row->get_AB_Bonus_Gold() == 0 && row->get_AB_Bonus_Buff() == 0))
        return nullptr;
    return row;
}

bool PVPArenaManager::KeepMatchComplete(const SC_ArenaMatchComplete& msg)
{
    // Here the code that leaves the stored result untouched is 3, whereas the league uses 2.
    if (msg.error_code == 3)
        return false;
    ArenaMatchCompleteMsg =
        Result{msg.earn_gp, msg.earn_exp, msg.earn_gold, msg.gold_plus, msg.exp_plus, msg.error_code, msg.result};
    return true;
}

// ---- ColosseumManager

ColosseumManager& ColosseumManager::Instance()
{
    return InstanceOf<ColosseumManager>();
}

void ColosseumManager::ResetForTests()
{
    ResetInstance<ColosseumManager>();
}

// Orders by match first and by score only when the matches are equal, higher values first. A
// negative result puts RankA ahead: match 5 with score 10 comes before match 4 with score 900.
int32_t ColosseumManager::SortFriendRank(const BasicColosseumRank& RankA, const BasicColosseumRank& RankB)
{
    if (RankA.match != RankB.match)
        return RankA.match > RankB.match ? -1 : 1;
    if (RankA.score != RankB.score)
        return RankA.score > RankB.score ? -1 : 1;
    return 0;
}

void ColosseumManager::SetColosseumInfo(const SC_ColosseumInfo& InfoMsg, const uint8_t* frame, size_t frameLength)
{
    // The friends are appended by ReadAttached further down, so a repeated reply would otherwise
    // list them twice.
    arFriendRankList.clear();
    Rank = InfoMsg.now_rank;
    UserPrefs::SetInt(c_strSaveColosseumRank, Rank);
    Match = InfoMsg.now_match;
    Score = InfoMsg.now_score;
    ChampMatch = InfoMsg.isChamp;
    ChampMatchLv = InfoMsg.champ_lv;
    HighMatch = InfoMsg.high_match;
    HighScore = InfoMsg.high_score;
    Season = InfoMsg.season;
    MaxList = InfoMsg.max_list;
    FreeReset = InfoMsg.free_reset;
    std::copy(std::begin(InfoMsg.Rank), std::end(InfoMsg.Rank), arRankList.begin());
    RankPageNumber = 0;
    RewardType = InfoMsg.reward_type;
    FriendCount = InfoMsg.friend_rank_count;
    // The count comes from the wire. Clamping it keeps a negative number from becoming a huge size
    // and a large one from reserving much memory; the list still grows past 1024 if the frame
    // really holds more.
    arFriendRankList.reserve(static_cast<size_t>(std::clamp(FriendCount, 0, 1024)));
    ReadAttached("SC_ColosseumInfo", InfoMsg, frame, frameLength, FriendCount, arFriendRankList);
    // Friends with equal match and score keep the order in which the server sent them, because the
    // sort is stable.
    std::stable_sort(arFriendRankList.begin(), arFriendRankList.end(),
                     [](const BasicColosseumRank& a, const BasicColosseumRank& b) { return SortFriendRank(a, b) < 0; });
    TotalRemainMinutes = c_nRemainDays * 24 * 60;
    SetRemainMinutes();
    char text[32] = {};
    // A date with a four-digit year takes 19 characters, well within the buffer, and snprintf
    // would cut anything longer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", EndSeason.get_Year(), EndSeason.get_Month(),
                  EndSeason.get_Day(), EndSeason.get_Hour(), EndSeason.get_Minute(), EndSeason.get_Second());
    UserPrefs::SetString(c_strSaveColosseumEndSeasonDate, text);
    IsSetInfo = true;
}

void ColosseumManager::SetRemainMinutes()
{
    DisTimeSpan = EndSeason - System::DateTime::get_Now();
    // Whole minutes only, since the cast drops the fraction: 90 seconds left gives 1. The value
    // turns negative once the end lies a minute or more in the past, and it changes only when this
    // method runs again.
    RemainMinutes = static_cast<int32_t>(DisTimeSpan.get_TotalMinutes());
}

// Gives the zero-based place in the sorted friend list, so 0 is the top. A player missing from the
// list also gets 0, and callers cannot tell the two apart from the result alone.
int32_t ColosseumManager::GetMyFriendRank() const
{
    const int32_t own = UserHandle();
    for (size_t i = 0; i < arFriendRankList.size(); ++i)
        if (arFriendRankList[i].sid == own)
            return static_cast<int32_t>(i);
    return 0;
}
} // namespace game
