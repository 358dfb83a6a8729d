/*
 * Builds three node trees through a maker `m` and hands the parts that change at run time to the
 * behaviours that drive them. CharChainPopupTree is the core: ChainItemsTree needs a finished
 * popup for its items to point at, and CharChainAchievementPopupTree calls it to make its own
 * body, then adds a shake and a fade from outside. Taps travel as messages, a target object plus a
 * function name held as text, so a renamed handler still compiles here but is no longer reached.
 * Parts without a field in a behaviour can be told apart just by their node names.
 */
#pragma once
// The chain views, generic over the maker: the chain popup "CharChainPopup" (hidden until opened:
// the effect icon with its two scale tweens and its spin, the blinking effect name, the main slot
// and five partner slots "Friend0"…"Friend4" in a grid, the description, the mission text, the
// start button's panel with its marker and three captions, the star burst, the close button and
// the confirmation box "CharChainConfirmPopup"); the four chain items "ChainItem0"…"ChainItem3"
// under "ChainItems"; and the chain achievement presentation (the banner "Flag", the chain popup
// as its body, the full-screen tap).
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "game/cards/CharChainAchievementPopup.h"
#include "game/cards/CharChainPopupBehaviour.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "tools/content/CardListTree.h" // MessageButton
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"

namespace content::cardtree
{
// Shared by the icon's scale tweens, the slot cover's fade, the banner's slide and the body's
// fade, so a change retimes them all; the name's blink keeps its own duration.
constexpr float kChainTweenSeconds = 0.2f;

// A character slot: "CharImg", "Eff", "NotGetLabel" and "Cover" with its fade.
template <class Maker> typename Maker::Node ChainSlot(Maker& m, typename Maker::Node parent, const char* name, float x)
{
    // The caller gets just this node back and no behaviour stores the children, so code that needs
    // them later has to find them under the slot, which makes their names part of the contract.
    typename Maker::Node slot = m.Object(name, parent, true);
    m.Position(slot, x, 0.0f);
    m.Sprite(slot, "CharImg", 0.0f, 0.0f);
    m.Object("Eff", slot, false);
    m.Label(slot, "NotGetLabel", 0.0f, -40.0f);
    typename Maker::Node cover = m.Object("Cover", slot, false);
    auto* fade = m.template Behaviour<zunda::TweenAlpha>(cover, false);
    // The cover goes from opaque to clear, uncovering the picture beneath it.
    fade->from = 1.0f;
    fade->to = 0.0f;
    fade->duration = kChainTweenSeconds;
    return slot;
}

// `active` decides whether the popup starts shown. The return value is the behaviour, so a caller
// that wants to add more to the node itself passes `nodeOut`; null skips that.
template <class Maker>
game::CharChainPopupBehaviour* CharChainPopupTree(Maker& m, typename Maker::Node parent, bool active,
                                                  typename Maker::Node* nodeOut = nullptr)
{
    typename Maker::Node node = m.Object("CharChainPopup", parent, active);
    if (nodeOut != nullptr)
        *nodeOut = node;
    KestoEngine::GameObject* self = m.Handle(node);
    auto* popup = m.template Behaviour<game::CharChainPopupBehaviour>(node);
    typename Maker::Node icon = m.Object("TopEffectIcon", node, true);
    m.Position(icon, 0.0f, 160.0f);
    popup->m_TopEffectIcon = m.template Behaviour<zunda::UISprite>(icon);
    // Both tweens sit on the same icon and differ just in their end size, so a lookup by component
    // type has to expect two of them.
    for (float grow : {1.3f, 1.6f})
    {
        auto* scale = m.template Behaviour<zunda::TweenScale>(icon, false);
        scale->from = KestoEngine::Vector3(1.0f, 1.0f, 1.0f);
        scale->to = KestoEngine::Vector3(grow, grow, 1.0f);
        scale->duration = kChainTweenSeconds;
    }
    popup->m_TopSpinEffObj = m.Handle(m.Object("TopSpinEff", node, false));
    // The effect name blinks with the ping-pong fade on its own label.
    typename Maker::Node name = m.Object("TopLabel", node, true);
    m.Position(name, 0.0f, 120.0f);
    popup->m_TopLabel = m.template Behaviour<zunda::UILabel>(name);
    auto* blink = m.template Behaviour<zunda::TweenAlpha>(name, false);
    blink->from = 1.0f;
    blink->to = 0.2f;
    blink->duration = 0.5f;
    // One pass from 1.0 to 0.2 takes half a second and the way back another half, so a full blink
    // lasts one second.
    blink->style = zunda::UITweener::Style::PingPong;
    popup->m_MainCharObj = m.Handle(ChainSlot(m, node, "MainChar", -200.0f));
    popup->m_MainEffectLabel = m.Label(node, "MainEffectLabel", 0.0f, 80.0f);
    typename Maker::Node friends = m.Object("Friends", node, true);
    m.Position(friends, 0.0f, 0.0f);
    popup->m_FriendsGrid = m.template Behaviour<zunda::UIGrid>(friends);
    popup->m_FriendsObj = game::CharChainPopupBehaviour::ObjectList::New();
    const char* names[] = {"Friend0", "Friend1", "Friend2", "Friend3", "Friend4"};
    // The x positions run -100, -40, 20, 80, 140, and a slot's index in the list equals the number
    // in its name.
    for (int i = 0; i < 5; ++i)
        popup->m_FriendsObj->Add(m.Handle(ChainSlot(m, friends, names[i], -100.0f + 60.0f * static_cast<float>(i))));
    popup->m_MissionDescLabel = m.Label(node, "MissionDescLabel", 0.0f, -80.0f);
    typename Maker::Node start = MessageButton(m, node, self, "StartBtn", "OnClickStartBtn", 0.0f, -140.0f);
    popup->m_StartBtnPanel = m.template Behaviour<zunda::UIPanel>(start);
    popup->m_StartBtnDoing = m.Sprite(start, "Doing", -60.0f, 0.0f);
    // Pointers to the popup's fields, so that the loop below writes into the popup itself. The
    // three arrays are read with one index and must keep the same order: index 1 makes
    // "StartLabel" with the text "<@ui_chain_start>" and stores it in m_StartBtnStartLabelObj.
    brask::Ref<KestoEngine::GameObject>* captions[] = {&popup->m_StartBtnOkLabelObj, &popup->m_StartBtnStartLabelObj,
                                                       &popup->m_StartBtnDoingLabelObj};
    const char* captionNames[] = {"OkLabel", "StartLabel", "DoingLabel"};
    const char* captionKeys[] = {"ui_ch_button_confirm", "ui_chain_start", "ui_chain_doing"};
    for (int i = 0; i < 3; ++i)
    {
        // The captions share one spot on the button and start inactive; two active at once would
        // print over each other.
        typename Maker::Node caption = m.Object(captionNames[i], start, false);
        m.template LabelOf<game::UIStaticLabel>(caption, "Label", 0.0f, 0.0f)->mText =
            brask::String::New(std::string("<@") + captionKeys[i] + ">");
        *captions[i] = m.Handle(caption);
    }
    typename Maker::Node stars = m.Object("StarSpread", node, false);
    // Checked at compile time, so a maker without StarBurst still builds; m_StarSpread then holds
    // an empty node instead of staying unset.
    if constexpr (requires { m.StarBurst(stars); })
        m.StarBurst(stars);
    popup->m_StarSpread = m.Handle(stars);
    MessageButton(m, node, self, "CloseBtn", "OnClickCloseBtn", 260.0f, 180.0f);

    typename Maker::Node confirm = m.Object("CharChainConfirmPopup", node, false);
    auto* box = m.template Behaviour<game::CharChainConfirmPopup>(confirm);
    // The box's buttons must target its own object: it uses the same "OnClickCloseBtn" name as the
    // popup, and with `self` as target its close button would message the popup instead.
    KestoEngine::GameObject* boxObj = m.Handle(confirm);
    box->m_DoingCharImg = m.Sprite(confirm, "DoingCharImg", -80.0f, 40.0f);
    box->m_NewCharImg = m.Sprite(confirm, "NewCharImg", 80.0f, 40.0f);
    MessageButton(m, confirm, boxObj, "DoingBtn", "OnClickDoingBtn", -90.0f, -60.0f);
    MessageButton(m, confirm, boxObj, "NewBtn", "OnClickNewBtn", 90.0f, -60.0f);
    MessageButton(m, confirm, boxObj, "CloseBtn", "OnClickCloseBtn", 200.0f, 100.0f);
    popup->m_CharChainConfirmPopup = box;
    return popup;
}

// The four chain items of the card detail's story page, each opening `popup`.
template <class Maker>
void ChainItemsTree(Maker& m, typename Maker::Node parent, game::CharChainPopupBehaviour* popup,
                    game::CardInfoPopup::ChainItemList* items)
{
    // The popup must already exist, and `items` must be a created list; the items are appended in
    // name order after whatever it holds.
    typename Maker::Node row = m.Object("ChainItems", parent, true);
    m.Position(row, 0.0f, -60.0f);
    const char* names[] = {"ChainItem0", "ChainItem1", "ChainItem2", "ChainItem3"};
    for (int i = 0; i < 4; ++i)
    {
        typename Maker::Node node = m.Object(names[i], row, true);
        typename Maker::Node tap = m.Object("Tap", node, true);
        // The offset is on the tap node, giving x of -150, -50, 50 and 150, while the item's node
        // stays at the row's origin. Pictures and the number hang under the tap so that they move
        // with it.
        m.Button(tap, -150.0f + 100.0f * static_cast<float>(i), 0.0f);
        auto* item = m.template Behaviour<game::ChainItem>(node);
        auto* message = m.template Behaviour<zunda::UIButtonMessage>(tap);
        // The behaviour with the handler is on the parent node, not on the tap that receives the
        // touch.
        message->target = m.Handle(node);
        message->functionName = brask::String::New("OnClickItem");
        item->m_CharChainPopup = popup;
        item->m_CharImg = m.Sprite(tap, "CharImg", 0.0f, 0.0f);
        item->m_EffectIcon = m.Sprite(tap, "EffectIcon", 20.0f, -20.0f);
        typename Maker::Node num = m.Object("Num", tap, false);
        item->m_NumObj = m.Handle(num);
        item->m_NumLabel = m.Label(num, "Label", 20.0f, 20.0f);
        items->Add(item);
    }
}

// Unlike the popup opened from the items, this one and its body are built active.
template <class Maker>
game::CharChainAchievementPopup* CharChainAchievementPopupTree(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("CharChainAchievementPopup", parent, true);
    KestoEngine::GameObject* self = m.Handle(node);
    auto* popup = m.template Behaviour<game::CharChainAchievementPopup>(node);
    // The full-screen tap lies under the banner and the body.
    MessageButton(m, node, self, "TouchScreen", "OnClickScreen", 0.0f, 0.0f);
    typename Maker::Node flag = m.Object("Flag", node, true);
    auto* slide = m.template Behaviour<zunda::TweenPosition>(flag, false);
    // The banner drops 220 units, from y 420 to its resting place at 200.
    slide->from = KestoEngine::Vector3(0.0f, 420.0f, 0.0f);
    slide->to = KestoEngine::Vector3(0.0f, 200.0f, 0.0f);
    slide->duration = kChainTweenSeconds;
    popup->m_TwPosFlag = slide;
    popup->m_TopEffectIcon = m.Sprite(flag, "TopEffectIcon", -200.0f, 0.0f);
    popup->m_TopLabel = m.Label(flag, "TopLabel", 0.0f, 20.0f);
    popup->m_MainEffectLabel = m.Label(flag, "MainEffectLabel", 0.0f, -20.0f);
    typename Maker::Node bodyNode{};
    game::CharChainPopupBehaviour* body = CharChainPopupTree(m, node, true, &bodyNode);
    popup->m_CharChainPopup = body;
    // The shake component is on the outer node but the body holds the reference;
    // CharChainPopupTree leaves this field alone, so a popup built by itself gets no shake from
    // here.
    body->m_CameraShake = m.template Behaviour<game::CCameraShakeLocal>(node, false);
    // The body fades in and out with the popup; its end ends the popup.
    auto* fade = m.template Behaviour<zunda::TweenAlpha>(bodyNode, false);
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = kChainTweenSeconds;
    // The array has a fixed length of one and must exist before the write below; another fade
    // would need a larger length here as well.
    popup->m_TwAlphasCharChainPopup = brask::Array<brask::Ref<zunda::TweenAlpha>>::New(1);
    (*popup->m_TwAlphasCharChainPopup)[0] = fade;
    return popup;
}
} // namespace content::cardtree
