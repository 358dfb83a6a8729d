#pragma once
// KestoEngine.EventSystems.UIBehaviour: the base of every component of the UI package. Its
// messages are empty here; subclasses override the ones they need.
#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine::EventSystems
{
class UIBehaviour : public ZedaDurerurod
{
    BRASK_CLASS(UIBehaviour, ZedaDurerurod)
public:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Enabled, active and enabled, and on an object active in the hierarchy.
    virtual bool IsActive();
    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnBeforeTransformParentChanged() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnDidApplyAnimationProperties() {}
    virtual void OnCanvasGroupChanged() {}
    virtual void OnCanvasHierarchyChanged() {}
    // The component compares equal to null: its engine object is gone.
    bool IsDestroyed();
};
} // namespace KestoEngine::EventSystems
