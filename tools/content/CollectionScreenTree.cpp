#include "tools/content/CollectionScreenTree.h"

#include <string>

#include "game/lobby/CollectionListCharacter.h"
#include "game/lobby/CollectionListItem.h"
#include "game/lobby/CollectionPanel.h"
#include "game/lobby/CollectionPopupBehaviour.h"
#include "game/lobby/ItemColInfo.h"
#include "game/lobby/ItemCollectionSet.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tools/content/ButtonIcons.h"
#include "tools/content/LevelMaker.h"
#include "tools/content/PanelTree.h"
#include "tools/content/PatchScreen.h"
#include "tools/content/StoneViewTree.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenScale.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UICheckbox.h"
#include "zunda/UIDragPanelContents.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"
#include "zunda/UITable.h"
#include "zunda/UITexture.h"

namespace content
{
namespace
{
using KestoEngine::Color;

constexpr float kScreenInFront = -50;
constexpr int kBackDepth = 2;
constexpr int kControlDepth = 3;
constexpr int kTextDepth = 6;
constexpr float kRowWidth = 940;
constexpr float kCellStep = 96;
constexpr float kCellSize = 80;
constexpr int kCellsPerLine = 7;
constexpr int kItemCollectionRows = 2;
constexpr int kStoneSlots = 4;
constexpr int kPopupStones = 6;
constexpr float kFade = 0.2f;
const Color kBackdrop(0.1f, 0.12f, 0.18f, 1);
const Color kBody(0.18f, 0.22f, 0.3f, 1);
const Color kRow(0.26f, 0.3f, 0.4f, 1);
const Color kControl(0.36f, 0.44f, 0.58f, 1);
const Color kCell(0.85f, 0.85f, 0.9f, 1);
const Color kMark(0.95f, 0.75f, 0.25f, 1);
const Color kGauge(0.95f, 0.4f, 0.55f, 1);
constexpr float kGaugeHeight = 8;
// The affection gauge under a cell: a heart at the cell's left edge, the bar over the rest.
constexpr float kAffectionHeartSize = 14;
constexpr float kAffectionHeartX = (kAffectionHeartSize - kCellSize) / 2;
constexpr float kAffectionBarWidth = kCellSize - kAffectionHeartSize - 2;
constexpr float kAffectionBarX = (kCellSize - kAffectionBarWidth) / 2;

// Every tween of the book runs on the game's time (scaled with it), as its screens' motions do.

// The tabs in the order they stand, each with its caption.
struct Tab
{
    const char* name;
    const char* caption;
    brask::Ref<zunda::UICheckbox> game::CollectionPanel::*field;
};
constexpr Tab kTabs[] = {
    {"FireTab", "<@ui_collection_tab_fire>", &game::CollectionPanel::m_FireRadioBtn},
    {"ElectricTab", "<@ui_collection_tab_electric>", &game::CollectionPanel::m_ElectricRadioBtn},
    {"WindTab", "<@ui_collection_tab_wind>", &game::CollectionPanel::m_WindRadioBtn},
    {"LightTab", "<@ui_collection_tab_light>", &game::CollectionPanel::m_LightRadioBtn},
    {"DarknessTab", "<@ui_collection_tab_dark>", &game::CollectionPanel::m_DarknessRadioBtn},
    {"SpecialTab", "<@ui_collection_tab_special>", &game::CollectionPanel::m_SpecialRadioBtn},
    {"VornStoneTab", "<@ui_collection_tab_stones>", &game::CollectionPanel::m_VornStoneRadioBtn},
};

class Tree : public PanelTree
{
public:
    Tree(SceneObjects& scene, const PatchScreen& art) : PanelTree(scene, art, kTextDepth), m_Maker(scene, art) {}

    LevelMaker& Maker() { return m_Maker; }
    template <class T> T* On(GameObject* go, bool enabled = true) { return m_Scene.Behaviour<T>(go, enabled); }
    static KestoEngine::GameObject* Handle(GameObject* go) { return SceneObjects::Handle<KestoEngine::GameObject>(go); }

    // A sprite of the atlas on its own object, placed by the sprite; the object is handed back.
    GameObject* Mark(GameObject* parent, const char* name, float x, float y, float w, float h, const Color& colour,
                     int depth = kControlDepth, bool active = true, zunda::UISprite** made = nullptr)
    {
        GameObject* go = m_Scene.Object(name, active, parent);
        zunda::UISprite* sprite =
            AddSprite(m_Scene, m_Art, go, "panel", Vector3f(x, y, 0), Vector3f(w, h, 1), depth, colour);
        if (made != nullptr)
            *made = sprite;
        return go;
    }
    zunda::UISprite* Picture(GameObject* parent, const char* name, float x, float y, float w, float h,
                             const Color& colour, int depth)
    {
        zunda::UISprite* sprite = nullptr;
        Mark(parent, name, x, y, w, h, colour, depth, true, &sprite);
        return sprite;
    }
    // A button of the row: its background and caption, its tap sending `handler` to `receiver`.
    GameObject* Button(GameObject* parent, const char* name, const char* caption, float x, float y, float w,
                       GameObject* receiver, const char* handler)
    {
        GameObject* go = Obj(name, parent, x, y);
        Panel(go, "Background", w, 44, kControlDepth, kControl);
        Label(go, "Label", caption, 0, 0, 18);
        Tap(go, w, 44, receiver, handler, -1);
        return go;
    }
    // An alpha group over what lies under `go`, played by the row.
    game::TweenAlphaGroup* Group(GameObject* go, float from, float to, float duration)
    {
        auto* group = On<game::TweenAlphaGroup>(go, false);
        group->from = from;
        group->to = to;
        group->duration = duration;
        group->ignoreTimeScale = false;
        return group;
    }
    zunda::TweenAlpha* Fade(GameObject* go, float from, float to)
    {
        auto* fade = On<zunda::TweenAlpha>(go, false);
        fade->from = from;
        fade->to = to;
        fade->duration = kFade;
        fade->ignoreTimeScale = false;
        return fade;
    }

    // One character cell: its thumbnail over a frame, the evolution mark and the affection gauge.
    game::CollectionListCharacter* Cell(GameObject* parent, int index, float x, float y)
    {
        GameObject* go = Obj(("Char" + std::to_string(index)).c_str(), parent, x, y);
        auto* cell = On<game::CollectionListCharacter>(go);
        GameObject* picture = Obj("CharImg", go);
        cell->m_CharImgParentObj = Handle(picture);
        Mark(picture, "Frame", 0, 0, kCellSize + 6, kCellSize + 6, kCell, kControlDepth);
        cell->m_CharImg = Picture(picture, "Img", 0, 0, kCellSize, kCellSize, Color(1, 1, 1, 1), kControlDepth + 1);
        GameObject* evolution = Obj("Evolution", go, 30, 30);
        cell->m_EvolutionSpot = Picture(evolution, "Spot", 0, 0, 14, 14, kMark, kControlDepth + 2);
        cell->m_EvolutionLabel = Label(evolution, "Label", "<@ui_collection_evolution>", 0, -14, 12);
        GameObject* affection = Obj("Affection", go, 0, -48);
        cell->m_AffectionParentObj = Handle(affection);
        // The gauge a thin bar of the plain sprite: the rounded panel's corners would make an
        // 8-unit bar a plate as high as a name's. A heart at its left end tells what it measures,
        // an empty bar (no affection yet) among them.
        AddButtonIcon(m_Scene, m_Art, affection, kIconStamina, Vector3f(kAffectionHeartX, 0, 0), kAffectionHeartSize,
                      kControlDepth + 2, kGauge);
        AddSprite(m_Scene, m_Art, m_Scene.Object("GaugeBg", true, affection), "white", Vector3f(kAffectionBarX, 0, 0),
                  Vector3f(kAffectionBarWidth, kGaugeHeight, 1), kControlDepth + 1, kControl);
        GameObject* gaugeObj = m_Scene.Object("Gauge", true, affection);
        zunda::UISprite* gauge = AddSprite(m_Scene, m_Art, gaugeObj, "white", Vector3f(kAffectionBarX, 0, 0),
                                           Vector3f(kAffectionBarWidth, kGaugeHeight, 1), kControlDepth + 2, kGauge);
        gauge->set_type(zunda::UISprite::Type::Filled);
        gauge->set_fillDirection(zunda::UISprite::FillDirection::Horizontal);
        cell->m_AffectionGauge = gauge;
        auto* pulse = On<zunda::TweenScale>(gaugeObj, false);
        pulse->from = KestoEngine::Vector3(1, 1, 1);
        pulse->to = KestoEngine::Vector3(1.1f, 1.4f, 1);
        pulse->duration = 0.5f;
        pulse->style = zunda::UITweener::Style::PingPong;
        pulse->ignoreTimeScale = false;
        cell->m_TwAffectionGauge = pulse;
        cell->m_AffectionLabel = Label(affection, "Label", "", 0, 12, 14);
        // The touch's own click reaches the cell's handler; a button message "OnClick" to
        // itself would only send it a second time.
        Touch(go, kCellSize, kCellSize, -1);
        On<zunda::UIDragPanelContents>(go);
        return cell;
    }

    // The row template with every part the row draws, under a hidden holder.
    GameObject* RowTemplate(GameObject* parent)
    {
        GameObject* row = Obj("CollectionListItem", Obj("Prefabs", parent, 0, 0, false));
        auto* item = On<game::CollectionListItem>(row);
        Panel(row, "Bg", kRowWidth, 236, kBackDepth + 1, kRow);
        Touch(row, kRowWidth, 236, 1);
        On<zunda::UIDragPanelContents>(row);
        item->m_TitleLabel = Label(row, "Title", "", -300, 100, 22);
        Button(row, "StoryBtn", "<@ui_collection_story>", -60, 100, 110, row, "OnClickStoryBtn");

        GameObject* cells = Obj("Characters", row, -400, 40);
        item->m_TwAlphaCharacters = Group(cells, 1, 0, 0.15f);
        for (int i = 0; i < game::CollectionListItem::CntPerPage; ++i)
            item->m_Characters->Add(Cell(cells, i, kCellStep * static_cast<float>(i % kCellsPerLine),
                                         -112.0f * static_cast<float>(i / kCellsPerLine)));
        item->m_Endline2 = Handle(Mark(row, "Endline2", -110, -116, 680, 3, kControl, kControlDepth, false));

        GameObject* pages = Obj("Page", row, 360, -90, false);
        item->m_PageObj = Handle(pages);
        item->m_PrevPageBtn = On<zunda::UIButton>(Button(pages, "PrevBtn", "<", -70, 0, 50, row, "OnClickPrevPageBtn"));
        item->m_NextPageBtn = On<zunda::UIButton>(Button(pages, "NextBtn", ">", 70, 0, 50, row, "OnClickNextPageBtn"));
        item->m_PageLabel = Label(pages, "Label", "", 0, 0, 18);

        GameObject* reward = Obj("Reward", row, 360, 20);
        item->m_RewardParentObj = Handle(reward);
        GameObject* body = Obj("Body", reward);
        item->m_RewardIcon = Picture(body, "Icon", -40, 30, 32, 32, Color(1, 1, 1, 1), kTextDepth);
        item->m_RewardValueLabel = Label(body, "Value", "", 20, 30, 20);
        item->m_RewardBodyTw = Group(body, 1, 1, 0.5f);
        GameObject* text = Obj("Text", reward, 0, -20);
        Label(text, "Label", "<@ui_collection_get>", 0, 0, 20);
        item->m_RewardTxtTw = Group(text, 0, 1, 0.6f);
        GameObject* effect = Obj("CompleteEff", reward, 0, -20);
        Mark(effect, "Glow", 0, 0, 140, 40, kMark, kControlDepth + 1);
        item->m_RewardCompleteEffTw = Group(effect, 1, 0, 0.6f);
        Button(reward, "GetBtn", "", 0, -20, 140, row, "OnClickGetBtn");
        item->m_GetCheckObj =
            Handle(Mark(reward, "GetCheck", 60, 30, 24, 24, Color(0.5f, 1, 0.4f, 1), kControlDepth + 2, false));
        // Along the row's foot, inside its background.
        item->m_CompleteLabel = Label(row, "Complete", "", 100, -106, 16);
        return row;
    }

    // A tab button under the radio root, its check mark shown while checked.
    zunda::UICheckbox* TabButton(GameObject* tabs, const char* name, const char* caption, float x)
    {
        GameObject* go = Obj(name, tabs, x, 0);
        Panel(go, "Background", 120, 50, kControlDepth, kControl);
        Label(go, "Label", caption, 0, 0, 18);
        Touch(go, 120, 50);
        auto* box = On<zunda::UICheckbox>(go);
        box->checkSprite = AddSprite(m_Scene, m_Art, m_Scene.Object("Checkmark", true, go), "panel",
                                     Vector3f(0, -22, 0), Vector3f(110, 6, 1), kControlDepth + 1, kMark);
        box->radioButtonRoot = SceneObjects::Handle<KestoEngine::Transform>(tabs->GetTransformPtr());
        box->startsChecked = false;
        box->mChecked = false;
        return box;
    }

    // One item-collection row of a stone grid: four stone slots that tap to the popup.
    void StoneRow(GameObject* grid, int index)
    {
        GameObject* go = Obj(("Row" + std::to_string(index)).c_str(), grid);
        auto* set = On<game::ItemCollectionSet>(go);
        set->m_ItemColInfos = game::ItemCollectionSet::SlotArray::New(kStoneSlots);
        for (int i = 0; i < kStoneSlots; ++i)
        {
            GameObject* slot = Obj(("Item" + std::to_string(i)).c_str(), go, 70.0f * static_cast<float>(i), 0);
            auto* info = On<game::ItemColInfo>(slot);
            info->m_VornStone = stoneview::StoneViewTree(m_Maker, Obj("VornStone", slot), 56.0f, kControlDepth);
            Tap(slot, 60, 60, slot, "OnClickItemCollection", -1);
            (*set->m_ItemColInfos)[i] = info;
        }
    }
    zunda::UIGrid* StoneGrid(GameObject* page, const char* name, const char* caption, float x)
    {
        // The caption stands beside the grid: the grid's children are its rows alone.
        Label(page, (std::string(name) + "Caption").c_str(), caption, x + 100, 170, 20);
        GameObject* go = Obj(name, page, x, 120);
        auto* grid = On<zunda::UIGrid>(go);
        grid->cellHeight = 80;
        grid->cellWidth = 300;
        for (int i = 0; i < kItemCollectionRows; ++i)
            StoneRow(go, i);
        return grid;
    }

    game::VornStoneBehaviour* StoneView(GameObject* parent, const char* name, float x, float y, float size = 56)
    {
        return stoneview::StoneViewTree(m_Maker, Obj(name, parent, x, y), size, kTextDepth + 2);
    }
    game::StoneCollectionPopupBehaviour::StoneViewList* StoneViews(GameObject* parent, const char* prefix)
    {
        auto* views = game::StoneCollectionPopupBehaviour::StoneViewList::New();
        for (int i = 0; i < kPopupStones; ++i)
            views->Add(
                StoneView(parent, (prefix + std::to_string(i)).c_str(), -200.0f + 80.0f * static_cast<float>(i), -60));
        return views;
    }
    // The stone reference popup: a box per rarity, each with its top stone and the stones beside it.
    game::StoneCollectionPopupBehaviour* StonePopup(GameObject* parent)
    {
        GameObject* go = Obj("StoneCollectionPopup", parent, 0, 0, false);
        Place(go, Vector3f(0, 0, -20), Vector3f(1, 1, 1));
        Panel(go, "Bg", 640, 380, kTextDepth, kBody);
        auto* popup = On<game::StoneCollectionPopupBehaviour>(go);
        GameObject* common = Obj("Common", go, 0, 0, false);
        popup->m_CommonBox = Handle(common);
        popup->m_CmnTop = StoneView(common, "CmnTop", 0, 90, 90);
        popup->m_CmnTitle = Label(common, "Title", "", 0, 20, 20);
        popup->m_CmnStones = StoneViews(common, "Cmn");
        GameObject* rare = Obj("Rare", go, 0, 0, false);
        popup->m_RareBox = Handle(rare);
        popup->m_RareTop = StoneView(rare, "RareTop", 0, 90, 90);
        popup->m_RareTitle = Label(rare, "Title", "", 0, 20, 20);
        popup->m_RareStones = StoneViews(rare, "Rare");
        popup->m_RareCanUnique = AddLabelOf<game::UIStaticLabel>(
            m_Scene, m_Art, m_Scene.Object("CanUnique", true, rare), "", Vector3f(0, -130, 0), 16, 0, kTextDepth + 1);
        popup->m_RareUnique = StoneView(rare, "RareUnique", 200, 90);
        GameObject* unique = Obj("Unique", go, 0, 0, false);
        popup->m_UniqueBox = Handle(unique);
        popup->m_UniqueTop = StoneView(unique, "UniqueTop", 0, 90, 90);
        popup->m_UniqueRare = StoneView(unique, "UniqueRare", 0, -60);
        popup->m_UniqueBaseRare = Label(unique, "BaseRare", "", 0, -130, 16);
        GameObject* close = Obj("CloseBtn", go, 280, 160);
        Panel(close, "Background", 50, 50, kTextDepth + 1, kControl);
        Label(close, "Label", "<@ui_collection_close>", 0, 0, 20);
        Tap(close, 50, 50, go, "OnClickCloseBtn", -1);
        return popup;
    }

    // The story box: the collection's name and story over the leader's picture, one button.
    game::CollectionPopupBehaviour* StoryPopup(GameObject* parent)
    {
        GameObject* go = Obj("CollectionPopup", parent, 0, 0, false);
        Place(go, Vector3f(0, 0, -20), Vector3f(1, 1, 1));
        Panel(go, "Bg", 640, 400, kTextDepth, kBody);
        auto* box = On<game::CollectionPopupBehaviour>(go);
        auto* picture = On<zunda::UITexture>(Obj("CharImg", go, -200, 20), false);
        picture->set_depth(kTextDepth + 1);
        box->m_CharImgTexture = picture;
        box->m_TitleLabel = Label(go, "Title", "", 60, 160, 24);
        box->m_DescLabel = AddLabel(m_Scene, m_Art, m_Scene.Object("Desc", true, go), "", Vector3f(80, 20, 0), 18, 380,
                                    kTextDepth + 1);
        GameObject* yes = Obj("BtnYes", go, 0, -150);
        Panel(yes, "Background", 180, 50, kTextDepth + 1, kControl);
        box->m_YBtnLabel = Label(yes, "Label", "", 0, 0, 20);
        Tap(yes, 180, 50, go, "OnClickYesBtn", -1);
        return box;
    }

private:
    LevelMaker m_Maker;
};
} // namespace

void BuildCollectionCard(SceneObjects& scene, GameObject* root)
{
    auto* card = scene.Behaviour<game::SubScene_Collection>(root);
    PatchScreen art;
    art.atlas = BuildScreenAtlas(scene);
    art.font = BuildScreenFont(scene);
    Tree t(scene, art);

    // In front of the lobby it covers, on a panel of its own, so that its taps reach it first.
    GameObject* panelObj = t.Obj("CollectionPanel", root, 0, 0, false);
    Place(panelObj, Vector3f(0, 0, kScreenInFront), Vector3f(1, 1, 1));
    scene.Behaviour<zunda::UIPanel>(panelObj);
    // The backdrop fades in under its own object.
    GameObject* bg = t.Obj("Bg", panelObj);
    AddScreenBackdrop(scene, art, bg, kBackdrop);
    auto* panel = scene.Behaviour<game::CollectionPanel>(panelObj);
    card->m_CollectionPanel = panel;
    panel->m_BgTw = t.Fade(bg, 0, 1);

    GameObject* title = t.Obj("Title", panelObj, 0, 280);
    t.Label(title, "Label", "<@ui_collection_title>", -380, 0, 28);
    // The screen covers the lobby's navigation bar: its own back button at the title's right end
    // does what the bar's back (and the device's back key) does.
    t.Button(title, "BtnBack", "<@ui_collection_back>", 470, 4, 120, panelObj, "AppBackButtonClick");
    GameObject* tabs = t.Obj("Tabs", title, -300, -46);
    float x = 0;
    for (const Tab& tab : kTabs)
    {
        panel->*tab.field = t.TabButton(tabs, tab.name, tab.caption, x);
        x += 126;
    }
    GameObject* body = t.Obj("Body", panelObj, 0, -50);
    t.Panel(body, "Background", 1000, 500, kBackDepth, kBody);
    auto part = [&](GameObject* go, const Vector3f& from, const Vector3f& to) {
        t.Slide(go, from, to, 0.25f)->ignoreTimeScale = false;
        return t.On<game::SimpleComeOutBehaviour>(go);
    };
    panel->m_ComeOutObjList->Add(part(title, Vector3f(0, 420, 0), Vector3f(0, 280, 0)));
    panel->m_ComeOutObjList->Add(part(body, Vector3f(0, -720, 0), Vector3f(0, -50, 0)));

    // The rows' page: the scroll view clipped to the body, the table under it, the template beside.
    GameObject* scroll = t.Obj("ScrollPanel", body, 0, 0);
    auto* clip = scene.Behaviour<zunda::UIPanel>(scroll);
    clip->mClipping = zunda::UIDrawCall::Clipping::SoftClip;
    clip->mClipRange = KestoEngine::Vector4(0, 0, kRowWidth + 20, 480);
    auto* drag = scene.Behaviour<zunda::UIDraggablePanel>(scroll);
    drag->scale = KestoEngine::Vector3(0, 1, 0);
    panel->m_ScrollPanel = drag;
    panel->m_ScorllPanelTw = t.Fade(scroll, 0, 1);
    // The table lays its rows out from its top left corner: the clipped view's.
    GameObject* grid = t.Obj("Grid", scroll, -kRowWidth / 2, 238);
    auto* table = scene.Behaviour<zunda::UITable>(grid);
    table->columns = 1;
    table->sorted = true; // by the rows' names, which keep the list order
    table->padding = KestoEngine::Vector2(0, 6);
    panel->m_Grid = table;
    panel->m_CollectionListItemPrefab = Tree::Handle(t.RowTemplate(body));

    // The stone page: three grids of item-collection rows.
    GameObject* stones = t.Obj("VornStonePanel", body, 0, 0);
    panel->m_VornStonePanel = scene.Behaviour<zunda::UIPanel>(stones);
    panel->m_VornStonePanelTw = t.Fade(stones, 0, 1);
    panel->m_ItemGridCommon = t.StoneGrid(stones, "Common", "<@ui_collection_common>", -460);
    panel->m_ItemGridRare = t.StoneGrid(stones, "Rare", "<@ui_collection_rare>", -150);
    panel->m_ItemGridUnique = t.StoneGrid(stones, "Unique", "<@ui_collection_unique>", 160);

    panel->m_CollectionPopup = t.StoryPopup(panelObj);
    panel->m_StoneCollectionPopup = t.StonePopup(panelObj);
}
} // namespace content
