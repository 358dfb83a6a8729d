/*
 * Update drives the motion: it measures an arrival threshold, steps towards the target, writes the
 * position and, on arrival, reports and disables the component. Begin sets up or redirects a
 * spring, and enabling it is what starts the updates again. The threshold field links the two:
 * zero means not measured yet, so Begin clears it on a stopped spring and the next Update fills it
 * in.
 */
#include "zunda/SpringPosition.h"

#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/ZundaMath.h"

namespace zunda
{
using KestoEngine::Vector3;

void SpringPosition::OnFinished::Invoke(SpringPosition* spring)
{
    void* args[] = {spring};
    DynamicInvoke(args);
}

// The lookup is by name and a parameter count of 1, on the class of target itself, so target must
// not be null.
SpringPosition::OnFinished* SpringPosition::OnFinished::Create(brask::Object* target, const char* methodName)
{
    BraskMethod* m = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<OnFinished*>(System::MulticastDelegate::Create(StaticClass(), target, m));
}

void SpringPosition::Ctor()
{
    strength = 10.0f;
}

void SpringPosition::Start()
{
    mTrans = get_transform();
}

void SpringPosition::Update()
{
    // Covers an update that finds no transform cached by Start.
    if (mTrans == nullptr)
        mTrans = get_transform();
    const float delta = ignoreTimeScale ? UpdateRealTimeDelta() : KestoEngine::Time::get_deltaTime();
    const Vector3 p = worldSpace ? mTrans->get_position() : mTrans->get_localPosition();
    // Measured once per run, from the distance at the first update: a start 200 units away gives
    // 0.2. A start exactly on the target leaves it at 0, which still counts as arrived because the
    // test below accepts equality.
    if (mThreshold == 0.0f)
        mThreshold = (target - p).magnitude() * 0.001f;
    Vector3 next = Vector3::Lerp(p, target, ZundaMath::SpringLerp(strength, delta));
    const bool arrived = mThreshold >= (target - next).magnitude();
    // A step closes only part of the gap, so the last bit is set outright to land exactly on
    // target.
    if (arrived)
        next = target;
    if (worldSpace)
        mTrans->set_position(next);
    else
        mTrans->set_localPosition(next);
    if (!arrived)
        return;
    // The delegate runs before the message, and both see the final position already written.
    if (onFinished != nullptr)
        onFinished->Invoke(this);
    if (eventReceiver != nullptr && callWhenFinished != nullptr && callWhenFinished->Length() > 0)
        eventReceiver->SendMessage(callWhenFinished.Get(), this, KestoEngine::SendMessageOptions::DontRequireReceiver);
    set_enabled(false);
}

SpringPosition* SpringPosition::Begin(KestoEngine::GameObject* go, Vector3 pos, float strength)
{
    SpringPosition* sp = go->GetComponent<SpringPosition>();
    if (sp == nullptr)
        sp = go->AddComponent<SpringPosition>();
    sp->target = pos;
    sp->strength = strength;
    // A caller that wants the callback must set onFinished after Begin returns, as an earlier
    // listener is dropped here. The eventReceiver and callWhenFinished settings are kept.
    sp->onFinished = nullptr;
    if (!sp->get_enabled())
    {
        sp->mThreshold = 0.0f;
        sp->set_enabled(true);
    }
    return sp;
}

void SpringPosition::OnFinished::Register(brask::ClassBuilder<OnFinished>& c)
{
    c.Name("", "SpringPosition+OnFinished").Flags(BRASK_CLASS_SEALED).Method("Invoke", &OnFinished::Invoke);
}

void SpringPosition::Register(brask::ClassBuilder<SpringPosition>& c)
{
    using Self = SpringPosition;
    c.Name("", "SpringPosition")
        .Field("target", &Self::target)
        .Field("strength", &Self::strength)
        .Field("worldSpace", &Self::worldSpace)
        .Field("ignoreTimeScale", &Self::ignoreTimeScale)
        .Field("eventReceiver", &Self::eventReceiver)
        .Field("callWhenFinished", &Self::callWhenFinished)
        .Field("onFinished", &Self::onFinished)
        .Field("mTrans", &Self::mTrans, BRASK_FIELD_PRIVATE)
        .Field("mThreshold", &Self::mThreshold, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update)
        .Method("Begin", &Self::Begin);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterSpringPositionClasses()
{
    brask::ClassOf<SpringPosition>();
}
} // namespace zunda
