#include "tools/content/MissionRows.h"
#include "tools/content/ContentScenes.h"
#include "tools/content/ChatScreenTree.h"
#include "game/ui-widgets/boxes/ChatElement.h"
#include "game/ui-widgets/boxes/ChatPanel.h"

#include <iterator>
#include <map>
#include <tuple>
#include <utility>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/Serialization/ZedaDurerurodTransfer.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/CSoundManager.h"
#include "game/ui-widgets/boxes/MsgBoxOptionSelect.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/core/UpdatePatchManager.h"
#include "game/login/loading/Loading.h"
#include "game/match/BattleAtlasMaker.h"
#include "scripting-api/rendering/Camera.h" // the maker's camera handle
#include "game/patch/StartupScenes.h"
#include "game/patch/SplashManager.h"
#include "game/ui-widgets/scenes/MATEventManager.h"
#include "tools/builders/PlayDataBuilders.h"
#include "tools/content/BattleLoadingTree.h" // kBattleLoadingScene
#include "tools/content/BattleSceneTree.h"   // kBattleScene
#include "game/shop/AchievementPopup.h"      // MissionRewardManager::c_strChainPopupPath
#include "tools/content/CharChainTree.h"
#include "tools/content/MatchStartLevels.h" // the thumbnail prefabs
#include "tools/content/BattleScene.h"
#include "game/battle-ui/PopupPanelManager.h" // kSkillInfoUsePrefab
#include "game/ui-widgets/boxes/CMaintenanceItem.h"
#include "tools/content/LobbyWidgets.h"
#include "tools/content/MatchClearTree.h" // kBattleClearPopupResourcePath
#include "tools/content/FullSizeCardPrefab.h"
#include "tools/content/LoginScreen.h"
#include "tools/content/MainScreen.h"
#include "tools/content/MatchResultTree.h"   // kBattleResultPopupResourcePath, kRankUpRewardPopupResourcePath
#include "tools/content/TeamAffectionTree.h" // kBattleTeamAffectionPopupResourcePath
#include "tools/content/NetworkBoxPrefabs.h"
#include "tools/content/TutorialPrefabs.h"
#include "tools/content/MessageBoxTree.h"
#include "tools/content/PatchScreen.h"
#include "tools/content/ScreenBoxMaker.h"
#include "tools/content/SceneObjects.h"
#include "tools/content/SubSceneLevels.h"
#include "tools/serialize/SerializedFileWriter.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"
#include "zunda/UIGrid.h"
#include "zunda/UITexture.h"
#include "game/cards/RarityStarsHelper.h"
#include "game/stones/VornStoneListUI.h"
#include "tools/content/CardListTree.h"
#include "tools/content/LayoutCheck.h"
#include "tools/content/LevelMaker.h"

namespace content
{
namespace
{
// The built-in texts of the patch scene, in every language column.
const std::pair<const char*, const char*> kSceneTexts[] = {
    {"ui_updatesys_read", "Checking for updates"},
    {"ui_updatesys_update", "Downloading updates {0}"},
    {"ui_updatesys_apply", "Loading game data {0}%"},
    {"ui_updatesys_download_ios", "Downloading game data: keep the app open."},
    {"ui_compress_download", "Downloading pack {0} of {1} ({2}%)"},
    {"ui_compress_action", "Preparing data {0}%"},
    {"ui_wifi_title", "Download"},
    {"ui_wifi_contents", "The game downloads its data now. Wi-Fi is recommended."},
    {"ui_ch_button_confirm", "OK"},
    {"ui_button_confirm", "OK"},
    {"ui_wifi_yes", "Download"},
    {"error_network_btn", "Retry"},
    {"error_network_4", "The game data file could not be downloaded. Try again?"},
    {"option_setup_server", "Server"},
    {"ui_ch_button_cancel", "Cancel"},
    // The caption of the boxes' and panels' close buttons.
    {"ms_ui_close", "Close"},
    {"error_network_1_title", "Network"},
    {"error_network_1", "The server could not be reached. Try again?"},
    {"error_network_5", "A download failed. Try again?"},
    // The game connection's error box, opened when the game server leaves a request unanswered.
    {"network_error_title", "Network error"},
    {"error_network_3", "The game server does not answer. The game goes back to the title."},
    // The same box for an awaited reply that arrived but could not be read.
    {"error_network_reply", "The game server's reply could not be read. The game goes back to the title."},
    {"ui_compress_capacity", "There is not enough storage."},
    // A design table the server's patch list leaves out: no retry can fetch it; the app ends.
    {"ui_data_incomplete", "The game data on the server is incomplete. Please start the game again later."},
    {"ui_compress_update", "A new version of the app is available."},
    {"error_multi_login_1", "This account has signed in on another device."},
    {"heroine_line_1", "Welcome, coach!"},
    {"heroine_line_2", "Touch me again and I tell you a tip."},
    // The loading tips the heroine gives in turn.
    {"lt_tip_0001", "Cards of the same position in one line share their chain effects."},
    {"lt_tip_0002", "A card's level cap rises with every limit break."},
    {"lt_tip_0003", "Stamina refills by itself: one point every few minutes."},
    {"lt_tip_0004", "Your goalkeeper's defence decides the close matches."},
    {"lt_tip_0005", "Managers raise the stats of every card in your team."},
    {"lt_tip_0006", "A full skill gauge lets a card use its skill once."},
    {"lt_tip_0007", "Passing fills the action gauge of the card that receives."},
    {"lt_tip_0008", "Evolve a card to raise its grade and its level cap."},
    {"lt_tip_0009", "Vorn stones set in a card add their options to its stats."},
    {"lt_tip_0010", "The ace of the team gets a bonus to its skill value."},
    {"lt_tip_0011", "Friends lend you a support card for story matches."},
    {"lt_tip_0012", "League matches reward you by your rank at the season's end."},
    {"lt_tip_0013", "Check the daily events: each day brings another reward."},
    {"lt_tip_0014", "Cards kept in the right position play at their best."},
    {"lt_tip_0015", "Automatic play lets the computer play your turns."},
    {"lt_tip_0016", "A team's cost limit grows with your level."},
    {"lt_tip_0017", "Skins change how a card looks, and some add a bonus."},
    {"lt_tip_0018", "Touch the heroine again for another tip."},
    {"lt_tip_0019", "Steals work best against cards with a low ball control."},
    {"lt_tip_0020", "Shots from close in have the best chance to score."},
    {"lt_tip_0021", "Blocks stop a shot before it reaches the goalkeeper."},
    {"lt_tip_0022", "Team affection rises as the same cards play together."},
    {"lt_tip_0023", "Story chapters unlock new matches and new heroines."},
};
constexpr const char* kLanguageColumns[] = {"Text_Content",      "Text_Content_en", "Text_Content_fr",
                                            "Text_Content_de",   "Text_Content_ja", "Text_Content_zh_CN",
                                            "Text_Content_zh_TW"};

} // namespace

std::string SceneTextXml()
{
    std::string xml = "<Texts>\n";
    for (const auto& [id, text] : kSceneTexts)
    {
        xml += std::string("  <Text Text_ID=\"") + id + "\"";
        for (const char* column : kLanguageColumns)
            xml += std::string(" ") + column + "=\"" + text + "\"";
        xml += "/>\n";
    }
    return xml + "</Texts>\n";
}

namespace
{
constexpr const char* kHeroineXml = R"(<Updateheroins>
  <Updateheroin hI_ID="1" mc_script="heroine_line_1" mc_illust_face="face_smile" snd_voice="voice_1"/>
  <Updateheroin hI_ID="2" mc_script="heroine_line_2" mc_illust_face="face1_wink" snd_voice="voice_2"/>
</Updateheroins>
)";

// A progress bar of the patch screen: its slider on an object `name` under the panel (or `parent`)
// at `position`, a dark track and, growing from the track's left end, the bar in `colour`.
zunda::UISlider* ProgressBar(SceneObjects& scene, const PatchScreen& screen, const char* name, const Vector3f& position,
                             float height, KestoEngine::Color colour, GameObject* parent = nullptr)
{
    constexpr float kWidth = 900;
    GameObject* bar = scene.Object(name, true, parent != nullptr ? parent : screen.panel);
    Place(bar, position, Vector3f(1, 1, 1));
    AddSprite(scene, screen, scene.Object("Track", true, bar), "bar", Vector3f(0, 0, 0), Vector3f(kWidth, height, 1), 2,
              KestoEngine::Color(0.05f, 0.07f, 0.12f, 1));
    GameObject* fill = scene.Object("Foreground", true, bar);
    zunda::UISprite* sprite =
        AddSprite(scene, screen, fill, "bar", Vector3f(-kWidth / 2, 0, 0), Vector3f(kWidth, height, 1), 3, colour);
    sprite->mPivot = zunda::UIWidget::Pivot::Left;
    auto* slider = scene.Behaviour<zunda::UISlider>(bar);
    slider->foreground = SceneObjects::Handle<KestoEngine::Transform>(fill->GetTransformPtr());
    return slider;
}
} // namespace

namespace
{
// Layer of the back key manager's own screen, which its camera alone draws.
constexpr int kBackButtonLayer = 8;

GameObject* ObjectOfScript(brask::Object* component)
{
    return SceneObjects::ObjectOf(component);
}

// The back key's manager on a screen of its own, kept on every scene load with everything under
// it: its camera draws after each scene's camera, only this screen's layer, over what is there;
// its quit box is that screen's one-button box.
void BuildBackButtonManager(SceneObjects& scene)
{
    const PatchScreen own = BuildPatchScreen(scene);
    own.root->SetName("AppBackButtonManager");
    for (GameObject* asset : {ObjectOfScript(own.atlas), ObjectOfScript(own.font)})
        asset->GetTransformPtr()->SetParent(own.root->GetTransformPtr(), SetParentOption::KeepLocalPose);
    Transform& rootTransform = *own.root->GetTransformPtr();
    for (int i = 0; i < rootTransform.GetChildrenCount(); ++i)
        if (Camera* camera = rootTransform.GetChild(i).GetGameObject().QueryComponent<Camera>())
        {
            camera->SetClearFlags(Camera::kDepthOnly);
            camera->SetDepth(10);
            camera->SetCullingMask(1u << kBackButtonLayer);
        }
    ScreenBoxMaker boxes(scene, own);
    game::MsgBoxYNBehaviour* quit = boxtree::YesNoBox(boxes, nullptr, "MsgBoxNotice", false);
    game::MsgBoxExit* exit = boxtree::ExitBox(boxes, nullptr);
    auto* back = scene.Behaviour<game::AppBackButtonManager>(own.root);
    back->MsgBoxNotice = quit;
    back->MsgExit = exit;
    SetLayerBelow(*own.root, kBackButtonLayer);
}
} // namespace

void BuildUpdatePatchScene(builders::FileBuild& build)
{
    SceneObjects scene(build);
    // The sound manager lives across scenes.
    scene.Behaviour<game::CSoundManager>(scene.Object("SoundManager"));

    // The widgets and boxes come before the behaviour that refers to them: a reference is read
    // with its target's script already bound.
    KestoEngine::Object* texts = scene.Table("UpdateTexts", SceneTextXml());
    KestoEngine::Object* heroines = scene.Table("UpdateHeroins", kHeroineXml);

    // The screen: the heroine with her line in a bubble at the left, the tip, the two bars with
    // their texts below, the logo above and the Wi-Fi mark in the top-right corner.
    const PatchScreen screen = BuildPatchScreen(scene);
    GameObject* panel = screen.panel;
    const KestoEngine::Color ink(0.12f, 0.1f, 0.12f, 1);
    const KestoEngine::Color pale(0.85f, 0.9f, 1.0f, 1);
    AddSprite(scene, screen, scene.Object("BottomPanel", true, panel), "panel", Vector3f(0, -215, 0),
              Vector3f(1000, 180, 1), 1, KestoEngine::Color(0.13f, 0.19f, 0.32f, 0.95f));
    AddSprite(scene, screen, scene.Object("Bubble", true, panel), "panel", Vector3f(40, 70, 0), Vector3f(520, 120, 1),
              2, KestoEngine::Color(1, 1, 1, 0.95f));
    zunda::UISlider* sliderTotal =
        ProgressBar(scene, screen, "SliderTotal", Vector3f(0, -222, 0), 28, KestoEngine::Color(0.3f, 0.85f, 0.45f, 1));
    zunda::UISlider* sliderOneFile = ProgressBar(scene, screen, "SliderOneFile", Vector3f(0, -262, 0), 16,
                                                 KestoEngine::Color(0.95f, 0.7f, 0.25f, 1));
    zunda::UILabel* sliderDesc =
        AddLabel(scene, screen, scene.Object("SliderDesc", true, panel), "", Vector3f(0, -186, 0), 22, 0, 4);
    zunda::UILabel* downloadNotice =
        AddLabel(scene, screen, scene.Object("DownloadNotice", true, panel), "", Vector3f(0, -290, 0), 18, 0, 4, pale);
    zunda::UILabel* labelHeroin =
        AddLabel(scene, screen, scene.Object("LabelHeroin", true, panel), "", Vector3f(40, 70, 0), 24, 480, 4, ink);
    zunda::UILabel* gameTip =
        AddLabel(scene, screen, scene.Object("GameTip", true, panel), "", Vector3f(0, -150, 0), 20, 940, 4, pale);
    GameObject* sprAnim = scene.Object("SprAnim", true, panel);
    zunda::UISprite* sprHeroin = AddSprite(scene, screen, scene.Object("SprHeroin", true, sprAnim), "face_smile",
                                           Vector3f(-360, 60, 0), Vector3f(200, 200, 1), 3);
    GameObject* logo = scene.Object("Logo", true, panel);
    AddSprite(scene, screen, logo, "ball", Vector3f(0, 215, 0), Vector3f(112, 112, 1), 3);
    GameObject* wifiOn = scene.Object("WifiOn", true, panel);
    AddSprite(scene, screen, wifiOn, "wifi_on", Vector3f(520, 275, 0), Vector3f(48, 48, 1), 3);
    GameObject* wifiOff = scene.Object("WifiOff", false, panel);
    AddSprite(scene, screen, wifiOff, "wifi_off", Vector3f(520, 275, 0), Vector3f(48, 48, 1), 3);
    zunda::UIButtonMessage* button = scene.Behaviour<zunda::UIButtonMessage>(scene.Object("BtnScreen", true, panel));
    // The message boxes wait hidden until a step opens them: the scene's notice is the manager's
    // one-button box, its two-button box the manager's.
    ScreenBoxMaker boxMaker(scene, screen);
    game::MsgBoxManager* boxes = BuildMsgBoxManager(boxMaker, nullptr);
    game::MsgBoxYNBehaviour* notice = boxes->MsgBoxNotice.Get();
    game::MsgBox2BtnBehaviour* twoButtons = boxes->MsgBox2Btn.Get();
    // The back key's manager lives across scenes, and with it the box it opens the quit boxes on:
    // a quit box of a later scene (the login screen's refused registration) shows too.
    BuildBackButtonManager(scene);
    // The server choice: six rows, each a check box of one group.
    game::MsgBoxOptionSelect* options = boxtree::OptionSelectBox(boxMaker, static_cast<GameObject*>(nullptr));
    // The notice the patch step copies when the server is stopped.
    GameObject* maintenance =
        ObjectOfScript(boxtree::MaintenanceNoticeTree(boxMaker, static_cast<GameObject*>(nullptr), false));

    GameObject* root = scene.Object(kUpdatePatchScene);
    auto* manager = scene.Behaviour<game::UpdatePatchManager>(root);
    button->target = SceneObjects::Handle<KestoEngine::GameObject>(root);
    button->functionName = brask::String::New("ExecuteTouchScreen");
    manager->m_PreLoadXMLText = texts;
    manager->m_PreLoadXMLHeroin = heroines;
    manager->m_SliderTotal = sliderTotal;
    manager->m_SliderOneFile = sliderOneFile;
    manager->m_SliderDesc = sliderDesc;
    manager->m_DownloadNotice = downloadNotice;
    manager->m_LabelHeroin = labelHeroin;
    manager->m_GameTip = gameTip;
    manager->m_SprHeroin = sprHeroin;
    manager->m_SprAnim = SceneObjects::Handle<KestoEngine::Transform>(&sprAnim->GetComponentAtIndex(0));
    manager->m_LogoObject = SceneObjects::Handle<KestoEngine::GameObject>(logo);
    manager->m_WifiOn = SceneObjects::Handle<KestoEngine::GameObject>(wifiOn);
    manager->m_WifiOff = SceneObjects::Handle<KestoEngine::GameObject>(wifiOff);
    manager->m_BtnScreen = button;
    manager->m_MsgBoxNotice = notice;
    manager->m_MsgBoxYN = twoButtons;
    manager->m_MsgBoxOption = options;
    manager->m_MaintenanceNotice = SceneObjects::Handle<KestoEngine::GameObject>(maintenance);
}

void BuildSplashScene(builders::FileBuild& build)
{
    SceneObjects scene(build);
    // The screen's camera and panel with the logo, the ball of the patch screen's atlas, at the
    // centre; it shows nothing (alpha 0) until its fade, which waits, disabled, until the splash
    // plays it.
    const PatchScreen screen = BuildScreenArt(scene);
    GameObject* logo = scene.Object("Logo", true, screen.panel);
    AddSprite(scene, screen, logo, "ball", Vector3f(0, 0, 0), Vector3f(kSplashLogoSize, kSplashLogoSize, 1), 1,
              KestoEngine::Color(1, 1, 1, 0));
    zunda::TweenAlpha* fade = scene.Behaviour<zunda::TweenAlpha>(logo, false);
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = kSplashLogoFadeSeconds;
    auto* splash = scene.Behaviour<game::SplashManager>(scene.Object("Splash"));
    splash->m_LogoTw = fade;
    // The attribution tracker starts with the app.
    scene.Behaviour<game::MATEventManager>(scene.Object("MATEventManager"));
}

namespace
{
// The character tip's row of rarity stars: one slot per possible star, a cell apart.
constexpr int kStarSlots = 7;
constexpr float kStarCellWidth = 40;

// The loading screen's bar and percentage below the tips, on `parent`.
std::pair<zunda::UISlider*, zunda::UILabel*> LoadingProgress(SceneObjects& scene, const PatchScreen& screen,
                                                             GameObject* parent)
{
    zunda::UISlider* bar = ProgressBar(scene, screen, "LoadingProgressBar", Vector3f(0, -200, 0), 28,
                                       KestoEngine::Color(0.3f, 0.85f, 0.45f, 1), parent);
    zunda::UILabel* percent = AddLabel(scene, screen, scene.Object("LoadingPercentLabel", true, parent), "0%",
                                       Vector3f(0, -250, 0), 24, 0, 4);
    return {bar, percent};
}
// The battle atlas maker the loading screen runs before a match, on the render-texture layer far
// from the screen: its camera (off, rendered by the maker) sees one unit per atlas pixel of the
// 1024-pixel target; thumbnail sprites of 40 in rows along the top, each with a star group at its
// place (its stars, made for the render texture on that layer, are drawn into the thumbnail's
// picture), and illustration widgets of 80 in rows below, enough for two teams of eleven and the
// rewards.
constexpr int kBattleAtlasLayer = game::RarityStarsHelper::c_RenderTextureLayer;
constexpr int kBattleAtlasThumbnails = 32;
constexpr int kBattleAtlasIllustrations = 24;

game::BattleAtlasMaker* BuildBattleAtlasMaker(SceneObjects& scene)
{
    const auto slot = [](const char* prefix, int i) {
        return std::string(prefix) + (i < 10 ? "0" : "") + std::to_string(i);
    };
    const auto at = [&](const std::string& name, GameObject* parent, float x, float y, float size) {
        GameObject* go = scene.Object(name.c_str(), true, parent);
        Place(go, Vector3f(x, y, 0), Vector3f(size, size, 1));
        go->SetLayer(kBattleAtlasLayer);
        return go;
    };
    GameObject* root = at("BattleAtlasRoot", nullptr, 10000, 0, 1);
    scene.Behaviour<zunda::UIPanel>(root);
    GameObject* cameraObject = at("BattleAtlasCamera", root, 0, 0, 1);
    Place(cameraObject, Vector3f(0, 0, -10), Vector3f(1, 1, 1));
    auto* camera = static_cast<Camera*>(scene.Component(cameraObject, ClassID(Camera)));
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(game::BattleAtlasMaker::c_nDefaultSize / 2.0f);
    camera->SetNear(-20.0f);
    camera->SetFar(20.0f);
    camera->SetClearFlags(Camera::kSolidColor);
    camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 0));
    camera->SetCullingMask(1u << kBattleAtlasLayer);
    camera->SetEnabled(false);

    GameObject* makerObject = at("BattleAtlasMaker", root, 0, 0, 1);
    GameObject* thumbnails = at("Thumbnails", makerObject, 0, 0, 1);
    GameObject* stars = at("Stars", makerObject, 0, 0, 1);
    GameObject* illustrations = at("Illustrations", makerObject, 0, 0, 1);
    for (int i = 0; i < kBattleAtlasThumbnails; ++i)
    {
        const float x = -492.0f + 40.0f * static_cast<float>(i % 25), y = 492.0f - 40.0f * static_cast<float>(i / 25);
        scene.Behaviour<zunda::UISprite>(at(slot("t", i), thumbnails, x, y, 40.0f));
        at(slot("t", i), stars, x, y, 1);
    }
    for (int i = 0; i < kBattleAtlasIllustrations; ++i)
    {
        GameObject* illustration = at(slot("i", i), illustrations, -440.0f + 88.0f * static_cast<float>(i % 11),
                                      380.0f - 100.0f * static_cast<float>(i / 11), 80.0f);
        scene.Behaviour<zunda::UITexture>(illustration, false);
    }
    // The maker comes after the widgets it refers to.
    auto* maker = scene.Behaviour<game::BattleAtlasMaker>(makerObject);
    maker->m_CameraForRenderTexture = SceneObjects::Handle<KestoEngine::Camera>(camera);
    maker->m_ThumbnailsParent = SceneObjects::Handle<KestoEngine::Transform>(thumbnails->GetTransformPtr());
    maker->m_StarsParent = SceneObjects::Handle<KestoEngine::Transform>(stars->GetTransformPtr());
    maker->m_ImgsParent = SceneObjects::Handle<KestoEngine::Transform>(illustrations->GetTransformPtr());
    return maker;
}
} // namespace

void BuildLoadingScene(builders::FileBuild& build)
{
    SceneObjects scene(build);
    const PatchScreen screen = BuildPatchScreen(scene);
    auto* loading = scene.Behaviour<game::Loading>(scene.Object("Loading"));

    // Behind everything: the match's background, and the title's four backgrounds (sky, moon,
    // ground, stadium), which the screen dresses before the title.
    loading->m_LoadBattleBackground =
        AddPicture(scene, screen.panel, "LoadBattleBackground", Vector3f(0, 0, 0), Vector3f(1136, 640, 1), 0);
    const struct
    {
        const char* name;
        Vector3f position, size;
    } backgrounds[] = {
        {"TexSky", Vector3f(0, 160, 0), Vector3f(1136, 320, 1)},
        {"TexMoon", Vector3f(400, 200, 0), Vector3f(140, 140, 1)},
        {"TexGround", Vector3f(0, -200, 0), Vector3f(1136, 240, 1)},
        {"TexStadium", Vector3f(0, -20, 0), Vector3f(1136, 120, 1)},
    };
    loading->m_arLoadLoginBackgroundImages = game::Loading::Textures::New(std::size(backgrounds));
    for (size_t i = 0; i < std::size(backgrounds); ++i)
        (*loading->m_arLoadLoginBackgroundImages)[i] =
            AddPicture(scene, screen.panel, backgrounds[i].name, backgrounds[i].position, backgrounds[i].size, 1);

    // The picture tips: one of four pictures above the bar and its percentage.
    GameObject* tips = scene.Object("ImageTipType", true, screen.panel);
    const struct
    {
        const char* sprite;
        KestoEngine::Color colour;
    } pictures[] = {{"face_smile", {1, 1, 1, 1}},
                    {"face1_wink", {1, 1, 1, 1}},
                    {"ball", {1, 0.85f, 0.4f, 1}},
                    {"panel", {0.4f, 0.6f, 1, 1}}};
    loading->m_arImageTipObjects = game::Loading::Objects::New(std::size(pictures));
    for (size_t i = 0; i < std::size(pictures); ++i)
    {
        GameObject* picture = scene.Object(("TipPicture" + std::to_string(i)).c_str(), i == 0, tips);
        AddSprite(scene, screen, picture, pictures[i].sprite, Vector3f(0, 60, 0), Vector3f(256, 256, 1), 2,
                  pictures[i].colour);
        (*loading->m_arImageTipObjects)[i] = SceneObjects::Handle<KestoEngine::GameObject>(picture);
    }
    loading->m_ImageTipType = SceneObjects::Handle<KestoEngine::GameObject>(tips);
    std::tie(loading->m_ImageTipTypeLoadingProgressBar, loading->m_ImageTipTypeLoadingPercentLabel) =
        LoadingProgress(scene, screen, tips);

    // The character tips (before a match): the card's picture, its rarity stars, its name and its
    // line, over their own bar and percentage.
    GameObject* character = scene.Object("CharacterType", false, screen.panel);
    loading->m_CharacterTypeObj = SceneObjects::Handle<KestoEngine::GameObject>(character);
    loading->m_CharacterTypeCharImg =
        AddPicture(scene, character, "CharImg", Vector3f(-300, 40, 0), Vector3f(256, 320, 1), 2);
    GameObject* stars = scene.Object("RarityStar", true, character);
    Place(stars, Vector3f(160, 120, 0), Vector3f(1, 1, 1));
    auto* grid = scene.Behaviour<zunda::UIGrid>(stars);
    grid->cellWidth = kStarCellWidth;
    for (int i = 0; i < kStarSlots; ++i)
    {
        GameObject* slot = scene.Object(std::to_string(i).c_str(), true, stars);
        Place(slot, Vector3f(kStarCellWidth * static_cast<float>(i), 0, 0), Vector3f(1, 1, 1));
        AddSprite(scene, screen, scene.Object("Bg", true, slot), "ball", Vector3f(0, 0, 0), Vector3f(32, 32, 1), 3,
                  KestoEngine::Color(1, 0.85f, 0.2f, 1));
    }
    loading->m_CharacterTypeRarityStarObj = SceneObjects::Handle<KestoEngine::GameObject>(stars);
    loading->m_CharacterTypeCharNameLabel =
        AddLabel(scene, screen, scene.Object("CharName", true, character), "", Vector3f(160, 60, 0), 28, 0, 4);
    loading->m_CharacterTypeCharDialogueLabel =
        AddLabel(scene, screen, scene.Object("CharDialogue", true, character), "", Vector3f(160, -20, 0), 22, 560, 4);
    std::tie(loading->m_CharacterTypeLoadingProgressBar, loading->m_CharacterTypeLoadingPercentLabel) =
        LoadingProgress(scene, screen, character);
    loading->m_BattleAtlasMaker = BuildBattleAtlasMaker(scene);
}

const std::vector<StartupLevel>& StartupLevelFiles()
{
    static const std::vector<StartupLevel> kLevels = [] {
        std::vector<StartupLevel> levels = {
            {std::string("Assets/Scenes/") + kUpdatePatchScene + ".kesto", &BuildUpdatePatchScene},
            {std::string("Assets/Scenes/") + kLoadingScene + ".kesto", &BuildLoadingScene},
            {std::string("Assets/Scenes/") + kBattleScene + ".kesto", &BuildBattleScene},
        };
        for (game::eSUBSCENE kind : SubSceneLevelKinds())
            levels.push_back(
                {SubSceneLevelPath(kind), [kind](builders::FileBuild& file) { BuildSubSceneLevel(file, kind); }});
        levels.push_back({std::string("Assets/Scenes/") + kLoginScene + ".kesto", &BuildLoginScene});
        levels.push_back({std::string("Assets/Scenes/") + kMainScene + ".kesto", &BuildMainScene});
        levels.push_back({std::string("Assets/Scenes/") + kBattleLoadingScene + ".kesto", &BuildBattleLoadingScene});
        return levels;
    }();
    return kLevels;
}

const std::vector<std::string>& StartupLevels()
{
    static const std::vector<std::string> kLevels = [] {
        std::vector<std::string> levels = {std::string("Assets/Scenes/") + kSplashScene + ".kesto"};
        for (const StartupLevel& level : StartupLevelFiles())
            levels.push_back(level.path);
        return levels;
    }();
    return kLevels;
}

void BuildStartupMainData(builders::FileBuild& build, const std::vector<builders::ResourcePath>& resources)
{
    MonoManager* scripts = builders::BuildMainDataManagers(build, StartupLevels(), resources);
    BuildSplashScene(build);
    // The scripts screens add by class name: no scene carries them, the script manager's list of
    // the build's scripts makes them known to the player.
    for (const char* name : game::ClassesAddedByName())
    {
        auto* script = build.Produce<MonoScript>(build.NextFreePathID());
        script->Init("", name, "", "Assembly-CSharp.dll", false);
        script->SetName(name);
        scripts->GetScriptInstanceIDs().insert(script->GetInstanceID());
    }
}

namespace
{
constexpr const char* kMaintenanceNoticeResourcePath = "Prefab/MaintenanceNotice";

// A box prefab in the patch screen's look: the screen's font comes first, then the box's root, so
// the caller gets the path id that names the prefab.
// A box prefab in the screens' look, over the atlas and font `art` holds (built once for the file).
template <class MakeTree>
SInt32 BuildBoxPrefab(builders::FileBuild& build, SceneObjects& scene, const PatchScreen& art, MakeTree makeTree)
{
    ScreenBoxMaker maker(scene, art);
    const SInt32 root = build.NextFreePathID();
    makeTree(maker);
    return root;
}
} // namespace

std::vector<builders::ResourcePath> BuildGameResources(builders::FileBuild& build)
{
    builders::BuildPlayResources(build);
    // A prefab is stored active, so that its clones are (an asset itself is never active).
    SceneObjects scene(build);
    const SInt32 logLine = build.NextFreePathID();
    BuildBattleLogPrefab(scene);
    // The boxes' panels and buttons are sprites of the screens' atlas; without it they draw nothing
    // and their dark text stands on the screen's own dark background. The match's popups, the card
    // thumbnails' frames and their rarity stars are sprites of it too, as are the full-size card's
    // back and marks, whose texts print in its font.
    const PatchScreen boxArt = BuildLevelArt(scene);
    const SInt32 card = build.NextFreePathID();
    BuildFullSizeCard(scene, nullptr, true, nullptr, boxArt.atlas, boxArt.font);
    const SInt32 menu = BuildBattleMenuPopupPrefab(build, scene, boxArt);
    const SInt32 lose = BuildBattleLosePopupPrefab(build, scene, boxArt);
    const SInt32 guide = BuildBattleGuidePopupPrefab(build, scene, boxArt);
    const SInt32 affection = BuildBattleTeamAffectionPopupPrefab(build, scene, boxArt);
    const SInt32 clear = BuildBattleClearPopupPrefab(build, scene, boxArt);
    const SInt32 result = BuildBattleResultPopupPrefab(build, scene, boxArt);
    const SInt32 rankUpReward = BuildRankUpRewardPopupPrefab(build, scene, boxArt);
    LevelMaker starMaker(scene, boxArt);
    const SInt32 stars = build.NextFreePathID();
    cardtree::RarityStarsTree(starMaker, nullptr);
    const SInt32 starsForRenderTexture = build.NextFreePathID();
    cardtree::RarityStarsTree(starMaker, nullptr, cardtree::kRenderTextureStarRowY);
    const SInt32 cardThumb = build.NextFreePathID();
    BuildCardThumbPrefab(scene, false, boxArt.atlas, boxArt.font);
    const SInt32 cardThumbFriend = build.NextFreePathID();
    BuildCardThumbPrefab(scene, true, boxArt.atlas, boxArt.font);
    const SInt32 dupLogin =
        BuildBoxPrefab(build, scene, boxArt, [](ScreenBoxMaker& m) { boxtree::DupLoginPopupTree(m, nullptr); });
    const SInt32 maintenance = BuildBoxPrefab(
        build, scene, boxArt, [](ScreenBoxMaker& m) { boxtree::MaintenanceNoticeTree(m, nullptr, true); });
    // The match's skill popup with its use button.
    const SInt32 skillInfoUse = BuildBoxPrefab(
        build, scene, boxArt, [](ScreenBoxMaker& m) { skilltree::SkillInfoPopupTree(m, nullptr, true); });
    std::vector<builders::ResourcePath> tutorial = BuildTutorialPrefabs(build, scene, boxArt);
    // The lobby's maintenance banner, which SC_Maintenance copies.
    const SInt32 maintenanceBanner = build.NextFreePathID();
    BuildMaintenanceItemPrefab(scene, boxArt);
    std::vector<builders::ResourcePath> network = BuildNetworkBoxPrefabs(build, scene, boxArt);
    const SInt32 achievement = build.NextFreePathID();
    BuildAchievementPopupPrefab(scene, boxArt);
    // The chat's mini line and the match's chat screen.
    const SInt32 miniChat = build.NextFreePathID();
    BuildMiniChatItemPrefab(scene, boxArt);
    const SInt32 matchChat = build.NextFreePathID();
    BuildChatPanel(scene, boxArt, nullptr);
    const SInt32 chainAchievement = BuildBoxPrefab(
        build, scene, boxArt, [](ScreenBoxMaker& m) { cardtree::CharChainAchievementPopupTree(m, nullptr); });
    // The stone list's info popup, made under the list on the first long press.
    const SInt32 stoneInfo = BuildBoxPrefab(
        build, scene, boxArt, [](ScreenBoxMaker& m) { boxtree::StoneInfoBox(m, static_cast<GameObject*>(nullptr)); });
    std::vector<builders::ResourcePath> paths = {
        {game::DupLoginPopup::c_PrefabPath, dupLogin},
        {game::VornStoneListUI::c_StoneInfoPopupPrefab, stoneInfo},
        {kMaintenanceNoticeResourcePath, maintenance},
        {game::CMaintenanceItem::kPrefab, maintenanceBanner},
        {kFullSizeCardResourcePath, card},
        {kBattleLogResourcePath, logLine},
        {kBattleMenuPopupResourcePath, menu},
        {kBattleLosePopupResourcePath, lose},
        {kBattleGuidePopupResourcePath, guide},
        {kBattleTeamAffectionPopupResourcePath, affection},
        {kBattleClearPopupResourcePath, clear},
        {kBattleResultPopupResourcePath, result},
        {kRankUpRewardPopupResourcePath, rankUpReward},
        {game::RarityStarsHelper::c_PrefabPath, stars},
        {game::RarityStarsHelper::c_RenderTexturePrefabPath, starsForRenderTexture},
        {kCardThumbResourcePath, cardThumb},
        {kCardThumbFriendResourcePath, cardThumbFriend},
        {kAchievementPopupResourcePath, achievement},
        {game::ChatElement::c_PrefabPath, miniChat},
        {game::ChatPanel::c_PrefabPath, matchChat},
        {game::PopupPanelManager::kSkillInfoUsePrefab, skillInfoUse},
        {game::MissionRewardManager::c_strChainPopupPath, chainAchievement}};
    paths.insert(paths.end(), tutorial.begin(), tutorial.end());
    paths.insert(paths.end(), network.begin(), network.end());
    return paths;
}

std::vector<UInt8> SceneFileBytes(const std::function<void(builders::FileBuild&)>& buildScene, const std::string& path)
{
    // The behaviours' script fields are written through the engine's script-field transfer, the
    // one the player installs at start-up.
    InstallZedaDurerurodTransfer();
    builders::FileBuild build(path, builders::BuildOptions());
    try
    {
        buildScene(build);
        layout::CaptionStandardButtons(build);
    }
    catch (...)
    {
        // A scene that cannot be built (a script class refused at registration) leaves nothing
        // of what it made so far behind.
        builders::DestroyBuiltObjects(build);
        throw;
    }
    std::vector<UInt8> bytes = SerializedFileWriter::BuildFromObjects(path, build.Objects());
    builders::DestroyBuiltObjects(build);
    return bytes;
}
} // namespace content
