#pragma once
// The battle presentation's state that outlives the match scene. Built so far:
//   - BattleInfo: the next (or running) match as a plain singleton: its two sides, its match
//     row, content and chapter type, weather, background, lent card's friend (none yet) and the
//     chosen team; SetPlayerCards/SetRivalCards hand a card list to a side; the reward type and
//     id of each goal index (five of each; the rest of the match's reward state comes later);
//   - BattleLogManager: the match's battle log, present only while its object lives (none outside
//     a match); the lines it is asked to add are recorded, the entries it is asked to destroy go.
// The sides are only named here (game/match defines them above this library and fills the
// side-cards slot when its side class registers).
#include <array>
#include <string>
#include <vector>

#include "game/core/Chapter.h"
#include "game/core/Singleton.h"
#include "game/tables/MatchesRows.gen.h" // Match, eWEATHER
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class Card;
class Player;
class Enemy;
class User;
class FriendInfo;
enum class eCONTENT : int32_t; // game/dbmanager/DBManager.h

// A side's formation: the card counts per line it gives (game/match/User.h).
enum class FormationType : int32_t
{
    f433 = 0,
    f343 = 1,
    f334 = 2,
};

using MatchCardList = System::Collections::Generic::List<brask::Ref<Card>>;

class BattleInfo;
// How BattleInfo hands a card list to one of its sides (the rival's when `rival`):
// User.SetCardList, installed by the side class.
namespace SideCardsSlot
{
using SetCardList = void (*)(BattleInfo* info, bool rival, MatchCardList* CardList, FormationType type);
void Install(SetCardList set);
} // namespace SideCardsSlot

class BattleInfo : public brask::Object
{
    BRASK_CLASS(BattleInfo, brask::Object)
public:
    static BattleInfo* get_Instance() { return Singleton<BattleInfo>::get_Instance(); }
    // Whether the singleton has been made (reading Instance makes it).
    static bool Exists() { return s_Made; }
    static void ResetForTests()
    {
        Singleton<BattleInfo>::ResetForTests();
        s_Made = false;
        RewardCalls().clear();
    }
    void Ctor();

    Player* get_UserPlayer() { return m_UserPlayer.Get(); }
    void set_UserPlayer(Player* value) { m_UserPlayer = value; }
    Enemy* get_RivalPlayer() { return m_RivalPlayer.Get(); }
    void set_RivalPlayer(Enemy* value) { m_RivalPlayer = value; }
    Match* get_BattleMatch() { return m_BattleMatch.Get(); }
    void set_BattleMatch(Match* value) { m_BattleMatch = value; }
    eWEATHER get_Weather() { return m_eWeather; }
    void set_Weather(eWEATHER value) { m_eWeather = value; }
    brask::String* get_Background() { return Background.Get(); }
    void set_Background(brask::String* value) { Background = value; }
    // The lent card's friend: no friend record exists yet, so none.
    FriendInfo* get_Friend() { return nullptr; }
    int32_t get_SelectedTeamIdx() { return SelectedTeamIdx; }
    void set_SelectedTeamIdx(int32_t value) { SelectedTeamIdx = value; }

    // Hand the list and the formation to the side's SetCardList; nothing without that side.
    void SetPlayerCards(MatchCardList* CardList, FormationType type);
    void SetRivalCards(MatchCardList* CardList, FormationType type);

    // The reward type (0 a card, 1 an item) and id stored for a goal index; an index past the
    // last entry reads the last entry (and one below the first reads the first).
    uint8_t GetRewardType(int32_t GoalIndex);
    int32_t GetRewardID(int32_t GoalIndex);
    static constexpr int32_t RewardCount = 5;
    using ByteArray = brask::Array<uint8_t>;
    using IntArray = brask::Array<int32_t>;
    // Least form of the match record's reward setter: the kinds and card ids become the goal
    // rewards above, and each call is recorded whole (kinds, card ids, plus kinds, new flags,
    // obtain kinds, clovers, card level) until the result screens read the rest.
    void SetBattleRewardID(ByteArray* arRewardType, IntArray* arCardID, ByteArray* arPlusType, ByteArray* arIsNew,
                           ByteArray* arGetType, ByteArray* arClover, int32_t cardLv);
    struct RewardCall
    {
        std::array<uint8_t, RewardCount> type, plus, isNew, getType, clover;
        std::array<int32_t, RewardCount> id;
        int32_t cardLv;
    };
    static std::vector<RewardCall>& RewardCalls();
    brask::Ref<brask::Array<uint8_t>> RewardType;
    brask::Ref<brask::Array<int32_t>> RewardID;

    eCONTENT m_eContentType;
    eCHAPTER m_eChapterType;
    brask::Ref<brask::String> Background;
    int32_t SelectedTeamIdx;

private:
    static inline bool s_Made = false;
    brask::Ref<Player> m_UserPlayer;
    brask::Ref<Enemy> m_RivalPlayer;
    brask::Ref<Match> m_BattleMatch;
    eWEATHER m_eWeather;
};

enum class eBATTLELOG : int32_t
{
    LOG_Critical = 0,
    LOG_Counter = 1,
    LOG_ElementBonus = 2,
    LOG_ShootChance = 3,
    LOG_GKDown = 4,
    LOG_SkillPassive = 5,
    LOG_SkillActive = 6,
    LOG_SkillItem = 7,
};

class BattleLogManager : public brask::Object
{
    BRASK_CLASS(BattleLogManager, brask::Object)
public:
    // The match's log, or null outside a match.
    static BattleLogManager* get_Instance() { return s_Instance.Get(); }
    static void set_Instance(BattleLogManager* log) { s_Instance = log; }
    static BattleLogManager* New() { return brask::NewObject<BattleLogManager>(); }
    static void ResetForTests()
    {
        s_Instance = nullptr;
        Lines().clear();
    }
    // Adds a line to the log: recorded as "<type> <value1> <value2> <value3>".
    void CreateLog(Card* CardInfo, User* player, eBATTLELOG type, int32_t value1, int32_t value2, int32_t value3);
    static std::vector<std::string>& Lines();
    // Destroys a log entry's game object (recorded as "DestroyLog <name>").
    void DestroyLog(KestoEngine::GameObject* LogObject);

    int32_t m_nLogIndex;

private:
    static inline brask::StaticRef<BattleLogManager> s_Instance;
};
} // namespace game
BRASK_ENUM(game::FormationType)
