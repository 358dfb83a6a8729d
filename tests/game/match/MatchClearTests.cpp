// The match clear screen on its prefab tree made in a running world, on the virtual clock: the
// info step 2.45 s after the start and the taps it keeps out, the reward boxes' layout and reveal,
// the mission stars, the way out (new cards, the friend step, the powerful enemy, the lose popup,
// the colosseum's information, the lobby), the player-versus-player kinds, and the experience
// bar with its level-up and the buff items.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/modes/StoryEventManager.h"
#include "game/battle-ui/BattleClearPopup.h"
#include "game/battle-ui/BattleTeamAffectionPopup.h"
#include "game/battle-ui/CStar.h"
#include "game/battle-ui/RankUpEffect.h"
#include "game/cards/CardInfoPopup.h"
#include "game/cards/ShowEffect.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/Chapter.h"
#include "game/dbmanager/DBManager.h"
#include "game/ui-widgets/boxes/MainBuffItem.h"
#include "game/network/NetworkManager.h"
#include "game/player/FriendInfo.h"
#include "game/player/InvenCard.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ReplyOutcomes.h"
#include "game/tables/ChaptersRows.gen.h"
#include "game/tables/CharactersRows.gen.h"
#include "game/tables/EvolutionsRows.gen.h" // Rank
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/tables/ShopRows.gen.h" // BuffItem
#include "game/tables/TableHolders.h"
#include "game/tables/TextsRows.gen.h"
#include "game/data/RowLoader.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ReqFriendBehaviour.h"
#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "game/stones/VornStoneBehaviour.h"
#include "zunda/UISprite.h"
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"
#include "game/ui-widgets/effects/ProgressBars.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "tests/Support/StoryRows.h"
#include "tests/Support/LogCapture.h"
#include "game/shop/AchievementPopup.h" // MissionRewardManager
#include "tests/Support/TestAtlas.h"
#include "tests/game/battle-ui/ActionWorld.h"
#include "tests/game/match/RuntimeBattleMaker.h"
#include "tools/content/MatchClearTree.h"
#include "zunda/TweenScale.h"
#include "zunda/UISlider.h"
#include "tests/game/support/TutorialRecorder.h"
#include "tests/Support/GameClassLists.h"

namespace matchclear_test
{
using namespace game;

namespace
{
using KGameObject = KestoEngine::GameObject;
using KTransform = KestoEngine::Transform;

// Looks at the object's own switch, not at its parents', so a part may count as shown inside a
// hidden group. A missing part counts as hidden; the test of the tree's parts checks that they
// exist.
bool Shown(KTransform* t)
{
    return t != nullptr && t->get_gameObject()->get_activeSelf();
}
// The transform must exist. A missing label and a label without text both give an empty string.
std::string TextOf(KTransform* t)
{
    zunda::UILabel* label = t->GetComponent<zunda::UILabel>();
    return label != nullptr && label->get_text() != nullptr ? label->get_text()->ToUTF8() : std::string();
}
// Whether the mission notices were asked to show: a queued notice, whose prefab this world lacks,
// reports that it waits.
bool MissionRewardsAsked()
{
    return LogCapture::Contains("MissionRewardManager: no prefab");
}
} // namespace

// Fixture with the match scene, a few table rows and a won free match. A test adjusts BattleInfo
// and the managers first and opens the screen afterwards, since the screen reads them as it wakes
// and at its info step.
class ClearScreen : public actionworld::ActionWorld
{
protected:
    // The clear screen's parts, which it adds by name, as the player's start-up registers them.
    static void SetUpTestSuite()
    {
        // The base suite is set up first, then the class lists that let components be added by
        // their names.
        ActionWorld::SetUpTestSuite();
        testsupport::RegisterGameClassLists();
    }
    // Ranks 1 to 4 need 100, 200, 400 and 800: a level starts at 0, 100, 300, 700 and 1500.
    static constexpr int32_t kReq[] = {100, 200, 400, 800};
    static constexpr int32_t kMatchId = 20304;

    void SetUp() override
    {
        ::PlayerPrefs::DeleteAll();
        ActionWorld::SetUp();
        // The managers are single instances that outlive a test, so what an earlier test left in
        // them is dropped before the rows and the account are written.
        ResetManagers();
        // The widgets the screen adds by class name are known from their first add by type.
        KGameObject* scripts = KGameObject::New(Str("Scripts"));
        scripts->AddComponent<CGraduallyIncreaseNum>();
        scripts->AddComponent<CSmoothIncreaseUISlider>();
        // The object served just to make the two classes known; it is removed before a test counts
        // or steps such widgets.
        KestoEngine::Object::DestroyImmediate(scripts, false);

        db = DBManager::get_Instance();
        db->Init();
        for (int32_t i = 0; i < 4; ++i)
        {
            // Each row holds the experience needed to leave its rank. Summed up, level 2 starts at
            // 100 and level 3 at 100 + 200 = 300.
            Rank* rank = Rank::New();
            rank->set_Pl_Rank(i + 1);
            rank->set_Pl_Req_Exp(kReq[i]);
            db->m_Ranks->Add(rank);
        }
        for (int32_t id : {101, 102, 103})
        {
            // The reward boxes make cards from these ids, so a reward in a test has to use one of
            // them or add a row of its own.
            Character* row = Character::New();
            row->set_Ch_ID(id);
            row->set_Ch_Value(3);
            db->m_Characters->set_Item(id, row);
        }
        match = Match::New();
        match->set_match_id(kMatchId);
        BattleInfo* info = BattleInfo::get_Instance();
        info->set_BattleMatch(match);
        info->m_eContentType = eCONTENT::NORMAL;
        info->m_eChapterType = eCHAPTER::FREE;
        // Five empty entries: a screen opened without further set-up has no reward box.
        Rewards({});
        play = BattlePlayManager::get_Instance();
        ASSERT_NE(play, nullptr);
        // A win is the default. Tests of a lost or drawn match overwrite it before they open the
        // screen.
        play->StageResult = eSTAGERESULT::WIN;
        popups = PopupPanelManager::get_Instance();
        // Level 2 before and after, 250 of 300 after gaining 100.
        Account(2, 2, 250);
    }
    void TearDown() override
    {
        // Managers and network state are reset while the world still stands; the base class takes
        // the world down last.
        ResetManagers();
        NetworkManager::ResetForTests();
        ::PlayerPrefs::DeleteAll();
        ActionWorld::TearDown();
    }
    // A fresh start for the next case of a table: the account of the set-up and the match scene.
    static void NextCase()
    {
        // Does not itself write the rewards, the content type, the boss points or the match
        // result, so a table whose cases differ in these sets them in each case.
        ResetManagers();
        Account(2, 2, 250);
        // An earlier case may have ended in the lobby. Left at MAIN, the scene would make the next
        // case look finished before its first tap.
        LoadSceneManager::get_Instance()->eLoadScene = eSCENE::BATTLE;
    }
    static void ResetManagers()
    {
        // Log lines of an earlier case would otherwise satisfy a check that looks for a message.
        LogCapture::Lines().clear();
        TutorialRecorder::ResetForTests();
        ColosseumManager::ResetForTests();
        PVPLeagueManager::ResetForTests();
        PVPArenaManager::ResetForTests();
        PlayerState::ResetForTests();
        MsgOverScenesManager::ResetForTests();
        FriendListManager::Instance().ResetForTests();
    }
    static brask::String* Str(const char* text) { return brask::String::New(text); }
    // `shownLv` is the level last shown to the player and `lv` the level now. Equal values mean no
    // level-up, while Account(2, 3, 350) makes the screen play one.
    static void Account(uint16_t shownLv, uint16_t lv, uint32_t exp)
    {
        PlayerAssetManager& assets = PlayerAssetManager::get_Instance();
        assets.EffectHomeLv = shownLv;
        assets.AssetInfo().HomeLv = lv;
        assets.AssetInfo().HomeExp = exp;
        // The gain is 100 in each call, so a test that needs another gain must set it after
        // calling Account.
        BattleInfo::get_Instance()->ExpAccountGained = 100;
    }
    // Rewards by box: character ids, plus types and new marks.
    static void Rewards(std::vector<int32_t> ids, std::vector<uint8_t> plus = {}, std::vector<uint8_t> fresh = {})
    {
        // Fresh arrays in each call, so no entry of an earlier case stays behind. The types, the
        // ways of getting and the clovers are left as made, which gives plain character cards.
        auto* type = BattleInfo::ByteArray::New(5);
        auto* id = BattleInfo::IntArray::New(5);
        auto* plusType = BattleInfo::ByteArray::New(5);
        auto* isNew = BattleInfo::ByteArray::New(5);
        auto* getType = BattleInfo::ByteArray::New(5);
        auto* clover = BattleInfo::ByteArray::New(5);
        // `ids` may hold five entries at most, the length of the arrays. The lists `plus` and
        // `fresh` may be shorter; missing entries become 0.
        for (size_t i = 0; i < ids.size(); ++i)
        {
            (*id)[i] = ids[i];
            (*plusType)[i] = i < plus.size() ? plus[i] : 0;
            (*isNew)[i] = i < fresh.size() ? fresh[i] : 0;
        }
        BattleInfo::get_Instance()->SetBattleRewardID(type, id, plusType, isNew, getType, clover, 5);
    }
    // The screen's tree under the popup panel, woken as a loaded prefab is; `before` sets its
    // references first.
    template <class F> BattleClearPopup* Open(F before)
    {
        // The tree hangs under a holder of its own, so a test removes the whole screen by
        // destroying the parent of the screen's transform.
        KGameObject* holder = maker.Object("Holder", popups->get_gameObject(), false);
        BattleClearPopup* screen = content::ClearPopup(maker, holder);
        // Runs before the holder is activated. A reference set later would come after the screen
        // had already woken without it.
        before(screen);
        holder->SetActive(true);
        // Makes this tree the popup manager's clear screen, so that code asking the manager for it
        // gets the one under test.
        popups->m_TransformClear = screen->get_transform();
        return screen;
    }
    BattleClearPopup* Open()
    {
        return Open([](BattleClearPopup*) {});
    }
    // One frame with the fixed-step parts of the screen: the count-ups, the bars and the time-out.
    void Step()
    {
        // The frame goes first, then the three fixed-step updates by hand, once each. The
        // count-ups, the bars and the time-out advance through these calls.
        Tick();
        Each<CGraduallyIncreaseNum>(&CGraduallyIncreaseNum::FixedUpdate);
        Each<CSmoothIncreaseUISlider>(&CSmoothIncreaseUISlider::FixedUpdate);
        Each<BattleClearPopup>(&BattleClearPopup::FixedUpdate);
    }
    void Run(double seconds)
    {
        // The small allowance absorbs rounding in the sum. Ten steps of 0.1 add up to
        // 0.9999999999999999, which without it would count as less than 1.0 and run an eleventh
        // frame.
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame)
            Step();
    }
    // Runs past the info step and the bar's second.
    void ToInfoStep() { Run(BattleClearPopup::c_fInfoStepDelay + 0.05); }
    // Paths start at the main group, not at the screen's root, and the result is null for an
    // unknown path. The buttons lie outside this group and are looked up from the screen itself.
    static KTransform* Part(BattleClearPopup* screen, const char* path)
    {
        return screen->ParentClearPopup->Find(Str(path));
    }
    // The bar's fill as a fraction: 0.25 is a quarter of the present level's span.
    static float BarValue(BattleClearPopup* screen)
    {
        return Part(screen, "ProgressBarExp")->GetComponent<zunda::UISlider>()->get_sliderValue();
    }
    // Taps until the screen asks for the lobby (at most `taps`), running a second after each.
    int TapsToLobby(BattleClearPopup* screen, int taps)
    {
        for (int i = 1; i <= taps; ++i)
        {
            screen->AlphaClearPopupBtnClick();
            // Half a second of frames between taps lets the effects a tap started move on before
            // the next one.
            Run(0.5);
            if (LoadSceneManager::get_Instance()->eLoadScene == eSCENE::MAIN)
                return i;
        }
        // Zero stands for not reached, so comparing with an expected count also fails when the
        // screen does not leave.
        return 0;
    }

    DBManager* db = nullptr;
    // A counted reference held by the fixture for as long as the test runs, beside the use
    // BattleInfo makes of the match.
    brask::Ref<Match> match;
    BattlePlayManager* play = nullptr;
    brask::Ref<PopupPanelManager> popups;
    matchscene_test::RuntimeBattleMaker maker;

    // The character of the card the shown card detail shows; 0 while none is shown (or made yet).
    // A reveal runs: its touch box is on.
    bool Revealing() { return popups->m_ShowEffect->GetComponent<KestoEngine::Collider>()->get_enabled(); }
    int32_t DetailShows()
    {
        CardInfoPopup* detail = popups->m_CardInfoPopup.Get();
        // The popup may not be made yet, be destroyed, be hidden or hold no card. Each of these
        // gives 0, which is not the id of a card in these tests.
        return brask::IsAlive(detail) && detail->get_gameObject()->get_activeSelf() && detail->get_CardInfo() != nullptr
                   ? detail->get_CardInfo()->get_ID()
                   : 0;
    }
};

// ---- Taps, timing and the way out

TEST_F(ClearScreen, TapsAndTheBackKeyWaitForTheInfoStep)
{
    BattleClearPopup* screen = Open();
    // Stays 0.15 s short of the info step; the later 0.2 s brings the clock to about 2.5 s and
    // past it.
    Run(2.3);
    EXPECT_FALSE(Shown(screen->ParentClearPopup.Get())) << "the main group waits for the info step";
    screen->AlphaClearPopupBtnClick();
    // The tap and the back key are both tried early, because each could reach the reveal on its
    // own.
    screen->AppBackButtonClick();
    EXPECT_FALSE(screen->m_bShowedItem) << "taps before 2.45 s do nothing";
    Run(0.2);
    EXPECT_TRUE(Shown(screen->ParentClearPopup.Get()));
    EXPECT_FALSE(screen->ShowPopupInfoInvoke) << "without a level-up the step lets taps in at once";
    screen->AppBackButtonClick();
    EXPECT_TRUE(screen->m_bShowedItem) << "the back key taps";
}

TEST_F(ClearScreen, WithoutRewardsTheFirstTapRevealsNothingAndTheNextLeaves)
{
    BattleClearPopup* screen = Open();
    ToInfoStep();
    EXPECT_EQ(screen->nBoxCount, 0);
    LogCapture log;
    // One waiting notice, so that the end of the reveal has something to ask for and leaves its
    // line in the log.
    MissionRewardManager::MissionIdList().assign(1, AchievementClear{901, 0, 0, false, false});
    screen->AlphaClearPopupBtnClick();
    EXPECT_TRUE(screen->m_bShowedItem);
    Run(0.1);
    EXPECT_TRUE(screen->m_bEndShowedItem);
    EXPECT_TRUE(MissionRewardsAsked());
    // The list of notices outlives the test and has to be emptied here.
    MissionRewardManager::ResetForTests();
    for (int i = 0; i < BattleClearPopup::c_nMaxBox; ++i)
        EXPECT_FALSE(Shown(Part(screen, ("Box" + std::to_string(i)).c_str()))) << "box " << i;
    // The reveal has ended but the screen stays: leaving takes a tap of its own.
    EXPECT_NE(LoadSceneManager::get_Instance()->eLoadScene, eSCENE::MAIN);
    // Makes sure the battle cards are still there before the leaving tap, so that the empty slots
    // found afterwards come from that tap.
    ASSERT_NE(BattleInfo::get_Instance()->get_UserPlayer()->m_CardList->get_Item(0), nullptr);
    screen->AlphaClearPopupBtnClick();
    EXPECT_EQ(LoadSceneManager::get_Instance()->eLoadScene, eSCENE::MAIN);
    User::CardList* cards = BattleInfo::get_Instance()->get_UserPlayer()->m_CardList.Get();
    for (int32_t i = 0; i < cards->get_Count(); ++i)
        EXPECT_EQ(cards->get_Item(i), nullptr) << "the battle cards are cleared, slot " << i;
}

TEST_F(ClearScreen, BoxesSitInSlotsAfterTheBossPointsAndCarryTheirPlusStat)
{
    struct Case
    {
        const char* name;
        int32_t bossPoints;
        float bossX;
        std::vector<float> boxX;
    };
    // Slots lie 120 apart and the row is centred on -2. Four slots run from -182 to 178, with the
    // boss points in the first; three run from -122 to 118.
    const Case cases[] = {
        {"boss points take the first slot", 7, -182.0f, {-62.0f, 58.0f, 178.0f}},
        {"without boss points", 0, 0.0f, {-122.0f, -2.0f, 118.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NextCase();
        // Three plus types: 3 is a known one, 0 stands for none and 5 is unknown. Label and stat
        // are checked apart because they differ for the last one.
        Rewards({101, 102, 103}, {3, 0, 5});
        BattleInfo::get_Instance()->BossPointGained = c.bossPoints;
        BattleClearPopup* screen = Open();
        ToInfoStep();
        KTransform* boss = Part(screen, "BossPoint");
        EXPECT_EQ(Shown(boss), c.bossPoints > 0);
        if (c.bossPoints > 0)
        {
            EXPECT_FLOAT_EQ(boss->get_localPosition().x, c.bossX);
            EXPECT_EQ(TextOf(boss->Find(Str("LabelCnt"))), "7");
        }
        // The boxes keep their own numbers in both cases. The boss points move them one slot to
        // the right but do not take one of them.
        for (int i = 0; i < 3; ++i)
        {
            KTransform* box = Part(screen, ("Box" + std::to_string(i)).c_str());
            ASSERT_TRUE(Shown(box)) << "box " << i;
            EXPECT_FLOAT_EQ(box->get_localPosition().x, c.boxX[static_cast<size_t>(i)]) << "box " << i;
        }
        EXPECT_FALSE(Shown(Part(screen, "Box3")));
        // Reads the card that the box itself made from the reward, which carries the level and the
        // plus counts.
        auto card = [&](int i) {
            return Part(screen, ("Box" + std::to_string(i)).c_str())
                ->GetComponent<BattleClearPopupBox>()
                ->m_InvenCard.Get();
        };
        EXPECT_EQ(card(0)->get_PHYPlusCnt(), 1) << "plus type 3 is PHY";
        EXPECT_EQ(card(0)->get_TotalPlusCnt(), 1);
        EXPECT_EQ(card(0)->get_Lv(), 5) << "the match's reward level";
        EXPECT_EQ(TextOf(Part(screen, "Box0/PlusCntLabel")), "+1");
        EXPECT_EQ(TextOf(Part(screen, "Box1/PlusCntLabel")), "") << "no plus type, no label";
        EXPECT_EQ(TextOf(Part(screen, "Box2/PlusCntLabel")), "+1") << "an unknown plus type still shows +1";
        EXPECT_EQ(card(2)->get_TotalPlusCnt(), 0) << "but gives no stat";
        // Removes the holder with the screen in it, so the next case opens its own tree beside no
        // older one.
        KestoEngine::Object::DestroyImmediate(screen->get_transform()->get_parent()->get_gameObject());
    }
}

// The reward row's banner shows over the row's slots only: a match that gained no box and no
// boss points shows no empty bar under its gains.
TEST_F(ClearScreen, TheRewardRowsBannerShowsOnlyOverASlot)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> rewards;
        int32_t bossPoints;
        bool banner;
    };
    // One case for an empty row and one for each of the two things that can fill it, so neither
    // can stand in for the other.
    const Case cases[] = {
        {"nothing in the row", {}, 0, false},
        {"boss points alone", {}, 4, true},
        {"one box", {101}, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NextCase();
        Rewards(c.rewards);
        BattleInfo::get_Instance()->BossPointGained = c.bossPoints;
        BattleClearPopup* screen = Open();
        ToInfoStep();
        EXPECT_EQ(Shown(Part(screen, "BGTopClear")), c.banner);
        KestoEngine::Object::DestroyImmediate(screen->get_transform()->get_parent()->get_gameObject());
    }
}

TEST_F(ClearScreen, TheFirstTapOpensTheBoxesApartAndPresentsTheNewCards)
{
    // The first card is not new. The reveals must therefore show 102 and 103, and the information
    // of 101 can only come from a tap on its box.
    Rewards({101, 102, 103}, {}, {0, 1, 1});
    BattleClearPopup* screen = Open();
    ToInfoStep();
    BattleClearPopupBox* box0 = Part(screen, "Box0")->GetComponent<BattleClearPopupBox>();
    EXPECT_FALSE(box0->GetComponent<KestoEngine::BoxCollider>()->get_enabled()) << "closed boxes take no taps";
    // Calls the click directly although the collider is off, which shows that the box itself also
    // refuses before the reveal.
    box0->BoxClick();
    EXPECT_EQ(DetailShows(), 0) << "no information before the reveal";

    screen->AlphaClearPopupBtnClick();
    ShowEffect* reveal = popups->m_ShowEffect.Get();
    ASSERT_TRUE(Revealing()) << "the first new card at once";
    EXPECT_EQ(reveal->m_InvenCard->get_ID(), 102);
    EXPECT_EQ(DetailShows(), 0) << "the reveal waits for its tap";
    // Ends the reveal as the player's tap would; the card's information opens after that and not
    // before.
    reveal->OnClickEnd();
    EXPECT_EQ(DetailShows(), 102) << "its information after the effect";
    EXPECT_FALSE(Shown(Part(screen, "Box0/BoxBack"))) << "box 0 opens at once";
    EXPECT_TRUE(Shown(Part(screen, "Box0/Texture")));
    EXPECT_TRUE(Shown(Part(screen, "Box1/BoxBack"))) << "box 1 waits its 0.2 s";
    // Box i opens i x 0.2 s after the tap. At 0.25 s box 1 is open and box 2, due at 0.4 s, is
    // still shut; the next 0.2 s passes its time too.
    Run(0.25);
    EXPECT_FALSE(Shown(Part(screen, "Box1/BoxBack")));
    EXPECT_TRUE(Shown(Part(screen, "Box2/BoxBack")));
    Run(0.2);
    EXPECT_FALSE(Shown(Part(screen, "Box2/BoxBack")));
    EXPECT_TRUE(box0->GetComponent<KestoEngine::BoxCollider>()->get_enabled());

    box0->BoxClick();
    EXPECT_EQ(DetailShows(), 101) << "an opened box shows its card";
    // With a new card still waiting, a tap presents it and does not leave. The way out opens after
    // the last one.
    screen->AlphaClearPopupBtnClick();
    ASSERT_TRUE(Revealing()) << "the next tap, the next new card";
    EXPECT_EQ(reveal->m_InvenCard->get_ID(), 103);
    reveal->OnClickEnd();
    EXPECT_NE(LoadSceneManager::get_Instance()->eLoadScene, eSCENE::MAIN);
    screen->AlphaClearPopupBtnClick();
    EXPECT_EQ(LoadSceneManager::get_Instance()->eLoadScene, eSCENE::MAIN);
}

TEST_F(ClearScreen, AStoneBoxOpensTheStonesInformationAndTheWayOfGettingIsMarked)
{
    Item* stoneRow = Item::New();
    stoneRow->set_It_ID(7);
    // The item's row must be in the table before the screen opens, since the box builds its stone
    // from the reward's id 7.
    stoneRow->set_It_Value(2);
    db->m_Items->set_Item(7, stoneRow);
    auto* type = BattleInfo::ByteArray::New(5);
    auto* id = BattleInfo::IntArray::New(5);
    auto* getType = BattleInfo::ByteArray::New(5);
    (*type)[0] = 1; // a stone
    (*id)[0] = 7;
    (*id)[1] = 101;
    (*getType)[1] = 1; // through a manager
    (*id)[2] = 102;
    (*getType)[2] = 2; // through clovers
    // Sets the arrays itself because Rewards fills neither the types nor the ways of getting. The
    // three boxes are a stone, a card got through a manager and a card got through clovers.
    BattleInfo::get_Instance()->SetBattleRewardID(type, id, BattleInfo::ByteArray::New(5),
                                                  BattleInfo::ByteArray::New(5), getType, BattleInfo::ByteArray::New(5),
                                                  5);
    BattleClearPopup* screen = Open();
    ToInfoStep();
    BattleClearPopupBox* stone = Part(screen, "Box0")->GetComponent<BattleClearPopupBox>();
    // A box holds either a stone or a card, so the other reference has to stay null.
    ASSERT_NE(stone->m_VornStone.Get(), nullptr);
    EXPECT_EQ(stone->m_InvenCard.Get(), nullptr);
    EXPECT_TRUE(Shown(Part(screen, "Box0/Texture/VornStone")));
    EXPECT_FALSE(Shown(Part(screen, "Box0/IsNew")));
    struct Mark
    {
        const char* box;
        bool manager, clover;
    };
    for (const Mark& m : {Mark{"Box0", false, false}, Mark{"Box1", true, false}, Mark{"Box2", false, true}})
    {
        SCOPED_TRACE(m.box);
        EXPECT_EQ(Shown(Part(screen, (std::string(m.box) + "/GetType/Manager").c_str())), m.manager);
        EXPECT_EQ(Shown(Part(screen, (std::string(m.box) + "/GetType/Clover").c_str())), m.clover);
    }
    screen->AlphaClearPopupBtnClick();
    // The third box opens 0.4 s after the tap, so 0.7 s leaves the boxes open and ready for
    // clicks.
    Run(0.7);
    // The information popup's layout: its one stone view.
    StoneCollectionPopupBehaviour* info = popups->get_StoneInfoPopup();
    KGameObject* top = KGameObject::New(Str("UniqueTop"));
    top->get_transform()->SetParent(info->get_transform());
    // The popup made in this world lacks its stone view. The view and its two sprites are
    // therefore attached by hand before the click fills them.
    info->m_UniqueTop = top->AddComponent<game::VornStoneBehaviour>();
    info->m_UniqueTop->m_StoneSpr = KGameObject::New(Str("Spr"))->AddComponent<zunda::UISprite>();
    info->m_UniqueTop->m_RuneSpr = KGameObject::New(Str("Rune"))->AddComponent<zunda::UISprite>();
    stone->BoxClick();
    ASSERT_NE(info->m_UniqueTop->get_StoneInfo(), nullptr) << "the stone's information";
    EXPECT_EQ(info->m_UniqueTop->get_StoneInfo()->get_ID(), 7);
    EXPECT_TRUE(popups->get_StoneInfoPopup()->get_gameObject()->get_activeSelf());
}

TEST_F(ClearScreen, TheStarsWonBeforeShowAtOnceAndTheNewOnesLandApart)
{
    BasicMatch stored{};
    stored.MatchId = kMatchId;
    stored.sMission.MissionStatus[0] = 1;
    PlayerState::Instance().matches.Put(stored);
    // Must stand between the two Puts. The popup manager notes here which stars were won before,
    // and what is stored afterwards counts as new.
    popups->Initialize();
    stored.sMission.MissionStatus[1] = 1;
    stored.sMission.MissionStatus[2] = 1;
    PlayerState::Instance().matches.Put(stored);

    BattleClearPopup* screen = Open();
    ToInfoStep();
    CStar* stars[3] = {(*screen->arMissionStars)[0].Get(), (*screen->arMissionStars)[1].Get(),
                       (*screen->arMissionStars)[2].Get()};
    // Star 0 was in the stored match at Initialize and is shown without an effect. The other two
    // were added later and wait for their landing.
    EXPECT_TRUE(stars[0]->get_gameObject()->get_activeSelf()) << "won before: shown at once";
    EXPECT_FALSE(stars[1]->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(screen->m_bShowStarEffect);
    // The new stars start when the main group has slid in, so the clock first runs just past that.
    Run(content::matchclear::kSlideSeconds + 0.05);
    const float d = stars[0]->GetEffectDuration();
    ASSERT_TRUE(stars[1]->get_gameObject()->get_activeSelf()) << "landing after the slide-in";
    // The delays count from the end of the slide-in: 0 for the first new star, and for the second
    // one effect's length d plus a gap of 0.2 s.
    EXPECT_FLOAT_EQ(stars[1]->TwScale->delay, 0.0f);
    EXPECT_FLOAT_EQ(stars[2]->TwScale->delay, d + 0.2f);
    // The slide-in ended a little under 0.1 s ago.
    Run(2 * (d + 0.2f) - 0.25);
    EXPECT_TRUE(screen->m_bShowStarEffect) << "not before 2 (d + 0.2)";
    // The run before stopped about 0.15 s short of the end at 2 (d + 0.2), allowing for the time
    // already past the slide-in. This one carries the clock over it.
    Run(0.3);
    EXPECT_FALSE(screen->m_bShowStarEffect);
}

TEST_F(ClearScreen, LeavingGoesThroughTheFriendAndThePowerfulEnemyExceptInTheColosseum)
{
    struct Case
    {
        const char* name;
        eCONTENT content;
        bool colosseumInfoFirst;
    };
    const Case cases[] = {
        {"normal", eCONTENT::NORMAL, false},
        {"colosseum", eCONTENT::COLOSSEUM, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NextCase();
        BattleInfo::get_Instance()->m_eContentType = c.content;
        BattleInfo::get_Instance()->m_eChapterType =
            c.content == eCONTENT::COLOSSEUM ? eCHAPTER::COLOSSEUM : eCHAPTER::FREE;
        // The partner is not a friend yet, so the request box must open and the box for an
        // existing friend must stay shut.
        FriendInfo* partner = FriendInfo::New(FriendState::ADVENTURER, nullptr);
        partner->NickName = Str("Rival");
        FriendListManager::Instance().set_LastPlayedPartner(partner);
        // A raid row together with the flag that names its id as text is what brings up the
        // powerful enemy.
        RMatch* raid = RMatch::New();
        raid->set_match_id(9001);
        db->m_GameMatch->set_Item(9001, raid);
        PlayerState::Instance().flags.SetFlag(FlagManager::c_AllStarOpen, "9001");
        BattleClearPopup* screen = Open();
        ToInfoStep();
        LogCapture log;
        screen->AlphaClearPopupBtnClick(); // the reveal
        Run(0.1);
        screen->AlphaClearPopupBtnClick();
        MsgBoxYN_ReqFriendBehaviour* request = popups->MsgBoxReqFriend.Get();
        if (c.colosseumInfoFirst)
        {
            // Drops the calls waiting on the network manager, because the test hands over the
            // reply itself a few lines below.
            if (NetworkManager* network = NetworkManager::get_Instance())
                network->CancelInvoke();
            EXPECT_TRUE(LogCapture::Contains("ReqSendMsg CS_ColosseumInfo")) << LogCapture::All();
            EXPECT_NE(LoadSceneManager::get_Instance()->eLoadScene, eSCENE::MAIN) << "not before the info";
            // Leaving is held until this reply arrives. Calling the handler directly stands for
            // the server's answer.
            screen->OnRecv_SC_ColosseumInfo(SC_ColosseumInfo::New(), 0);
            EXPECT_EQ(LoadSceneManager::get_Instance()->eLoadScene, eSCENE::MAIN);
            EXPECT_FALSE(MsgOverScenesManager::get_Instance()->HasMsg(Str("StartAllStarMatchCreate")));
            EXPECT_NE(FriendListManager::Instance().get_LastPlayedPartner(), nullptr) << "the friend step skipped";
            EXPECT_FALSE(request->get_gameObject()->get_activeSelf());
            continue;
        }
        ASSERT_TRUE(request->get_gameObject()->get_activeSelf()) << "the friend request for the partner";
        EXPECT_EQ(request->get_ReqTarget(), partner);
        EXPECT_EQ(TextOf(request->m_TitleLabel->get_transform()), "Rival");
        EXPECT_FALSE(popups->MsgBoxAlreadyFriend->get_gameObject()->get_activeSelf());
        // Closes the request box by hand so that the next tap falls on the clear screen.
        request->get_gameObject()->SetActive(false);
        // The partner is forgotten once asked about; otherwise the next tap would bring the friend
        // step again.
        EXPECT_EQ(FriendListManager::Instance().get_LastPlayedPartner(), nullptr);
        screen->AlphaClearPopupBtnClick();
        EXPECT_TRUE(MsgOverScenesManager::get_Instance()->HasMsg(Str("StartAllStarMatchCreate")))
            << "the powerful enemy's warning";
        EXPECT_NE(LoadSceneManager::get_Instance()->eLoadScene, eSCENE::MAIN) << "the warning waits for a tap";
        screen->AlphaClearPopupBtnClick();
        EXPECT_EQ(LoadSceneManager::get_Instance()->eLoadScene, eSCENE::MAIN);
        KestoEngine::Object::DestroyImmediate(screen->get_transform()->get_parent()->get_gameObject());
    }
}

TEST_F(ClearScreen, APowerfulEnemyWithoutARaidRowSkipsTheWarning)
{
    // The flagged match is an ordinary match row: no warning, no all-star match queued.
    Match* plain = Match::New();
    plain->set_match_id(9003);
    // The id is found in the match table, but its row is a Match and not an RMatch, and that
    // difference is what skips the warning.
    db->m_GameMatch->set_Item(9003, plain);
    PlayerState::Instance().flags.SetFlag(FlagManager::c_AllStarOpen, "9003");
    BattleClearPopup* screen = Open();
    ToInfoStep();
    screen->AlphaClearPopupBtnClick(); // the reveal
    Run(0.1);
    screen->AlphaClearPopupBtnClick();
    EXPECT_FALSE(MsgOverScenesManager::get_Instance()->HasMsg(Str("StartAllStarMatchCreate")));
    EXPECT_EQ(LoadSceneManager::get_Instance()->eLoadScene, eSCENE::MAIN) << "the tap leaves at once";
}

TEST_F(ClearScreen, TheLobbyChecksTheInventoryAfterAnOpenChapterOrAFreeMatch)
{
    struct Case
    {
        const char* name;
        bool chapter; // a chapter without matches counts as complete
        eCHAPTER playStart;
        bool checked;
    };
    // The free list as the starting point leads to the check with or without a chapter. The two
    // cases without it show that neither a finished chapter nor the lack of one is enough.
    const Case cases[] = {
        {"a free match", false, eCHAPTER::FREE, true},
        {"a finished chapter started from the free list", true, eCHAPTER::FREE, true},
        {"a finished chapter", true, eCHAPTER::NORMAL, false},
        {"no chapter, no free list", false, eCHAPTER::NOTHING, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NextCase();
        BattleInfo::get_Instance()->m_BattleChapter = c.chapter ? Chapter::New() : nullptr;
        // Written after NextCase, which resets the player's state that holds it.
        PlayerState::Instance().matches.m_PlayStartChapterType = c.playStart;
        BattleClearPopup* screen = Open();
        ToInfoStep();
        screen->AlphaClearPopupBtnClick();
        Run(0.1);
        screen->AlphaClearPopupBtnClick();
        EXPECT_EQ(LoadSceneManager::get_Instance()->eLoadScene, eSCENE::MAIN);
        // The check is left as a queued message for the next scene, so it can be seen without
        // loading the lobby.
        EXPECT_EQ(MsgOverScenesManager::get_Instance()->HasMsg(Str("CheckInventory")), c.checked);
        KestoEngine::Object::DestroyImmediate(screen->get_transform()->get_parent()->get_gameObject());
    }
    // NextCase does not clear this field, and a chapter left behind would change how later tests
    // leave the screen.
    BattleInfo::get_Instance()->m_BattleChapter = nullptr;
}

TEST_F(ClearScreen, ALostMatchShowsTheLosePopupUnlessItWasSwitchedOff)
{
    for (int32_t dontShow : {0, 1})
    {
        SCOPED_TRACE(dontShow);
        NextCase();
        // Written in both rounds, so the result does not depend on a value stored earlier. 0 shows
        // the popup and 1 keeps it away.
        KestoEngine::PlayerPrefs::SetInt(Str(PopupPanelManager::c_SaveLosePopup), dontShow);
        play->StageResult = eSTAGERESULT::LOSE;
        BattleClearPopup* screen = Open();
        ToInfoStep();
        screen->AlphaClearPopupBtnClick();
        Run(0.1);
        screen->AlphaClearPopupBtnClick();
        if (dontShow == 1)
        {
            EXPECT_EQ(LoadSceneManager::get_Instance()->eLoadScene, eSCENE::MAIN);
            continue;
        }
        EXPECT_NE(LoadSceneManager::get_Instance()->eLoadScene, eSCENE::MAIN);
        BattleLosePopup* lose = popups->get_BattleLosePopup();
        EXPECT_TRUE(lose->get_gameObject()->get_activeSelf());
        // The popup's close does the leaving itself, with no further tap on the clear screen.
        lose->CloseBtnClick();
        EXPECT_EQ(LoadSceneManager::get_Instance()->eLoadScene, eSCENE::MAIN) << "its close leaves";
        KestoEngine::Object::DestroyImmediate(screen->get_transform()->get_parent()->get_gameObject());
    }
}

TEST_F(ClearScreen, TheLeagueLeavesOnTheFirstTapAndTheArenaOnTheSecond)
{
    struct Case
    {
        const char* name;
        eCHAPTER chapter;
        int taps;
        const char* shownGroup;
    };
    // The league has no reveal to wait for and leaves on the first tap, while the arena spends its
    // first tap on the reveal step.
    const Case cases[] = {
        {"league", eCHAPTER::LEAGUE, 1, "GroupPVPLeague"},
        {"arena", eCHAPTER::ARENA, 2, "GroupPVPArena"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NextCase();
        BattleInfo::get_Instance()->m_eContentType = eCONTENT::PVP;
        BattleInfo::get_Instance()->m_eChapterType = c.chapter;
        // Both kinds get a result in both cases, so the chapter type alone decides which group is
        // shown.
        PVPArenaManager::Instance().ArenaMatchCompleteMsg = PVPArenaManager::Result{0, 100, 40, 0, 0, 0, 1};
        PVPLeagueManager::Instance().MatchCompleteMsg = PVPLeagueManager::Result{100, 0, 0, 1};
        BattleClearPopup* screen = Open();
        // Checked before the info step: the normal row has to be hidden from the start, not just
        // when the numbers appear.
        EXPECT_FALSE(Shown(Part(screen, "Box0"))) << "the normal reward row is hidden";
        EXPECT_FALSE(Shown(Part(screen, "BGTopClear")));
        ToInfoStep();
        EXPECT_TRUE(Shown(Part(screen, c.shownGroup)));
        EXPECT_FALSE(Shown(screen->ParentStars.Get())) << "no mission stars";
        EXPECT_EQ(Shown(Part(screen, "GroupGold")), c.chapter == eCHAPTER::ARENA);
        if (c.chapter == eCHAPTER::ARENA)
        {
            EXPECT_FALSE(Shown(Part(screen, "GroupPVPArena/Reward/LabelGPText"))) << "no points, no text";
            EXPECT_FALSE(Shown(Part(screen, "GroupPVPArena/Reward/SprIcon"))) << "nor its icon";
        }
        EXPECT_EQ(TapsToLobby(screen, 3), c.taps);
        KestoEngine::Object::DestroyImmediate(screen->get_transform()->get_parent()->get_gameObject());
    }
}

TEST_F(ClearScreen, TheColosseumShowsItsScoresAndOnlyAWinShowsTheReward)
{
    struct Case
    {
        const char* name;
        eSTAGERESULT result;
        bool champion;
        bool rewardShown;
    };
    // Only the champion case turns on the champion's group. The drawn case is there because a draw
    // has to be treated like a loss, without a reward.
    const Case cases[] = {
        {"won", eSTAGERESULT::WIN, false, true},
        {"lost", eSTAGERESULT::LOSE, false, false},
        {"drawn", eSTAGERESULT::DRAW, false, false},
        {"champion", eSTAGERESULT::WIN, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NextCase();
        BattleInfo::get_Instance()->m_eContentType = eCONTENT::COLOSSEUM;
        play->StageResult = c.result;
        ColosseumManager& colosseum = ColosseumManager::Instance();
        colosseum.BattleMatchId = 31;
        colosseum.HighScore = 12;
        // Below zero on purpose: the label must show 0, while the best score of 12 is shown as it
        // is.
        colosseum.Score = -3;
        colosseum.BattleChamp = c.champion;
        ColosseumManager::Result stored{};
        stored.getPlayerExp = 100;
        stored.getCardId = 101;
        stored.isNewCard = 1;
        colosseum.CompleteMsg = stored;
        colosseum.BattleChampMatchId = 9002;
        // The number takes the place of {0} in these texts, so match number 4 reads "Game 4" and a
        // reward of 50 reads "50 GP".
        TableHolders::SetTexts(KeyRows<game::Text>(ReadXmlRows(game::Text::kRowClass, R"(<T>
            <Text Text_ID="ui_arena_order_game" Text_Content="Game {0}"/>
            <Text Text_ID="ui_arena_reward_gp" Text_Content="{0} GP"/></T>)")));
        CMatch* row = CMatch::New();
        row->set_match_id(31);
        row->set_match_number(4);
        row->set_match_reward(50);
        db->m_GameMatch->set_Item(31, row);
        RMatch* raid = RMatch::New();
        // The raid row pays 90 and the ordinary row 50. With different amounts the label shows
        // which of the two rows the points came from.
        raid->set_match_id(9002);
        raid->set_match_reward(90);
        db->m_GameMatch->set_Item(9002, raid);
        BattleClearPopup* screen = Open();
        ToInfoStep();
        KTransform* group = Part(screen, "GroupColosseum");
        EXPECT_TRUE(Shown(group));
        EXPECT_EQ(TextOf(group->Find(Str("LabelBattle"))), "Game 4") << "the match row's number";
        if (c.rewardShown)
        {
            // Champion and ordinary win write to different labels in different groups, so the path
            // changes along with the expected amount.
            EXPECT_EQ(
                TextOf(group->Find(Str(c.champion ? "Reward/CHAMPION/LabelGP3Text" : "Reward/NORMAL/LabelGP1Text"))),
                c.champion ? "90 GP" : "50 GP")
                << "the points of the match row, or of the raid row for the champion";
        }
        EXPECT_EQ(TextOf(group->Find(Str("GroupScore/LabelBestScore"))), "12");
        EXPECT_EQ(TextOf(group->Find(Str("GroupScore/LabelScore"))), "0") << "a negative score shows 0";
        EXPECT_EQ(Shown(group->Find(Str("Reward"))), c.rewardShown);
        EXPECT_EQ(Shown(group->Find(Str("Reward/CHAMPION"))), c.champion);
        if (c.champion)
        {
            EXPECT_EQ(screen->nBoxCount, 1);
            InvenCard* card =
                group->Find(Str("Reward/CHAMPION/Box0"))->GetComponent<BattleClearPopupBox>()->m_InvenCard.Get();
            ASSERT_NE(card, nullptr);
            // Compare the ordinary reward boxes, whose cards take the match's reward level, 5 in
            // this world.
            EXPECT_EQ(card->get_Lv(), 1) << "level 1 whatever the normal reward level";
            EXPECT_EQ(card->get_TotalPlusCnt(), 0);
            screen->AlphaClearPopupBtnClick();
            EXPECT_FALSE(Shown(group->Find(Str("Reward/CHAMPION/Box0/BoxBack")))) << "the champion box opens";
        }
        KestoEngine::Object::DestroyImmediate(screen->get_transform()->get_parent()->get_gameObject());
    }
}

// ---- The experience bar, the level-up and the buffs

TEST_F(ClearScreen, WithoutALevelUpTheBarMovesFromBeforeToAfterTheGain)
{
    // Level 2 spans 100 to 300: 250 after a gain of 100 moves from 50 to 150 of 200.
    BattleClearPopup* screen = Open();
    // Only 0.02 s past the step, so the bar still stands at its starting value: (250 - 100 - 100)
    // / 200 = 0.25.
    Run(BattleClearPopup::c_fInfoStepDelay + 0.02);
    EXPECT_NEAR(BarValue(screen), 0.25f, 1e-4f);
    EXPECT_EQ(TextOf(Part(screen, "LabelRank")), "2");
    EXPECT_EQ(TextOf(Part(screen, "GroupExp/LabelExp")), "0") << "until 0.3 s";
    // What is missing to level 3 before the gain: 300 - 150 = 150. After the gain it is 300 - 250
    // = 50.
    EXPECT_EQ(TextOf(Part(screen, "GroupExp/LabelDistanceExp")), "150");
    Run(1.1);
    // The end value is (250 - 100) / 200 = 0.75.
    EXPECT_NEAR(BarValue(screen), 0.75f, 1e-4f);
    EXPECT_EQ(TextOf(Part(screen, "GroupExp/LabelExp")), "100");
    EXPECT_EQ(TextOf(Part(screen, "GroupExp/LabelDistanceExp")), "50");
    // The bar's moving part removes itself when it is finished, so its absence shows that no
    // further step will change the value.
    EXPECT_EQ(Part(screen, "ProgressBarExp")->GetComponent<CSmoothIncreaseUISlider>(), nullptr) << "the bar is done";
}

TEST_F(ClearScreen, ABarBelowTheSpritesCapsIsDrawnAtTheCaps)
{
    // Caps of 10 + 10 on a bar 400 wide: the bar never shows less than 0.05.
    zunda::UIAtlas* atlas = testatlas::MakeAtlas(
        "Bars", 64, 8, {{content::matchclear::kBarSprite, {0, 0, 40, 4}, {10, 0, 20, 4}, {0, 255, 0, 255}}});
    // Experience 100 is the very start of level 2, so the true fill is 0 of 200 and the shown
    // value comes from the sprite's caps alone.
    Account(2, 2, 100);
    // Has to follow Account, which sets the gain to 100.
    BattleInfo::get_Instance()->ExpAccountGained = 0;
    BattleClearPopup* screen = Open([&](BattleClearPopup* s) {
        // The atlas is assigned before the tree wakes. Its bar sprite is 40 wide with an inner
        // part of 20 starting at 10, which gives a cap of 10 on each side and (10 + 10) / 400 =
        // 0.05.
        s->ParentClearPopup->Find(Str("ProgressBarExp/Foreground"))->GetComponent<zunda::UISprite>()->mAtlas = atlas;
    });
    ToInfoStep();
    Run(1.1);
    EXPECT_NEAR(BarValue(screen), 0.05f, 1e-4f) << "the sliced minimum, not an empty bar";
}

TEST_F(ClearScreen, ALevelUpFillsTheBarTurnsTheRankAndHoldsTapsUntilTheEffectEnds)
{
    // Level 2 to 3: 350 of the new level's 300 to 700.
    Account(2, 3, 350);
    BattleClearPopup* screen = Open();
    RankUpEffect* effect = screen->RankUpEff.Get();
    ASSERT_NE(effect, nullptr) << "the screen carries its level-up banner";
    // The level last shown is 2 and the account's level is 3; this difference is what announces
    // the level-up.
    EXPECT_TRUE(screen->IsRankup());
    ToInfoStep();
    EXPECT_EQ(TextOf(Part(screen, "LabelRank")), "2") << "the old level first";
    EXPECT_TRUE(screen->ShowPopupInfoInvoke) << "held until the bar is full";
    EXPECT_FALSE(effect->get_gameObject()->get_activeSelf());
    // One second fills the bar of the old level; the rank number and the banner change after that.
    Run(1.0);
    ASSERT_TRUE(effect->get_gameObject()->get_activeSelf()) << "the banner plays once the bar is full";
    EXPECT_EQ(effect->m_RankLabel->get_text()->ToUTF8(), "3") << "with the new level";
    EXPECT_EQ(TextOf(Part(screen, "LabelRank")), "3");
    // The shown level has caught up with the account's, so this level-up is not announced a second
    // time.
    EXPECT_EQ(PlayerAssetManager::get_Instance().EffectHomeLv, 3);
    // Passes as well where no back-button manager exists, since the check concerns its waiting
    // state only if there is one.
    EXPECT_TRUE(AppBackButtonManager::get_Instance() == nullptr || AppBackButtonManager::get_Instance()->get_Waiting())
        << "the back key waits for the effect";
    Run(0.5);
    // The bar restarted within level 3: 50 of 400.
    EXPECT_NEAR(BarValue(screen), 50.0f / 400.0f, 1e-4f);
    // Counted from the new level: 700 - 350 = 350 to level 4. The bar above shows (350 - 300) /
    // 400 = 0.125.
    EXPECT_EQ(TextOf(Part(screen, "GroupExp/LabelDistanceExp")), "350") << "the count restarts for the new level";
    // Tried while the banner plays. The same call after its end is accepted, so the effect is what
    // held it back.
    screen->AlphaClearPopupBtnClick();
    EXPECT_FALSE(screen->m_bShowedItem) << "no tap during the effect";
    EXPECT_FALSE(popups->get_IsRankupRewardOpen());
    // The banner's chain of tweens runs to its end on the clock.
    for (int frame = 0; frame < 600 && screen->m_bWillShowRankup; ++frame)
        Step();
    EXPECT_FALSE(screen->m_bWillShowRankup) << "the banner ended";
    EXPECT_FALSE(effect->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(popups->get_IsRankupRewardOpen()) << "the rank-up popup follows the effect";
    screen->AlphaClearPopupBtnClick();
    EXPECT_TRUE(screen->m_bShowedItem);
}

TEST_F(ClearScreen, TheBuffItemsShowWhatAppliedAndAGoneBuffFromItsDisplayRow)
{
    BuffItem* held = BuffItem::New();
    held->set_buff_id(41);
    held->set_buff_type(1);
    held->set_buff_target(1);
    // This buff exists as a table row but is not in the player's list, so the screen has to build
    // its entry from the row.
    BuffItem* dummy = BuffItem::New();
    dummy->set_buff_id(62);
    dummy->set_buff_type(2);
    dummy->set_buff_target(3);
    db->m_BuffItems->Add(held);
    db->m_BuffItems->Add(dummy);
    struct Case
    {
        const char* name;
        int32_t expFlags, goldFlags;
        bool expShown, goldShown;
        int32_t expBuff, goldBuff;
    };
    // Flags of 3 show no item, while 4 and 4 | 1 do: the bit of value 4 decides, and the lower
    // bits do not.
    const Case cases[] = {
        {"neither applied", 3, 0, false, false, 0, 0},
        {"the held experience buff", 4, 0, true, false, 41, 0},
        {"a gold buff no longer held", 0, 4 | 1, false, true, 0, 62},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The list belongs to the player's assets and would grow from case to case. Each case
        // starts with buff 41 as the one entry held.
        PlayerAssetManager::get_Instance().BuffList.clear();
        BasicBuffInfo entry{};
        entry.BuffInfo.buff_id = 41;
        PlayerAssetManager::get_Instance().BuffList.push_back(entry);
        BattleInfo::get_Instance()->ExpPlusType = c.expFlags;
        BattleInfo::get_Instance()->GoldPlusType = c.goldFlags;
        // Taken before the screen opens, so an entry that ends at the moment it is made cannot lie
        // before it.
        const System::DateTime before = System::DateTime::get_Now();
        BattleClearPopup* screen = Open();
        ASSERT_NE(screen->ExpBuffItem.Get(), nullptr);
        ASSERT_NE(screen->GoldBuffItem.Get(), nullptr);
        EXPECT_EQ(screen->ExpBuffItem->get_gameObject()->get_activeSelf(), c.expShown);
        EXPECT_EQ(screen->GoldBuffItem->get_gameObject()->get_activeSelf(), c.goldShown);
        // The gold side has a second object for the switched-off state, which must show exactly
        // when the item does not.
        EXPECT_EQ(screen->GoldBuffOffItemObj->get_activeSelf(), !c.goldShown);
        EXPECT_EQ(screen->ExpBuffItem->m_BuffInfo.BuffInfo.buff_id, c.expBuff) << "the buff the item draws";
        EXPECT_EQ(screen->GoldBuffItem->m_BuffInfo.BuffInfo.buff_id, c.goldBuff);
        if (c.goldBuff != 0)
        {
            EXPECT_GE(screen->ShownBuff(1).EndTime.get_Ticks(), before.get_Ticks()) << "a display entry ends now";
        }
        KestoEngine::Object::DestroyImmediate(screen->get_transform()->get_parent()->get_gameObject());
    }
}

TEST_F(ClearScreen, DuringTheNormalTutorialTheMarksStayHiddenAndTheTutorialTakesTheResult)
{
    TutorialRecorder& tutorial = TutorialRecorder::Instance();
    tutorial.SetProgressTutorial(true);
    tutorial.SetCurStateForTests(true);
    // Differs from the win the set-up left in StageResult, so the check below can tell where the
    // result came from.
    tutorial.State().m_Value = static_cast<int32_t>(eSTAGERESULT::DRAW);
    // Both cards are marked as new. Outside the tutorial their marks would show, so their absence
    // is the tutorial's doing.
    Rewards({101, 102}, {}, {1, 1});
    BattleClearPopup* screen = Open();
    ToInfoStep();
    EXPECT_EQ(play->StageResult, eSTAGERESULT::DRAW) << "the tutorial state's value is the result";
    for (const char* box : {"Box0", "Box1"})
    {
        SCOPED_TRACE(box);
        EXPECT_FALSE(Shown(Part(screen, (std::string(box) + "/IsNew").c_str()))) << "no new mark";
        EXPECT_FALSE(Shown(Part(screen, (std::string(box) + "/Texture/SprMagnifier").c_str())));
    }
    screen->AlphaClearPopupBtnClick();
    EXPECT_FALSE(Part(screen, "Box0")->GetComponent<KestoEngine::BoxCollider>()->get_enabled())
        << "the boxes stay shut to taps";
    Run(0.5);
    // At the match's last tutorial step the home button only moves the tutorial on.
    tutorial.SetNormalState(71);
    screen->HomeBtnClick();
    EXPECT_EQ(tutorial.get_NormalCurrentStep(), 72);
    EXPECT_NE(LoadSceneManager::get_Instance()->eLoadScene, eSCENE::MAIN);
    screen->HomeBtnClick();
    EXPECT_EQ(LoadSceneManager::get_Instance()->eLoadScene, eSCENE::MAIN) << "a draw needs no lose popup";
}

// A won match with a story after the win plays it before the way home; the story's end runs the
// home button again, which then goes home without a second story.
TEST_F(ClearScreen, AWonMatchsStoryPlaysBeforeTheWayHomeAndItsEndGoesHome)
{
    StoryEventManager::ResetForTests();
    // Two stories are stored for the match. The second shows whether the repeated home press stops
    // after one story or goes on to the next.
    testsupport::AddStory(kMatchId, static_cast<int32_t>(eSE_TIME::WIN), {{1, {"line"}}});
    testsupport::AddStory(kMatchId, static_cast<int32_t>(eSE_TIME::LEAGUE_COMPLETE), {{1, {"line"}}});
    BattleClearPopup* screen = Open();
    ToInfoStep();
    screen->AlphaClearPopupBtnClick();
    Run(0.5);
    screen->HomeBtnClick();
    StoryEventManager* story = StoryEventManager::get_Instance();
    ASSERT_NE(story->m_ScenarioMatchData, nullptr);
    // The story that was started is the one for the win.
    EXPECT_EQ(story->m_ScenarioMatchData->get_EventTime(), static_cast<int32_t>(eSE_TIME::WIN));
    EXPECT_NE(story->m_Step, 0);
    EXPECT_NE(LoadSceneManager::get_Instance()->eLoadScene, eSCENE::MAIN) << "the story plays first";
    // Skipping counts as the story's end and calls the home button again by itself; the test does
    // not press it a second time.
    story->SkipBtnClick();
    EXPECT_EQ(LoadSceneManager::get_Instance()->eLoadScene, eSCENE::MAIN) << "its end went home";
    // A story that has run is no longer valid for its key, which is why the second press goes
    // home. The other one stays valid because it was not played.
    EXPECT_FALSE(StoryEventManager::IsValidKeyValue(kMatchId, static_cast<int32_t>(eSE_TIME::WIN)));
    EXPECT_TRUE(StoryEventManager::IsValidKeyValue(kMatchId, static_cast<int32_t>(eSE_TIME::LEAGUE_COMPLETE)))
        << "no second story";
    // The story manager made its own object, which is removed before the manager's state is reset
    // for later tests.
    KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(story->get_gameObject()));
    StoryEventManager::ResetForTests();
}

TEST_F(ClearScreen, TheTreeHoldsEveryPartTheScreenFindsAndItsButtonsCallIt)
{
    BattleClearPopup* screen = Open();
    // The screen looks these parts up by path, so renaming or moving one in the tree breaks it
    // without an error when the code is built.
    const char* parts[] = {"ProgressBarExp/Foreground",
                           "GroupExp/LabelExp",
                           "GroupExp/LabelDistanceExp",
                           "GroupExp/LabelNextExpText",
                           "LabelRank",
                           "GroupGold/LabelGold",
                           "GroupGold/LabelHaveGold",
                           "GroupGold/LabelHaveGoldText",
                           "BossPoint/Icon",
                           "BossPoint/LabelCnt",
                           "BossPoint/CurCnt/LabelCurCnt",
                           "BGTopClear",
                           "GroupColosseum/LabelBattle",
                           "GroupColosseum/GroupScore/LabelBestScore",
                           "GroupColosseum/GroupScore/LabelScore",
                           "GroupColosseum/Reward/CHAMPION/LabelGP3Text",
                           "GroupColosseum/Reward/NORMAL/LabelGP1Text",
                           "GroupPVPLeague/LabelBattle",
                           "GroupPVPLeague/GroupScore/LabelScore",
                           "GroupPVPArena/Reward/LabelGPText",
                           "GroupPVPArena/Reward/SprIcon"};
    for (const char* path : parts)
        EXPECT_NE(Part(screen, path), nullptr) << path;
    const char* boxParts[] = {
        "BoxBack",         "Texture/Character", "Texture/VornStone", "Texture/SprMagnifier", "PlusCntLabel", "IsNew",
        "GetType/Manager", "GetType/Clover",    "BoxFlash"};
    // The champion's box has to carry the same parts as the five of the reward row, because the
    // same component drives it.
    for (const std::string box : {"Box0", "Box1", "Box2", "Box3", "Box4", "GroupColosseum/Reward/CHAMPION/Box0"})
    {
        KTransform* root = Part(screen, box.c_str());
        ASSERT_NE(root, nullptr) << box;
        for (const char* part : boxParts)
            EXPECT_NE(root->Find(Str(part)), nullptr) << box << "/" << part;
        EXPECT_NE(root->GetComponent<BattleClearPopupBox>(), nullptr) << box;
        EXPECT_NE(root->Find(Str("PlusCntLabel"))->GetComponent<zunda::TweenAlpha>(), nullptr) << box;
        // The flash needs its fade-in set as well as its component; a box with the component alone
        // would not pass.
        EXPECT_NE(root->Find(Str("BoxFlash"))->GetComponent<CFadeInOut>()->FadeIn.Get(), nullptr) << box;
    }
    EXPECT_NE(screen->CardContentsPanel.Get(), nullptr);
    EXPECT_NE(screen->StarCameraShake.Get(), nullptr);
    EXPECT_NE(screen->RankUpEff.Get(), nullptr) << "the level-up banner";
    EXPECT_NE(screen->ExpBuffItem.Get(), nullptr);
    EXPECT_NE(screen->GoldBuffItem.Get(), nullptr);
    for (uintptr_t i = 0; i < 3; ++i)
        EXPECT_NE((*screen->arMissionStars)[i].Get(), nullptr) << "star " << i;
    EXPECT_NE(screen->ParentClearPopup->GetComponent<zunda::TweenPosition>(), nullptr) << "the slide-in";
    struct Press
    {
        const char* path;
        const char* function;
    };
    // Buttons call the screen by method name, so the text here must match the method exactly. The
    // compiler does not check it, and a renamed method would leave the button without effect.
    for (const Press& p : {Press{"AlphaBtn", "AlphaClearPopupBtnClick"}, Press{"BtnHome", "HomeBtnClick"}})
    {
        auto* message = screen->get_transform()->Find(Str(p.path))->GetComponent<zunda::UIButtonMessage>();
        ASSERT_NE(message, nullptr) << p.path;
        EXPECT_EQ(message->target.Get(), screen->get_gameObject());
        EXPECT_EQ(message->functionName->ToUTF8(), p.function);
    }
}

// ---- The popup manager and the stored prefab

TEST_F(ClearScreen, ThePopupManagerMakesTheScreenWithItsComponent)
{
    LogCapture log;
    // This test does not call Open, so no tree was handed to the manager and the getter has to
    // make the screen itself.
    KTransform* clear = popups->get_TransformClear();
    ASSERT_NE(clear, nullptr);
    EXPECT_NE(clear->GetComponent<BattleClearPopup>(), nullptr);
    EXPECT_EQ(clear->get_gameObject()->get_name()->ToUTF8(), "BattleClearPopup");
}
} // namespace matchclear_test
