#include "game/ui-widgets/effects/CrossLightEffect.h"

#include "game/ui-widgets/controls/EffectParts.h"
#include "game/ui-widgets/controls/TweenScaleGroup.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/math/Quaternion.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"

namespace game
{
namespace
{
using effectparts::Restart;
using effectparts::Rewind;
using effectparts::TweenOf;
} // namespace

void CrossLightEffect::Ctor()
{
    m_lightImg = ObjectList::New();
}

void CrossLightEffect::StartCrossLight(float zRot, float scale)
{
    ResetEffect();
    brask::Ref<KestoEngine::Transform> t = get_transform();
    t->set_localRotation(KestoEngine::Quaternion::Euler(0.0f, 0.0f, zRot));
    t->set_localScale(KestoEngine::Vector3(scale, scale, 1.0f));
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
    for (int32_t i = 0; m_lightImg != nullptr && i < m_lightImg->get_Count(); ++i)
    {
        KestoEngine::GameObject* img = m_lightImg->get_Item(i).Get();
        zunda::TweenPosition* move = TweenOf<zunda::TweenPosition>(img);
        if (i == 0 && brask::IsAlive(move))
            move->onFinished = zunda::UITweener::OnFinished::Create(this, "HideEffect");
        Restart<zunda::TweenPosition>(img);
        Restart<zunda::TweenScale>(img);
    }
}

void CrossLightEffect::ResetEffect()
{
    KestoEngine::GameObject* self = get_gameObject();
    Rewind<TweenScaleGroup>(self);
    brask::Ref<KestoEngine::GameObject>(self)->SetActive(false);
    for (int32_t i = 0; m_lightImg != nullptr && i < m_lightImg->get_Count(); ++i)
    {
        Rewind<zunda::TweenPosition>(m_lightImg->get_Item(i).Get());
        Rewind<zunda::TweenScale>(m_lightImg->get_Item(i).Get());
    }
}

void CrossLightEffect::HideEffect(zunda::UITweener*)
{
    TweenScaleGroup* shrink = TweenOf<TweenScaleGroup>(get_gameObject());
    if (!brask::IsAlive(shrink))
        return;
    shrink->onFinished = zunda::UITweener::OnFinished::Create(this, "OnShrunk");
    shrink->Reset();
    shrink->Play(true);
}

void CrossLightEffect::OnShrunk(zunda::UITweener*)
{
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(false);
}

void CrossLightEffect::Register(brask::ClassBuilder<CrossLightEffect>& c)
{
    using Self = CrossLightEffect;
    c.Name("", "CrossLightEffect")
        .Constructor(&Self::Ctor)
        .Field("m_lightImg", &Self::m_lightImg)
        .Method("StartCrossLight", &Self::StartCrossLight)
        .Method("ResetEffect", &Self::ResetEffect)
        .Method("HideEffect", &Self::HideEffect)
        .Method("OnShrunk", &Self::OnShrunk);
}
} // namespace game
