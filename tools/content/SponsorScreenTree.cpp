#include "tools/content/SponsorScreenTree.h"

#include <string>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "game/shop/MissionListItem.h"
#include "game/shop/SponsorMissionLists.h"
#include "game/shop/SponsorMissionPopup.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "tools/content/MissionRows.h"
#include "tools/content/PanelTree.h"
#include "tools/content/PatchScreen.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISlider.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace content
{
namespace
{
using KestoEngine::Color;

constexpr float kScreenInFront = -50;
constexpr int kBackDepth = 2;
constexpr int kControlDepth = 3;
constexpr int kTextDepth = 4;
// The list's rows as the mission row draws them: its frame reaches 340 right of the row's middle
// and 260 left of it, its claim button 360 right. The list's clipped window takes the whole row,
// claim included, between the logos and the card: a tap is taken only inside the window, so a
// claim the window cut would take none.
constexpr float kRowWidth = 720;
constexpr float kRowHeight = 96;
constexpr float kListX = -30;
constexpr float kListHeight = 380;
// The manager's card picture in its 200 by 280 frame: a card picture's shape (320 by 440).
constexpr float kCardPictureWidth = 184;
constexpr float kCardPictureHeight = 253;
// The frame's middle: its left edge just right of the list's window (330), its right edge inside
// the body's (550), as the side buttons keep clear of the body's left edge.
constexpr float kCardX = 435;
const Color kBackdrop(0.12f, 0.16f, 0.24f, 1);
const Color kBody(0.2f, 0.26f, 0.38f, 1);
const Color kControl(0.35f, 0.42f, 0.55f, 1);
const Color kMark(0.95f, 0.75f, 0.25f, 1);
// The season bar's width and the dark of its track.
constexpr float kSeasonBarWidth = 500;
const Color kSeasonBarTrack(0.12f, 0.14f, 0.22f, 1);

class Tree : public PanelTree
{
public:
    Tree(SceneObjects& scene, const PatchScreen& art) : PanelTree(scene, art, kTextDepth) {}
    GameObject* Button(GameObject* parent, const char* name, const char* caption, float x, float y,
                       GameObject* receiver, const char* handler)
    {
        GameObject* go = Obj(name, parent, x, y);
        Panel(go, "Background", 170, 56, kControlDepth, kControl);
        Label(go, "Label", caption, 0, 0, 20);
        Tap(go, 170, 56, receiver, handler);
        return go;
    }
    // A logo with its name and its selected mark "Button/sel"; a tap selects it.
    game::SponsorLogo* Logo(GameObject* parent, int i)
    {
        GameObject* go = Obj(("Logo" + std::to_string(i)).c_str(), parent, -430, 150 - 110 * i);
        auto* logo = m_Scene.Behaviour<game::SponsorLogo>(go);
        GameObject* button = Obj("Button", go);
        Panel(button, "Background", 200, 90, kControlDepth, kControl);
        // The mark a flat bar along the plate's lower edge, inside it: a sliced plate keeps its rims
        // and stood 24 units tall, half below the logo.
        GameObject* sel = m_Scene.Object("sel", false, button);
        AddSprite(m_Scene, m_Art, sel, "white", Vector3f(0, -38, 0), Vector3f(200, 8, 1), kControlDepth + 1, kMark);
        // A logo keeps its caption when no sponsor record comes for it (a season without one); the
        // popup names each logo again as it opens.
        logo->LabelName = Label(go, "LabelName", "<@ui_sponsor_none>", 0, 0, 20);
        Tap(go, 200, 90, go, "SponsorLogoBtnClick");
        return logo;
    }
    // The recycling list's row: the mission row with its parts, bound by its scroll item. The list
    // copies it as it stands, so it stands shown itself, out of sight under a hidden holder.
    GameObject* RowTemplate(GameObject* parent)
    {
        GameObject* holder = Obj("RowTemplates", parent, 0, 0, false);
        GameObject* row = Obj("MissionItem", holder, 0, 0, true);
        BuildMissionRow(m_Scene, row, &m_Art);
        m_Scene.Behaviour<game::UIScrollListMissionItem>(row);
        return row;
    }
};
} // namespace

void BuildSponsorCard(SceneObjects& scene, GameObject* root)
{
    auto* card = scene.Behaviour<game::SubScene_Sponsor>(root);
    const PatchScreen art = BuildLevelArt(scene);
    Tree t(scene, art);

    // In front of the lobby it covers, on a panel of its own, so that its taps reach it first.
    GameObject* screenObj = t.Obj("SponsorMissionUI", root, 0, 0, false);
    Place(screenObj, Vector3f(0, 0, kScreenInFront), Vector3f(1, 1, 1));
    scene.Behaviour<zunda::UIPanel>(screenObj);
    AddScreenBackdrop(scene, art, screenObj, kBackdrop);
    auto* screen = scene.Behaviour<game::SponsorMissionUI>(screenObj);
    card->m_SponsorMissionUI = screen;

    GameObject* popupObj = t.Obj("SponsorMissionPopup", screenObj, 0, 0, false);
    screen->m_MissionPopup = SceneObjects::Handle<KestoEngine::Transform>(popupObj->GetTransformPtr());
    GameObject* title = t.Obj("Title", popupObj, 0, 280);
    t.Label(title, "Label", "<@ui_sponsor_title>", 0, 0, 28);
    GameObject* body = t.Obj("Body", popupObj);
    t.Panel(body, "Background", 1100, 500, kBackDepth, kBody);
    GameObject* cardObj = t.Obj("Card", popupObj, kCardX, 20);
    t.Panel(cardObj, "Frame", 200, 280, kBackDepth + 1, kControl);
    // The manager's card picture fills the frame but its rim, at the picture's own shape (a texture
    // widget's size is its scale); a draw call of its own, a unit nearer the camera than the
    // frame's, so that it goes after it and shows on it.
    GameObject* picture = scene.Object("TexCard", true, cardObj);
    Place(picture, Vector3f(0, 0, -1), Vector3f(kCardPictureWidth, kCardPictureHeight, 1));
    auto* texture = scene.Behaviour<zunda::UITexture>(picture, false);
    texture->mDepth = kControlDepth;

    auto* popup = scene.Behaviour<game::SponsorMissionPopup>(popupObj);
    popup->TitleTwPos = t.Slide(title, Vector3f(0, 420, 0), Vector3f(0, 280, 0), 0.3f);
    popup->PopupTwPos = t.Slide(body, Vector3f(0, -720, 0), Vector3f(0, 0, 0), 0.3f);
    popup->CardTwPos = t.Slide(cardObj, Vector3f(800, 20, 0), Vector3f(kCardX, 20, 0), 0.3f);
    popup->m_TexCard = texture;
    popup->m_LogoList = game::SponsorMissionPopup::Logos::New();
    for (int i = 0; i < 3; ++i)
        popup->m_LogoList->Add(t.Logo(body, i));

    // The list: a clipped panel with both lists and the recycling list, its row template hidden.
    // The recycling list places its rows in the panel's own frame (its first row at the window's
    // top), so their parent, the grid, stands at the panel's origin.
    GameObject* scroll = t.Obj("ScrollParent", body, kListX, 20);
    auto* clip = scene.Behaviour<zunda::UIPanel>(scroll);
    clip->mClipping = zunda::UIDrawCall::Clipping::SoftClip;
    clip->mClipRange = KestoEngine::Vector4(0, 0, kRowWidth, kListHeight);
    GameObject* grid = t.Obj("Grid", scroll);
    auto* drag = scene.Behaviour<game::UIDraggablePanel2>(scroll);
    drag->scale = KestoEngine::Vector3(0, 1, 0);
    drag->Arrangement = game::UIDraggablePanel2::EArrangement::Vertical;
    drag->CellWidth = kRowWidth;
    drag->CellHeight = kRowHeight;
    drag->LineCount = 1;
    drag->ParentGrid = SceneObjects::Handle<KestoEngine::Transform>(grid->GetTransformPtr());
    drag->TemplatePrefab = SceneObjects::Handle<KestoEngine::GameObject>(t.RowTemplate(body));
    scene.Behaviour<game::CMissionItemList>(scroll)->ItemListPanel = drag;
    scene.Behaviour<game::SMissionItemList>(scroll)->ItemListPanel = drag;
    popup->m_ScrollParent = SceneObjects::Handle<KestoEngine::Transform>(scroll->GetTransformPtr());

    // The season bar under the list: the time left in gold over a dark track the bar's full width,
    // the fill growing from the track's left end.
    GameObject* bar = t.Obj("SliderTime", body, 0, -205);
    auto* slider = scene.Behaviour<zunda::UISlider>(bar);
    AddSprite(scene, art, scene.Object("Track", true, bar), "panel", Vector3f(0, 0, 0),
              Vector3f(kSeasonBarWidth, 16, 1), kControlDepth, kSeasonBarTrack);
    GameObject* fill = scene.Object("Foreground", true, bar);
    AddSprite(scene, art, fill, "panel", Vector3f(-kSeasonBarWidth / 2, 0, 0), Vector3f(kSeasonBarWidth, 16, 1),
              kControlDepth + 1, kMark)
        ->mPivot = zunda::UIWidget::Pivot::Left;
    slider->foreground = SceneObjects::Handle<KestoEngine::Transform>(fill->GetTransformPtr());
    popup->m_SliderTime = slider;
    popup->m_SliderTimeLabel = t.Label(body, "LabelTime", "", 0, -235, 18);

    t.Button(body, "BtnAllReceive", "<@ui_sponsor_receive_all>", -430, -200, popupObj, "AllReceiveBtnClick");
    popup->m_BtnFreeCry = SceneObjects::Handle<KestoEngine::GameObject>(
        t.Button(body, "BtnFreeCry", "<@ui_sponsor_free_crystals>", 430, -200, popupObj, "FreeCrystalBtnClick"));
    t.Button(popupObj, "BtnClose", "<@ui_sponsor_close>", 470, 280, popupObj, "CloseBtnClick");
}
} // namespace content
