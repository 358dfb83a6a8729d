#pragma once
// BattleInfo: the battle data of the next (and the running) match, a plain singleton that lives
// as long as the process. The screen that starts a match fills it (both sides with their cards,
// the match and chapter rows, content and chapter type, weather, background, help friend and
// chosen team); the start reply stores the per-goal rewards (six arrays of five, index i for the
// player's (i+1)-th goal), the complete reply the gains. The battle scene reads it throughout the
// match; leaving the scene for the lobby empties both sides' card lists.
//
// The arrays, the Player and the Enemy are made once by the constructor and only their contents
// change afterwards, so other components may keep references to the two sides.
#include <cstdint>

#include "game/core/Chapter.h"
#include "game/core/Singleton.h"
#include "game/tables/MatchesRows.gen.h" // Match, eWEATHER
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class Card;
class Player;
class Enemy;
class FriendInfo;
class Chapter;
enum class eCONTENT : int32_t;    // game/dbmanager/DBManager.h
enum class eHELPCARD : int32_t;   // game/match/Card.h
enum class FriendState : uint8_t; // game/player/FriendInfo.h

// A side's formation: the card counts per line it gives (game/match/User.h).
enum class FormationType : int32_t
{
    f433 = 0,
    f343 = 1,
    f334 = 2,
};

using MatchCardList = System::Collections::Generic::List<brask::Ref<Card>>;

class BattleInfo : public brask::Object
{
    BRASK_CLASS(BattleInfo, brask::Object)
public:
    using ByteArray = brask::Array<uint8_t>;
    using IntArray = brask::Array<int32_t>;
    using IntList = System::Collections::Generic::List<int32_t>;

    static constexpr int32_t c_nRewardCount = 5;
    // The reward id every goal holds until the start reply stores the match's own.
    static constexpr int32_t c_nDefaultRewardID = 10101;

    static BattleInfo* get_Instance() { return Singleton<BattleInfo>::get_Instance(); }
    // Whether the singleton has been made (reading Instance makes it).
    static bool Exists() { return s_Made; }
    static void ResetForTests()
    {
        Singleton<BattleInfo>::ResetForTests();
        s_Made = false;
    }
    void Ctor();

    Player* get_UserPlayer() { return m_UserPlayer.Get(); }
    Enemy* get_RivalPlayer() { return m_RivalPlayer.Get(); }
    // Test worlds put sides of their own in place; the game keeps the constructor's two.
    void set_UserPlayer(Player* value) { m_UserPlayer = value; }
    void set_RivalPlayer(Enemy* value) { m_RivalPlayer = value; }
    FriendInfo* get_Friend() { return m_FriendInfo.Get(); }
    void set_Friend(FriendInfo* value) { m_FriendInfo = value; }
    Match* get_BattleMatch() { return m_BattleMatch.Get(); }
    void set_BattleMatch(Match* value) { m_BattleMatch = value; }
    Chapter* get_BattleChapter() { return m_BattleChapter.Get(); }
    eWEATHER get_Weather() { return m_eWeather; }
    void set_Weather(eWEATHER value) { m_eWeather = value; }
    brask::String* get_Background() { return Background.Get(); }
    void set_Background(brask::String* value) { Background = value; }
    int32_t get_SelectedTeamIdx() { return SelectedTeamIdx; }
    void set_SelectedTeamIdx(int32_t value) { SelectedTeamIdx = value; }

    void SetMatchData(eCONTENT gameType, eCHAPTER ChapterType, Chapter* chapter, Match* match, eWEATHER eWeather,
                      brask::String* background);
    // Hand the list and the formation to the side (User.SetCardList).
    void SetPlayerCards(MatchCardList* CardList, FormationType type);
    void SetRivalCards(MatchCardList* CardList, FormationType type);

    // The five reward ids back to 10101; the other reward arrays keep their values.
    void InitRewardID();
    // Element i of each array (at least five each) into the matching reward array, i = 0..4.
    void SetBattleRewardID(ByteArray* arRewardType, IntArray* arCardID, ByteArray* arPlusType, ByteArray* arIsNew,
                           ByteArray* arGetType, ByteArray* arClover, int32_t cardLv);
    // The element at a goal index; an index past the last reads the last. A negative index reads
    // the first: the readers never pass one, and reading outside the array is never right.
    uint8_t GetRewardType(int32_t GoalIndex);
    int32_t GetRewardID(int32_t GoalIndex);
    uint8_t GetRewardPlusType(int32_t GoalIndex);
    uint8_t GetRewardGetType(int32_t GoalIndex);
    uint8_t GetRewardClover(int32_t Index);
    // 0 while the normal tutorial runs.
    uint8_t GetRewardIsNew(int32_t GoalIndex);
    // The reward ids that are not 0.
    int32_t GetRewardCardCount();
    // The card rewards' character ids of the goals up to the first goal without a reward.
    IntList* GetRewardCardIDs();
    // Clears every card's match bonuses and empties both sides' card lists.
    void InitAllCards();
    void DebugBattleRewardId();

    // Fields in declaration order.
    brask::Ref<Player> m_UserPlayer;
    brask::Ref<Enemy> m_RivalPlayer;
    brask::Ref<FriendInfo> m_FriendInfo;
    brask::Ref<Match> m_BattleMatch;
    brask::Ref<Chapter> m_BattleChapter;
    eWEATHER m_eWeather;
    eCONTENT m_eContentType;
    eCHAPTER m_eChapterType;
    brask::Ref<ByteArray> m_arRewardType;
    brask::Ref<IntArray> m_arRewardID;
    brask::Ref<ByteArray> m_arRewardPlusType;
    brask::Ref<ByteArray> m_arRewardIsNew;
    brask::Ref<ByteArray> m_arRewardGetType;
    brask::Ref<ByteArray> m_arClover;
    brask::Ref<brask::String> Background;
    eHELPCARD m_eHelpCard;
    FriendState m_eFriendState;
    int64_t AllStarRoomSID;
    int32_t SelectedTeamIdx;
    int32_t ExpAccountGained;
    brask::Ref<IntList> ExpCardGainedList;
    int32_t GoldGained;
    int32_t BossPointGained;
    int32_t GoldPlusType;
    int32_t ExpPlusType;
    int32_t RewardCardLv;

private:
    static inline bool s_Made = false;
};
} // namespace game
BRASK_ENUM(game::FormationType)
