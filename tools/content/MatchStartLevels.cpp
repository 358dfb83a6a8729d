#include "tools/content/MatchStartLevels.h"

#include <string>

#include "Runtime/Dynamics/BoxCollider.h"
#include "scripting-api/gameobjects/Transform.h"
#include "game/lobby/MatchWeather.h"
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

const char* const kChapterNames[] = {"FREE", "NORMAL", "SPECIAL", "COLOSSEUM", "LEAGUE", "ARENA"};
const char* const kSpecialNames[] = {"DAILY", "EVENT", "BOSS", "RIVAL", "LIMIT", "EXP", "SPECIAL", "QUEST"};

// One battle panel with its go button (to the popup's hand-over).
template <class Panel>
Panel* BattlePanel(SceneObjects& scene, GameObject* parent, const char* name, GameObject* screen, GameObject*& go)
{
    go = scene.Object(name, false, parent);
    auto* panel = scene.Behaviour<Panel>(go);
    GameObject* goBtn = scene.Object("BtnGo", true, go);
    Place(goBtn, Vector3f(300, -250, 0), Vector3f(1, 1, 1));
    Button(scene, goBtn, screen, "BattleGoButtonClick", 200, 80);
    panel->BattleGoBtnObject = Handle<KestoEngine::GameObject>(goBtn);
    return panel;
}
} // namespace

void BuildMatchInfoCard(SceneObjects& scene, GameObject* root)
{
    auto* card = scene.Behaviour<game::SubScene_MatchInfo>(root);
    GameObject* screenObj = scene.Object("Screen", true, root);
    auto* info = scene.Behaviour<game::MainMatchInfo>(screenObj);
    card->m_MainMatchInfo = info;

    GameObject* titles = scene.Object("ParentTitleMatchType", true, screenObj);
    Place(titles, Vector3f(0, 280, 0), Vector3f(1, 1, 1));
    info->ParentTitleMatchType = TransformOf(titles);
    for (const char* name : kChapterNames)
    {
        GameObject* title = scene.Object(name, false, titles);
        Sprite(scene, "Sprite", title);
        if (std::string(name) == "SPECIAL")
            for (const char* kind : kSpecialNames)
                scene.Object(kind, false, title);
    }
    scene.Object("HELL", false, titles);
    info->LabelName = Label(scene, "LabelName", screenObj);
    info->LabelRemainTime = Label(scene, "LabelRemainTime", screenObj);

    GameObject* restrict = scene.Object("ParentRestrictMatch", false, screenObj);
    info->ParentRestrictMatch = TransformOf(restrict);
    GameObject* restrictInfo = scene.Object("ParentInfo", true, restrict);
    Label(scene, "Label", restrictInfo);
    Sprite(scene, "SprOver", restrictInfo);
    Sprite(scene, "SprUnder", restrictInfo);

    GameObject* drop = scene.Object("ParentDrop", true, screenObj);
    info->ParentDrop = TransformOf(drop);
    GameObject* prev = scene.Object("BtnPrev", true, drop);
    Button(scene, prev, screenObj, "DropPrevBtnClick", 60, 100);
    info->SprPrevBtnBg = Sprite(scene, "SprBg", prev);
    info->SprPrevBtnArrow = Sprite(scene, "SprArrow", prev);
    GameObject* next = scene.Object("BtnNext", true, drop);
    Button(scene, next, screenObj, "DropNextBtnClick", 60, 100);
    info->SprNextBtnBg = Sprite(scene, "SprBg", next);
    info->SprNextBtnArrow = Sprite(scene, "SprArrow", next);

    GameObject* story = scene.Object("BtnStory", true, screenObj);
    Button(scene, story, screenObj, "StoryButtonClick");
    info->StoryBtnObject = Handle<KestoEngine::GameObject>(story);
    GameObject* home = scene.Object("BtnHome", true, screenObj);
    Button(scene, home, screenObj, "HomeButtonClick");
    info->HomeBtnObject = Handle<KestoEngine::GameObject>(home);
    GameObject* storyPopup = scene.Object("PopupStoryEvent", false, screenObj);
    game::StoryEventPopup* storyList = scene.Behaviour<game::StoryEventPopup>(storyPopup);
    info->PopupStoryEvent = storyList;
    storyList->m_MatchInfo = info;
    storyList->LabelMain = Label(scene, "LabelMain", storyPopup);
    Button(scene, scene.Object("BtnClose", true, storyPopup), screenObj, "StoryEventCloseBtnClick");
    // Two item slots, each with its title and its button.
    for (int32_t i = 0; i < 2; ++i)
    {
        GameObject* slot = scene.Object(i == 0 ? "StoryEventItem0" : "StoryEventItem1", false, storyPopup);
        game::StoryEventPopupItem* item = scene.Behaviour<game::StoryEventPopupItem>(slot);
        item->Label = Label(scene, "Label", slot);
        GameObject* btn = scene.Object("Btn", true, slot);
        Button(scene, btn, slot, "StoryEventItemBtnClick", 200, 60);
        item->BtnCollider = SceneObjects::Handle<KestoEngine::BoxCollider>(btn->QueryComponent<BoxCollider>());
        item->SprBtn = Sprite(scene, "SprBtn", btn);
        item->LabelBtn = Label(scene, "LabelBtn", btn);
        (*storyList->StoryEventPopupItemList)[i] = item;
    }

    Weather(scene, screenObj, info->MatchWeatherInfo, info->MatchWeatherInfoDetail, info->TwPosWeatherDetail,
            info->LabelWeatherEffect, screenObj);
    GameObject* aceObj = scene.Object("PanelTexCard", true, screenObj);
    info->PanelTexCard = scene.Behaviour<zunda::UIPanel>(aceObj);
    info->TexCard = scene.Behaviour<zunda::UITexture>(scene.Object("TexCard", true, aceObj));
    info->TexMap = scene.Behaviour<zunda::UITexture>(scene.Object("TexMap", true, screenObj));

    GameObject* battle = scene.Object("ParentBattleInfo", true, screenObj);
    info->ParentBattleInfo = TransformOf(battle);
    GameObject* freeObj = nullptr;
    auto* free = BattlePanel<game::MatchInfoBattleFREE>(scene, battle, "FREE", screenObj, freeObj);
    free->LabelST = Label(scene, "LabelST", freeObj);
    GameObject* stars = scene.Object("ParentStars", true, freeObj);
    free->ParentStars = TransformOf(stars);
    for (int i = 0; i < 3; ++i)
        scene.Object(("Star" + std::to_string(i)).c_str(), false, stars);
    free->arMission = game::MatchInfoBattleFREE::MissionArray::New(game::MatchInfoBattleFREE::c_nMissionCount);
    // The three rows one under another, the claim-all button below them, beside the go button.
    for (int i = 0; i < game::MatchInfoBattleFREE::c_nMissionCount; ++i)
    {
        GameObject* row = scene.Object(("Mission" + std::to_string(i)).c_str(), true, freeObj);
        Place(row, Vector3f(-60, 120 - 90 * static_cast<float>(i), 0), Vector3f(1, 1, 1));
        (*free->arMission)[i] = BuildMissionRow(scene, row);
    }
    GameObject* allReceive = scene.Object("BtnAllReceive", true, freeObj);
    Place(allReceive, Vector3f(60, -250, 0), Vector3f(1, 1, 1));
    Button(scene, allReceive, freeObj, "AllReceiveBtnClick", 200, 80);
    GameObject* normalObj = nullptr;
    auto* normal = BattlePanel<game::MatchInfoBattleNORMAL>(scene, battle, "NORMAL", screenObj, normalObj);
    normal->LabelST = Label(scene, "LabelST", normalObj);
    normal->LabelWin = Label(scene, "LabelWin", normalObj);
    normal->LabelDraw = Label(scene, "LabelDraw", normalObj);
    normal->LabelLose = Label(scene, "LabelLose", normalObj);
    GameObject* specialObj = nullptr;
    auto* special = BattlePanel<game::MatchInfoBattleSPECIAL>(scene, battle, "SPECIAL", screenObj, specialObj);
    special->LabelST = Label(scene, "LabelST", specialObj);
    special->LabelInfo = Label(scene, "LabelInfo", specialObj);
    GameObject* colosseumObj = nullptr;
    auto* colosseum = BattlePanel<game::MatchInfoBattleCOLOSSEUM>(scene, battle, "COLOSSEUM", screenObj, colosseumObj);
    colosseum->ParentRank = TransformOf(scene.Object("ParentRank", true, colosseumObj));
    colosseum->LabelBP = Label(scene, "LabelBP", colosseumObj);
    colosseum->LabelRank = Label(scene, "LabelRank", colosseumObj);
    colosseum->LabelRankTitle = Label(scene, "LabelRankTitle", colosseumObj);
    GameObject* leagueObj = nullptr;
    auto* league = BattlePanel<game::MatchInfoBattleLEAGUE>(scene, battle, "LEAGUE", screenObj, leagueObj);
    league->LabelLeagueGlobe = Label(scene, "LabelLeagueGlobe", leagueObj);
    league->LabelLeaguePoint = Label(scene, "LabelLeaguePoint", leagueObj);
    league->LabelLeague = Label(scene, "LabelLeague", leagueObj);
    league->SprLeague = Sprite(scene, "SprLeague", leagueObj);
    GameObject* arenaObj = nullptr;
    auto* arena = BattlePanel<game::MatchInfoBattleARENA>(scene, battle, "ARENA", screenObj, arenaObj);
    arena->LabelArenaGlobe = Label(scene, "LabelArenaGlobe", arenaObj);
    arena->LabelArenaVictories = Label(scene, "LabelArenaVictories", arenaObj);
    GameObject* pvpObj = nullptr;
    BattlePanel<game::MatchInfoBattlePVP>(scene, battle, "PVP", screenObj, pvpObj);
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
