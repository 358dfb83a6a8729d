#include "tools/content/MatchStartLevels.h"

#include <iterator>
#include <string>

#include "Runtime/Dynamics/BoxCollider.h"
#include "scripting-api/gameobjects/Transform.h"
#include "game/lobby/MatchWeather.h"
#include "game/lobby/WeatherEffect.h"
#include "game/lobby/MenuCardThumb.h"
#include "game/modes/MainBattleTeamFormationView.h"
#include "game/modes/MainMatchInfo.h"
#include "game/modes/StoryEventPopup.h"
#include "scripting-api/physics/Collider.h"
#include "game/modes/MatchInfoBattle.h"
#include "game/shop/MissionListItem.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/resources/SpriteNames.h"
#include "game/tables/ChainsRows.gen.h" // eCnEffect
#include "game/ui-widgets/controls/UIButtonMessageForLongPress.h"
#include "game/ui-widgets/controls/UIDragObjectLimit.h"
#include "game/ui-widgets/controls/UIFrameAnimation.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "tools/content/MissionRows.h"
#include "tools/content/PatchScreen.h" // Place
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"
#include "tools/content/WeatherTree.h"

namespace content
{
namespace
{
using KestoEngine::Vector3;

template <class T> T* Handle(GameObject* go)
{
    return SceneObjects::Handle<T>(go);
}
KestoEngine::Transform* TransformOf(GameObject* go)
{
    return SceneObjects::Handle<KestoEngine::Transform>(go->GetTransformPtr());
}

// A tap area that sends `function` to `receiver`.
void Button(SceneObjects& scene, GameObject* go, GameObject* receiver, const char* function, float w = 100,
            float h = 60)
{
    auto* box = static_cast<BoxCollider*>(scene.Component(go, ClassID(BoxCollider)));
    box->SetSize(Vector3f(w, h, 0));
    box->SetIsTrigger(true);
    auto* message = scene.Behaviour<zunda::UIButtonMessage>(go);
    message->target = Handle<KestoEngine::GameObject>(receiver);
    message->functionName = brask::String::New(function);
}

zunda::UILabel* Label(SceneObjects& scene, const char* name, GameObject* parent)
{
    return scene.Behaviour<zunda::UILabel>(scene.Object(name, true, parent));
}
zunda::UISprite* Sprite(SceneObjects& scene, const char* name, GameObject* parent)
{
    return scene.Behaviour<zunda::UISprite>(scene.Object(name, true, parent));
}

// The scene's objects as the shared widget builders make them.
struct SceneMaker
{
    using Node = GameObject*;
    SceneObjects& scene;
    Node Object(const char* name, Node parent, bool active) { return scene.Object(name, active, parent); }
    template <class T> T* Behaviour(Node go, bool enabled) { return scene.Behaviour<T>(go, enabled); }
    static KestoEngine::GameObject* Handle(Node go) { return SceneObjects::Handle<KestoEngine::GameObject>(go); }
    static KestoEngine::Transform* TransformOf(Node go)
    {
        return SceneObjects::Handle<KestoEngine::Transform>(go->GetTransformPtr());
    }
};

// A weather display and its detail box sliding in from the right.
void Weather(SceneObjects& scene, GameObject* parent, brask::Ref<game::MatchWeather>& icon,
             brask::Ref<game::MatchWeather>& detail, brask::Ref<zunda::TweenPosition>& slide,
             brask::Ref<zunda::UILabel>& effect, GameObject* receiver)
{
    GameObject* weather = scene.Object("Weather", true, parent);
    Place(weather, Vector3f(380, 250, 0), Vector3f(1, 1, 1));
    SceneMaker maker{scene};
    icon = weather::WeatherWidget(maker, weather);
    Button(scene, weather, receiver, "WeatherDetailClick", 80, 80);
    GameObject* detailObj = scene.Object("WeatherDetail", true, parent);
    detail = weather::WeatherWidget(maker, detailObj);
    auto* tween = scene.Behaviour<zunda::TweenPosition>(detailObj, false);
    tween->from = Vector3(700, 150, 0);
    tween->to = Vector3(330, 150, 0);
    tween->duration = 0.25f;
    slide = tween;
    effect = Label(scene, "LabelWeatherEffect", detailObj);
}

const char* const kSpecialNames[] = {"DAILY", "EVENT", "BOSS", "RIVAL", "LIMIT", "EXP", "SPECIAL", "QUEST"};

// ---- The match information's look: the screens' atlas and font, which the level carries.

using KestoEngine::Color;
// In front of the lobby (and the list under it), behind the message boxes.
constexpr float kInfoInFront = -40.0f;
constexpr int kInfoDepth = 20;
const Color kInfoBackdrop(0.08f, 0.12f, 0.18f, 1);
const Color kInfoFrame(0.16f, 0.22f, 0.34f, 1);
const Color kInfoPanel(0.22f, 0.3f, 0.46f, 1);
const Color kInfoButton(0.95f, 0.62f, 0.15f, 1);
const Color kInfoLight(0.95f, 0.95f, 0.98f, 1);
const Color kInfoGold(1, 0.85f, 0.3f, 1);

// Each mode's title: its object's name, its caption and the colour of its bar.
struct TitleLook
{
    const char* name;
    const char* caption;
    Color colour;
};
const TitleLook kTitles[] = {
    {"FREE", "Story", Color(0.25f, 0.6f, 0.35f, 1)},     {"NORMAL", "Story", Color(0.25f, 0.5f, 0.8f, 1)},
    {"SPECIAL", "Special", Color(0.7f, 0.35f, 0.8f, 1)}, {"COLOSSEUM", "Colosseum", Color(0.85f, 0.4f, 0.2f, 1)},
    {"LEAGUE", "League", Color(0.8f, 0.65f, 0.15f, 1)},  {"ARENA", "Arena", Color(0.2f, 0.6f, 0.75f, 1)},
    {"HELL", "Hell", Color(0.6f, 0.12f, 0.12f, 1)},
};
const char* const kSpecialCaptions[] = {"Daily", "Event", "Boss", "Rival", "Limited", "Training", "Special", "Quest"};

// The popup's widgets drawn in the level's art.
struct InfoMaker
{
    SceneObjects& scene;
    PatchScreen art;

    GameObject* At(const char* name, GameObject* parent, float x, float y, bool active = true)
    {
        GameObject* go = scene.Object(name, active, parent);
        Place(go, Vector3f(x, y, 0), Vector3f(1, 1, 1));
        return go;
    }
    zunda::UILabel* Text(const char* name, GameObject* parent, float x, float y, int size = 18, const char* text = "",
                         Color colour = kInfoLight, int depth = kInfoDepth + 4)
    {
        return AddLabel(scene, art, scene.Object(name, true, parent), text, Vector3f(x, y, 0), size, 0, depth, colour);
    }
    zunda::UISprite* Picture(const char* name, GameObject* parent, const char* sprite, float x, float y, float w,
                             float h, int depth, Color colour = Color(1, 1, 1, 1), bool active = true)
    {
        return AddSprite(scene, art, scene.Object(name, active, parent), sprite, Vector3f(x, y, 0), Vector3f(w, h, 1),
                         depth, colour);
    }
    // A button face on `go` (its background on a child, since a sprite sizes the object it is
    // on) with its caption, and the tap area sending `function` to `receiver`.
    void Face(GameObject* go, GameObject* receiver, const char* function, const char* caption, float w, float h,
              Color colour = kInfoButton, int depth = kInfoDepth + 2)
    {
        Picture("Face", go, "panel", 0, 0, w, h, depth, colour);
        Text("Caption", go, 0, 0, 20, caption, kInfoLight, depth + 1);
        Button(scene, go, receiver, function, w, h);
    }
    // A caption with its value label beside it.
    zunda::UILabel* Value(const char* name, GameObject* parent, const char* caption, float x, float y)
    {
        Text((std::string(name) + "Caption").c_str(), parent, x - 110, y, 18, caption, Color(0.75f, 0.82f, 0.95f, 1));
        return Text(name, parent, x + 60, y, 22, "", kInfoGold);
    }
    // The look given to the widgets of a weather display the shared tree made bare: its icon, its
    // name beside it, its effect texts and its backdrop.
    void PaintWeather(game::MatchWeather* weather, float nameX)
    {
        PaintSprite(weather->SprIcon.Get(), art, SceneObjects::ObjectOf(weather->SprIcon.Get()), "weatherCon_1",
                    Vector3f(0, 0, 0), Vector3f(56, 56, 1), kInfoDepth + 6, Color(1, 1, 1, 1));
        PaintLabel(weather->LabelName.Get(), art, SceneObjects::ObjectOf(weather->LabelName.Get()), "",
                   Vector3f(nameX, 0, 0), 18, 0, kInfoDepth + 7);
        PaintSprite(weather->SprBGBody.Get(), art, SceneObjects::ObjectOf(weather->SprBGBody.Get()), "panel",
                    Vector3f(0, 0, 0), Vector3f(72, 72, 1), kInfoDepth + 5, Color(0.1f, 0.14f, 0.2f, 1));
        for (const auto& panel : *weather->arEffectList)
        {
            auto* effect = brask::Ref<KestoEngine::GameObject>(panel)->GetComponent<game::WeatherEffect>();
            if (effect == nullptr)
                continue;
            PaintLabel(effect->LabelEff.Get(), art, SceneObjects::ObjectOf(effect->LabelEff.Get()), "",
                       Vector3f(0, -44, 0), 14, 0, kInfoDepth + 7, kInfoGold);
        }
    }
};

// The weather display at the top right, and its detail box (the weather's name and its skill's
// description) sliding in below it.
void InfoWeather(InfoMaker& m, GameObject* parent, game::MainMatchInfo* info, GameObject* receiver)
{
    GameObject* weather = m.At("Weather", parent, 330, 200);
    SceneMaker maker{m.scene};
    info->MatchWeatherInfo = weather::WeatherWidget(maker, weather);
    m.PaintWeather(info->MatchWeatherInfo.Get(), 0);
    Button(m.scene, weather, receiver, "WeatherDetailClick", 80, 80);
    GameObject* detailObj = m.scene.Object("WeatherDetail", true, parent);
    // Its own panel in front of the popup, so it slides over the battle panel.
    m.scene.Behaviour<zunda::UIPanel>(detailObj);
    m.Picture("Frame", detailObj, "panel", 0, -20, 340, 120, kInfoDepth + 4, kInfoFrame);
    game::MatchWeather* detail = weather::WeatherWidget(maker, detailObj);
    info->MatchWeatherInfoDetail = detail;
    m.PaintWeather(detail, 90);
    // Out of sight to the right until a tap on the weather slides it in.
    auto* tween = m.scene.Behaviour<zunda::TweenPosition>(detailObj, false);
    tween->from = Vector3(820, 120, -2);
    tween->to = Vector3(360, 120, -2);
    tween->duration = 0.25f;
    Place(detailObj, Vector3f(820, 120, -2), Vector3f(1, 1, 1));
    info->TwPosWeatherDetail = tween;
    info->LabelWeatherEffect = m.Text("LabelWeatherEffect", detailObj, 0, -50, 14);
    info->LabelWeatherEffect->mMaxLineWidth = 320;
}

// The title bar: one title per mode (and "HELL"), each a bar with its caption; the special
// title holds one caption per special kind, of which the popup shows one.
void InfoTitles(InfoMaker& m, GameObject* screenObj, game::MainMatchInfo* info)
{
    GameObject* titles = m.At("ParentTitleMatchType", screenObj, 0, 272);
    info->ParentTitleMatchType = TransformOf(titles);
    for (const TitleLook& look : kTitles)
    {
        GameObject* title = m.scene.Object(look.name, false, titles);
        m.Picture("Sprite", title, "bar", 0, 0, 420, 48, kInfoDepth + 1, look.colour);
        if (std::string(look.name) != "SPECIAL")
        {
            m.Text("Label", title, 0, 0, 26, look.caption);
            continue;
        }
        for (size_t k = 0; k < std::size(kSpecialNames); ++k)
        {
            // A special kind's caption stands on a bar of its own: the popup hides the title's other
            // children when it shows the kind.
            GameObject* kind = m.scene.Object(kSpecialNames[k], false, title);
            m.Picture("Sprite", kind, "bar", 0, 0, 420, 48, kInfoDepth + 1, look.colour);
            m.Text("Label", kind, 0, 0, 26, kSpecialCaptions[k]);
        }
    }
    info->LabelName = m.Text("LabelName", screenObj, 0, 218, 28, "", kInfoGold);
    info->LabelRemainTime = m.Text("LabelRemainTime", screenObj, 0, 186, 18);
}

// One battle panel with its backdrop and its go button (to the popup's hand-over).
template <class Panel>
Panel* BattlePanel(InfoMaker& m, GameObject* parent, const char* name, GameObject* screen, GameObject*& go)
{
    go = m.scene.Object(name, false, parent);
    auto* panel = m.scene.Behaviour<Panel>(go);
    m.Picture("Frame", go, "panel", 0, 0, 640, 400, kInfoDepth, kInfoPanel);
    GameObject* goBtn = m.At("BtnGo", go, 210, -250);
    m.Face(goBtn, screen, "BattleGoButtonClick", "Battle", 200, 64);
    panel->BattleGoBtnObject = Handle<KestoEngine::GameObject>(goBtn);
    return panel;
}

// The mode panels under "ParentBattleInfo", right of the ace: the mission panel of a story match,
// the results of a normal chapter, the stamina and text of a special one, the colosseum's rank, the
// league's tier and points, the arena's cost and streak.
void InfoBattlePanels(InfoMaker& m, GameObject* screenObj, game::MainMatchInfo* info)
{
    GameObject* battle = m.At("ParentBattleInfo", screenObj, 150, -10);
    info->ParentBattleInfo = TransformOf(battle);
    GameObject* freeObj = nullptr;
    auto* free = BattlePanel<game::MatchInfoBattleFREE>(m, battle, "FREE", screenObj, freeObj);
    free->LabelST = m.Text("LabelST", freeObj, -160, -250, 22, "", kInfoGold);
    GameObject* stars = m.At("ParentStars", freeObj, 0, 170);
    free->ParentStars = TransformOf(stars);
    for (int i = 0; i < 3; ++i)
        m.Picture(("Star" + std::to_string(i)).c_str(), stars, "star", -40.0f + 40.0f * static_cast<float>(i), 0, 30,
                  30, kInfoDepth + 3, Color(1, 1, 1, 1), false);
    free->arMission = game::MatchInfoBattleFREE::MissionArray::New(game::MatchInfoBattleFREE::c_nMissionCount);
    // The three rows one under another, the claim-all button below them, beside the go button.
    for (int i = 0; i < game::MatchInfoBattleFREE::c_nMissionCount; ++i)
    {
        GameObject* row = m.At(("Mission" + std::to_string(i)).c_str(), freeObj, -40, 100 - 88 * static_cast<float>(i));
        (*free->arMission)[i] = BuildMissionRow(m.scene, row, &m.art);
    }
    GameObject* allReceive = m.At("BtnAllReceive", freeObj, 0, -250);
    m.Face(allReceive, freeObj, "AllReceiveBtnClick", "Claim all", 180, 64, kInfoPanel);
    GameObject* normalObj = nullptr;
    auto* normal = BattlePanel<game::MatchInfoBattleNORMAL>(m, battle, "NORMAL", screenObj, normalObj);
    normal->LabelST = m.Text("LabelST", normalObj, -160, -250, 22, "", kInfoGold);
    normal->LabelWin = m.Text("LabelWin", normalObj, 0, 80, 22, "", kInfoGold);
    normal->LabelDraw = m.Text("LabelDraw", normalObj, 0, 30, 22, "", kInfoGold);
    normal->LabelLose = m.Text("LabelLose", normalObj, 0, -20, 22, "", kInfoGold);
    GameObject* specialObj = nullptr;
    auto* special = BattlePanel<game::MatchInfoBattleSPECIAL>(m, battle, "SPECIAL", screenObj, specialObj);
    special->LabelST = m.Text("LabelST", specialObj, -160, -250, 22, "", kInfoGold);
    special->LabelInfo = m.Text("LabelInfo", specialObj, 0, 60, 20);
    special->LabelInfo->mMaxLineWidth = 560;
    GameObject* colosseumObj = nullptr;
    auto* colosseum = BattlePanel<game::MatchInfoBattleCOLOSSEUM>(m, battle, "COLOSSEUM", screenObj, colosseumObj);
    GameObject* rank = m.At("ParentRank", colosseumObj, 0, 60);
    colosseum->ParentRank = TransformOf(rank);
    colosseum->LabelRankTitle = m.Text("LabelRankTitle", rank, 0, 40, 20);
    colosseum->LabelRank = m.Text("LabelRank", rank, 0, 0, 30, "", kInfoGold);
    colosseum->LabelBP = m.Value("LabelBP", colosseumObj, "Battle points", -160, -250);
    GameObject* leagueObj = nullptr;
    auto* league = BattlePanel<game::MatchInfoBattleLEAGUE>(m, battle, "LEAGUE", screenObj, leagueObj);
    league->SprLeague = m.Picture("SprLeague", leagueObj, "ball", 0, 120, 64, 64, kInfoDepth + 3, kInfoGold);
    league->LabelLeague = m.Text("LabelLeague", leagueObj, 0, 60, 24, "", kInfoGold);
    league->LabelLeaguePoint = m.Value("LabelLeaguePoint", leagueObj, "Points", 0, 0);
    league->LabelLeagueGlobe = m.Value("LabelLeagueGlobe", leagueObj, "Globes", -160, -250);
    GameObject* arenaObj = nullptr;
    auto* arena = BattlePanel<game::MatchInfoBattleARENA>(m, battle, "ARENA", screenObj, arenaObj);
    arena->LabelArenaVictories = m.Value("LabelArenaVictories", arenaObj, "Win streak", 0, 60);
    arena->LabelArenaGlobe = m.Value("LabelArenaGlobe", arenaObj, "Globes", -160, -250);
    GameObject* pvpObj = nullptr;
    BattlePanel<game::MatchInfoBattlePVP>(m, battle, "PVP", screenObj, pvpObj);
}

// The story-scene list: a box of its own over the popup, its text, two scene rows and its close
// button.
void InfoStoryPopup(InfoMaker& m, GameObject* screenObj, game::MainMatchInfo* info)
{
    GameObject* storyPopup = m.At("PopupStoryEvent", screenObj, 0, 0, false);
    Place(storyPopup, Vector3f(0, 0, -10), Vector3f(1, 1, 1));
    m.scene.Behaviour<zunda::UIPanel>(storyPopup);
    m.Picture("Background", storyPopup, "panel", 0, 0, 640, 420, kInfoDepth + 10, kInfoFrame);
    game::StoryEventPopup* storyList = m.scene.Behaviour<game::StoryEventPopup>(storyPopup);
    info->PopupStoryEvent = storyList;
    storyList->m_MatchInfo = info;
    storyList->LabelMain = m.Text("LabelMain", storyPopup, 0, 160, 24, "", kInfoGold, kInfoDepth + 12);
    m.Face(m.At("BtnClose", storyPopup, 0, -160), screenObj, "StoryEventCloseBtnClick", "Close", 160, 56, kInfoPanel,
           kInfoDepth + 11);
    // Two item slots, each with its title and its button.
    for (int32_t i = 0; i < 2; ++i)
    {
        GameObject* slot = m.At(i == 0 ? "StoryEventItem0" : "StoryEventItem1", storyPopup, 0,
                                80 - 100 * static_cast<float>(i), false);
        game::StoryEventPopupItem* item = m.scene.Behaviour<game::StoryEventPopupItem>(slot);
        item->Label = m.Text("Label", slot, -120, 0, 20, "", kInfoLight, kInfoDepth + 12);
        GameObject* btn = m.At("Btn", slot, 180, 0);
        Button(m.scene, btn, slot, "StoryEventItemBtnClick", 200, 60);
        item->BtnCollider = SceneObjects::Handle<KestoEngine::BoxCollider>(btn->QueryComponent<BoxCollider>());
        item->SprBtn = m.Picture("SprBtn", btn, "panel", 0, 0, 180, 52, kInfoDepth + 11, kInfoButton);
        item->LabelBtn = m.Text("LabelBtn", btn, 0, 0, 18, "", kInfoLight, kInfoDepth + 12);
        (*storyList->StoryEventPopupItemList)[i] = item;
    }
}
} // namespace

void BuildMatchInfoCard(SceneObjects& scene, GameObject* root)
{
    auto* card = scene.Behaviour<game::SubScene_MatchInfo>(root);
    InfoMaker m{scene, BuildLevelArt(scene)};
    // The backdrop on a panel of its own behind the popup's, so that the lobby does not show
    // through and the popup's texts draw over it: it stands half a unit behind the popup's widgets,
    // in front of the lobby's bars.
    constexpr float kBackdropBehind = 0.5f;
    GameObject* back = m.At("Back", root, 0, 0);
    Place(back, Vector3f(0, 0, kInfoInFront + kBackdropBehind - kScreenBackdropZ), Vector3f(1, 1, 1));
    scene.Behaviour<zunda::UIPanel>(back);
    // Twice the screen's height: a flat picture stretched this far blends with its neighbours in
    // the atlas along its edges, which then stand off the screen.
    zunda::UISprite* backdrop = AddScreenBackdrop(scene, m.art, back, kInfoBackdrop);
    constexpr float kBackdropWidth = 2000;
    Place(SceneObjects::ObjectOf(backdrop), Vector3f(0, 0, kScreenBackdropZ),
          Vector3f(kBackdropWidth, 2 * kPatchScreenHeight, 1));
    GameObject* screenObj = scene.Object("Screen", true, root);
    Place(screenObj, Vector3f(0, 0, kInfoInFront), Vector3f(1, 1, 1));
    scene.Behaviour<zunda::UIPanel>(screenObj);
    auto* info = scene.Behaviour<game::MainMatchInfo>(screenObj);
    card->m_MainMatchInfo = info;
    // The popup's frame, and over it the stadium's picture once loaded.
    m.Picture("Frame", screenObj, "panel", 0, -10, 1100, 600, kInfoDepth - 2, kInfoFrame);
    info->TexMap = AddPicture(scene, screenObj, "TexMap", Vector3f(0, -10, 0), Vector3f(1080, 580, 1), kInfoDepth - 1);

    InfoTitles(m, screenObj, info);

    // The restriction banner under the name: its text between the two arrows.
    GameObject* restrict = m.At("ParentRestrictMatch", screenObj, 0, 150, false);
    info->ParentRestrictMatch = TransformOf(restrict);
    GameObject* restrictInfo = m.At("ParentInfo", restrict, 0, 0);
    m.Picture("Bg", restrictInfo, "bar", 0, 0, 460, 32, kInfoDepth + 1, Color(0.1f, 0.1f, 0.14f, 1));
    m.Text("Label", restrictInfo, 0, 0, 18);
    m.Picture("SprOver", restrictInfo, "white", -200, 0, 20, 20, kInfoDepth + 3);
    m.Picture("SprUnder", restrictInfo, "white", 200, 0, 20, 20, kInfoDepth + 3);

    // The drop list's block under the ace: its caption and the two scroll buttons.
    GameObject* drop = m.At("ParentDrop", screenObj, -370, -250);
    info->ParentDrop = TransformOf(drop);
    m.Picture("Bg", drop, "panel", 0, 0, 300, 84, kInfoDepth, kInfoPanel);
    m.Text("Caption", drop, 0, 28, 14, "Drops", Color(0.75f, 0.82f, 0.95f, 1));
    GameObject* prev = m.At("BtnPrev", drop, -130, 0);
    Button(scene, prev, screenObj, "DropPrevBtnClick", 40, 80);
    info->SprPrevBtnBg = m.Picture("SprBg", prev, "panel", 0, 0, 32, 70, kInfoDepth + 1, kInfoFrame);
    info->SprPrevBtnArrow = m.Picture("SprArrow", prev, "white", 0, 0, 12, 24, kInfoDepth + 2, kInfoLight);
    GameObject* next = m.At("BtnNext", drop, 130, 0);
    Button(scene, next, screenObj, "DropNextBtnClick", 40, 80);
    info->SprNextBtnBg = m.Picture("SprBg", next, "panel", 0, 0, 32, 70, kInfoDepth + 1, kInfoFrame);
    info->SprNextBtnArrow = m.Picture("SprArrow", next, "white", 0, 0, 12, 24, kInfoDepth + 2, kInfoLight);

    // The story and home buttons at the title bar's ends.
    GameObject* story = m.At("BtnStory", screenObj, -440, 272);
    m.Face(story, screenObj, "StoryButtonClick", "Story", 150, 52, kInfoPanel);
    info->StoryBtnObject = Handle<KestoEngine::GameObject>(story);
    GameObject* home = m.At("BtnHome", screenObj, 440, 272);
    m.Face(home, screenObj, "HomeButtonClick", "Home", 150, 52, kInfoPanel);
    info->HomeBtnObject = Handle<KestoEngine::GameObject>(home);
    InfoStoryPopup(m, screenObj, info);

    InfoWeather(m, screenObj, info, screenObj);
    // The opponent's ace on the left, on a panel of its own: its frame, caption and picture.
    GameObject* aceObj = m.At("PanelTexCard", screenObj, -370, 20);
    Place(aceObj, Vector3f(-370, 20, -1), Vector3f(1, 1, 1));
    info->PanelTexCard = scene.Behaviour<zunda::UIPanel>(aceObj);
    m.Picture("Frame", aceObj, "panel", 0, 0, 240, 320, kInfoDepth, kInfoPanel);
    m.Text("Caption", aceObj, 0, 140, 18, "Opponent's ace", Color(0.75f, 0.82f, 0.95f, 1));
    info->TexCard = AddPicture(scene, aceObj, "TexCard", Vector3f(0, -14, 0), Vector3f(200, 260, 1), kInfoDepth + 1);

    InfoBattlePanels(m, screenObj, info);
}

namespace
{
// An ace or support panel: the "Card" tree and the ace skill's labels.
KestoEngine::Transform* CardPanel(SceneObjects& scene, GameObject* parent, const char* name, float x)
{
    GameObject* panel = scene.Object(name, true, parent);
    Place(panel, Vector3f(x, 0, 0), Vector3f(1, 1, 1));
    GameObject* cardObj = scene.Object("Card", true, panel);
    Sprite(scene, "ElementIcon", cardObj);
    Sprite(scene, "Frame", cardObj);
    Label(scene, "LabelLevel", cardObj);
    Sprite(scene, "SprLevel", cardObj);
    GameObject* bg = scene.Object("PanelBG", true, cardObj);
    Sprite(scene, "BgTexture", bg);
    scene.Behaviour<zunda::UITexture>(scene.Object("TexCard", true, bg));
    GameObject* clover = scene.Object("Clover", false, cardObj);
    Label(scene, "Label", clover);
    Sprite(scene, "Type", cardObj);
    GameObject* skill = scene.Object("SkillInfo", true, panel);
    Label(scene, "LabelName", skill);
    Label(scene, "LabelDesc", skill);
    return TransformOf(panel);
}

// The four lines of a side, forwards at `lineY[0]`.
KestoEngine::Transform* Lines(SceneObjects& scene, GameObject* parent, const char* name, bool active)
{
    GameObject* side = scene.Object(name, active, parent);
    for (int i = 0; i < 4; ++i)
    {
        GameObject* line = scene.Object(("POS_" + std::to_string(i)).c_str(), true, side);
        Place(line, Vector3f(0, kTeamPreviewLineY[i], 0), Vector3f(1, 1, 1));
    }
    return TransformOf(side);
}

zunda::UICheckbox* Toggle(SceneObjects& scene, GameObject* parent, const char* name, float x, bool checked)
{
    GameObject* go = scene.Object(name, true, parent);
    Place(go, Vector3f(x, 250, 0), Vector3f(1, 1, 1));
    auto* box = static_cast<BoxCollider*>(scene.Component(go, ClassID(BoxCollider)));
    box->SetSize(Vector3f(120, 50, 0));
    box->SetIsTrigger(true);
    auto* toggle = scene.Behaviour<zunda::UICheckbox>(go);
    toggle->startsChecked = checked;
    toggle->checkSprite = Sprite(scene, "Checkmark", go);
    toggle->radioButtonRoot = TransformOf(parent);
    return toggle;
}
} // namespace

void BuildTeamPreviewCard(SceneObjects& scene, GameObject* root)
{
    auto* card = scene.Behaviour<game::SubScene_TeamPreview>(root);
    GameObject* screenObj = scene.Object("Screen", true, root);
    auto* view = scene.Behaviour<game::MainBattleTeamFormationView>(screenObj);
    auto* slideIn = scene.Behaviour<zunda::TweenPosition>(screenObj, false);
    slideIn->from = Vector3(0, -720, 0);
    slideIn->to = Vector3(0, 0, 0);
    slideIn->duration = 0.3f;
    card->m_TeamFormationView = view;

    GameObject* back = scene.Object("Back", true, screenObj);
    view->m_ParentBack = TransformOf(back);
    GameObject* bg = scene.Object("BG", true, back);
    Sprite(scene, "GroundUser", bg);
    Sprite(scene, "GroundRival", bg);
    GameObject* left = scene.Object("BtnLeft", true, back);
    Place(left, Vector3f(-440, 0, 0), Vector3f(1, 1, 1));
    Button(scene, left, screenObj, "TeamChangeLeftBtnClick", 60, 120);
    GameObject* right = scene.Object("BtnRight", true, back);
    Place(right, Vector3f(440, 0, 0), Vector3f(1, 1, 1));
    Button(scene, right, screenObj, "TeamChangeRightBtnClick", 60, 120);
    GameObject* dots = scene.Object("FormationIndex", true, back);
    for (int i = 0; i < 5; ++i)
    {
        GameObject* dot = scene.Object(("Index" + std::to_string(i)).c_str(), true, dots);
        Place(dot, Vector3f(-40.0f + 20.0f * static_cast<float>(i), -260, 0), Vector3f(1, 1, 1));
        Sprite(scene, "On", dot);
    }

    view->m_ParentUserCards = Lines(scene, screenObj, "UserCards", true);
    view->m_ParentRivalCards = Lines(scene, screenObj, "RivalCards", false);

    GameObject* top = scene.Object("TopInfo", true, screenObj);
    scene.Behaviour<game::SimpleComeOutBehaviour>(top);
    auto* topSlide = scene.Behaviour<zunda::TweenPosition>(top, false);
    topSlide->from = Vector3(0, 420, 0);
    topSlide->to = Vector3(0, 300, 0);
    topSlide->duration = 0.3f;
    view->m_ParentTopInfo = TransformOf(top);
    GameObject* capacityIcons = scene.Object("TeamCapacity", true, top);
    Sprite(scene, "CapacityIcon", capacityIcons);
    Sprite(scene, "Icon", capacityIcons);

    view->m_ParentLeftPanel = CardPanel(scene, screenObj, "LeftPanel", -360);
    view->m_ParentRightPanel = CardPanel(scene, screenObj, "RightPanel", 360);
    GameObject* capacity = scene.Object("Capacity", true, screenObj);
    view->m_ParentCapacity = TransformOf(capacity);
    Label(scene, "ValLabel", capacity);
    GameObject* toggles = scene.Object("Toggles", true, screenObj);
    view->m_BtnCheckUserTeam = Toggle(scene, toggles, "BtnUser", -80, true);
    view->m_BtnCheckRivalTeam = Toggle(scene, toggles, "BtnRival", 80, false);
    Weather(scene, screenObj, view->m_MatchWeather, view->m_MatchWeatherInfoDetail, view->TwPosWeatherDetail,
            view->LabelWeatherEffect, screenObj);
    GameObject* revision = scene.Object("RevisionMatch", false, screenObj);
    view->m_ParentRevisionMatch = TransformOf(revision);
    Label(scene, "Label", revision);
    Button(scene, revision, screenObj, "RevisionMatchBtnClick");
    GameObject* start = scene.Object("BtnStart", true, screenObj);
    Place(start, Vector3f(360, -250, 0), Vector3f(1, 1, 1));
    Button(scene, start, screenObj, "StartBtnClick", 200, 80);
    view->SprStart = Sprite(scene, "SprStart", start);
    GameObject* restrict = scene.Object("ParentRestrict", false, start);
    view->ParentRestrict = TransformOf(restrict);
    view->LabelRestrictMatch = Label(scene, "LabelRestrictMatch", restrict);
    GameObject* prev = scene.Object("BtnPrev", true, screenObj);
    Place(prev, Vector3f(-420, 280, 0), Vector3f(1, 1, 1));
    Button(scene, prev, screenObj, "PrevBtnClick");

    // The black panel the match start shows over the lobby.
    GameObject* black = scene.Object("BlackPanel", false, root);
    card->m_BlackPanel = SceneObjects::Handle<KestoEngine::GameObject>(black);
}

GameObject* BuildCardThumbPrefab(SceneObjects& scene, bool support, zunda::UIAtlas* atlas)
{
    GameObject* root = scene.Object(support ? "CardThumbFriend" : "CardThumb", true);
    // The card's frame under its picture: light for the player's own cards, gold for the support.
    PatchScreen art;
    art.atlas = atlas;
    AddSprite(scene, art, scene.Object("SprFrame", true, root), "panel", Vector3f(0, 0, 0), Vector3f(90, 96, 1), 1,
              support ? KestoEngine::Color(0.96f, 0.78f, 0.28f, 1) : KestoEngine::Color(0.82f, 0.86f, 0.92f, 1));
    game::MenuCardThumbBase* thumb =
        support ? static_cast<game::MenuCardThumbBase*>(scene.Behaviour<game::MenuCardThumbFriend>(root))
                : scene.Behaviour<game::MenuCardThumb>(root);
    thumb->SprTexCard = Sprite(scene, "SprTexCard", root);
    thumb->LabelLevel = Label(scene, "LabelLevel", root);
    // The moving mode's decoration: a bright rim round the frame, hidden at rest, with its
    // animated glow and the notice over the card that blinks with it.
    GameObject* moving = scene.Object("MovingParent", false, root);
    AddSprite(scene, art, scene.Object("Rim", true, moving), "panel", Vector3f(0, 0, 0), Vector3f(100, 106, 1), 0,
              KestoEngine::Color(0.35f, 0.9f, 1.0f, 1));
    thumb->MovingParentObj = SceneObjects::Handle<KestoEngine::GameObject>(moving);
    GameObject* glow = scene.Object("MovingAni", true, moving);
    AddSprite(scene, art, glow, (std::string(kThumbMovingFramePrefix) + "0").c_str(), Vector3f(0, -44, 0),
              Vector3f(96, 8, 1), 4);
    auto* glowAni = scene.Behaviour<game::UIFrameAnimation>(glow, false);
    glowAni->m_Prefix = brask::String::New(kThumbMovingFramePrefix);
    glowAni->m_LoopCount = 0;
    for (int f = 0; f < kThumbMovingFrames; ++f)
        glowAni->m_FrameSecList->Add(0.1f);
    thumb->MovingAni = glowAni;
    GameObject* notice = scene.Object("MovingNotice", true, moving);
    AddSprite(scene, art, notice, "bar", Vector3f(0, 58, 0), Vector3f(70, 14, 1), 4,
              KestoEngine::Color(1.0f, 0.95f, 0.4f, 1));
    thumb->MovingNoticeLabelObj = SceneObjects::Handle<KestoEngine::GameObject>(notice);
    // The badge of a card immune to the match's weather, in the top right corner.
    GameObject* immunity = scene.Object("WeatherImmunity", false, root);
    thumb->ParentWeatherImmunity = TransformOf(immunity);
    thumb->SprWeatherImmunity = AddSprite(scene, art, scene.Object("Icon", true, immunity), "weatherCon_0",
                                          Vector3f(34, 38, 0), Vector3f(18, 18, 1), 3);
    // The chain icons along the bottom edge, one per effect kind, laid out when shown.
    GameObject* chains = scene.Object("ChainEff", true, root);
    Place(chains, Vector3f(-36, -38, 0), Vector3f(1, 1, 1));
    auto* grid = scene.Behaviour<zunda::UIGrid>(chains);
    grid->cellWidth = 16.0f;
    grid->hideInactive = true;
    thumb->ChainEffGrid = grid;
    for (int e = static_cast<int>(game::eCnEffect::AFF); e <= static_cast<int>(game::eCnEffect::FOE); ++e)
    {
        const auto effect = static_cast<game::eCnEffect>(e);
        AddSprite(scene, art, scene.Object(EnumName(effect), false, chains),
                  game::spritenames::ChainEffIcon(effect, true, true)->ToUTF8().c_str(), Vector3f(0, 0, 0),
                  Vector3f(14, 14, 1), 3);
    }
    if (!support)
    {
        // The ace mark: a gold corner, shown on the ace.
        GameObject* ace = scene.Object("AceMark", false, root);
        AddSprite(scene, art, ace, "panel", Vector3f(-36, 38, 0), Vector3f(18, 18, 1), 3,
                  KestoEngine::Color(1.0f, 0.84f, 0.1f, 1));
        thumb->AceMarkObject = SceneObjects::Handle<KestoEngine::GameObject>(ace);
    }
    // Dragging is for the moving thumbnail only.
    auto* drag = scene.Behaviour<game::UIDragObjectLimit>(root, false);
    drag->target = TransformOf(root);
    drag->scale = Vector3(1, 1, 0);
    thumb->DragObj = drag;
    scene.Behaviour<zunda::TweenPosition>(root, false)->duration = game::MainBattleTeamFormationView::c_fThumbMoveTime;
    Button(scene, root, root, "OnClickThumb", game::MainBattleTeamFormationView::c_fCardItemWidth, 100);
    auto* press = scene.Behaviour<game::UIButtonMessageForLongPress>(root);
    press->target = Handle<KestoEngine::GameObject>(root);
    press->functionName = brask::String::New("OnLongPressThumb");
    return root;
}
} // namespace content
