#include "tools/content/ClubPanelsTree.h"

#include "game/social/ClubInfoBehaviour.h"
#include "game/social/ClubBoardListItem.h"
#include "game/social/ClubBoardPanel.h"
#include "game/social/ClubHistoryListItem.h"
#include "game/social/ClubMemberInfoPopup.h"
#include "game/social/ClubMemberListItem.h"
#include "game/social/ClubMemeberHisPanel.h"
#include "game/ui-widgets/boxes/ChatNoticePopup.h"          // ChatNoticeLine
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h" // the list type of the slide-in parts
#include "tools/content/CardListTree.h"                     // MessageButton
#include "tools/content/EmblemTree.h"
#include "tools/content/LevelMaker.h"
#include "tools/content/PatchScreen.h" // the screen's size
#include "tools/content/SceneObjects.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"
#include "zunda/UITable.h"

namespace content
{
void InFrontOnBackdrop(LevelMaker& m, GameObject* node, float lift)
{
    m.InFront(node, lift);
    GameObject* back = m.Object("Backdrop", node, true);
    m.Paint(m.Behaviour<zunda::UISprite>(back), back, "white", 0.0f, 0.0f,
            static_cast<float>(kPatchScreenHeight) * 4.0f, static_cast<float>(kPatchScreenHeight) * 2.0f, 0,
            KestoEngine::Color(0.1f, 0.16f, 0.13f, 1.0f));
    // Its touch box a unit behind the panel's own buttons (which stand where the backdrop does) and
    // in front of the club screen's: a touch on a button of the panel reaches that button.
    GameObject* touch = m.Object("BackdropTouch", node, true);
    Place(touch, Vector3f(0, 0, 1),
          Vector3f(static_cast<float>(kPatchScreenHeight) * 4.0f, static_cast<float>(kPatchScreenHeight) * 2.0f, 1));
    TakeTouches(m.Scene(), touch);
}

namespace
{
constexpr float kListWidth = 900.0f;
constexpr float kListHeight = 360.0f;
constexpr float kListSideSoftness = 4.0f;
// The panels stand in front of the club screen, the member popup in front of its panel's list.
constexpr float kPanelLift = 4.0f;
// The rank laurels beside the first three ranks' numbers.
constexpr float kLaurelSize = 28.0f;
constexpr float kCharIconSize = 56.0f;
// "Anyone may join" is wider than a face.
constexpr float kJoinTypeWidth = 200.0f;
constexpr float kPopupLift = 2.0f;
// A row's shading plate: across the list, as high as a row, behind the row's pictures and texts
// (the rows shade every other row with it), a lighter green than the panel's backdrop.
constexpr float kRowHeight = 64.0f;
constexpr int kRowPlateDepth = 1;
const KestoEngine::Color kRowPlateColour(0.45f, 0.62f, 0.52f, 1.0f);

KestoEngine::GameObject* H(GameObject* go)
{
    return SceneObjects::Handle<KestoEngine::GameObject>(go);
}

// The shading plate "Bg" of `row`.
zunda::UISprite* RowPlate(LevelMaker& m, GameObject* row)
{
    GameObject* go = m.Object("Bg", row, true);
    auto* plate = m.Behaviour<zunda::UISprite>(go);
    m.Paint(plate, go, "panel", 0.0f, 0.0f, kListWidth, kRowHeight, kRowPlateDepth, kRowPlateColour);
    return plate;
}

// The clipped, draggable list "Scroll" > "Table" under `panel`; the table lays rows out from the
// list's top left.
zunda::UITable* List(LevelMaker& m, GameObject* panel)
{
    GameObject* scroll = m.Object("Scroll", panel, true);
    m.Position(scroll, 0.0f, -20.0f);
    auto* clip = m.Behaviour<zunda::UIPanel>(scroll);
    clip->mClipping = zunda::UIDrawCall::Clipping::SoftClip;
    clip->mClipRange = KestoEngine::Vector4(0, 0, kListWidth, kListHeight);
    // The rows scroll up and down and fade out there; their ends, the rank and its laurels at the
    // left, stand clear at the list's sides.
    clip->mClipSoftness = KestoEngine::Vector2(kListSideSoftness, clip->mClipSoftness.y);
    auto* drag = m.Behaviour<zunda::UIDraggablePanel>(scroll);
    drag->scale = KestoEngine::Vector3(0, 1, 0);
    drag->restrictWithinPanel = true;
    GameObject* tableNode = m.Object("Table", scroll, true);
    m.Position(tableNode, -kListWidth * 0.5f, kListHeight * 0.5f - 40.0f);
    auto* table = m.Behaviour<zunda::UITable>(tableNode);
    table->columns = 1;
    table->sorted = true;
    return table;
}

// A row prefab (hidden) whose body tap sends `handler` to the panel its clones belong to.
GameObject* RowPrefab(LevelMaker& m, GameObject* panel, const char* name, const char* handler)
{
    GameObject* row = m.Object(name, panel, false);
    m.Button(row, 0.0f, 0.0f);
    auto* body = m.Behaviour<zunda::UIButtonMessage>(row);
    body->functionName = brask::String::New(handler);
    return row;
}

zunda::UICheckbox* Tab(LevelMaker& m, GameObject* tabs, const char* name, float x, zunda::UILabel** caption)
{
    GameObject* node = m.Object(name, tabs, true);
    m.Button(node, x, 0.0f);
    auto* tab = m.Behaviour<zunda::UICheckbox>(node);
    tab->radioButtonRoot = m.TransformOf(tabs);
    tab->startsChecked = false;
    *caption = m.Label(node, "Label", 0.0f, 0.0f);
    return tab;
}

GameObject* MemberRow(LevelMaker& m, GameObject* panel)
{
    GameObject* node = RowPrefab(m, panel, "MemberItem", "OnClickMember");
    auto* row = m.Behaviour<game::ClubMemberListItem>(node);
    row->m_Bg = RowPlate(m, node);
    // The laurels stand either side of the rank's number, clear of it and of the card's icon.
    row->m_RankDeco1 = m.Sprite(node, "RankDeco1", -432.0f, 0.0f, kLaurelSize);
    row->m_RankDeco2 = m.Sprite(node, "RankDeco2", -368.0f, 0.0f, kLaurelSize);
    row->m_Rank = m.Label(node, "Rank", -400.0f, 0.0f);
    // A little less high than a row, so the icons of rows one under another stand apart.
    row->m_CharIcon = m.Sprite(node, "CharIcon", -320.0f, 0.0f, kCharIconSize);
    row->m_Level = m.Label(node, "Level", -240.0f, 14.0f);
    row->m_Nickname = m.Label(node, "Nickname", -160.0f, 14.0f);
    GameObject* country = m.Object("Country", node, true);
    m.Sprite(country, "CountryIcon", -240.0f, -14.0f);
    row->m_CountryParent = H(country);
    row->m_Auth = m.Label(node, "Auth", -60.0f, 14.0f);
    row->m_Intro = m.Label(node, "Intro", -60.0f, -14.0f);
    Caption(m, node, "ui_club_member_point_today", 25.0f, 14.0f, "PointCaption");
    row->m_Point = m.Label(node, "Point", 120.0f, 14.0f);
    GameObject* slider = m.Object("PointSlider", node, true);
    m.Position(slider, 120.0f, -14.0f);
    row->m_PointSlider = m.Behaviour<zunda::UISlider>(slider);
    Caption(m, node, "ui_club_member_point_total", 240.0f, 14.0f, "TotalPointCaption");
    row->m_TotalPoint = m.Label(node, "TotalPoint", 240.0f, -14.0f);
    row->m_LoginDate = m.Label(node, "LoginDate", 340.0f, 0.0f);
    // A join request's accept and refuse buttons, which the row hands the member.
    GameObject* join = m.Object("MemberJoin", node, false);
    row->m_MemberJoin = m.Behaviour<zunda::UICheckbox>(join);
    cardtree::MessageButton(m, join, H(node), "BtnConfirm", "OnClickConfirmBtn", 300.0f, 0.0f);
    cardtree::MessageButton(m, join, H(node), "BtnReject", "OnClickRejectBtn", 400.0f, 0.0f);
    row->m_EndLine = H(m.Object("EndLine", node, false));
    row->m_Mine = H(m.Object("Mine", node, false));
    return node;
}

GameObject* HistoryRow(LevelMaker& m, GameObject* panel)
{
    GameObject* node = RowPrefab(m, panel, "HistoryItem", "OnClickHistory");
    auto* row = m.Behaviour<game::ClubHistoryListItem>(node);
    row->m_Bg = RowPlate(m, node);
    GameObject* content = m.Object("Content", node, true);
    row->m_ContentP = H(content);
    row->m_DescLabel = m.Label(content, "Desc", -100.0f, 0.0f);
    row->m_DateLabel = m.Label(content, "Date", 340.0f, 0.0f);
    GameObject* end = m.Object("End", node, false);
    row->m_EndContentP = H(end);
    row->m_MoreLabel = m.Label(end, "More", 0.0f, 0.0f);
    return node;
}

// The introduction's notice line (hidden).
GameObject* IntroLine(LevelMaker& m, GameObject* panel)
{
    GameObject* node = m.Object("IntroLine", panel, false);
    auto* line = m.Behaviour<game::ChatNoticeLine>(node);
    line->m_Notice = m.Label(node, "Notice", 0.0f, 0.0f);
    line->m_NoticeLine = H(m.Object("Line", node, false));
    return node;
}

// The master's join-type box: the club's emblem, the warning and the two choices.
void JoinTypeBox(LevelMaker& m, GameObject* node, game::ClubMemeberHisPanel* panel)
{
    GameObject* box = m.Object("JoinTypeMsgBox", node, false);
    // In front of the member list on a backdrop of its own, which hides the list behind it.
    InFrontOnBackdrop(m, box, kPopupLift);
    panel->m_JoinTypeMsgBox = H(box);
    panel->m_MsgEmblem = ClubEmblem(m, box, "Emblem");
    GameObject* warning = m.Object("Warning", box, false);
    m.Label(warning, "Label", 0.0f, -60.0f);
    panel->m_JoinTypeWarning = H(warning);
    for (const char* type : {"JoinFree", "JoinInvite"})
    {
        const bool free = type[4] == 'F';
        GameObject* check = m.Object(type, box, true);
        m.Button(check, free ? -100.0f : 100.0f, 0.0f);
        auto* choice = m.Behaviour<zunda::UICheckbox>(check);
        choice->radioButtonRoot = m.TransformOf(box);
        choice->startsChecked = false;
        (free ? panel->m_JoinFree : panel->m_JoinInvite) = choice;
    }
    cardtree::MessageButton(m, box, H(node), "YesBtn", "OnClickYesBtn", -80.0f, -120.0f);
    cardtree::MessageButton(m, box, H(node), "NoBtn", "OnClickNoBtn", 80.0f, -120.0f);
}

// The member popup (hidden): the member's card, texts and the actions that fit the player.
game::ClubMemberInfoPopup* MemberPopup(LevelMaker& m, GameObject* panelNode)
{
    GameObject* node = m.Object("MemberInfoPopup", panelNode, false);
    InFrontOnBackdrop(m, node, kPopupLift);
    auto* popup = m.Behaviour<game::ClubMemberInfoPopup>(node);
    KestoEngine::GameObject* self = H(node);
    popup->m_BackCover = H(cardtree::MessageButton(m, node, self, "BackCover", "OnClickCloseBtn", 0.0f, 0.0f));
    popup->m_UserIcon = m.Sprite(node, "UserIcon", -200.0f, 120.0f);
    popup->m_ClubUserLabel = m.Label(node, "UserLabel", 0.0f, 120.0f);
    popup->m_Introduce = m.Label(node, "Introduce", 0.0f, 40.0f);
    GameObject* input = m.Object("IntroduceInput", node, true);
    m.Button(input, 0.0f, 40.0f);
    popup->m_IntroduceInput = m.Behaviour<zunda::UIInput>(input);
    popup->m_IntroduceInput->label = m.Label(input, "Label", 0.0f, 0.0f);
    struct Action
    {
        const char* name;
        const char* handler;
        float x;
        brask::Ref<KestoEngine::GameObject> game::ClubMemberInfoPopup::*field;
    };
    using P = game::ClubMemberInfoPopup;
    for (const Action& a : {Action{"Intro", "OnClickIntroWriteBtn", -240.0f, &P::m_Intro},
                            Action{"UserInfo", "OnClickUserViewBtn", -120.0f, &P::m_UserInfo},
                            Action{"Friend", "OnClickUserReqBtn", 0.0f, &P::m_Friend},
                            Action{"Withdraw", "OnClickUserWithdrawBtn", 120.0f, &P::m_Withdraw},
                            Action{"Deport", "OnClickUserDeportBtn", 240.0f, &P::m_Deport},
                            Action{"MasterMandate", "OnClickMandateBtn", 360.0f, &P::m_MasterMandate}})
    {
        GameObject* button = cardtree::MessageButton(m, node, self, a.name, a.handler, a.x, -80.0f);
        m.Label(button, "Label", 0.0f, 0.0f);
        popup->*a.field = H(button);
    }
    cardtree::MessageButton(m, node, self, "BtnClose", "OnClickCloseBtn", 300.0f, 160.0f);
    return popup;
}
} // namespace

game::ClubMemeberHisPanel* ClubMembersPanel(LevelMaker& m, GameObject* screen)
{
    GameObject* node = m.Object("ClubMemberHisPanel", screen, false);
    InFrontOnBackdrop(m, node, kPanelLift);
    auto* panel = m.Behaviour<game::ClubMemeberHisPanel>(node);
    panel->m_ComeOutObjList = game::ClubMemeberHisPanel::ComeOutList::New();
    panel->m_JoinTypeMaster = game::ClubMemeberHisPanel::CheckboxList::New();
    KestoEngine::GameObject* self = H(node);
    // The shown club's card: level, name, master, members, emblem and introduction.
    auto* card = m.Behaviour<game::ClubInfoBehaviour>(node);
    card->m_ClubLevel = m.Label(node, "Level", -400.0f, 260.0f);
    card->m_ClubName = m.Label(node, "Name", -250.0f, 260.0f);
    card->m_ClubMemberTopName = m.Label(node, "Master", -100.0f, 260.0f);
    GameObject* title = m.Object("Title", node, true);
    m.Position(title, -470.0f, 260.0f);
    card->m_Emblem = ClubEmblem(m, title, "Emblem");
    GameObject* tabs = m.Object("Tabs", node, true);
    m.Position(tabs, 0.0f, 200.0f);
    zunda::UILabel* memberCaption = nullptr;
    zunda::UILabel* historyCaption = nullptr;
    panel->m_ClubMemberRadioBtn = Tab(m, tabs, "MemberTab", -150.0f, &memberCaption);
    panel->m_ClubHistoryRadioBtn = Tab(m, tabs, "HistoryTab", 150.0f, &historyCaption);
    panel->m_ClubMemberRadioLabel = memberCaption;
    panel->m_ClubHistoryRadioLabel = historyCaption;
    GameObject* master = m.Object("Master", node, true);
    m.Position(master, 300.0f, 260.0f);
    panel->m_MasterObject = m.Behaviour<zunda::UICheckbox>(master);
    panel->m_MasterObject->startsChecked = false;
    // One marker per join type (free, by approval); the master taps the shown one to change it.
    for (int type = 0; type < 2; ++type)
    {
        GameObject* marker =
            CaptionButton(m, master, self, type == 0 ? "JoinType0" : "JoinType1", "OnClickJoinType", -40.0f, 0.0f,
                          type == 0 ? "ui_club_jointype_free" : "ui_club_jointype_invite", kJoinTypeWidth);
        auto* check = m.Behaviour<zunda::UICheckbox>(marker);
        check->startsChecked = false;
        panel->m_JoinTypeMaster->Add(check);
    }
    panel->m_DragTable = List(m, node);
    panel->m_MemberItemPrefab = H(MemberRow(m, node));
    panel->m_HistoryItemPrefab = H(HistoryRow(m, node));
    panel->m_LinePrefab = H(IntroLine(m, node));
    // The own club's parts: the introduction and, for the master, its input and write button.
    GameObject* mine = m.Object("MyClub", node, false);
    panel->m_MyClub = H(mine);
    panel->m_ClubIntroLabel = m.Label(mine, "IntroLabel", 0.0f, -250.0f);
    // The card fills the introduction, which the master's input then starts from.
    card->m_ClubIntroduce = panel->m_ClubIntroLabel;
    GameObject* write = m.Object("IntroWrite", mine, true);
    m.Button(write, 0.0f, -250.0f);
    panel->m_ClubIntroWrite = m.Behaviour<zunda::UIInput>(write);
    panel->m_ClubIntroWrite->label = m.Label(write, "Label", 0.0f, 0.0f);
    CaptionButton(m, mine, self, "BtnIntroWrite", "OnClickIntroWriteBtn", 380.0f, -250.0f, "ui_club_write_button");
    JoinTypeBox(m, node, panel);
    panel->m_MemberInfoPopup = MemberPopup(m, node);
    cardtree::MessageButton(m, node, self, "BtnClose", "AppBackButtonClick", 450.0f, 260.0f);
    return panel;
}

game::ClubBoardPanel* ClubBoard(LevelMaker& m, GameObject* screen)
{
    GameObject* node = m.Object("ClubBoardPanel", screen, false);
    InFrontOnBackdrop(m, node, kPanelLift);
    auto* board = m.Behaviour<game::ClubBoardPanel>(node);
    board->m_ComeOutObjList = game::ClubBoardPanel::ComeOutList::New();
    KestoEngine::GameObject* self = H(node);
    GameObject* title = m.Object("Title", node, true);
    m.Position(title, -470.0f, 260.0f);
    board->m_Emblem = ClubEmblem(m, title, "Emblem");
    board->m_DragTable = List(m, node);
    GameObject* rowNode = RowPrefab(m, node, "ListItem", "OnClickBody");
    auto* row = m.Behaviour<game::ClubBoardListItem>(rowNode);
    row->m_Bg = RowPlate(m, rowNode);
    GameObject* content = m.Object("Content", rowNode, true);
    row->m_ContentP = H(content);
    row->m_CharIcon = m.Sprite(content, "CharIcon", -400.0f, 0.0f);
    row->m_NicknameLabel = m.Label(content, "Nickname", -250.0f, 14.0f);
    row->m_RankLabel = m.Label(content, "Rank", -250.0f, -14.0f);
    row->m_DescLabel = m.Label(content, "Desc", 60.0f, 0.0f);
    row->m_DateLabel = m.Label(content, "Date", 300.0f, 0.0f);
    // The row moves its date onto its bottom edge: the date stands on that edge, inside the row.
    row->m_DateLabel->mPivot = zunda::UIWidget::Pivot::Bottom;
    GameObject* del = cardtree::MessageButton(m, content, H(rowNode), "BtnDel", "OnClickDelBtn", 410.0f, 0.0f);
    row->m_DelBtnObj = H(del);
    row->m_DelBtn = m.Behaviour<zunda::UIButtonMessage>(del);
    GameObject* end = m.Object("End", rowNode, false);
    row->m_EndContentP = H(end);
    row->m_MoreLabel = m.Label(end, "More", 0.0f, 0.0f);
    board->m_ListItemPrefab = H(rowNode);
    GameObject* write = m.Object("Write", node, true);
    m.Button(write, -100.0f, -250.0f);
    board->m_Write = m.Behaviour<zunda::UIInput>(write);
    board->m_Write->label = m.Label(write, "Label", 0.0f, 0.0f);
    board->m_WriteInput = board->m_Write->label.Get();
    CaptionButton(m, node, self, "BtnWrite", "OnClickWriteBtn", 300.0f, -250.0f, "ui_club_write_button");
    cardtree::MessageButton(m, node, self, "BtnClose", "AppBackButtonClick", 450.0f, 260.0f);
    return board;
}
} // namespace content
