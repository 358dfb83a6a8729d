/*
 * The ends are kept as Euler angles but blended as quaternions. Begin converts the current and the
 * requested rotation to angles, and OnUpdate converts both back each time before it interpolates
 * and writes the local rotation.
 */
#include "zunda/TweenRotation.h"

#include "scripting-api/gameobjects/Transform.h"

namespace zunda
{
using KestoEngine::Quaternion;

void TweenRotation::Ctor()
{
    UITweener::Ctor();
}

KestoEngine::Transform* TweenRotation::get_cachedTransform()
{
    if (mTrans == nullptr)
        mTrans = get_transform();
    return mTrans.Get();
}

Quaternion TweenRotation::get_rotation()
{
    return get_cachedTransform()->get_localRotation();
}

void TweenRotation::set_rotation(Quaternion value)
{
    get_cachedTransform()->set_localRotation(value);
}

void TweenRotation::OnUpdate(float factor, bool isFinished)
{
    // Since the blend is between orientations and not between angles, whole turns are lost: 10 and
    // 370 degrees on one axis name the same orientation, so such a pair does not describe a spin.
    // Changes to from or to take effect at the next update, as nothing converted is kept.
    set_rotation(Quaternion::Slerp(Quaternion::Euler(from), Quaternion::Euler(to), factor));
}

TweenRotation* TweenRotation::Begin(KestoEngine::GameObject* go, float duration, Quaternion rot)
{
    TweenRotation* comp = UITweener::Begin<TweenRotation>(go, duration);
    // The conversion may yield other numbers for the same orientation, such as 270 for -90, so
    // compare rotations and not these angles.
    comp->from = comp->get_rotation().eulerAngles();
    comp->to = rot.eulerAngles();
    if (duration <= 0.0f)
    {
        comp->Sample(1.0f, true);
        comp->set_enabled(false);
    }
    return comp;
}

void TweenRotation::Register(brask::ClassBuilder<TweenRotation>& c)
{
    using Self = TweenRotation;
    c.Name("", "TweenRotation")
        .Field("from", &Self::from)
        .Field("to", &Self::to)
        .Field("mTrans", &Self::mTrans, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_cachedTransform", &Self::get_cachedTransform)
        .Method("get_rotation", &Self::get_rotation)
        .Method("set_rotation", &Self::set_rotation)
        .Method("OnUpdate", &Self::OnUpdate)
        .Method("Begin", &Self::Begin);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterTweenRotationClasses()
{
    brask::ClassOf<TweenRotation>();
}
} // namespace zunda
