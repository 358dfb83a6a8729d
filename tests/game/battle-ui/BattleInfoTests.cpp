// The battle data of a match: the reward arrays of the five goals with their readers, the match
// data and the reward ids it resets, the card counts and ids, the tutorial's new flag, the sides'
// cards emptied for the lobby, and the match set-up the data hands to the sides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/RivalPlayerCard.h"
#include "game/dbmanager/DBManager.h" // eCONTENT
#include "game/match/User.h"
#include "game/player/ScreenServices.h"
#include "game/tables/ChaptersRows.gen.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/match/BattleCardFixture.h"
#include "tests/scripting-api/ScriptTestSupport.h"
#include "tests/game/support/TutorialRecorder.h"

namespace
{
using namespace game;
using battlecard_test::BattleCardTest;

// The tests share the battle data singleton and mostly follow one pattern: store rewards with
// known numbers through Store, call one operation, then read the values back through the public
// readers.
class BattleData : public BattleCardTest
{
protected:
    static BattleInfo* Info() { return BattleInfo::get_Instance(); }
    // The length comes from the C++ array's type, so passing a four-element array yields a script
    // array that really is one short.
    template <class T, size_t N> static brask::Array<T>* Of(const T (&values)[N])
    {
        brask::Array<T>* a = brask::Array<T>::New(N);
        for (size_t i = 0; i < N; ++i)
            (*a)[i] = values[i];
        return a;
    }
    // Stores five goals' rewards, each array counting up from its own base.
    static void Store(const int32_t (&ids)[5], const uint8_t (&types)[5], uint8_t base = 0)
    {
        // The values are spread so that a reader using the wrong array shows up. Base 0 gives plus
        // types 1 to 5, get types 11 to 15 and clovers 21 to 25; base 40 gives 41 to 45, 51 to 55
        // and 61 to 65. The base must not exceed 230, or base + 25 no longer fits in a byte.
        const uint8_t plus[] = {uint8_t(base + 1), uint8_t(base + 2), uint8_t(base + 3), uint8_t(base + 4),
                                uint8_t(base + 5)};
        // The flags alternate whatever the base is, and the first and fifth are both 1, which the
        // tutorial test relies on.
        const uint8_t isNew[] = {1, 0, 1, 0, 1};
        const uint8_t get[] = {uint8_t(base + 11), uint8_t(base + 12), uint8_t(base + 13), uint8_t(base + 14),
                               uint8_t(base + 15)};
        const uint8_t clover[] = {uint8_t(base + 21), uint8_t(base + 22), uint8_t(base + 23), uint8_t(base + 24),
                                  uint8_t(base + 25)};
        // The setter takes types before ids, the reverse of this helper's own parameters. The
        // closing 33 is the card level read back as RewardCardLv.
        Info()->SetBattleRewardID(Of(types), Of(ids), Of(plus), Of(isNew), Of(get), Of(clover), 33);
    }
    // Copying into a standard vector lets a whole list be compared in one expectation, order
    // included.
    static std::vector<int32_t> Ids(BattleInfo::IntList* list)
    {
        std::vector<int32_t> out;
        for (int32_t id : *list)
            out.push_back(id);
        return out;
    }
};

TEST_F(BattleData, AFreshInstanceHoldsFiveCardRewardsOfTheDefaultIdAndItsTwoSides)
{
    BattleInfo* info = Info();
    EXPECT_EQ(info->GetRewardCardCount(), 5);
    // The default id is not zero and the default type counts as a card, so a fresh instance lists
    // all five goals rather than none.
    EXPECT_EQ(Ids(info->GetRewardCardIDs()), (std::vector<int32_t>(5, 10101)));
    // The id array is checked apart from these because its elements are 32-bit integers, and this
    // list can only hold arrays of one type.
    for (auto* array : {info->m_arRewardType.Get(), info->m_arRewardPlusType.Get(), info->m_arRewardIsNew.Get(),
                        info->m_arRewardGetType.Get(), info->m_arClover.Get()})
        EXPECT_EQ(array->Length(), 5u);
    EXPECT_EQ(info->m_arRewardID->Length(), 5u);
    ASSERT_NE(info->get_UserPlayer(), nullptr);
    ASSERT_NE(info->get_RivalPlayer(), nullptr);
    // The pointer type alone does not show which script class was created, so the class name is
    // read from the object itself.
    EXPECT_STREQ(brask_class_get_name(info->get_UserPlayer()->GetClass()), "Player");
    EXPECT_STREQ(brask_class_get_name(info->get_RivalPlayer()->GetClass()), "Enemy");
    EXPECT_NE(info->get_BattleMatch(), nullptr);
    EXPECT_EQ(info->get_Friend(), nullptr);
}

TEST_F(BattleData, EachReaderGivesItsArraysElementAndAnIndexPastTheEndReadsTheFifth)
{
    Store({11, 12, 13, 14, 15}, {0, 1, 0, 1, 0});
    struct Case
    {
        // Row 3 reads the fourth element of each array: id 14, type 1, plus 4, flag 0, get 14,
        // clover 24. Indexes 5 and 7 repeat the row of index 4, since they are clamped to the last
        // goal.
        int32_t index;
        int32_t id;
        uint8_t type, plus, isNew, get, clover;
    } cases[] = {
        {0, 11, 0, 1, 1, 11, 21}, {3, 14, 1, 4, 0, 14, 24}, {4, 15, 0, 5, 1, 15, 25},
        {5, 15, 0, 5, 1, 15, 25}, {7, 15, 0, 5, 1, 15, 25},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(Info()->GetRewardID(c.index), c.id);
        EXPECT_EQ(Info()->GetRewardType(c.index), c.type);
        EXPECT_EQ(Info()->GetRewardPlusType(c.index), c.plus);
        EXPECT_EQ(Info()->GetRewardIsNew(c.index), c.isNew);
        EXPECT_EQ(Info()->GetRewardGetType(c.index), c.get);
        EXPECT_EQ(Info()->GetRewardClover(c.index), c.clover);
    }
    EXPECT_EQ(Info()->RewardCardLv, 33);
    // A negative index never reads outside the arrays: it reads the first goal.
    EXPECT_EQ(Info()->GetRewardID(-1), 11);
}

TEST_F(BattleData, TheCardCountSkipsEmptyGoalsAndTheIdListStopsAtTheFirstOne)
{
    // The count takes every id other than zero, whatever its type, while the list takes only ids
    // of type 0 and ends at the first zero id. In the first case 11, 12 and 14 are counted; the
    // list takes 11, passes over 12 as an item and stops at the zero, so 14 is not reached. The
    // two results therefore differ, and the count must not be used as the list's length.
    struct Case
    {
        const char* what;
        int32_t ids[5];
        uint8_t types[5];
        int32_t count;
        std::vector<int32_t> cards;
    } cases[] = {
        {"an item and a gap", {11, 12, 0, 14, 0}, {0, 1, 0, 0, 0}, 3, {11}},
        {"cards only", {11, 12, 13, 14, 15}, {0, 0, 0, 0, 0}, 5, {11, 12, 13, 14, 15}},
        {"no reward at the first goal", {0, 12, 13, 14, 15}, {0, 0, 0, 0, 0}, 4, {}},
        {"items only", {11, 12, 13, 14, 15}, {1, 1, 1, 1, 1}, 5, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Store(c.ids, c.types);
        EXPECT_EQ(Info()->GetRewardCardCount(), c.count);
        EXPECT_EQ(Ids(Info()->GetRewardCardIDs()), c.cards);
    }
}

TEST_F(BattleData, MatchDataResetsTheIdsOnlyAndKeepsThePreviousMatchsOtherRewards)
{
    // Base 40 and the single 0 among the types make the old rewards easy to recognise after the
    // reset.
    Store({11, 12, 13, 14, 15}, {1, 1, 0, 1, 1}, 40);
    Chapter* chapter = Chapter::New();
    Match* match = Match::New();
    Info()->SetMatchData(eCONTENT::SPECIAL, eCHAPTER::SPECIAL, chapter, match, eWEATHER::RAIN, Str("stadium"));
    EXPECT_EQ(Info()->m_eContentType, eCONTENT::SPECIAL);
    EXPECT_EQ(Info()->m_eChapterType, eCHAPTER::SPECIAL);
    EXPECT_EQ(Info()->get_BattleChapter(), chapter);
    EXPECT_EQ(Info()->get_BattleMatch(), match);
    EXPECT_EQ(Info()->get_Weather(), eWEATHER::RAIN);
    EXPECT_EQ(Info()->get_Background()->ToUTF8(), "stadium");
    // Only the id falls back to 10101. Goal 2 still has type 0, and the plus types and clovers
    // still run from 41 and 61, so callers must store new rewards to replace them.
    for (int32_t i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Info()->GetRewardID(i), 10101);
        EXPECT_EQ(Info()->GetRewardType(i), i == 2 ? 0 : 1);
        EXPECT_EQ(Info()->GetRewardPlusType(i), 41 + i);
        EXPECT_EQ(Info()->GetRewardClover(i), 61 + i);
    }
}

TEST_F(BattleData, TheNormalTutorialHidesTheNewFlag)
{
    Store({11, 12, 13, 14, 15}, {0, 0, 0, 0, 0});
    // The stored flag is confirmed as 1 first, so the later 0 can only come from the running
    // tutorial.
    ASSERT_EQ(Info()->GetRewardIsNew(0), 1);
    TutorialRecorder::Instance().SetProgressTutorial(true);
    EXPECT_EQ(Info()->GetRewardIsNew(0), 0);
    // Index 9 is clamped to the fifth goal, whose stored flag is also 1, so the tutorial hides it
    // on the clamped path too.
    EXPECT_EQ(Info()->GetRewardIsNew(9), 0);
    // The flag is masked while reading and not overwritten: it returns as soon as the tutorial is
    // off. Switching it off also keeps the recorder from affecting later tests.
    TutorialRecorder::Instance().SetProgressTutorial(false);
    EXPECT_EQ(Info()->GetRewardIsNew(0), 1);
}

TEST_F(BattleData, AShortRewardArrayIsRefusedBeforeAnythingIsCopied)
{
    Store({11, 12, 13, 14, 15}, {0, 0, 0, 0, 0});
    // The short array goes in as the last reward array. Code that checked and copied one array at
    // a time would already have replaced the types and ids before reaching it.
    const uint8_t four[] = {1, 1, 1, 1};
    const uint8_t five[] = {1, 1, 1, 1, 1};
    const int32_t ids[] = {7, 7, 7, 7, 7};
    const Raised raised = CatchScriptException(
        [&] { Info()->SetBattleRewardID(Of(five), Of(ids), Of(five), Of(five), Of(five), Of(four), 1); });
    EXPECT_EQ(raised.type, "System.IndexOutOfRangeException");
    // The first Store's values survive: id 11 and not 7, type 0 and not 1, level 33 and not 1.
    EXPECT_EQ(Info()->GetRewardID(0), 11);
    EXPECT_EQ(Info()->GetRewardType(0), 0);
    EXPECT_EQ(Info()->RewardCardLv, 33);
}

TEST_F(BattleData, LeavingForTheLobbyEmptiesBothSidesAndClearsTheCardsBonusesButKeepsTheSides)
{
    Player* user = Info()->get_UserPlayer();
    Enemy* rival = Info()->get_RivalPlayer();
    // The card data is remembered here because the sides' lists are empty by the time the bonuses
    // are checked.
    std::vector<InvenCard*> held;
    for (User* side : {static_cast<User*>(user), static_cast<User*>(rival)})
    {
        User::CardList* cards = User::CardList::New();
        for (int i = 0; i < 11; ++i)
        {
            Card* card = MakeCard();
            // Both the flat and the rate bonus start above zero, so their reset is visible.
            card->data->SetAddAllAibility(5.0f);
            card->data->SetAddRateAllAibility(0.25f);
            held.push_back(card->data.Get());
            cards->Add(card);
        }
        side->SetCardList(cards, FormationType::f433);
    }
    Info()->InitAllCards();
    EXPECT_EQ(Info()->get_UserPlayer(), user);
    EXPECT_EQ(Info()->get_RivalPlayer(), rival);
    EXPECT_EQ(user->m_CardList->get_Count(), 0);
    EXPECT_EQ(rival->m_CardList->get_Count(), 0);
    // The bonuses live in the card data, not in the side's list, so emptying the lists alone would
    // leave 5.0 and 0.25 on all 22 cards.
    for (InvenCard* card : held)
    {
        EXPECT_EQ(card->get_AddAllAbility(), 0.0f);
        EXPECT_EQ(card->get_AddRateAllAbility(), 0.0f);
    }
}

TEST_F(BattleData, TheSideCardsGoToTheConstructorsSidesWithTheirFormation)
{
    Player* user = Info()->get_UserPlayer();
    User::CardList* cards = User::CardList::New();
    for (int i = 0; i < 11; ++i)
        cards->Add(MakeCard());
    Info()->SetPlayerCards(cards, FormationType::f343);
    // An empty list is accepted as well, and leaves the rival with no cards.
    Info()->SetRivalCards(User::CardList::New(), FormationType::f334);
    EXPECT_EQ(Info()->get_UserPlayer(), user);
    EXPECT_EQ(user->m_CardList->get_Count(), 11);
    // Formation f343 has three defenders, four midfielders and three forwards, so the midfield
    // count of 4 shows that the formation arrived with the cards.
    EXPECT_EQ(user->GetFormationCardCont(eBATTLEPLAY_POSITION::POS_MF), 4);
    EXPECT_EQ(Info()->get_RivalPlayer()->m_CardList->get_Count(), 0);
}

TEST_F(BattleData, TheDebugLineListsTheFiveIds)
{
    // The zero in the middle checks that an empty goal is printed as "0" and not left out.
    Store({11, 12, 0, 14, 15}, {0, 0, 0, 0, 0});
    LogCapture log;
    Info()->DebugBattleRewardId();
    // Each of the six lines on its own, in order.
    std::vector<std::string> lines;
    // An entry counts when it starts with one of the texts and that text is followed by the end or
    // a line break. So "11" matches "11" and "11\n...", but not "110". Other log output is
    // dropped, and the order of the matches is kept.
    for (const std::string& line : LogCapture::Lines())
        for (const char* text : {"DebugBattleRewardId", "11", "12", "0", "14", "15"})
            if (line.rfind(text, 0) == 0 &&
                (line.size() == std::string(text).size() || line[std::string(text).size()] == '\n'))
                lines.emplace_back(text);
    EXPECT_EQ(lines, (std::vector<std::string>{"DebugBattleRewardId", "11", "12", "0", "14", "15"}))
        << LogCapture::All();
}
} // namespace

namespace
{
TEST_F(BattleData, TheRivalsCardViewIsMadeAsABattleCardView)
{
    KestoEngine::GameObject* go = KestoEngine::GameObject::New(Str("RivalCard"));
    RivalPlayerCard* view = go->AddComponent<RivalPlayerCard>();
    // Asking for the base type finds the rival's view, which shows that code looking for a
    // BattleCard also works on it.
    EXPECT_NE(go->GetComponent<BattleCard>(), nullptr);
    // The battle card view's own start values.
    EXPECT_FLOAT_EQ(view->ar_fShootPos[0], -40.0f);
    EXPECT_FLOAT_EQ(view->ar_fShootPos[1], 20.0f);
}
} // namespace
