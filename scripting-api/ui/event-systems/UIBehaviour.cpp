#include "scripting-api/ui/event-systems/UIBehaviour.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/ui/event-systems/BaseRaycaster.h"
#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::EventSystems
{
bool UIBehaviour::IsActive()
{
    return get_enabled() && get_isActiveAndEnabled() && get_gameObject()->get_activeInHierarchy();
}

bool UIBehaviour::IsDestroyed()
{
    return brask::Ref<UIBehaviour>(this) == nullptr;
}

void UIBehaviour::Register(brask::ClassBuilder<UIBehaviour>& c)
{
    using Self = UIBehaviour;
    c.Name("KestoEngine.EventSystems", "UIBehaviour", UI::kPackageImage)
        .Flags(BRASK_CLASS_ABSTRACT)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("Start", &Self::Start)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("IsActive", &Self::IsActive)
        .Method("OnRectTransformDimensionsChange", &Self::OnRectTransformDimensionsChange)
        .Method("OnBeforeTransformParentChanged", &Self::OnBeforeTransformParentChanged)
        .Method("OnTransformParentChanged", &Self::OnTransformParentChanged)
        .Method("OnDidApplyAnimationProperties", &Self::OnDidApplyAnimationProperties)
        .Method("OnCanvasGroupChanged", &Self::OnCanvasGroupChanged)
        .Method("OnCanvasHierarchyChanged", &Self::OnCanvasHierarchyChanged)
        .Method("IsDestroyed", &Self::IsDestroyed);
}
} // namespace KestoEngine::EventSystems

namespace KestoEngine::EventSystems
{
// The classes of this file, for the library's registration list.
void RegisterUIBehaviourClasses()
{
    brask::ClassOf<UIBehaviour>();
}
} // namespace KestoEngine::EventSystems
