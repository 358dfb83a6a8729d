// The loading screen as tools/content builds it, read back from its scene file into the start-up
// scenes' world: the percentage it shows frame by frame while the engine reads the scene asked for,
// the tip it picks, and what it waits for before it asks for the title scene.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Shaders/Material.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/ThumbnailAtlasManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/login/loading/Loading.h"
#include "game/match/BattleAtlasMaker.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/player/InvenCard.h"
#include "game/modes/StoryEventManager.h"
#include "tests/Support/StoryRows.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Camera.h"
#include "tests/Support/ReadyLevelLoads.h"
#include "tests/game/patch/BuiltScenes.h"
#include "tools/content/ContentDesignData.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace
{
using game::eSCENE;

class LoadingScreen : public BuiltScenes
{
protected:
    void TearDown() override
    {
        testsupport::SlowLevelReads() = 0;
        testsupport::UnloadableLevels().clear();
        BuiltScenes::TearDown();
    }

    // Asks for `target` as the game does and reads the built "loading" scene the scene loader
    // asked for in its place.
    game::Loading* Open(eSCENE target)
    {
        testsupport::LevelLoads().clear();
        testsupport::ActivatedLevels().clear();
        game::LoadSceneManager::get_Instance()->LoadScene(target);
        EXPECT_EQ(testsupport::LevelLoadNames(), (std::vector<std::string>{"loading"}));
        LoadBuiltScene(&content::BuildLoadingScene, "loading-" + std::to_string(static_cast<int>(target)) + ".level");
        game::Loading* loading = Found<game::Loading>("Loading");
        // Its Start runs on the first frame.
        if (loading != nullptr)
        {
            EXPECT_TRUE(RunUntil([&] { return loading->get_CurLoadingPercentLabel() != nullptr; }, 2));
        }
        return loading;
    }
    // Frames (completing the unused-asset sweeps the loading thread runs) until `until()` holds.
    bool Frames(const std::function<bool()>& until, int limit)
    {
        return RunUntil(
            [&] {
                GetPreloadManager().UpdatePreloading();
                if (until())
                    return true;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                return false;
            },
            limit);
    }
    static std::string Percent(game::Loading* loading)
    {
        zunda::UILabel* label = loading->get_CurLoadingPercentLabel();
        return label != nullptr ? label->get_text()->ToUTF8() : "<no label>";
    }
    static bool Shown(KestoEngine::GameObject* go) { return go != nullptr && go->get_activeSelf(); }
};

TEST_F(LoadingScreen, ThePercentageRisesByTenToSeventyThenByOneAndShowsOneHundredBeforeTheSceneActivates)
{
    // The engine takes a while to read the main menu's scene.
    testsupport::SlowLevelReads() = 40;
    game::Loading* loading = Open(eSCENE::MAIN);
    ASSERT_NE(loading, nullptr);
    std::vector<std::string> shown;
    std::string atActivation;
    ASSERT_TRUE(Frames(
        [&] {
            if (!testsupport::ActivatedLevels().empty())
            {
                atActivation = Percent(loading);
                return true;
            }
            if (shown.empty() || shown.back() != Percent(loading))
                shown.push_back(Percent(loading));
            return false;
        },
        400));
    EXPECT_EQ(testsupport::LevelLoadNames(), (std::vector<std::string>{"loading", "main"}));
    EXPECT_EQ(testsupport::ActivatedLevels(), (std::vector<std::string>{"main"}));
    EXPECT_EQ(atActivation, "100%");
    EXPECT_FLOAT_EQ(loading->get_CurLoadingProgressBar()->get_sliderValue(), 1.0f);

    // 0 to 70 by ten a frame, then one a frame (a float step may show a value twice), holding at
    // about 90 until the scene is read; 100 only at activation.
    const std::vector<std::string> fast = {"0%", "10%", "20%", "30%", "40%", "50%", "60%", "70%"};
    ASSERT_GE(shown.size(), fast.size());
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + static_cast<long>(fast.size())), fast);
    for (size_t i = fast.size(); i < shown.size(); ++i)
        EXPECT_EQ(std::stoi(shown[i]), std::stoi(shown[i - 1]) + 1) << "step " << i;
    EXPECT_GE(std::stoi(shown.back()), 89);
    EXPECT_LE(std::stoi(shown.back()), 90);
}

TEST_F(LoadingScreen, AProgressAboveOneIsShownAsOneHundredPercent)
{
    game::Loading* loading = Open(eSCENE::MAIN);
    ASSERT_NE(loading, nullptr);
    const struct
    {
        float progress;
        const char* text;
    } cases[] = {{0.0f, "0%"}, {0.456f, "45%"}, {1.0f, "100%"}, {1.7f, "100%"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.progress);
        loading->SetLoadingPercent(c.progress);
        EXPECT_EQ(Percent(loading), c.text);
        EXPECT_LE(loading->get_CurLoadingProgressBar()->get_sliderValue(), 1.0f);
    }
}

TEST_F(LoadingScreen, EveryTargetButTheMatchShowsThePictureTipAndOneOfItsFourPictures)
{
    for (eSCENE target : {eSCENE::MAIN, eSCENE::LOGIN})
    {
        SCOPED_TRACE(static_cast<int>(target));
        game::Loading* loading = Open(target);
        ASSERT_NE(loading, nullptr);
        EXPECT_TRUE(Shown(loading->m_ImageTipType.Get()));
        EXPECT_FALSE(Shown(loading->m_CharacterTypeObj.Get()));
        EXPECT_EQ(loading->get_CurLoadingPercentLabel(), loading->m_ImageTipTypeLoadingPercentLabel.Get());
        EXPECT_EQ(loading->get_CurLoadingProgressBar(), loading->m_ImageTipTypeLoadingProgressBar.Get());
        ASSERT_EQ(loading->m_arImageTipObjects->Length(), 4u);
        int pictures = 0;
        for (brask::Ref<KestoEngine::GameObject>& picture : *loading->m_arImageTipObjects)
            pictures += Shown(picture.Get());
        EXPECT_EQ(pictures, 1);
        scene = nullptr;
        DestroyAll();
    }
}

TEST_F(LoadingScreen, TheTipPictureIsTheDrawModuloThePictureCount)
{
    game::Loading* loading = Open(eSCENE::MAIN);
    ASSERT_NE(loading, nullptr);
    // A seed of the engine's stream whose first draw in [0, 100) is `draw`.
    const auto seedFor = [](int32_t draw) {
        for (int32_t seed = 0; seed < 100000; ++seed)
        {
            KestoEngine::Random::set_seed(seed);
            if (KestoEngine::Random::Range(0, 100) == draw)
                return seed;
        }
        return -1;
    };
    const struct
    {
        int32_t draw;
        uintptr_t picture;
    } cases[] = {{99, 3}, {0, 0}, {42, 2}, {5, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.draw);
        const int32_t seed = seedFor(c.draw);
        ASSERT_GE(seed, 0);
        KestoEngine::Random::set_seed(seed);
        loading->InitImageTipType();
        for (uintptr_t i = 0; i < loading->m_arImageTipObjects->Length(); ++i)
            EXPECT_EQ(Shown((*loading->m_arImageTipObjects)[i].Get()), i == c.picture) << "picture " << i;
    }
}

TEST_F(LoadingScreen, TheTitleWaitsForTheAtlasesAndAllFourBackgroundsBeforeItsSceneLoads)
{
    // The four backgrounds' bundles are on their way (their loads in flight) until the test
    // delivers them, as the bundle manager does, by applying the picture (enabling the texture); one
    // case has the manager give up on the last one instead.
    for (bool lastGivenUp : {false, true})
    {
        SCOPED_TRACE(lastGivenUp ? "the last given up" : "all four arrive");
        brask::Ref<game::AssetBundleManager> bundles = game::AssetBundleManager::get_Instance();
        for (int n = 1; n <= 4; ++n)
            bundles->AddCreatingAssetBundle(game::WaitTextureAssetBundleObject::New(
                brask::String::New("title2_bg0" + std::to_string(n)), game::eASSETSHADER::NONE));
        game::Loading* loading = Open(eSCENE::LOGIN);
        ASSERT_NE(loading, nullptr);
        ASSERT_EQ(loading->m_arLoadLoginBackgroundImages->Length(), 4u);
        for (brask::Ref<zunda::UITexture>& texture : *loading->m_arLoadLoginBackgroundImages)
            EXPECT_FALSE(texture->get_enabled());
        brask::Ref<game::ThumbnailAtlasManager> atlases = game::ThumbnailAtlasManager::get_Instance();
        bool askedBeforeAtlases = false;
        const auto titleAsked = [&] {
            const bool asked = testsupport::LevelLoads().size() > 1;
            askedBeforeAtlases |= asked && !atlases->get_IsLoaded();
            return asked;
        };
        // The atlases load; the scene is not asked for while any background is on its way.
        EXPECT_FALSE(Frames(titleAsked, 60));
        EXPECT_TRUE(atlases->get_IsLoaded());
        for (int arrived = 0; arrived < 3; ++arrived)
        {
            SCOPED_TRACE(arrived);
            (*loading->m_arLoadLoginBackgroundImages)[static_cast<uintptr_t>(arrived)]->set_enabled(true);
            EXPECT_FALSE(Frames(titleAsked, 10));
        }
        // The last one arrives, or its load is given up: the title scene is asked for and
        // activates at 100%.
        if (lastGivenUp)
            bundles->RetireCreatingAssetBundle(Str("title2_bg04"));
        else
            (*loading->m_arLoadLoginBackgroundImages)[3]->set_enabled(true);
        ASSERT_TRUE(Frames([] { return !testsupport::ActivatedLevels().empty(); }, 60));
        EXPECT_FALSE(askedBeforeAtlases);
        EXPECT_EQ(testsupport::LevelLoadNames(), (std::vector<std::string>{"loading", "Login"}));
        EXPECT_EQ(testsupport::ActivatedLevels(), (std::vector<std::string>{"Login"}));
        EXPECT_EQ(Percent(loading), "100%");
        EXPECT_EQ(log->Contains("The picture \"title2_bg04\" did not arrive"), lastGivenUp);
        for (int n = 1; n <= 4; ++n)
            bundles->RetireCreatingAssetBundle(brask::String::New("title2_bg0" + std::to_string(n)));
        scene = nullptr;
        DestroyAll();
        LogCapture::Lines().clear();
    }
}

TEST_F(LoadingScreen, ItWakesClearingTheStoryEventAndKeepsTheBackKeyOffWhileItIsUp)
{
    // A replayed story is on screen as the scene changes.
    game::StoryEventManager::ResetForTests();
    testsupport::AddStory(4242, 0, {{1, {"story_line"}}});
    game::StoryEventManager* story = game::StoryEventManager::get_Instance();
    ASSERT_TRUE(story->ExecuteProcStartReview(4242, 0));
    brask::Ref<game::AppBackButtonManager> back =
        KestoEngine::GameObject::New(Str("AppBackButtonManager"))->AddComponent<game::AppBackButtonManager>();
    ASSERT_EQ(game::AppBackButtonManager::get_Instance(), back.Get());
    ASSERT_TRUE(back->get_enabled());
    game::Loading* loading = Open(eSCENE::MAIN);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(story->m_Step, 0) << "the story player is cleared";
    EXPECT_EQ(story->m_eStateUse, game::eSTATEUSE::NOTHING);
    EXPECT_EQ(story->m_ScenarioMatchData, nullptr);
    EXPECT_FALSE(game::StoryEventManager::IsValidKeyValue(4242, 0)) << "and the story counts as seen";
    EXPECT_FALSE(back->get_enabled());
    // The screen goes (disabled, as when the target scene replaces it): the key works again.
    brask::Ref<game::Loading>(loading)->set_enabled(false);
    EXPECT_TRUE(back->get_enabled());
}

TEST_F(LoadingScreen, ACharacterTipShowsTheCharactersStarsCentredItsNameAndItsLineInQuotes)
{
    // The content tree's loading character: card 10101 "Kim", rarity 5, no evolution, the line
    // "hello".
    brask::Ref<game::DBManager> db = game::DBManager::get_Instance();
    for (game::eDB table : {game::eDB::CHARACTER, game::eDB::LTCHARACTER})
        db->LoadResourceXmlText(table, "design table", content::DesignTableXml(table));
    // The character names join the texts, as the table manager's full load merges them.
    std::string texts = content::DesignTableXml(game::eDB::TEXT);
    const std::string names = content::DesignTableXml(game::eDB::TEXTCHARACTER);
    for (size_t at = names.find("<TextCharacter "); at != std::string::npos; at = names.find("<TextCharacter ", at + 1))
        texts.insert(texts.rfind("</Texts>"), "  <Text " + names.substr(at + 15, names.find("/>", at) + 3 - (at + 15)));
    db->LoadResourceXmlText(game::eDB::TEXT, "design texts", texts);
    game::Loading* loading = Open(eSCENE::BATTLE);
    ASSERT_NE(loading, nullptr);
    // A slot the layout misnamed is reported and stays hidden.
    brask::Ref<KestoEngine::Transform> stars = loading->m_CharacterTypeRarityStarObj->get_transform();
    brask::Ref<KestoEngine::GameObject> misnamed = KestoEngine::GameObject::New(Str("star"));
    misnamed->get_transform()->set_parent(stars.Get());
    loading->InitCharacterType();

    EXPECT_TRUE(Shown(loading->m_CharacterTypeObj.Get()));
    EXPECT_EQ(loading->get_CurLoadingPercentLabel(), loading->m_CharacterTypeLoadingPercentLabel.Get());
    EXPECT_EQ(loading->get_CurLoadingProgressBar(), loading->m_CharacterTypeLoadingProgressBar.Get());
    EXPECT_EQ(loading->m_CharacterTypeCharNameLabel->get_text()->ToUTF8(), "Kim");
    EXPECT_EQ(loading->m_CharacterTypeCharDialogueLabel->get_text()->ToUTF8(), "\"hello\"");
    // Its picture is on its way: the texture waits disabled for the bundle manager.
    EXPECT_FALSE(loading->m_CharacterTypeCharImg->get_enabled());
    for (int32_t i = 0; i < stars->get_childCount(); ++i)
    {
        brask::Ref<KestoEngine::Transform> star = stars->GetChild(i);
        const std::string name = star->get_name()->ToUTF8();
        SCOPED_TRACE(name);
        const bool lit = name != "star" && std::stoi(name) < 5;
        EXPECT_EQ(star->get_gameObject()->get_activeSelf(), lit);
        if (lit)
        {
            zunda::UISprite* bg = star->Find(Str("Bg"))->GetComponent<zunda::UISprite>();
            ASSERT_NE(bg, nullptr);
            EXPECT_EQ(brask::Ref<zunda::UISprite>(bg)->get_spriteName()->ToUTF8(), "star");
        }
    }
    EXPECT_TRUE(log->Contains("star slot \"star\" is not named by its number"));
    // Five stars a 40-point cell apart: the row moves left by two cells, keeping its height.
    EXPECT_FLOAT_EQ(stars->get_localPosition().x, -80.0f);
    EXPECT_FLOAT_EQ(stars->get_localPosition().y, 120.0f);
}

TEST_F(LoadingScreen, ACharacterTipWithNoLoadingCharacterFallsBackToAPictureTip)
{
    // The data tables hold no loading character here.
    game::Loading* loading = Open(eSCENE::BATTLE);
    ASSERT_NE(loading, nullptr);
    loading->InitCharacterType();
    EXPECT_FALSE(Shown(loading->m_CharacterTypeObj.Get()));
    EXPECT_TRUE(Shown(loading->m_ImageTipType.Get()));
    EXPECT_EQ(loading->get_CurLoadingPercentLabel(), loading->m_ImageTipTypeLoadingPercentLabel.Get());
    EXPECT_TRUE(log->Contains("The loading tip has no character to show"));
}

// Before a match the built screen's battle atlas maker (laid out for two teams of eleven and the
// rewards) is asked for the atlas of BattleInfo's two teams. A build that cannot start (here the
// test world has no native atlas shader lookup) never stops the screen: it says so and the match's
// scene is asked for; without both teams no build starts and nothing is said.
TEST_F(LoadingScreen, BeforeAMatchTheBattleAtlasIsAskedForAndABuildThatCannotStartNeverHoldsTheMatch)
{
    brask::Ref<game::DBManager> db = game::DBManager::get_Instance();
    db->LoadResourceXmlText(game::eDB::CHARACTER, "design table", content::DesignTableXml(game::eDB::CHARACTER));
    brask::Ref<game::BattleInfo> info = game::BattleInfo::get_Instance();
    for (bool teams : {false, true})
    {
        SCOPED_TRACE(teams ? "both teams" : "no teams");
        info->set_UserPlayer(nullptr);
        info->set_RivalPlayer(nullptr);
        if (teams)
        {
            brask::Ref<game::Player> user = game::Player::New();
            brask::Ref<game::Enemy> rival = game::Enemy::New();
            for (game::User* side : {static_cast<game::User*>(user.Get()), static_cast<game::User*>(rival.Get())})
            {
                brask::Ref<game::Card> card = game::Card::New();
                card->data = game::InvenCard::New(0, 10101, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
                side->m_CardList->Add(card.Get());
            }
            info->set_UserPlayer(user.Get());
            info->set_RivalPlayer(rival.Get());
        }
        game::Loading* loading = Open(eSCENE::BATTLE);
        ASSERT_NE(loading, nullptr);
        brask::Ref<game::BattleAtlasMaker> maker = loading->m_BattleAtlasMaker;
        ASSERT_NE(maker, nullptr);
        EXPECT_EQ(maker->m_ThumbnailsParent->get_childCount(), 32);
        EXPECT_EQ(maker->m_ImgsParent->get_childCount(), 24);
        // The screen's own pictures never come in this world: their loads are given up, as the
        // bundle manager does.
        brask::Ref<game::AssetBundleManager> bundles = game::AssetBundleManager::get_Instance();
        while (bundles->CreatingAssetBundles->get_Count() > 0)
            bundles->RetireCreatingAssetBundle(bundles->CreatingAssetBundles->get_Item(0)->FileName.Get());
        ASSERT_TRUE(Frames([] { return testsupport::LevelLoads().size() > 1; }, 200));
        EXPECT_EQ(testsupport::LevelLoadNames(), (std::vector<std::string>{"loading", "Battle"}));
        EXPECT_EQ(log->Contains("The battle atlas could not be started ("), teams);
        EXPECT_FALSE(maker->get_IsMakeCompleted());
        scene = nullptr;
        DestroyAll();
        LogCapture::Lines().clear();
    }
    info->set_UserPlayer(nullptr);
    info->set_RivalPlayer(nullptr);
}

// The load of the loading scene itself unloaded what the last scene left and collected the script
// heap, a frame before the screen starts: the screen sweeps again only before the lobby or a match,
// where it lets the downloaded bundles go, and then once, freeing what nothing references.
TEST_F(LoadingScreen, OnlyBeforeTheLobbyOrAMatchDoesTheScreenUnloadAndThenOnce)
{
    brask::Ref<game::AssetBundleManager> bundles = game::AssetBundleManager::get_Instance();
    for (eSCENE target : {eSCENE::LOGIN, eSCENE::MAIN})
    {
        SCOPED_TRACE(static_cast<int>(target));
        const bool sweeps = target == eSCENE::MAIN;
        // What earlier screens queued is done first.
        ASSERT_TRUE(Frames([] { return !GetPreloadManager().IsLoadingOrQueued(); }, 400));
        // A run-time asset nothing references: the sweep frees it.
        const int loose = Object::Produce(ClassID(Material))->GetInstanceID();
        LogCapture::Lines().clear();
        game::Loading* loading = Open(target);
        ASSERT_NE(loading, nullptr);
        while (bundles->CreatingAssetBundles->get_Count() > 0)
            bundles->RetireCreatingAssetBundle(bundles->CreatingAssetBundles->get_Item(0)->FileName.Get());
        Frames([] { return !GetPreloadManager().IsLoadingOrQueued(); }, 400);
        EXPECT_EQ(log->Count("unused Assets to reduce memory usage"), sweeps ? 1 : 0);
        EXPECT_EQ(Object::IDToPointer(loose) == nullptr, sweeps);
        if (Object* left = Object::IDToPointer(loose))
            DestroySingleObject(left);
        scene = nullptr;
        DestroyAll();
        LogCapture::Lines().clear();
    }
}

TEST_F(LoadingScreen, ASceneTheBuildDoesNotHoldIsReportedAndTheScreenStays)
{
    testsupport::UnloadableLevels().insert("main");
    game::Loading* loading = Open(eSCENE::MAIN);
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(Frames([] { return !testsupport::ActivatedLevels().empty(); }, 30));
    EXPECT_EQ(testsupport::LevelLoadNames(), (std::vector<std::string>{"loading", "main"}));
    EXPECT_TRUE(log->Contains("could not start loading the scene \"main\""));
    EXPECT_EQ(Percent(loading), "0%");
}
} // namespace
