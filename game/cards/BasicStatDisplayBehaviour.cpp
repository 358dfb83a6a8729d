/*
 * Shows one stat as text and gauges. Display builds the value and plus strings, fills the labels,
 * starts or stops the blinking and then sizes the gauges through SetGaugeValue, the main gauge
 * before the plus gauge, whose place depends on it. The strings stay in members because
 * OnPingPonged, called back by the value label's alpha tween, swaps them in later. The full gauge
 * length is measured from the main gauge once and shared by the later calls.
 */
#include "game/cards/BasicStatDisplayBehaviour.h"

#include <algorithm>
#include <string>

#include "game/player/InvenCard.h"
#include "game/tables/NumValCalculator.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
zunda::TweenAlpha* AlphaTweenOf(zunda::UIWidget* widget)
{
    // A missing or destroyed widget gives null, which Restart accepts, so Display needs no check
    // of its own for an unset gauge.
    if (!brask::IsAlive(widget))
        return nullptr;
    return brask::Ref<KestoEngine::GameObject>(widget->get_gameObject())->GetComponent<zunda::TweenAlpha>();
}

void Restart(zunda::TweenAlpha* tween, bool play)
{
    if (tween == nullptr)
        return;
    // Stopping just disables the tween; it is neither rewound nor played back.
    if (!play)
    {
        tween->set_enabled(false);
        return;
    }
    tween->Reset();
    tween->set_enabled(true);
    tween->Play(true);
}

void ShowText(zunda::UILabel* label, brask::String* text, KestoEngine::Color color)
{
    if (!brask::IsAlive(label))
        return;
    label->set_text(text);
    label->set_color(color);
}
} // namespace

void BasicStatDisplayBehaviour::Display(int32_t curValue, int32_t plusValue, InvenCard* cardInfo,
                                        StatCalculator calculator, int32_t incByOutside)
{
    m_CurValStr = brask::String::New(std::to_string(curValue));
    // An outside increase of zero or less is ignored instead of lowering the plus: 5 with 3 gives
    // 8, 5 with -2 stays 5.
    const int32_t plus = incByOutside >= 1 ? plusValue + incByOutside : plusValue;
    m_PlusValStr = brask::String::New(plus >= 1 ? "+" + std::to_string(plus) : std::string());
    ShowText(m_ValLabel.Get(), m_CurValStr.Get(), StatValColor);

    zunda::TweenAlpha* labelTween = nullptr;
    if (m_PlusValLabel == nullptr)
    {
        labelTween = AlphaTweenOf(m_ValLabel.Get());
        // The handler is bound just when none is set, so showing another card on the same widget
        // keeps the first binding.
        if (labelTween != nullptr && labelTween->onPingPonged == nullptr)
            labelTween->onPingPonged = zunda::UITweener::OnFinished::Create(this, "OnPingPonged");
    }
    else
    {
        labelTween = AlphaTweenOf(m_PlusValLabel.Get());
        m_PlusValLabel->set_text(m_PlusValStr.Get());
    }
    zunda::TweenAlpha* gaugeTween = AlphaTweenOf(m_PlusGauge.Get());
    // The value text has just been written, so a false flag makes the first swing show the plus
    // text.
    if (plus >= 1)
        m_PingPongFlag = false;
    Restart(labelTween, plus >= 1);
    Restart(gaugeTween, plus >= 1);

    SetGaugeValue(m_MainGauge.Get(), curValue, false);
    // The guide needs both a calculator and a card; without them the guide gauge keeps its former
    // length. It stands for the stat at the absolute maximum level with the present upgrades, plus
    // the added points.
    if (m_GuideGauges != nullptr && m_GuideGauges->get_Count() > 0 && calculator != nullptr && cardInfo != nullptr)
    {
        Character* row = cardInfo->get_CharInfo();
        const int32_t guide =
            plus + calculator(NumValCalculator::CalcAbsoluteMaxLv(row), row, cardInfo->get_UpgradedValueCnt());
        SetGaugeValue(m_GuideGauges->get_Item(0).Get(), guide, false);
    }
    // This comes after the main gauge is sized, since the plus gauge is placed at the main gauge's
    // new end.
    SetGaugeValue(m_PlusGauge.Get(), plus, true);
}

void BasicStatDisplayBehaviour::SetGaugeValue(zunda::UISprite* gauge, int32_t val, bool isPlusGauge)
{
    if (!brask::IsAlive(gauge) || m_MainGauge == nullptr)
        return;
    brask::Ref<KestoEngine::Transform> main = m_MainGauge->get_transform();
    // The main gauge's scale counts as the full length just until its first resize below.
    // Measuring again later would take an already shortened gauge for a full one.
    if (!m_HasMaxGaugeLen)
    {
        m_MaxGaugeLen = main->get_localScale().x;
        m_HasMaxGaugeLen = true;
    }
    // Out-of-range values are clamped to an empty or a full gauge. With a maximum of 350, a value
    // of 175 gives 0.5 and so half of the full length.
    const float ratio =
        std::clamp(static_cast<float>(val) / static_cast<float>(NumValCalculator::get_MaxBasicStatValue()), 0.0f, 1.0f);
    brask::Ref<KestoEngine::Transform> trans = gauge->get_transform();
    KestoEngine::Vector3 scale = trans->get_localScale();
    scale.x = ratio * m_MaxGaugeLen;
    trans->set_localScale(scale);
    if (isPlusGauge)
    {
        KestoEngine::Vector3 pos = trans->get_localPosition();
        // The main gauge's x scale serves as its length, so its x position plus that scale is its
        // right end.
        pos.x = main->get_localPosition().x + main->get_localScale().x;
        trans->set_localPosition(pos);
    }
}

void BasicStatDisplayBehaviour::OnPingPonged(zunda::UITweener* /*tween*/)
{
    if (m_PingPongFlag)
        ShowText(m_ValLabel.Get(), m_CurValStr.Get(), StatValColor);
    else
        ShowText(m_ValLabel.Get(), m_PlusValStr.Get(), PlusValColor);
    m_PingPongFlag = !m_PingPongFlag;
}

void BasicStatDisplayBehaviour::Register(brask::ClassBuilder<BasicStatDisplayBehaviour>& c)
{
    using Self = BasicStatDisplayBehaviour;
    c.Name("", "BasicStatDisplayBehaviour")
        .Field("m_ValLabel", &Self::m_ValLabel)
        .Field("m_PlusValLabel", &Self::m_PlusValLabel)
        .Field("m_MainGauge", &Self::m_MainGauge)
        .Field("m_GuideGauges", &Self::m_GuideGauges)
        .Field("m_PlusGauge", &Self::m_PlusGauge)
        .Field("m_MaxGaugeLen", &Self::m_MaxGaugeLen, BRASK_FIELD_PRIVATE)
        .Field("m_HasMaxGaugeLen", &Self::m_HasMaxGaugeLen, BRASK_FIELD_PRIVATE)
        .Field("m_PingPongFlag", &Self::m_PingPongFlag, BRASK_FIELD_PRIVATE)
        .Field("m_CurValStr", &Self::m_CurValStr, BRASK_FIELD_PRIVATE)
        .Field("m_PlusValStr", &Self::m_PlusValStr, BRASK_FIELD_PRIVATE)
        .Method("SetGaugeValue", &Self::SetGaugeValue)
        .Method("OnPingPonged", &Self::OnPingPonged);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterBasicStatDisplayBehaviourClasses()
{
    brask::ClassOf<BasicStatDisplayBehaviour>();
}
} // namespace game
