#include "tools/content/MailScreenTree.h"

#include <string>

#include "Runtime/Dynamics/BoxCollider.h"
#include "game/core/Util.h" // eRewardType
#include "game/lobby/MailListItem.h"
#include "game/lobby/MailPanel.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/ui-widgets/boxes/RewardListItem.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tools/content/ButtonIcons.h" // the reward kinds' badges
#include "tools/content/LevelMaker.h"
#include "tools/content/PanelTree.h"
#include "tools/content/PatchScreen.h"
#include "tools/content/StoneViewTree.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIDragPanelContents.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"

namespace content
{
namespace
{
using game::eRewardType;
using KestoEngine::Color;

constexpr float kScreenInFront = -50;
constexpr int kBackDepth = 2;
constexpr int kControlDepth = 3;
constexpr int kTextDepth = 5;
constexpr float kRowWidth = 820;
constexpr float kRowHeight = 92;
const Color kBackdrop(0.1f, 0.14f, 0.2f, 1);
const Color kBody(0.18f, 0.24f, 0.34f, 1);
const Color kControl(0.32f, 0.4f, 0.54f, 1);
// A row: dark enough under its white texts, light enough over the body that a read row's dimmed
// background tells from a new one's; its receive button darker than the row.
const Color kRow(0.32f, 0.4f, 0.56f, 1);
const Color kRowButton(0.12f, 0.17f, 0.26f, 1);
const Color kMark(0.95f, 0.75f, 0.25f, 1);
const Color kMarkInk(0.12f, 0.1f, 0.08f, 1);
// The new mark's plate, at the row's left end.
constexpr float kNewMarkX = -375;
constexpr float kNewMarkY = 26;
constexpr float kNewMarkWidth = 48;
constexpr float kNewMarkHeight = 22;
const Color kChain(0.55f, 0.55f, 0.6f, 1);

// The kinds a mail can carry, each with an item child under the row's holder.
constexpr eRewardType kKinds[] = {
    eRewardType::GOLD,   eRewardType::CASH,     eRewardType::CARD,    eRewardType::FP,
    eRewardType::ST,     eRewardType::GP,       eRewardType::EXP,     eRewardType::BP,
    eRewardType::TICKET, eRewardType::ITEM,     eRewardType::CARDBOX, eRewardType::ITEMBOX,
    eRewardType::BUFF,   eRewardType::EVENTBOX, eRewardType::VSTONE,  eRewardType::SKIN,
};

class Tree : public PanelTree
{
public:
    Tree(SceneObjects& scene, const PatchScreen& art) : PanelTree(scene, art, kTextDepth), m_Maker(scene, art) {}

    GameObject* Button(GameObject* parent, const char* name, const char* caption, float x, float y,
                       GameObject* receiver, const char* handler, float w = 170)
    {
        GameObject* go = Obj(name, parent, x, y);
        Panel(go, "Background", w, 52, kControlDepth, kControl);
        Label(go, "Label", caption, 0, 0, 20);
        Tap(go, w, 52, receiver, handler);
        return go;
    }
    template <class T> T* On(GameObject* go) { return m_Scene.Behaviour<T>(go); }
    GameObject* Mark(GameObject* parent, const char* name, float x, float y, float w, float h, const Color& colour,
                     bool active = true)
    {
        // The sprite places its own object.
        GameObject* go = m_Scene.Object(name, active, parent);
        AddSprite(m_Scene, m_Art, go, "panel", Vector3f(x, y, 0), Vector3f(w, h, 1), kControlDepth, colour);
        return go;
    }

    // A picture of `size` units square, which ShowIcon turns into one of the atlas's icons.
    zunda::UISprite* Badge(GameObject* parent, const char* name, float x, float y, float size)
    {
        return AddSprite(m_Scene, m_Art, m_Scene.Object(name, true, parent), "panel", Vector3f(x, y, 0),
                         Vector3f(size, size, 1), kControlDepth, Color(1, 1, 1, 1));
    }

    // One item child: its count label, and the parts its kind reads.
    void RewardChild(GameObject* holder, eRewardType kind)
    {
        GameObject* child = Obj(game::RewardListItem::KindName(kind), holder, 0, 0, false);
        switch (kind)
        {
            case eRewardType::CARD:
            case eRewardType::SKIN:
                Label(child, "Label", "", 0, -30, 18);
                Mark(child, "Img", 0, 8, 56, 56, kMark);
                break;
            case eRewardType::ITEM:
                Label(child, "Label", "", 0, -30, 18);
                stoneview::StoneViewTree(m_Maker, Obj("Stone", child, 0, 8), 50.0f, kControlDepth);
                break;
            case eRewardType::BUFF:
            {
                Label(Obj("LabelDay", child, 0, 14), "Label", "", 0, 0, 16);
                Label(Obj("LabelDouble", child, 0, -14), "Label", "", 0, 0, 16);
                GameObject* types = Obj("Type", child, -40, 0);
                for (int type = 1; type <= 3; ++type)
                    Mark(types, std::to_string(type).c_str(), 0, 0, 24, 24, kMark, false);
                break;
            }
            case eRewardType::EVENTBOX:
                Label(Obj("Label", child, 0, -30), "Text", "", 0, 0, 16);
                Mark(child, "Img", 0, 8, 56, 56, kMark);
                break;
            default:
                Label(child, "Label", "", 20, 0, 20);
                // The kind's badge before its count, saying what the count is.
                ShowIcon(Badge(child, "Icon", -40, 0, 32), RewardKindIcon(game::RewardListItem::KindName(kind)));
                break;
        }
    }

    // The recycling list's row with every part the row draws, under a hidden holder (its copies
    // come out shown).
    GameObject* RowTemplate(GameObject* parent)
    {
        GameObject* row = Obj("MailListItem", Obj("Prefabs", parent, 0, 0, false));
        auto* item = On<game::MailListItem>(row);
        item->m_Bg = Panel(row, "Bg", kRowWidth, kRowHeight - 8, kBackDepth + 1, kRow);
        Touch(row, kRowWidth, kRowHeight - 8, 1);
        auto* tap = On<zunda::UIButtonMessage>(row);
        tap->target = SceneObjects::Handle<KestoEngine::GameObject>(row);
        tap->functionName = brask::String::New("OnClickBody");
        On<zunda::UIDragPanelContents>(row);
        // An unopened mail's mark: "NEW" in dark ink on a gold plate at the row's left end, clear
        // of the longest subject centred beside it.
        // (The plate's sprite scales its own object: the word stands beside it in the mark.)
        GameObject* fresh = Obj("NewIcon", row, 0, 0);
        Mark(fresh, "Plate", kNewMarkX, kNewMarkY, kNewMarkWidth, kNewMarkHeight, kMark);
        Label(fresh, "Label", "<@ui_mail_new>", kNewMarkX, kNewMarkY, 14)->mColor = kMarkInk;
        item->m_NewIconObj = SceneObjects::Handle<KestoEngine::GameObject>(fresh);
        item->m_SubjectLabel = Label(row, "Subject", "", -200, 14, 22);
        item->m_NicknameLabel = Label(row, "Nickname", "", -200, -18, 18);
        GameObject* holder = Obj("Reward", row, 80, 0);
        for (eRewardType kind : kKinds)
            RewardChild(holder, kind);
        item->m_RewardObj = SceneObjects::Handle<KestoEngine::GameObject>(holder);
        GameObject* clock = Obj("ExpireTime", row, 180, 0);
        item->m_ExpireTimeIcon = Panel(clock, "Icon", 20, 20, kControlDepth, kControl);
        item->m_ExpireTimeLabel = Label(clock, "Label", "", 50, 0, 18);
        GameObject* receive = Obj("ReceiveBtn", row, 340, 0);
        Panel(receive, "Background", 110, 48, kControlDepth, kRowButton);
        Label(receive, "Label", "<@ui_mail_get>", 0, 0, 20);
        Tap(receive, 110, 48, row, "OnClickReceiveBtn");
        item->m_ReceiveBtnObj = SceneObjects::Handle<KestoEngine::GameObject>(receive);
        GameObject* chain = Obj("Chain", row, 395, 30);
        item->m_SprChainErasable =
            AddSprite(m_Scene, m_Art, chain, "panel", Vector3f(0, 0, 0), Vector3f(18, 18, 1), kControlDepth, kChain);
        return row;
    }

    // A part that slides in from `from` to `to` and out again.
    game::SimpleComeOutBehaviour* Part(GameObject* go, const Vector3f& from, const Vector3f& to)
    {
        Slide(go, from, to, 0.25f);
        return On<game::SimpleComeOutBehaviour>(go);
    }

    // A tab button under the radio root, its check mark shown while checked.
    zunda::UICheckbox* TabButton(GameObject* tabs, const char* name, const char* caption, float x)
    {
        GameObject* go = Obj(name, tabs, x, 0);
        Panel(go, "Background", 200, 56, kControlDepth, kControl);
        Label(go, "Label", caption, 0, 0, 22);
        Touch(go, 200, 56);
        auto* box = On<zunda::UICheckbox>(go);
        box->checkSprite = AddSprite(m_Scene, m_Art, m_Scene.Object("Checkmark", true, go), "panel",
                                     Vector3f(0, -24, 0), Vector3f(190, 6, 1), kControlDepth + 1, kMark);
        box->radioButtonRoot = SceneObjects::Handle<KestoEngine::Transform>(tabs->GetTransformPtr());
        box->startsChecked = false;
        box->mChecked = false;
        return box;
    }

    game::TabPageBehaviour* Page(GameObject* go)
    {
        auto* page = On<game::TabPageBehaviour>(go);
        page->m_TweenList = game::TabPageBehaviour::TweenList::New();
        return page;
    }

private:
    LevelMaker m_Maker;
};
} // namespace

void BuildMailCard(SceneObjects& scene, GameObject* root)
{
    auto* card = scene.Behaviour<game::SubScene_Mail>(root);
    PatchScreen art;
    art.atlas = BuildScreenAtlas(scene);
    art.font = BuildScreenFont(scene);
    Tree t(scene, art);

    // In front of the lobby it covers, on a panel of its own, so that its taps reach it first.
    GameObject* panelObj = t.Obj("MailPanel", root, 0, 0, false);
    Place(panelObj, Vector3f(0, 0, kScreenInFront), Vector3f(1, 1, 1));
    scene.Behaviour<zunda::UIPanel>(panelObj);
    AddScreenBackdrop(scene, art, panelObj, kBackdrop);
    auto* panel = scene.Behaviour<game::MailPanel>(panelObj);
    card->m_MailPanel = panel;

    GameObject* title = t.Obj("Title", panelObj, 0, 280);
    t.Label(title, "Label", "<@ui_mail_title>", 0, 0, 30);
    GameObject* tabs = t.Obj("Tabs", title, -300, -40);
    panel->m_ReadMailRadioBtn = t.TabButton(tabs, "ReadTabBtn", "<@ui_mail_tab_inbox>", 0);
    panel->m_WriteMailRadioBtn = t.TabButton(tabs, "WriteTabBtn", "<@ui_mail_tab_write>", 210);
    GameObject* body = t.Obj("Body", panelObj, 0, -30);
    t.Panel(body, "Background", 900, 500, kBackDepth, kBody);
    panel->m_ComeOutObjList->Add(t.Part(title, Vector3f(0, 420, 0), Vector3f(0, 280, 0)));
    panel->m_ComeOutObjList->Add(t.Part(body, Vector3f(0, -720, 0), Vector3f(0, -30, 0)));

    // The read tab: the list clipped to the body, the row template hidden beside it.
    GameObject* readObj = t.Obj("ReadTab", body, 0, 0, false);
    panel->m_ReadMailTab = t.Page(readObj);
    auto* read = scene.Behaviour<game::Mail_ReadTab>(readObj);
    GameObject* scroll = t.Obj("ScrollParent", readObj, 0, 20);
    auto* clip = scene.Behaviour<zunda::UIPanel>(scroll);
    clip->mClipping = zunda::UIDrawCall::Clipping::SoftClip;
    clip->mClipRange = KestoEngine::Vector4(0, 0, kRowWidth + 20, 360);
    GameObject* grid = t.Obj("Grid", scroll);
    auto* drag = scene.Behaviour<game::UIDraggablePanel2>(scroll);
    drag->scale = KestoEngine::Vector3(0, 1, 0);
    drag->Arrangement = game::UIDraggablePanel2::EArrangement::Vertical;
    drag->CellWidth = kRowWidth;
    drag->CellHeight = kRowHeight;
    drag->LineCount = 1;
    drag->ParentGrid = SceneObjects::Handle<KestoEngine::Transform>(grid->GetTransformPtr());
    drag->TemplatePrefab = SceneObjects::Handle<KestoEngine::GameObject>(t.RowTemplate(readObj));
    read->m_DragPanel = drag;
    t.Button(readObj, "BtnReceiveAll", "<@ui_mail_get_all>", -300, -205, readObj, "OnClickReceiveAllBtn");
    t.Button(readObj, "BtnDeleteAll", "<@ui_mail_delete_all>", 0, -205, readObj, "OnClickDeleteAllBtn");
    t.Button(readObj, "BtnClose", "<@ui_mail_btn_close>", 300, -205, readObj, "OnClickCloseBtn");

    // The write tab: a bridge to the friend screen.
    GameObject* writeObj = t.Obj("WriteTab", body, 0, 0, false);
    panel->m_WriteMailTab = t.Page(writeObj);
    scene.Behaviour<game::Mail_WriteTab>(writeObj);
}
} // namespace content
