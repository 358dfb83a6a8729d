#include "game/ui-widgets/effects/CrossLightEffect.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/math/Quaternion.h"
#include "zunda/TweenPosition.h"

namespace game
{
void CrossLightEffect::StartCrossLight(float zRot, float scale)
{
    ++m_Starts;
    brask::Ref<KestoEngine::Transform> t = get_transform();
    t->set_localRotation(KestoEngine::Quaternion::Euler(0.0f, 0.0f, zRot));
    t->set_localScale(KestoEngine::Vector3(scale, scale, 1.0f));
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
    brask::Ref<zunda::TweenPosition> sweep = GetComponentInChildren<zunda::TweenPosition>();
    if (sweep == nullptr)
        return;
    sweep->onFinished = zunda::UITweener::OnFinished::Create(this, "OnSweepEnd");
    sweep->Reset();
    sweep->Play(true);
}

void CrossLightEffect::OnSweepEnd(zunda::UITweener*)
{
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(false);
}

void CrossLightEffect::Register(brask::ClassBuilder<CrossLightEffect>& c)
{
    c.Name("", "CrossLightEffect")
        .Field("m_Starts", &CrossLightEffect::m_Starts)
        .Method("StartCrossLight", &CrossLightEffect::StartCrossLight)
        .Method("OnSweepEnd", &CrossLightEffect::OnSweepEnd);
}
} // namespace game
