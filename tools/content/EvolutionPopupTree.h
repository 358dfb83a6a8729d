#pragma once
// The card evolution popup "EvolutionPopup" (hidden until opened) with its performance: both sides'
// four stat displays, three skill slots and thumbnail (the full-size cards are the card prefab,
// which the scene holding the popup places in m_BeforeFullSizeCard and m_AfterFullSizeCard); five
// material slots; the
// cost line, the confirm and cancel buttons; the input cover, the card reveal; and the evolution
// effect with its wheel, card pictures, material slots, before, after and material stones, three spinning dummies (the
// one named "DummyMat1" leads the chain on), flash, star spread, two cross-light sweeps and the after dummy. Every
// tween of the effect takes a fixed short time. Generic over the maker (scene build or runtime objects).
#include "game/cards/BasicStatDisplayBehaviour.h"
#include "game/cards/CardListUIContentCopy.h"
#include "game/cards/ShowEffect.h"
#include "game/cards/SpecializeSlotBehaviour.h"
#include "game/ui-widgets/card-views/EvolutionEffect.h"
#include "game/ui-widgets/card-views/EvolutionPopupBehaviour.h"
#include "game/ui-widgets/controls/Tween360Rotation.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/effects/CrossLightEffect.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tools/content/CrossLightTree.h"
#include "tools/content/BoxButton.h"
#include "tools/content/RevealTree.h"
#include "tools/content/SkillViewTree.h"
#include "tools/content/StoneViewTree.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UIButtonColor.h"

namespace content::boxtree
{
constexpr float kEvolutionTweenSeconds = 0.25f;

template <class Tween, class Maker> Tween* EffectTween(Maker& m, typename Maker::Node node)
{
    auto* tween = m.template Behaviour<Tween>(node, false);
    tween->duration = kEvolutionTweenSeconds;
    return tween;
}

// A stone of the effect: a stone view "Stone" under it, a scale tween and, with `fades`, an alpha one.
constexpr float kEffectStoneSize = 80.0f;
constexpr int kEffectStoneDepth = 30;
template <class Maker>
KestoEngine::GameObject* EffectStone(Maker& m, typename Maker::Node parent, const char* name, bool fades)
{
    typename Maker::Node node = m.Object(name, parent, false);
    stoneview::StoneViewTree(m, m.Object("Stone", node, false), kEffectStoneSize, kEffectStoneDepth);
    EffectTween<zunda::TweenScale>(m, node);
    if (fades)
        EffectTween<zunda::TweenAlpha>(m, node);
    return m.Handle(node);
}

// A picture of the effect: a thumbnail sprite under it, a scale tween and, with `fades`, an alpha one.
template <class Maker>
KestoEngine::GameObject* EffectPicture(Maker& m, typename Maker::Node parent, const char* name, bool fades)
{
    typename Maker::Node node = m.Object(name, parent, false);
    m.Sprite(node, "Thumbnail", 0.0f, 0.0f);
    EffectTween<zunda::TweenScale>(m, node);
    if (fades)
        EffectTween<zunda::TweenAlpha>(m, node);
    return m.Handle(node);
}

template <class Maker> game::EvolutionEffect* EvolutionEffectTree(Maker& m, typename Maker::Node parent)
{
    using ObjectList = game::EvolutionEffect::ObjectList;
    typename Maker::Node node = m.Object("EvolutionEffect", parent, false);
    auto* effect = m.template Behaviour<game::EvolutionEffect>(node);
    typename Maker::Node chars = m.Object("Chars", node, false);
    typename Maker::Node slots = m.Object("CharSlots", node, false);
    effect->m_Chars = m.Handle(chars);
    effect->m_CharSlots = m.Handle(slots);
    // The stone evolution's before and after stones and its four material stones.
    typename Maker::Node stones = m.Object("VSs", node, false);
    effect->m_VSs = m.Handle(stones);
    effect->m_befVS = EffectStone(m, stones, "BefVS", true);
    effect->m_aftVS = EffectStone(m, stones, "AftVS", false);
    effect->m_befCha = EffectPicture(m, chars, "BefCha", true);
    effect->m_aftCha = EffectPicture(m, chars, "AftCha", false);
    auto* mats = ObjectList::New();
    for (const char* name : {"Mat0", "Mat1", "Mat2", "Mat3", "Mat4"})
        mats->Add(EffectPicture(m, slots, name, true));
    effect->m_mats = mats;
    auto* matStones = ObjectList::New();
    for (const char* name : {"MatVS0", "MatVS1", "MatVS2", "MatVS3"})
        matStones->Add(EffectStone(m, stones, name, true));
    effect->m_matVSs = matStones;
    auto* dummies = ObjectList::New();
    for (const char* name : {"DummyMat0", "DummyMat1", "DummyMat2"})
    {
        typename Maker::Node dummy = m.Object(name, node, true);
        m.Sprite(dummy, "Picture", 0.0f, 0.0f);
        EffectTween<game::TweenAlphaGroup>(m, dummy);
        EffectTween<game::Tween360Rotation>(m, dummy);
        EffectTween<zunda::TweenScale>(m, dummy);
        dummies->Add(m.Handle(dummy));
    }
    effect->m_dummyMats = dummies;
    auto tweened = [&](const char* name, bool fades) {
        typename Maker::Node part = m.Object(name, node, true);
        EffectTween<zunda::TweenScale>(m, part);
        if (fades)
            EffectTween<zunda::TweenAlpha>(m, part);
        return m.Handle(part);
    };
    effect->m_wheel = tweened("Wheel", true);
    effect->m_wheel_in = tweened("WheelIn", false);
    effect->m_DummyAft = tweened("DummyAft", true);
    effect->m_DummyAft_in = tweened("DummyAftIn", false);
    typename Maker::Node flash = m.Object("Flash", node, true);
    EffectTween<zunda::TweenAlpha>(m, flash);
    effect->m_Flash = m.Handle(flash);
    typename Maker::Node stars = m.Object("StarSpread", node, false);
    if constexpr (requires { m.StarBurst(stars); })
        m.StarBurst(stars);
    effect->m_StarSpread = m.Handle(stars);
    auto* lights = game::EvolutionEffect::LightList::New();
    for (const char* name : {"CrossLight0", "CrossLight1"})
    {
        typename Maker::Node light = m.Object(name, node, false);
        lights->Add(crosslight::CrossLightParts(m, light, m.Object("Sweep", light, true), kEvolutionTweenSeconds));
    }
    effect->m_CrossLights = lights;
    return effect;
}

constexpr float kEvolutionBoxWidth = 760.0f;
constexpr float kEvolutionBoxHeight = 540.0f;

// One side of the popup: its full-size card, stats, skill slots and thumbnail.
template <class Maker>
void EvolutionSide(Maker& m, typename Maker::Node popupNode, game::EvolutionPopupBehaviour* popup, bool before)
{
    using Display = brask::Ref<game::BasicStatDisplayBehaviour>;
    const char* side = before ? "Before" : "After";
    typename Maker::Node node = m.Object(side, popupNode, true);
    m.Position(node, before ? -160.0f : 160.0f, 40.0f);
    Display* stats[] = {
        before ? &popup->m_BeforePOWDisplayer : &popup->m_AfterPOWDisplayer,
        before ? &popup->m_BeforeTECDisplayer : &popup->m_AfterTECDisplayer,
        before ? &popup->m_BeforePHYDisplayer : &popup->m_AfterPHYDisplayer,
        before ? &popup->m_BeforeSPDDisplayer : &popup->m_AfterSPDDisplayer,
    };
    const char* names[] = {"POW", "TEC", "PHY", "SPD"};
    for (int i = 0; i < 4; ++i)
        *stats[i] = m.template Behaviour<game::BasicStatDisplayBehaviour>(
            m.Object((std::string(side) + names[i]).c_str(), node, true));
    auto* skills = game::EvolutionPopupBehaviour::SlotList::New();
    for (int i = 0; i < 3; ++i)
        skills->Add(skilltree::SpecializeSlotTree(m, node, std::string(side) + "Skill" + std::to_string(i), 0.0f,
                                                  -40.0f * static_cast<float>(i)));
    zunda::UISprite* fake = m.Sprite(node, "FakeSpr", 0.0f, -120.0f);
    if (before)
    {
        popup->m_BeforeSkillSlots = skills;
        popup->m_BeforeFakeSpr = fake;
    }
    else
    {
        popup->m_AfterSkillSlots = skills;
        popup->m_AfterFakeSpr = fake;
    }
}

// `made`, when given, becomes the popup's object.
template <class Maker>
game::EvolutionPopupBehaviour* EvolutionPopupTree(Maker& m, typename Maker::Node parent,
                                                  typename Maker::Node* made = nullptr)
{
    typename Maker::Node node = m.Object("EvolutionPopup", parent, false);
    if (made != nullptr)
        *made = node;
    // The box holds both cards (standing above the sides' stats), the name line over them and the
    // two buttons at its foot.
    m.Backdrop(node, kEvolutionBoxWidth, kEvolutionBoxHeight);
    auto* popup = m.template Behaviour<game::EvolutionPopupBehaviour>(node);
    popup->m_CharLabel = m.Label(node, "CharLabel", 0.0f, 235.0f);
    EvolutionSide(m, node, popup, true);
    EvolutionSide(m, node, popup, false);
    auto* mats = game::EvolutionPopupBehaviour::MatSlotList::New();
    for (int i = 0; i < 5; ++i)
    {
        typename Maker::Node slot = m.Object(("MatSlot" + std::to_string(i)).c_str(), node, true);
        m.Position(slot, -200.0f + 100.0f * static_cast<float>(i), -100.0f);
        auto* content = m.template Behaviour<game::CardListUIContentCopy>(slot);
        content->m_ImgSpr = m.Sprite(slot, "Img", 0.0f, 0.0f);
        content->m_TextLabel = m.Label(slot, "Text", 0.0f, -40.0f);
        mats->Add(content);
    }
    popup->m_MatSlots = mats;
    popup->m_GoldLabel = m.Label(node, "GoldLabel", 0.0f, -150.0f);
    // The confirm button's caption is its first label.
    typename Maker::Node confirm = m.Object("BtnConfirm", node, true);
    m.Button(confirm, 120.0f, -200.0f);
    auto* message = m.template Behaviour<zunda::UIButtonMessage>(confirm);
    message->target = m.Handle(node);
    message->functionName = brask::String::New("OnClickConfirmBtn");
    m.Label(confirm, "Label", 0.0f, 0.0f);
    zunda::UIButton* confirmButton = m.template Behaviour<zunda::UIButton>(confirm);
    // The button's face, where the maker draws one, takes its own colour when enabled and the
    // disabled tint otherwise (a button tints the widget of its target object).
    if (KestoEngine::Transform* face = confirmButton->get_transform()->Find(brask::String::New("Background")))
        confirmButton->tweenTarget = face->get_gameObject();
    popup->m_ConfirmBtn = confirmButton;
    Button(m, node, "BtnCancel", "OnClickCancelBtn", -120.0f, -200.0f, nullptr);
    popup->m_ScreenCoverObj = m.Handle(m.Object("ScreenCover", node, false));
    popup->m_ShowEffect =
        reveal::RevealTree(m, node, [&](typename Maker::Node root) { reveal::ButtonTouchBox(m, root); });
    popup->m_Evolution = EvolutionEffectTree(m, node);
    return popup;
}
} // namespace content::boxtree
