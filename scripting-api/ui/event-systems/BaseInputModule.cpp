/*
 * Gives input modules their shared groundwork: they attach to the event system on their own game
 * object, hand out reusable event data, classify stick or key input as a direction and send hover
 * events. Enabling and disabling both make the event system rebuild its module list, from which it
 * picks the module to process. Hover tracking compares the pointer record's last hover object with
 * the new one and notifies only the part of the hierarchy that differs.
 */
#include "scripting-api/ui/event-systems/BaseInputModule.h"

#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/ui/event-systems/BaseRaycaster.h"
#include "scripting-api/ui/event-systems/EventSystem.h"
#include "scripting-api/ui/event-systems/ExecuteEvents.h"
#include "scripting-api/ui/event-systems/PointerEventData.h"
#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::EventSystems
{
void BaseInputModule::Ctor()
{
    m_RaycastResultCache = RaycastResultList::New();
}

void BaseInputModule::OnEnable()
{
    UIBehaviour::OnEnable();
    // Looked up again on each enabling; get_eventSystem and the event data made later take it from
    // here, so neither is useful before the first OnEnable.
    m_EventSystem = GetComponent<EventSystem>();
    if (m_EventSystem != nullptr)
        m_EventSystem->UpdateModules();
}

void BaseInputModule::OnDisable()
{
    // UpdateModules keeps only modules whose IsActive is true, so whether this one stays listed
    // depends on what IsActive returns at this moment.
    if (m_EventSystem != nullptr)
        m_EventSystem->UpdateModules();
    UIBehaviour::OnDisable();
}

// The data object is made at the first call and then reused, so a caller that holds on to it sees
// the values of the next call. It keeps the event system it was created with.
AxisEventData* BaseInputModule::GetAxisEventData(float x, float y, float moveDeadZone)
{
    if (m_AxisEventData.Get() == nullptr)
        m_AxisEventData = AxisEventData::New(get_eventSystem());
    // Reset clears only the used flag; without it, a Use from an earlier move would carry over
    // into this one. The vector and direction are overwritten below.
    m_AxisEventData->Reset();
    m_AxisEventData->set_moveVector(Vector2(x, y));
    m_AxisEventData->set_moveDir(DetermineMoveDirection(x, y, moveDeadZone));
    return m_AxisEventData.Get();
}

BaseEventData* BaseInputModule::GetBaseEventData()
{
    if (m_BaseEventData.Get() == nullptr)
        m_BaseEventData = BaseEventData::New(get_eventSystem());
    m_BaseEventData->Reset();
    return m_BaseEventData.Get();
}

bool BaseInputModule::ShouldActivateModule()
{
    return get_enabled() && get_gameObject()->get_activeInHierarchy();
}

RaycastResult BaseInputModule::FindFirstRaycast(RaycastResultList* candidates)
{
    for (int32_t i = 0; i < candidates->get_Count(); ++i)
    {
        // The order of the list decides which hit wins: after EventSystem::RaycastAll the first
        // one is the front-most.
        RaycastResult candidate = candidates->get_Item(i);
        if (candidate.m_GameObject != nullptr)
            return candidate;
    }
    return RaycastResult();
}

MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone)
{
    // Comparing squares avoids a square root. With a dead zone of 0.6 the limit is 0.36: (0.3,
    // 0.4) gives 0.25 and returns None, while (0.6, 0.5) gives 0.61 and goes on to become Right.
    if (Vector2(x, y).sqrMagnitude() < deadZone * deadZone)
        return MoveDirection::None;
    // The comparison is strict, so a tie goes to the vertical axis: (1, 1) is Up and (-1, -1) is
    // Down.
    if (std::fabs(x) > std::fabs(y))
        return x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

GameObject* BaseInputModule::FindCommonRoot(GameObject* g1, GameObject* g2)
{
    if (brask::Ref<GameObject>(g1) == nullptr || brask::Ref<GameObject>(g2) == nullptr)
        return nullptr;
    // For each ancestor of g1, nearest first, the whole chain of g2 is searched, so the first
    // match is the deepest shared object. Both chains start at the object itself: if g2 is a child
    // of g1, the result is g1.
    for (brask::Ref<Transform> t1 = g1->get_transform(); t1 != nullptr; t1 = t1->get_parent())
        for (brask::Ref<Transform> t2 = g2->get_transform(); t2 != nullptr; t2 = t2->get_parent())
            if (t1 == t2)
                return t1->get_gameObject();
    return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData* currentPointerData, GameObject* newEnterTarget)
{
    if (currentPointerData->pointerEnter == newEnterTarget)
        return;
    // Example: the pointer moves from B (under A, under R) to C (under R). The common root is R,
    // so B and A get exit events, C gets an enter event and R, still hovered, gets neither.
    brask::Ref<GameObject> commonRoot = FindCommonRoot(currentPointerData->pointerEnter, newEnterTarget);
    // The record keeps the old hover object while the exit and enter events are sent.
    if (currentPointerData->pointerEnter != nullptr)
    {
        for (brask::Ref<Transform> t = currentPointerData->pointerEnter->get_transform(); t != nullptr;
             t = t->get_parent())
        {
            // Without a common root, as when the pointer leaves for empty space, the walk runs to
            // the top and every ancestor gets an exit event.
            if (commonRoot != nullptr && commonRoot->get_transform() == t)
                break;
            ExecuteEvents::Execute(t->get_gameObject(), currentPointerData, ExecuteEvents::get_pointerExitHandler());
        }
    }
    if (brask::Ref<GameObject>(newEnterTarget) != nullptr)
    {
        // Enter events also run from the target upwards, so a child hears of the pointer before
        // its parent does.
        for (brask::Ref<Transform> t = newEnterTarget->get_transform(); t != nullptr; t = t->get_parent())
        {
            brask::Ref<GameObject> go = t->get_gameObject();
            if (commonRoot != nullptr && go == commonRoot)
                break;
            ExecuteEvents::Execute(go.Get(), currentPointerData, ExecuteEvents::get_pointerEnterHandler());
        }
    }
    // A null target is stored too; the next call then finds no common root, sends no exits and
    // sends enter events up the whole chain of its target.
    currentPointerData->pointerEnter = newEnterTarget;
}

void BaseInputModule::Register(brask::ClassBuilder<BaseInputModule>& c)
{
    using Self = BaseInputModule;
    c.Name("KestoEngine.EventSystems", "BaseInputModule", UI::kPackageImage).Flags(BRASK_CLASS_ABSTRACT);
    // Declares the event system as a required companion, since OnEnable looks for it on the same
    // game object.
    AddClassAttribute(c, RequireComponent::New(KestoEngine::TypeOf<EventSystem>()));
    c.Field("m_RaycastResultCache", &Self::m_RaycastResultCache, BRASK_FIELD_FAMILY)
        .Field("m_AxisEventData", &Self::m_AxisEventData, BRASK_FIELD_PRIVATE)
        .Field("m_EventSystem", &Self::m_EventSystem, BRASK_FIELD_PRIVATE)
        .Field("m_BaseEventData", &Self::m_BaseEventData, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_eventSystem", &Self::get_eventSystem)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Abstract<void()>("Process")
        .Method("GetAxisEventData", &Self::GetAxisEventData)
        .Method("GetBaseEventData", &Self::GetBaseEventData)
        .Method("IsPointerOverGameObject", &Self::IsPointerOverGameObject)
        .Method("ShouldActivateModule", &Self::ShouldActivateModule)
        .Method("DeactivateModule", &Self::DeactivateModule)
        .Method("ActivateModule", &Self::ActivateModule)
        .Method("UpdateModule", &Self::UpdateModule)
        .Method("IsModuleSupported", &Self::IsModuleSupported)
        .Method("FindFirstRaycast", &Self::FindFirstRaycast)
        .Method("DetermineMoveDirection", brask::Overload<MoveDirection(float, float)>(&Self::DetermineMoveDirection))
        .Method("DetermineMoveDirection",
                brask::Overload<MoveDirection(float, float, float)>(&Self::DetermineMoveDirection))
        .Method("FindCommonRoot", &Self::FindCommonRoot)
        .Method("HandlePointerExitAndEnter", &Self::HandlePointerExitAndEnter);
}
} // namespace KestoEngine::EventSystems
