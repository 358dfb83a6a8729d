/*
 * Steps a panel towards its target on each Update and disables itself on arrival. Begin finds or
 * adds the component, stores the destination and callback and enables it; Update then moves the
 * transform, shifts the clip range the opposite way and refreshes the scrollbars. An mThreshold of
 * 0 means the arrival distance is not worked out yet, so Begin resets it for a stopped spring and
 * the next Update fills it in.
 */
#include "zunda/SpringPanel.h"

#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIPanel.h"
#include "zunda/ZundaMath.h"

namespace zunda
{
using KestoEngine::Vector3;
using KestoEngine::Vector4;

SpringPanel::OnFinished* SpringPanel::OnFinished::Create(brask::Object* target, const char* methodName)
{
    // Invoke passes no arguments, so the named method has to take none; target must not be null,
    // since its class is read here.
    BraskMethod* m = brask_class_get_method_from_name(target->GetClass(), methodName, 0);
    return static_cast<OnFinished*>(System::MulticastDelegate::Create(StaticClass(), target, m));
}

void SpringPanel::Ctor()
{
    strength = 10.0f;
}

void SpringPanel::Start()
{
    mPanel = GetComponent<UIPanel>();
    mDrag = GetComponent<UIDraggablePanel>();
    mTrans = get_transform();
}

void SpringPanel::Update()
{
    if (mTrans == nullptr)
        Start();
    const float delta = UpdateRealTimeDelta();
    const Vector3 before = mTrans->get_localPosition();
    // Half a percent of the distance at the first step: 400 units away gives a margin of 2. Each
    // step covers only part of what is left, so the margin is what ends the approach.
    if (mThreshold == 0.0f)
        mThreshold = (target - before).magnitude() * 0.005f;
    Vector3 after = Vector3::Lerp(before, target, ZundaMath::SpringLerp(strength, delta));
    bool finished = false;
    if (mThreshold >= (after - target).magnitude())
    {
        after = target;
        set_enabled(false);
        finished = true;
    }
    mTrans->set_localPosition(after);
    // The clip rectangle stays where it is on screen.
    const Vector3 moved = after - before;
    if (mPanel != nullptr)
    {
        Vector4 cr = mPanel->get_clipRange();
        // A panel that moves 30 to the right loses 30 from cr.x, which cancels the shift; z and w
        // stay as they are.
        cr.x -= moved.x;
        cr.y -= moved.y;
        mPanel->set_clipRange(cr);
    }
    if (mDrag != nullptr)
        mDrag->UpdateScrollbars(false);
    // Invoked last, with the spring already disabled, so a callback that calls Begin on the same
    // object gets a fresh start.
    if (finished && onFinished != nullptr)
        onFinished->Invoke();
}

SpringPanel* SpringPanel::Begin(KestoEngine::GameObject* go, Vector3 pos, float strength, OnFinished* onFinished)
{
    SpringPanel* sp = go->GetComponent<SpringPanel>();
    if (sp == nullptr)
        sp = go->AddComponent<SpringPanel>();
    sp->target = pos;
    sp->strength = strength;
    // Replaces the callback of a spring that is still running; the earlier one is dropped without
    // being invoked.
    sp->onFinished = onFinished;
    if (!sp->get_enabled())
    {
        sp->mThreshold = 0.0f;
        sp->set_enabled(true);
    }
    return sp;
}

void SpringPanel::OnFinished::Register(brask::ClassBuilder<OnFinished>& c)
{
    c.Name("", "SpringPanel+OnFinished").Flags(BRASK_CLASS_SEALED).Method("Invoke", &OnFinished::Invoke);
}

void SpringPanel::Register(brask::ClassBuilder<SpringPanel>& c)
{
    using Self = SpringPanel;
    c.Name("", "SpringPanel")
        .Field("target", &Self::target)
        .Field("strength", &Self::strength)
        .Field("onFinished", &Self::onFinished)
        .Field("mPanel", &Self::mPanel, BRASK_FIELD_PRIVATE)
        .Field("mTrans", &Self::mTrans, BRASK_FIELD_PRIVATE)
        .Field("mThreshold", &Self::mThreshold, BRASK_FIELD_PRIVATE)
        .Field("mDrag", &Self::mDrag, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update)
        .Method("Begin", &Self::Begin);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterSpringPanelClasses()
{
    brask::ClassOf<SpringPanel>();
}
} // namespace zunda
