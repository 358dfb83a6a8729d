// The match clear screen in the running player on the game's build (make-play-data --game): the
// "Battle" scene asked for through the loading scene with two sides made in code, its opening run,
// then the end of a won match that raised the account's level and gave three rewards, one a new
// card, as the result popup's close leaves it. The popup manager makes the screen from the
// build's prefab; its info step comes 2.45 s later on the player's own clock and fixed steps,
// taps wait for the level-up, the boxes open 0.2 s apart with the new card's effect, and the last
// tap asks for the lobby with both sides' battle cards cleared.
#include <gtest/gtest.h>

#include <string>

#include "game/battle-ui/BattleClearPopup.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/User.h"
#include "game/player/PlayerAssetManager.h"
#include "game/tables/EvolutionsRows.gen.h" // Rank
#include "game/tables/MatchesRows.gen.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/BattleSides.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/CardTestWorld.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
using namespace game;
using KTransform = KestoEngine::Transform;

class ClearScreenInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Launched = battleaccept::LaunchOnTheGameBuild();
        if (s_Launched)
            s_World = new card_test::CardTestWorld();
    }
    static void TearDownTestSuite()
    {
        delete s_World;
        s_World = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the player did not start"; }

    template <class T> static T* Side(FormationType type)
    {
        return battleaccept::MakeSide<T>(*s_World, 4001, s_NextCharacter, type);
    }
    static brask::String* Str(const char* text) { return brask::String::New(text); }
    static bool Shown(KTransform* t) { return t != nullptr && t->get_gameObject()->get_activeInHierarchy(); }
    static bool Called(const std::string& prefix)
    {
        for (const std::string& c : BattleClearPopup::Calls())
            if (c.rfind(prefix, 0) == 0)
                return true;
        return false;
    }

    static inline bool s_Launched = false;
    static inline card_test::CardTestWorld* s_World = nullptr;
    static inline int32_t s_NextCharacter = 0;
};

TEST_F(ClearScreenInThePlayer, AWonMatchsScreenWaitsForTheLevelUpOpensItsBoxesAndLeavesForTheLobby)
{
    BattleInfo* info = BattleInfo::get_Instance();
    info->set_UserPlayer(Side<Player>(FormationType::f433));
    info->set_RivalPlayer(Side<Enemy>(FormationType::f343));
    Match* match = Match::New();
    match->set_match_id(20304);
    info->set_BattleMatch(match);
    ASSERT_TRUE(battleaccept::LoadBattleScene([] { s_World->Install(); })) << "the battle scene never came";
    ASSERT_TRUE(battleaccept::RunOpening());

    // The ranks the level bar reads: level 3 spans 300 to 700.
    DBManager* db = DBManager::get_Instance();
    if (db->m_Ranks == nullptr || db->m_Ranks->get_Count() == 0)
    {
        db->Init();
        for (int32_t i = 0; i < 4; ++i)
        {
            Rank* rank = Rank::New();
            rank->set_Pl_Rank(i + 1);
            rank->set_Pl_Req_Exp(100 << i);
            db->m_Ranks->Add(rank);
        }
    }
    // Won, level 2 to 3, three rewards of which the second is a new card.
    BattlePlayManager::get_Instance()->StageResult = eSTAGERESULT::WIN;
    PlayerAssetManager& assets = PlayerAssetManager::get_Instance();
    assets.EffectHomeLv = 2;
    assets.AssetInfo().HomeLv = 3;
    assets.AssetInfo().HomeExp = 350;
    info->m_eContentType = eCONTENT::NORMAL;
    info->m_eChapterType = eCHAPTER::FREE;
    info->ExpAccountGained = 100;
    info->GoldGained = 500;
    auto* type = BattleInfo::ByteArray::New(5);
    auto* id = BattleInfo::IntArray::New(5);
    auto* plus = BattleInfo::ByteArray::New(5);
    auto* isNew = BattleInfo::ByteArray::New(5);
    auto* getType = BattleInfo::ByteArray::New(5);
    auto* clover = BattleInfo::ByteArray::New(5);
    for (int i = 0; i < 3; ++i)
        (*id)[i] = 4001 + i;
    (*isNew)[1] = 1;
    info->SetBattleRewardID(type, id, plus, isNew, getType, clover, 1);
    BattleClearPopup::ResetForTests();

    // The result popup's close shows the clear screen.
    PopupPanelManager* popups = PopupPanelManager::get_Instance();
    ASSERT_NE(popups, nullptr);
    popups->ShowClearPopup(true);
    BattleClearPopup* screen = popups->get_TransformClear()->GetComponent<BattleClearPopup>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->ParentClearPopup.Get(), nullptr) << "the screen came from the build's prefab";
    ASSERT_NE(screen->arMissionStars.Get(), nullptr);
    const float shownAt = KestoEngine::Time::get_time();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return Shown(screen->ParentClearPopup.Get()); }));
    EXPECT_NEAR(KestoEngine::Time::get_time() - shownAt, BattleClearPopup::c_fInfoStepDelay, 0.05f)
        << "the info step 2.45 s after the start";
    EXPECT_TRUE(screen->m_bWillShowRankup);
    screen->AlphaClearPopupBtnClick();
    EXPECT_FALSE(screen->m_bShowedItem) << "taps wait for the level-up";

    // The bar fills within its second; the level-up ends and the rank-up popup follows.
    ASSERT_TRUE(accept::RunPassesUntil([&] { return !screen->m_bWillShowRankup; }));
    EXPECT_TRUE(Called("RankUpEffect.StartEffect 3")) << "the effect for the new level";
    EXPECT_TRUE(popups->get_IsRankupRewardOpen());
    EXPECT_EQ(assets.EffectHomeLv, 3);

    // The first tap opens the boxes 0.2 s apart and presents the new card.
    screen->AlphaClearPopupBtnClick();
    EXPECT_TRUE(Called("ShowEffect.StartCardAni")) << "the new card's effect with the reveal";
    KTransform* back1 = screen->ParentClearPopup->Find(Str("Box1/BoxBack"));
    ASSERT_NE(back1, nullptr);
    EXPECT_FALSE(Shown(screen->ParentClearPopup->Find(Str("Box0/BoxBack"))));
    const float firstOpen = KestoEngine::Time::get_time();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return !Shown(back1); }));
    EXPECT_NEAR(KestoEngine::Time::get_time() - firstOpen, 0.2f, 0.05f);
    ASSERT_TRUE(accept::RunPasses(30));

    // The next tap leaves: no friend, no powerful enemy, a win.
    screen->AlphaClearPopupBtnClick();
    EXPECT_EQ(LoadSceneManager::get_Instance()->eLoadScene, eSCENE::MAIN);
    for (User* side : {static_cast<User*>(info->get_UserPlayer()), static_cast<User*>(info->get_RivalPlayer())})
        for (int32_t i = 0; i < side->m_CardList->get_Count(); ++i)
            EXPECT_EQ(side->m_CardList->get_Item(i), nullptr) << "battle card " << i;
}
} // namespace
