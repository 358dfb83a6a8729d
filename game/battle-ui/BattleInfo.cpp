/*
 * Stores what a match needs and answers per-goal reward questions from it. SetMatchData takes the
 * match settings and puts the reward ids back to the default, after which SetBattleRewardID copies
 * the real rewards over them; the reverse order would lose the ids. The per-goal getters go
 * through At, which clamps the index, while the two summary methods walk the arrays and treat an
 * id of 0 as no reward. SetPlayerCards and SetRivalCards pass card lists on to the two sides, and
 * InitAllCards empties them again.
 */
#include "game/battle-ui/BattleInfo.h"

#include <algorithm>
#include <string>

#include "game/dbmanager/DBManager.h" // eCONTENT
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/player/FriendInfo.h"
#include "game/player/InvenCard.h"
#include "game/player/ScreenServices.h" // TutorialManager
#include "game/tables/ChaptersRows.gen.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
// Clamps to 0..4, so a sixth goal (index 5) reads the fifth goal's reward and -1 reads the first.
int32_t RewardIndex(int32_t GoalIndex)
{
    return std::clamp(GoalIndex, 0, BattleInfo::c_nRewardCount - 1);
}

// Shared by the reward getters, so they all treat out-of-range goals alike. The clamp relies on
// the arrays having c_nRewardCount elements, as Ctor makes them.
template <class T> T At(brask::Array<T>* values, int32_t index)
{
    return (*values)[static_cast<uintptr_t>(RewardIndex(index))];
}

// Empties one side's list in place: the User and its list object stay, so references to them
// remain valid. A missing side is skipped, as are empty slots and cards without data when the
// bonuses are reset.
void ClearSide(User* side)
{
    if (side == nullptr)
        return;
    User::CardList* cards = side->m_CardList.Get();
    for (int32_t i = 0; i < cards->get_Count(); ++i)
    {
        if (Card* card = cards->get_Item(i); card != nullptr && card->data != nullptr)
            card->data->InitAibility();
        // The slot is emptied only after the card's data has been reset through it.
        cards->set_Item(i, nullptr);
    }
    cards->Clear();
}
} // namespace

// The reward arrays must exist before InitRewardID writes into them. Both sides and an initial
// match are made here too, so the getters for them have an object to return before SetMatchData
// runs.
void BattleInfo::Ctor()
{
    s_Made = true;
    m_arRewardType = ByteArray::New(c_nRewardCount);
    m_arRewardID = IntArray::New(c_nRewardCount);
    m_arRewardPlusType = ByteArray::New(c_nRewardCount);
    m_arRewardIsNew = ByteArray::New(c_nRewardCount);
    m_arRewardGetType = ByteArray::New(c_nRewardCount);
    m_arClover = ByteArray::New(c_nRewardCount);
    m_UserPlayer = Player::New();
    m_RivalPlayer = Enemy::New();
    m_BattleMatch = Match::New();
    InitRewardID();
}

// Keeps references to the given chapter and match, replacing the Match made by Ctor. Resetting the
// ids at the end keeps the previous match's reward ids from showing up in this one.
void BattleInfo::SetMatchData(eCONTENT gameType, eCHAPTER ChapterType, Chapter* chapter, Match* match,
                              eWEATHER eWeather, brask::String* background)
{
    m_eContentType = gameType;
    m_eChapterType = ChapterType;
    m_BattleChapter = chapter;
    m_BattleMatch = match;
    m_eWeather = eWeather;
    Background = background;
    InitRewardID();
}

// The local reference holds the side for the length of the call; the side object itself is not
// replaced.
void BattleInfo::SetPlayerCards(MatchCardList* CardList, FormationType type)
{
    brask::Ref<Player>(m_UserPlayer)->SetCardList(CardList, type);
}

void BattleInfo::SetRivalCards(MatchCardList* CardList, FormationType type)
{
    brask::Ref<Enemy>(m_RivalPlayer)->SetCardList(CardList, type);
}

void BattleInfo::InitRewardID()
{
    for (uintptr_t i = 0; i < static_cast<uintptr_t>(c_nRewardCount); ++i)
        (*m_arRewardID)[i] = c_nDefaultRewardID;
}

// Copies values into the existing arrays, so the caller's arrays are not kept and may change
// afterwards.
void BattleInfo::SetBattleRewardID(ByteArray* arRewardType, IntArray* arCardID, ByteArray* arPlusType,
                                   ByteArray* arIsNew, ByteArray* arGetType, ByteArray* arClover, int32_t cardLv)
{
    // Each given array is read at 0..4; a shorter one is a caller's fault, raised before anything
    // is copied so the stored rewards stay whole.
    brask::Ref<ByteArray> type = arRewardType, plus = arPlusType, isNew = arIsNew, getType = arGetType,
                          clover = arClover;
    brask::Ref<IntArray> id = arCardID;
    const uintptr_t n = static_cast<uintptr_t>(c_nRewardCount);
    // All six lengths are checked up front: five full arrays and one of length 4 raise the
    // exception with no reward changed.
    if (type->Length() < n || id->Length() < n || plus->Length() < n || isNew->Length() < n || getType->Length() < n ||
        clover->Length() < n)
        brask::RaiseByName("System", "IndexOutOfRangeException", "Index was outside the bounds of the array.");
    // Elements past the fifth in a longer array are ignored.
    for (uintptr_t i = 0; i < n; ++i)
    {
        (*m_arRewardType)[i] = (*type)[i];
        (*m_arRewardID)[i] = (*id)[i];
        (*m_arRewardPlusType)[i] = (*plus)[i];
        (*m_arRewardIsNew)[i] = (*isNew)[i];
        (*m_arRewardGetType)[i] = (*getType)[i];
        (*m_arClover)[i] = (*clover)[i];
    }
    // One card level serves all five rewards; it is not kept per goal.
    RewardCardLv = cardLv;
}

uint8_t BattleInfo::GetRewardType(int32_t GoalIndex)
{
    return At(m_arRewardType.Get(), GoalIndex);
}

int32_t BattleInfo::GetRewardID(int32_t GoalIndex)
{
    return At(m_arRewardID.Get(), GoalIndex);
}

uint8_t BattleInfo::GetRewardPlusType(int32_t GoalIndex)
{
    return At(m_arRewardPlusType.Get(), GoalIndex);
}

uint8_t BattleInfo::GetRewardGetType(int32_t GoalIndex)
{
    return At(m_arRewardGetType.Get(), GoalIndex);
}

uint8_t BattleInfo::GetRewardClover(int32_t Index)
{
    return At(m_arClover.Get(), Index);
}

// The tutorial is asked on each call and the stored flag is left alone, so the real value is
// returned again once the tutorial is over.
uint8_t BattleInfo::GetRewardIsNew(int32_t GoalIndex)
{
    if (TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL))
        return 0;
    return At(m_arRewardIsNew.Get(), GoalIndex);
}

// Counts across the whole array, including ids after a gap: {101, 0, 205, 0, 0} gives 2. Ids still
// at the default count as well, so the result is 5 right after InitRewardID.
int32_t BattleInfo::GetRewardCardCount()
{
    int32_t count = 0;
    for (uintptr_t i = 0; i < m_arRewardID->Length(); ++i)
        if ((*m_arRewardID)[i] != 0)
            ++count;
    return count;
}

// Builds a new list on each call. With ids {101, 7, 205, 0, 0} and types {0, 1, 0, 0, 0} it holds
// 101 and 205: the second goal is passed over for its type, and the fourth ends the walk.
BattleInfo::IntList* BattleInfo::GetRewardCardIDs()
{
    IntList* ids = IntList::New();
    for (uintptr_t i = 0; i < m_arRewardType->Length(); ++i)
    {
        // An id of 0 ends the walk, so rewards after a gap are left out here, unlike in
        // GetRewardCardCount.
        if ((*m_arRewardID)[i] == 0)
            break;
        // Type 0 marks a card; ids of other types are not card ids and must not enter the list.
        if ((*m_arRewardType)[i] == 0)
            ids->Add((*m_arRewardID)[i]);
    }
    return ids;
}

// Both sides are emptied independently, so one missing side does not keep the other from being
// cleared.
void BattleInfo::InitAllCards()
{
    ClearSide(m_UserPlayer.Get());
    ClearSide(m_RivalPlayer.Get());
}

// Writes a heading and then one log line per goal, in goal order.
void BattleInfo::DebugBattleRewardId()
{
    KestoEngine::Debug::Log(brask::String::New("DebugBattleRewardId"));
    for (uintptr_t i = 0; i < static_cast<uintptr_t>(c_nRewardCount); ++i)
        KestoEngine::Debug::Log(brask::String::New(std::to_string((*m_arRewardID)[i])));
}

// The strings are the names by which fields and methods are found at run time, so renaming a C++
// member does not change them.
void BattleInfo::Register(brask::ClassBuilder<BattleInfo>& c)
{
    using Self = BattleInfo;
    c.Name("", "BattleInfo")
        .Field("m_UserPlayer", &Self::m_UserPlayer, BRASK_FIELD_PRIVATE)
        .Field("m_RivalPlayer", &Self::m_RivalPlayer, BRASK_FIELD_PRIVATE)
        .Field("m_FriendInfo", &Self::m_FriendInfo, BRASK_FIELD_PRIVATE)
        .Field("m_BattleMatch", &Self::m_BattleMatch, BRASK_FIELD_PRIVATE)
        .Field("m_BattleChapter", &Self::m_BattleChapter, BRASK_FIELD_PRIVATE)
        .Field("m_eWeather", &Self::m_eWeather, BRASK_FIELD_PRIVATE)
        .Field("m_arRewardType", &Self::m_arRewardType)
        .Field("m_arRewardID", &Self::m_arRewardID)
        .Field("m_arRewardPlusType", &Self::m_arRewardPlusType)
        .Field("m_arRewardIsNew", &Self::m_arRewardIsNew)
        .Field("m_arRewardGetType", &Self::m_arRewardGetType)
        .Field("m_arClover", &Self::m_arClover)
        .Field("Background", &Self::Background)
        .Field("m_eHelpCard", &Self::m_eHelpCard)
        .Field("m_eFriendState", &Self::m_eFriendState)
        .Field("AllStarRoomSID", &Self::AllStarRoomSID)
        .Field("SelectedTeamIdx", &Self::SelectedTeamIdx)
        .Field("ExpAccountGained", &Self::ExpAccountGained)
        .Field("ExpCardGainedList", &Self::ExpCardGainedList)
        .Field("GoldGained", &Self::GoldGained)
        .Field("BossPointGained", &Self::BossPointGained)
        .Field("GoldPlusType", &Self::GoldPlusType)
        .Field("ExpPlusType", &Self::ExpPlusType)
        .Field("RewardCardLv", &Self::RewardCardLv)
        .Method("get_Background", &Self::get_Background)
        .Method("get_SelectedTeamIdx", &Self::get_SelectedTeamIdx)
        .Method("InitRewardID", &Self::InitRewardID)
        .Method("GetRewardCardCount", &Self::GetRewardCardCount)
        .Method("InitAllCards", &Self::InitAllCards)
        .Method("DebugBattleRewardId", &Self::DebugBattleRewardId);
}
} // namespace game

// The underlying type given here must agree with the enum's int32_t declaration in the header.
BRASK_ENUM_REGISTER(game::FormationType)
{
    c.Name("", "FormationType").EnumOf<int32_t>();
}
