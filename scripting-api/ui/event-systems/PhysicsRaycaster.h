#pragma once
// KestoEngine.EventSystems.PhysicsRaycaster and Physics2DRaycaster: hit-test pointers against the
// 3D and the 2D colliders through the camera of their game object (the main camera when it has
// none), in the layers of the camera's culling mask and the event mask.
#include "scripting-api/ui/event-systems/BaseRaycaster.h"

namespace KestoEngine::EventSystems
{
class PhysicsRaycaster : public BaseRaycaster
{
    BRASK_CLASS(PhysicsRaycaster, BaseRaycaster)
public:
    static constexpr int32_t kNoEventMaskSet = -1;
    brask::Ref<Camera> m_EventCamera;
    int32_t m_EventMask;

    void Ctor() { m_EventMask = kNoEventMaskSet; }
    Camera* get_eventCamera() override;
    virtual int32_t get_depth();
    int32_t get_finalEventMask();
    int32_t get_eventMask() const { return m_EventMask; }
    void set_eventMask(int32_t value) { m_EventMask = value; }
    void Raycast(PointerEventData* eventData, RaycastResultList* resultAppendList) override;
};

class Physics2DRaycaster : public PhysicsRaycaster
{
    BRASK_CLASS(Physics2DRaycaster, PhysicsRaycaster)
public:
    void Ctor() { PhysicsRaycaster::Ctor(); }
    void Raycast(PointerEventData* eventData, RaycastResultList* resultAppendList) override;
};
} // namespace KestoEngine::EventSystems
