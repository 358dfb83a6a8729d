#pragma once
// The acquisition reveal "ShowEffect" at rest, as each screen that shows one places it: the
// elemental backdrop, the zodiac ring and the middle light, the slots "CardSlot" and "StoneSlot",
// the back light with "BackLightBG", the content panels "Card" (ShowEffectCard) and "Stone"
// (ShowEffectStone) with their star rows "0"…, the star burst and the rarity caption; a camera
// shake on the content. The root's touch box (added by the host's `touchBox(root)`, disabled) takes
// taps only while a reveal runs, and its button message stays off until the caption is in. Every
// tween takes a fixed short time. Generic over the maker (scene build or runtime objects): it uses
// only Object, Behaviour and Handle.
#include <string>

#include "game/cards/ShowEffect.h"
#include "game/cards/ShowEffectCard.h"
#include "game/cards/ShowEffectStone.h"
#include "game/ui-widgets/controls/UILocalizeSprite.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenScale.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UITexture.h"

namespace content::reveal
{
constexpr float kRevealTweenSeconds = 0.2f;
// Star rows hold up to seven stars.
constexpr int kMaxStars = 7;
// The touch box covers the screen.
constexpr float kTouchWidth = 1280.0f;
constexpr float kTouchHeight = 720.0f;

template <class Tween, class Maker> Tween* RevealTween(Maker& m, typename Maker::Node node)
{
    auto* tween = m.template Behaviour<Tween>(node, false);
    tween->duration = kRevealTweenSeconds;
    return tween;
}

template <class Maker> typename Maker::Node Scaled(Maker& m, typename Maker::Node parent, const char* name, bool active)
{
    typename Maker::Node node = m.Object(name, parent, active);
    RevealTween<zunda::TweenScale>(m, node);
    return node;
}

// A star row: stars "0"… hidden, each with its scale tween, its sprite "Bg" (with a fade) and its
// glow "Eff".
template <class Maker> KestoEngine::GameObject* StarRow(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node row = m.Object("Stars", parent, true);
    for (int i = 0; i < kMaxStars; ++i)
    {
        const std::string name = std::to_string(i);
        typename Maker::Node star = Scaled(m, row, name.c_str(), false);
        typename Maker::Node bg = m.Object("Bg", star, true);
        m.template Behaviour<zunda::UISprite>(bg, true);
        RevealTween<zunda::TweenAlpha>(m, bg);
        typename Maker::Node eff = m.Object("Eff", star, false);
        m.template Behaviour<game::UISpriteAnimationInstant>(eff, false);
    }
    return m.Handle(row);
}

template <class T, class Maker> T* Widget(Maker& m, typename Maker::Node parent, const char* name)
{
    return m.template Behaviour<T>(m.Object(name, parent, true), true);
}

template <class Maker>
game::ShowEffectCard* CardPanel(Maker& m, typename Maker::Node reward, game::ShowEffect* effect,
                                game::CCameraShakeLocal* shake)
{
    typename Maker::Node node = m.Object("Card", reward, false);
    auto* card = m.template Behaviour<game::ShowEffectCard>(node, true);
    card->m_Effect = effect;
    card->m_CameraL = shake;
    card->m_SprBG = Widget<zunda::UISprite>(m, node, "BG");
    typename Maker::Node picture = m.Object("Img", node, false);
    card->m_ImgTexture = m.template Behaviour<zunda::UITexture>(picture, true);
    card->m_FrameTexture = Widget<zunda::UISprite>(m, node, "Frame");
    card->m_Season2Obj = m.Handle(m.Object("Season2", node, false));
    card->m_CostBarSpr = Widget<zunda::UISprite>(m, node, "CostBar");
    card->m_CostLabel = Widget<zunda::UILabel>(m, node, "Cost");
    card->m_NameLabel = Widget<zunda::UILabel>(m, node, "Name");
    card->m_RarityStarObj = StarRow(m, node);
    return card;
}

template <class Maker>
game::ShowEffectStone* StonePanel(Maker& m, typename Maker::Node reward, game::ShowEffect* effect,
                                  game::CCameraShakeLocal* shake)
{
    typename Maker::Node node = m.Object("Stone", reward, false);
    auto* stone = m.template Behaviour<game::ShowEffectStone>(node, true);
    stone->m_Effect = effect;
    stone->m_CameraL = shake;
    stone->m_StoneSpr = Widget<zunda::UISprite>(m, node, "StoneSpr");
    stone->m_RuneSpr = Widget<zunda::UISprite>(m, node, "RuneSpr");
    typename Maker::Node element = m.Object("ElementRarity", node, true);
    Widget<zunda::UISprite>(m, element, "ElementIcon");
    Widget<zunda::UILabel>(m, element, "RarityLabel");
    stone->m_RarityElementObj = m.Handle(element);
    stone->m_RarityStars = StarRow(m, node);
    return stone;
}

// The touch box of a message-box maker: its button's box, disabled, with the button's face hidden.
template <class Maker> void ButtonTouchBox(Maker& m, typename Maker::Node root)
{
    m.Button(root, 0.0f, 0.0f);
    KestoEngine::GameObject* handle = m.Handle(root);
    if (auto* box = handle->template GetComponent<KestoEngine::Collider>())
        box->set_enabled(false);
    if (KestoEngine::Transform* face = handle->get_transform()->Find(brask::String::New("Background")))
        face->get_gameObject()->SetActive(false);
}

template <class Maker, class TouchBox>
game::ShowEffect* RevealTree(Maker& m, typename Maker::Node parent, TouchBox touchBox)
{
    typename Maker::Node node = m.Object("ShowEffect", parent, true);
    auto* effect = m.template Behaviour<game::ShowEffect>(node, true);
    touchBox(node);
    auto* tap = m.template Behaviour<zunda::UIButtonMessage>(node, false);
    tap->target = m.Handle(node);
    tap->functionName = brask::String::New("OnClickEnd");

    typename Maker::Node elements = Scaled(m, node, "Elements", true);
    RevealTween<zunda::TweenAlpha>(m, elements);
    effect->m_Elements = m.Handle(elements);
    effect->m_Zodiacs = m.Handle(Scaled(m, node, "Zodiacs", true));
    effect->m_MidLight = m.Handle(Scaled(m, node, "MidLight", true));
    typename Maker::Node slots = m.Object("Slots", node, true);
    for (const char* name : {"CardSlot", "StoneSlot"})
    {
        typename Maker::Node slot = Scaled(m, slots, name, false);
        RevealTween<zunda::TweenAlpha>(m, slot);
        Widget<zunda::UISprite>(m, slot, "Glow");
    }
    effect->m_SlotParent = m.Handle(slots);
    typename Maker::Node backLight = Scaled(m, node, "BackLight", true);
    Scaled(m, backLight, "BackLightBG", true);
    effect->m_BackLight = m.Handle(backLight);
    typename Maker::Node burst = m.Object("StarSpread", node, false);
    effect->m_StarSpread = m.Handle(burst);

    typename Maker::Node reward = m.Object("Reward", node, true);
    auto* shake = m.template Behaviour<game::CCameraShakeLocal>(reward, false);
    effect->m_Reward = m.Handle(reward);
    CardPanel(m, reward, effect, shake);
    StonePanel(m, reward, effect, shake);

    typename Maker::Node captionParent = Scaled(m, node, "RarityText", true);
    typename Maker::Node caption = m.Object("Caption", captionParent, false);
    effect->m_RarityTextParent = m.Handle(captionParent);
    effect->m_RarityText = m.template Behaviour<game::UILocalizeSprite>(caption, true);
    return effect;
}
} // namespace content::reveal
