#include "tools/content/FriendScreenTree.h"

#include <string>

#include "game/lobby/FriendListPanel.h"
#include "game/lobby/InvitePageBehaviour.h"
#include "game/lobby/MenuFriendListItem.h"
#include "game/lobby/PartnerInfoBehaviour.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/UIButtonMessageForLongPress.h"
#include "game/ui-widgets/controls/UILocalizeSprite.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tools/content/ButtonIcons.h"
#include "tools/content/PanelTree.h"
#include "tools/content/PatchScreen.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenColor.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UICheckbox.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"
#include "zunda/UIInput.h"
#include "zunda/UIPanel.h"
#include "zunda/UITexture.h"

namespace content
{
namespace
{
using KestoEngine::Color;
using State = game::FriendListPanel::eState;

constexpr float kScreenInFront = -45;
constexpr int kBackDepth = 2;
constexpr int kControlDepth = 3;
constexpr int kTextDepth = 5;
constexpr int kRows = 10;
constexpr int kColumns = 2;
constexpr float kRowWidth = 440;
constexpr float kRowHeight = 84;
constexpr float kRowTouchBehind = 1;
// The relation buttons' column, clear of the player's texts and capacity mark on its left (to -59)
// and the card's picture and clover count (from 36 on) on its right, wide enough for room on both
// sides of the longest caption ("ACCEPT").
constexpr float kRowButtonWidth = 84;
constexpr float kRowButtonX = -8;
constexpr float kRowButtonHeight = 34;
constexpr int kStars = 5;
constexpr float kStarCell = 14;
// The title bar's strip: across the screen's top, down to the body's top edge, so the lobby's own
// top bar and captions under it do not show through the titles.
constexpr float kTitleY = 280;
constexpr float kBodyY = -20;
constexpr float kBodyWidth = 920;
constexpr float kBodyHeight = 500;
constexpr float kStripWidth = 1400;
constexpr float kStripTop = kPatchScreenHeight / 2.0f;
constexpr float kStripBottom = kBodyY + kBodyHeight / 2;
// The page's rows stand this much nearer the camera than the body, so the row pictures draw over
// the body's background (draw calls go back to front by distance) and the row taps, half a unit
// behind the rows, stay behind the body's page buttons.
constexpr float kListInFront = -0.5f;
// The page buttons: between the page's last line of rows and the body's bottom edge (-250).
constexpr float kPageButtonY = -231;
constexpr float kPageButtonHeight = 32;
// A row's card picture: its own holder marks where it stands, since the picture is shifted
// within it by the card's facing. Its texture draws in a call of its own, after the row's
// pictures by standing a little nearer the camera.
constexpr float kCardImgWidth = 48;
constexpr float kCardImgHeight = 64;
constexpr float kCardImgInFront = -0.25f;
// The invitation page: its reward tiers (the design data's two) and the invitable friends' rows of
// one page, which nothing in this system shows.
constexpr int kInviteTiers = 2;
constexpr int kInviteRows = 4;
const Color kBackdrop(0.1f, 0.14f, 0.2f, 1);
const Color kBody(0.18f, 0.24f, 0.34f, 1);
const Color kControl(0.32f, 0.4f, 0.54f, 1);
const Color kRowColour(0.28f, 0.34f, 0.46f, 1);
const Color kMark(0.95f, 0.75f, 0.25f, 1);
const Color kDisabledFace(0.22f, 0.26f, 0.32f, 1);
const Color kDimmedCaption(0.8f, 0.8f, 0.8f, 1);
// The "Lv" caption on the card's level plate, which takes the card's element colour (every one of
// them light): dark, so it reads on each.
const Color kLevelCaption(0.1f, 0.1f, 0.14f, 1);

template <class T> brask::Ref<T> Handle(GameObject* go)
{
    return SceneObjects::Handle<T>(go);
}

class Tree : public PanelTree
{
public:
    Tree(SceneObjects& scene, const PatchScreen& art) : PanelTree(scene, art, kTextDepth) {}
    template <class T> T* On(GameObject* go) { return m_Scene.Behaviour<T>(go); }

    zunda::UISprite* Mark(GameObject* parent, const char* name, float x, float y, float w, float h, const Color& colour,
                          bool active = true)
    {
        GameObject* go = m_Scene.Object(name, active, parent);
        return AddSprite(m_Scene, m_Art, go, "panel", Vector3f(x, y, 0), Vector3f(w, h, 1), kControlDepth, colour);
    }
    // A button: its face, its caption and its tap. Shown disabled (the pages' arrows on the first or
    // the last page) its face takes the disabled colour and its caption the tint of its own colour
    // tween, a grey that still reads on that face (without one it would take the face's very grey).
    zunda::UIButton* Button(GameObject* parent, const char* name, const char* caption, float x, float y, float w,
                            GameObject* receiver, const char* handler, float h = 40)
    {
        GameObject* go = Obj(name, parent, x, y);
        Panel(go, "Background", w, h, kControlDepth, kControl);
        GameObject* label = m_Scene.Object("Label", true, go);
        AddLabel(m_Scene, m_Art, label, caption, Vector3f(0, 0, 0), 18, 0, m_TextDepth);
        auto* dim = m_Scene.Behaviour<zunda::TweenColor>(label, false);
        dim->from = Color(1, 1, 1, 1);
        dim->to = kDimmedCaption;
        Tap(go, w, h, receiver, handler);
        auto* button = On<zunda::UIButton>(go);
        button->disabledColor = kDisabledFace;
        return button;
    }
    // A label whose own object fades in and out (ping-pong), stopped until its owner plays it.
    zunda::UILabel* BlinkingLabel(GameObject* parent, float x, float y, int size)
    {
        GameObject* go = m_Scene.Object("Label", true, parent);
        zunda::UILabel* label = AddLabel(m_Scene, m_Art, go, "", Vector3f(x, y, 0), size, 0, kTextDepth);
        auto* blink = m_Scene.Behaviour<zunda::TweenAlpha>(go, false);
        blink->from = 1;
        blink->to = 0;
        blink->duration = 1.0f;
        blink->style = zunda::UITweener::Style::PingPong;
        return label;
    }
    zunda::UICheckbox* TabButton(GameObject* tabs, const char* name, const char* caption, float x)
    {
        GameObject* go = Obj(name, tabs, x, 0);
        Panel(go, "Background", 150, 44, kControlDepth, kControl);
        Label(go, "Label", caption, 0, 0, 18);
        Touch(go, 150, 44);
        auto* box = On<zunda::UICheckbox>(go);
        box->checkSprite = AddSprite(m_Scene, m_Art, m_Scene.Object("Checkmark", true, go), "panel",
                                     Vector3f(0, -19, 0), Vector3f(140, 5, 1), kControlDepth + 1, kMark);
        box->radioButtonRoot = SceneObjects::Handle<KestoEngine::Transform>(tabs->GetTransformPtr());
        box->startsChecked = false;
        box->mChecked = false;
        return box;
    }
    game::SimpleComeOutBehaviour* Part(GameObject* go, const Vector3f& from, const Vector3f& to)
    {
        Slide(go, from, to, 0.25f);
        return On<game::SimpleComeOutBehaviour>(go);
    }

    // A button of a row's relation, in the column between the player's block and the card's: a
    // request's two stacked, any other one alone at the row's middle height.
    void RowButton(GameObject* parent, const char* name, const char* caption, float y, GameObject* row,
                   const char* handler)
    {
        Button(parent, name, caption, kRowButtonX, y, kRowButtonWidth, row, handler, kRowButtonHeight);
    }

    // One row view: the player block on the left, the card block on the right, the league badge,
    // and one state block per screen use (the management block with one child per relation).
    game::MenuFriendListItem* Row(GameObject* grid, int index)
    {
        const float x = (index % kColumns) * (kRowWidth + 10) - (kRowWidth + 10) / 2;
        const float y = -(index / kColumns) * (kRowHeight + 6);
        GameObject* row = Obj(("FriendItem_" + std::to_string(index)).c_str(), grid, x, y, false);
        auto* item = On<game::MenuFriendListItem>(row);
        // Under every mark of the row (the page's panel is its own, in front of the body's).
        Panel(row, "Bg", kRowWidth, kRowHeight, kBackDepth, kRowColour);
        // The row's tap area lies behind its buttons: a tap on a button reaches the button.
        Tap(row, kRowWidth, kRowHeight, row, "FriendClick", kRowTouchBehind);
        auto* press = On<game::UIButtonMessageForLongPress>(row);
        press->target = Handle<KestoEngine::GameObject>(row);
        press->functionName = brask::String::New("FriendLongPress");

        GameObject* player = Obj("PlayerInfo", row, -120, 0);
        item->m_PlayerInfoObj = Handle<KestoEngine::GameObject>(player);
        item->m_CountryIcon = Mark(player, "CountryIcon", -80, 26, 24, 16, kMark, false);
        item->m_RankLabel = Label(player, "Rank", "", -40, 26, 16);
        item->m_PlayerNameLabel = Label(player, "Name", "", 0, 4, 20);
        item->m_ClubNameLabel = Label(player, "Club", "", 0, -18, 16);
        // The team's capacity grade mark (the row names its picture), in its own colours.
        item->m_SprTeamCapacity = Mark(player, "TeamCapacity", 50, 26, 22, 22, Color(1, 1, 1, 1));
        item->m_SprTeamCapacity->mType = zunda::UISprite::Type::Simple;
        GameObject* pvp = Obj("Pvp", player, -80, -26, false);
        item->m_PvpObj = Handle<KestoEngine::GameObject>(pvp);
        item->m_PvpIcon = Mark(pvp, "Icon", 0, 0, 22, 22, kMark);
        item->m_PvpBgs = game::MenuFriendListItem::SpriteArray::New(1);
        (*item->m_PvpBgs)[0] = Mark(pvp, "Cap", 0, 14, 26, 6, kMark, false);

        GameObject* card = Obj("CardInfo", row, 140, 0, false);
        item->m_CardInfoObj = Handle<KestoEngine::GameObject>(card);
        item->m_SprCardBg = Mark(card, "CardBg", -70, 0, 56, 72, kControl);
        GameObject* picture = m_Scene.Object("CardImg", true, Obj("CardImgAt", card, -70, 0));
        Place(picture, Vector3f(0, 0, kCardImgInFront), Vector3f(kCardImgWidth, kCardImgHeight, 1));
        item->m_CardImgTexture = On<zunda::UITexture>(picture);
        item->m_CardImgTexture->mDepth = kControlDepth + 1;
        item->m_Frame = Mark(row, "Frame", 70, 0, 60, 76, kMark);
        // The "Lv" caption's plate, in the card's element colour, and the card's level after it.
        item->m_LvTitleSpr = Mark(card, "LvTitle", -18, 24, 28, 18, kMark);
        AddLabel(m_Scene, m_Art, m_Scene.Object("LvCaption", true, card), "<@ui_market_lv>", Vector3f(-18, 22, 0), 14,
                 0, kTextDepth, kLevelCaption);
        item->m_CurLvLabel = Label(card, "Lv", "", 12, 24, 16);
        item->m_CardNameLabel = Label(card, "CardName", "", 20, 2, 18);
        GameObject* ace = Obj("AceEff", card, 20, -22);
        item->m_AceEffNameLabel = BlinkingLabel(ace, 0, 0, 16);
        GameObject* stars = Obj("RarityStar", card, 20, -38);
        auto* starGrid = On<zunda::UIGrid>(stars);
        starGrid->cellWidth = kStarCell;
        item->m_RarityStarObj = Handle<KestoEngine::GameObject>(stars);
        for (int s = 0; s < kStars; ++s)
        {
            GameObject* star = Obj(std::to_string(s).c_str(), stars, s * kStarCell, 0, false);
            Mark(star, "Bg", 0, 0, 12, 12, kMark);
        }
        GameObject* clover = Obj("Clover", card, -90, -30, false);
        item->m_CloverObj = Handle<KestoEngine::GameObject>(clover);
        item->m_CloverLabel = Label(clover, "Label", "", 0, 0, 14);

        // What each use adds: the relation's controls, the partner badge, the mail choice.
        GameObject* info = Obj("AdditionalInfo", row, 0, 0);
        item->m_AdditionalInfoObj = Handle<KestoEngine::GameObject>(info);
        Obj("NONE", info, 0, 0, false);
        GameObject* manage = Obj("MANAGEMENT", info, 0, 0, false);
        GameObject* friendBlock = Obj("ALREADY_FRIEND", manage, 0, 0, false);
        item->m_LastPlayTimeLabel = Label(friendBlock, "LastPlayTime", "", -120, -34, 14);
        RowButton(friendBlock, "DeleteBtn", "<@ui_friend_delete>", 0, row, "OnClickDeleteBtn");
        GameObject* request = Obj("REQUEST", manage, 0, 0, false);
        RowButton(request, "AcceptBtn", "<@ui_friend_accept>", kRowButtonHeight / 2 + 2, row, "OnClickAcceptBtn");
        RowButton(request, "RejectBtn", "<@ui_friend_reject>", -kRowButtonHeight / 2 - 2, row, "OnClickRejectBtn");
        for (const char* relation : {"ADVENTURER", "FIND_TARGET"})
            RowButton(Obj(relation, manage, 0, 0, false), "ReqFriendBtn", "<@ui_friend_add>", 0, row,
                      "OnClickReqFriendBtn");
        Label(Obj("ALREADY_REQUEST", manage, 0, 0, false), "Label", "<@ui_friend_sent>", 0, 0, 14);
        GameObject* select = Obj("SELECTION", info, 0, 0, false);
        GameObject* partner = Obj("Partner", select, -120, -34);
        auto* badge = On<game::PartnerInfoBehaviour>(partner);
        badge->m_Icon = Mark(partner, "Icon", -30, 0, 18, 18, kMark);
        // The label a little apart from its icon, which ends where its longest text would begin.
        badge->m_Label = BlinkingLabel(partner, 28, 0, 14);
        GameObject* mail = Obj("WRITE_MAIL", info, 0, 0, false);
        RowButton(mail, "SelectBtn", "<@ui_friend_select>", 0, row, "OnClickWriteMailSelectBtn");
        return item;
    }

    // A picture on a tier's slot, in front of the slot's panel.
    zunda::UISprite* OnSlot(GameObject* parent, const char* name, float x, float y, float w, float h,
                            const Color& colour, bool active = true)
    {
        zunda::UISprite* sprite = Mark(parent, name, x, y, w, h, colour, active);
        sprite->mDepth = kControlDepth + 1;
        return sprite;
    }

    // One reward tier's slot: its count, the reached mark, and one picture per reward kind the page
    // shows (crystals, a card, a card box, an item box), each hidden until the page fills it.
    GameObject* InviteTier(GameObject* box, int index)
    {
        const Color white(1, 1, 1, 1);
        GameObject* slot = Obj(("Tier_" + std::to_string(index)).c_str(), box, index == 0 ? -150 : 150, 0);
        Panel(slot, "Bg", 260, 150, kControlDepth, kRowColour);
        Label(slot, "InviteLabel", "", 0, 50, 18);
        GameObject* check = Obj("GetCheck", slot, 90, 50, false);
        OnSlot(check, "Bg", 0, 0, 64, 24, kMark);
        Label(check, "Label", "<@ui_friend_invite_got>", 0, 0, 14)->mDepth = kTextDepth + 1;
        GameObject* reward = Obj("RewardInfo", slot, 0, -15);
        ShowIcon(OnSlot(reward, "CashIcon", -40, 0, 40, 40, white, false), kRewardIconCrystal);
        OnSlot(reward, "CardImg", -40, 0, 44, 56, white, false);
        Label(reward, "CntLabel", "", 30, 0, 20);
        for (const char* kind : {"CARDBOX", "ITEMBOX"})
        {
            GameObject* pack = Obj(kind, reward, -40, 0, false);
            ShowIcon(OnSlot(pack, "Icon", 0, 0, 40, 40, white), RewardKindIcon(kind));
            Label(pack, "Label", "", 0, -42, 14);
        }
        return slot;
    }

    // The invitation page in the body, hidden until the count the server tells has come: the reward
    // box (the subtitle, the count, the tiers and the KakaoTalk button), the app tabs, which the
    // page hides, and the invitable friends' box, which it keeps hidden.
    GameObject* InvitePage(GameObject* body)
    {
        GameObject* pageObj = Obj("InvitePage", body, 0, 0, false);
        auto* page = On<game::InvitePageBehaviour>(pageObj);
        // Left of the middle as laid out: the page moves it to the middle when it opens.
        GameObject* rewards = Obj("RewardBox", pageObj, -220, 0);
        page->m_RewardBox = Handle<KestoEngine::GameObject>(rewards);
        Label(rewards, "Title", "<@ui_friend_invite_title>", 0, 190, 24);
        page->m_RewardSubTitleLabel = Label(rewards, "SubTitle", "", 0, 150, 18);
        page->m_InviteCountLabel = Label(rewards, "Count", "", 0, 110, 20);
        page->m_RewardContentList = game::InvitePageBehaviour::ObjectList::New();
        for (int i = 0; i < kInviteTiers; ++i)
            page->m_RewardContentList->Add(Handle<KestoEngine::GameObject>(InviteTier(rewards, i)));
        Button(rewards, "KakaoInviteBtn", "<@ui_friend_invite_kakao>", 0, -150, 300, pageObj, "OnClickKakaoInviteBtn");

        GameObject* tabs = Obj("AppTabs", pageObj, 0, 220);
        GameObject* facebook = Obj("FacebookTab", tabs, -80, 0);
        page->m_FacebookRadioBtnBg = On<game::UILocalizeSprite>(facebook);
        page->m_FacebookObj = Handle<KestoEngine::GameObject>(Obj("FacebookObj", facebook));
        GameObject* kakao = Obj("KakaoTab", tabs, 80, 0);
        page->m_KakaoRadioBtnBg = Mark(kakao, "Bg", 0, 0, 150, 40, kControl);
        page->m_KakaoObj = Handle<KestoEngine::GameObject>(Obj("KakaoObj", kakao));

        GameObject* friends = Obj("FriendBox", pageObj, 300, 0, false);
        page->m_FriendBox = Handle<KestoEngine::GameObject>(friends);
        page->m_FriendBoxTitleLabel = Label(friends, "Title", "<@ui_friend_invite_list>", 0, 190, 20);
        GameObject* grid = Obj("Grid", friends, 0, 120);
        page->m_FacebookFriendGrid = On<zunda::UIGrid>(grid);
        page->m_FacebookFriendContentList = game::InvitePageBehaviour::ContentList::New();
        for (int i = 0; i < kInviteRows; ++i)
        {
            GameObject* row = Obj(("Friend_" + std::to_string(i)).c_str(), grid, 0, -70.0f * i, false);
            auto* content = On<game::FriendInviteContent>(row);
            Panel(row, "Bg", 280, 60, kControlDepth, kRowColour);
            content->m_NameLabel = Label(row, "Name", "", -30, 0, 18);
            GameObject* picture = m_Scene.Object("Picture", false, Obj("PictureAt", row, -110, 0));
            Place(picture, Vector3f(0, 0, kCardImgInFront), Vector3f(48, 48, 1));
            content->m_Picture = On<zunda::UITexture>(picture);
            content->m_Picture->mDepth = kControlDepth + 1;
            Button(row, "InviteBtn", "<@ui_friend_invite>", 90, 0, 90, row, "OnClickInviteBtn", 34);
            page->m_FacebookFriendContentList->Add(content);
        }
        page->m_FacebookFriendPrevBtn = Button(friends, "PrevBtn", "<", -110, -180, 60, pageObj, "OnClickPrevBtn");
        page->m_FacebookFriendNextBtn = Button(friends, "NextBtn", ">", 110, -180, 60, pageObj, "OnClickNextBtn");
        page->m_FacebookFriendPageLabel = Label(friends, "PageLabel", "", 0, -180, 18);
        return pageObj;
    }
};
} // namespace

GameObject* BuildFriendScreen(SceneObjects& scene, GameObject* root, game::FriendListPanel*& out)
{
    PatchScreen art;
    art.atlas = BuildScreenAtlas(scene);
    art.font = BuildScreenFont(scene);
    Tree t(scene, art);

    GameObject* screen = t.Obj("Screen", root, 0, 0, false);
    Place(screen, Vector3f(0, 0, kScreenInFront), Vector3f(1, 1, 1));
    scene.Behaviour<zunda::UIPanel>(screen);
    auto* panel = scene.Behaviour<game::FriendListPanel>(screen);
    GameObject* bg = t.Obj("Bg", screen);
    AddScreenBackdrop(scene, art, bg, kBackdrop);
    panel->m_BgObj = Handle<KestoEngine::GameObject>(bg);

    GameObject* title = t.Obj("TitleBar", screen, 0, kTitleY);
    panel->m_TitleBarObj = Handle<KestoEngine::GameObject>(title);
    GameObject* strip = t.Obj("Strip", title, 0, (kStripTop + kStripBottom) / 2 - kTitleY);
    t.Panel(strip, "Background", kStripWidth, kStripTop - kStripBottom, kBackDepth - 1, kBackdrop);
    t.Label(title, "Label", "<@ui_friend_title>", -380, 0, 28);
    GameObject* tabs = t.Obj("Tabs", title, -150, 0);
    panel->m_FriendListRadioBtn = t.TabButton(tabs, "ListTabBtn", "<@ui_friend_tab_friends>", 0);
    panel->m_FriendReqRadioBtn = t.TabButton(tabs, "ReqTabBtn", "<@ui_friend_tab_requests>", 160);
    panel->m_FriendFindRadioBtn = t.TabButton(tabs, "FindTabBtn", "<@ui_friend_tab_search>", 320);
    panel->m_FriendInviteRadioBtn = t.TabButton(tabs, "InviteTabBtn", "<@ui_friend_tab_invite>", 480);
    // The screen covers the lobby's navigation bar: its own back button right of the tabs does
    // what the bar's back (and the device's back key) does.
    t.Button(title, "BtnBack", "<@ui_friend_back>", 490, 0, 110, screen, "AppBackButtonClick", 44);
    // On the requests tab's top right corner.
    GameObject* req = t.Obj("ReqCounter", title, 80, 20, false);
    t.Panel(req, "Background", 28, 24, kControlDepth + 1, kMark);
    t.Label(req, "Label", "", 0, 0, 16);
    panel->m_ReqCounterObj = Handle<KestoEngine::GameObject>(req);
    // On the management's backdrop, which shows with the tabs alone: choosing a partner counts
    // no friends (nothing fills the count there), so its caption does not stand by itself.
    GameObject* counter = t.Obj("FriendCounter", bg, 360, 228);
    t.Label(counter, "Label", "", 0, 0, 18);
    // What the count counts, before it on its line.
    t.Label(counter, "Caption", "<@ui_friend_count>", -95, 0, 16);
    panel->m_FriendCounterObj = Handle<KestoEngine::GameObject>(counter);
    // Where the tabs stand, which the partner choice hides: on the strip, clear of the title.
    GameObject* selection = t.Obj("SelectionTitle", title, 0, 0, false);
    t.Label(selection, "Label", "<@ui_friend_choose_partner>", 0, 0, 22);
    panel->m_SelectionTitleObj = Handle<KestoEngine::GameObject>(selection);

    GameObject* body = t.Obj("Body", screen, 0, kBodyY);
    t.Panel(body, "Background", kBodyWidth, kBodyHeight, kBackDepth, kBody);
    // The body first: it shows in every use (the title bar hides while a mail's recipient is
    // chosen), so its end of closing always comes and unloads the level.
    panel->m_ComeOutObjList->Add(t.Part(body, Vector3f(0, -720, 0), Vector3f(0, kBodyY, 0)));
    panel->m_ComeOutObjList->Add(t.Part(title, Vector3f(0, 420, 0), Vector3f(0, kTitleY, 0)));

    // The page: clipped to the body, sliding and fading in on a page turn.
    GameObject* list = t.Obj("ListPanel", body, 0, 10);
    Place(list, Vector3f(0, 10, kListInFront), Vector3f(1, 1, 1));
    auto* clip = scene.Behaviour<zunda::UIPanel>(list);
    clip->mClipping = zunda::UIDrawCall::Clipping::SoftClip;
    // Clipped to the body's inside; the soft edges are narrow, so the outer rows show whole.
    clip->mClipRange = KestoEngine::Vector4(0, 0, 910, 470);
    clip->mClipSoftness = KestoEngine::Vector2(8, 4);
    auto* drag = scene.Behaviour<zunda::UIDraggablePanel>(list);
    drag->scale = KestoEngine::Vector3(1, 0, 0);
    t.Slide(list, Vector3f(300, 10, kListInFront), Vector3f(0, 10, kListInFront), 0.2f);
    auto* fade = scene.Behaviour<game::TweenAlphaGroup>(list, false);
    fade->from = 0;
    fade->to = 1;
    fade->duration = 0.2f;
    panel->m_ListPanel = clip;
    GameObject* grid = t.Obj("Grid", list, 0, 180);
    panel->m_Grid = scene.Behaviour<zunda::UIGrid>(grid, false);
    panel->m_FriendListItems = game::FriendListPanel::ItemArray::New(kRows);
    for (int i = 0; i < kRows; ++i)
        (*panel->m_FriendListItems)[i] = t.Row(grid, i);

    // The page buttons below the page's last line of rows (its bottom at -212), inside the body.
    panel->m_PrevBtn =
        t.Button(body, "PrevBtn", "<", -400, kPageButtonY, 60, screen, "OnClickPrevBtn", kPageButtonHeight);
    panel->m_NextBtn =
        t.Button(body, "NextBtn", ">", 400, kPageButtonY, 60, screen, "OnClickNextBtn", kPageButtonHeight);
    GameObject* none = t.Obj("NoFriend", body, 0, 0, false);
    t.Label(none, "Label", "", 0, 0, 22);
    panel->m_NoFriendObject = Handle<KestoEngine::GameObject>(none);

    GameObject* find = t.Obj("FindBox", body, 0, 150, false);
    panel->m_FindBoxObj = Handle<KestoEngine::GameObject>(find);
    panel->m_MyNameLabel = t.Label(find, "MyName", "", 0, 40, 18);
    GameObject* field = t.Obj("Input", find, -60, 0);
    t.Panel(field, "Background", 400, 40, kControlDepth, kRowColour);
    t.Touch(field, 400, 40);
    auto* input = scene.Behaviour<zunda::UIInput>(field);
    input->label = t.Label(field, "Label", "", 0, 0, 18);
    panel->m_FindInput = input;
    t.Button(find, "FindBtn", "<@ui_friend_search>", 220, 0, 110, screen, "OnClickFindBtn");
    panel->m_InviteObj = Handle<KestoEngine::GameObject>(t.InvitePage(body));
    out = panel;
    return screen;
}
} // namespace content
