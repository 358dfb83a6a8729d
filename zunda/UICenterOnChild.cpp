/*
 * Keeps a draggable panel settled on one of this object's children. Enabling the component or
 * finishing a drag leads to Recenter, which looks up the parent panel, takes over its momentum,
 * picks the child nearest a point shifted by that momentum and hands it to CenterOn. CenterOn
 * records the child and starts a spring that moves the panel, not the child. FindPanel must have
 * succeeded before CenterOn runs, since CenterOn uses mDrag unchecked; both Recenter overloads
 * ensure this through ClipCentre.
 */
#include "zunda/UICenterOnChild.h"

#include <string>

#include "scripting-api/gameobjects/GameObject.h"
#include "stand-ins/brask/BraskApi.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIPanel.h"
#include "zunda/UIScrollBar.h"
#include "zunda/ZundaTools.h"

namespace zunda
{
using KestoEngine::Transform;
using KestoEngine::Vector3;

bool UICenterOnChild::FindPanel()
{
    // Once found, the panel is kept: the listeners below are attached a single time, and a later
    // change of parent starts no new search.
    if (mDrag != nullptr)
        return true;
    mDrag = ZundaTools::FindInParents<UIDraggablePanel>(get_gameObject());
    if (mDrag == nullptr)
    {
        const std::string text = std::string(brask_class_get_name(GetClass())) + " requires " +
                                 brask_class_get_name(UIDraggablePanel::StaticClass()) +
                                 " on a parent object in order to work";
        KestoEngine::Debug::LogWarning(brask::String::New(text), this);
        set_enabled(false);
        return false;
    }
    // The list's end-of-drag listeners are replaced by this component's.
    mDrag->onDragFinished = UIDraggablePanel::OnDragFinished::Create(this, "OnDragFinished");
    if (mDrag->horizontalScrollBar != nullptr)
        mDrag->horizontalScrollBar->onDragFinished = UIScrollBar::OnDragFinished::Create(this, "OnDragFinished");
    if (mDrag->verticalScrollBar != nullptr)
        mDrag->verticalScrollBar->onDragFinished = UIScrollBar::OnDragFinished::Create(this, "OnDragFinished");
    return true;
}

// Gives the clip area's centre in world space and the momentum the panel had, which it also stops.
// On false neither output has been written, so callers must return.
bool UICenterOnChild::ClipCentre(Vector3& centre, Vector3& momentum)
{
    if (!FindPanel())
        return false;
    UIPanel* panel = mDrag->get_panel();
    if (panel == nullptr)
        return false;
    Transform* pt = panel->get_cachedTransform();
    const KestoEngine::Vector4 clip = panel->get_clipRange();
    centre = pt->get_localPosition() + Vector3(clip.x, clip.y, 0.0f);
    // A panel at the top of the hierarchy is in world space already.
    if (Transform* parent = pt->get_parent())
        centre = parent->TransformPoint(centre);
    // Read before the reset below, or the caller would always aim with zero. The reset keeps
    // leftover momentum from working against the spring.
    momentum = mDrag->get_currentMomentum();
    mDrag->set_currentMomentum(Vector3::zero());
    return true;
}

void UICenterOnChild::CenterOn(Transform* child, Vector3 centre)
{
    if (child == nullptr)
    {
        mCenteredObject = nullptr;
        return;
    }
    mCenteredObject = child->get_gameObject();
    Transform* pt = mDrag->get_panel()->get_cachedTransform();
    // Both points are taken into the panel's space, and the panel moves by the opposite of their
    // difference. With the child at x 300, the centre at 100 and the panel at 50, the offset is
    // 200 and the spring's target is -150.
    Vector3 offset = pt->InverseTransformPoint(child->get_position()) - pt->InverseTransformPoint(centre);
    // A locked axis does not move.
    if (mDrag->scale.x == 0.0f)
        offset.x = 0.0f;
    if (mDrag->scale.y == 0.0f)
        offset.y = 0.0f;
    if (mDrag->scale.z == 0.0f)
        offset.z = 0.0f;
    SpringPanel* spring =
        SpringPanel::Begin(mDrag->get_gameObject(), pt->get_localPosition() - offset, springStrength, nullptr);
    spring->onFinished = onFinished;
}

void UICenterOnChild::Recenter()
{
    Vector3 centre, momentum;
    if (!ClipCentre(centre, momentum))
        return;
    // Momentum only biases the choice of child. With momentum x 2 and momentumAmount 10 the aim
    // lies 2 left of the centre, yet CenterOn still receives the true centre.
    const Vector3 aim = centre - momentum * (mDrag->momentumAmount * 0.1f);
    Transform* own = get_transform();
    Transform* closest = nullptr;
    float best = 0.0f;
    const int32_t count = own->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Transform* child = own->GetChild(i);
        if (!child->get_gameObject()->get_activeSelf())
            continue;
        const float d = Vector3::SqrMagnitude(child->get_position() - aim);
        // A later child must be strictly nearer.
        if (closest == nullptr || d < best)
        {
            best = d;
            closest = child;
        }
    }
    CenterOn(closest, centre);
}

// Centres on the caller's child without a search, so the momentum is dropped unused. Null clears
// the centred object and starts no spring.
void UICenterOnChild::Recenter(Transform* closest)
{
    Vector3 centre, momentum;
    if (!ClipCentre(centre, momentum))
        return;
    CenterOn(closest, centre);
}

void UICenterOnChild::OnEnable()
{
    Recenter();
}

void UICenterOnChild::OnDragFinished()
{
    // The listeners stay attached while the component is disabled, so the check is needed here.
    if (get_enabled())
        Recenter();
}

void UICenterOnChild::Register(brask::ClassBuilder<UICenterOnChild>& c)
{
    using Self = UICenterOnChild;
    // Recenter is overloaded, so each cast selects the signature to register.
    c.Name("", "UICenterOnChild")
        .Field("springStrength", &Self::springStrength)
        .Field("onFinished", &Self::onFinished)
        .Field("mDrag", &Self::mDrag, BRASK_FIELD_PRIVATE)
        .Field("mCenteredObject", &Self::mCenteredObject, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_centeredObject", &Self::get_centeredObject)
        .Method("Recenter", static_cast<void (Self::*)()>(&Self::Recenter))
        .Method("Recenter", static_cast<void (Self::*)(Transform*)>(&Self::Recenter))
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDragFinished", &Self::OnDragFinished);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUICenterOnChildClasses()
{
    brask::ClassOf<UICenterOnChild>();
}
} // namespace zunda
