#pragma once
// The message-box manager's object tree, built the same way into a scene file (the scene builders'
// objects) and into a running world (tests): the manager with three yes/no boxes ("MsgBoxYN",
// "MsgBoxYN_AllStar" and the one-button "MsgBoxNotice"), two two-button boxes ("MsgBox2Btn",
// "MsgBox2Btn_dovra"), two multi-button boxes ("MsgBoxLodgeLimitOver" and "MsgBoxVornStoneLimitOver",
// three buttons each), the stone management screen (StoneManageTree), and the boxes
// that send requests: the shop and transfer-hold confirmations, the mail and greeting boxes
// (their text inputs under "Input") and the two friend-request boxes; the reward box; the
// beginner-package box and the two gift boxes; the two manager boxes. The boxes start hidden; each
// button is a child of its box with its caption label as its own child, and the yes/no and two-button boxes' buttons
// carry a button message naming the box's handler (the multi-button box wires its buttons itself when it opens).
//
// `Maker` makes the objects and gives them their look in its world: `Node Object(const char* name,
// Node parent, bool active)`, `T* Behaviour<T>(Node[, bool enabled])`, `KestoEngine::GameObject* Handle(Node)`,
// `void Backdrop(Node box)`, `zunda::UILabel* Label(Node parent, const char* name, float x, float y)`
// `void Button(Node, float x, float y)`, which places a button and gives it its background and
// what a touch needs,,
// `zunda::UISprite* Sprite(Node parent, const char* name, float x, float y)`, a picture the box names
// at run time, and `void Position(Node, float x, float y)`, a local position.
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxLodgeLimitOver.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxVornStoneLimitOver.h"
#include "tools/content/ButtonIcons.h"
#include "tools/content/StoneManageTree.h"
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"
#include "game/cards/CardListUIContent.h"
#include "game/cards/CardStatCtrls.h"
#include "game/shop/RewardRenderers.h"
#include "game/ui-widgets/boxes/BaseRewardBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxOpenGiftBoxBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxOpenMail.h"
#include "game/ui-widgets/boxes/MsgBoxYN_BuyBeginnerPackage.h"
#include "game/ui-widgets/boxes/MsgBoxYN_BuyGiftBoxBehaviour.h"
#include "game/ui-widgets/boxes/DupLoginPopup.h"
#include "game/ui-widgets/boxes/MaintenanceNotice.h"
#include "game/ui-widgets/boxes/MsgBoxExit.h"
#include "game/social/EmblemBehaviour.h"
#include "tools/content/EmblemTree.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ChangeManagerBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ClubMsgBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_UseManagerSkillBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxBuff.h"
#include "game/ui-widgets/boxes/MsgBoxCardList.h"
#include "game/ui-widgets/boxes/MsgBoxOptionSelect.h"
#include "game/ui-widgets/boxes/MsgBoxScoutInfo.h"
#include "game/ui-widgets/boxes/MsgBoxSelectMainTeam.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "zunda/UICheckbox.h"
#include "zunda/UISlider.h"
#include "game/ui-widgets/boxes/MsgBoxFP.h"
#include "game/ui-widgets/boxes/MsgBoxIncResultBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxPVPEnter.h"
#include "game/ui-widgets/boxes/MsgBoxRewardBehaviour.h"
#include "game/ui-widgets/boxes/RewardListItem.h"
#include "game/cards/CardRewardBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxWriteMail.h"
#include "game/ui-widgets/boxes/MsgBoxWriteMemo.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ReqFriendBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ShopBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_TransferHoldBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include <string>

#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "tools/content/BoxButton.h"
#include "tools/content/CardInfoPopupTree.h"
#include "tools/content/SkinListTree.h"
#include "tools/content/SkillViewTree.h"
#include "tools/content/StoneViewTree.h"
#include "game/ui-widgets/boxes/ForumPanel.h"
#include "tools/content/ForumPopupTree.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UIGrid.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UIDragPanelContents.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIPanel.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"

namespace content
{
constexpr int kMultiBoxButtons = 3;

namespace boxtree
{

template <class Maker, class Box = game::MsgBoxYNBehaviour>
Box* YesNoBox(Maker& m, typename Maker::Node manager, const char* name, bool withNo, bool withClose = true)
{
    return YesNoBoxOf<Box>(m, manager, name, withNo, withClose);
}

// A friend-request box (`withNo` false: the already-friends layout, one button): the card view and
// its stats, and the two friendship-point lines.
template <class Maker>
game::MsgBoxYN_ReqFriendBehaviour* FriendBox(Maker& m, typename Maker::Node manager, const char* name, bool withNo)
{
    typename Maker::Node node{};
    auto* box = YesNoBoxOf<game::MsgBoxYN_ReqFriendBehaviour>(m, manager, name, withNo, true, &node);
    if constexpr (requires { m.ScreenShade(node); })
        m.ScreenShade(node);
    box->m_CardContent = m.template Behaviour<game::CardListUIContent>(m.Object("Card", node, true));
    box->m_CardStatCtrls = m.template Behaviour<game::CardStatCtrls>(m.Object("Stats", node, true));
    // The points the request earns over the points held, each a line of its own between the text
    // and the buttons.
    box->m_GetFpLabel = m.Label(node, "GetFp", 0.0f, -20.0f);
    box->m_CurFpLabel = m.Label(node, "CurFp", 0.0f, -50.0f);
    return box;
}

// The shop confirmation: the package picture in its group "CashIcon" and the other categories'
// picture "OtherIcon", above the description, small enough to stand clear of the title over it
// and the description under it (a box's 24-unit lines at 100 and 20): midway between them, with
// a margin of 8 units to each.
constexpr float kShopBoxIconY = 60.0f;
constexpr float kShopBoxIconSize = 40.0f;
template <class Maker> game::MsgBoxYN_ShopBehaviour* ShopBox(Maker& m, typename Maker::Node manager)
{
    typename Maker::Node node{};
    auto* box = YesNoBoxOf<game::MsgBoxYN_ShopBehaviour>(m, manager, "MsgBoxYN_Shop", true, true, &node);
    // It opens over the lobby's pages: a shade keeps their texts from mixing with the box's.
    if constexpr (requires { m.ScreenShade(node); })
        m.ScreenShade(node);
    typename Maker::Node group = m.Object("CashIcon", node, true);
    box->m_CashIcon = m.Sprite(group, "Icon", 0.0f, kShopBoxIconY, kShopBoxIconSize);
    box->m_OtherIcon = m.Sprite(node, "OtherIcon", 0.0f, kShopBoxIconY, kShopBoxIconSize);
    return box;
}

// The transfer-hold confirmation: one marker shown while it offers a hold ("HoldOn") and one while
// it offers a release ("HoldOff").
template <class Maker> game::MsgBoxYN_TransferHoldBehaviour* TransferHoldBox(Maker& m, typename Maker::Node manager)
{
    typename Maker::Node node{};
    auto* box =
        YesNoBoxOf<game::MsgBoxYN_TransferHoldBehaviour>(m, manager, "MsgBoxYN_TransferHold", true, true, &node);
    box->m_HoldOn = game::MsgBoxYN_TransferHoldBehaviour::Objects::New();
    box->m_HoldOff = game::MsgBoxYN_TransferHoldBehaviour::Objects::New();
    box->m_HoldOn->Add(m.Handle(m.Object("HoldOn", node, true)));
    box->m_HoldOff->Add(m.Handle(m.Object("HoldOff", node, true)));
    return box;
}

template <class Box, class Maker>
Box* TwoButtonBoxOf(Maker& m, typename Maker::Node manager, const char* name, typename Maker::Node* made = nullptr)
{
    typename Maker::Node node = m.Object(name, manager, false);
    if (made != nullptr)
        *made = node;
    m.Backdrop(node);
    auto* box = m.template Behaviour<Box>(node);
    box->m_TitleLabel = m.Label(node, "Title", 0.0f, 100.0f);
    box->m_DescLabel = m.Label(node, "Desc", 0.0f, 20.0f);
    zunda::UILabel* caption = nullptr;
    Button(m, node, "Btn1st", "OnClick1stBtn", -150.0f, -100.0f, &caption);
    box->m_1stBtnLabel = caption;
    Button(m, node, "Btn2nd", "OnClick2ndBtn", 150.0f, -100.0f, &caption);
    box->m_2ndBtnLabel = caption;
    box->m_CloseBtn = Button(m, node, "BtnClose", "OnClickCloseBtn", kCloseX, kCloseY, nullptr);
    return box;
}

template <class Maker> game::MsgBox2BtnBehaviour* TwoButtonBox(Maker& m, typename Maker::Node manager, const char* name)
{
    return TwoButtonBoxOf<game::MsgBox2BtnBehaviour>(m, manager, name);
}

// A text input "Input" under `box` with its label "Label", where the box's text would stand (these
// boxes open with none); it takes a touch as a button does, so a person's tap on it brings up the
// keyboard.
template <class Maker> zunda::UIInput* Input(Maker& m, typename Maker::Node box)
{
    typename Maker::Node node = m.Object("Input", box, true);
    m.Button(node, 0.0f, 20.0f);
    auto* input = m.template Behaviour<zunda::UIInput>(node);
    input->label = m.Label(node, "Label", 0.0f, 0.0f);
    // The typed text keeps the box's text colour, readable on the box.
    if (input->label != nullptr)
        input->activeColor = input->label->get_color();
    return input;
}

// The mail and greeting boxes: two-button boxes with a date line (left of the title, clear of the
// close button), a counter and an input.
template <class Maker> game::MsgBoxOpenMail* OpenMailBox(Maker& m, typename Maker::Node manager)
{
    typename Maker::Node node{};
    auto* box = TwoButtonBoxOf<game::MsgBoxOpenMail>(m, manager, "MsgBoxOpenMail", &node);
    box->m_DateLabel = m.Label(node, "Date", -200.0f, 100.0f);
    return box;
}
template <class Maker> game::MsgBoxWriteMail* WriteMailBox(Maker& m, typename Maker::Node manager)
{
    typename Maker::Node node{};
    auto* box = TwoButtonBoxOf<game::MsgBoxWriteMail>(m, manager, "MsgBoxWriteMail", &node);
    box->m_DateLabel = m.Label(node, "Date", -200.0f, 100.0f);
    box->m_CharCntLabel = m.Label(node, "CharCnt", 200.0f, -40.0f);
    box->m_Input = Input(m, node);
    return box;
}
template <class Maker> game::MsgBoxWriteMemo* WriteMemoBox(Maker& m, typename Maker::Node manager)
{
    typename Maker::Node node{};
    auto* box = TwoButtonBoxOf<game::MsgBoxWriteMemo>(m, manager, "MsgBoxWriteMemo", &node);
    box->m_CharCntLabel = m.Label(node, "CharCnt", 200.0f, -40.0f);
    box->m_Input = Input(m, node);
    return box;
}

// The reward box: title and its three icons, the background effect, the notice bar (a slide and a
// fade, the fade waiting disabled), the confirm button and a grid of reward slots a cell apart.
// Each slot holds one child per reward kind, named as the kind, with the kind's renderer and its
// "RewardLabel" (the stone view "Stone" for ITEM).
constexpr int kRewardSlots = 10;
constexpr float kRewardCellWidth = 200.0f;
// The reward kinds' names, as the slots' children are named.
constexpr const char* kRewardKinds[] = {"NONE",    "GOLD", "CASH",     "CARD",   "FP",   "ST",
                                        "GP",      "EXP",  "BP",       "TICKET", "ITEM", "CARDBOX",
                                        "ITEMBOX", "BUFF", "EVENTBOX", "VSTONE", "SKIN"};
// A card reward: thumbnail, level badge "LevelSpr" with its number, name (the slot's label), new
// marker and plus count (each with its fade) and the stack's count.
template <class Maker> void CardReward(Maker& m, typename Maker::Node child, zunda::UILabel* name)
{
    auto* renderer = m.template Behaviour<game::CardRewardBehaviour>(child);
    renderer->m_CharImg = m.Sprite(child, "CharImg", 0.0f, 20.0f);
    typename Maker::Node badge = m.Object("LevelSpr", child, true);
    renderer->m_LevelSpr = m.Sprite(badge, "Badge", -50.0f, 60.0f);
    renderer->m_LevelValLabel = m.Label(badge, "LevelVal", -50.0f, 60.0f);
    renderer->m_NameLabel = name;
    typename Maker::Node isNew = m.Object("New", child, false);
    m.template LabelOf<game::UIStaticLabel>(isNew, "NewLabel", 50.0f, 60.0f)->mText =
        brask::String::New("<@ui_reward_new>");
    m.template Behaviour<zunda::TweenAlpha>(isNew, false);
    renderer->m_IsNewObj = m.Handle(isNew);
    renderer->m_PlusCntLabel = m.Label(child, "PlusCnt", 50.0f, -20.0f);
    renderer->m_CardCntLabel = m.Label(child, "CardCnt", 50.0f, -20.0f);
}
// A reward's stone view: its gem as large as the other kinds' pictures, over the box's widgets.
constexpr float kRewardStoneSize = 64.0f;
constexpr int kRewardStoneDepth = 12;
template <class Maker> void RewardKinds(Maker& m, typename Maker::Node slot)
{
    for (const char* kind : kRewardKinds)
    {
        typename Maker::Node child = m.Object(kind, slot, false);
        const std::string name = kind;
        if (name == "ITEM")
        {
            auto* renderer = m.template Behaviour<game::ITEMRewardBehaviour>(child);
            renderer->m_Stone =
                stoneview::StoneViewTree(m, m.Object("Stone", child, true), kRewardStoneSize, kRewardStoneDepth);
            continue;
        }
        zunda::UILabel* label = m.Label(child, "RewardLabel", 0.0f, -60.0f);
        if (const char* icon = RewardKindIcon(kind))
            ShowIcon(m.Sprite(child, "Icon", 0.0f, 20.0f), icon);
        if (name == "CARD")
            CardReward(m, child, label);
        else if (name == "GOLD")
            m.template Behaviour<game::GOLDRewardBehaviour>(child)->m_LabelValue = label;
        else if (name == "EXP")
            m.template Behaviour<game::EXPRewardBehaviour>(child)->m_LabelValue = label;
        else if (name == "GP")
            m.template Behaviour<game::GPRewardBehaviour>(child)->m_LabelValue = label;
        else if (name == "BP")
            m.template Behaviour<game::LPRewardBehaviour>(child)->m_LabelValue = label;
        else if (name == "FP")
            m.template Behaviour<game::FPRewardBehaviour>(child)->m_LabelValue = label;
        else if (name == "EVENTBOX")
            m.template Behaviour<game::EVENTBOXRewardBehaviour>(child);
        else if (name == "CASH")
            m.template Behaviour<game::CRYRewardBehaviour>(child)->m_LabelValue = label;
        else if (name == "TICKET")
            m.template Behaviour<game::TICKETRewardBehaviour>(child)->m_LabelValue = label;
        else if (name == "VSTONE")
            m.template Behaviour<game::VSTONERewardBehaviour>(child)->m_LabelValue = label;
        else if (name == "ST")
            m.template Behaviour<game::STAMINARewardBehaviour>(child)->m_LabelValue = label;
        else if (name == "SKIN")
            m.template Behaviour<game::SkinRewardBehaviour>(child)->m_CharImg = m.Sprite(child, "CharImg", 0.0f, 20.0f);
        else if (name == "BUFF")
        {
            // One child per buff kind under "Type", each reading its rate.
            typename Maker::Node types = m.Object("Type", child, false);
            for (const char* buffType : {"1", "2", "3", "4"})
                m.Label(m.Object(buffType, types, false), "LabelValue", 0.0f, 20.0f);
            m.template Behaviour<game::BUFFRewardBehaviour>(child);
        }
    }
}
template <class Maker> game::MsgBoxRewardBehaviour* RewardBox(Maker& m, typename Maker::Node manager)
{
    typename Maker::Node node = m.Object("MsgBoxReward", manager, false);
    m.Backdrop(node);
    // It opens over the lobby and over popups (a league's standings): a shade keeps their texts from
    // mixing with the box's.
    if constexpr (requires { m.ScreenShade(node); })
        m.ScreenShade(node);
    // The parts come before the box's behaviour: its Awake wires the notice bar's tweens.
    typename Maker::Node backStar = m.Object("BackStar", node, true);
    if constexpr (requires { m.StarBurst(backStar); })
        m.StarBurst(backStar);
    typename Maker::Node notice = m.Object("NoticeBar", node, false);
    zunda::UILabel* noticeLabel = m.Label(notice, "Label", 0.0f, 0.0f);
    auto* slide = m.template Behaviour<zunda::TweenPosition>(notice);
    slide->from = KestoEngine::Vector3(-600.0f, 200.0f, 0.0f);
    slide->to = KestoEngine::Vector3(0.0f, 200.0f, 0.0f);
    slide->duration = 0.3f;
    auto* fade = m.template Behaviour<zunda::TweenAlpha>(notice, false);
    fade->from = 1.0f;
    fade->to = 0.0f;
    fade->duration = 0.5f;
    fade->delay = 2.0f;
    typename Maker::Node grid = m.Object("Grid", node, true);
    auto* layout = m.template Behaviour<zunda::UIGrid>(grid);
    layout->cellWidth = kRewardCellWidth;
    auto* box = m.template Behaviour<game::MsgBoxRewardBehaviour>(node);
    box->m_BackStar = m.Handle(backStar);
    box->m_TitleLabel = m.Label(node, "Title", 0.0f, 120.0f);
    box->m_TitleIcon = m.Sprite(node, "TitleIcon", -200.0f, 120.0f);
    box->m_TitleIconLeague = m.Sprite(node, "TitleIconLeague", -200.0f, 120.0f);
    box->m_TitleIconMission = m.Sprite(node, "TitleIconMission", -200.0f, 120.0f);
    ShowIcon(box->m_TitleIcon.Get(), kTitleIconReward);
    ShowIcon(box->m_TitleIconLeague.Get(), kTitleIconLeague);
    ShowIcon(box->m_TitleIconMission.Get(), kTitleIconMission);
    box->m_NoticeBar = m.Handle(notice);
    box->m_NoticeBarLabel = noticeLabel;
    box->m_Grid = layout;
    box->m_RewardListItems = game::MsgBoxRewardBehaviour::ItemList::New();
    for (int i = 0; i < kRewardSlots; ++i)
    {
        const std::string name = "Slot" + std::to_string(i);
        typename Maker::Node slot = m.Object(name.c_str(), grid, true);
        m.Position(slot, kRewardCellWidth * static_cast<float>(i), 0.0f);
        RewardKinds(m, slot);
        box->m_RewardListItems->Add(m.template Behaviour<game::RewardListItem>(slot));
    }
    Button(m, node, "BtnConfirm", "OnClickConfirmBtn", 0.0f, -120.0f, nullptr);
    return box;
}

// The slots of the package and gift boxes: one child per reward kind with its "RewardIcon" (the
// stone view for ITEM, a picture otherwise) and "RewardLabel"; the gift box's "NONE" child holds
// the picture and the open button "OpenBtn" instead.
template <class Maker> void IconRewardKinds(Maker& m, typename Maker::Node parent, bool withOpenButton)
{
    for (const char* kind : kRewardKinds)
    {
        typename Maker::Node child = m.Object(kind, parent, false);
        const std::string name = kind;
        if (name == "ITEM")
            stoneview::StoneViewTree(m, m.Object("RewardIcon", child, true), kRewardStoneSize, kRewardStoneDepth);
        else
            ShowIcon(m.Sprite(child, "RewardIcon", 0.0f, 20.0f), RewardKindIcon(kind));
        if (name != "NONE")
            m.Label(child, "RewardLabel", 0.0f, -60.0f);
        else if (withOpenButton)
            Button(m, child, "OpenBtn", "OnClickOpenBtn", 0.0f, -60.0f, nullptr);
    }
}

// The beginner-package box: its slots on a grid a cell apart (the kind children under "Reward"),
// and the dimension-stone line. A cell is wider than the widest count a slot prints under its
// icon ("30000 Gold"), so two slots' texts stand apart. The row stands a little above the box's
// middle, so that the counts under the icons stand clear of the yes and no buttons (at the middle
// they touched their plates); the box centres it across and leaves its height.
constexpr int kPackageSlots = 6;
constexpr float kPackageCellWidth = 160.0f;
constexpr float kPackageRowY = 15.0f;
template <class Maker> game::MsgBoxYN_BuyBeginnerPackage* BeginnerPackageBox(Maker& m, typename Maker::Node manager)
{
    typename Maker::Node node{};
    auto* box =
        YesNoBoxOf<game::MsgBoxYN_BuyBeginnerPackage>(m, manager, "MsgBoxBuyBeginnerPackage", true, true, &node);
    // It opens over the lobby's main page: a shade keeps its texts from mixing with the box's.
    if constexpr (requires { m.ScreenShade(node); })
        m.ScreenShade(node);
    typename Maker::Node grid = m.Object("Grid", node, true);
    m.Position(grid, 0.0f, kPackageRowY);
    auto* layout = m.template Behaviour<zunda::UIGrid>(grid);
    layout->cellWidth = kPackageCellWidth;
    box->m_Grid = layout;
    box->m_RewardObjList = game::MsgBoxYN_BuyBeginnerPackage::Objects::New();
    for (int i = 0; i < kPackageSlots; ++i)
    {
        const std::string name = "Slot" + std::to_string(i);
        typename Maker::Node slot = m.Object(name.c_str(), grid, true);
        m.Position(slot, kPackageCellWidth * static_cast<float>(i), 0.0f);
        IconRewardKinds(m, m.Object("Reward", slot, true), false);
        box->m_RewardObjList->Add(m.Handle(slot));
    }
    // Above the slots: the slots' own labels fill the line under them.
    ShowIcon(m.Sprite(node, "DimensionStoneIcon", -kCountIconX, 100.0f, kPriceIconSize), kRewardIconDimensionStone);
    box->m_DimensionStoneCntLabel = m.Label(node, "DimensionStoneCnt", 0.0f, 100.0f);
    // What the count ("+33") counts, after it, as on the package boxes' product cards.
    m.template LabelOf<game::UIStaticLabel>(node, "DimensionStoneCaption", 80.0f, 100.0f)->mText =
        brask::String::New("<@ui_package_dimension_stones>");
    return box;
}

// The gift-box offer: the gatekeeper's portrait.
template <class Maker> game::MsgBoxYN_BuyGiftBoxBehaviour* BuyGiftBox(Maker& m, typename Maker::Node manager)
{
    typename Maker::Node node{};
    auto* box = YesNoBoxOf<game::MsgBoxYN_BuyGiftBoxBehaviour>(m, manager, "MsgBoxBuyGiftBox", true, true, &node);
    box->m_GateKeeperSpr = m.Sprite(node, "GateKeeper", -150.0f, 40.0f);
    return box;
}

// The gift box: its ten gift slots in a row and the close button.
constexpr int kGiftSlots = 10;
template <class Maker> game::MsgBoxOpenGiftBoxBehaviour* OpenGiftBox(Maker& m, typename Maker::Node manager)
{
    typename Maker::Node node = m.Object("MsgBoxOpenGiftBox", manager, false);
    m.Backdrop(node);
    auto* box = m.template Behaviour<game::MsgBoxOpenGiftBoxBehaviour>(node);
    box->m_RewardObjList = game::MsgBoxOpenGiftBoxBehaviour::Objects::New();
    for (int i = 0; i < kGiftSlots; ++i)
    {
        const std::string name = "Gift" + std::to_string(i);
        typename Maker::Node slot = m.Object(name.c_str(), node, true);
        m.Position(slot, -270.0f + 60.0f * static_cast<float>(i), 0.0f);
        IconRewardKinds(m, slot, true);
        box->m_RewardObjList->Add(m.Handle(slot));
    }
    Button(m, node, "BtnClose", "OnClickCloseBtn", kCloseX, kCloseY, nullptr);
    return box;
}

// The manager boxes: the position's large icon on top; the skill box adds the skill view.
template <class Maker> game::MsgBoxYN_ChangeManagerBehaviour* ChangeManagerBox(Maker& m, typename Maker::Node manager)
{
    typename Maker::Node node{};
    auto* box = YesNoBoxOf<game::MsgBoxYN_ChangeManagerBehaviour>(m, manager, "MsgBoxChangeManager", true, true, &node);
    box->m_TopIcon = m.Sprite(node, "TopIcon", 0.0f, 140.0f);
    return box;
}
template <class Maker>
game::MsgBoxYN_UseManagerSkillBehaviour* UseManagerSkillBox(Maker& m, typename Maker::Node manager)
{
    typename Maker::Node node{};
    auto* box =
        YesNoBoxOf<game::MsgBoxYN_UseManagerSkillBehaviour>(m, manager, "MsgBoxUseManagerSkill", true, true, &node);
    box->m_TopIcon = m.Sprite(node, "TopIcon", 0.0f, 140.0f);
    box->m_SkillInfo = skilltree::SkillInfoTree(m, node, "SkillInfo");
    return box;
}

// The information boxes of the lobby: the increase result (icon, texts, the values before and
// after, OK and close), the friend-point box (its reward renderer "FP" with its value label), the
// league-entry notice (yes and close) and the buff box (a tap anywhere closes it; one type child
// per buff type, "1" experience and "2" gold).
template <class Maker> game::MsgBoxIncResultBehaviour* IncResultBox(Maker& m, typename Maker::Node manager)
{
    typename Maker::Node node = m.Object("MsgBoxIncResult", manager, false);
    m.Backdrop(node);
    auto* box = m.template Behaviour<game::MsgBoxIncResultBehaviour>(node);
    box->SprIcon = m.Sprite(node, "Icon", 0.0f, 140.0f);
    box->LabelTitle = m.Label(node, "Title", 0.0f, 100.0f);
    box->LabelDesc = m.Label(node, "Desc", 0.0f, 60.0f);
    box->LabelPrev = m.Label(node, "Prev", -100.0f, 10.0f);
    box->LabelNext = m.Label(node, "Next", 100.0f, 10.0f);
    box->LabelSubDesc = m.Label(node, "SubDesc", 0.0f, -40.0f);
    Button(m, node, "BtnOk", "OnClickOkBtn", 0.0f, -100.0f, nullptr);
    Button(m, node, "BtnClose", "OnClickCloseBtn", kCloseX, kCloseY, nullptr);
    return box;
}
template <class Maker> game::MsgBoxFP* FPBox(Maker& m, typename Maker::Node manager)
{
    typename Maker::Node node = m.Object("MsgBoxFP", manager, false);
    m.Backdrop(node);
    typename Maker::Node reward = m.Object("FP", node, true);
    m.Position(reward, 0.0f, 50.0f);
    auto* fp = m.template Behaviour<game::FPRewardBehaviour>(reward);
    fp->m_LabelValue = m.Label(reward, "RewardLabel", 0.0f, -30.0f);
    auto* box = m.template Behaviour<game::MsgBoxFP>(node);
    box->m_DescLabel = m.Label(node, "Desc", 0.0f, 110.0f);
    box->m_FP = fp;
    box->m_PrevLabel = m.Label(node, "Prev", -100.0f, -30.0f);
    box->m_NextLabel = m.Label(node, "Next", 100.0f, -30.0f);
    Button(m, node, "BtnClose", "OnClickCloseBtn", 0.0f, -100.0f, nullptr);
    return box;
}
template <class Maker> game::MsgBoxPVPEnter* PVPEnterBox(Maker& m, typename Maker::Node manager)
{
    typename Maker::Node node = m.Object("MsgBoxPVPEnterNotice", manager, false);
    m.Backdrop(node);
    // It opens over the battle page's content tiles: a shade keeps their texts from mixing with it.
    if constexpr (requires { m.ScreenShade(node); })
        m.ScreenShade(node);
    auto* box = m.template Behaviour<game::MsgBoxPVPEnter>(node);
    // The box says why the league does not open (its line-up is not complete) and what its yes
    // does (the card screen opens on that line-up); the box itself sets no text.
    m.template LabelOf<game::UIStaticLabel>(node, "Desc", 0.0f, 40.0f)->mText =
        brask::String::New("<@ui_pvp_enter_notice_desc>");
    zunda::UILabel* caption = nullptr;
    Button<game::UIStaticLabel>(m, node, "BtnYes", "OnClickYesBtn", 0.0f, -100.0f, &caption);
    caption->mText = brask::String::New("<@ui_pvp_enter_notice_team>");
    Button(m, node, "BtnClose", "OnClickCloseBtn", kCloseX, kCloseY, nullptr);
    return box;
}
template <class Maker> game::MsgBoxBuff* BuffBox(Maker& m, typename Maker::Node manager)
{
    typename Maker::Node node = m.Object("MsgBoxBuffPopup", manager, false);
    m.Backdrop(node);
    auto* box = m.template Behaviour<game::MsgBoxBuff>(node);
    box->LabelDay = m.Label(node, "Day", -100.0f, 0.0f);
    box->LabelDouble = m.Label(node, "Double", 0.0f, 60.0f);
    box->LabelHourMin = m.Label(node, "HourMin", 100.0f, 0.0f);
    box->LabelTopDay = m.Label(node, "TopDay", 0.0f, 110.0f);
    typename Maker::Node types = m.Object("TopType", node, true);
    m.Sprite(types, "1", -200.0f, 110.0f);
    m.Sprite(types, "2", -200.0f, 110.0f);
    box->ParentTopType = m.TransformOf(types);
    // The whole box is the button that closes it.
    Button(m, node, "Screen", "ScreenClick", 0.0f, 0.0f, nullptr);
    return box;
}

// The shared stone information popup "StoneInfoPopup" (hidden): its one stone view "UniqueTop" in
// the middle; the whole popup is the button that closes it.
template <class Maker> game::StoneCollectionPopupBehaviour* StoneInfoBox(Maker& m, typename Maker::Node manager)
{
    constexpr float kGemSize = 140.0f;
    typename Maker::Node node = m.Object("StoneInfoPopup", manager, false);
    m.Backdrop(node);
    auto* box = m.template Behaviour<game::StoneCollectionPopupBehaviour>(node);
    typename Maker::Node top = m.Object("UniqueTop", node, false);
    box->m_UniqueTop = stoneview::StoneViewTree(m, top, kGemSize, 10);
    Button(m, node, "Screen", "OnClickCloseBtn", 0.0f, 0.0f, nullptr);
    return box;
}

// The drop list "MsgBoxCardList" (hidden) under `parent`, which a draw's screen and a package box
// hold: the scrolling panel "Scroll" with its drag area "Contents", which holds the notice and the
// three grade blocks ("Content5Star", "Content4Star", "Content3Star", each with "TitleLabel",
// "ListLabel" and its background "Bg": the background's top is the block's own and the list sets its
// height by its local y scale, so it and the labels hang from their tops); the hidden legend marker
// the blocks copy; the close button "BtnClose" (its node to `closeNode` when asked for). With a
// maker that paints, the list stands in front of what it opens over on a dark cover of its own over
// the whole screen (of any shape a device gives it), and each block's background is a plate as wide
// as the block.
constexpr float kCardListLift = 20.0f;
constexpr float kCardListWidth = 2048.0f;
constexpr float kCardListHeight = 800.0f;
constexpr float kCardListBlockWidth = 560.0f;
constexpr float kCardListTopY = 190.0f;
constexpr float kCardListBlockGap = 130.0f;
constexpr float kCardListCloseY = -230.0f;
constexpr int kCardListBlockDepth = 1;
const KestoEngine::Color kCardListBlockColour(0.2f, 0.24f, 0.38f, 1);

template <class Maker>
game::MsgBoxCardList* CardListBox(Maker& m, typename Maker::Node parent, typename Maker::Node* closeNode = nullptr)
{
    typename Maker::Node node = m.Object("MsgBoxCardList", parent, false);
    m.Backdrop(node);
    Cover(m, node, kCardListLift, kCardListWidth, kCardListHeight);
    // A touch box over the whole screen, so that a tap beside the list reaches nothing behind it.
    typename Maker::Node blocker = m.Object("TouchBlocker", node, true);
    m.Button(blocker, 0.0f, 0.0f);
    if (auto* touch = m.Handle(blocker)->template GetComponent<KestoEngine::BoxCollider>())
        touch->set_size(KestoEngine::Vector3(kCardListWidth, kCardListHeight, 0.0f));
    typename Maker::Node scroll = m.Object("Scroll", node, true);
    m.template Behaviour<zunda::UIPanel>(scroll);
    auto* panel = m.template Behaviour<zunda::UIDraggablePanel>(scroll);
    typename Maker::Node contents = m.Object("Contents", scroll, true);
    auto* drag = m.template Behaviour<zunda::UIDragPanelContents>(contents);
    drag->draggablePanel = panel;
    typename Maker::Node legend = m.Object("LegendTxt", node, false);
    m.Label(legend, "Label", 0.0f, 0.0f);
    auto* box = m.template Behaviour<game::MsgBoxCardList>(node);
    box->m_ScrollPanel = panel;
    box->m_Contents = drag;
    box->m_LegendTxtPrefab = m.Handle(legend);
    box->m_NoticeLabel = m.Label(contents, "Notice", 0.0f, kCardListTopY + 40.0f);
    const char* blocks[] = {"Content5Star", "Content4Star", "Content3Star"};
    KestoEngine::GameObject* made[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        typename Maker::Node block = m.Object(blocks[i], contents, true);
        m.Position(block, 0.0f, kCardListTopY - kCardListBlockGap * static_cast<float>(i));
        zunda::UILabel* title = m.Label(block, "TitleLabel", 0.0f, -10.0f);
        zunda::UILabel* list = m.Label(block, "ListLabel", 0.0f, -46.0f);
        typename Maker::Node bgNode = m.Object("Bg", block, true);
        auto* bg = m.template Behaviour<zunda::UISprite>(bgNode);
        if constexpr (requires { m.Paint(bg, bgNode, "panel", 0.0f, 0.0f, 1.0f, 1.0f, 0, kCardListBlockColour); })
            m.Paint(bg, bgNode, "panel", 0.0f, 0.0f, kCardListBlockWidth, 1.0f, kCardListBlockDepth,
                    kCardListBlockColour);
        for (zunda::UIWidget* hung : {static_cast<zunda::UIWidget*>(title), static_cast<zunda::UIWidget*>(list),
                                      static_cast<zunda::UIWidget*>(bg)})
            hung->mPivot = zunda::UIWidget::Pivot::Top;
        made[i] = m.Handle(block);
    }
    box->m_Content5StarObj = made[0];
    box->m_Content4StarObj = made[1];
    box->m_Content3StarObj = made[2];
    typename Maker::Node close = m.Object("BtnClose", node, true);
    m.Button(close, 0.0f, kCardListCloseY);
    auto* message = m.template Behaviour<zunda::UIButtonMessage>(close);
    message->target = m.Handle(node);
    message->functionName = brask::String::New("OnClickCloseBtn");
    if (closeNode != nullptr)
        *closeNode = close;
    return box;
}

// The option box "MsgBoxOption" (hidden) under `parent`: its title and confirm caption read their
// keys; six rows "Option0".."Option5" under "Options", each a check box of one group (one set) and
// its label.
template <class Maker> game::MsgBoxOptionSelect* OptionSelectBox(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("MsgBoxOption", parent, false);
    m.Backdrop(node);
    typename Maker::Node options = m.Object("Options", node, true);
    auto* box = m.template Behaviour<game::MsgBoxOptionSelect>(node);
    box->m_TitleLabel = m.template LabelOf<game::UIStaticLabel>(node, "Title", 0.0f, 130.0f);
    box->OptionItemList = game::MsgBoxOptionSelect::RowArray::New(game::MsgBoxOptionSelect::c_RowCount);
    for (int i = 0; i < game::MsgBoxOptionSelect::c_RowCount; ++i)
    {
        const std::string name = "Option" + std::to_string(i);
        typename Maker::Node row = m.Object(name.c_str(), options, true);
        const float y = 90.0f - 34.0f * static_cast<float>(i);
        CheckBox(m, row, node, "OnActivateOption", -120.0f, y, m.TransformOf(options));
        m.Label(row, "Label", 40.0f, y);
        (*box->OptionItemList)[static_cast<uintptr_t>(i)] = m.Handle(row);
    }
    typename Maker::Node yes = m.Object("BtnYes", node, true);
    m.Button(yes, 0.0f, -125.0f);
    auto* message = m.template Behaviour<zunda::UIButtonMessage>(yes);
    message->target = m.Handle(node);
    message->functionName = brask::String::New("OnClickYesBtn");
    box->m_YBtnLabel = m.template LabelOf<game::UIStaticLabel>(yes, "Label", 0.0f, 0.0f);
    return box;
}

// The main-team box "MsgBoxSelectMainTeam" (hidden): its text, the don't-show-again check box and
// the OK, cancel and close buttons.
template <class Maker> game::MsgBoxSelectMainTeam* SelectMainTeamBox(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("MsgBoxSelectMainTeam", parent, false);
    m.Backdrop(node);
    auto* box = m.template Behaviour<game::MsgBoxSelectMainTeam>(node);
    m.Label(node, "Desc", 0.0f, 60.0f);
    box->DontShowCheckBox = CheckBox(m, node, node, "OnActivateSelect", -150.0f, -30.0f, nullptr);
    Button(m, node, "BtnOk", "OkBtnClick", -150.0f, -100.0f, nullptr);
    Button(m, node, "BtnCancel", "CancelBtnClick", 150.0f, -100.0f, nullptr);
    Button(m, node, "BtnClose", "CloseBtnClick", kCloseX, kCloseY, nullptr);
    return box;
}

// The scout event box "MsgBoxScoutInfo" (hidden), a yes/no box with, for each of the two featured
// characters, its card "Card1"/"Card2", four text rows "Text1_0".."Text1_3" (each with its label)
// and its time bar with its label.
template <class Maker> game::MsgBoxScoutInfo* ScoutInfoBox(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node{};
    auto* box = YesNoBoxOf<game::MsgBoxScoutInfo>(m, parent, "MsgBoxScoutInfo", false, true, &node);
    constexpr int kRows = 4;
    for (int side = 1; side <= 2; ++side)
    {
        const float x = side == 1 ? -150.0f : 150.0f;
        const std::string n = std::to_string(side);
        typename Maker::Node card = m.Object(("Card" + n).c_str(), node, true);
        m.Position(card, x, 60.0f);
        auto* content = m.template Behaviour<game::CardListUIContent>(card);
        auto* rows = game::MsgBoxScoutInfo::ObjectList::New();
        for (int i = 0; i < kRows; ++i)
        {
            typename Maker::Node row = m.Object(("Text" + n + "_" + std::to_string(i)).c_str(), node, true);
            m.Position(row, x, -10.0f - 22.0f * static_cast<float>(i));
            m.Label(row, "Label", 0.0f, 0.0f);
            rows->Add(m.Handle(row));
        }
        typename Maker::Node bar = m.Object(("Time" + n).c_str(), node, true);
        m.Position(bar, x, -110.0f);
        auto* slider = m.template Behaviour<zunda::UISlider>(bar);
        zunda::UILabel* label = m.Label(node, ("TimeLabel" + n).c_str(), x, -130.0f);
        if (side == 1)
        {
            box->m_CardContent1 = content;
            box->m_TextObjs1 = rows;
            box->m_SliderTime1 = slider;
            box->m_SliderTimeLabel1 = label;
        }
        else
        {
            box->m_CardContent2 = content;
            box->m_TextObjs2 = rows;
            box->m_SliderTime2 = slider;
            box->m_SliderTimeLabel2 = label;
        }
    }
    return box;
}

// The club screens' box (each club screen holds its own): the emblem and the second line, the
// buttons in their groups.
template <class Maker>
game::MsgBoxYN_ClubMsgBehaviour* ClubMsgBox(Maker& m, typename Maker::Node parent, const char* name)
{
    typename Maker::Node node{};
    // Its opening moves the yes button to the right of the middle: no stands as far to the left.
    constexpr float kYesX = game::MsgBoxYN_ClubMsgBehaviour::c_YesGroupX;
    auto* box = YesNoBoxOf<game::MsgBoxYN_ClubMsgBehaviour>(m, parent, name, true, true, &node, kYesX, -kYesX);
    box->m_Emblem = ClubEmblem(m, node, "Emblem");
    box->m_SubDesc = m.Label(node, "SubDesc", 0.0f, -20.0f);
    return box;
}

// A button under `parent` whose click sends `handler` to the object `target`.
template <class Maker>
zunda::UIButtonMessage* ButtonTo(Maker& m, typename Maker::Node parent, typename Maker::Node target, const char* name,
                                 const char* handler, float x, float y)
{
    zunda::UIButtonMessage* message = Button(m, parent, name, handler, x, y, nullptr);
    message->target = m.Handle(target);
    return message;
}

// The back key's exit box "MsgBoxExit" (hidden): title, text, the exit, cancel and more-games
// buttons with their captions, and the close button.
template <class Maker> game::MsgBoxExit* ExitBox(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("MsgBoxExit", parent, false);
    m.Backdrop(node);
    auto* box = m.template Behaviour<game::MsgBoxExit>(node);
    box->LabelTitle = m.Label(node, "Title", 0.0f, 100.0f);
    box->LabelDesc = m.Label(node, "Desc", 0.0f, 20.0f);
    zunda::UILabel* caption = nullptr;
    box->BtnExit = Button(m, node, "BtnExit", "ExitBtnClick", -200.0f, -100.0f, &caption);
    box->BtnCancel = Button(m, node, "BtnCancel", "CancelBtnClick", 0.0f, -100.0f, &caption);
    box->BtnMore = Button(m, node, "BtnMore", "MoreBtnClick", 200.0f, -100.0f, &caption);
    Button(m, node, "BtnClose", "CloseBtnClick", kCloseX, kCloseY, nullptr);
    return box;
}

// The duplicate-login popup "DupLoginPopup" (active, as its prefab is stored): the message in
// "Box"/"DescLabel" and its one button.
template <class Maker> game::DupLoginPopup* DupLoginPopupTree(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("DupLoginPopup", parent, true);
    typename Maker::Node box = m.Object("Box", node, true);
    m.Backdrop(box);
    m.Label(box, "DescLabel", 0.0f, 20.0f);
    ButtonTo(m, box, node, "BtnOk", "DupLoginOkButtonClick", 0.0f, -100.0f);
    // The popup's behaviour after its parts: its Awake reads the label.
    return m.template Behaviour<game::DupLoginPopup>(node);
}

// The maintenance notice "MaintenanceNotice": the Korean community buttons (the first two pages),
// the other languages' button (the third), and the remaining time in its group.
template <class Maker>
game::MaintenanceNotice* MaintenanceNoticeTree(Maker& m, typename Maker::Node parent, bool active)
{
    typename Maker::Node node = m.Object("MaintenanceNotice", parent, active);
    m.Backdrop(node);
    m.Label(node, "Title", 0.0f, 100.0f);
    typename Maker::Node kr = m.Object("KrBtns", node, true);
    ButtonTo(m, kr, node, "BtnCommunity1", "OnClickCommunity1", -150.0f, -100.0f);
    ButtonTo(m, kr, node, "BtnCommunity2", "OnClickCommunity2", 150.0f, -100.0f);
    typename Maker::Node global = m.Object("GlobalBtns", node, true);
    ButtonTo(m, global, node, "BtnCommunity3", "OnClickCommunity3", 0.0f, -100.0f);
    typename Maker::Node remain = m.Object("RemainTime", node, true);
    zunda::UILabel* remainLabel = m.Label(remain, "Label", 0.0f, 0.0f);
    auto* notice = m.template Behaviour<game::MaintenanceNotice>(node);
    notice->krBtns = m.Handle(kr);
    notice->globalBtns = m.Handle(global);
    notice->remainTimeObj = m.Handle(remain);
    notice->remainTime = remainLabel;
    return notice;
}

// A multi-button box of class Box (the base or one derived from it) with three buttons.
template <class Box, class Maker>
Box* MultiButtonBoxOf(Maker& m, typename Maker::Node manager, const char* name, typename Maker::Node* made = nullptr)
{
    typename Maker::Node node = m.Object(name, manager, false);
    if (made != nullptr)
        *made = node;
    m.Backdrop(node);
    auto* box = m.template Behaviour<Box>(node);
    box->m_TitleLabel = m.Label(node, "Title", 0.0f, 100.0f);
    box->m_DescLabel = m.Label(node, "Desc", 0.0f, 20.0f);
    box->m_BtnList = game::MsgBoxMultiBtnBahviour::ButtonList::New();
    box->m_BtnLabelList = game::MsgBoxMultiBtnBahviour::LabelList::New();
    static const char* const kNames[kMultiBoxButtons] = {"Btn0", "Btn1", "Btn2"};
    for (int i = 0; i < kMultiBoxButtons; ++i)
    {
        typename Maker::Node button = m.Object(kNames[i], node, true);
        m.Button(button, -200.0f + 200.0f * static_cast<float>(i), -100.0f);
        box->m_BtnList->Add(m.template Behaviour<zunda::UIButton>(button));
        box->m_BtnLabelList->Add(m.Label(button, "Label", 0.0f, 0.0f));
    }
    return box;
}

// A limit box (the card inventory's, the Vorn stones'): the buttons, the count line and the close
// button.
template <class Box, class Maker> Box* LimitBoxOf(Maker& m, typename Maker::Node manager, const char* name)
{
    typename Maker::Node node{};
    auto* box = MultiButtonBoxOf<Box>(m, manager, name, &node);
    box->m_CurLimitLabel = m.Label(node, "CurLimit", 0.0f, -30.0f);
    typename Maker::Node close = m.Object("BtnClose", node, true);
    m.Button(close, kCloseX, kCloseY);
    auto* closeMessage = m.template Behaviour<zunda::UIButtonMessage>(close);
    closeMessage->target = m.Handle(node);
    closeMessage->functionName = brask::String::New("CloseBtnClick");
    box->m_CloseBtnObj = m.Handle(close);
    return box;
}
} // namespace boxtree

// The manager object "MsgBoxManager" under `parent` with its boxes; returns the manager. With
// `kCardPopups` (the scenes whose card detail raises skills: the lobby) it also holds the card
// detail's specialization popup, whose code those scenes link.
// The yes/no and notice boxes stand in front of the popups that open them.
constexpr float kBoxOverPopupZ = -60.0f;
template <bool kCardPopups = false, class Maker>
game::MsgBoxManager* BuildMsgBoxManager(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("MsgBoxManager", parent, true);
    // The boxes come before the manager's behaviour: a reference is read with its target's
    // script already bound.
    typename Maker::Node ynNode{}, noticeNode{};
    game::MsgBoxYNBehaviour* yn =
        boxtree::YesNoBoxOf<game::MsgBoxYNBehaviour>(m, node, "MsgBoxYN", true, true, &ynNode);
    // The question opens over whole screens (the colosseum's panel, the lists): a shade keeps their
    // texts from mixing with its own.
    if constexpr (requires { m.ScreenShade(ynNode); })
        m.ScreenShade(ynNode);
    game::MsgBoxYNBehaviour* allStar = boxtree::YesNoBox(m, node, "MsgBoxYN_AllStar", true);
    game::MsgBoxYNBehaviour* notice =
        boxtree::YesNoBoxOf<game::MsgBoxYNBehaviour>(m, node, "MsgBoxNotice", false, true, &noticeNode);
    // The notice opens over the lists and their information panel too (a locked story mode's): a
    // shade keeps their texts from mixing with its own.
    if constexpr (requires { m.ScreenShade(noticeNode); })
        m.ScreenShade(noticeNode);
    game::MsgBox2BtnBehaviour* twoButtons = boxtree::TwoButtonBox(m, node, "MsgBox2Btn");
    // The purchase question opens over the shop's lists: a shade keeps them from mixing with it.
    typename Maker::Node dovraNode{};
    game::MsgBox2BtnBehaviour* dovra =
        boxtree::TwoButtonBoxOf<game::MsgBox2BtnBehaviour>(m, node, "MsgBox2Btn_dovra", &dovraNode);
    if constexpr (requires { m.ScreenShade(dovraNode); })
        m.ScreenShade(dovraNode);
    // The shop confirmation before the limit box, which refers to it.
    game::MsgBoxYN_ShopBehaviour* shop = boxtree::ShopBox(m, node);
    auto* multi = boxtree::LimitBoxOf<game::MsgBoxLodgeLimitOver>(m, node, "MsgBoxLodgeLimitOver");
    auto* stones = boxtree::LimitBoxOf<game::MsgBoxVornStoneLimitOver>(m, node, "MsgBoxVornStoneLimitOver");
    // The stone management screen, which the stone limit box opens.
    game::VornStoneManageMain* stoneManage = stonemanage::StoneManageTree(m, node);
    game::MsgBoxYN_TransferHoldBehaviour* transferHold = boxtree::TransferHoldBox(m, node);
    game::MsgBoxOpenMail* openMail = boxtree::OpenMailBox(m, node);
    game::MsgBoxWriteMail* writeMail = boxtree::WriteMailBox(m, node);
    game::MsgBoxWriteMemo* writeMemo = boxtree::WriteMemoBox(m, node);
    game::MsgBoxRewardBehaviour* reward = boxtree::RewardBox(m, node);
    game::MsgBoxYN_ReqFriendBehaviour* reqFriend = boxtree::FriendBox(m, node, "MsgBoxReqFriend", true);
    game::MsgBoxYN_ReqFriendBehaviour* alreadyFriend = boxtree::FriendBox(m, node, "MsgBoxAlreadyFriend", false);
    game::MsgBoxYN_BuyBeginnerPackage* beginnerPackage = boxtree::BeginnerPackageBox(m, node);
    game::MsgBoxYN_BuyGiftBoxBehaviour* buyGiftBox = boxtree::BuyGiftBox(m, node);
    game::MsgBoxOpenGiftBoxBehaviour* openGiftBox = boxtree::OpenGiftBox(m, node);
    game::MsgBoxYN_ChangeManagerBehaviour* changeManager = boxtree::ChangeManagerBox(m, node);
    game::MsgBoxYN_UseManagerSkillBehaviour* useManagerSkill = boxtree::UseManagerSkillBox(m, node);
    game::MsgBoxIncResultBehaviour* incResult = boxtree::IncResultBox(m, node);
    game::MsgBoxFP* fp = boxtree::FPBox(m, node);
    game::MsgBoxPVPEnter* pvpEnter = boxtree::PVPEnterBox(m, node);
    game::MsgBoxBuff* buff = boxtree::BuffBox(m, node);
    game::StoneCollectionPopupBehaviour* stoneInfo = boxtree::StoneInfoBox(m, node);
    game::CardInfoPopup* cardInfo = cardtree::CardInfoPopupTree(m, node);
    // The card detail's specialization popup, over it, with the manager's yes/no and notice boxes,
    // which stand in front of it; and the template of the detail's skin list box.
    if constexpr (kCardPopups)
    {
        cardInfo->m_SpecializePopup = skilltree::SpecializePopupTree(m, node, yn, notice);
        cardtree::FrontPanel(m, ynNode, kBoxOverPopupZ);
        cardtree::FrontPanel(m, noticeNode, kBoxOverPopupZ);
        typename Maker::Node skinList{};
        skintree::SkinListBoxTree(m, node, &skinList);
        cardInfo->m_PerfabMsgBoxSkinList = m.Handle(skinList);
    }
    auto* manager = m.template Behaviour<game::MsgBoxManager>(node);
    manager->CardInfoPopup = cardInfo;
    manager->CharForumPopup = forumtree::ForumPopup(m, node);
    manager->MsgBoxYN = yn;
    manager->MsgBoxYN_AllStar = allStar;
    manager->MsgBoxNotice = notice;
    manager->MsgBox2Btn = twoButtons;
    manager->MsgBox2Btn_dovra = dovra;
    manager->MsgBoxLodgeLimitOver = multi;
    manager->MsgBoxVornStoneLimitOver = stones;
    manager->VornStoneMain = stoneManage;
    manager->MsgBoxYN_Shop = shop;
    manager->MsgBoxYN_TransferHold = transferHold;
    manager->MsgBoxOpenMail = openMail;
    manager->MsgBoxWriteMail = writeMail;
    manager->MsgBoxWriteMemo = writeMemo;
    manager->MsgBoxReward = reward;
    manager->MsgBoxReqFriend = reqFriend;
    manager->MsgBoxAlreadyFriend = alreadyFriend;
    manager->MsgBoxBuyBeginnerPackage = beginnerPackage;
    manager->MsgBoxBuyGiftBox = buyGiftBox;
    manager->MsgBoxOpenGiftBox = openGiftBox;
    manager->MsgBoxChangeManager = changeManager;
    manager->MsgBoxUseManagerSkill = useManagerSkill;
    manager->MsgBoxIncResult = incResult;
    manager->MsgBoxFP = fp;
    manager->MsgBoxPVPEnterNotice = pvpEnter;
    manager->MsgBoxBuffPopup = buff;
    manager->StoneInfoPopup = stoneInfo;
    // The limit box's own boxes: the notice at the absolute maximum and the shop's slot purchase.
    multi->MsgBoxNotice = notice;
    multi->MsgBoxYN = yn;
    multi->MsgBoxYN_Shop = shop;
    return manager;
}
} // namespace content
