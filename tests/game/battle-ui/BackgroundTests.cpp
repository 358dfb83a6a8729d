// The pitch background: both halves ask for the match's picture, the opening list hands the match
// to its init state when its third step ends and starts the intro's kick-off at its end, a line
// move slides and scales towards the side that won the line, and a shake ends at the origin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle-ui/BackGroundPanelManager.h"
#include "game/battle-ui/BattleKickoff.h"
#include "game/battle-ui/SWFPanelManager.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/ResourceLoadAssetCheck.h"
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/CardPanelManager.h"
#include "game/match/states/BattleState_Intro.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "scripting-api/bindings/MathBindings.h"
#include "tests/game/battle-ui/HudTestWorld.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UITexture.h"

namespace
{
using namespace hud_test;

// Each test gets a newly built battle scene in which the scene manager and the background panel
// share one pair of tweens on the pitch object. The tests then step frames or call the panel
// directly and read the result from the tweens, the battle state or the log.
class Background : public HudWorld
{
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the base class's one of the same name, so the base set-up has
        // to be called by hand.
        HudWorld::SetUpTestSuite();
        // The shake's rotations.
        static const bool registered = [] {
            // The initialiser of a function-local static runs once per process, so the bindings
            // are registered a single time even when the suite is set up again.
            RegisterMathInternalCalls();
            return true;
        }();
        (void)registered;
    }
    void SetUp() override
    {
        HudWorld::SetUp();
        AssetBundleManager::ResetForTests();
        // The name is set before the panel exists, because the panel asks for its picture with no
        // further call from the tests.
        BattleInfo::get_Instance()->set_Background(S("bg_rain"));
        matchscene_test::RuntimeBattleMaker maker;
        // The root starts inactive so that the components below it get their fields before they
        // wake. Activating it earlier would wake the managers with empty references.
        KGameObject* root = maker.Object("Scene", nullptr, false);
        KGameObject* pitch = maker.Object("BackGround", root, true);
        // Both tweens are made disabled, which lets the line-move test see that the move itself
        // switches them on.
        auto* slide = maker.Behaviour<zunda::TweenPosition>(pitch, false);
        auto* scale = maker.Behaviour<zunda::TweenScale>(pitch, false);
        slide->duration = scale->duration = 0.5f;
        scene = maker.Behaviour<BattleSceneManager>(maker.Object("BattleManager", root, true), true);
        scene->m_BackGroundTwPos = slide;
        scene->m_BackGroundTwScale = scale;
        scene->m_CardPanelTwPos = maker.Behaviour<zunda::TweenPosition>(root, false);
        scene->m_CardPanelTwScale = maker.Behaviour<zunda::TweenScale>(root, false);
        // The builder receives the same two tweens that the scene manager holds. The call is
        // qualified because the fixture class has the same name as the function.
        background = content::battlehud::Background(maker, pitch, slide, scale, 1000.0f, 560.0f);
        play = maker.Behaviour<BattlePlayManager>(maker.Object("Play", root, true), true);
        root->SetActive(true);
    }
    void TearDown() override
    {
        // The static instances outlive the scene objects, so they are reset here, before the base
        // class takes its world down.
        BackGroundPanelManager::ResetForTests();
        AssetBundleManager::ResetForTests();
        HudWorld::TearDown();
    }

    BattleSceneManager* scene = nullptr;
    BackGroundPanelManager* background = nullptr;
    BattlePlayManager* play = nullptr;
};

TEST_F(Background, BothHalvesAskForTheMatchsPicture)
{
    ASSERT_EQ(BackGroundPanelManager::get_Instance(), background);
    for (zunda::UITexture* half : {background->m_BGLeft.Get(), background->m_BGRight.Get()})
    {
        auto* wait = half->get_gameObject()->GetComponent<ResourceLoadAssetCheck>();
        ASSERT_NE(wait, nullptr);
        // The requested file is the match's background name with "battle_" in front: "bg_rain"
        // becomes "battle_bg_rain".
        EXPECT_EQ(wait->get_LoadFileName()->ToUTF8(), "battle_bg_rain");
    }
}

TEST_F(Background, TheOpeningEntersTheInitStateAtItsThirdStepsEndAndStartsTheKickOffAtItsEnd)
{
    EXPECT_FALSE(background->ParentBackGround->get_gameObject()->get_activeSelf()) << "waits for its start";
    const double start = now;
    // A negative value means that the state has not been seen yet. The loop stops at the first
    // sighting or after 2 seconds, so a missing state fails the test instead of hanging it.
    double entered = -1.0;
    while (now - start < 2.0 && entered < 0.0)
    {
        Frame();
        // The init state hands on to the intro at once.
        if (scene->m_CurrentBattleState == eSTATE_BATTLESCENE::STATE_INIT ||
            scene->m_CurrentBattleState == eSTATE_BATTLESCENE::STATE_INTRO)
            entered = now - start;
    }
    ASSERT_GT(entered, 0.0) << "the init state never came";
    // The state may not come before three whole steps have passed, and the upper bound leaves 3/64
    // s, about 0.047 s, for frame rounding.
    EXPECT_GE(entered, 3 * content::battlehud::kOpeningStepSeconds);
    EXPECT_LE(entered, 3 * content::battlehud::kOpeningStepSeconds + 3.0 / 64);
    EXPECT_TRUE(background->TwScaleBackGround->get_enabled()) << "the opening zoom runs";
    // The init state hands on to the intro, whose kick-off the opening's end starts once.
    scene->ChangeBattleState(eSTATE_BATTLESCENE::STATE_INTRO);
    auto* intro = scene->GetComponent<BattleState_Intro>();
    ASSERT_NE(intro, nullptr);
    BattleKickoff* kickOff = hud.swf->m_BattleKickoff.Get();
    ASSERT_NE(kickOff, nullptr);
    // Entering the intro does not show the cut-in by itself; it stays hidden until the opening
    // list reaches its end.
    EXPECT_FALSE(kickOff->get_gameObject()->get_activeSelf());
    Run(0.6);
    EXPECT_TRUE(kickOff->get_gameObject()->get_activeSelf()) << "the kick-off cut-in plays";
    EXPECT_EQ(kickOff->m_bUserKickoffWin, play->KickOffWin);
    EXPECT_NE(kickOff->m_PauseKickoffAction.Get(), nullptr) << "with the intro's pause mark";
    Run(1.0);
    EXPECT_TRUE(kickOff->get_gameObject()->get_activeSelf());
}

TEST_F(Background, ALineMoveGoesOneLineTowardsTheSideThatWonItAndAnIndexOutsideTheGroundsStays)
{
    BattleCard* pushCard = KGameObject::New(S("LinePush"))->AddComponent<BattleCard>();
    pushCard->get_transform()->set_localPosition(Vector3(50.0f, 0.0f, 0.0f));
    CardPanelManager::get_Instance()->m_LinePushCard = pushCard;
    // The expected ground follows from the line's index, forward 0, midfield 1 and defence 2: a
    // player's win subtracts one and a rival's win adds one. Midfield thus gives 0 or 2, and
    // defence won by the player gives 1. Forward won by the player gives -1 and defence won by the
    // rival gives 3, both outside the grounds.
    struct Case
    {
        const char* what;
        eBATTLEPLAY_POSITION line;
        bool playerWins;
        int ground; // -1: none
    } cases[] = {
        {"midfield won by the player", eBATTLEPLAY_POSITION::POS_MF, true, 0},
        {"midfield won by the rival", eBATTLEPLAY_POSITION::POS_MF, false, 2},
        {"defence won by the player", eBATTLEPLAY_POSITION::POS_DF, true, 1},
        {"forward line won by the player", eBATTLEPLAY_POSITION::POS_FW, true, -1},
        {"defence won by the rival", eBATTLEPLAY_POSITION::POS_DF, false, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A target that no ground is expected to have, so an untouched tween can be told from one
        // that was written.
        background->m_BackGroundTwPos->to = Vector3(7.0f, 7.0f, 7.0f);
        UserSide()->m_CurrentPosition = c.line;
        play->set_LineWinner(c.playerWins ? static_cast<User*>(UserSide()) : RivalSide());
        LogCapture log;
        background->LineMoveBackGround();
        if (c.ground < 0)
        {
            EXPECT_EQ(background->m_BackGroundTwPos->to, Vector3(7.0f, 7.0f, 7.0f));
            EXPECT_TRUE(LogCapture::Contains("no ground position")) << LogCapture::All();
            continue;
        }
        const Vector3 ground = (*background->ar_GroundPos)[static_cast<uintptr_t>(c.ground)];
        // The push card's x of 50 is taken off the ground's x, while y and z pass through
        // unchanged.
        EXPECT_EQ(background->m_BackGroundTwPos->to, Vector3(ground.x - 50.0f, ground.y, ground.z));
        EXPECT_EQ(background->m_BackGroundTwScale->to, (*background->ar_GroundScale)[static_cast<uintptr_t>(c.ground)]);
        EXPECT_TRUE(background->m_BackGroundTwPos->get_enabled());
        EXPECT_TRUE(background->m_BackGroundTwScale->get_enabled());
    }
}

TEST_F(Background, AShakeEndsWithTheBackgroundAtTheOrigin)
{
    KestoEngine::Transform* pitch = background->get_transform();
    // Each shake hands the same end, made with the background, which puts it back at the origin.
    System::Action* end = background->m_KeptDelegates.Of<System::Action>(background, "SetOriginPosition");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->m_target.Get(), background);
    // The second pass shows that the same end action is reused and works again after it has
    // already run once.
    for (int shake = 0; shake < 2; ++shake)
    {
        SCOPED_TRACE(shake);
        // The pitch starts away from the origin, so finding it there afterwards proves that the
        // end action ran.
        pitch->set_localPosition(Vector3(5.0f, 6.0f, 0.0f));
        background->EnableCameraShake();
        EXPECT_TRUE(background->m_CameraShake->get_enabled());
        EXPECT_EQ(background->m_KeptDelegates.Of<System::Action>(background, "SetOriginPosition"), end);
        // The shake's fixed step is called by hand alongside each frame, and 200 rounds give it
        // time to finish.
        for (int i = 0; i < 200; ++i)
        {
            background->m_CameraShake->FixedUpdate();
            Frame();
        }
        EXPECT_EQ(pitch->get_localPosition(), Vector3(0.0f, 0.0f, 0.0f));
    }
}
} // namespace
