#include "tools/content/ClubScreenTree.h"

#include <cstdio>

#include "Runtime/Dynamics/BoxCollider.h"
#include "game/lobby/ClubBuildPanel.h"
#include "game/lobby/ClubCreate.h"
#include "game/lobby/ClubEmblemPickers.h"
#include "game/social/ClubInfoBehaviour.h"
#include "game/lobby/ClubListItem.h"
#include "game/lobby/ClubMainInfoBehaviour.h"
#include "game/lobby/ClubMainPanel.h"
#include "game/lobby/ClubNoticePopup.h"
#include "game/lobby/ClubRankUpEffect.h"
#include "game/lobby/MyInClub.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/ui-widgets/boxes/ChatNoticePopup.h" // ChatNoticeLine
#include "game/ui-widgets/controls/Tween360Rotation.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "tools/content/ButtonIcons.h"  // the popup's arrows
#include "tools/content/CardListTree.h" // MessageButton
#include "tools/content/ClubPanelsTree.h"
#include "tools/content/EmblemTree.h"
#include "tools/content/LevelMaker.h"
#include "tools/content/MessageBoxTree.h" // ClubMsgBox
#include "tools/content/SceneObjects.h"
#include "scripting-api/physics/Collider.h" // the building's touch area
#include "zunda/TweenAlpha.h"
#include "zunda/TweenColor.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UICenterOnChild.h"
#include "zunda/UIGrid.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"
#include "zunda/UITable.h"

namespace content
{
namespace
{
// The list tab shows this many clubs (a search one fewer: its first row stays empty).
constexpr int kClubRows = 6;
constexpr float kRowHeight = 70.0f;
// A row's plate, from left of its level to right of its button, and the button's place.
constexpr float kRowPlateX = 65.0f;
constexpr float kRowPlateWidth = 630.0f;
constexpr float kRowButtonX = 300.0f;
constexpr float kTopBarY = 280.0f;
// How far off the screen the slide-in parts wait (more than half the screen's height).
constexpr float kSlideAway = 720.0f;
// The chat-server-down marker: a red square at the chat button's lower right.
constexpr float kMarkSize = 20.0f;
constexpr int kMarkDepth = 6;
const KestoEngine::Color kBrokenColour(0.9f, 0.15f, 0.15f, 1.0f);

KestoEngine::GameObject* H(GameObject* go)
{
    return SceneObjects::Handle<KestoEngine::GameObject>(go);
}

// A button's face and a row's plate: pictures behind the captions and fields on them.
constexpr float kFaceWidth = kClubFaceWidth;
constexpr float kFaceHeight = 36.0f;
constexpr int kFaceDepth = 2;
const KestoEngine::Color kFaceColour(0.2f, 0.42f, 0.3f, 1.0f);
constexpr int kPlateDepth = 1;
constexpr float kTabWidth = 160.0f;
// The search field's well, clear of the refresh button beside it.
constexpr float kFieldWidth = 170.0f;
const KestoEngine::Color kFieldColour(0.08f, 0.13f, 0.1f, 1.0f);
// The chosen tab's face: a brighter green than the others', under the same white caption.
const KestoEngine::Color kTabMarkColour(0.36f, 0.7f, 0.48f, 1.0f);
// "Introduction" is wider than a face.
constexpr float kIntroFaceWidth = 150.0f;
const KestoEngine::Color kPlateColour(0.17f, 0.29f, 0.22f, 1.0f);

// A picture "name" of `width` by `height` behind the texts on `parent`.
void Face(LevelMaker& m, GameObject* parent, const char* name, float x, float y, float width, float height, int depth,
          const KestoEngine::Color& colour)
{
    GameObject* face = m.Object(name, parent, true);
    m.Paint(m.Behaviour<zunda::UISprite>(face), face, "panel", x, y, width, height, depth, colour);
}

// A club card with the slots a list row or summary shows: level, name, master, members, emblem.
game::ClubInfoBehaviour* ClubCard(LevelMaker& m, GameObject* node)
{
    auto* card = m.Behaviour<game::ClubInfoBehaviour>(node);
    // Each field clear of the emblem in the middle and of the row's button on the right.
    card->m_ClubLevel = m.Label(node, "Level", -200.0f, 0.0f);
    card->m_ClubName = m.Label(node, "Name", -90.0f, 0.0f);
    card->m_ClubMemberTopName = m.Label(node, "Master", 90.0f, 0.0f);
    card->m_ClubMemberCount = m.Label(node, "Members", 190.0f, 0.0f);
    card->m_Emblem = ClubEmblem(m, node, "Emblem");
    return card;
}

// "INCLUB" and "OUTCLUB" under a tab's contents; `out` gets the second.
GameObject* InOutParts(LevelMaker& m, GameObject* contents, GameObject** out = nullptr)
{
    GameObject* in = m.Object("INCLUB", contents, true);
    GameObject* outClub = m.Object("OUTCLUB", contents, false);
    if (out != nullptr)
        *out = outClub;
    return in;
}

// The my-club actions: the check-in button and its waiting state with the countdown, the
// investment points, the battle button with the club's emblem and the master's reset button.
game::MyInClub* MyClubActions(LevelMaker& m, GameObject* parent)
{
    GameObject* node = m.Object("MyInClub", parent, true);
    m.Position(node, 0.0f, -200.0f);
    auto* actions = m.Behaviour<game::MyInClub>(node);
    // The row's buttons, clear of each other: the battle button in the middle is wider, its
    // emblem beside its caption.
    constexpr float kNearX = 190.0f;
    constexpr float kFarX = 340.0f;
    constexpr float kBattleWidth = 180.0f;
    actions->PossibleBtnAttendRewardObject = H(CaptionButton(
        m, node, H(node), "BtnAttendReward", "AttendRewardBtnClick", -kFarX, 0.0f, "ui_club_attendance_button"));
    GameObject* waiting = m.Object("BtnAttendRewardWait", node, false);
    m.Position(waiting, -kFarX, 0.0f);
    m.Label(waiting, "LabelRemainTime", 0.0f, 0.0f);
    actions->ImpossibleBtnAttendRewardObject = H(waiting);
    GameObject* points = m.Object("PointInfo", node, true);
    m.Label(points, "LabelPoint", 60.0f, 60.0f);
    Caption(m, points, "ui_club_invest_point", -60.0f, 60.0f);
    actions->ParentPointInfo = SceneObjects::Handle<KestoEngine::Transform>(points->GetTransformPtr());
    CaptionButton(m, node, H(node), "BtnClubUsers", "ClubUsersBtnClick", -kNearX, 0.0f, "ui_club_info_member_title");
    CaptionButton(m, node, H(node), "BtnClubBoard", "ClubBoardBtnClick", kNearX, 0.0f, "ui_club_noticeboard_title",
                  kIntroFaceWidth);
    GameObject* battle = cardtree::MessageButton(m, node, H(node), "BtnClubBattle", "ClubBattleBtnClick", 0.0f, 0.0f);
    Face(m, battle, "Background", 0.0f, 0.0f, kBattleWidth, kFaceHeight, kFaceDepth, kFaceColour);
    Caption(m, battle, "ui_club_war_button", 18.0f, 0.0f);
    actions->BtnClubBattleObject = H(battle);
    // The club's emblem at the face's left end, shrunk to the face's height.
    actions->m_BtnBattleEmblem = ClubEmblem(m, battle, "Emblem");
    KestoEngine::Transform* emblem = actions->m_BtnBattleEmblem->get_transform();
    emblem->set_localPosition(KestoEngine::Vector3(-kBattleWidth / 2.0f + 20.0f, 0.0f, 0.0f));
    emblem->set_localScale(KestoEngine::Vector3(0.6f, 0.6f, 1.0f));
    actions->BtnClubResetObject = H(CaptionButton(m, node, H(node), "BtnClubReset", "ClubSkillResetBtnClick", kFarX,
                                                  0.0f, "ui_club_build_reset_button"));
    return actions;
}

// The five buildings (name and level labels under each picture) and the building popup.
game::ClubBuildPanel* Buildings(LevelMaker& m, GameObject* parent, game::ClubMainPanel* panel)
{
    GameObject* node = m.Object("ClubBuildPanel", parent, true);
    auto* buildings = m.Behaviour<game::ClubBuildPanel>(node);
    for (int i = 0; i < 5; ++i)
    {
        const std::string name = "Build" + std::to_string(i + 1);
        GameObject* building = m.Object(name.c_str(), node, false);
        // Wide enough apart that the longest name ("Meeting room") clears its neighbours'.
        m.Button(building, -340.0f + 170.0f * static_cast<float>(i), -40.0f);
        auto* item = m.Behaviour<game::ClubBuildItem>(building);
        // The building's touch area: the item sizes it to the picture when it draws its level.
        item->ColliderBuild = SceneObjects::Handle<KestoEngine::BoxCollider>(building->QueryComponent<BoxCollider>());
        item->SprBuild = m.Sprite(building, "SprBuild", 0.0f, 0.0f);
        // The picture stands on its foot, where the touch area starts and grows upwards.
        item->SprBuild->mPivot = zunda::UIWidget::Pivot::Bottom;
        GameObject* info = m.Object("ParentInfo", building, true);
        item->ParentInfo = SceneObjects::Handle<KestoEngine::Transform>(info->GetTransformPtr());
        item->LabelBuildName = m.Label(info, "LabelBuildName", 0.0f, 0.0f);
        // The name stands where the club's skill table puts it (below the picture's foot), the
        // level under the name.
        item->LabelBuildLevel = m.Label(info, "LabelBuildLevel", 0.0f, -24.0f);
        auto* tap = m.Behaviour<zunda::UIButtonMessage>(building);
        tap->target = H(building);
        tap->functionName = brask::String::New("ItemClick");
        (*buildings->BuildItemList)[static_cast<uintptr_t>(i)] = item;
    }
    // The popup stands in front of the buildings and the club's card on a backdrop of its own.
    constexpr float kPopupLift = 2.0f;
    GameObject* popupNode = m.Object("ClubBuildInfoPopup", node, false);
    InFrontOnBackdrop(m, popupNode, kPopupLift);
    auto* popup = m.Behaviour<game::ClubBuildInfoPopup>(popupNode);
    popup->m_ClubMainPanel = panel;
    popup->LabelTitle = m.Label(popupNode, "LabelTitle", 0.0f, 160.0f);
    popup->LabelLevel = m.Label(popupNode, "LabelLevel", 0.0f, 120.0f);
    // The building's picture over its name, where the eye starts, not apart at the left.
    popup->SprBuild = m.Sprite(popupNode, "SprBuild", 0.0f, 215.0f);
    popup->LabelSkillDesc = m.Label(popupNode, "LabelSkillDesc", 0.0f, 80.0f);
    popup->LabelSkillPrev = m.Label(popupNode, "LabelSkillPrev", -80.0f, 20.0f);
    popup->LabelSkillCur = m.Label(popupNode, "LabelSkillCur", 20.0f, 20.0f);
    popup->LabelSkillNext = m.Label(popupNode, "LabelSkillNext", 120.0f, 20.0f);
    popup->SprArrowPrev = m.Sprite(popupNode, "SprArrowPrev", -30.0f, 20.0f);
    popup->SprArrowNext = m.Sprite(popupNode, "SprArrowNext", 70.0f, 20.0f);
    // The arrows from one level's value to the next.
    ShowIcon(popup->SprArrowPrev, kIconForward);
    ShowIcon(popup->SprArrowNext, kIconForward);
    popup->StaticLabelNextPoint =
        Caption(m, popupNode, "ui_club_build_need_point", -40.0f, -40.0f, "StaticLabelNextPoint");
    popup->LabelNextPoint = m.Label(popupNode, "LabelNextPoint", 60.0f, -40.0f);
    KestoEngine::GameObject* self = H(popupNode);
    popup->BtnOK = H(CaptionButton(m, popupNode, self, "BtnOK", "CloseBtnClick", 0.0f, -120.0f, "ui_button_confirm"));
    popup->BtnLevelUp = H(CaptionButton(m, popupNode, self, "BtnLevelUp", "LevelupBtnClick", -80.0f, -120.0f,
                                        "ui_club_build_levelup_button"));
    popup->BtnCancel =
        H(CaptionButton(m, popupNode, self, "BtnCancel", "CloseBtnClick", 80.0f, -120.0f, "ui_ch_button_cancel"));
    buildings->ClubBuildInfoPopupObject = popup;
    return buildings;
}

// The level-up celebration (hidden until it plays): the banner's background, lights, rank text
// and number with the tweens the effect chains, the club background with the emblem and the
// building background with its picture.
game::ClubRankUpEffect* RankUp(LevelMaker& m, GameObject* parent)
{
    GameObject* node = m.Object("ClubRankUpEffect", parent, false);
    auto* effect = m.Behaviour<game::ClubRankUpEffect>(node);
    GameObject* bg = m.Object("Bg", node, true);
    m.Behaviour<zunda::TweenScale>(bg);
    m.Behaviour<zunda::TweenScale>(bg);
    m.Behaviour<zunda::TweenAlpha>(bg);
    effect->m_BgObj = H(bg);
    GameObject* lights = m.Object("Lights", node, true);
    m.Behaviour<game::Tween360Rotation>(lights);
    effect->m_LightsObj = H(lights);
    effect->m_TwScaleBlueLight = m.Behaviour<zunda::TweenScale>(m.Object("BlueLight", node, true));
    GameObject* rankText = m.Object("RankTxt", node, true);
    for (int i = 0; i < 3; ++i)
        m.Behaviour<zunda::TweenPosition>(rankText);
    m.Label(rankText, "Label", 0.0f, 0.0f);
    effect->m_RankTxtObj = H(rankText);
    GameObject* rankLabel = m.Object("RankLabel", node, true);
    m.Behaviour<zunda::TweenScale>(rankLabel);
    m.Behaviour<zunda::TweenScale>(rankLabel);
    m.Behaviour<zunda::TweenAlpha>(rankLabel);
    m.Behaviour<zunda::TweenColor>(rankLabel);
    effect->m_RankLabel = m.LabelOn(rankLabel, 0.0f, -40.0f);
    effect->m_RankLabelObj = H(rankLabel);
    effect->ParentBG = H(m.Object("ClubBg", node, false));
    GameObject* buildBg = m.Object("BuildBg", node, false);
    effect->ParentBuildBG = H(buildBg);
    effect->SprClubBuild = m.Sprite(buildBg, "SprClubBuild", 0.0f, 40.0f);
    GameObject* clubRank = m.Object("ClubRank", node, false);
    effect->ParentClubRank = H(clubRank);
    effect->ClubEmblem = ClubEmblem(m, clubRank, "Emblem");
    return effect;
}

// The notice popup over the own club's card (whose card it refreshes): the table of its one notice
// line, the line's prefab, the master's edit button and the notice input.
game::ClubNoticePopup* NoticePopup(LevelMaker& m, GameObject* card)
{
    GameObject* node = m.Object("ClubNoticePopup", card, false);
    auto* popup = m.Behaviour<game::ClubNoticePopup>(node);
    GameObject* table = m.Object("Contents", node, true);
    popup->m_Contents = m.Behaviour<zunda::UITable>(table);
    GameObject* prefab = m.Object("NoticeLine", node, false);
    auto* line = m.Behaviour<game::ChatNoticeLine>(prefab);
    line->m_Notice = m.Label(prefab, "Notice", 0.0f, 0.0f);
    line->m_NoticeLine = H(m.Object("Line", prefab, false));
    popup->m_LinePrefab = H(prefab);
    KestoEngine::GameObject* self = H(node);
    popup->m_NoticeModify =
        H(cardtree::MessageButton(m, node, self, "BtnModify", "OnClickNoticeModify", 200.0f, 160.0f));
    cardtree::MessageButton(m, node, self, "BtnClose", "OnClickCloseBtn", 250.0f, 200.0f);
    GameObject* input = m.Object("NoticeInput", node, true);
    m.Button(input, 0.0f, -160.0f);
    popup->m_NoticeInput = m.Behaviour<zunda::UIInput>(input);
    popup->m_NoticeInput->label = m.Label(input, "Label", 0.0f, 0.0f);
    return popup;
}

// A grid of emblem cells (the pages hide the cells past the atlas's choices); its object is returned.
GameObject* EmblemGrid(LevelMaker& m, GameObject* page, int cells, zunda::UIGrid** grid)
{
    GameObject* node = m.Object("Grid", page, true);
    *grid = m.Behaviour<zunda::UIGrid>(node);
    for (int i = 0; i < cells; ++i)
    {
        char name[16];
        std::snprintf(name, sizeof name, "Cell%02d", i);
        GameObject* cell = m.Object(name, node, true);
        m.Button(cell, -250.0f + 100.0f * static_cast<float>(i % 6), 120.0f - 100.0f * static_cast<float>(i / 6));
        auto* selectable = m.Behaviour<game::SelectableObj>(cell);
        selectable->m_Select = m.Sprite(cell, "Sprite", 0.0f, 0.0f);
        auto* tap = m.Behaviour<zunda::UIButtonMessage>(cell);
        tap->target = H(cell);
        tap->functionName = brask::String::New("OnClickSelectable");
    }
    return node;
}

// The caption of the wizard's pages' next buttons.
constexpr const char* kNextKey = "ui_result_exp_next";

// The wizard's mark page: the mark cells with their frame.
GameObject* MarkPage(LevelMaker& m, zunda::UIAtlas* atlas, GameObject* wizardNode, game::ClubCreate* wizard)
{
    constexpr int kMarkCells = 18;
    GameObject* page = m.Object("EmblemMarkPage", wizardNode, false);
    m.Behaviour<game::SelectedObj>(page);
    auto* marks = m.Behaviour<game::ClubCreate_EmblemMark>(page);
    marks->m_ClubCreate = wizard;
    marks->m_MarkAtlas = atlas;
    marks->m_FocusObj = H(m.Object("Focus", page, true));
    zunda::UIGrid* grid = nullptr;
    GameObject* cells = EmblemGrid(m, page, kMarkCells, &grid);
    // The grid lays its cells out when it starts: rows of six from the top-left cell, so every
    // mark the atlas offers shows on the page (in one row from the middle most would lie off it).
    constexpr int kMarksPerRow = 6;
    constexpr float kMarkPitch = 100.0f;
    grid->maxPerLine = kMarksPerRow;
    grid->cellWidth = kMarkPitch;
    grid->cellHeight = kMarkPitch;
    m.Position(cells, -kMarkPitch * (kMarksPerRow - 1) / 2.0f, 120.0f);
    marks->m_Grid = grid;
    CaptionButton(m, page, H(page), "NextBtn", "OnClickNext", 0.0f, -240.0f, kNextKey);
    return page;
}

// The wizard's flag page: the centring strip of flags, the arrows and the chosen mark over them.
GameObject* FlagPage(LevelMaker& m, zunda::UIAtlas* atlas, GameObject* wizardNode, game::ClubCreate* wizard)
{
    constexpr int kFlagCells = 12;
    // Five flags show in the strip at a time.
    constexpr float kFlagGap = 120.0f;
    constexpr float kFlagStripWidth = 5.0f * kFlagGap;
    constexpr float kFlagStripHeight = 120.0f;
    GameObject* page = m.Object("EmblemFlagPage", wizardNode, false);
    m.Behaviour<game::SelectedObj>(page);
    auto* flags = m.Behaviour<game::ClubCreate_EmblemFlag>(page);
    flags->m_ClubCreate = wizard;
    flags->m_MarkAtlas = atlas;
    // The strip the flags scroll along: a clipped panel that drags sideways, in which the centring
    // finds its panel and brings the flag nearest its middle there.
    GameObject* strip = m.Object("Strip", page, true);
    // A panel of its own, drawn in front of the wizard's backdrop.
    Place(strip, Vector3f(0.0f, 0.0f, -1.0f), Vector3f(1.0f, 1.0f, 1.0f));
    auto* clip = m.Behaviour<zunda::UIPanel>(strip);
    clip->mClipping = zunda::UIDrawCall::Clipping::SoftClip;
    clip->mClipRange = KestoEngine::Vector4(0.0f, 0.0f, kFlagStripWidth, kFlagStripHeight);
    auto* drag = m.Behaviour<zunda::UIDraggablePanel>(strip);
    drag->scale = KestoEngine::Vector3(1.0f, 0.0f, 0.0f);
    zunda::UIGrid* grid = nullptr;
    m.Behaviour<zunda::UICenterOnChild>(EmblemGrid(m, strip, kFlagCells, &grid));
    grid->cellWidth = kFlagGap;
    flags->m_Grid = grid;
    KestoEngine::GameObject* self = H(page);
    GameObject* left = cardtree::MessageButton(m, page, self, "LeftArrow", "OnLeftArrowClick", -300.0f, 0.0f);
    flags->m_PrevBtn = m.Behaviour<zunda::UIButton>(left);
    GameObject* right = cardtree::MessageButton(m, page, self, "RightArrow", "OnRightArrowClick", 300.0f, 0.0f);
    flags->m_NextBtn = m.Behaviour<zunda::UIButton>(right);
    flags->m_Mark = m.Sprite(page, "Mark", 0.0f, 0.0f);
    CaptionButton(m, page, self, "NextBtn", "OnClickNext", 0.0f, -240.0f, kNextKey);
    return page;
}

zunda::UIInput* TextInput(LevelMaker& m, GameObject* parent, const char* name, float y, int32_t maxChars)
{
    GameObject* node = m.Object(name, parent, true);
    m.Button(node, 0.0f, y);
    auto* input = m.Behaviour<zunda::UIInput>(node);
    input->label = m.Label(node, "Label", 0.0f, 0.0f);
    input->maxChars = maxChars;
    return input;
}

// The founding wizard (hidden until opened): its pages in order (the emblem page, the name page
// with its join-type confirmation box, the completion page) and the back button.
game::ClubCreate* Creation(LevelMaker& m, zunda::UIAtlas* atlas, GameObject* screen)
{
    // The name's weighted limit and the introduction's characters keep both inside their fields.
    constexpr int32_t kNameChars = 12;
    constexpr int32_t kIntroChars = 150;
    // The wizard stands in front of the club screen on a backdrop of its own, which hides the screen
    // and keeps its buttons from the touches; the join type's box likewise in front of its page.
    constexpr float kWizardLift = 4.0f;
    constexpr float kBoxLift = 2.0f;
    GameObject* node = m.Object("ClubCreate", screen, false);
    InFrontOnBackdrop(m, node, kWizardLift);
    auto* wizard = m.Behaviour<game::ClubCreate>(node);
    KestoEngine::GameObject* self = H(node);
    wizard->m_PrevBtn =
        H(CaptionButton(m, node, self, "PrevBtn", "OnClickPrevBtn", -280.0f, 260.0f, "ui_management_select_back"));
    CaptionButton(m, node, self, "CloseBtn", "OnClickCloseBtn", 280.0f, 260.0f, "ui_mail_close");
    Caption(m, node, "ui_club_creation_popup_title", 0.0f, 260.0f, "Title");
    wizard->m_ClubCreateOrder->Add(H(MarkPage(m, atlas, node, wizard)));
    wizard->m_ClubCreateOrder->Add(H(FlagPage(m, atlas, node, wizard)));

    GameObject* namePage = m.Object("NamePage", node, false);
    auto* name = m.Behaviour<game::ClubCreate_Name>(namePage);
    name->m_ClubCreate = wizard;
    name->m_Emblem = ClubEmblem(m, namePage, "Emblem");
    name->m_ClubName = TextInput(m, namePage, "ClubName", 60.0f, kNameChars);
    name->m_ClubIntro = TextInput(m, namePage, "ClubIntro", -40.0f, kIntroChars);
    KestoEngine::GameObject* nameSelf = H(namePage);
    CaptionButton(m, namePage, nameSelf, "NextBtn", "OnClickNext", 0.0f, -240.0f, kNextKey);
    GameObject* box = m.Object("JoinTypeMsgBox", namePage, false);
    InFrontOnBackdrop(m, box, kBoxLift);
    // The box's own plate over the backdrop, so the box reads as a box and not as the page.
    GameObject* plate = m.Object("Plate", box, true);
    m.Paint(m.Behaviour<zunda::UISprite>(plate), plate, "panel", 0.0f, -35.0f, 560.0f, 230.0f, 1,
            KestoEngine::Color(0.22f, 0.32f, 0.27f, 1.0f));
    m.Behaviour<game::MsgBoxYNClubCreate>(box);
    name->m_JoinTypeMsgBox = H(box);
    name->m_EmblemMsg = ClubEmblem(m, box, "Emblem");
    for (const char* type : {"JoinFree", "JoinInvite"})
    {
        GameObject* check = m.Object(type, box, true);
        const bool free = type[4] == 'F';
        m.Button(check, free ? -150.0f : 150.0f, 0.0f);
        (free ? name->m_JoinFree : name->m_JoinInvite) = m.Behaviour<zunda::UICheckbox>(check);
        Caption(m, check, free ? "ui_club_jointype_free" : "ui_club_jointype_invite", 0.0f, -40.0f);
    }
    CaptionButton(m, box, nameSelf, "YesBtn", "OnClickYesBtn", -100.0f, -100.0f, "ui_ch_array_confirm");
    CaptionButton(m, box, nameSelf, "CloseBtn", "OnClickCloseBtn", 100.0f, -100.0f, "ui_mail_close");
    wizard->m_ClubCreateOrder->Add(H(namePage));

    GameObject* completePage = m.Object("CompletePage", node, false);
    auto* complete = m.Behaviour<game::ClubCreate_Complete>(completePage);
    complete->m_ClubCreate = wizard;
    complete->m_Emblem = ClubEmblem(m, completePage, "Emblem");
    // The name and the introduction above the emblem.
    complete->m_ClubName = m.Label(completePage, "ClubName", 0.0f, 100.0f);
    complete->m_ClubIntro = m.Label(completePage, "ClubIntro", 0.0f, 60.0f);
    for (const char* type : {"Free", "Invite"})
        complete->m_JoinType->Add(H(m.Object(type, completePage, false)));
    CaptionButton(m, completePage, H(completePage), "NextBtn", "OnClickNext", 0.0f, -240.0f, kNextKey);
    wizard->m_ClubCreateOrder->Add(H(completePage));
    return wizard;
}

zunda::UICheckbox* Radio(LevelMaker& m, GameObject* bar, const char* name, float x, const char* key)
{
    GameObject* node = m.Object(name, bar, true);
    m.Button(node, x, kTopBarY);
    auto* radio = m.Behaviour<zunda::UICheckbox>(node);
    radio->radioButtonRoot = SceneObjects::Handle<KestoEngine::Transform>(bar->GetTransformPtr());
    // The tab's face, and the chosen tab's mark: a brighter face over it, under its caption.
    Face(m, node, "Background", 0.0f, 0.0f, kTabWidth, kFaceHeight + 4.0f, kFaceDepth, kFaceColour);
    GameObject* mark = m.Object("Checkmark", node, true);
    radio->checkSprite = m.Behaviour<zunda::UISprite>(mark);
    m.Paint(radio->checkSprite.Get(), mark, "panel", 0.0f, 0.0f, kTabWidth, kFaceHeight + 4.0f, kFaceDepth + 1,
            kTabMarkColour);
    Caption(m, node, key);
    return radio;
}

// A slide-in part of the screen: it waits `awayY` off its place and slides there as the screen
// opens, and back as it closes.
game::SimpleComeOutBehaviour* SlideIn(LevelMaker& m, GameObject* node, float awayY)
{
    constexpr float kSlideSeconds = 0.25f;
    auto* slide = m.Behaviour<zunda::TweenPosition>(node, false);
    slide->from = KestoEngine::Vector3(0.0f, awayY, 0.0f);
    slide->to = KestoEngine::Vector3(0.0f, 0.0f, 0.0f);
    slide->duration = kSlideSeconds;
    return m.Behaviour<game::SimpleComeOutBehaviour>(node);
}

// The top bar's chat button with the chat-server-down marker over its corner: hidden while the
// chat is online, flashed by its tween while a connect is retried.
GameObject* ChatButton(LevelMaker& m, GameObject* bar, GameObject* screen)
{
    GameObject* chat =
        CaptionButton(m, bar, H(screen), "BtnChat", "OnClickChat", 420.0f, kTopBarY, "ui_club_chat_button");
    GameObject* broken = m.Object("ChatBrokenState", chat, false);
    GameObject* mark = m.Object("Mark", broken, true);
    m.Paint(m.Behaviour<zunda::UISprite>(mark), mark, "panel", 30.0f, -10.0f, kMarkSize, kMarkSize, kMarkDepth,
            kBrokenColour);
    auto* flash = m.Behaviour<game::TweenAlphaGroup>(broken, false);
    flash->from = 0.2f;
    flash->to = 1.0f;
    return broken;
}
} // namespace

game::UIStaticLabel* Caption(LevelMaker& m, GameObject* parent, const char* key, float x, float y, const char* name)
{
    game::UIStaticLabel* label = m.LabelOf<game::UIStaticLabel>(parent, name, x, y);
    label->mText = brask::String::New(std::string("<@") + key + ">");
    return label;
}

GameObject* CaptionButton(LevelMaker& m, GameObject* parent, KestoEngine::GameObject* target, const char* name,
                          const char* handler, float x, float y, const char* key, float width)
{
    GameObject* button = cardtree::MessageButton(m, parent, target, name, handler, x, y);
    Face(m, button, "Background", 0.0f, 0.0f, width, kFaceHeight, kFaceDepth, kFaceColour);
    Caption(m, button, key);
    return button;
}

void BuildClubCard(LevelMaker& m, zunda::UIAtlas* atlas, GameObject* root, GameObject* front)
{
    auto* card = m.Behaviour<game::SubScene_Club>(root);
    GameObject* screen = m.Object("ClubMainPanel", front, true);
    auto* panel = m.Behaviour<game::ClubMainPanel>(screen);
    card->m_ClubMainPanel = panel;
    // The two slide-in parts: the body with both tabs' contents comes up from below, the top bar
    // with the tab radios and the chat button down from above. The body is first: it shows on
    // either tab, so the end of its closing always comes and unloads the level.
    GameObject* top = m.Object("Top", screen, true);
    GameObject* body = m.Object("Body", screen, true);
    panel->m_ComeOutObjList->Add(SlideIn(m, body, -kSlideAway));
    panel->m_ComeOutObjList->Add(SlideIn(m, top, kSlideAway));
    panel->m_ClubListRadioBtn = Radio(m, top, "TabClubList", -150.0f, "ui_club_list_title");
    panel->m_MyClubRadioBtn = Radio(m, top, "TabMyClub", 150.0f, "ui_club_myclub_title");
    panel->m_ChatBrokenState = H(ChatButton(m, top, screen));
    // The screen covers the lobby's navigation bar: its own back button on the top bar's left
    // does what the bar's back (and the device's back key) does.
    CaptionButton(m, top, H(screen), "BtnBack", "AppBackButtonClick", -420.0f, kTopBarY, "ui_club_back");

    GameObject* list = m.Object("ClubListContents", body, true);
    panel->m_ClubListContentsObj = H(list);
    InOutParts(m, list);
    GameObject* info = m.Object("ClubMainInfo", list, true);
    // Below the tab bar's faces, with a gap, and above the first row.
    m.Position(info, 0.0f, kTopBarY - (kFaceHeight + 4.0f) / 2.0f - 12.0f - (kRowHeight + 16.0f) / 2.0f);
    auto* summary = m.Behaviour<game::ClubMainInfoBehaviour>(info);
    GameObject* empty = m.Object("Empty", info, true);
    summary->m_Empty = H(empty);
    summary->m_EmptyLabel = m.Label(empty, "Label", 0.0f, 0.0f);
    for (const char* name : {"MyClub", "OthersClub"})
    {
        GameObject* node = m.Object(name, info, false);
        ClubCard(m, node);
        // The card's club: its members, or (another club's) its introduction.
        // The card's plate, as a row's.
        Face(m, node, "Plate", kRowPlateX + 30.0f, 0.0f, kRowPlateWidth + 60.0f, kRowHeight + 16.0f, kPlateDepth,
             kPlateColour);
        CaptionButton(m, node, H(info), "BtnMembers", "OnClickClubMembers", kRowButtonX + 30.0f, 20.0f,
                      "ui_club_info_member_title", kIntroFaceWidth);
        CaptionButton(m, node, H(info), "BtnIntro", "OnClickClubIntro", kRowButtonX + 30.0f, -20.0f,
                      "ui_club_info_intro_title", kIntroFaceWidth);
        (name[0] == 'M' ? summary->m_MyClub : summary->m_OthersClub) = H(node);
    }
    panel->m_ClubMainInfo = summary;

    GameObject* rows = m.Object("Rows", list, true);
    for (int i = 0; i < kClubRows; ++i)
    {
        const std::string name = "Row" + std::to_string(i);
        GameObject* row = m.Object(name.c_str(), rows, false);
        m.Button(row, 0.0f, 120.0f - kRowHeight * static_cast<float>(i));
        // The row's plate under its fields and its button.
        Face(m, row, "Plate", kRowPlateX, 0.0f, kRowPlateWidth, kRowHeight - 8.0f, kPlateDepth, kPlateColour);
        ClubCard(m, row);
        auto* item = m.Behaviour<game::ClubListItem>(row);
        auto* select = m.Behaviour<zunda::UIButtonMessage>(row);
        select->target = H(screen);
        select->functionName = brask::String::New("SelectItemList");
        item->m_Selected = H(m.Object("Selected", row, false));
        item->m_Join =
            H(CaptionButton(m, row, H(row), "Join", "OnClickJoin", kRowButtonX, 0.0f, "ui_club_join_popup_title"));
        item->m_Joining = H(CaptionButton(m, row, H(row), "Joining", "OnClickJoinCancel", kRowButtonX, 0.0f,
                                          "ui_club_join_cancel_button"));
        item->m_Ranking = H(m.Object("Ranking", row, false));
        panel->m_ClubListItems->Add(item);
    }
    GameObject* search = m.Object("SearchList", list, false);
    panel->m_SearchList = H(search);
    panel->m_SearchResult = m.Label(search, "SearchResult", 0.0f, 160.0f);
    GameObject* emptyList = m.Object("EmptyList", list, false);
    panel->m_EmptyList = H(emptyList);
    m.LabelOf<game::UIStaticLabel>(emptyList, "Notice", 0.0f, 0.0f);
    CaptionButton(m, list, H(screen), "BtnRefresh", "OnClickRecommendRefresh", 250.0f, -300.0f, "ui_club_list_refresh");
    CaptionButton(m, search, H(screen), "BtnSearchClose", "OnClickSearchClose", 250.0f, 160.0f, "ui_mail_close");
    GameObject* joining = m.Object("JoiningCheck", list, true);
    m.Button(joining, -250.0f, -300.0f);
    panel->m_JoiningCheck = m.Behaviour<zunda::UICheckbox>(joining);
    // The applications show only when the player asks for them.
    panel->m_JoiningCheck->startsChecked = false;
    Face(m, joining, "Background", 0.0f, 0.0f, kTabWidth, kFaceHeight, kFaceDepth, kFaceColour);
    panel->m_JoiningCheckable = Caption(m, joining, "ui_club_join_apply_fail_title");
    // The search field: a dark well the typed name (or its hint) stands in.
    GameObject* input = m.Object("SearchInput", list, true);
    m.Button(input, 100.0f, -300.0f);
    Face(m, input, "Background", 0.0f, 0.0f, kFieldWidth, kFaceHeight, kFaceDepth, kFieldColour);
    auto* field = m.Behaviour<zunda::UIInput>(input);
    field->label = m.Label(input, "Label", 0.0f, 0.0f);
    panel->m_SearchInput = field;

    GameObject* mine = m.Object("MyClubContents", body, false);
    panel->m_MyClubCntsObj = H(mine);
    GameObject* mineOut = nullptr;
    GameObject* mineIn = InOutParts(m, mine, &mineOut);
    // Without a club the tab invites the player to found one.
    Caption(m, mineOut, "ui_club_create_invite", 0.0f, 60.0f, "Invite");
    CaptionButton(m, mineOut, H(screen), "BtnCreateClub", "OnClickCreateClub", 0.0f, -20.0f,
                  "ui_club_creation_popup_title");
    GameObject* notice = m.Object("MyClubNotice", mineIn, true);
    m.Position(notice, 0.0f, 220.0f);
    game::ClubInfoBehaviour* own = ClubCard(m, notice);
    own->m_ClubPoint = m.Label(notice, "Point", 0.0f, -40.0f);
    own->m_ClubIntroduce = m.Label(notice, "Intro", 0.0f, -80.0f);
    own->m_ClubNotice = m.Label(notice, "Notice", 0.0f, -120.0f);
    panel->m_MyClubNotice = own;
    panel->m_ClubNoticePopup = NoticePopup(m, notice);
    // Right of the card's member count ("(4/20)" at 190).
    CaptionButton(m, notice, H(screen), "BtnNotice", "OnClickClubNotice", 330.0f, 0.0f, "ui_club_notice_button");
    panel->m_MyInClubPanel = MyClubActions(m, mineIn);
    panel->m_ClubBuildPanel = Buildings(m, mineIn, panel);
    panel->m_MyInClubPanel->m_ClubBuildPanel = panel->m_ClubBuildPanel;

    panel->m_ClubMsg = boxtree::ClubMsgBox(m, screen, "MsgBoxYN_ClubMsg");
    panel->m_ClubRankUpEffect = RankUp(m, screen);
    panel->m_ClubCreate = Creation(m, atlas, screen);
    panel->m_ClubMemberHisPanel = ClubMembersPanel(m, screen);
    panel->m_ClubBoardPanel = ClubBoard(m, screen);
}
} // namespace content
