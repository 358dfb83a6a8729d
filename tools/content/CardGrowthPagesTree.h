#pragma once
// The card-management screen's enchant, upgrade and sell pages as the "CardManage" level holds
// them, generic over the maker (scene build or runtime objects); each page gets its tab component:
//   - the enchant page (EnchantTap): the base slot "Base" with its effects "BaseEffects" and eight
//     material slots "Mat0" ... "Mat7" flying via "StopPoint" into it (taps go to the tab), the two
//     notice bars, the base card's stats, the controls with the
//     cost and experience labels and the enchant button, the clover mark, the plus-bonus badge
//     ("Labels"/"ValueLabel"), the two limit-break marks, the level-up effect over the base slot,
//     the limit-break notice "CardDisassemblePopup", the plus-bonus result popup, the full-screen
//     cover and the reveal;
//   - the upgrade page (UpgradeTap): the base slot, five material slots each under its own holder
//     in the grid "Grid", the preview slot and stats, the notice bar, the button with its caption and
//     the level hint, the first-visit guide with its button and the reveal;
//   - the sell page (SellTap): twelve slots "Slot0" ... "Slot11", the notice bar, the sell and clear
//     buttons, the gold and GP labels, the cover and the gain display.
#include <string>

#include "game/cards/CardListUIContentCopy.h"
#include "game/cards/CardLvUpEffect.h"
#include "game/cards/EnchantPerfomBehaviours.h"
#include "game/cards/CardDisassemblePopupBehaviour.h"
#include "game/cards/CardStatCtrls.h"
#include "game/cards/EnchantTap.h"
#include "game/cards/GetGoldGpDisplayBehaviour.h"
#include "game/cards/PlusBonusResultEffectBehaviour.h"
#include "game/cards/RarityStarsHelper.h"
#include "game/cards/SellTap.h"
#include "game/cards/ShowEffect.h"
#include "game/cards/UpgradeGuidePopup.h"
#include "game/cards/UpgradeTap.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "tools/content/RevealTree.h"
#include "tools/content/BoxButton.h"
#include "tools/content/ButtonIcons.h"
#include "tools/content/CardListTree.h"
#include "game/ui-widgets/controls/Tween360Rotation.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenColor.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/TweenTransform.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UIGrid.h"

namespace content::cardmanage
{
constexpr float kGrowthSlotWidth = 110.0f;
// An empty slot's frame, as big as a card's thumbnail, and how far behind the slot it stands.
constexpr float kGrowthSlotFrame = 64.0f;
constexpr float kGrowthSlotBehind = 0.25f;
// The base card's experience bars: the present experience over the expected one.
constexpr float kGrowthExpBarWidth = 120.0f;
constexpr int kGrowthExpBarDepth = 6;
const KestoEngine::Color kExpColour(0.3f, 0.8f, 1.0f, 1.0f);
const KestoEngine::Color kExpectedExpColour(0.95f, 0.85f, 0.3f, 1.0f);
// The limit-break notice: its backdrop, the base card's place and the cards given back beside it.
constexpr float kDisassembleWidth = 720.0f;
constexpr float kDisassembleHeight = 360.0f;
constexpr float kDisassembleInFront = 30.0f;
// The level-up effect stands in front of the page's slots, so its pictures draw over the base card's thumbnail (its
// atlas a draw call of its own, sorted by distance from the camera); behind the reveal and the popups.
constexpr float kLvUpEffectInFront = 10.0f;

// A copy slot on a new node (given back in `nodeOut` when asked); its tap calls `handler` of the
// tab's object.
template <class Maker>
game::CardListUIContentCopy* GrowthSlot(Maker& m, typename Maker::Node parent, KestoEngine::GameObject* tab,
                                        const char* name, const char* handler, float x, float y,
                                        typename Maker::Node* nodeOut = nullptr)
{
    typename Maker::Node node = m.Object(name, parent, true);
    if (nodeOut != nullptr)
        *nodeOut = node;
    auto* slot = cardtree::CardListEntryOn<game::CardListUIContentCopy>(m, node, x, y, nullptr, tab, handler);
    // An empty slot hides its thumbnail: a dim frame with a plus shows where a card goes. Both
    // stand behind the slot, so a card's thumbnail (its atlas a draw call of its own, sorted by
    // distance from the camera) is drawn over them.
    if constexpr (requires { m.Paint(nullptr, node, "", 0.0f, 0.0f, 0.0f, 0.0f, 0, KestoEngine::Color()); })
    {
        const auto behind = [&m](typename Maker::Node part, const char* sprite, float size, int depth,
                                 const KestoEngine::Color& colour) {
            m.Paint(m.template Behaviour<zunda::UISprite>(part), part, sprite, 0.0f, 0.0f, size, size, depth, colour);
            m.TransformOf(part)->set_localPosition(KestoEngine::Vector3(0.0f, 0.0f, kGrowthSlotBehind));
        };
        behind(m.Object("EmptyFrame", node, true), "panel", kGrowthSlotFrame, 1, KestoEngine::Color(1, 1, 1, 0.18f));
        behind(m.Object("EmptyPlus", node, true), kIconPlus, kGrowthSlotFrame / 2, 2,
               KestoEngine::Color(1, 1, 1, 0.6f));
    }
    return slot;
}

// A page button's plate, wide enough for the longest caption ("No gold") with room on each side.
constexpr float kGrowthButtonWidth = 150.0f;
constexpr float kGrowthButtonHeight = 44.0f;

// A button calling `handler` of the tab's object, on its plate, with its caption label (one the
// tab writes, or with `key`, a static caption printing that key's text); the button comes back.
template <class Maker>
zunda::UIButton* GrowthButton(Maker& m, typename Maker::Node parent, KestoEngine::GameObject* tab, const char* name,
                              const char* handler, float x, float y, zunda::UILabel*& caption,
                              const char* key = nullptr)
{
    typename Maker::Node node = cardtree::MessageButton(m, parent, tab, name, handler, x, y);
    cardtree::ButtonFace(m, node, kGrowthButtonWidth, kGrowthButtonHeight);
    if (key != nullptr)
    {
        auto* fixed = m.template LabelOf<game::UIStaticLabel>(node, "Label", 0.0f, 0.0f);
        fixed->mText = brask::String::New(key);
        caption = fixed;
    }
    else
        caption = m.Label(node, "Label", 0.0f, 0.0f);
    // A button the page turns off dims its caption; its plate keeps its colour, so that the dim
    // caption still reads on it.
    auto* button = m.template Behaviour<zunda::UIButton>(node);
    button->tweenTarget = caption->get_gameObject();
    return button;
}

// A full-screen cover above the page whose tap the tab points at one of its methods.
template <class Maker> zunda::UIButtonMessage* GrowthCover(Maker& m, typename Maker::Node page)
{
    typename Maker::Node node = m.Object("ScreenCover", page, false);
    m.Button(node, 0.0f, 0.0f);
    return m.template Behaviour<zunda::UIButtonMessage>(node, false);
}

template <class Maker> game::CardStatCtrls* GrowthStats(Maker& m, typename Maker::Node parent, const char* name)
{
    typename Maker::Node node = m.Object(name, parent, true);
    m.Position(node, 0.0f, -120.0f);
    auto* stats = m.template Behaviour<game::CardStatCtrls>(node);
    stats->m_POWIncLabel = m.Label(node, "POWInc", 80.0f, 30.0f);
    stats->m_TECIncLabel = m.Label(node, "TECInc", 80.0f, 10.0f);
    stats->m_PHYIncLabel = m.Label(node, "PHYInc", 80.0f, -10.0f);
    stats->m_SPDIncLabel = m.Label(node, "SPDInc", 80.0f, -30.0f);
    stats->m_ExpectedLvUpLabel = m.Label(node, "ExpectedLvUp", 0.0f, 50.0f);
    // Left of the increase labels: the limit-break points, the experience still needed and the
    // experience bar over the expected-experience bar, which shows what the materials bring.
    stats->m_LimitBreak = cardtree::LimitBreakTree(m, node, -90.0f, 30.0f);
    stats->m_ReqExpLabel = m.Label(node, "ReqExp", -90.0f, 5.0f);
    stats->m_ExpectedExpProgressBar = cardtree::GaugeTree(m, node, "ExpectedExpBar", -90.0f, -20.0f, kGrowthExpBarWidth,
                                                          kExpectedExpColour, kGrowthExpBarDepth);
    stats->m_ExpProgressBar =
        cardtree::GaugeTree(m, node, "ExpBar", -90.0f, -20.0f, kGrowthExpBarWidth, kExpColour, kGrowthExpBarDepth + 1);
    return stats;
}

template <class Maker>
KestoEngine::GameObject* NoticeBar(Maker& m, typename Maker::Node page, const char* name, zunda::UILabel*& label)
{
    typename Maker::Node node = m.Object(name, page, true);
    m.Position(node, 0.0f, 160.0f);
    label = m.Label(node, "Label", 0.0f, 0.0f);
    return m.Handle(node);
}

template <class Maker> game::ShowEffect* GrowthReveal(Maker& m, typename Maker::Node page)
{
    typename Maker::Node holder = m.Object("ShowEffectHolder", page, true);
    return reveal::RevealTree(m, holder, [&](typename Maker::Node root) { reveal::ButtonTouchBox(m, root); });
}

// The level-up effect over a slot: the text group (level-up sprite and level), the card pulse, the
// background and the turning lights.
template <class Maker> game::CardLvUpEffect* LvUpEffectTree(Maker& m, typename Maker::Node parent, float x, float y)
{
    typename Maker::Node node = m.Object("CardLvUpEffect", parent, false);
    m.InFront(node, kLvUpEffectInFront);
    m.TransformOf(node)->set_localPosition(KestoEngine::Vector3(x, y, -kLvUpEffectInFront));
    auto* effect = m.template Behaviour<game::CardLvUpEffect>(node);
    auto scale = [&m](typename Maker::Node at, float seconds) {
        auto* tween = m.template Behaviour<zunda::TweenScale>(at, false);
        tween->from = KestoEngine::Vector3(0.0f, 0.0f, 0.0f);
        tween->to = KestoEngine::Vector3(1.0f, 1.0f, 1.0f);
        tween->duration = seconds;
        return tween;
    };
    typename Maker::Node bg = m.Object("Bg", node, true);
    m.template Behaviour<zunda::UISprite>(bg);
    effect->m_TwScaleBg = scale(bg, 0.2f);
    typename Maker::Node lights = m.Object("Lights", node, false);
    m.template Behaviour<zunda::UISprite>(lights);
    m.template Behaviour<game::TweenAlphaGroup>(lights, false)->duration = 0.2f;
    m.template Behaviour<game::Tween360Rotation>(lights, false)->duration = 2.0f;
    effect->m_LightsObj = m.Handle(lights);
    typename Maker::Node card = m.Object("CardPulse", node, true);
    effect->m_TwScaleCard = scale(card, 0.15f);
    typename Maker::Node txt = m.Object("Txt", node, true);
    effect->m_TwScaleTxt = scale(txt, 0.25f);
    effect->m_TwAlphaTxt = m.template Behaviour<game::TweenAlphaGroup>(txt, false);
    effect->m_TwAlphaTxt->duration = 0.25f;
    effect->m_LevelUp = m.Sprite(txt, "LevelUp", 0.0f, 20.0f);
    typename Maker::Node lv = m.Object("Lv", txt, true);
    m.Position(lv, 0.0f, -20.0f);
    effect->m_LvLabel = m.template Behaviour<zunda::UILabel>(lv);
    m.template Behaviour<zunda::TweenColor>(lv, false);
    return effect;
}

// The plus-bonus result popup: background, success and failure pictures, the rises' label; the
// popup's own fade plays it out.
template <class Maker> game::PlusBonusResultEffectBehaviour* PlusBonusPopupTree(Maker& m, typename Maker::Node page)
{
    typename Maker::Node node = m.Object("PlusBonusResult", page, false);
    auto* popup = m.template Behaviour<game::PlusBonusResultEffectBehaviour>(node);
    auto* out = m.template Behaviour<zunda::TweenAlpha>(node, false);
    out->from = 1.0f;
    out->to = 0.0f;
    out->duration = 0.25f;
    typename Maker::Node bg = m.Object("Bg", node, true);
    m.template Behaviour<zunda::UISprite>(bg);
    auto* grow = m.template Behaviour<zunda::TweenScale>(bg, false);
    grow->from = KestoEngine::Vector3(0.0f, 0.0f, 0.0f);
    grow->to = KestoEngine::Vector3(1.0f, 1.0f, 1.0f);
    grow->duration = 0.2f;
    popup->m_BgTw = grow;
    for (const char* name : {"Success", "Fail"})
    {
        typename Maker::Node picture = m.Object(name, node, false);
        m.Sprite(picture, "Picture", 0.0f, 20.0f);
        m.template Behaviour<game::TweenAlphaGroup>(picture, false)->duration = 0.25f;
        (name[0] == 'S' ? popup->m_SuccessObj : popup->m_FailObj) = m.Handle(picture);
    }
    typename Maker::Node value = m.Object("Value", node, false);
    m.Position(value, 0.0f, -30.0f);
    popup->m_ValueLabel = m.template Behaviour<zunda::UILabel>(value);
    auto* flicker = m.template Behaviour<zunda::TweenAlpha>(value, false);
    flicker->from = 0.0f;
    flicker->to = 1.0f;
    flicker->duration = 1.0f;
    return popup;
}

// The notice that an enchantment gave limit breaks back (hidden until opened): a yes/no box with
// its one button, in front of the page, the base card first in the grid and one card for each
// limit break given back after it.
template <class Maker> game::CardDisassemblePopupBehaviour* DisassemblePopupTree(Maker& m, typename Maker::Node page)
{
    typename Maker::Node node{};
    auto* popup =
        boxtree::YesNoBoxOf<game::CardDisassemblePopupBehaviour>(m, page, "CardDisassemblePopup", false, true, &node);
    m.InFront(node, kDisassembleInFront);
    typename Maker::Node back = m.Object("Back", node, true);
    auto* face = m.template Behaviour<zunda::UISprite>(back);
    if constexpr (requires { m.Paint(face, back, "panel", 0.0f, 0.0f, 1.0f, 1.0f, 0, kExpColour); })
        m.Paint(face, back, "panel", 0.0f, 0.0f, kDisassembleWidth, kDisassembleHeight, 0,
                KestoEngine::Color(0.12f, 0.15f, 0.24f, 0.96f));
    typename Maker::Node gridNode = m.Object("Grid", node, true);
    m.Position(gridNode, 0.0f, -30.0f);
    m.template Behaviour<zunda::UIGrid>(gridNode)->cellWidth = kGrowthSlotWidth;
    popup->m_CardContentList = game::CardDisassemblePopupBehaviour::ContentList::New();
    for (int i = 0; i <= game::NumValCalculator::get_MaxLimitBreakCnt(); ++i)
    {
        typename Maker::Node entry = m.Object(("Card" + std::to_string(i)).c_str(), gridNode, i == 0);
        popup->m_CardContentList->Add(cardtree::CardListEntryOn<game::CardListUIContentCopy>(
            m, entry, kGrowthSlotWidth * static_cast<float>(i), 0.0f));
    }
    return popup;
}

template <class Maker>
game::EnchantTap* EnchantPageTree(Maker& m, typename Maker::Node page, game::CardListUI* list,
                                  game::CardManagePopupUI* popup)
{
    auto* tab = m.template Behaviour<game::EnchantTap>(page);
    KestoEngine::GameObject* self = m.Handle(page);
    tab->m_CardManagePopupUI = popup;
    tab->m_CardListUI = list;
    typename Maker::Node baseNode{};
    tab->m_BaseContent = GrowthSlot(m, page, self, "Base", "OnClickBaseContent", 0.0f, 80.0f, &baseNode);
    // The base slot's mark while limit breaks are expected, below its picture.
    typename Maker::Node limitBreakMark = m.Object("LimitBreakMark", baseNode, false);
    m.Sprite(limitBreakMark, "Mark", 0.0f, -40.0f);
    tab->m_BaseContent->m_LimitBreakObj = m.Handle(limitBreakMark);
    typename Maker::Node stopPoint = m.Object("StopPoint", page, true);
    m.Position(stopPoint, 0.0f, 20.0f);
    // The base card's effects: a pulse ping-ponging once per material.
    typename Maker::Node effects = m.Object("BaseEffects", page, true);
    m.Position(effects, 0.0f, 80.0f);
    auto* baseEffects = m.template Behaviour<game::EnchantBasePerfomBehaviour>(effects);
    auto* pulse = m.template Behaviour<zunda::TweenScale>(m.Object("Pulse", effects, true), false);
    pulse->from = KestoEngine::Vector3(1.0f, 1.0f, 1.0f);
    pulse->to = KestoEngine::Vector3(1.1f, 1.1f, 1.0f);
    pulse->duration = 0.1f;
    pulse->style = zunda::UITweener::Style::PingPongLimitedCount;
    baseEffects->m_1stTweeners = game::EnchantBasePerfomBehaviour::TweenList::New();
    baseEffects->m_1stTweeners->Add(pulse);
    baseEffects->m_2ndEffects = game::EnchantBasePerfomBehaviour::AnimationList::New();
    baseEffects->m_LimitBreakEffects = game::EnchantBasePerfomBehaviour::AnimationList::New();
    tab->m_BaseEnchantEffects = baseEffects;
    tab->m_MatContentList = game::EnchantTap::SlotList::New();
    for (int i = 0; i < game::EnchantTap::kMatSlotCnt; ++i)
    {
        const std::string name = "Mat" + std::to_string(i);
        const float x = kGrowthSlotWidth * static_cast<float>(i % 4 - 2) + kGrowthSlotWidth / 2;
        const float y = i < 4 ? -40.0f : -150.0f;
        typename Maker::Node slotNode{};
        game::CardListUIContentCopy* slot =
            GrowthSlot(m, page, self, name.c_str(), "OnClickMatContent", x, y, &slotNode);
        tab->m_MatContentList->Add(slot);
        // The plus-bonus rate the material brings, above its picture.
        typename Maker::Node rate = m.Object("PlusBonusRate", slotNode, false);
        m.Label(rate, "Rate", 0.0f, 40.0f);
        slot->m_PlusBonusRateEff = m.template Behaviour<game::TweenAlphaGroup>(rate, false);
        // The slot's flight: to the stop point above the row, then into the base card.
        m.template Behaviour<zunda::TweenTransform>(slotNode, false);
        auto* flight = m.template Behaviour<game::EnchantMatPerfomBehaviour>(slotNode);
        flight->m_StopTrans = m.TransformOf(stopPoint);
        flight->m_DestinationTrans = m.TransformOf(baseNode);
    }
    zunda::UILabel* label = nullptr;
    tab->m_BaseNoticeBarObj = NoticeBar(m, page, "BaseNotice", label);
    tab->m_BaseNoticeLabel = label;
    tab->m_MatNoticeBarObj = NoticeBar(m, page, "MatNotice", label);
    tab->m_MatNoticeLabel = label;
    tab->m_BaseStatCtrls = GrowthStats(m, page, "BaseStats");
    typename Maker::Node controls = m.Object("MatActiveCtrls", page, false);
    m.Position(controls, 0.0f, -230.0f);
    tab->m_MatActiveCtrlsObj = m.Handle(controls);
    // The cost, the experience and the button side by side, apart by the width of "Gold 99,999".
    tab->m_ExpectedGoldLabel = m.Label(controls, "Gold", -160.0f, 0.0f);
    tab->m_ExpectedExpLabel = m.Label(controls, "Exp", -10.0f, 0.0f);
    tab->m_EnchantBtn = GrowthButton(m, controls, self, "EnchantBtn", "OnClickEnchantBtn", 130.0f, 0.0f, label);
    tab->m_EnchantBtnLabel = label;
    typename Maker::Node clover = m.Object("Clover", page, false);
    m.Position(clover, 40.0f, 120.0f);
    m.template Behaviour<zunda::UISprite>(clover);
    tab->m_TwBaseClover = m.template Behaviour<zunda::TweenAlpha>(clover, false);
    tab->m_BaseCloverLabel = m.Label(clover, "Count", 0.0f, 0.0f);
    typename Maker::Node badge = m.Object("PlusBonus", page, false);
    m.Position(badge, -40.0f, 120.0f);
    m.Label(m.Object("Labels", badge, true), "ValueLabel", 0.0f, 0.0f);
    tab->m_ExpectedPlusBonusEffTw = m.template Behaviour<game::TweenAlphaGroup>(badge, false);
    for (int i = 0; i < 2; ++i)
    {
        typename Maker::Node mark = m.Object(i == 0 ? "LimitBreak" : "LimitBreak2", page, true);
        m.Position(mark, -40.0f + 80.0f * static_cast<float>(i), 40.0f);
        m.template Behaviour<zunda::UISprite>(mark);
        (i == 0 ? tab->m_BaseLimitBreakTween : tab->m_BaseLimitBreakTween2) =
            m.template Behaviour<zunda::TweenAlpha>(mark, false);
    }
    tab->m_CardLvUpEffect = LvUpEffectTree(m, page, 0.0f, 80.0f);
    tab->m_CardDisassemblePopup = DisassemblePopupTree(m, page);
    tab->m_PlusBonusResultEffect = PlusBonusPopupTree(m, page);
    tab->m_ScreenCoverBtnMsg = GrowthCover(m, page);
    tab->m_ShowEffect = GrowthReveal(m, page);
    return tab;
}

// The upgrade guide's plate round its four grades and its close button, its top under the card
// list's sort row, and how far in front of the page it stands.
constexpr float kGuideInFront = -50.0f;
constexpr float kGuidePlateWidth = 496.0f;
constexpr float kGuidePlateHeight = 360.0f;
constexpr float kGuidePlateY = -2.0f;
constexpr float kGuideCloseX = 190.0f;
constexpr float kGuideCloseY = 160.0f;
const KestoEngine::Color kGuidePlateColour(0.24f, 0.3f, 0.44f, 1.0f);
constexpr float kGuideCloseWidth = 100.0f;
constexpr float kGuideCloseHeight = 40.0f;
const KestoEngine::Color kGuideCloseColour(0.36f, 0.45f, 0.68f, 1.0f);
constexpr float kGuideThumbsInFront = -1.0f;
// A grade's thumbnails: small enough that five stand apart between the close button and the
// grade's caption.
constexpr float kGuideThumbSize = 46.0f;
constexpr float kGuideThumbPitch = 50.0f;
constexpr float kGuideThumbTopY = 116.0f;

// The upgrade guide: four grade items (top, three middle and bottom thumbnails, the grade caption)
// and its close button.
template <class Maker> game::UpgradeGuidePopup* UpgradeGuideTree(Maker& m, typename Maker::Node page)
{
    typename Maker::Node node = m.Object("UpgradeGuidePopup", page, false);
    auto* guide = m.template Behaviour<game::UpgradeGuidePopup>(node);
    // The guide stands on a plate of its own in front of the page, which covers the page's slots
    // behind its grades; its close button inside the plate's upper corner.
    cardtree::FrontPanel(m, node, kGuideInFront);
    if constexpr (requires { m.Paint(nullptr, node, "", 0.0f, 0.0f, 0.0f, 0.0f, 0, KestoEngine::Color()); })
    {
        typename Maker::Node plate = m.Object("Plate", node, true);
        m.Paint(m.template Behaviour<zunda::UISprite>(plate), plate, "panel", 0.0f, kGuidePlateY, kGuidePlateWidth,
                kGuidePlateHeight, 0, kGuidePlateColour);
    }
    guide->arGuideItems = game::UpgradeGuidePopup::ItemArray::New(game::UpgradeGuidePopup::kItemCnt);
    for (int i = 0; i < game::UpgradeGuidePopup::kItemCnt; ++i)
    {
        const std::string name = "Item" + std::to_string(i);
        typename Maker::Node itemNode = m.Object(name.c_str(), node, true);
        const float x = -180.0f + 120.0f * static_cast<float>(i);
        m.Position(itemNode, x, 0.0f);
        // The thumbnails are pictures of the thumbnail atlas, a draw call of its own: nearer the
        // camera than the plate, so that it goes after the plate's and they show on it.
        if constexpr (requires { m.Paint(nullptr, node, "", 0.0f, 0.0f, 0.0f, 0.0f, 0, KestoEngine::Color()); })
            Place(itemNode, Vector3f(x, 0.0f, kGuideThumbsInFront), Vector3f(1, 1, 1));
        auto* item = m.template Behaviour<game::UpgradeGuideItem>(itemNode);
        // The five thumbnails one under another down the grade's column, each apart from the next.
        const auto thumbY = [](int row) { return kGuideThumbTopY - kGuideThumbPitch * static_cast<float>(row); };
        item->SprThumbTop = m.Sprite(itemNode, "Top", 0.0f, thumbY(0), kGuideThumbSize);
        item->arSprThumbMiddle = game::UpgradeGuideItem::SpriteArray::New(3);
        for (int j = 0; j < 3; ++j)
            (*item->arSprThumbMiddle)[j] =
                m.Sprite(itemNode, ("Middle" + std::to_string(j)).c_str(), 0.0f, thumbY(1 + j), kGuideThumbSize);
        item->SprThumbBottom = m.Sprite(itemNode, "Bottom", 0.0f, thumbY(4), kGuideThumbSize);
        item->LabelGrade = m.Label(itemNode, "Grade", 0.0f, -130.0f);
        (*guide->arGuideItems)[i] = item;
    }
    typename Maker::Node close = cardtree::MessageButton(m, node, m.Handle(node), "CloseBtn", "UpgradeCloseBtnClick",
                                                         kGuideCloseX, kGuideCloseY);
    // On a plate lighter than the guide's, so that it reads as a button, not as a loose word.
    if (boxtree::ButtonPlate(m, close, kGuideCloseWidth, kGuideCloseHeight, 1, kGuideCloseColour))
        cardtree::TouchBox(m, close, kGuideCloseWidth, kGuideCloseHeight);
    return guide;
}

template <class Maker>
game::UpgradeTap* UpgradePageTree(Maker& m, typename Maker::Node page, game::CardListUI* list,
                                  game::CardManagePopupUI* popup)
{
    auto* tab = m.template Behaviour<game::UpgradeTap>(page);
    KestoEngine::GameObject* self = m.Handle(page);
    tab->m_CardManagePopupUI = popup;
    tab->m_CardListUI = list;
    tab->m_BaseContent = GrowthSlot(m, page, self, "Base", "OnClickBaseContent", -100.0f, 80.0f);
    // The preview and each material slot show their card's stars (an empty material slot, faintly,
    // the total value a material needs).
    typename Maker::Node resultNode{};
    tab->m_ResultContent = GrowthSlot(m, page, self, "Result", "OnClickResultContent", 100.0f, 80.0f, &resultNode);
    m.template Behaviour<game::RarityStarsHelper>(resultNode);
    zunda::UILabel* label = nullptr;
    tab->m_BaseNoticeBarObj = NoticeBar(m, page, "BaseNotice", label);
    tab->m_BaseStatCtrls = GrowthStats(m, page, "BaseStats");
    tab->m_ResultStatCtrls = GrowthStats(m, page, "ResultStats");
    typename Maker::Node grid = m.Object("Grid", page, false);
    m.Position(grid, 0.0f, -40.0f);
    tab->m_MatCardGrid = m.template Behaviour<zunda::UIGrid>(grid);
    tab->m_MatCardGrid->cellWidth = kGrowthSlotWidth;
    tab->m_MatContentList = game::UpgradeTap::SlotList::New();
    for (int i = 0; i < game::UpgradeTap::kMatSlotCnt; ++i)
    {
        const std::string name = "Holder" + std::to_string(i);
        typename Maker::Node holder = m.Object(name.c_str(), grid, true);
        m.Position(holder, kGrowthSlotWidth * static_cast<float>(i), 0.0f);
        typename Maker::Node slotNode{};
        auto* slot = GrowthSlot(m, holder, self, "Mat", "OnClickMatContent", 0.0f, 0.0f, &slotNode);
        m.template Behaviour<game::RarityStarsHelper>(slotNode);
        tab->m_MatContentList->Add(slot);
    }
    typename Maker::Node controls = m.Object("MatActiveCtrls", page, false);
    m.Position(controls, 0.0f, -230.0f);
    tab->m_MatActiveCtrlsObj = m.Handle(controls);
    // The tab writes neither the button's caption nor the hint shown in its place while the base
    // card is below its maximum level: both are the page's own texts, the hint on the plate where
    // the caption stands.
    tab->m_UpgradeBtn =
        GrowthButton(m, page, self, "UpgradeBtn", "OnClickUpgradeBtn", 0.0f, -230.0f, label, "<@ui_ch_upgrade_run>");
    tab->m_UpgradeBtnLabel = label;
    auto* needLv = m.template LabelOf<game::UIStaticLabel>(page, "NeedLv", 0.0f, -230.0f);
    needLv->mText = brask::String::New("<@ui_ch_upgrade_need_max_lv>");
    tab->m_NeedLvLabel = needLv;
    typename Maker::Node bar = m.Object("NoticeBar", page, false);
    m.Label(bar, "Label", 0.0f, 0.0f);
    tab->m_NoticeBarTw = m.template Behaviour<zunda::TweenPosition>(bar, false);
    tab->m_NoticeBarTw->from = KestoEngine::Vector3(0.0f, 400.0f, 0.0f);
    tab->m_NoticeBarTw->to = KestoEngine::Vector3(0.0f, 200.0f, 0.0f);
    typename Maker::Node eff = m.Object("LvBreakEff", page, false);
    tab->m_LvBreakEff = m.template Behaviour<zunda::TweenAlpha>(eff, false);
    tab->UpgradeGuidePopup = UpgradeGuideTree(m, page);
    cardtree::MessageButton(m, page, self, "GuideBtn", "UpgradeGuideBtnClick", 200.0f, 160.0f);
    tab->m_ShowEffect = GrowthReveal(m, page);
    return tab;
}

template <class Maker> game::SellTap* SellPageTree(Maker& m, typename Maker::Node page, game::CardListUI* list)
{
    auto* tab = m.template Behaviour<game::SellTap>(page);
    KestoEngine::GameObject* self = m.Handle(page);
    tab->m_CardListUI = list;
    tab->m_ContentList = game::SellTap::SlotList::New();
    for (int i = 0; i < game::SellTap::kSlotCnt; ++i)
    {
        const std::string name = "Slot" + std::to_string(i);
        const float x = kGrowthSlotWidth * static_cast<float>(i % 4 - 2) + kGrowthSlotWidth / 2;
        const float y = 100.0f - 110.0f * static_cast<float>(i / 4);
        tab->m_ContentList->Add(GrowthSlot(m, page, self, name.c_str(), "OnClickMatContent", x, y));
    }
    zunda::UILabel* label = nullptr;
    tab->m_NoticeBarObj = NoticeBar(m, page, "Notice", label);
    tab->m_NoticeBarLabel = label;
    tab->m_SellBtn = GrowthButton(m, page, self, "SellBtn", "OnClickSellBtn", 120.0f, -230.0f, label);
    tab->m_SellBtnLabel = label;
    tab->m_ClearBtn = GrowthButton(m, page, self, "ClearBtn", "OnClickClearBtn", -120.0f, -230.0f, label);
    tab->m_ClearBtnLabel = label;
    tab->m_ExpectedGoldLabel = m.Label(page, "Gold", -90.0f, -190.0f);
    tab->m_ExpectedGpLabel = m.Label(page, "Gp", 90.0f, -190.0f);
    // What the sale brings: each sum after its currency's badge.
    ShowIcon(m.Sprite(page, "GoldIcon", -90.0f - kCountIconX, -190.0f, kPriceIconSize), kRewardIconGold);
    ShowIcon(m.Sprite(page, "GpIcon", 90.0f - kCountIconX, -190.0f, kPriceIconSize), kRewardIconGamePoints);
    tab->m_ScreenCoverBtnMsg = GrowthCover(m, page);
    tab->m_GetGoldGpDisplay = cardtree::GoldGpDisplayTree(m, page);
    return tab;
}
} // namespace content::cardmanage
