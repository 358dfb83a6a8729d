/*
 * Takes a damage number through a chain of callbacks on one object. SetUserDamage writes the text
 * and starts the first pumping; its end action, EndFirstScale, shows the effect sprite and adds a
 * second pumping, whose two actions hide the sprite and start the fade, and EndFade switches the
 * object off. Awake has to run first, because it finds the label, the sprite and the pumping that
 * the later steps use.
 */
#include "game/battle-ui/BattleUserDamage.h"

#include <string>

#include "game/battle-ui/SequenceSteps.h"
#include "game/ui-widgets/effects/ScalePumping.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"

namespace game
{
using KestoEngine::Vector3;

void BattleUserDamage::Ctor()
{
    // The strings are the keys by which the later steps ask m_KeptDelegates.Of for a delegate, so
    // a renamed method must change here, at its use and in Register. Three actions and one finish
    // handler make the four that KeptDelegates<4> is declared with.
    m_KeptDelegates.MakeNow<System::Action>(this, {"EndFirstScale", "EndEffectPumping", "EndTotalPumping"});
    m_KeptDelegates.MakeNow<zunda::UITweener::OnFinished>(this, {"EndFade"});
}

void BattleUserDamage::Awake()
{
    m_transform = get_transform();
    ScalePumping = get_gameObject()->GetComponent<CScalePumping>();
    KestoEngine::Transform* label = steps::RequiredChild(m_transform.Get(), "LabelDamage");
    LabelDamage = label->get_gameObject()->GetComponent<zunda::UILabel>();
    KestoEngine::Transform* effect = steps::RequiredChild(m_transform.Get(), "EffectDamage");
    SprEffect = effect->get_gameObject()->GetComponent<zunda::UISprite>();
    steps::SetActive(SprEffect.Get(), false);
}

void BattleUserDamage::SetUserDamage(int32_t nDamage)
{
    // The last run's fade ended at alpha 0, so a number used again would stay invisible without
    // this. The object itself, switched off by EndFade, is not switched on here.
    brask::Ref<zunda::UIPanel>(get_gameObject()->GetComponent<zunda::UIPanel>())->set_alpha(1.0f);
    LabelDamage->set_text(brask::String::New(std::to_string(nDamage).c_str()));
    steps::SetActive(SprEffect.Get(), false);
    brask::Ref<CScalePumping> pump = ScalePumping;
    // The end action is in place before the pumping is enabled, so the run cannot end without
    // leading on to EndFirstScale.
    pump->SetEndAction(m_KeptDelegates.Of<System::Action>(this, "EndFirstScale"));
    pump->set_enabled(true);
}

void BattleUserDamage::EndFirstScale()
{
    steps::SetActive(SprEffect.Get(), true);
    // The component is created by its class name in a string, so the result is cast to the
    // concrete type before its parameters can be set.
    auto* pump = static_cast<CScalePumping2*>(get_gameObject()->AddComponent(brask::String::New("CScalePumping2")));
    brask::Ref<CScalePumping2> second = pump;
    second->SetScalePumpingParam(Vector3(1, 1, 1), Vector3(c_fEffectEndScale, c_fEffectEndScale, 0), Vector3(1, 1, 1));
    second->SetPumpingOption(c_nPumpingCount, c_fEffectDelay, c_fEffectTotalTime,
                             m_KeptDelegates.Of<System::Action>(this, "EndEffectPumping"),
                             m_KeptDelegates.Of<System::Action>(this, "EndTotalPumping"));
}

void BattleUserDamage::EndEffectPumping()
{
    steps::SetActive(SprEffect.Get(), false);
}

void BattleUserDamage::EndTotalPumping()
{
    brask::Ref<zunda::UIPanel>(get_gameObject()->GetComponent<zunda::UIPanel>())->set_alpha(1.0f);
    zunda::TweenAlpha* fade = zunda::TweenAlpha::Begin(get_gameObject(), c_fAlphaTime, 0.0f);
    // Begin receives just the duration and the end value 0, so the start is fixed here at 1 and
    // the fade runs the whole way from opaque to clear.
    fade->from = 1.0f;
    fade->onFinished = m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndFade");
}

void BattleUserDamage::EndFade(zunda::UITweener* tween)
{
    // The tween stays on the object, so its handler is dropped; EndTotalPumping sets it again for
    // the next fade.
    brask::Ref<zunda::UITweener>(tween)->onFinished = nullptr;
    get_gameObject()->SetActive(false);
}

void BattleUserDamage::Register(brask::ClassBuilder<BattleUserDamage>& c)
{
    using Self = BattleUserDamage;
    c.Name("", "BattleUserDamage")
        .Constructor(&Self::Ctor)
        .Field("m_transform", &Self::m_transform)
        .Field("ScalePumping", &Self::ScalePumping)
        .Field("LabelDamage", &Self::LabelDamage)
        .Field("SprEffect", &Self::SprEffect)
        .Method("Awake", &Self::Awake)
        .Method("SetUserDamage", &Self::SetUserDamage)
        .Method("EndFirstScale", &Self::EndFirstScale)
        .Method("EndEffectPumping", &Self::EndEffectPumping)
        .Method("EndTotalPumping", &Self::EndTotalPumping)
        .Method("EndFade", &Self::EndFade);
}
} // namespace game
