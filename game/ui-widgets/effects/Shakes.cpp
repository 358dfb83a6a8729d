/*
 * Shakes an object around a stored rest pose in fixed steps and puts it back when the shake ends.
 * A start call sets the strength or duration and normally stores the current local pose;
 * FixedUpdate then applies random offsets measured from that pose, so they do not add up from step
 * to step. Two of the components run on a decaying strength, the third on elapsed time. At the end
 * a component disables itself and starts a coroutine that writes the rest pose back one frame
 * later and then invokes the end action, if one is set.
 */
#include "game/ui-widgets/effects/Shakes.h"

#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
namespace
{
using KestoEngine::Quaternion;
using KestoEngine::Vector3;

// Length of one fixed step. It is used from the FixedUpdate methods below, so decay and timers do
// not depend on the rendering frame rate.
float Step()
{
    return KestoEngine::Time::get_fixedDeltaTime();
}

// The rest position moved by a random point of the sphere of radius `strength`, in x and y only.
void OffsetStep(KestoEngine::Transform* t, Vector3 rest, float strength)
{
    // The object's current z is kept, not the rest z, so a depth change made during the shake
    // lasts until ReturnToRest writes the whole rest position.
    const float z = t->get_localPosition().z;
    Vector3 p = rest + KestoEngine::Random::get_insideUnitSphere() * strength;
    p.z = z;
    t->set_localPosition(p);
}

// The rest rotation tipped by two draws of [-strength, strength], kept as its tilt about x and y.
void RotationStep(KestoEngine::Transform* t, Quaternion rest, float strength)
{
    const float r1 = KestoEngine::Random::Range(-strength, strength);
    const float r2 = KestoEngine::Random::Range(-strength, strength);
    // The draws shift the raw z and w components at a fifth of their size: with strength 10 each
    // moves by at most 2.
    t->set_localRotation(Quaternion(rest.x, rest.y, rest.z + 0.2f * r1, rest.w + 0.2f * r2));
    // Read back from the transform, so the next line works on what the setter stored, not on the
    // values passed to it.
    const Quaternion stored = t->get_localRotation();
    t->set_localRotation(Quaternion::Euler(stored.x, stored.y, 0.0f));
}
} // namespace

void CCameraShakeLocal::Ctor()
{
    ShakeDecay = 112.0f;
    // Starting strengths for Shake. At a decay of 112 per second, 88 lasts about 0.79 s and 66
    // about 0.59 s.
    LocalCriticalShake2 = 88.0f;
    LocalNormalShake2 = 66.0f;
}

// Stores the pose that offsets are measured from and that ReturnToRest restores. The object should
// be at rest here, because a displaced pose would become the new rest.
void CCameraShakeLocal::TakeRest()
{
    OriginPosition = get_transform()->get_localPosition();
    OriginRotation = get_transform()->get_localRotation();
}

void CCameraShakeLocal::Awake()
{
    TakeRest();
    // Set again after construction, so a ShakeDecay value given to the component before Awake does
    // not survive.
    ShakeDecay = 112.0f;
}

// fShake is the first offset radius, which then falls by ShakeDecay per second. With bDestroy,
// ReturnToRest also removes this component. The enabled flag stays as the caller left it, and the
// shake advances only while FixedUpdate runs.
void CCameraShakeLocal::StartShake(float fShake, bool bDestroy)
{
    TakeRest();
    ShakeIntensity = fShake;
    CompoDestory = bDestroy;
}

// Picks one of the two preset strengths. CompoDestory is not touched, so the choice made by the
// last StartShake still holds.
void CCameraShakeLocal::Shake(bool IsCritical)
{
    TakeRest();
    ShakeIntensity = IsCritical ? LocalCriticalShake2 : LocalNormalShake2;
}

void CCameraShakeLocal::StraightShake(float fShake)
{
    // An enabled component may be in the middle of a shake with its pose displaced, so the earlier
    // rest is kept and only the strength is replaced.
    if (!get_enabled())
        TakeRest();
    ShakeIntensity = fShake;
}

void CCameraShakeLocal::FixedUpdate()
{
    if (ShakeIntensity > 0.0f)
    {
        OffsetStep(get_transform(), OriginPosition, ShakeIntensity);
        RotationStep(get_transform(), OriginRotation, ShakeIntensity);
        // Decay comes after the offsets, so the first step uses the full strength. With a step of
        // 0.02 s, 66 drops by 2.24 to 63.76. The last subtraction may go below zero; the following
        // step then takes the ending path.
        ShakeIntensity -= ShakeDecay * Step();
        return;
    }
    // Disabling first stops further FixedUpdate calls, so the coroutine is started once per shake.
    // A component enabled without any strength also lands here on its first step, and its end
    // action runs too.
    set_enabled(false);
    StartCoroutine(ReturnToRest());
}

// Relies on the coroutine going on while the component itself is disabled.
brask::Enumerator CCameraShakeLocal::ReturnToRest()
{
    co_yield nullptr;
    // The pose is restored before the action runs, so an action that starts another shake takes
    // its rest from the right place.
    get_transform()->set_localPosition(OriginPosition);
    get_transform()->set_localRotation(OriginRotation);
    if (EndAcitionShake != nullptr)
        EndAcitionShake->Invoke();
    // Last, because the fields are still needed above. It removes this component, not the object
    // it sits on.
    if (CompoDestory)
        KestoEngine::Object::Destroy(this);
}

void CShakePosition::Awake()
{
    OriginPosition = get_transform()->get_localPosition();
    // No constructor is registered for this class, so this is where the decay gets its value.
    ShakeDecay = 112.0f;
}

// Takes the present position as rest, so call it while the object is not displaced. As in
// CCameraShakeLocal, enabling the component is left to the caller.
void CShakePosition::StartShake(float fShake)
{
    OriginPosition = get_transform()->get_localPosition();
    ShakeIntensity = fShake;
}

void CShakePosition::FixedUpdate()
{
    if (ShakeIntensity > 0.0f)
    {
        OffsetStep(get_transform(), OriginPosition, ShakeIntensity);
        ShakeIntensity -= ShakeDecay * Step();
    }
    // Tested after the decay, so the step that takes the strength below zero also ends the shake:
    // at a step of 0.02 s, a strength of 1 becomes -1.24 and ends at once. A strength of exactly
    // zero, as before any shake, takes neither branch.
    if (ShakeIntensity < 0.0f)
    {
        set_enabled(false);
        StartCoroutine(ReturnToRest());
    }
}

brask::Enumerator CShakePosition::ReturnToRest()
{
    co_yield nullptr;
    get_transform()->set_localPosition(OriginPosition);
    if (EndAcitionShake != nullptr)
        EndAcitionShake->Invoke();
}

void CCameraShake2::Awake()
{
    OriginPosition = get_transform()->get_localPosition();
    OriginRotation = get_transform()->get_localRotation();
}

// Starts a shake whose ranges stay constant. Times are in seconds. Both timers start at zero, so
// the first offset comes after one tick, not at once.
void CCameraShake2::StartShake(float fShakePos, float fShakeRot, float fShakeTime, float fShakeTickTime, bool bDestory)
{
    OriginPosition = get_transform()->get_localPosition();
    OriginRotation = get_transform()->get_localRotation();
    ShakePositionRange = fShakePos;
    ShakeRotateRange = fShakeRot;
    ShakeTotalTime = fShakeTime;
    ShakeTickTime = fShakeTickTime;
    LocalEnableTime = 0.0f;
    LocalTickTime = 0.0f;
    // This class enables itself, so a component that has finished an earlier shake can be started
    // again by this call alone.
    set_enabled(true);
    CompoDestory = bDestory;
}

// Puts the object at rest and restarts the timers without ending anything: if the component is
// enabled, the shake runs its full time again, and no end action is invoked here.
void CCameraShake2::InitShake()
{
    LocalEnableTime = 0.0f;
    LocalTickTime = 0.0f;
    get_transform()->set_localPosition(OriginPosition);
    get_transform()->set_localRotation(OriginRotation);
}

void CCameraShake2::FixedUpdate()
{
    LocalEnableTime += Step();
    LocalTickTime += Step();
    // Checked before the tick, so the step that reaches the total time adds no further offset.
    if (LocalEnableTime >= ShakeTotalTime)
    {
        set_enabled(false);
        StartCoroutine(ReturnToRest());
        return;
    }
    if (LocalTickTime >= ShakeTickTime)
    {
        // Set to zero, not reduced by the tick time, so any excess is dropped: with a tick of 0.05
        // s and a step of 0.02 s, offsets come on every third step, 0.06 s apart. A tick time of
        // zero gives an offset on each step.
        LocalTickTime = 0.0f;
        OffsetStep(get_transform(), OriginPosition, ShakePositionRange);
        RotationStep(get_transform(), OriginRotation, ShakeRotateRange);
    }
}

brask::Enumerator CCameraShake2::ReturnToRest()
{
    co_yield nullptr;
    get_transform()->set_localPosition(OriginPosition);
    get_transform()->set_localRotation(OriginRotation);
    if (EndAcitionShake != nullptr)
        EndAcitionShake->Invoke();
    if (CompoDestory)
        KestoEngine::Object::Destroy(this);
}

void CCameraShakeLocal::Register(brask::ClassBuilder<CCameraShakeLocal>& c)
{
    using Self = CCameraShakeLocal;
    // TakeRest is not listed, as it is called directly from this class. The private flags on
    // fields follow the access given in the header.
    c.Name("", "CCameraShakeLocal")
        .Constructor(&Self::Ctor)
        .Field("OriginPosition", &Self::OriginPosition, BRASK_FIELD_PRIVATE)
        .Field("OriginRotation", &Self::OriginRotation, BRASK_FIELD_PRIVATE)
        .Field("ShakeDecay", &Self::ShakeDecay)
        .Field("ShakeIntensity", &Self::ShakeIntensity, BRASK_FIELD_PRIVATE)
        .Field("LocalCriticalShake2", &Self::LocalCriticalShake2)
        .Field("LocalNormalShake2", &Self::LocalNormalShake2)
        .Field("EndAcitionShake", &Self::EndAcitionShake, BRASK_FIELD_PRIVATE)
        .Field("CompoDestory", &Self::CompoDestory, BRASK_FIELD_PRIVATE)
        .Method("Awake", &Self::Awake)
        .Method("SetEndCameraShakeAction", &Self::SetEndCameraShakeAction)
        .Method("StartShake", &Self::StartShake)
        .Method("Shake", &Self::Shake)
        .Method("StraightShake", &Self::StraightShake)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("ReturnToRest", &Self::ReturnToRest);
}

void CShakePosition::Register(brask::ClassBuilder<CShakePosition>& c)
{
    using Self = CShakePosition;
    c.Name("", "CShakePosition")
        .Field("OriginPosition", &Self::OriginPosition, BRASK_FIELD_PRIVATE)
        .Field("ShakeDecay", &Self::ShakeDecay)
        .Field("ShakeIntensity", &Self::ShakeIntensity, BRASK_FIELD_PRIVATE)
        .Field("EndAcitionShake", &Self::EndAcitionShake)
        .Method("Awake", &Self::Awake)
        .Method("StartShake", &Self::StartShake)
        .Method("SetEndCameraShakeAction", &Self::SetEndCameraShakeAction)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("ReturnToRest", &Self::ReturnToRest);
}

void CCameraShake2::Register(brask::ClassBuilder<CCameraShake2>& c)
{
    using Self = CCameraShake2;
    // No constructor is registered; the ranges and times are assigned in StartShake.
    c.Name("", "CCameraShake2")
        .Field("OriginPosition", &Self::OriginPosition, BRASK_FIELD_PRIVATE)
        .Field("OriginRotation", &Self::OriginRotation, BRASK_FIELD_PRIVATE)
        .Field("ShakePositionRange", &Self::ShakePositionRange, BRASK_FIELD_PRIVATE)
        .Field("ShakeRotateRange", &Self::ShakeRotateRange, BRASK_FIELD_PRIVATE)
        .Field("ShakeTotalTime", &Self::ShakeTotalTime, BRASK_FIELD_PRIVATE)
        .Field("ShakeTickTime", &Self::ShakeTickTime, BRASK_FIELD_PRIVATE)
        .Field("LocalEnableTime", &Self::LocalEnableTime, BRASK_FIELD_PRIVATE)
        .Field("LocalTickTime", &Self::LocalTickTime, BRASK_FIELD_PRIVATE)
        .Field("EndAcitionShake", &Self::EndAcitionShake)
        .Field("CompoDestory", &Self::CompoDestory, BRASK_FIELD_PRIVATE)
        .Method("Awake", &Self::Awake)
        .Method("StartShake", &Self::StartShake)
        .Method("InitShake", &Self::InitShake)
        .Method("SetEndCameraShakeAction", &Self::SetEndCameraShakeAction)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("ReturnToRest", &Self::ReturnToRest);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterShakesClasses()
{
    brask::ClassOf<CCameraShakeLocal>();
    brask::ClassOf<CShakePosition>();
    brask::ClassOf<CCameraShake2>();
}
} // namespace game
