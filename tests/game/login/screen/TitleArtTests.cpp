// The second season's title on its own root: what each enabling hooks up (the title fade's end,
// the tween list's end, the version, the four backgrounds), the season neon at the fade's end,
// and the impact at the list's end: effects, neon and fragments shown, the touch prompt's quick
// fade, the shake of strength 36 that leaves its component in place. And the season switch of the
// login screen: the first season's root and its logo sound when the test hook shows that season.
#include <gtest/gtest.h>

#include <string>

#include "game/core/AssetBundleManager.h"
#include "game/core/ResourceLoadAssetCheck.h"
#include "game/core/Season.h"
#include "game/login/QelDovra.h"
#include "game/login/QelDovraManager.h"
#include "game/network/NetworkManager.h"
#include "game/player/PlayerState.h"
#include "game/login/screen/LoginTitleSeason2.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "scripting-api/bindings/MathBindings.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/ApplicationScripting.h"
#include "tests/Support/FrameManagers.h"
#include "tests/game/login/screen/LoginScreenParts.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

using namespace game;
using namespace logintest;

namespace
{
// Each test starts from a fully wired but inactive title, so the SetActive(true) in a test body is
// the moment enabling runs. The tests then invoke the finish callbacks by hand instead of playing
// the tweens, which keeps them free of frame timing.
class TitleArtTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        StartGameObjects::Start();
        testsupport::RegisterApplicationScriptingOnce();
        InstallFrameManagers();
        // The shake's rotations.
        static const bool mathCalls = (RegisterMathInternalCalls(), true);
        (void)mathCalls;
    }
    void SetUp() override
    {
        AssetBundleManager::ResetForTests();
        m_Root = KGameObject::New(S("ParentSeason2"));
        KGameObject* root = m_Root.Get();
        // The root goes inactive before the title component is added, so enabling waits until
        // every field below is assigned. On an active root the hooks would be set up against parts
        // that are still null.
        root->SetActive(false);
        m_Title = root->AddComponent<LoginTitleSeason2>();
        m_Shake = Child(root, "Shake")->AddComponent<CCameraShakeLocal>();
        // Starts disabled so that finding it enabled after the impact proves the impact switched
        // it on.
        m_Shake->set_enabled(false);
        m_Title->m_Shake = m_Shake.Get();
        m_Title->ListTweenNum2 = Child(root, "TitleList", false)->AddComponent<CListTween>();
        m_Title->LabelVersion = Child(root, "LabelVersion")->AddComponent<zunda::UILabel>();
        m_Title->TexSky = Child(root, "TexSky")->AddComponent<zunda::UITexture>();
        m_Title->TexMoon = Child(root, "TexMoon")->AddComponent<zunda::UITexture>();
        m_Title->TexStadium_L = Child(root, "TexStadium_L")->AddComponent<zunda::UITexture>();
        m_Title->TexStadium_R = Child(root, "TexStadium_R")->AddComponent<zunda::UITexture>();
        m_Title->TexGround = Child(root, "TexGround")->AddComponent<zunda::UITexture>();
        m_Title->TwAlphaTitle = Child(root, "Title")->AddComponent<zunda::TweenAlpha>();
        m_Title->TwAlphaTouchScreen = Child(root, "TouchScreen")->AddComponent<zunda::TweenAlpha>();
        // Deliberately far from the 0.04 expected later, so the duration check can pass only if
        // the impact changed it.
        m_Title->TwAlphaTouchScreen->duration = 1.0f;
        // The parts created with false start hidden, so a later active flag comes from the title's
        // callbacks and not from setup.
        m_Title->SprTitleNeon = Child(root, "SprTitleNeon", false)->AddComponent<zunda::UISprite>();
        m_Title->SprTitleSeasonNeon = Child(root, "SprTitleSeasonNeon", false)->AddComponent<zunda::UISprite>();
        m_Title->SprEffect0 = Child(root, "SprEffect0", false)->AddComponent<zunda::UISprite>();
        m_Title->SprEffect1 = Child(root, "SprEffect1", false)->AddComponent<zunda::UISprite>();
        m_Title->ParentFragments = Child(root, "ParentFragments", false)->get_transform();
        m_Title->ParentSmallFragments = Child(root, "ParentSmallFragments", false)->get_transform();
    }
    void TearDown() override
    {
        // Immediate destruction removes the hierarchy before the next test builds its own. The
        // null check covers a setup that stopped before the root was made.
        if (m_Root != nullptr)
            KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(m_Root.Get()));
        AssetBundleManager::ResetForTests();
    }

    // Reads the object's own flag, not its parents', so a part under an inactive parent can still
    // count as shown.
    static bool Shown(KestoEngine::Component* part) { return part->get_gameObject()->get_activeSelf(); }

    brask::StaticRef<KGameObject> m_Root;
    brask::StaticRef<LoginTitleSeason2> m_Title;
    brask::StaticRef<CCameraShakeLocal> m_Shake;
};

TEST_F(TitleArtTest, EnablingDressesTheBackgroundsShowsTheVersionAndHooksBothEnds)
{
    m_Root->SetActive(true);
    struct Case
    {
        zunda::UITexture* texture;
        const char* picture;
    };
    // Five textures share four pictures: both stadium halves expect title2_bg04.
    const Case cases[] = {{m_Title->TexSky.Get(), "title2_bg01"},
                          {m_Title->TexMoon.Get(), "title2_bg02"},
                          {m_Title->TexGround.Get(), "title2_bg03"},
                          {m_Title->TexStadium_L.Get(), "title2_bg04"},
                          {m_Title->TexStadium_R.Get(), "title2_bg04"}};
    for (const Case& c : cases)
    {
        // The picture's name is read from the load check on the texture's object, so the test
        // covers the request and does not compare the texture itself.
        auto* wait = c.texture->get_gameObject()->GetComponent<ResourceLoadAssetCheck>();
        ASSERT_NE(wait, nullptr) << c.picture;
        EXPECT_EQ(U(wait->get_LoadFileName()), c.picture);
    }
    EXPECT_EQ(testsupport::LabelText(m_Title->LabelVersion.Get()), "v0.5.51");
    // These two are assertions because the delegates are invoked afterwards; a missing hook ends
    // the test here instead of dereferencing null.
    ASSERT_NE(m_Title->TwAlphaTitle->onFinished.Get(), nullptr);
    ASSERT_NE(m_Title->ListTweenNum2->EndListTween.Get(), nullptr);
    EXPECT_FALSE(Shown(m_Title->SprTitleNeon.Get())) << "nothing of the impact before the list ends";

    // Only the fade's end is raised, so the season neon must appear while the title neon, which
    // belongs to the list's end, stays hidden.
    m_Title->TwAlphaTitle->onFinished->Invoke(m_Title->TwAlphaTitle.Get());
    EXPECT_TRUE(Shown(m_Title->SprTitleSeasonNeon.Get()));
    EXPECT_FALSE(Shown(m_Title->SprTitleNeon.Get()));
}

TEST_F(TitleArtTest, TheImpactShowsEffectsNeonAndFragmentsQuickensThePromptAndShakesKeepingTheShake)
{
    m_Root->SetActive(true);
    // Taken after enabling and before the impact, so any difference measured later comes from the
    // shake.
    const KestoEngine::Vector3 rest = m_Shake->get_transform()->get_localPosition();
    m_Title->ListTweenNum2->EndListTween->Invoke(m_Title->ListTweenNum2.Get());
    using Part = KestoEngine::Component*;
    const Part shown[] = {m_Title->SprEffect0.Get(), m_Title->SprEffect1.Get(), m_Title->SprTitleNeon.Get(),
                          m_Title->ParentFragments.Get(), m_Title->ParentSmallFragments.Get()};
    for (Part part : shown)
        EXPECT_TRUE(Shown(part)) << U(part->get_gameObject()->get_name());
    EXPECT_FALSE(Shown(m_Title->SprTitleSeasonNeon.Get())) << "the season neon waits for the title's fade";
    // The first check ties the prompt to the constant, the second pins the constant's value, so
    // changing the fade means updating this test too.
    EXPECT_FLOAT_EQ(m_Title->TwAlphaTouchScreen->duration, LoginTitleSeason2::c_TouchPromptFade);
    EXPECT_FLOAT_EQ(LoginTitleSeason2::c_TouchPromptFade, 0.04f);
    ASSERT_TRUE(m_Shake->get_enabled());
    m_Shake->FixedUpdate();
    const KestoEngine::Vector3 shaken = m_Shake->get_transform()->get_localPosition();
    // One differing axis is enough, since a shake step may leave the other unchanged; z is not
    // compared.
    EXPECT_TRUE(shaken.x != rest.x || shaken.y != rest.y) << "a shake of strength 36 moves the title";
    // With the step above this makes 201 fixed updates. A shake that removed its component along
    // the way would fail the lookup below.
    for (int i = 0; i < 200; ++i)
        m_Shake->FixedUpdate();
    EXPECT_EQ(m_Shake->get_gameObject()->GetComponent<CCameraShakeLocal>(), m_Shake.Get())
        << "the shake stays on its object";
}

// The login screen's season switch, with the test hook on the first season.
class SeasonSwitchTest : public ::testing::Test, protected LoginScreenParts
{
protected:
    static void SetUpTestSuite()
    {
        StartGameObjects::Start();
        testsupport::RegisterApplicationScriptingOnce();
        InstallFrameManagers();
    }
    void SetUp() override
    {
        // Reset comes first because it also resets QelDovra; the dummy plugin has to be installed
        // after that.
        Reset();
        QelDovra2Plugin::QelDovra::SetPluginForTests(brask::NewObject<QelDovra2Plugin::QelDovra2PluginDummy>());
    }
    void TearDown() override
    {
        // The test body closes the screen after each pass, so this call must cope with a screen
        // that is already closed.
        Close();
        // The season hook is not covered by Reset, so it is put back by hand; otherwise the chosen
        // season would carry over into later tests.
        SetSeasonForTests(eSEASON::SEASON_2);
        Reset();
    }
    static void Reset()
    {
        QelDovraManager::ResetForTests();
        QelDovra2Plugin::QelDovra::ResetForTests();
        NetworkManager::ResetForTests();
        SingletonBehaviour<LoadSceneManager>::ResetForTests();
        AppBackButtonManager::ResetForTests();
        AssetBundleManager::ResetForTests();
        PlayerState::ResetForTests();
    }
};

TEST_F(SeasonSwitchTest, TheHookShowsTheFirstSeasonsRootInsteadOfTheSecond)
{
    struct Case
    {
        eSEASON season;
        bool first, second;
    };
    // Season 1 expects the first root active, the second inactive and the sound pending; season 2
    // expects the reverse of all three.
    for (const Case& c : {Case{eSEASON::SEASON_1, true, false}, Case{eSEASON::SEASON_2, false, true}})
    {
        SCOPED_TRACE(static_cast<int>(c.season));
        // Set before Open so that the screen comes up under this season.
        SetSeasonForTests(c.season);
        Open(false, true);
        EXPECT_EQ(m_Season1->get_activeSelf(), c.first);
        EXPECT_EQ(m_Title->get_gameObject()->get_activeSelf(), c.second);
        // IsInvoking reports a call that is scheduled but has not run yet, so this checks the
        // pending sound, not its playback.
        EXPECT_EQ(m_Login->IsInvoking(S("StartPlayTitleLogoSound")), c.first) << "the logo sound follows the music";
        Close();
    }
}
} // namespace
