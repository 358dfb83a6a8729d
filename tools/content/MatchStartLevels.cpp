#include "tools/content/MatchStartLevels.h"

#include "game/ui-widgets/controls/UIStaticLabel.h"

#include <iterator>
#include <string>

#include "Runtime/Dynamics/BoxCollider.h"
#include "scripting-api/gameobjects/Transform.h"
#include "game/ui-widgets/boxes/MatchWeather.h"
#include "game/lobby/WeatherEffect.h"
#include "game/modes/MenuCardThumb.h"
#include "game/modes/MainBattleTeamFormationView.h"
#include "game/modes/MainMatchInfo.h"
#include "game/modes/StoryEventPopup.h"
#include "scripting-api/physics/Collider.h"
#include "game/modes/MatchInfoBattle.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "game/shop/MissionListItem.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/resources/SpriteNames.h"
#include "game/tables/ChainsRows.gen.h" // eCnEffect
#include "game/ui-widgets/controls/UIButtonMessageForLongPress.h"
#include "game/ui-widgets/controls/UIDragObjectLimit.h"
#include "game/ui-widgets/controls/UIFrameAnimation.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "tools/content/ButtonIcons.h"
#include "tools/content/MissionRows.h"
#include "tools/content/PatchScreen.h" // Place
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UIScrollBar.h"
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
    {"FREE", "<@ui_matchinfo_title_story>", Color(0.25f, 0.6f, 0.35f, 1)},
    {"NORMAL", "<@ui_matchinfo_title_story>", Color(0.25f, 0.5f, 0.8f, 1)},
    {"SPECIAL", "<@ui_matchinfo_title_special>", Color(0.7f, 0.35f, 0.8f, 1)},
    {"COLOSSEUM", "<@ui_matchinfo_title_colosseum>", Color(0.85f, 0.4f, 0.2f, 1)},
    {"LEAGUE", "<@ui_matchinfo_title_league>", Color(0.8f, 0.65f, 0.15f, 1)},
    {"ARENA", "<@ui_matchinfo_title_arena>", Color(0.2f, 0.6f, 0.75f, 1)},
    {"HELL", "<@ui_matchinfo_title_hell>", Color(0.6f, 0.12f, 0.12f, 1)},
};
// The drop block: its height, and the list between its arrows, one thumbnail a cell.
constexpr float kDropBoxHeight = 100;
constexpr float kDropListWidth = 216;
constexpr float kDropCell = 72;
constexpr float kDropPicture = 62;
constexpr float kDropListY = -8;
const char* const kSpecialCaptions[] = {"<@ui_matchinfo_special_daily>",   "<@ui_matchinfo_special_event>",
                                        "<@ui_matchinfo_special_boss>",    "<@ui_matchinfo_special_rival>",
                                        "<@ui_matchinfo_special_limited>", "<@ui_matchinfo_special_training>",
                                        "<@ui_matchinfo_special_special>", "<@ui_matchinfo_special_quest>"};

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
    // name beside it, its effect texts and its backdrop, a disc a little larger than the icon's that
    // the weather's colour tints into a ring round it.
    void PaintWeather(game::MatchWeather* weather, float nameX)
    {
        PaintSprite(weather->SprIcon.Get(), art, SceneObjects::ObjectOf(weather->SprIcon.Get()), "weatherCon_1",
                    Vector3f(0, 0, 0), Vector3f(56, 56, 1), kInfoDepth + 6, Color(1, 1, 1, 1));
        PaintLabel(weather->LabelName.Get(), art, SceneObjects::ObjectOf(weather->LabelName.Get()), "",
                   Vector3f(nameX, 0, 0), 18, 0, kInfoDepth + 7);
        PaintSprite(weather->SprBGBody.Get(), art, SceneObjects::ObjectOf(weather->SprBGBody.Get()), "weatherBg",
                    Vector3f(0, 0, 0), Vector3f(68, 68, 1), kInfoDepth + 5, Color(0.1f, 0.14f, 0.2f, 1));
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

// A weather display at `at`, and its detail box (the weather's name and its skill's
// description) sliding in from the screen's right edge to `detailAt`, in front of the screen's
// widgets.
struct WeatherParts
{
    brask::Ref<game::MatchWeather>& icon;
    brask::Ref<game::MatchWeather>& detail;
    brask::Ref<zunda::TweenPosition>& slide;
    brask::Ref<zunda::UILabel>& effect;
};
void PaintedWeather(InfoMaker& m, GameObject* parent, GameObject* receiver, Vector3f at, Vector3f detailAt,
                    const WeatherParts& parts)
{
    GameObject* weather = m.At("Weather", parent, at.x, at.y);
    SceneMaker maker{m.scene};
    parts.icon = weather::WeatherWidget(maker, weather);
    m.PaintWeather(parts.icon.Get(), 0);
    Button(m.scene, weather, receiver, "WeatherDetailClick", 80, 80);
    GameObject* detailObj = m.scene.Object("WeatherDetail", true, parent);
    // Its own panel in front of the screen, so it slides over the panels under it.
    m.scene.Behaviour<zunda::UIPanel>(detailObj);
    m.Picture("Frame", detailObj, "panel", 0, -20, 340, 120, kInfoDepth + 4, kInfoFrame);
    game::MatchWeather* detail = weather::WeatherWidget(maker, detailObj);
    parts.detail = detail;
    m.PaintWeather(detail, 90);
    // Out of sight to the right until a tap on the weather slides it in.
    constexpr float kOutOfSight = 820;
    auto* tween = m.scene.Behaviour<zunda::TweenPosition>(detailObj, false);
    tween->from = Vector3(kOutOfSight, detailAt.y, -2);
    tween->to = Vector3(detailAt.x, detailAt.y, -2);
    tween->duration = 0.25f;
    Place(detailObj, Vector3f(kOutOfSight, detailAt.y, -2), Vector3f(1, 1, 1));
    parts.slide = tween;
    parts.effect = m.Text("LabelWeatherEffect", detailObj, 0, -50, 14);
    parts.effect->mMaxLineWidth = 320;
}

// How far a screen's backdrop stands behind the screen.
constexpr float kInfoBackdropBehind = 0.5f;

// A backdrop over the whole screen on a panel of its own, on a new child `name` of `root`: it
// stands half a unit behind a screen `inFront` of the lobby, so the lobby does not show through
// and the screen's widgets draw over it.
zunda::UISprite* LevelBackdrop(InfoMaker& m, GameObject* root, const char* name, float inFront, Color colour)
{
    GameObject* back = m.At(name, root, 0, 0);
    Place(back, Vector3f(0, 0, inFront + kInfoBackdropBehind - kScreenBackdropZ), Vector3f(1, 1, 1));
    m.scene.Behaviour<zunda::UIPanel>(back);
    // Its backdrop takes the touches that miss the screen's buttons: the lobby's buttons under it (the navigation
    // bar's among them) answer none; the screen's own back button is its way back.
    return AddScreenBackdrop(m.scene, m.art, back, colour);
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
    m.Face(goBtn, screen, "BattleGoButtonClick", "<@ui_matchinfo_battle>", 200, 64);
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
    m.Face(allReceive, freeObj, "AllReceiveBtnClick", "<@ui_matchinfo_claim_all>", 180, 64, kInfoPanel);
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
    colosseum->LabelBP = m.Value("LabelBP", colosseumObj, "<@ui_matchinfo_battle_points>", -160, -250);
    GameObject* leagueObj = nullptr;
    auto* league = BattlePanel<game::MatchInfoBattleLEAGUE>(m, battle, "LEAGUE", screenObj, leagueObj);
    league->SprLeague = m.Picture("SprLeague", leagueObj, "ball", 0, 120, 64, 64, kInfoDepth + 3, kInfoGold);
    league->LabelLeague = m.Text("LabelLeague", leagueObj, 0, 60, 24, "", kInfoGold);
    league->LabelLeaguePoint = m.Value("LabelLeaguePoint", leagueObj, "<@ui_matchinfo_points>", 0, 0);
    league->LabelLeagueGlobe = m.Value("LabelLeagueGlobe", leagueObj, "<@ui_matchinfo_globes>", -160, -250);
    GameObject* arenaObj = nullptr;
    auto* arena = BattlePanel<game::MatchInfoBattleARENA>(m, battle, "ARENA", screenObj, arenaObj);
    arena->LabelArenaVictories = m.Value("LabelArenaVictories", arenaObj, "<@ui_matchinfo_win_streak>", 0, 60);
    arena->LabelArenaGlobe = m.Value("LabelArenaGlobe", arenaObj, "<@ui_matchinfo_globes>", -160, -250);
    GameObject* pvpObj = nullptr;
    BattlePanel<game::MatchInfoBattlePVP>(m, battle, "PVP", screenObj, pvpObj);
}

// The drop list between the block's arrows: a clipped panel of its own, dragged sideways, that
// shows one card thumbnail per drop (MainMatchInfoDropItem rows made from a hidden template), and
// the scroll bar under it, by which the popup dims the arrows when nothing is left to scroll.
void InfoDropList(InfoMaker& m, GameObject* drop, game::MainMatchInfo* info)
{
    GameObject* listObj = m.At("PanelDrag", drop, 0, kDropListY);
    Place(listObj, Vector3f(0, kDropListY, -1), Vector3f(1, 1, 1));
    auto* clip = m.scene.Behaviour<zunda::UIPanel>(listObj);
    clip->mClipping = zunda::UIDrawCall::Clipping::SoftClip;
    clip->mClipRange = KestoEngine::Vector4(0, 0, kDropListWidth, kDropCell);
    GameObject* grid = m.At("Grid", listObj, 0, 0);
    auto* list = m.scene.Behaviour<game::UIDraggablePanel2>(listObj);
    list->scale = KestoEngine::Vector3(1, 0, 0);
    list->Arrangement = game::UIDraggablePanel2::EArrangement::Horizontal;
    list->CellWidth = kDropCell;
    list->CellHeight = kDropCell;
    list->LineCount = 1;
    list->ParentGrid = TransformOf(grid);

    // The row: the drop's thumbnail, which the row's character sets (its season's atlas, drawn
    // untinted).
    GameObject* holder = m.At("DropItemTemplates", drop, 0, 0, false);
    GameObject* row = m.At("MainMatchInfoDropItem", holder, 0, 0);
    auto* item = m.scene.Behaviour<game::MainMatchInfoDropItem>(row);
    item->SprCard = m.Picture("SprCard", row, "panel", 0, 0, kDropPicture, kDropPicture, kInfoDepth + 2);
    list->TemplatePrefab = Handle<KestoEngine::GameObject>(row);

    // The bar is the list's scroll state, which the arrows show: it is drawn clear (the list
    // raises its alpha only while there is more to scroll to than the view holds).
    GameObject* bar = m.At("ScrollBar", drop, -kDropListWidth / 2, kDropListY - kDropCell / 2 - 3);
    auto* scrollBar = m.scene.Behaviour<zunda::UIScrollBar>(bar);
    const Color clear(1, 1, 1, 0);
    scrollBar->mBG = m.Picture("Bg", bar, "white", 0, 0, kDropListWidth, 3, kInfoDepth + 1, clear);
    scrollBar->mFG = m.Picture("Fg", bar, "white", 0, 0, kDropListWidth, 3, kInfoDepth + 2, clear);
    scrollBar->mDir = zunda::UIScrollBar::Direction::Horizontal;
    scrollBar->mSize = 1.0f;
    list->horizontalScrollBar = scrollBar;
    info->PanelDrag = list;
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
    m.Face(m.At("BtnClose", storyPopup, 0, -160), screenObj, "StoryEventCloseBtnClick", "<@ms_ui_close>", 160, 56,
           kInfoPanel, kInfoDepth + 11);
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
    GameObject* screenObj = scene.Object("Screen", true, root);
    Place(screenObj, Vector3f(0, 0, kInfoInFront), Vector3f(1, 1, 1));
    scene.Behaviour<zunda::UIPanel>(screenObj);
    // The backdrop is the screen panel's widget of the lowest depth, half a unit behind the screen:
    // it opens the panel's batch of the screens' atlas, whose box reaches back to it, so the batch
    // still draws before the screen's texts, and the backdrop needs no draw of its own.
    GameObject* back = m.At("Back", screenObj, 0, 0);
    Place(back, Vector3f(0, 0, kInfoBackdropBehind - kScreenBackdropZ), Vector3f(1, 1, 1));
    zunda::UISprite* backdrop = AddScreenBackdrop(m.scene, m.art, back, kInfoBackdrop);
    backdrop->mDepth = kBackdropUnderTheScreenDepth;
    auto* info = scene.Behaviour<game::MainMatchInfo>(screenObj);
    card->m_MainMatchInfo = info;
    // The backdrop paints the whole screen opaque: the lobby's batches behind it are left undrawn.
    info->ScreenCover = backdrop;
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

    // The drop list's block under the ace: its caption, the list and the two scroll buttons.
    GameObject* drop = m.At("ParentDrop", screenObj, -370, -250);
    info->ParentDrop = TransformOf(drop);
    m.Picture("Bg", drop, "panel", 0, 0, 300, kDropBoxHeight, kInfoDepth, kInfoPanel);
    m.Text("Caption", drop, 0, kDropBoxHeight / 2 - 12, 14, "<@ui_matchinfo_drops>", Color(0.75f, 0.82f, 0.95f, 1));
    InfoDropList(m, drop, info);
    GameObject* prev = m.At("BtnPrev", drop, -130, kDropListY);
    Button(scene, prev, screenObj, "DropPrevBtnClick", 40, 80);
    info->SprPrevBtnBg = m.Picture("SprBg", prev, "panel", 0, 0, 32, 70, kInfoDepth + 1, kInfoFrame);
    info->SprPrevBtnArrow = m.Picture("SprArrow", prev, kIconBack, 0, 0, 24, 24, kInfoDepth + 2, kInfoLight);
    GameObject* next = m.At("BtnNext", drop, 130, kDropListY);
    Button(scene, next, screenObj, "DropNextBtnClick", 40, 80);
    info->SprNextBtnBg = m.Picture("SprBg", next, "panel", 0, 0, 32, 70, kInfoDepth + 1, kInfoFrame);
    info->SprNextBtnArrow = m.Picture("SprArrow", next, kIconForward, 0, 0, 24, 24, kInfoDepth + 2, kInfoLight);

    // The back, story and home buttons at the title bar's ends. The screen covers the lobby's navigation bar: its
    // own back button, where the bar's stood, does what the device's back key does (a step back in the game list
    // that opened it).
    m.Face(m.At("BtnBack", screenObj, -470, 272), screenObj, "AppBackButtonClick", "<@ui_matchinfo_back>", 120, 52,
           kInfoPanel);
    GameObject* story = m.At("BtnStory", screenObj, -320, 272);
    m.Face(story, screenObj, "StoryButtonClick", "<@ui_matchinfo_story>", 150, 52, kInfoPanel);
    info->StoryBtnObject = Handle<KestoEngine::GameObject>(story);
    GameObject* home = m.At("BtnHome", screenObj, 440, 272);
    m.Face(home, screenObj, "HomeButtonClick", "<@ui_matchinfo_home>", 150, 52, kInfoPanel);
    info->HomeBtnObject = Handle<KestoEngine::GameObject>(home);
    InfoStoryPopup(m, screenObj, info);

    PaintedWeather(
        m, screenObj, screenObj, Vector3f(330, 200, 0), Vector3f(360, 120, 0),
        {info->MatchWeatherInfo, info->MatchWeatherInfoDetail, info->TwPosWeatherDetail, info->LabelWeatherEffect});
    // The opponent's ace on the left, on a panel of its own: its frame, caption and picture. The
    // picture is a texture, a draw call of its own beside the frame's atlas that the camera sorts
    // by distance: it stands a step in front of the frame.
    GameObject* aceObj = m.At("PanelTexCard", screenObj, -370, 20);
    Place(aceObj, Vector3f(-370, 20, -1), Vector3f(1, 1, 1));
    info->PanelTexCard = scene.Behaviour<zunda::UIPanel>(aceObj);
    m.Picture("Frame", aceObj, "panel", 0, 0, 240, 320, kInfoDepth, kInfoPanel);
    m.Text("Caption", aceObj, 0, 140, 18, "<@ui_matchinfo_opponent_ace>", Color(0.75f, 0.82f, 0.95f, 1));
    info->TexCard = AddPicture(scene, aceObj, "TexCard", Vector3f(0, -14, -1), Vector3f(200, 260, 1), kInfoDepth + 1);

    InfoBattlePanels(m, screenObj, info);
}

namespace
{
// ---- The team view's look, in the screens' atlas and font as the match information's.

// The pitch's size, the grass of the player's and of the rival's half, and its lines.
constexpr float kPitchWidth = 520;
constexpr float kPitchHeight = 440;
const Color kGrassUser(0.16f, 0.46f, 0.24f, 1);
const Color kGrassRival(0.36f, 0.38f, 0.16f, 1);
const Color kPitchLine(0.92f, 0.96f, 0.92f, 0.85f);
// Under the thumbnails, which draw from depth 0 up.
constexpr int kPitchDepth = -8;
// The ace and support panels beside the pitch, and their size.
constexpr float kPanelX = 420;
constexpr float kPanelY = -10;
constexpr float kPanelWidth = 260;
constexpr float kPanelHeight = 420;

// One half of the pitch under `parent`: the grass with its mowing stripes and the white lines of
// a team's own half (the halfway line and circle along the top, the penalty and goal areas at the
// bottom, where the keeper stands).
void PitchHalf(InfoMaker& m, GameObject* parent, const char* name, Color grass, bool shown)
{
    GameObject* half = m.At(name, parent, 0, 0, shown);
    m.Picture("Grass", half, "panel", 0, 0, kPitchWidth, kPitchHeight, kPitchDepth, grass);
    constexpr int kStripes = 8;
    const float stripe = kPitchHeight / kStripes;
    for (int i = 0; i < kStripes; i += 2)
        m.Picture(("Stripe" + std::to_string(i / 2)).c_str(), half, "white", 0,
                  kPitchHeight / 2 - stripe * (static_cast<float>(i) + 0.5f), kPitchWidth - 8, stripe, kPitchDepth + 1,
                  Color(1, 1, 1, 0.06f));
    constexpr float kInset = 14;
    constexpr float kLine = 3;
    const float left = -kPitchWidth / 2 + kInset, right = kPitchWidth / 2 - kInset;
    const float top = kPitchHeight / 2 - kInset, bottom = -kPitchHeight / 2 + kInset;
    const int lines = kPitchDepth + 2;
    auto line = [&](const char* lineName, float x0, float y0, float x1, float y1) {
        m.Picture(lineName, half, "white", (x0 + x1) / 2, (y0 + y1) / 2, std::max(x1 - x0, kLine),
                  std::max(y1 - y0, kLine), lines, kPitchLine);
    };
    line("Halfway", left, top, right, top);
    line("Bottom", left, bottom, right, bottom);
    line("LeftTouch", left, bottom, left, top);
    line("RightTouch", right, bottom, right, top);
    m.Picture("CentreArc", half, "pitch_centreArc", 0, top - 45, 180, 90, lines, kPitchLine);
    constexpr float kBoxWidth = 280, kBoxHeight = 90, kGoalWidth = 130, kGoalHeight = 36;
    line("BoxLeft", -kBoxWidth / 2, bottom, -kBoxWidth / 2, bottom + kBoxHeight);
    line("BoxRight", kBoxWidth / 2, bottom, kBoxWidth / 2, bottom + kBoxHeight);
    line("BoxTop", -kBoxWidth / 2, bottom + kBoxHeight, kBoxWidth / 2, bottom + kBoxHeight);
    line("GoalLeft", -kGoalWidth / 2, bottom, -kGoalWidth / 2, bottom + kGoalHeight);
    line("GoalRight", kGoalWidth / 2, bottom, kGoalWidth / 2, bottom + kGoalHeight);
    line("GoalTop", -kGoalWidth / 2, bottom + kGoalHeight, kGoalWidth / 2, bottom + kGoalHeight);
    m.Picture("BoxArc", half, "pitch_boxArc", 0, bottom + kBoxHeight + 18, 100, 36, lines, kPitchLine);
}

// An ace or support panel at `x`: its frame and caption; the "Card" tree (the card's back, its
// picture and frame in the element's marks, the element icon, the level on its badge, the clover
// count and the help card's kind) and the ace skill's labels under it. `kind` leaves the kind's
// picture out of sight: the ace panel is given none.
KestoEngine::Transform* CardPanel(InfoMaker& m, GameObject* parent, const char* name, const char* caption, float x,
                                  bool kind)
{
    GameObject* panel = m.At(name, parent, x, kPanelY);
    m.Picture("PanelFrame", panel, "panel", 0, 0, kPanelWidth, kPanelHeight, kInfoDepth, kInfoPanel);
    m.Text("Caption", panel, 0, kPanelHeight / 2 - 20, 18, caption, Color(0.75f, 0.82f, 0.95f, 1), kInfoDepth + 1);
    // The card on a panel of its own in front of the screen's: its frame, icon and level draw over
    // its back and picture (on a panel of theirs, behind the card's and in front of the screen's).
    // Draw calls sort by their distance from the camera, not by their widgets' depth, and the
    // picture, a material of its own, is a draw call of its own.
    GameObject* cardObj = m.At("Card", panel, 0, 50);
    Place(cardObj, Vector3f(0, 50, -2), Vector3f(1, 1, 1));
    m.scene.Behaviour<zunda::UIPanel>(cardObj);
    constexpr float kCardWidth = 150, kCardHeight = 200;
    m.Picture("ElementIcon", cardObj, "propertyCon_M_fire", -kCardWidth / 2 + 12, kCardHeight / 2 - 12, 36, 36,
              kInfoDepth + 6);
    m.Picture("Frame", cardObj, "cardM_frame_fire", 0, 0, kCardWidth + 12, kCardHeight + 12, kInfoDepth + 5);
    // The level after its caption in the element's colour on a dark badge, underlined in the same
    // colour.
    m.Picture("LevelBg", cardObj, "bar", 34, -kCardHeight / 2 + 4, 76, 28, kInfoDepth + 6,
              Color(0.08f, 0.1f, 0.16f, 1));
    m.Text("LevelCaption", cardObj, 14, -kCardHeight / 2 + 6, 14, "<@ui_matchinfo_lv>", kInfoLight, kInfoDepth + 7);
    m.Text("LabelLevel", cardObj, 46, -kCardHeight / 2 + 6, 18, "", kInfoLight, kInfoDepth + 7);
    m.Picture("SprLevel", cardObj, "white", 34, -kCardHeight / 2 - 6, 52, 3, kInfoDepth + 7);
    GameObject* bg = m.At("PanelBG", cardObj, 0, 0);
    Place(bg, Vector3f(0, 0, 1), Vector3f(1, 1, 1));
    m.scene.Behaviour<zunda::UIPanel>(bg);
    m.Picture("BgTexture", bg, "back_fire2", 0, 0, kCardWidth, kCardHeight, kInfoDepth + 2);
    AddPicture(m.scene, bg, "TexCard", Vector3f(0, 0, -0.5f), Vector3f(kCardWidth - 10, kCardHeight - 10, 1),
               kInfoDepth + 3);
    GameObject* clover = m.At("Clover", cardObj, kCardWidth / 2 - 14, kCardHeight / 2 - 14, false);
    m.Picture("Bg", clover, "panel", 0, 0, 34, 34, kInfoDepth + 6, Color(0.3f, 0.75f, 0.35f, 1));
    m.Text("Label", clover, 0, 0, 16, "", kInfoLight, kInfoDepth + 7);
    m.Picture("Type", cardObj, "txtimg_friend", 0, -kCardHeight / 2 - 22, 120, 20, kInfoDepth + 6,
              Color(1, 1, 1, kind ? 1.0f : 0.0f));
    GameObject* skill = m.At("SkillInfo", panel, 0, -110);
    m.Text("LabelName", skill, 0, 0, 18, "", kInfoGold, kInfoDepth + 2);
    zunda::UILabel* desc = m.Text("LabelDesc", skill, 0, -50, 14, "", kInfoLight, kInfoDepth + 2);
    desc->mMaxLineWidth = static_cast<int>(kPanelWidth) - 30;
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

// A team toggle: a dark face, lit while checked, with its caption.
zunda::UICheckbox* Toggle(InfoMaker& m, GameObject* parent, const char* name, const char* caption, float x,
                          bool checked)
{
    constexpr float kWidth = 130, kHeight = 44;
    GameObject* go = m.At(name, parent, x, 250);
    auto* box = static_cast<BoxCollider*>(m.scene.Component(go, ClassID(BoxCollider)));
    box->SetSize(Vector3f(kWidth, kHeight, 0));
    box->SetIsTrigger(true);
    auto* toggle = m.scene.Behaviour<zunda::UICheckbox>(go);
    toggle->startsChecked = checked;
    m.Picture("Face", go, "panel", 0, 0, kWidth, kHeight, kInfoDepth + 1, kInfoFrame);
    toggle->checkSprite = m.Picture("Checkmark", go, "panel", 0, 0, kWidth, kHeight, kInfoDepth + 2, kInfoButton);
    m.Text("Caption", go, 0, 0, 18, caption, kInfoLight, kInfoDepth + 3);
    toggle->radioButtonRoot = TransformOf(parent);
    return toggle;
}

// The top bar: its strip and, as the card screen's formation shows them, the capacity's caption,
// the shown team's capacity grade (or, for a rival whose grade is not told, the unknown grade's
// mark) and the capacity itself.
void TopBar(InfoMaker& m, GameObject* screenObj, game::MainBattleTeamFormationView* view)
{
    GameObject* top = m.scene.Object("TopInfo", true, screenObj);
    m.scene.Behaviour<game::SimpleComeOutBehaviour>(top);
    auto* topSlide = m.scene.Behaviour<zunda::TweenPosition>(top, false);
    topSlide->from = Vector3(0, 420, 0);
    topSlide->to = Vector3(0, 300, 0);
    topSlide->duration = 0.3f;
    view->m_ParentTopInfo = TransformOf(top);
    m.Picture("Bar", top, "bar", 0, 0, 1160, 44, kInfoDepth, kInfoFrame);
    GameObject* capacityIcons = m.At("TeamCapacity", top, 20, 0);
    m.Picture("CapacityIcon", capacityIcons, "RankMark_d", 0, 0, 34, 34, kInfoDepth + 2);
    m.Picture("Icon", capacityIcons, kUnknownRankSprite, 0, 0, 34, 34, kInfoDepth + 2, Color(1, 1, 1, 1), false);
    GameObject* capacity = m.At("Capacity", top, 20, 0);
    view->m_ParentCapacity = TransformOf(capacity);
    m.Text("Caption", capacity, -60, 0, 16, "<@ui_matchinfo_capacity>", Color(0.75f, 0.82f, 0.95f, 1), kInfoDepth + 2);
    m.Text("ValLabel", capacity, 50, 0, 20, "", kInfoGold, kInfoDepth + 2);
}
} // namespace

void BuildTeamPreviewCard(SceneObjects& scene, GameObject* root)
{
    auto* card = scene.Behaviour<game::SubScene_TeamPreview>(root);
    InfoMaker m{scene, BuildLevelArt(scene)};
    LevelBackdrop(m, root, "Cover", kInfoInFront, kInfoBackdrop);
    GameObject* screenObj = scene.Object("Screen", true, root);
    Place(screenObj, Vector3f(0, 0, kInfoInFront), Vector3f(1, 1, 1));
    scene.Behaviour<zunda::UIPanel>(screenObj);
    auto* view = scene.Behaviour<game::MainBattleTeamFormationView>(screenObj);
    // The view slides up into place, standing in front of the lobby all the way.
    auto* slideIn = scene.Behaviour<zunda::TweenPosition>(screenObj, false);
    slideIn->from = Vector3(0, -720, kInfoInFront);
    slideIn->to = Vector3(0, 0, kInfoInFront);
    slideIn->duration = 0.3f;
    card->m_TeamFormationView = view;

    // The pitch's halves, the team switch buttons either side of the index dots under it, on a
    // panel of their own a little behind the screen's: the thumbnails, of another atlas, draw over
    // them (draw calls go back to front by their distance from the camera).
    constexpr float kPitchBehind = 0.25f;
    GameObject* back = m.At("Back", screenObj, 0, 0);
    Place(back, Vector3f(0, 0, kPitchBehind), Vector3f(1, 1, 1));
    scene.Behaviour<zunda::UIPanel>(back);
    view->m_ParentBack = TransformOf(back);
    GameObject* bg = m.At("BG", back, 0, 0);
    PitchHalf(m, bg, "GroundUser", kGrassUser, true);
    PitchHalf(m, bg, "GroundRival", kGrassRival, false);
    constexpr float kDotsY = -262;
    m.Face(m.At("BtnLeft", back, -120, kDotsY), screenObj, "TeamChangeLeftBtnClick", "<", 56, 40, kInfoPanel);
    m.Face(m.At("BtnRight", back, 120, kDotsY), screenObj, "TeamChangeRightBtnClick", ">", 56, 40, kInfoPanel);
    GameObject* dots = m.At("FormationIndex", back, 0, kDotsY);
    for (int i = 0; i < 5; ++i)
    {
        GameObject* dot = m.At(("Index" + std::to_string(i)).c_str(), dots, -48.0f + 24.0f * static_cast<float>(i), 0);
        m.Picture("Off", dot, "panel", 0, 0, 14, 14, kInfoDepth, Color(0.35f, 0.4f, 0.5f, 1));
        m.Picture("On", dot, "panel", 0, 0, 14, 14, kInfoDepth + 1, kInfoGold);
    }

    view->m_ParentUserCards = Lines(scene, screenObj, "UserCards", true);
    view->m_ParentRivalCards = Lines(scene, screenObj, "RivalCards", false);

    TopBar(m, screenObj, view);
    view->m_ParentLeftPanel = CardPanel(m, screenObj, "LeftPanel", "<@ui_matchinfo_ace>", -kPanelX, false);
    view->m_ParentRightPanel = CardPanel(m, screenObj, "RightPanel", "<@ui_matchinfo_support>", kPanelX, true);
    GameObject* toggles = scene.Object("Toggles", true, screenObj);
    view->m_BtnCheckUserTeam = Toggle(m, toggles, "BtnUser", "<@ui_matchinfo_my_team>", -80, true);
    view->m_BtnCheckRivalTeam = Toggle(m, toggles, "BtnRival", "<@ui_matchinfo_rival>", 80, false);
    PaintedWeather(
        m, screenObj, screenObj, Vector3f(380, 250, 0), Vector3f(330, 150, 0),
        {view->m_MatchWeather, view->m_MatchWeatherInfoDetail, view->TwPosWeatherDetail, view->LabelWeatherEffect});
    // The comeback buff's badge left of the toggles, shown when a special match grants it.
    GameObject* revision = m.At("RevisionMatch", screenObj, -330, 250, false);
    view->m_ParentRevisionMatch = TransformOf(revision);
    m.Picture("Bg", revision, "panel", 0, 0, 200, 40, kInfoDepth + 1, Color(0.55f, 0.3f, 0.8f, 1));
    m.Text("Label", revision, 0, 0, 16, "", kInfoLight, kInfoDepth + 2);
    Button(scene, revision, screenObj, "RevisionMatchBtnClick", 200, 40);
    // The start button: its face, caption and ball; the restricted face, over them, takes their place
    // when the match's entry restriction shows.
    constexpr float kStartWidth = 220, kStartHeight = 70;
    GameObject* start = m.At("BtnStart", screenObj, kPanelX, -270);
    Button(scene, start, screenObj, "StartBtnClick", kStartWidth, kStartHeight);
    view->SprStart =
        m.Picture("SprStart", start, "panel", 0, 0, kStartWidth, kStartHeight, kInfoDepth + 2, kInfoButton);
    // The caption left of the middle, a ball right of it: the middle, where a finger lands, shows
    // the face.
    m.Text("Caption", start, -45, 0, 26, "<@ui_matchinfo_start>", kInfoLight, kInfoDepth + 3);
    m.Picture("Ball", start, "ball", 62, 0, 40, 40, kInfoDepth + 3);
    GameObject* restrict = m.At("ParentRestrict", start, 0, 0, false);
    view->ParentRestrict = TransformOf(restrict);
    m.Picture("Face", restrict, "panel", 0, 0, kStartWidth, kStartHeight, kInfoDepth + 4, Color(0.3f, 0.32f, 0.38f, 1));
    view->LabelRestrictMatch = m.Text("LabelRestrictMatch", restrict, 0, 0, 16, "", kInfoLight, kInfoDepth + 5);
    m.Face(m.At("BtnPrev", screenObj, -500, 300), screenObj, "PrevBtnClick", "<@ui_management_select_back>", 110, 38,
           kInfoPanel, kInfoDepth + 2);

    // The black panel the match start shows over the lobby while the match loads: on a panel of
    // its own in front of everything.
    GameObject* black = m.At("BlackPanel", root, 0, 0, false);
    Place(black, Vector3f(0, 0, kInfoInFront - 10), Vector3f(1, 1, 1));
    scene.Behaviour<zunda::UIPanel>(black);
    m.Picture("Black", black, "white", 0, 0, 2000, 2 * kPatchScreenHeight, kInfoDepth, Color(0, 0, 0, 1));
    card->m_BlackPanel = SceneObjects::Handle<KestoEngine::GameObject>(black);
}

GameObject* BuildCardThumbPrefab(SceneObjects& scene, bool support, zunda::UIAtlas* atlas, zunda::UIFont* font)
{
    GameObject* root = scene.Object(support ? "CardThumbFriend" : "CardThumb", true);
    // The card's frame round its picture, a hollow rim: light for the player's own cards, gold for
    // the support.
    PatchScreen art;
    art.atlas = atlas;
    art.font = font;
    AddSprite(scene, art, scene.Object("SprFrame", true, root), "panel", Vector3f(0, 0, kThumbMarksInFront),
              Vector3f(kThumbFrameWidth, kThumbFrameHeight, 1), 1,
              support ? KestoEngine::Color(0.96f, 0.78f, 0.28f, 1) : KestoEngine::Color(0.82f, 0.86f, 0.92f, 1))
        ->mFillCenter = false;
    game::MenuCardThumbBase* thumb =
        support ? static_cast<game::MenuCardThumbBase*>(scene.Behaviour<game::MenuCardThumbFriend>(root))
                : scene.Behaviour<game::MenuCardThumb>(root);
    // The card's picture inside the frame's rim: the view names its sprite (of the season's thumbnail
    // atlas, or inside a match the battle atlas). Its atlas draws in a call of its own, which goes
    // before the screens' atlas's (the frame, the badges, the rarity stars the view lays over it)
    // by standing farther from the camera.
    thumb->SprTexCard = Sprite(scene, "SprTexCard", root);
    Place(SceneObjects::ObjectOf(thumb->SprTexCard.Get()), Vector3f(0, 0, kThumbPictureInFront),
          Vector3f(kThumbPictureWidth, kThumbPictureHeight, 1));
    thumb->SprTexCard->mDepth = 2;
    // The card's level ("Lv.10", which the thumbnail writes) in dark on the frame's top rim, between
    // the ace mark's corner and the weather badge's; its font draws in a call of its own, nearer the
    // camera than the frame's.
    constexpr int kLevelSize = 13;
    constexpr float kLevelY = 41;
    thumb->LabelLevel = AddLabelOf<zunda::UILabel>(scene, art, scene.Object("LabelLevel", true, root), "",
                                                   Vector3f(0, kLevelY, kThumbTextsInFront), kLevelSize, 0, 5,
                                                   KestoEngine::Color(0.1f, 0.1f, 0.14f, 1));
    // The moving mode's decoration: a bright rim round the frame (hollow as the frame), hidden at
    // rest, with its animated glow and the notice over the card that blinks with it.
    GameObject* moving = scene.Object("MovingParent", false, root);
    Place(moving, Vector3f(0, 0, kThumbMarksInFront), Vector3f(1, 1, 1));
    AddSprite(scene, art, scene.Object("Rim", true, moving), "panel", Vector3f(0, 0, 0),
              Vector3f(kThumbFrameWidth + 10, kThumbFrameHeight + 10, 1), 0, KestoEngine::Color(0.35f, 0.9f, 1.0f, 1))
        ->mFillCenter = false;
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
    // The notice: a yellow pill over the card saying what a tap does now, which blinks.
    GameObject* notice = scene.Object("MovingNotice", true, moving);
    Place(notice, Vector3f(0, 58, 0), Vector3f(1, 1, 1));
    AddSprite(scene, art, scene.Object("Plate", true, notice), "bar", Vector3f(0, 0, 0), Vector3f(70, 18, 1), 4,
              KestoEngine::Color(1.0f, 0.95f, 0.4f, 1));
    // Its caption's font draws in a call of its own, which goes after the pill's (and the card
    // picture's) by standing nearer the camera.
    AddLabelOf<game::UIStaticLabel>(scene, art, scene.Object("Label", true, notice), "<@ui_thumb_moving_notice>",
                                    Vector3f(0, 0, kThumbTextsInFront - kThumbMarksInFront), 14, 0, 5,
                                    KestoEngine::Color(0.12f, 0.1f, 0.05f, 1));
    thumb->MovingNoticeLabelObj = SceneObjects::Handle<KestoEngine::GameObject>(notice);
    // The badge of a card immune to the match's weather, in the top right corner.
    GameObject* immunity = scene.Object("WeatherImmunity", false, root);
    Place(immunity, Vector3f(0, 0, kThumbMarksInFront), Vector3f(1, 1, 1));
    thumb->ParentWeatherImmunity = TransformOf(immunity);
    thumb->SprWeatherImmunity = AddSprite(scene, art, scene.Object("Icon", true, immunity), "weatherCon_0",
                                          Vector3f(34, 38, 0), Vector3f(18, 18, 1), 3);
    // The chain icons on the frame's bottom rim, one per effect kind, laid out when shown: under the
    // rarity stars, which stand on the picture's lower edge.
    GameObject* chains = scene.Object("ChainEff", true, root);
    Place(chains, Vector3f(-36, -41, kThumbMarksInFront), Vector3f(1, 1, 1));
    auto* grid = scene.Behaviour<zunda::UIGrid>(chains);
    grid->cellWidth = 14.0f;
    grid->hideInactive = true;
    thumb->ChainEffGrid = grid;
    for (int e = static_cast<int>(game::eCnEffect::AFF); e <= static_cast<int>(game::eCnEffect::FOE); ++e)
    {
        const auto effect = static_cast<game::eCnEffect>(e);
        AddSprite(scene, art, scene.Object(EnumName(effect), false, chains),
                  game::spritenames::ChainEffIcon(effect, true, true)->ToUTF8().c_str(), Vector3f(0, 0, 0),
                  Vector3f(12, 12, 1), 3);
    }
    if (!support)
    {
        // The ace mark: a gold corner, shown on the ace.
        GameObject* ace = scene.Object("AceMark", false, root);
        AddSprite(scene, art, ace, "panel", Vector3f(-36, 38, kThumbMarksInFront), Vector3f(18, 18, 1), 3,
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
