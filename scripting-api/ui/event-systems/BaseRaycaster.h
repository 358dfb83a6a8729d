#pragma once
// KestoEngine.EventSystems.BaseRaycaster: the base of the components that hit-test pointers for
// the event system. Registered with RaycasterManager while enabled; each appends its hits to the
// list that EventSystem.RaycastAll sorts.
#include <climits>

#include "scripting-api/ui/event-systems/RaycastResult.h"
#include "scripting-api/ui/event-systems/UIBehaviour.h"

namespace KestoEngine
{
class Camera;
}

namespace KestoEngine::EventSystems
{
class PointerEventData;

class BaseRaycaster : public UIBehaviour
{
    BRASK_CLASS(BaseRaycaster, UIBehaviour)
public:
    // Abstract in the runtime's view; the bodies here stand for no hits and no camera.
    virtual void Raycast(PointerEventData* eventData, RaycastResultList* resultAppendList) {}
    virtual Camera* get_eventCamera() { return nullptr; }
    virtual int32_t get_priority() { return 0; }
    virtual int32_t get_sortOrderPriority() { return INT_MIN; }
    virtual int32_t get_renderOrderPriority() { return INT_MIN; }
    void OnEnable() override;
    void OnDisable() override;
};
} // namespace KestoEngine::EventSystems
