#pragma once
// The card-management screen as the "CardManage" level holds it, generic over the maker (scene
// build or runtime objects):
//   - CardManageTree "CardManagePanel": the screen's root (CardManageMain) with the title bar
//     ("TitleBar", a slide-in and the back button), the four tab buttons of one radio group under
//     "Tabs" ("FormationBtn", "EnchantBtn", "UpgradeBtn", "SellBtn"), their four pages (hidden;
//     the enchant, upgrade and sell pages are CardGrowthPagesTree.h's), the shared card list
//     (sliding in) and the list's card manage popup;
//   - the formation page "FormationPage" (FormationTap): the clipped, draggable strip of the five
//     formations "1" ... "5" on a grid, each with its places FW0 ... GK0 and, on team 5, the support
//     place PVP0 (FormationPlace); the page dots, both arrows, the cost and capacity labels, the
//     main-team mark and the buttons (auto deploy, ace, main team, statistics), the statistics
//     popup (TeamCapacityPopup) and the main-team box.
#include <iterator> // std::size
#include <string>
#include <utility>

#include "game/cards/CardManageMain.h"
#include "game/cards/FormationTap.h"
#include "game/cards/FormationUIContent.h"
#include "game/cards/TeamCapacityPopup.h"
#include "game/lobby/MenuFriendListItem.h"
#include "game/resources/SpriteNames.h" // the chain icons' pictures
#include "game/tables/ChainsRows.gen.h" // eCnEffect
#include "game/lobby/MainArrowIcon.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "tools/content/ButtonIcons.h"
#include "tools/content/CardGrowthPagesTree.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "tools/content/CardListTree.h"
#include "tools/content/MessageBoxTree.h" // SelectMainTeamBox
#include "tools/content/PatchScreen.h"    // the marks' pictures
#include "zunda/UIGrid.h"

namespace content::cardmanage
{
// One formation's width on the strip, and the strip's view.
constexpr float kFormationWidth = 600.0f;
constexpr float kFormationHeight = 420.0f;
constexpr float kFormationClipY = -20.0f;
constexpr float kFormationClipHeight = 460.0f;
constexpr float kSlideSeconds = 0.25f;
// The formation page's row over the formation, clear of the tab bar above it, and its parts.
constexpr float kTeamRowY = 205.0f;
constexpr float kTeamSpotsX = -124.0f;
constexpr float kTeamSpotPitch = 14.0f;
constexpr float kTeamSpotSize = 12.0f;
constexpr float kTeamMarkSize = 32.0f;
constexpr float kQuestionSize = 40.0f;
constexpr float kQuestionFace = 32.0f;
// The five teams' places (grey rings) and the shown team's dot (gold) over its place, and where the
// capacity's caption ends, left of its mark.
constexpr const char* kTeamPlaceSprite = "global_list_pointBg";
constexpr const char* kTeamSpotSprite = "global_list_point";
constexpr float kCapacityCaptionX = -12.0f;
constexpr const char* kChainEffects[] = {"AFF", "FRI", "RIV", "FOE"};
constexpr const char* kElements[] = {"Fire", "Electric", "Wind", "Light", "Darkness"};
// Blocks per element row of the statistics popup.
constexpr int kElementBlocks = 11;

// A place's pictures: its background behind and its focus frame around the card's 64-unit picture
// (depth 3), the marks over it.
constexpr float kPlaceBgSize = 72.0f;
constexpr float kPlaceFocusSize = 84.0f;
constexpr float kPlaceMarkSize = 22.0f;
constexpr float kPlaceLockSize = 30.0f;
constexpr float kMarkAt = 26.0f;
constexpr float kChainIconSize = 14.0f;
// Over a level's backdrop (depth 1); the focus frame rims the card's picture from above it.
constexpr int kPlaceBgDepth = 2;
constexpr int kPlaceFocusDepth = 4;
constexpr int kPlaceMarkDepth = 6;
// The screen's tabs: each mark as wide as the widest caption with room on both its sides, a little
// apart.
constexpr float kTabWidth = 192.0f;
constexpr float kTabHeight = 40.0f;
constexpr float kTabPitch = 196.0f;
// The card list a little under the screen's middle, so that its sort row stands clear of the tabs'
// marks above it.
constexpr float kCardListY = -14.0f;
// The title bar's back button, under the bar's middle so it stays inside the screen's top edge.
constexpr float kBackButtonY = -16.0f;
constexpr float kBackButtonWidth = 72.0f;
constexpr float kBackButtonHeight = 48.0f;
// The formation page's command buttons along its foot, under the goalkeeper's line, each wide
// enough for its longest caption ("Main team").
constexpr float kCommandWidth = 122.0f;
constexpr float kCommandHeight = 44.0f;
constexpr float kCommandPitch = 128.0f;
constexpr float kFirstCommandX = -250.0f;
constexpr float kCommandY = -275.0f;
constexpr float kGoalkeeperY = -180.0f;

// A picture of a place on its own object `name` under `parent`: with the maker's art, the atlas's
// `sprite` at (x, y), `size` square, at `depth`; without, a bare sprite there.
template <class Maker>
zunda::UISprite* PlacePicture(Maker& m, typename Maker::Node parent, const char* name, const std::string& sprite,
                              float x, float y, float size, int depth, bool active = true)
{
    typename Maker::Node node = m.Object(name, parent, active);
    auto* widget = m.template Behaviour<zunda::UISprite>(node);
    m.Position(node, x, y);
    if constexpr (requires { m.Paint(widget, node, "", 0.0f, 0.0f, 0.0f, 0.0f, 0, KestoEngine::Color()); })
        m.Paint(widget, node, sprite.c_str(), x, y, size, size, depth, KestoEngine::Color(1, 1, 1, 1));
    return widget;
}

// A place of a formation: a card entry with its background, focus, marks and chain icons; a tap
// reaches the tab's OnClickContent with the place's object.
template <class Maker>
game::FormationUIContent* FormationPlace(Maker& m, typename Maker::Node formation, KestoEngine::GameObject* tab,
                                         game::eChPosition pos, int index, float x, float y)
{
    const std::string name = std::string(game::EnumName(pos)) + std::to_string(index);
    typename Maker::Node placeNode = m.Object(name.c_str(), formation, true);
    typename Maker::Node costOver{};
    auto* place = cardtree::CardListEntryOn<game::FormationUIContent>(m, placeNode, x, y, &costOver, tab);
    place->m_Position = pos;
    place->m_Index = index;
    m.template Behaviour<game::TweenAlphaGroup>(costOver, false);
    // The place's background and focus frame behind the card's picture, a little larger, in the
    // position's pictures (Start names them again); the marks small over its corners, the lock
    // over its middle.
    place->m_Bg = PlacePicture(m, placeNode, "Bg", game::FormationUIContent::BgSprName(pos, true), 0.0f, 0.0f,
                               kPlaceBgSize, kPlaceBgDepth);
    typename Maker::Node focus = m.Object("FocusOn", placeNode, false);
    auto* glow = m.template Behaviour<zunda::TweenAlpha>(focus, false);
    glow->from = 0.3f;
    glow->to = 1.0f;
    glow->duration = 0.5f;
    place->m_FocusOnObj = m.Handle(focus);
    place->m_BgFocusOn = PlacePicture(m, focus, "BgFocusOn", game::FormationUIContent::BgSprName(pos, false), 0.0f,
                                      0.0f, kPlaceFocusSize, kPlaceFocusDepth);
    // The bonus mark waits hidden until a card's bonus is checked.
    place->m_BonusOn = PlacePicture(m, placeNode, "BonusOn", game::FormationUIContent::BonusSprName(2), kMarkAt,
                                    kMarkAt, kPlaceMarkSize, kPlaceMarkDepth, false);
    place->m_AceMark =
        PlacePicture(m, placeNode, "AceMark", kFormationAceSprite, -kMarkAt, kMarkAt, kPlaceMarkSize, kPlaceMarkDepth);
    place->m_LockIcon =
        PlacePicture(m, placeNode, "LockIcon", kFormationLockSprite, 0.0f, 0.0f, kPlaceLockSize, kPlaceMarkDepth);
    typename Maker::Node chains = m.Object("ChainEff", placeNode, true);
    m.Position(chains, -40.0f, -30.0f);
    place->m_ChainEffGrid = m.template Behaviour<zunda::UIGrid>(chains);
    place->m_ChainEffGrid->cellWidth = 16.0f;
    place->m_ChainEffGrid->hideInactive = true;
    // The chain icons, hidden until the place's chains are drawn, in the small completed pictures.
    for (int i = 0; i < static_cast<int>(std::size(kChainEffects)); ++i)
        PlacePicture(m, chains, kChainEffects[i],
                     game::spritenames::ChainEffIcon(static_cast<game::eCnEffect>(i + 1), true, true)->ToUTF8(), 0.0f,
                     0.0f, kChainIconSize, kPlaceMarkDepth, false);
    if (pos == game::eChPosition::PVP)
        m.Label(placeNode, "LabelPVP", 0.0f, 0.0f);
    return place;
}

// The formation object of a team: its ten places, and the support place on team 5.
template <class Maker>
typename Maker::Node FormationObject(Maker& m, typename Maker::Node grid, KestoEngine::GameObject* tab, int team)
{
    typename Maker::Node node = m.Object(std::to_string(team).c_str(), grid, true);
    m.Position(node, kFormationWidth * static_cast<float>(team - 1), 0.0f);
    struct Line
    {
        game::eChPosition pos;
        int count;
        float y;
    };
    // The lines 110 apart: the goalkeeper's place and its level stand clear of the team's
    // commands along the page's foot.
    const Line lines[] = {{game::eChPosition::FW, 3, 150.0f},
                          {game::eChPosition::MF, 3, 40.0f},
                          {game::eChPosition::DF, 3, -70.0f},
                          {game::eChPosition::GK, 1, kGoalkeeperY}};
    for (const Line& line : lines)
        for (int i = 0; i < line.count; ++i)
            FormationPlace(m, node, tab, line.pos, i, (static_cast<float>(i) - 0.5f * (line.count - 1)) * 120.0f,
                           line.y);
    if (team == 5)
        FormationPlace(m, node, tab, game::eChPosition::PVP, 0, 220.0f, kGoalkeeperY);
    return node;
}

template <class Maker> game::TeamCapacityPopup* TeamCapacityPopupTree(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("TeamCapacityPopup", parent, false);
    auto* popup = m.template Behaviour<game::TeamCapacityPopup>(node);
    KestoEngine::GameObject* self = m.Handle(node);
    cardtree::MessageButton(m, node, self, "Bg", "OnClickBg", 0.0f, 0.0f);
    popup->m_TeamCapacityValueLabel = m.Label(node, "TeamCapacityValue", 0.0f, 160.0f);
    popup->m_CostValueLabel = m.Label(node, "CostValue", 0.0f, 130.0f);
    popup->m_AttackValueLabel = m.Label(node, "AttackValue", 0.0f, 100.0f);
    popup->m_DefenceValueLabel = m.Label(node, "DefenceValue", 0.0f, 70.0f);
    popup->m_HitPointValueLabel = m.Label(node, "HitPointValue", 0.0f, 40.0f);
    using BlockList = game::TeamCapacityPopup::BlockList;
    zunda::UILabel* labels[5] = {};
    BlockList* blocks[5] = {};
    for (int e = 0; e < 5; ++e)
    {
        typename Maker::Node row = m.Object(kElements[e], node, true);
        m.Position(row, 0.0f, 0.0f - 25.0f * static_cast<float>(e));
        labels[e] = m.Label(row, "Cnt", -160.0f, 0.0f);
        blocks[e] = BlockList::New();
        for (int b = 0; b < kElementBlocks; ++b)
            blocks[e]->Add(m.Handle(m.Object(("Block" + std::to_string(b)).c_str(), row, false)));
    }
    popup->m_FireCntLabel = labels[0];
    popup->m_FireCntBlockList = blocks[0];
    popup->m_ElectricCntLabel = labels[1];
    popup->m_ElectricCntBlockList = blocks[1];
    popup->m_WindCntLabel = labels[2];
    popup->m_WindCntBlockList = blocks[2];
    popup->m_LightCntLabel = labels[3];
    popup->m_LightCntBlockList = blocks[3];
    popup->m_DarknessCntLabel = labels[4];
    popup->m_DarknessCntBlockList = blocks[4];
    popup->m_AceCardInfoItem = m.template Behaviour<game::MenuFriendListItem>(m.Object("AceCardInfo", node, true));
    return popup;
}

template <class Maker>
game::FormationTap* FormationPageTree(Maker& m, typename Maker::Node page, game::CardListUI* list,
                                      game::CardManagePopupUI* popup)
{
    auto* tab = m.template Behaviour<game::FormationTap>(page);
    KestoEngine::GameObject* self = m.Handle(page);
    tab->m_CardListUI = list;
    tab->m_CardManagePopupUI = popup;

    typename Maker::Node strip = m.Object("FormationPanel", page, true);
    m.Position(strip, 0.0f, 0.0f);
    auto* clip = m.template Behaviour<zunda::UIPanel>(strip);
    clip->set_clipping(zunda::UIDrawCall::Clipping::HardClip);
    // The clip reaches down past the goalkeeper's level, over the commands, and up to the forwards'
    // frames under the cost row.
    clip->set_clipRange(KestoEngine::Vector4(0.0f, kFormationClipY, kFormationWidth, kFormationClipHeight));
    auto* drag = m.template Behaviour<zunda::UIDraggablePanel>(strip);
    drag->dragEffect = zunda::UIDraggablePanel::DragEffect::MomentumAndSpring;
    typename Maker::Node gridNode = m.Object("Grid", strip, true);
    tab->m_Grid = m.template Behaviour<zunda::UIGrid>(gridNode);
    tab->m_Grid->cellWidth = kFormationWidth;
    tab->m_Grid->cellHeight = kFormationHeight;
    tab->m_TeamObjList = game::FormationTap::ObjectList::New();
    for (int team = 1; team <= 5; ++team)
        tab->m_TeamObjList->Add(m.Handle(FormationObject(m, gridNode, self, team)));

    // The row over the formation, under the tab bar: the cost in use of the team's limit, which
    // of the five teams shows (the dot of its place among five), the team's capacity with its
    // rank mark and the question button that explains it.
    typename Maker::Node dots = m.Object("TeamIdxSpots", page, true);
    m.Position(dots, kTeamSpotsX, kTeamRowY);
    tab->m_TeamIdxSpots = game::FormationTap::SpriteList::New();
    for (int team = 1; team <= 5; ++team)
    {
        const float x = kTeamSpotPitch * static_cast<float>(team - 3);
        // Under each team's dot, which shows only for the team shown, a dim one: the row reads as
        // the shown team's place among the five.
        const std::string name = "Spot" + std::to_string(team);
        zunda::UISprite* spot = nullptr;
        if constexpr (requires { m.Paint(nullptr, dots, "", 0.0f, 0.0f, 0.0f, 0.0f, 0, KestoEngine::Color()); })
        {
            typename Maker::Node place = m.Object(("Place" + std::to_string(team)).c_str(), dots, true);
            m.Paint(m.template Behaviour<zunda::UISprite>(place), place, kTeamPlaceSprite, x, 0.0f, kTeamSpotSize,
                    kTeamSpotSize, 2, KestoEngine::Color(1, 1, 1, 1));
            typename Maker::Node dot = m.Object(name.c_str(), dots, true);
            spot = m.template Behaviour<zunda::UISprite>(dot);
            m.Paint(spot, dot, kTeamSpotSprite, x, 0.0f, kTeamSpotSize, kTeamSpotSize, 3,
                    KestoEngine::Color(1, 1, 1, 1));
        }
        else
            spot = m.Sprite(dots, name.c_str(), x, 0.0f, kTeamSpotSize);
        tab->m_TeamIdxSpots->Add(spot);
    }
    tab->m_LeftArrow = m.template Behaviour<game::MainArrowIcon>(
        cardtree::MessageButton(m, page, self, "LeftArrow", "OnLeftArrowClick", -330.0f, 0.0f));
    // Right of the formation's last line and left of the card list, which stands over the page's
    // right half: there a touch reaches the arrow.
    tab->m_RightArrow = m.template Behaviour<game::MainArrowIcon>(
        cardtree::MessageButton(m, page, self, "RightArrow", "OnRightArrowClick", 90.0f, 0.0f));
    m.template LabelOf<game::UIStaticLabel>(page, "CostCaption", -320.0f, kTeamRowY)->mText =
        brask::String::New("<@ui_formation_cost>");
    tab->m_CurCostLabel = m.Label(page, "CurCostLabel", -262.0f, kTeamRowY);
    m.Label(page, "CostSlash", -232.0f, kTeamRowY)->mText = brask::String::New("/");
    tab->m_MaxCostLabel = m.Label(page, "MaxCostLabel", -195.0f, kTeamRowY);
    tab->m_MainTeamOnObj = m.Handle(m.Object("MainTeamOn", page, false));
    // The capacity's caption before its mark; the question button a round face under its mark.
    if constexpr (requires { m.Paint(nullptr, page, "", 0.0f, 0.0f, 0.0f, 0.0f, 0, KestoEngine::Color()); })
    {
        zunda::UILabel* caption =
            m.template LabelOf<game::UIStaticLabel>(page, "TeamCapacityCaption", kCapacityCaptionX, kTeamRowY);
        caption->mText = brask::String::New("<@ui_formation_capacity>");
        caption->mPivot = zunda::UIWidget::Pivot::Right;
    }
    tab->m_SprTeamCapacity = m.Sprite(page, "SprTeamCapacity", 10.0f, kTeamRowY, kTeamMarkSize);
    tab->m_TeamCapacityLabel = m.Label(page, "TeamCapacityLabel", 60.0f, kTeamRowY);
    typename Maker::Node question =
        cardtree::MessageButton(m, page, self, "TeamCapacityBtn", "OnClickTeamCapacity", 125.0f, kTeamRowY);
    cardtree::TouchBox(m, question, kQuestionSize, kQuestionSize);
    if constexpr (requires { m.Paint(nullptr, question, "", 0.0f, 0.0f, 0.0f, 0.0f, 0, KestoEngine::Color()); })
    {
        typename Maker::Node face = m.Object("Face", question, true);
        m.Paint(m.template Behaviour<zunda::UISprite>(face), face, "panel", 0.0f, 0.0f, kQuestionFace, kQuestionFace, 1,
                KestoEngine::Color(0.3f, 0.4f, 0.6f, 1.0f));
    }
    m.Label(question, "Label", 0.0f, 0.0f)->mText = brask::String::New("?");
    tab->m_TeamCapacityQuestionObj = m.Handle(question);
    // The team's commands along the page's foot, each a face with its caption.
    const std::pair<const char*, const char*> commands[] = {{"AutoDeployBtn", "OnClickAutoDeployBtn"},
                                                            {"ChooseAceBtn", "OnClickChooseAceBtn"},
                                                            {"MainTeamBtn", "OnClickMainTeamBtn"}};
    const char* captions[] = {"<@ui_formation_auto>", "<@ui_formation_ace>", "<@ui_formation_main_team>"};
    for (int i = 0; i < 3; ++i)
    {
        typename Maker::Node command =
            cardtree::MessageButton(m, page, self, commands[i].first, commands[i].second,
                                    kFirstCommandX + kCommandPitch * static_cast<float>(i), kCommandY);
        cardtree::TouchBox(m, command, kCommandWidth, kCommandHeight);
        if constexpr (requires { m.Paint(nullptr, command, "", 0.0f, 0.0f, 0.0f, 0.0f, 0, KestoEngine::Color()); })
        {
            typename Maker::Node face = m.Object("Face", command, true);
            m.Paint(m.template Behaviour<zunda::UISprite>(face), face, "panel", 0.0f, 0.0f, kCommandWidth,
                    kCommandHeight, 1, KestoEngine::Color(0.3f, 0.4f, 0.6f, 1.0f));
        }
        m.template LabelOf<game::UIStaticLabel>(command, "Label", 0.0f, 0.0f)->mText = brask::String::New(captions[i]);
    }
    tab->m_TeamCapacityPopup = TeamCapacityPopupTree(m, page);
    tab->m_SelectMainTeamPopup = boxtree::SelectMainTeamBox(m, page);
    return tab;
}

// A tab button of the radio group under `tabs`, with its caption.
template <class Maker>
zunda::UICheckbox* TabButton(Maker& m, typename Maker::Node tabs, const char* name, float x, zunda::UILabel*& caption)
{
    typename Maker::Node node = m.Object(name, tabs, true);
    m.Button(node, x, 0.0f);
    m.template Behaviour<zunda::UIButton>(node);
    auto* box = m.template Behaviour<zunda::UICheckbox>(node);
    box->radioButtonRoot = m.TransformOf(tabs);
    box->startsChecked = false;
    box->optionCanBeNone = true;
    // The chosen tab's mark lies under its white caption, so it is drawn in a darker blue; it and
    // the tab's touch box are as wide as the widest caption ("Special training").
    box->checkSprite = m.Sprite(node, "Check", 0.0f, 0.0f);
    box->checkSprite->set_color(KestoEngine::Color(0.2f, 0.35f, 0.75f, 1.0f));
    box->checkSprite->get_transform()->set_localScale(KestoEngine::Vector3(kTabWidth, kTabHeight, 1.0f));
    cardtree::TouchBox(m, node, kTabWidth, kTabHeight);
    caption = m.Label(node, "Label", 0.0f, 0.0f);
    return box;
}

template <class Maker> game::CardManageMain* CardManageTree(Maker& m, typename Maker::Node parent)
{
    // The tutorial's enchant and formation steps find the screen by this name.
    typename Maker::Node node = m.Object("CardManagePanel", parent, true);
    auto* screen = m.template Behaviour<game::CardManageMain>(node);
    KestoEngine::GameObject* self = m.Handle(node);

    typename Maker::Node title = m.Object("TitleBar", node, true);
    m.Position(title, 0.0f, 300.0f);
    screen->m_TitleBarTw = m.template Behaviour<zunda::TweenPosition>(title, false);
    screen->m_TitleBarTw->from = KestoEngine::Vector3(0.0f, 400.0f, 0.0f);
    screen->m_TitleBarTw->to = KestoEngine::Vector3(0.0f, 300.0f, 0.0f);
    screen->m_TitleBarTw->duration = kSlideSeconds;
    // The way back: a chevron on a face, inside the screen's top edge.
    typename Maker::Node back =
        cardtree::MessageButton(m, title, self, "BackBtn", "OnClickPrevSceneBtn", -420.0f, kBackButtonY);
    cardtree::TouchBox(m, back, kBackButtonWidth, kBackButtonHeight);
    if constexpr (requires { m.Paint(nullptr, back, "", 0.0f, 0.0f, 0.0f, 0.0f, 0, KestoEngine::Color()); })
    {
        typename Maker::Node face = m.Object("Face", back, true);
        m.Paint(m.template Behaviour<zunda::UISprite>(face), face, "panel", 0.0f, 0.0f, kBackButtonWidth,
                kBackButtonHeight, 1, KestoEngine::Color(0.3f, 0.4f, 0.6f, 1.0f));
        typename Maker::Node icon = m.Object("Icon", back, true);
        m.Paint(m.template Behaviour<zunda::UISprite>(icon), icon, kIconBack, 0.0f, 0.0f, kBackButtonHeight - 16.0f,
                kBackButtonHeight - 16.0f, 2, KestoEngine::Color(1, 1, 1, 1));
    }

    typename Maker::Node tabs = m.Object("Tabs", node, true);
    // The tabs stand far enough apart for their captions ("Special training" is the widest).
    m.Position(tabs, -390.0f, 240.0f);
    zunda::UILabel* captions[4] = {};
    screen->m_FormationRadioBtn = TabButton(m, tabs, "FormationBtn", 0.0f, captions[0]);
    screen->m_EnchantRadioBtn = TabButton(m, tabs, "EnchantBtn", kTabPitch, captions[1]);
    screen->m_UpgradeRadioBtn = TabButton(m, tabs, "UpgradeBtn", 2 * kTabPitch, captions[2]);
    screen->m_SellRadioBtn = TabButton(m, tabs, "SellBtn", 3 * kTabPitch, captions[3]);
    screen->m_FormationLabel = captions[0];
    screen->m_EnchantLabel = captions[1];
    screen->m_UpgradeLabel = captions[2];
    screen->m_SellLabel = captions[3];

    typename Maker::Node listNode = m.Object("CardList", node, true);
    game::CardListUI* list = cardtree::CardListTreeOn(m, listNode);
    m.Position(listNode, 260.0f, kCardListY);
    auto* listSlide = m.template Behaviour<zunda::TweenPosition>(listNode, false);
    listSlide->from = KestoEngine::Vector3(860.0f, kCardListY, 0.0f);
    listSlide->to = KestoEngine::Vector3(260.0f, kCardListY, 0.0f);
    listSlide->duration = kSlideSeconds;
    screen->m_CardListUI = list;

    typename Maker::Node pages[4] = {m.Object("FormationPage", node, false), m.Object("EnchantPage", node, false),
                                     m.Object("UpgradePage", node, false), m.Object("SellPage", node, false)};
    for (typename Maker::Node page : pages)
        m.Position(page, -200.0f, 0.0f);
    screen->m_FormationTap = m.template Behaviour<game::TabPageBehaviour>(pages[0]);
    screen->m_EnchantTap = m.template Behaviour<game::TabPageBehaviour>(pages[1]);
    screen->m_UpgradeTap = m.template Behaviour<game::TabPageBehaviour>(pages[2]);
    screen->m_SellTap = m.template Behaviour<game::TabPageBehaviour>(pages[3]);

    game::CardManagePopupUI* popup = cardtree::CardManagePopupTree(m, node);
    popup->m_CardListUI = list;
    FormationPageTree(m, pages[0], list, popup);
    EnchantPageTree(m, pages[1], list, popup);
    UpgradePageTree(m, pages[2], list, popup);
    SellPageTree(m, pages[3], list);
    return screen;
}
} // namespace content::cardmanage
