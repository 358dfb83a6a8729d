#include "tools/content/ChatScreenTree.h"

#include <string>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "game/cards/BasicStatDisplayBehaviour.h"
#include "game/cards/SkillInfoBehaviour.h"
#include "game/cards/SpecializeSlotBehaviour.h"
#include "scripting-api/gameobjects/Transform.h"
#include "game/social/EmblemBehaviour.h"
#include "tools/content/ButtonIcons.h"
#include "tools/content/EmblemTree.h"
#include "tools/content/LevelMaker.h"
#include "tools/content/SkillViewTree.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/ui-widgets/boxes/ChatElement.h"
#include "game/ui-widgets/boxes/ChatInfoPopups.h"
#include "game/ui-widgets/boxes/ChatNoticePopup.h"
#include "game/ui-widgets/boxes/ChatPanel.h"
#include "game/ui-widgets/controls/UIButtonMessageForLongPress.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UIScrollBar.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"
#include "zunda/UITable.h"

namespace content
{
namespace
{
using KestoEngine::Color;
using KestoEngine::Vector3;

// Depths: the window's background, its parts, their text; the popups above all of it.
constexpr int kBgDepth = 30;
constexpr int kPartDepth = 31;
constexpr int kTextDepth = 32;
constexpr int kPopupDepth = 40;
constexpr float kInFront = -120.0f;
constexpr float kWindowWidth = 960.0f;
constexpr float kWindowHeight = 580.0f;
// How far the window's own tap area (which keeps taps on it from the lobby) lies behind its controls.
constexpr float kWindowTouchBehind = 5.0f;
constexpr float kListWidth = 900.0f;
constexpr float kListHeight = 340.0f;
constexpr float kListY = 10.0f;
constexpr float kListInFront = -1.0f;
constexpr int kLineFont = 22;
constexpr int kLineWidth = 860;
constexpr int kWriteMaxChars = 100;
// A link's underline: its thickness, and its touch box's height and how far the box's middle lies
// above the line (the middle of the text's line the underlined words stand on: the row lays the line
// nine tenths of the text's height under the text's top).
constexpr float kLinkLineHeight = 2.0f;
constexpr float kLinkTouchHeight = 28.0f;
constexpr float kLinkTouchAbove = 0.4f * kLineFont;
// The list's own touch box (which takes the drags) lies a quarter unit towards the camera for each
// depth of the list's widgets, the deepest (the text's) plus one; a link's touch box lies a quarter
// unit nearer still, so that a touch on the link reaches the link and not the list.
constexpr float kLinkTouchInFront = 0.25f * (kTextDepth + 2);

const Color kWindowColour(0.08f, 0.1f, 0.16f, 1.0f);
// The shade behind the window: wider and taller than any device's screen at the root's height.
constexpr float kShadeWidth = 2048;
constexpr float kShadeHeight = 720;
const Color kShadeColour(0.03f, 0.04f, 0.08f, 0.8f);
const Color kPartColour(0.22f, 0.3f, 0.45f, 1.0f);
const Color kCoverColour(0.0f, 0.0f, 0.0f, 0.5f);
const Color kPopupColour(0.15f, 0.2f, 0.32f, 1.0f);

template <class T> T* H(::Object* object)
{
    return SceneObjects::Handle<T>(object);
}
KestoEngine::GameObject* H(GameObject* go)
{
    return SceneObjects::Handle<KestoEngine::GameObject>(go);
}
KestoEngine::Transform* T(GameObject* go)
{
    return SceneObjects::Handle<KestoEngine::Transform>(go->GetTransformPtr());
}

// A tap area of `w` by `h` on `go`; `behind` moves it away from the camera, so that a tap on what
// lies over it (the window's buttons over the window) reaches that and not the area: at one distance
// the touch's ray meets them in no fixed order.
void Touch(SceneObjects& scene, GameObject* go, float w, float h, float behind = 0)
{
    auto* box = static_cast<BoxCollider*>(scene.Component(go, ClassID(BoxCollider)));
    box->SetSize(Vector3f(w, h, 0));
    box->SetCenter(Vector3f(0, 0, behind));
    box->SetIsTrigger(true);
}

zunda::UIButtonMessage* Tap(SceneObjects& scene, GameObject* go, GameObject* receiver, const char* function, float w,
                            float h)
{
    Touch(scene, go, w, h);
    auto* message = scene.Behaviour<zunda::UIButtonMessage>(go);
    message->target = H(receiver);
    message->functionName = brask::String::New(function);
    return message;
}

zunda::UILabel* Text(SceneObjects& scene, const PatchScreen& art, GameObject* parent, const char* name, float x,
                     float y, int size = kLineFont, int lineWidth = 0, int depth = kTextDepth)
{
    return AddLabel(scene, art, scene.Object(name, true, parent), "", Vector3f(x, y, 0), size, lineWidth, depth);
}

// A button `name` at (x, y) with its panel and caption; its touch sends `function` to `receiver`.
zunda::UIButtonMessage* Button(SceneObjects& scene, const PatchScreen& art, GameObject* parent, GameObject* receiver,
                               const char* name, const char* caption, const char* function, float x, float y,
                               float w = 140.0f, zunda::UILabel** label = nullptr, zunda::UISprite** bg = nullptr,
                               GameObject** made = nullptr)
{
    GameObject* go = scene.Object(name, true, parent);
    if (made != nullptr)
        *made = go;
    Place(go, Vector3f(x, y, 0), Vector3f(1, 1, 1));
    zunda::UISprite* back = AddSprite(scene, art, scene.Object("Background", true, go), "panel", Vector3f(0, 0, 0),
                                      Vector3f(w, 48, 1), kPartDepth, kPartColour);
    zunda::UILabel* text =
        AddLabel(scene, art, scene.Object("Label", true, go), caption, Vector3f(0, 0, 0), 20, 0, kTextDepth);
    if (label != nullptr)
        *label = text;
    if (bg != nullptr)
        *bg = back;
    return Tap(scene, go, receiver, function, w, 48);
}

// A popup `name` (hidden) with its back cover (hidden) under `parent`: a cover over the whole
// screen and a panel of `w` by `h` in front of the chat window.
// A channel's switch `name` at (x, 200) of the window, clear at the start: an empty square and,
// while it is on, a check mark in `colour` over it.
zunda::UICheckbox* ChannelCheck(SceneObjects& scene, const PatchScreen& art, GameObject* window, const char* name,
                                float x, Color colour)
{
    GameObject* go = scene.Object(name, true, window);
    Place(go, Vector3f(x, 200, 0), Vector3f(1, 1, 1));
    Touch(scene, go, 40, 40);
    AddSprite(scene, art, scene.Object("Box", true, go), kIconCheckBox, Vector3f(0, 0, 0), Vector3f(32, 32, 1),
              kPartDepth, Color(1, 1, 1, 1))
        ->mType = zunda::UISprite::Type::Simple;
    auto* check = scene.Behaviour<zunda::UICheckbox>(go);
    check->checkSprite = AddSprite(scene, art, scene.Object("Checkmark", true, go), kIconCheck, Vector3f(0, 0, 0),
                                   Vector3f(24, 24, 1), kTextDepth, colour);
    check->checkSprite->mType = zunda::UISprite::Type::Simple;
    check->startsChecked = false;
    check->mChecked = false;
    return check;
}

GameObject* Popup(SceneObjects& scene, const PatchScreen& art, GameObject* parent, const char* name, float w, float h,
                  GameObject** cover)
{
    *cover = scene.Object((std::string(name) + "Cover").c_str(), false, parent);
    Place(*cover, Vector3f(0, 0, -10), Vector3f(1, 1, 1));
    AddSprite(scene, art, scene.Object("Sprite", true, *cover), "panel", Vector3f(0, 0, 0), Vector3f(2000, 2000, 1),
              kPopupDepth, kCoverColour);
    Touch(scene, *cover, 2000, 2000);
    // The cover and the popup are panels of their own, each in front of what it covers: in the
    // window's panel the texts of the window (one draw call of the font) came after every picture,
    // the cover's and the popup's plate too, and read through them.
    scene.Behaviour<zunda::UIPanel>(*cover);
    GameObject* popup = scene.Object(name, false, parent);
    Place(popup, Vector3f(0, 0, -20), Vector3f(1, 1, 1));
    scene.Behaviour<zunda::UIPanel>(popup);
    AddSprite(scene, art, scene.Object("Bg", true, popup), "panel", Vector3f(0, 0, 0), Vector3f(w, h, 1),
              kPopupDepth + 1, kPopupColour);
    Touch(scene, popup, w, h);
    return popup;
}

game::ChatNoticePopup* NoticePopup(SceneObjects& scene, const PatchScreen& art, GameObject* root)
{
    GameObject* cover = nullptr;
    GameObject* node = Popup(scene, art, root, "ChatNoticePopup", 760, 460, &cover);
    auto* popup = scene.Behaviour<game::ChatNoticePopup>(node);
    GameObject* contents = scene.Object("Contents", true, node);
    Place(contents, Vector3f(-340, 180, 0), Vector3f(1, 1, 1));
    auto* table = scene.Behaviour<zunda::UITable>(contents);
    table->columns = 1;
    table->sorted = true;
    table->padding = KestoEngine::Vector2(0, 6);
    // The line prefab: its text block and the separator under it.
    GameObject* line = scene.Object("NoticeLine", false, node);
    zunda::UILabel* notice =
        AddLabel(scene, art, scene.Object("Notice", true, line), "", Vector3f(0, 0, 0), 20, 680, kPopupDepth + 3);
    notice->mPivot = zunda::UIWidget::Pivot::TopLeft;
    GameObject* separator = scene.Object("Line", true, line);
    AddSprite(scene, art, separator, "panel", Vector3f(340, -35, 0), Vector3f(680, 2, 1), kPopupDepth + 2,
              Color(0.6f, 0.7f, 0.9f, 1));
    auto* block = scene.Behaviour<game::ChatNoticeLine>(line);
    block->m_Notice = notice;
    block->m_NoticeLine = H(separator);
    Button(scene, art, node, node, "BtnClose", "<@ui_chat_close>", "OnClickCloseBtn", 340, 190, 60);
    popup->m_BackCover = H(cover);
    popup->m_Contents = table;
    popup->m_LinePrefab = H(line);
    return popup;
}

game::ChatUserInfoPopup* UserPopup(SceneObjects& scene, const PatchScreen& art, GameObject* root)
{
    GameObject* cover = nullptr;
    GameObject* node = Popup(scene, art, root, "ChatUserInfoPopup", 560, 380, &cover);
    auto* popup = scene.Behaviour<game::ChatUserInfoPopup>(node);
    popup->m_BackCover = H(cover);
    popup->m_ChatUserLabel = Text(scene, art, node, "UserLabel", 60, 120, 24, 0, kPopupDepth + 3);
    popup->m_ChatUserIcon = AddSprite(scene, art, scene.Object("UserIcon", true, node), "panel", Vector3f(-180, 100, 0),
                                      Vector3f(96, 96, 1), kPopupDepth + 2);
    popup->m_ChatUserBlock =
        Button(scene, art, node, node, "BtnBlock", "<@ui_chat_block>", "OnClickUserBlockBtn", -180, -60);
    GameObject* blockOn = scene.Object("BlockOn", false, node);
    AddLabel(scene, art, blockOn, "<@ui_chat_blocked_mark>", Vector3f(-250, -60, 0), 24, 0, kPopupDepth + 4,
             Color(1, 0.3f, 0.3f, 1));
    popup->m_ChatUserBlockOn = H(blockOn);
    Button(scene, art, node, node, "BtnRequest", "<@ui_chat_friend_request>", "OnClickUserReqBtn", 0, -60);
    Button(scene, art, node, node, "BtnProfile", "<@ui_chat_profile>", "OnClickUserViewBtn", 180, -60);
    GameObject* club = scene.Object("Club", true, node);
    Place(club, Vector3f(0, 20, 0), Vector3f(1, 1, 1));
    zunda::UILabel* clubLabel = nullptr;
    Button(scene, art, club, node, "BtnClub", "", "OnClickClubViewBtn", 60, 0, 300, &clubLabel);
    popup->m_ChatUserClubLabel = clubLabel;
    LevelMaker maker(scene);
    popup->m_ClubEmblem = ClubEmblem(maker, club, "Emblem");
    popup->m_ChatUserClub = H(club);
    Button(scene, art, node, node, "BtnClose", "<@ui_chat_close>", "OnClickCloseBtn", 250, 160, 60);
    return popup;
}

// The card popup: the card's name, thumbnail and four stats at the top; its four specialized
// skills' slots in a row under them, each a tap that opens the skill strip; the strip (hidden until
// then) over the slots on a plate of its own: the tapped slot at its head, the skill at every level
// in a carousel seen one entry at a time through its panel's clipping, its arrows beside it and its
// close button. Slots and strip are panels of their own in front of the popup's plate (the strip in
// front of the slots), so their atlases' and fonts' draws come after it.
constexpr float kCardPopupWidth = 840.0f;
constexpr float kCardPopupHeight = 480.0f;
constexpr float kCardSlotY = -70.0f;
constexpr float kCardSlotPitch = 200.0f;
constexpr float kCardSlotsLift = 2.0f;
constexpr float kCardStripLift = 4.0f;
constexpr float kCardStripY = -110.0f;
constexpr float kCardStripHeight = 240.0f;
constexpr float kCardStripSlotX = -310.0f;
constexpr float kCardCarouselY = -120.0f;
constexpr float kCardCarouselX = 20.0f;
constexpr float kCardCellWidth = 400.0f;
constexpr int kCardSkillLevels = 6;
constexpr float kCardArrowX[] = {-190.0f, 250.0f};
const KestoEngine::Vector4 kCardCarouselClip{25.0f, 0.0f, 340.0f, 120.0f};

game::ChatCardInfoPopup* CardPopup(SceneObjects& scene, const PatchScreen& art, GameObject* root)
{
    GameObject* cover = nullptr;
    GameObject* node = Popup(scene, art, root, "ChatCardInfoPopup", kCardPopupWidth, kCardPopupHeight, &cover);
    auto* popup = scene.Behaviour<game::ChatCardInfoPopup>(node);
    popup->m_BackCover = H(cover);
    popup->m_NameLabel = Text(scene, art, node, "NameLabel", 0, 195, 24, 0, kPopupDepth + 3);
    // The thumbnail, a picture of another atlas than the plate's: it stands a little in front, so
    // that the cameras' sorting by distance draws it over the plate.
    popup->m_CardIcon = AddSprite(scene, art, scene.Object("CardIcon", true, node), "panel", Vector3f(-280, 110, -2),
                                  Vector3f(110, 110, 1), kPopupDepth + 2);
    const char* stats[] = {"POW", "TEC", "PHY", "SPD"};
    const char* names[] = {"<@ui_stat_pow>", "<@ui_stat_tec>", "<@ui_stat_phy>", "<@ui_stat_spd>"};
    game::BasicStatDisplayBehaviour* rows[4] = {};
    for (int i = 0; i < 4; ++i)
    {
        GameObject* row = scene.Object(stats[i], true, node);
        Place(row, Vector3f(60, 140 - 35.0f * static_cast<float>(i), 0), Vector3f(1, 1, 1));
        rows[i] = scene.Behaviour<game::BasicStatDisplayBehaviour>(row);
        rows[i]->m_ValLabel = Text(scene, art, row, "Value", 0, 0, 20, 0, kPopupDepth + 3);
        // The stat's name before its value.
        AddLabel(scene, art, scene.Object("Caption", true, row), names[i], Vector3f(-90, 0, 0), 20, 0, kPopupDepth + 3);
    }
    popup->m_POWDisplayer = rows[0];
    popup->m_TECDisplayer = rows[1];
    popup->m_PHYDisplayer = rows[2];
    popup->m_SPDDisplayer = rows[3];
    LevelMaker m(scene, art);
    // The slots, each with a touch box over its plate; the popup gives each its tap when it opens.
    GameObject* slots = scene.Object("SpecializeSlots", true, node);
    m.InFront(slots, kCardSlotsLift);
    popup->m_SpecializeSlots = game::ChatCardInfoPopup::SlotList::New();
    for (int i = 0; i < skilltree::kSpecializeSlots; ++i)
    {
        const float x = kCardSlotPitch * (static_cast<float>(i) - 1.5f);
        GameObject* slot = nullptr;
        popup->m_SpecializeSlots->Add(
            skilltree::SpecializeSlotTree(m, slots, "Slot" + std::to_string(i), x, kCardSlotY, &slot));
        m.Button(slot, x, kCardSlotY);
    }
    // The strip, on its plate over the slots.
    GameObject* strip = scene.Object("CurSk", false, node);
    m.InFront(strip, kCardStripLift);
    popup->m_CurSkObj = H(strip);
    GameObject* plate = scene.Object("Bg", true, strip);
    AddSprite(scene, art, plate, "panel", Vector3f(0, kCardStripY, 0),
              Vector3f(kCardPopupWidth - 20, kCardStripHeight, 1), 0, kPopupColour);
    Touch(scene, plate, kCardPopupWidth - 20, kCardStripHeight, 1);
    popup->m_SeletedSpecializeSlot =
        skilltree::SpecializeSlotTree(m, strip, "SelectedSlot", kCardStripSlotX, kCardSlotY);
    popup->m_LeftRightArrowObjs = game::ChatCardInfoPopup::ObjectList::New();
    const char* sides[] = {"LeftArrow", "RightArrow"};
    const char* captions[] = {"<", ">"};
    const char* handlers[] = {"OnCurSkLeftClick", "OnCurSkRightClick"};
    for (int i = 0; i < 2; ++i)
    {
        GameObject* arrow = nullptr;
        Button(scene, art, strip, node, sides[i], captions[i], handlers[i], kCardArrowX[i], kCardCarouselY, 48, nullptr,
               nullptr, &arrow);
        // The arrow's pulse, a fade that the strip plays when it shows.
        auto* fade = scene.Behaviour<zunda::TweenAlpha>(scene.Object("Pulse", true, arrow), false);
        fade->from = 1.0f;
        fade->to = 0.4f;
        fade->style = zunda::UITweener::Style::PingPong;
        popup->m_LeftRightArrowObjs->Add(H(arrow));
    }
    Button(scene, art, strip, node, "BtnSubClose", "<@ui_chat_close>", "OnClickSubCloseBtn", 350, kCardCarouselY, 90);
    // The carousel's grid in its draggable panel: entry k (named k) is the skill at level k, a cell
    // apart from its neighbours, which the clipping hides.
    GameObject* scroll = scene.Object("ScrollPanel", true, strip);
    auto* window = scene.Behaviour<zunda::UIPanel>(scroll);
    window->mClipping = zunda::UIDrawCall::Clipping::HardClip;
    window->mClipRange = kCardCarouselClip;
    Place(scroll, Vector3f(kCardCarouselX, kCardCarouselY, -1), Vector3f(1, 1, 1));
    popup->m_CurSkScrollPanel = scene.Behaviour<zunda::UIDraggablePanel>(scroll);
    GameObject* grid = scene.Object("Grid", true, scroll);
    popup->m_CurSkGrid = scene.Behaviour<zunda::UIGrid>(grid);
    popup->m_CurSkGrid->cellWidth = kCardCellWidth;
    popup->m_CurSkInfoList = game::ChatCardInfoPopup::SkillInfoList::New();
    for (int k = 0; k < kCardSkillLevels; ++k)
    {
        game::SkillInfoBehaviour* entry = skilltree::SkillInfoTree(m, grid, std::to_string(k).c_str());
        entry->get_transform()->set_localPosition(KestoEngine::Vector3(kCardCellWidth * static_cast<float>(k), 0, 0));
        popup->m_CurSkInfoList->Add(entry);
    }
    Button(scene, art, node, node, "BtnClose", "<@ui_chat_close>", "OnClickCloseBtn", 380, 205, 60);
    return popup;
}

game::ChatStoneInfoPopup* StonePopup(SceneObjects& scene, const PatchScreen& art, GameObject* root)
{
    GameObject* cover = nullptr;
    GameObject* node = Popup(scene, art, root, "ChatStoneInfoPopup", 420, 360, &cover);
    auto* popup = scene.Behaviour<game::ChatStoneInfoPopup>(node);
    popup->m_BackCover = H(cover);
    GameObject* stone = scene.Object("StoneSlot", true, node);
    popup->m_StoneSlot = scene.Behaviour<game::VornStoneBehaviour>(stone);
    Button(scene, art, node, node, "BtnClose", "<@ui_chat_close>", "OnClickCloseBtn", 170, 140, 60);
    return popup;
}

// The row prefab: the line's label (left-aligned, wrapped at the list's width), the own-line
// marker and the underline segment prefab (a thin line whose touch opens the link).
GameObject* RowPrefab(SceneObjects& scene, const PatchScreen& art, GameObject* root)
{
    GameObject* row = scene.Object("ListItem", false, root);
    zunda::UILabel* label = AddLabel(scene, art, scene.Object("Label", true, row), "", Vector3f(-430, 0, 0), kLineFont,
                                     kLineWidth, kTextDepth);
    label->mPivot = zunda::UIWidget::Pivot::TopLeft;
    GameObject* mine = scene.Object("Mine", false, row);
    AddSprite(scene, art, mine, "panel", Vector3f(-410, -12, 0), Vector3f(16, 16, 1), kPartDepth,
              Color(1.0f, 0.85f, 0.3f, 1));
    GameObject* underline = scene.Object("Underline", false, row);
    GameObject* line = scene.Object("Line", true, underline);
    // The segment runs rightwards from its start; the row sets its length by the line's x scale. A
    // plain picture: the panel's sliced borders are wider than the segment is high.
    AddSprite(scene, art, line, "white", Vector3f(0, 0, 0), Vector3f(1, kLinkLineHeight, 1), kTextDepth)->mPivot =
        zunda::UIWidget::Pivot::Left;
    // The link's touch box is the line's own, in the line's units, so that it grows with the line's
    // length: as long as the underlined words and as tall as the line of text over the line.
    auto* box = static_cast<BoxCollider*>(scene.Component(line, ClassID(BoxCollider)));
    box->SetSize(Vector3f(1, kLinkTouchHeight / kLinkLineHeight, 0));
    box->SetCenter(Vector3f(0.5f, kLinkTouchAbove / kLinkLineHeight, -kLinkTouchInFront));
    box->SetIsTrigger(true);
    auto* click = scene.Behaviour<zunda::UIButtonMessage>(line);
    click->target = H(row);
    click->functionName = brask::String::New("OnClickLink");
    auto* longPress = scene.Behaviour<game::UIButtonMessageForLongPress>(line);
    longPress->target = H(row);
    longPress->functionName = brask::String::New("OnClickLink");
    auto* item = scene.Behaviour<game::ChatListItem>(row);
    item->m_UnderlinePrefab = H(underline);
    item->m_ChatMsg = label;
    item->m_Mine = H(mine);
    return row;
}
} // namespace

game::ChatPanel* BuildChatPanel(SceneObjects& scene, const PatchScreen& art, GameObject* parent)
{
    GameObject* root = scene.Object("ChatPopup", false, parent != nullptr ? parent : art.root);
    Place(root, Vector3f(0, 0, kInFront), Vector3f(1, 1, 1));
    scene.Behaviour<zunda::UIPanel>(root);
    // A shade over the whole screen keeps the lobby's texts from mixing with the window's, and takes
    // the touches that miss the window (behind the window's own touch area), so that no button of
    // the lobby behind it answers while the chat stands.
    GameObject* shade = scene.Object("Shade", true, root);
    AddSprite(scene, art, shade, "white", Vector3f(0, 0, 0), Vector3f(kShadeWidth, kShadeHeight, 1), kBgDepth - 1,
              kShadeColour);
    Touch(scene, shade, 1, 1, kWindowTouchBehind + 1);
    // The window slides up from below the screen.
    GameObject* window = scene.Object("Window", true, root);
    auto* slide = scene.Behaviour<zunda::TweenPosition>(window, false);
    slide->from = Vector3(0, -700, 0);
    slide->to = Vector3(0, 0, 0);
    slide->duration = 0.25f;
    auto* comeOut = scene.Behaviour<game::SimpleComeOutBehaviour>(window);
    zunda::UISprite* bg = AddSprite(scene, art, scene.Object("Bg", true, window), "panel", Vector3f(0, 0, 0),
                                    Vector3f(kWindowWidth, kWindowHeight, 1), kBgDepth, kWindowColour);
    Touch(scene, window, kWindowWidth, kWindowHeight, kWindowTouchBehind);

    auto* panel = scene.Behaviour<game::ChatPanel>(root);
    panel->m_ComeOutObjList = game::ChatPanel::ComeOutList::New();
    panel->m_ComeOutObjList->Add(comeOut);
    panel->m_Bg = bg;

    // The notice strip.
    panel->m_NoticeLabels = game::ChatPanel::LabelList::New();
    panel->m_NoticeBtns = game::ChatPanel::ObjectList::New();
    for (int i = 0; i < 2; ++i)
    {
        GameObject* strip = scene.Object(("Notice" + std::to_string(i)).c_str(), true, window);
        Place(strip, Vector3f(i == 0 ? -340.0f : 20.0f, 250, 0), Vector3f(1, 1, 1));
        Tap(scene, strip, root, "OnClickNoticeTitle", i == 0 ? 200.0f : 440.0f, 40);
        panel->m_NoticeLabels->Add(Text(scene, art, strip, "Label", 0, 0, 20, i == 0 ? 0 : 420));
        panel->m_NoticeBtns->Add(H(strip));
    }
    Button(scene, art, window, root, "BtnClose", "<@ui_chat_close>", "AppBackButtonClick", 440, 250, 60);

    // The channel switches with their captions, the channel entry and the opacity slider.
    panel->m_ChatNormalChk = ChannelCheck(scene, art, window, "NormalChk", -420, Color(0.4f, 1, 0.5f, 1));
    // The channel's number after its caption "Ch.", between the switch and the change button.
    AddLabel(scene, art, scene.Object("ChCaption", true, window), "<@ui_chat_channel_caption>", Vector3f(-398, 200, 0),
             20, 0, kTextDepth)
        ->mPivot = zunda::UIWidget::Pivot::Left;
    panel->m_EnableChNum = Text(scene, art, window, "EnableChNum", -360, 200, 20);
    panel->m_EnableChNum->mPivot = zunda::UIWidget::Pivot::Left;
    GameObject* disabledNum = scene.Object("DisableChNum", false, window);
    panel->m_DisableChNum = AddLabel(scene, art, disabledNum, "", Vector3f(-360, 200, 0), 20, 0, kTextDepth);
    panel->m_DisableChNum->mPivot = zunda::UIWidget::Pivot::Left;
    panel->m_ChangeChBtn = Button(scene, art, window, root, "ChangeChBtn", "<@ui_chat_change_channel>",
                                  "OnClickChangeChBtn", -250, 200, 140);
    GameObject* chNum = scene.Object("ChNum", true, window);
    Place(chNum, Vector3f(-110, 200, 0), Vector3f(1, 1, 1));
    Touch(scene, chNum, 100, 40);
    auto* chNumInput = scene.Behaviour<zunda::UIInput>(chNum);
    chNumInput->label = Text(scene, art, chNum, "Label", 0, 0, 20);
    chNumInput->maxChars = 8;
    chNumInput->eventReceiver = H(root);
    chNumInput->functionName = brask::String::New("OnSubmitChNum");
    panel->m_ChNum = chNumInput;

    panel->m_ChatClubChk = ChannelCheck(scene, art, window, "ClubChk", -40, Color(0.4f, 0.6f, 1, 1));
    panel->m_EnableClub = Text(scene, art, window, "EnableClub", 20, 200, 20);
    GameObject* disabledClub = scene.Object("DisableClub", false, window);
    panel->m_DisableClub = AddLabel(scene, art, disabledClub, "", Vector3f(20, 200, 0), 20, 0, kTextDepth);

    GameObject* slider = scene.Object("TransSlider", true, window);
    Place(slider, Vector3f(260, 200, 0), Vector3f(1, 1, 1));
    Touch(scene, slider, 200, 30);
    AddSprite(scene, art, scene.Object("Back", true, slider), "panel", Vector3f(0, 0, 0), Vector3f(200, 10, 1),
              kPartDepth, kPartColour);
    // The fill grows rightwards from the bar's left end, over the bar.
    GameObject* fill = scene.Object("Foreground", true, slider);
    AddSprite(scene, art, fill, "panel", Vector3f(-100, 0, 0), Vector3f(200, 10, 1), kPartDepth + 1,
              Color(0.5f, 0.7f, 1, 1))
        ->mPivot = zunda::UIWidget::Pivot::Left;
    auto* trans = scene.Behaviour<zunda::UISlider>(slider);
    trans->foreground = T(fill);
    trans->eventReceiver = H(root);
    trans->functionName = brask::String::New("OnSliderChange");
    trans->rawValue = 1.0f;
    panel->m_TransSlider = trans;
    panel->m_TranLabel = Text(scene, art, window, "TranLabel", 400, 200, 20);
    // The slider's caption: the figure after it is the window's opacity.
    AddLabel(scene, art, scene.Object("TranCaption", true, window), "<@ui_chat_opacity>", Vector3f(110, 200, 0), 20, 0,
             kTextDepth);

    // The list: a clipped, draggable view whose group fades in and out, the table of rows and the
    // vertical scroll bar.
    GameObject* group = scene.Object("ListGroup", true, window);
    auto* groupFade = scene.Behaviour<zunda::TweenAlpha>(group, false);
    groupFade->from = 0.0f;
    groupFade->to = 1.0f;
    groupFade->duration = 0.2f;
    // The list's clipped panel stands a step in front of the window's, so that its rows are drawn
    // over the window's background rather than under it.
    GameObject* scroll = scene.Object("Scroll", true, group);
    Place(scroll, Vector3f(0, kListY, kListInFront), Vector3f(1, 1, 1));
    auto* clip = scene.Behaviour<zunda::UIPanel>(scroll);
    clip->mClipping = zunda::UIDrawCall::Clipping::SoftClip;
    clip->mClipRange = KestoEngine::Vector4(0, 0, kListWidth, kListHeight);
    auto* listFade = scene.Behaviour<zunda::TweenAlpha>(scroll, false);
    listFade->from = 0.0f;
    listFade->to = 1.0f;
    listFade->duration = 0.2f;
    auto* drag = scene.Behaviour<zunda::UIDraggablePanel>(scroll);
    drag->scale = Vector3(0, 1, 0);
    drag->dragEffect = zunda::UIDraggablePanel::DragEffect::MomentumAndSpring;
    drag->restrictWithinPanel = true;
    drag->disableDragIfFits = true;
    GameObject* bar = scene.Object("ScrollBar", true, group);
    Place(bar, Vector3f(kListWidth * 0.5f + 14, kListY, 0), Vector3f(1, 1, 1));
    auto* scrollBar = scene.Behaviour<zunda::UIScrollBar>(bar);
    scrollBar->mBG = AddSprite(scene, art, scene.Object("Bg", true, bar), "panel", Vector3f(0, 0, 0),
                               Vector3f(8, kListHeight, 1), kPartDepth, kPartColour);
    scrollBar->mFG = AddSprite(scene, art, scene.Object("Fg", true, bar), "panel", Vector3f(0, 0, 0),
                               Vector3f(8, kListHeight, 1), kPartDepth + 1, Color(0.6f, 0.75f, 1, 1));
    scrollBar->mDir = zunda::UIScrollBar::Direction::Vertical;
    scrollBar->mSize = 1.0f;
    drag->verticalScrollBar = scrollBar;
    GameObject* tableObj = scene.Object("Table", true, scroll);
    Place(tableObj, Vector3f(-kListWidth * 0.5f + 10, kListHeight * 0.5f - 6, 0), Vector3f(1, 1, 1));
    auto* table = scene.Behaviour<zunda::UITable>(tableObj);
    table->columns = 1;
    table->sorted = true;
    table->padding = KestoEngine::Vector2(0, 2);
    // The table brings the view's bounds up to date before the screen snaps the list.
    table->keepWithinPanel = true;
    panel->m_DragPanel = drag;
    panel->m_DragTable = table;
    panel->m_ListItemPrefab = H(RowPrefab(scene, art, root));

    // The writing line: the channel switch button and the input.
    zunda::UILabel* switchLabel = nullptr;
    zunda::UISprite* switchBg = nullptr;
    panel->m_SwitchBtn =
        Button(scene, art, window, root, "SwitchBtn", "", "OnClickSwitchBtn", -370, -235, 200, &switchLabel, &switchBg);
    panel->m_SwitchBtnLabel = switchLabel;
    panel->m_SwitchBtnBg = switchBg;
    GameObject* write = scene.Object("Write", true, window);
    Place(write, Vector3f(110, -235, 0), Vector3f(1, 1, 1));
    AddSprite(scene, art, scene.Object("Background", true, write), "panel", Vector3f(0, 0, 0), Vector3f(700, 48, 1),
              kPartDepth, Color(0.9f, 0.92f, 0.97f, 1));
    Touch(scene, write, 700, 48);
    auto* input = scene.Behaviour<zunda::UIInput>(write);
    zunda::UILabel* inputLabel = AddLabel(scene, art, scene.Object("Label", true, write), "", Vector3f(0, 0, 0), 20,
                                          660, kTextDepth, Color(0.1f, 0.1f, 0.15f, 1));
    input->label = inputLabel;
    input->maxChars = kWriteMaxChars;
    panel->m_Write = input;
    panel->m_WriteInput = inputLabel;

    panel->m_ChatNoticePopup = NoticePopup(scene, art, root);
    panel->m_ChatUserInfoPopup = UserPopup(scene, art, root);
    panel->m_ChatCardInfoPopup = CardPopup(scene, art, root);
    panel->m_ChatStoneInfoPopup = StonePopup(scene, art, root);
    return panel;
}

GameObject* BuildMiniChatItemPrefab(SceneObjects& scene, const PatchScreen& art)
{
    GameObject* root = scene.Object("MiniChatItem", true);
    // It slides in on arrival and leaves the way it came.
    auto* slide = scene.Behaviour<zunda::TweenPosition>(root);
    slide->from = Vector3(0, 520, -220);
    slide->to = Vector3(0, 400, -220);
    slide->duration = 0.2f;
    AddSprite(scene, art, scene.Object("Strip", true, root), "panel", Vector3f(0, 0, 0), Vector3f(900, 36, 1), kBgDepth,
              Color(0.0f, 0.0f, 0.0f, 0.6f));
    zunda::UILabel* label =
        AddLabel(scene, art, scene.Object("Label", true, root), "", Vector3f(0, 0, 0), kLineFont, 880, kTextDepth);
    auto* element = scene.Behaviour<game::ChatElement>(root);
    element->LabelText = label;
    return root;
}
} // namespace content
