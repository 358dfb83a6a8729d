#pragma once
// KestoEngine.EventSystems.BaseInputModule: the base of the input modules, which turn input into
// UI events for the event system on their game object: hover tracking with enter and exit events,
// move directions, the reused event data.
#include "scripting-api/ui/event-systems/BaseEventData.h"
#include "scripting-api/ui/event-systems/RaycastResult.h"
#include "scripting-api/ui/event-systems/UIBehaviour.h"

namespace KestoEngine::EventSystems
{
class PointerEventData;

class BaseInputModule : public UIBehaviour
{
    BRASK_CLASS(BaseInputModule, UIBehaviour)
public:
    brask::Ref<RaycastResultList> m_RaycastResultCache;
    brask::Ref<AxisEventData> m_AxisEventData;
    brask::Ref<EventSystem> m_EventSystem;
    brask::Ref<BaseEventData> m_BaseEventData;

    void Ctor();
    EventSystem* get_eventSystem() { return m_EventSystem.Get(); }
    void OnEnable() override;
    void OnDisable() override;

    // One frame of input (abstract in the runtime's view).
    virtual void Process() {}
    // The module's axis data, reset and filled; the same object every time.
    virtual AxisEventData* GetAxisEventData(float x, float y, float moveDeadZone);
    // The module's base data, reset; the same object every time.
    virtual BaseEventData* GetBaseEventData();
    virtual bool IsPointerOverGameObject(int32_t pointerId) { return false; }
    virtual bool ShouldActivateModule();
    virtual void DeactivateModule() {}
    virtual void ActivateModule() {}
    virtual void UpdateModule() {}
    virtual bool IsModuleSupported() { return true; }

    // The first candidate with a game object, or an empty result.
    static RaycastResult FindFirstRaycast(RaycastResultList* candidates);
    static MoveDirection DetermineMoveDirection(float x, float y) { return DetermineMoveDirection(x, y, 0.6f); }
    static MoveDirection DetermineMoveDirection(float x, float y, float deadZone);
    // The nearest object that is g1 or one of its ancestors and also g2 or one of its ancestors.
    static GameObject* FindCommonRoot(GameObject* g1, GameObject* g2);
    // Exit events from the old hover object up to the common root, enter events from the new one
    // up to it, then the record's hover object becomes the new one.
    void HandlePointerExitAndEnter(PointerEventData* currentPointerData, GameObject* newEnterTarget);
};
} // namespace KestoEngine::EventSystems
