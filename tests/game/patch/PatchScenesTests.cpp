// The start-up scenes as tools/content builds them, read back the way a level is read (on a
// loading thread, then integrated and awakened on the main thread): the splash plays its movie,
// fades in its logo and loads the patch scene; the patch scene wakes with its own built-in tables
// and widgets and starts its checks; the loading scene loads the scene the game asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <utility>
#include <iterator>
#include <thread>
#include <string>
#include <vector>

#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Misc/PreloadLevelOperation.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "game/player/CashPriceManager.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/AsClass.h"
#include "game/ui-widgets/boxes/MaintenanceNotice.h"
#include "game/ui-widgets/boxes/ManagerUseSkillPopup.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/core/CSoundManager.h"
#include "game/core/NeighbourServices.h"
#include "game/ui-widgets/boxes/MsgBoxOptionSelect.h"
#include "game/ui-widgets/boxes/MsgBoxLodgeLimitOver.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/dbmanager/DBManager.h"
#include "game/patch/SplashManager.h"
#include "game/login/screen/LoginManager.h"
#include "tools/content/BattleFlipbooks.h"
#include "tools/content/GuideArrowFlipbook.h"
#include "tools/content/SparkleFlipbooks.h"
#include "tools/content/ButtonIcons.h"
#include "game/login/screen/LoginTitleSeason2.h"
#include "game/login/screen/TitleStarEff.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/LevelLoads.h"
#include "tests/Support/TestFolders.h"
#include "tests/game/patch/BuiltScenes.h"
#include "tests/game/patch/PatchSceneWorld.h"
#include "tools/content/ContentScenes.h"
#include "tools/content/FullSizeCardPrefab.h"
#include "tools/content/LoginScreen.h"
#include "game/ui-widgets/card-views/FullSizeCard.h"
#include "game/ui-widgets/card-views/FullSizeCardBgEffectPlayer.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "zunda/UIGrid.h"
#include "zunda/UISpriteAnimation.h"
#include "zunda/UITexture.h"
#include "zunda/UIAtlas.h"
#include "game/cards/FormationUIContent.h"
#include "tools/content/PatchScreen.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tools/content/SubSceneLevels.h"
#include "scripting-api/rendering/Graphics.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISlider.h"
#include "zunda/UIAtlas.h"
#include "zunda/UISprite.h"

namespace
{
using KGameObject = KestoEngine::GameObject;

struct MoviePlay
{
    std::string path;
    float r, g, b, a;
    int controlMode;
};
std::vector<MoviePlay> gMovies;
bool RecordMovie(BraskString* path, const KestoEngine::Color* color, int32_t controlMode, int32_t)
{
    gMovies.push_back(
        {reinterpret_cast<brask::String*>(path)->ToUTF8(), color->r, color->g, color->b, color->a, controlMode});
    return true;
}
constexpr const char* kMovieCall = "KestoEngine.Handheld::INTERNAL_CALL_PlayFullScreenMovie";

TEST_F(BuiltScenes, ThePatchSceneWakesWithItsOwnTablesAndWidgetsAndStartsItsChecks)
{
    content::ContentTree tree;
    tree.SetAppInfo({InstalledAppEntry()});
    Serve(tree);
    LoadBuiltScene(&content::BuildUpdatePatchScene, "UpdatePatch.level");

    scene = Found<game::UpdatePatchManager>("UpdatePatch");
    ASSERT_NE(scene, nullptr);
    notice = scene->m_MsgBoxNotice.Get();
    struct Reference
    {
        const char* field;
        KestoEngine::Component* component;
        const char* object;
    };
    const Reference references[] = {
        {"m_SliderTotal", scene->m_SliderTotal.Get(), "SliderTotal"},
        {"m_SliderOneFile", scene->m_SliderOneFile.Get(), "SliderOneFile"},
        {"m_SliderDesc", scene->m_SliderDesc.Get(), "SliderDesc"},
        {"m_DownloadNotice", scene->m_DownloadNotice.Get(), "DownloadNotice"},
        {"m_LabelHeroin", scene->m_LabelHeroin.Get(), "LabelHeroin"},
        {"m_GameTip", scene->m_GameTip.Get(), "GameTip"},
        {"m_SprHeroin", scene->m_SprHeroin.Get(), "SprHeroin"},
        {"m_SprAnim", scene->m_SprAnim.Get(), "SprAnim"},
        {"m_BtnScreen", scene->m_BtnScreen.Get(), "BtnScreen"},
        {"m_MsgBoxNotice", scene->m_MsgBoxNotice.Get(), "MsgBoxNotice"},
        {"m_MsgBoxYN", scene->m_MsgBoxYN.Get(), "MsgBox2Btn"},
        {"m_MsgBoxOption", scene->m_MsgBoxOption.Get(), "MsgBoxOption"},
    };
    for (const Reference& r : references)
        EXPECT_EQ(ObjectOf(r.component), r.object) << r.field;
    ASSERT_NE(scene->m_MaintenanceNotice, nullptr);
    EXPECT_NE(scene->m_MaintenanceNotice->GetComponent<game::MaintenanceNotice>(), nullptr);
    ASSERT_NE(scene->m_BtnScreen, nullptr);
    EXPECT_EQ(scene->m_BtnScreen->target.Get(), scene->get_gameObject());
    EXPECT_EQ(scene->m_BtnScreen->functionName->ToUTF8(), "ExecuteTouchScreen");
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(notice->m_CloseBtn, nullptr);
    EXPECT_EQ(notice->m_CloseBtn->get_gameObject()->get_name()->ToUTF8(), "BtnClose");
    // The scene's message-box manager holds the boxes the scene uses, each on its own hidden
    // object, and the back key's quit boxes open on its notice.
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    ASSERT_NE(boxes, nullptr);
    const Reference managed[] = {
        {"MsgBoxYN", boxes->MsgBoxYN.Get(), "MsgBoxYN"},
        {"MsgBoxYN_AllStar", boxes->MsgBoxYN_AllStar.Get(), "MsgBoxYN_AllStar"},
        {"MsgBoxNotice", boxes->MsgBoxNotice.Get(), "MsgBoxNotice"},
        {"MsgBox2Btn", boxes->MsgBox2Btn.Get(), "MsgBox2Btn"},
        {"MsgBox2Btn_dovra", boxes->MsgBox2Btn_dovra.Get(), "MsgBox2Btn_dovra"},
        {"MsgBoxLodgeLimitOver", boxes->MsgBoxLodgeLimitOver.Get(), "MsgBoxLodgeLimitOver"},
    };
    for (const Reference& r : managed)
    {
        EXPECT_EQ(ObjectOf(r.component), r.object) << r.field;
        if (r.component != nullptr)
        {
            EXPECT_FALSE(r.component->get_gameObject()->get_activeSelf()) << r.field;
        }
    }
    EXPECT_EQ(boxes->MsgBoxNotice.Get(), notice);
    EXPECT_EQ(boxes->MsgBox2Btn.Get(), scene->m_MsgBoxYN.Get());
    EXPECT_EQ(boxes->MsgBoxLodgeLimitOver->m_BtnList->get_Count(), 3);
    EXPECT_EQ(boxes->MsgBoxLodgeLimitOver->m_BtnLabelList->get_Count(), 3);
    ASSERT_NE(notice->m_TitleLabel, nullptr);
    EXPECT_EQ(notice->m_NBtnLabel, nullptr) << "the notice is the one-button layout";
    // The back key's quit box lives under the back key's manager, which is kept on every scene
    // load: a quit box opened by a later scene shows (the scene's own notice goes with the scene).
    game::AppBackButtonManager* back = game::AppBackButtonManager::get_Instance();
    ASSERT_NE(back, nullptr);
    auto* quit = brask::Cast<game::MsgBoxYNBehaviour>(back->MsgBoxNotice.Get());
    ASSERT_NE(quit, nullptr);
    EXPECT_NE(quit, notice);
    KestoEngine::Transform* top = quit->get_transform();
    while (top->get_parent() != nullptr)
        top = top->get_parent();
    EXPECT_EQ(top, back->get_transform());
    EXPECT_EQ(quit->m_NBtnLabel, nullptr) << "one button: it quits";
    // The managers that live across scenes woke with it.
    EXPECT_NE(game::AppBackButtonManager::get_Instance(), nullptr);
    EXPECT_NE(game::CSoundManager::get_Instance(), nullptr);

    // The world starts the scene: the heroine of its own table speaks its own text, and the
    // app-info check leads to the pack prompt of a fresh install.
    ASSERT_TRUE(RunUntil([&] { return NoticeShown() == "ui_wifi_contents"; }, 100)) << NoticeShown();
    EXPECT_EQ(scene->m_LabelHeroin->get_text()->ToUTF8(), "Welcome, coach!");
    EXPECT_EQ(scene->m_SliderDesc->get_text()->ToUTF8(), "Checking for updates");
    EXPECT_EQ(Requests(content::ContentTree::kAppInfoPath), 1);
}

// What makes the patch screen look as built comes back from the scene file: the widgets' atlas,
// sprite, colour, depth and pivot, the atlas's pictures and the panel's clipping (a widget whose
// stored fields were dropped drew nothing: no atlas, no sprite).
TEST_F(BuiltScenes, ThePatchScreensWidgetsKeepTheirLookThroughTheSceneFile)
{
    content::ContentTree tree;
    tree.SetAppInfo({InstalledAppEntry()});
    Serve(tree);
    LoadBuiltScene(&content::BuildUpdatePatchScene, "UpdatePatch.level");

    zunda::UISprite* heroine = Found<zunda::UISprite>("SprHeroin");
    ASSERT_NE(heroine, nullptr);
    ASSERT_NE(heroine->mAtlas, nullptr);
    EXPECT_EQ(heroine->mSpriteName->ToUTF8(), "face_smile");
    EXPECT_EQ(heroine->mDepth, 3);
    zunda::UIAtlas::Sprite* face = heroine->mAtlas->GetSprite(Str("face1_wink"));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->outer.m_XMin, 384.0f);
    EXPECT_EQ(face->outer.m_Width, 128.0f);

    // The total bar's fill grows from the track's left end, in its own colour.
    scene = Found<game::UpdatePatchManager>("UpdatePatch");
    ASSERT_NE(scene, nullptr);
    zunda::UISlider* total = Found<zunda::UISlider>("SliderTotal");
    ASSERT_NE(total, nullptr);
    ASSERT_NE(total->foreground, nullptr);
    zunda::UISprite* fill = total->foreground->GetComponent<zunda::UISprite>();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->mPivot, zunda::UIWidget::Pivot::Left);
    EXPECT_EQ(fill->mType, zunda::UISprite::Type::Sliced);
    EXPECT_EQ(fill->mColor.g, 0.85f);

    zunda::UILabel* line = Found<zunda::UILabel>("LabelHeroin");
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line->mFont, nullptr);
    EXPECT_EQ(line->mColor.r, 0.12f);
    EXPECT_EQ(line->mDepth, 4);
}

// The screens' atlas as the built patch scene's heroine picture holds it.
class ScreensAtlas : public BuiltScenes
{
protected:
    zunda::UIAtlas* Load()
    {
        tree.SetAppInfo({InstalledAppEntry()});
        Serve(tree);
        LoadBuiltScene(&content::BuildUpdatePatchScene, "UpdatePatch.level");
        zunda::UISprite* heroine = Found<zunda::UISprite>("SprHeroin");
        return heroine != nullptr ? heroine->mAtlas.Get() : nullptr;
    }
    content::ContentTree tree;
};

// The screens' atlas as built: no two pictures share a pixel (the later one painted would wipe
// the earlier one's), every picture lies on the texture, and the formation places' backgrounds,
// marks and bonus marks are among them, as are the sort direction arrows of the card and stone
// lists and the result layers' backgrounds, sliced where they stretch.
TEST_F(ScreensAtlas, TheScreensAtlasPicturesStandApartOnTheTexture)
{
    zunda::UIAtlas* atlas = Load();
    ASSERT_NE(atlas, nullptr);
    // The atlas's texture is 512 pixels wide and 2048 high: the pictures in its upper 512 rows,
    // the buttons' icons under them, the reveal's rarity captions from row 1024.
    constexpr float kAtlasWidth = 512;
    constexpr float kAtlasHeight = 2048;
    std::vector<zunda::UIAtlas::Sprite*> sprites;
    for (const auto& sprite : *atlas->get_spriteList())
        sprites.push_back(sprite.Get());
    for (size_t i = 0; i < sprites.size(); ++i)
    {
        const KestoEngine::Rect& a = sprites[i]->outer;
        const std::string name = sprites[i]->name->ToUTF8();
        EXPECT_TRUE(a.m_XMin >= 0 && a.m_YMin >= 0 && a.m_XMin + a.m_Width <= kAtlasWidth &&
                    a.m_YMin + a.m_Height <= kAtlasHeight)
            << name;
        for (size_t j = i + 1; j < sprites.size(); ++j)
        {
            const KestoEngine::Rect& b = sprites[j]->outer;
            const bool apart = a.m_XMin + a.m_Width <= b.m_XMin || b.m_XMin + b.m_Width <= a.m_XMin ||
                               a.m_YMin + a.m_Height <= b.m_YMin || b.m_YMin + b.m_Height <= a.m_YMin ||
                               content::SameIconCell(name, sprites[j]->name->ToUTF8());
            EXPECT_TRUE(apart) << name << " and " << sprites[j]->name->ToUTF8();
        }
    }
    for (const std::string& name :
         {game::FormationUIContent::BgSprName(game::eChPosition::FW, true),
          game::FormationUIContent::BgSprName(game::eChPosition::PVP, false), game::FormationUIContent::BonusSprName(1),
          game::FormationUIContent::BonusSprName(2), std::string(content::kFormationAceSprite),
          std::string(content::kFormationLockSprite)})
        EXPECT_NE(atlas->GetSprite(Str(name.c_str())), nullptr) << name;
    const struct
    {
        const char* name;
        bool sliced;
    } stretched[] = {{"thumb_listBox_alignUp", false},
                     {"thumb_listBox_alignDown", false},
                     {"results_layerPopupBg", true},
                     {"results_layerPopupBg_blue", true},
                     {"results_layerPopupBg_violet", true}};
    for (const auto& picture : stretched)
    {
        zunda::UIAtlas::Sprite* sprite = atlas->GetSprite(Str(picture.name));
        ASSERT_NE(sprite, nullptr) << picture.name;
        EXPECT_EQ(sprite->inner.m_Width < sprite->outer.m_Width, picture.sliced) << picture.name;
    }
}

// Each of the match's flip-books, the guide arrow's and the sparkles' finds in the screens' atlas its own frames
// and only them: as many as it steps through, in the order of their names, each at the size it
// shows at (a glow's sliced, so that it stretches round its bar or button). A flip-book without a
// prefix would step through every picture of the atlas.
TEST_F(ScreensAtlas, EachFlipbookFindsItsOwnFramesInTheScreensAtlas)
{
    zunda::UIAtlas* atlas = Load();
    ASSERT_NE(atlas, nullptr);
    std::vector<const content::battleflipbooks::Flipbook*> books(std::begin(content::battleflipbooks::kAll),
                                                                 std::end(content::battleflipbooks::kAll));
    for (const content::battleflipbooks::Flipbook* book :
         {&content::guidearrow::kArrow, &content::sparkles::kStar, &content::sparkles::kShopGlint})
        books.push_back(book);
    for (const content::battleflipbooks::Flipbook* book : books)
    {
        SCOPED_TRACE(book->prefix);
        const std::string prefix = book->prefix;
        ASSERT_FALSE(prefix.empty());
        std::vector<zunda::UIAtlas::Sprite*> frames;
        for (const auto& sprite : *atlas->get_spriteList())
            if (sprite->name->ToUTF8().rfind(prefix, 0) == 0)
                frames.push_back(sprite.Get());
        ASSERT_EQ(frames.size(), static_cast<size_t>(book->frames));
        std::sort(frames.begin(), frames.end(), [](zunda::UIAtlas::Sprite* a, zunda::UIAtlas::Sprite* b) {
            return a->name->ToUTF8() < b->name->ToUTF8();
        });
        for (int f = 0; f < book->frames; ++f)
        {
            const zunda::UIAtlas::Sprite* frame = frames[static_cast<size_t>(f)];
            EXPECT_EQ(frame->name->ToUTF8(), prefix + std::to_string(f));
            EXPECT_EQ(frame->outer.m_Width, static_cast<float>(book->width));
            EXPECT_EQ(frame->outer.m_Height, static_cast<float>(book->height));
            EXPECT_EQ(frame->inner.m_Width, static_cast<float>(book->width - 2 * book->border));
        }
    }
    EXPECT_NE(atlas->GetSprite(Str(content::battleflipbooks::kDamageBurst)), nullptr);
}

TEST_F(BuiltScenes, TheSplashPlaysItsMovieFadesInTheLogoAndLoadsThePatchSceneOneAndAHalfSecondsLater)
{
    const void* realMovie = InternalCalls::Resolve(kMovieCall);
    InternalCalls::Add(kMovieCall, (const void*)&RecordMovie);
    gMovies.clear();
    testsupport::LevelLoads().clear();
    LoadBuiltScene(&content::BuildSplashScene, "Splash.level");
    game::SplashManager* splash = Found<game::SplashManager>("Splash");
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(splash->m_LogoTw, nullptr);
    EXPECT_FALSE(splash->m_LogoTw->get_enabled()) << "the logo waits for the splash";

    // The test world's frames run the delayed calls on the game clock; the tween's frame update
    // (the player's Update step) is run here, on that clock too.
    zunda::TweenAlpha* fade = splash->m_LogoTw.Get();
    fade->ignoreTimeScale = false;
    int frames = 0;
    int fadedAt = -1;
    RunUntil(
        [&] {
            ++frames;
            if (fade->get_enabled())
                fade->Update();
            if (fadedAt < 0 && fade->get_tweenFactor() >= 1.0f)
                fadedAt = frames;
            return !testsupport::LevelLoads().empty();
        },
        400);
    InternalCalls::Add(kMovieCall, realMovie);
    ASSERT_EQ(gMovies.size(), 1u);
    EXPECT_EQ(gMovies[0].path, "downloaded_from_play_splash_final.mp4");
    EXPECT_EQ((std::vector<float>{gMovies[0].r, gMovies[0].g, gMovies[0].b, gMovies[0].a}),
              (std::vector<float>{0.0f, 0.0f, 0.0f, 1.0f}))
        << "on black";
    EXPECT_EQ(gMovies[0].controlMode, 3) << "the player's controls hidden";
    EXPECT_EQ(testsupport::LevelLoads(), (std::vector<testsupport::LevelLoad>{{"UpdatePatch", false}}));
    EXPECT_FLOAT_EQ(fade->get_tweenFactor(), 1.0f) << "the logo faded in completely";
    // The scene loads 1.5 s after the fade has ended (within a frame).
    ASSERT_GT(fadedAt, 0);
    EXPECT_NEAR((frames - fadedAt) * testsupport::ShellClockLoop::kFrame, game::SplashManager::c_fLoadSceneDelay,
                testsupport::ShellClockLoop::kFrame);
}

TEST_F(BuiltScenes, EverySubSceneLevelIsInTheBuildAndWakesWithItsCardAndScreensRegisteringWithTheManager)
{
    // The manager of the main menu, awake before its sub-scenes load.
    KGameObject* managerObject = KGameObject::New(Str("SubSceneManager"));
    brask::Ref<game::SubSceneManager> manager = managerObject->AddComponent<game::SubSceneManager>();
    const std::vector<std::string>& levels = content::StartupLevels();
    ASSERT_EQ(content::SubSceneLevelKinds().size(), 24U);
    // The VIP store opens as it wakes and closes itself once its period is over: a period runs.
    game::CashPriceManager::Instance().SetVipStoreBuyable(
        static_cast<double>(System::DateTime::get_Now().get_Ticks()) / 1e7 + 3600.0, {});
    for (game::eSUBSCENE kind : content::SubSceneLevelKinds())
    {
        const std::string name = game::SubSceneLevelName(kind);
        SCOPED_TRACE(name);
        // The build lists the level under the name the manager loads.
        EXPECT_NE(std::find(levels.begin(), levels.end(), "Assets/Scenes/SubScenes/" + name + ".kesto"), levels.end());
        LoadBuiltScene([kind](builders::FileBuild& build) { content::BuildSubSceneLevel(build, kind); },
                       "subscene-" + name + ".level");
        brask::Ref<game::SubScene> loaded = manager->GetLoadedSubScene(kind);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->GetClass(), game::CardClassOf(kind));
        EXPECT_EQ(ObjectOf(loaded.Get()), name);
        auto* card = static_cast<game::SubSceneCard*>(loaded.Get());
        ASSERT_NE(card->Screen(), nullptr);
        // A built screen's object is named after its class; the least screens are "Screen".
        const char* screenName = "Screen";
        const std::pair<game::eSUBSCENE, const char*> kBuiltScreens[] = {
            {game::eSUBSCENE::CARDMANAGE, "CardManagePanel"},
            {game::eSUBSCENE::GACHA, "GachaScenePanel"},
            {game::eSUBSCENE::SPONSOR, "SponsorMissionUI"},
            {game::eSUBSCENE::PROFILE, "ProfileInfoPopup"},
            {game::eSUBSCENE::MANAGEMENT_SELECTION, "ManagementSelection"},
            {game::eSUBSCENE::PVP, "TitleBar"},
            {game::eSUBSCENE::SPECIAL_SCHEDULE, "SpecialSchedule"},
            {game::eSUBSCENE::MAIL, "MailPanel"},
            {game::eSUBSCENE::COLLECTION, "CollectionPanel"},
            {game::eSUBSCENE::VIP_STORE, "MsgBoxVipStore"},
            {game::eSUBSCENE::RECALL, "MsgBoxRecall"},
            {game::eSUBSCENE::ALLSTAR, "AllStarRoomPanel"},
            {game::eSUBSCENE::CLUB, "ClubMainPanel"},
            {game::eSUBSCENE::TRANSFER_MARKET, "TransferMarketPanel"},
            {game::eSUBSCENE::SKIN_STORE, "SkinStoreMain"},
            {game::eSUBSCENE::PACKAGE_BONUS, "MsgBoxBonusPackage"},
            {game::eSUBSCENE::PACKAGE_MONTHLY, "MsgBoxMonthlyPackage"},
            {game::eSUBSCENE::PACKAGE_DAILY, "MsgBoxDailyPackage"},
            {game::eSUBSCENE::PACKAGE_1YEAR, "MsgBox1YearPackage"},
            {game::eSUBSCENE::PACKAGE_30DAYS, "MsgBox30DaysPackage"},
        };
        for (const auto& [built, builtName] : kBuiltScreens)
            if (built == kind)
                screenName = builtName;
        EXPECT_EQ(ObjectOf(card->Screen()), screenName);
        const bool twoScreens = kind == game::eSUBSCENE::MANAGEMENT || kind == game::eSUBSCENE::PVP;
        EXPECT_EQ(card->SecondScreen() != nullptr, twoScreens);
        if (kind == game::eSUBSCENE::MANAGEMENT)
        {
            EXPECT_NE(game::As<game::ManagerUseSkillPopup>(card->SecondScreen()), nullptr)
                << "the lobby opens the manager skill popup it is handed";
        }
        // The unload ends with an unused-asset sweep, run here within the test.
        manager->UnloadSubScene(kind, true);
        GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    }
    KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(managerObject));
    game::CashPriceManager::ResetForTests();
    game::SubSceneManager::ResetForTests();
}

// The screens that open over an opaque backdrop of their own in front of the lobby (the boxes, the
// stores, the selections) make that backdrop the toolkit's screen cover while they are loaded, so
// the lobby's batches under it are not drawn; an unloaded screen gives the cover up. A screen that
// leaves the lobby in sight (the friend list) sets none.
TEST_F(BuiltScenes, TheScreensOverOpaqueBackdropsStandAsTheScreenCoverWhileLoaded)
{
    KGameObject* managerObject = KGameObject::New(Str("SubSceneManager"));
    brask::Ref<game::SubSceneManager> manager = managerObject->AddComponent<game::SubSceneManager>();
    using game::eSUBSCENE;
    const std::pair<eSUBSCENE, bool> kLevels[] = {
        {eSUBSCENE::MANAGEMENT_SELECTION, true},
        {eSUBSCENE::PROFILE, true},
        {eSUBSCENE::SPECIAL_SCHEDULE, true},
        {eSUBSCENE::TRANSFER_MARKET, true},
        {eSUBSCENE::RECALL, true},
        {eSUBSCENE::SKIN_STORE, true},
        {eSUBSCENE::PACKAGE_BONUS, true},
        {eSUBSCENE::PACKAGE_MONTHLY, true},
        {eSUBSCENE::PACKAGE_DAILY, true},
        {eSUBSCENE::PACKAGE_1YEAR, true},
        {eSUBSCENE::PACKAGE_30DAYS, true},
        {eSUBSCENE::CLUB, true},
        {eSUBSCENE::FRIEND, false},
    };
    for (const auto& [kind, covers] : kLevels)
    {
        const std::string name = game::SubSceneLevelName(kind);
        SCOPED_TRACE(name);
        LoadBuiltScene([kind](builders::FileBuild& build) { content::BuildSubSceneLevel(build, kind); },
                       "subscene-" + name + ".level");
        ASSERT_NE(manager->GetLoadedSubScene(kind), nullptr);
        zunda::UIWidget* cover = zunda::UIPanel::GetScreenCover();
        EXPECT_EQ(cover != nullptr, covers);
        if (cover != nullptr)
        {
            EXPECT_EQ(ObjectOf(cover), "Backdrop");
            EXPECT_EQ(cover->get_color().a, 1.0f) << "nothing behind it shows through";
            EXPECT_TRUE(cover->get_isActiveAndEnabled());
        }
        manager->UnloadSubScene(kind, true);
        GetPreloadManager().WaitForAllAsyncOperationsToComplete();
        EXPECT_EQ(zunda::UIPanel::GetScreenCover(), nullptr) << "given up with the screen";
        zunda::UIPanel::SetScreenCover(nullptr);
    }
    KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(managerObject));
    game::SubSceneManager::ResetForTests();
}
} // namespace

namespace
{
TEST_F(BuiltScenes, TheFullSizeCardPrefabWakesWithItsPartsStarSlotsButtonAndDecorations)
{
    LoadBuiltScene(
        [](builders::FileBuild& build) {
            content::SceneObjects scene(build);
            content::BuildFullSizeCard(scene);
        },
        "full-size-card.level");
    game::FullSizeCard* card = Found<game::FullSizeCard>(content::kFullSizeCardName);
    ASSERT_NE(card, nullptr);
    struct Reference
    {
        const char* field;
        KestoEngine::Component* component;
        const char* object;
    };
    const Reference references[] = {
        {"m_NameLabel", card->m_NameLabel.Get(), "NameLabel"},
        {"m_CostLabel", card->m_CostLabel.Get(), "CostLabel"},
        {"m_PlusLabel", card->m_PlusLabel.Get(), "PlusLabel"},
        {"m_ImgTexture", card->m_ImgTexture.Get(), "ImgTexture"},
        {"m_HighImgTexture", card->m_HighImgTexture.Get(), "HighImgTexture"},
        {"m_FrameTexture", card->m_FrameTexture.Get(), "FrameTexture"},
        {"m_SprBG", card->m_SprBG.Get(), "SprBG"},
        {"m_CostBarSpr", card->m_CostBarSpr.Get(), "CostBar"},
        {"m_PositionSpr", card->m_PositionSpr.Get(), "PositionSpr"},
        {"m_IsNewAni", card->m_IsNewAni.Get(), "IsNew"},
    };
    for (const Reference& r : references)
        EXPECT_EQ(ObjectOf(r.component), r.object) << r.field;
    for (KGameObject* go :
         {card->m_RarityStarObj.Get(), card->m_RareEffLayerObj.Get(), card->m_RareEffLayerPlayerObj.Get(),
          card->m_RareEffLayerManagerObj.Get(), card->m_Season2Obj.Get(), card->m_AlphaCoverObj.Get()})
        EXPECT_NE(go, nullptr);

    // Six slots "0".."5", each with its star and its sparkle.
    KestoEngine::Transform* stars = card->m_RarityStarObj->get_transform();
    ASSERT_EQ(stars->get_childCount(), content::kFullSizeCardStarSlots);
    for (int n = 0; n < content::kFullSizeCardStarSlots; ++n)
    {
        SCOPED_TRACE(n);
        KestoEngine::Transform* slot = stars->GetChild(n);
        EXPECT_EQ(slot->get_name()->ToUTF8(), std::to_string(n));
        ASSERT_NE(slot->Find(Str("Bg")), nullptr);
        EXPECT_NE(slot->Find(Str("Bg"))->GetComponent<zunda::UISprite>(), nullptr);
        ASSERT_NE(slot->Find(Str("Eff")), nullptr);
        EXPECT_NE(slot->Find(Str("Eff"))->GetComponent<game::UISpriteAnimationInstant>(), nullptr);
    }
    // The star row keeps five stars centred: four half cells to the left.
    card->Start();
    EXPECT_FLOAT_EQ(card->m_WidthPerStar, -0.5f * content::kFullSizeCardStarCell);
    card->SetRarityStar(5, 0);
    for (int n = 0; n < content::kFullSizeCardStarSlots; ++n)
        EXPECT_EQ(stars->GetChild(n)->get_gameObject()->get_activeSelf(), n < 5) << n;
    EXPECT_FLOAT_EQ(stars->get_localPosition().x, 4 * card->m_WidthPerStar);

    // The download button with its collider and its "Label".
    KGameObject* button = KGameObject::Find(Str(content::kFullSizeCardButtonName));
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->GetComponent<KestoEngine::BoxCollider>(), nullptr);
    ASSERT_NE(button->get_transform()->Find(Str("Label")), nullptr);
    EXPECT_NE(button->get_transform()->Find(Str("Label"))->GetComponent<zunda::UILabel>(), nullptr);

    // The background's ten lights and six sparkles.
    auto* effects = Found<game::FullSizeCardBgEffectPlayer>("BgEffect");
    ASSERT_NE(effects, nullptr);
    ASSERT_NE(effects->m_BlinkObjs, nullptr);
    EXPECT_EQ(effects->m_BlinkObjs->get_Count(), content::kFullSizeCardLights);
    ASSERT_NE(effects->m_StarAniList, nullptr);
    EXPECT_EQ(effects->m_StarAniList->get_Count(), content::kFullSizeCardSparkles);
    effects->StopAllCoroutines();
}
TEST_F(BuiltScenes, TheLoginSceneIsInTheBuildAndWakesWithEveryControlItsFlowNames)
{
    const std::vector<std::string>& levels = content::StartupLevels();
    EXPECT_NE(std::find(levels.begin(), levels.end(), std::string("Assets/Scenes/") + content::kLoginScene + ".kesto"),
              levels.end());
    LoadBuiltScene(&content::BuildLoginScene, "Login.level");
    auto* login = Found<game::LoginManager>(content::kLoginScene);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(game::LoginManager::get_Instance(), login);
    EXPECT_TRUE(login->m_IsOnline);
    // The tap button covers the screen and taps the member path; the login buttons both paths.
    KGameObject* tap = login->m_ScreenBtnObj.Get();
    ASSERT_NE(tap, nullptr);
    EXPECT_FALSE(tap->get_activeSelf()) << "every control waits hidden";
    EXPECT_NE(tap->GetComponent<KestoEngine::BoxCollider>(), nullptr);
    auto* message = tap->GetComponent<zunda::UIButtonMessage>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(ObjectOf(login), brask::Ref<KGameObject>(message->target)->get_name()->ToUTF8());
    EXPECT_EQ(message->functionName->ToUTF8(), "OnClickScreen");
    KGameObject* buttons = login->m_LoginBtns.Get();
    ASSERT_NE(buttons, nullptr);
    EXPECT_NE(buttons->GetComponent<zunda::TweenAlpha>(), nullptr);
    std::vector<std::string> handlers;
    for (const char* name : {"BtnMember", "BtnGuest"})
    {
        KestoEngine::Transform* button = buttons->get_transform()->Find(Str(name));
        ASSERT_NE(button, nullptr) << name;
        handlers.push_back(button->GetComponent<zunda::UIButtonMessage>()->functionName->ToUTF8());
    }
    EXPECT_EQ(handlers, (std::vector<std::string>{"OnClickScreen", "OnClickGuest"}));
    EXPECT_NE(login->TouchScreenObject.Get(), nullptr);
    // The boxes, and the two fields in the nickname box under the names its reopening looks for.
    ASSERT_NE(login->m_InputBox.Get(), nullptr);
    EXPECT_NE(login->m_ErrorBox.Get(), nullptr);
    EXPECT_NE(login->m_2BtnBox.Get(), nullptr);
    EXPECT_NE(login->m_dovraBtnBox.Get(), nullptr);
    KestoEngine::Transform* box = login->m_InputBox->get_transform();
    ASSERT_NE(box->Find(Str("NicknameInput")), nullptr);
    EXPECT_EQ(box->Find(Str("NicknameInput"))->GetComponent<zunda::UIInput>(), login->m_NickNameInput.Get());
    ASSERT_NE(box->Find(Str("Recommend/Input")), nullptr);
    EXPECT_EQ(box->Find(Str("Recommend/Input"))->GetComponent<zunda::UIInput>(), login->m_RecommendInput.Get());
    EXPECT_NE(login->m_NickNameInput->label.Get(), nullptr);
    // The second season's title with its five textures.
    ASSERT_NE(login->ParentSeason2.Get(), nullptr);
    auto* title = login->ParentSeason2->GetComponent<game::LoginTitleSeason2>();
    ASSERT_NE(title, nullptr);
    for (zunda::UITexture* texture : {title->TexSky.Get(), title->TexMoon.Get(), title->TexGround.Get(),
                                      title->TexStadium_L.Get(), title->TexStadium_R.Get()})
        EXPECT_NE(texture, nullptr);
    EXPECT_NE(title->LabelVersion.Get(), nullptr);
    // The title's star effect with its two flip-books and a marker per language.
    KestoEngine::Transform* starRoot = login->ParentSeason2->Find(Str("TitleStarEff"));
    ASSERT_NE(starRoot, nullptr);
    auto* stars = starRoot->GetComponent<game::TitleStarEff>();
    ASSERT_NE(stars, nullptr);
    EXPECT_NE(stars->m_TitleEff.Get(), nullptr);
    EXPECT_NE(stars->m_StarEff.Get(), nullptr);
    ASSERT_NE(stars->starPos.Get(), nullptr);
    ASSERT_EQ(stars->starPos->Length(), static_cast<uintptr_t>(game::TitleStarEff::c_StarPositions));
    for (uintptr_t i = 0; i < stars->starPos->Length(); ++i)
        EXPECT_NE(stars->starPos->Data()[i].Get(), nullptr) << i;
}

// A person sees what they type: the nickname field's text keeps its label's dark colour while the
// field is selected (the input's default, white, hides it on the white field), and its line has
// room for a nickname. The nickname and error boxes have no close button (the nickname box hides
// the tap button, so closing it would leave nothing to touch); the recommender question's close
// reads "X".
TEST_F(BuiltScenes, TheNicknameFieldShowsWhatIsTypedAndItsBoxesCloseOnlyByTheirButtons)
{
    LoadBuiltScene(&content::BuildLoginScene, "Login.level");
    auto* login = Found<game::LoginManager>(content::kLoginScene);
    ASSERT_NE(login, nullptr);
    for (zunda::UIInput* field : {login->m_NickNameInput.Get(), login->m_RecommendInput.Get()})
    {
        ASSERT_NE(field, nullptr);
        zunda::UILabel* label = field->label.Get();
        ASSERT_NE(label, nullptr);
        EXPECT_LT(field->activeColor.r + field->activeColor.g + field->activeColor.b, 1.5f) << "dark typed text";
        EXPECT_EQ(field->activeColor.r, label->get_color().r);
        EXPECT_GT(label->get_lineWidth(), 300);
    }
    EXPECT_EQ(login->m_InputBox->m_CloseBtn.Get(), nullptr);
    EXPECT_EQ(login->m_ErrorBox->m_CloseBtn.Get(), nullptr);
    ASSERT_NE(login->m_2BtnBox->m_CloseBtn.Get(), nullptr);
    KestoEngine::Transform* close = login->m_2BtnBox->m_CloseBtn->get_transform();
    ASSERT_NE(close->Find(Str("Label")), nullptr);
    // A static label: it prints the key's text ("X") once it starts.
    EXPECT_EQ(close->Find(Str("Label"))->GetComponent<zunda::UILabel>()->get_text()->ToUTF8(), "<@ui_login_close>");
    EXPECT_EQ(brask::Ref<zunda::UIButtonMessage>(login->m_2BtnBox->m_CloseBtn)->functionName->ToUTF8(),
              "OnClickCloseBtn");
}
} // namespace
