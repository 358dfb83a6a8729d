#pragma once
// The acquisition reveal "ShowEffect" at rest, as each screen that shows one places it: the
// elemental backdrop, the zodiac ring and the middle light, the slots "CardSlot" and "StoneSlot",
// the back light with "BackLightBG", the content panels "Card" (ShowEffectCard) and "Stone"
// (ShowEffectStone) with their star rows "0"…, the star burst and the rarity caption; a camera
// shake on the content. The root's touch box (added by the host's `touchBox(root)`, disabled) takes
// taps only while a reveal runs, and its button message stays off until the caption is in. Every
// tween takes a fixed short time: the backdrop, ring, light, back light and slot grow from nothing
// (so nothing of the reveal shows at rest or after it), the stars drop in from twice their size and
// the caption stamps in. Generic over the maker (scene build or runtime objects): it uses only
// Object, Behaviour and Handle; a maker that paints (Paint, Position, Scale) also gives the widgets
// their pictures of the screens' atlas, places and sizes.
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

// The reveal draws over its host's widgets: above their depths, and this far in front of them.
constexpr int kDepth = 40;
constexpr float kLift = 20.0f;
// The card's picture stands this far in front of the reveal, its cost and name as far in front of it.
constexpr float kPictureLift = 1.0f;
// The content panels' star rows: the card's stars stand 84 apart, the stone's 40.5 (twice the
// widths per star the panels shift their rows by).
constexpr float kCardStarSpacing = 84.0f;
constexpr float kStoneStarSpacing = 40.5f;
constexpr float kStarRowY = -190.0f;
// The stars' glow: the screens' atlas's flip-book frames "revealStarGlow_0"…, at this rate.
constexpr const char* kGlowPrefix = "revealStarGlow_";
constexpr const char* kGlowFirstFrame = "revealStarGlow_0";
constexpr int kGlowFrames = 4;
constexpr float kGlowFramesPerSecond = 12.0f;

// A widget's look where the maker paints: its picture (one the code names later replaces it),
// place, size and depth (above kDepth), and colour.
struct Look
{
    const char* sprite;
    float x, y, w, h;
    int depth;
    KestoEngine::Color colour = KestoEngine::Color(1, 1, 1, 1);
};

template <class Maker> void At(Maker& m, typename Maker::Node node, float x, float y)
{
    if constexpr (requires { m.Position(node, x, y); })
        m.Position(node, x, y);
}

template <class Maker> void ScaledTo(Maker& m, typename Maker::Node node, float scale)
{
    if constexpr (requires { m.Scale(node, scale); })
        m.Scale(node, scale);
}

// A label on a new child `name`: where the maker writes, in the screens' font at (x, y), `size`
// pixels high, at `depth` above kDepth; else a bare label.
template <class Maker>
zunda::UILabel* Text(Maker& m, typename Maker::Node parent, const char* name, float x, float y, int size, int depth)
{
    typename Maker::Node node = m.Object(name, parent, true);
    if constexpr (requires { m.TextOn(node, 0.0f, 0.0f, 0, 0); })
        return m.TextOn(node, x, y, size, kDepth + depth);
    else
        return m.template Behaviour<zunda::UILabel>(node, true);
}

// A sprite widget (of class T) on a new child `name`, painted with `look` where the maker paints.
template <class T = zunda::UISprite, class Maker>
T* Painted(Maker& m, typename Maker::Node parent, const char* name, const Look& look, bool active = true)
{
    typename Maker::Node node = m.Object(name, parent, active);
    T* widget = m.template Behaviour<T>(node, true);
    if constexpr (requires { m.Paint(widget, node, look.sprite, 0.0f, 0.0f, 0.0f, 0.0f, 0, look.colour); })
        m.Paint(widget, node, look.sprite, look.x, look.y, look.w, look.h, kDepth + look.depth, look.colour);
    return widget;
}

template <class Tween, class Maker> Tween* RevealTween(Maker& m, typename Maker::Node node)
{
    auto* tween = m.template Behaviour<Tween>(node, false);
    tween->duration = kRevealTweenSeconds;
    return tween;
}

// A part that grows from nothing (and fades in, with `fades`); it stands at its start at rest.
template <class Maker>
typename Maker::Node Growing(Maker& m, typename Maker::Node parent, const char* name, bool active, bool fades)
{
    typename Maker::Node node = m.Object(name, parent, active);
    auto* grow = RevealTween<zunda::TweenScale>(m, node);
    grow->from = KestoEngine::Vector3(0, 0, 0);
    if (fades)
        RevealTween<zunda::TweenAlpha>(m, node)->from = 0.0f;
    ScaledTo(m, node, 0.0f);
    return node;
}

// A star row: stars "0"… hidden, `spacing` apart, each with its scale tween (dropping in from
// twice its size), its sprite "Bg" (with a fade) and its glow "Eff".
template <class Maker>
KestoEngine::GameObject* StarRow(Maker& m, typename Maker::Node parent, float spacing, float starSize)
{
    typename Maker::Node row = m.Object("Stars", parent, true);
    At(m, row, 0.0f, kStarRowY);
    for (int i = 0; i < kMaxStars; ++i)
    {
        const std::string name = std::to_string(i);
        typename Maker::Node star = m.Object(name.c_str(), row, false);
        At(m, star, spacing * static_cast<float>(i), 0.0f);
        RevealTween<zunda::TweenScale>(m, star)->from = KestoEngine::Vector3(2, 2, 1);
        typename Maker::Node bg = m.Object("Bg", star, true);
        auto* sprite = m.template Behaviour<zunda::UISprite>(bg, true);
        if constexpr (requires { m.Paint(sprite, bg, "", 0.0f, 0.0f, 0.0f, 0.0f, 0, KestoEngine::Color()); })
            m.Paint(sprite, bg, "star", 0.0f, 0.0f, starSize, starSize, kDepth + 9, KestoEngine::Color(1, 1, 1, 1));
        RevealTween<zunda::TweenAlpha>(m, bg)->from = 0.0f;
        // The glow's flip-book plays its frames once per start, a halo behind the star.
        typename Maker::Node eff = m.Object("Eff", star, false);
        auto* halo = m.template Behaviour<zunda::UISprite>(eff, true);
        if constexpr (requires { m.Paint(halo, eff, "", 0.0f, 0.0f, 0.0f, 0.0f, 0, KestoEngine::Color()); })
            m.Paint(halo, eff, kGlowFirstFrame, 0.0f, 0.0f, starSize * 1.6f, starSize * 1.6f, kDepth + 8,
                    KestoEngine::Color(1, 0.95f, 0.6f, 1));
        auto* glow = m.template Behaviour<game::UISpriteAnimationInstant>(eff, false);
        glow->mPrefix = brask::String::New(kGlowPrefix);
        glow->mFPS = kGlowFramesPerSecond;
        glow->mLoopCount = 1;
    }
    return m.Handle(row);
}

template <class Maker>
game::ShowEffectCard* CardPanel(Maker& m, typename Maker::Node reward, game::ShowEffect* effect,
                                game::CCameraShakeLocal* shake)
{
    typename Maker::Node node = m.Object("Card", reward, false);
    auto* card = m.template Behaviour<game::ShowEffectCard>(node, true);
    card->m_Effect = effect;
    card->m_CameraL = shake;
    // The element's back inside the element's frame; the card's picture over both.
    card->m_SprBG = Painted(m, node, "BG", {"white", 0, 10, 236, 324, 6});
    // The picture is a texture of its own, a draw call the camera sorts by its distance: where the
    // maker paints it fills the back on a panel in front of the reveal's atlas (which would cover
    // it), and the cost and the name stand on the picture, on a panel of its own further in front.
    typename Maker::Node pictureLayer = m.Object("Picture", node, true);
    typename Maker::Node picture = m.Object("Img", pictureLayer, false);
    typename Maker::Node front = m.Object("Front", pictureLayer, true);
    card->m_ImgTexture = m.template Behaviour<zunda::UITexture>(picture, true);
    if constexpr (requires { m.InFront(node, 0.0f); })
    {
        m.InFront(pictureLayer, kPictureLift);
        m.InFront(front, kPictureLift);
        At(m, picture, 0.0f, 10.0f);
        m.TransformOf(picture)->set_localScale(KestoEngine::Vector3(236.0f, 324.0f, 1.0f));
        card->m_ImgTexture->mDepth = kDepth + 7;
    }
    card->m_FrameTexture = Painted(m, node, "Frame", {"white", 0, 10, 252, 340, 5});
    card->m_Season2Obj = m.Handle(m.Object("Season2", node, false));
    card->m_CostBarSpr = Painted(m, front, "CostBar", {"bar", -88, 158, 56, 24, 8, {0.1f, 0.1f, 0.15f, 1}});
    // The cost on its bar at the top left, the level and name on a band along the card's foot.
    card->m_CostLabel = Text(m, front, "Cost", -88, 158, 20, 11);
    Painted(m, front, "NameBar", {"bar", 0, -132, 236, 36, 10, {0.05f, 0.06f, 0.12f, 1}});
    card->m_NameLabel = Text(m, front, "Name", 0, -132, 22, 11);
    card->m_RarityStarObj = StarRow(m, node, kCardStarSpacing, 56.0f);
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
    // The stone's gem, its rune word over it (in the element's colour) and the rarity line.
    stone->m_StoneSpr = Painted(m, node, "StoneSpr", {"stone_901", 0, 20, 200, 200, 5});
    stone->m_RuneSpr = Painted(m, node, "RuneSpr", {"runic_01", 0, 20, 96, 96, 6});
    typename Maker::Node element = m.Object("ElementRarity", node, true);
    Painted(m, element, "ElementIcon", {"white", -70, -120, 36, 36, 7});
    Text(m, element, "RarityLabel", 20, -120, 22, 11);
    stone->m_RarityElementObj = m.Handle(element);
    stone->m_RarityStars = StarRow(m, node, kStoneStarSpacing, 36.0f);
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
    // The reveal covers its host's widgets, those of other atlases (the cards' thumbnails) too.
    if constexpr (requires { m.InFront(node, 0.0f); })
        m.InFront(node, kLift);
    auto* effect = m.template Behaviour<game::ShowEffect>(node, true);
    touchBox(node);
    auto* tap = m.template Behaviour<zunda::UIButtonMessage>(node, false);
    tap->target = m.Handle(node);
    tap->functionName = brask::String::New("OnClickEnd");

    // The elemental backdrop over the host's screen, the zodiac ring and the middle light.
    typename Maker::Node elements = Growing(m, node, "Elements", true, true);
    Painted(m, elements, "Backdrop", {"white", 0, 0, 1400, 800, 0, {0.04f, 0.03f, 0.12f, 0.92f}});
    effect->m_Elements = m.Handle(elements);
    typename Maker::Node zodiacs = Growing(m, node, "Zodiacs", true, false);
    Painted(m, zodiacs, "Ring", {"revealRing", 0, 10, 540, 540, 1, {0.62f, 0.5f, 1.0f, 0.9f}});
    effect->m_Zodiacs = m.Handle(zodiacs);
    typename Maker::Node midLight = Growing(m, node, "MidLight", true, false);
    Painted(m, midLight, "Light", {"revealGlow", 0, 10, 380, 380, 2, {1.0f, 0.95f, 0.75f, 0.8f}});
    effect->m_MidLight = m.Handle(midLight);
    typename Maker::Node slots = m.Object("Slots", node, true);
    const Look slotLooks[] = {{"panel", 0, 10, 272, 360, 4, {0.55f, 0.9f, 1.0f, 1}},
                              {"revealGlow", 0, 20, 280, 280, 4, {0.55f, 0.9f, 1.0f, 1}}};
    int slotIndex = 0;
    for (const char* name : {"CardSlot", "StoneSlot"})
    {
        typename Maker::Node slot = Growing(m, slots, name, false, true);
        Painted(m, slot, "Glow", slotLooks[slotIndex++]);
    }
    effect->m_SlotParent = m.Handle(slots);
    typename Maker::Node backLight = Growing(m, node, "BackLight", true, false);
    typename Maker::Node backLightBG = Growing(m, backLight, "BackLightBG", true, false);
    Painted(m, backLightBG, "Rays", {"revealGlow", 0, 10, 600, 600, 3, {1.0f, 0.8f, 0.3f, 0.75f}});
    effect->m_BackLight = m.Handle(backLight);
    typename Maker::Node burst = m.Object("StarSpread", node, false);
    if constexpr (requires { m.StarBurst(burst); })
        m.StarBurst(burst);
    effect->m_StarSpread = m.Handle(burst);

    typename Maker::Node reward = m.Object("Reward", node, true);
    auto* shake = m.template Behaviour<game::CCameraShakeLocal>(reward, false);
    effect->m_Reward = m.Handle(reward);
    CardPanel(m, reward, effect, shake);
    StonePanel(m, reward, effect, shake);

    // The caption stamps in from three times its size.
    typename Maker::Node captionParent = m.Object("RarityText", node, true);
    At(m, captionParent, 0.0f, 250.0f);
    RevealTween<zunda::TweenScale>(m, captionParent)->from = KestoEngine::Vector3(3, 3, 1);
    effect->m_RarityTextParent = m.Handle(captionParent);
    effect->m_RarityText =
        Painted<game::UILocalizeSprite>(m, captionParent, "Caption", {"newCard_normal", 0, 0, 420, 84, 10}, false);
    // The generated captions are plain pictures drawn at the caption's own size.
    effect->m_RarityText->makePixelPerfect = false;
    return effect;
}
} // namespace content::reveal
