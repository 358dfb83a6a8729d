/*
 * Keeps RaycasterManager's list in step with the enabled raycasters, and EventSystem::RaycastAll
 * walks that list to collect hits. A subclass that overrides OnEnable or OnDisable has to call
 * these versions, or it is not added to the list or not taken out of it.
 */
#include "scripting-api/ui/event-systems/BaseRaycaster.h"

#include "scripting-api/rendering/Camera.h"
#include "scripting-api/ui/event-systems/BaseInputModule.h"
#include "scripting-api/ui/event-systems/EventSystem.h"
#include "scripting-api/ui/event-systems/PointerEventData.h"
#include "scripting-api/ui/event-systems/RaycasterManager.h"
#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::EventSystems
{
void BaseRaycaster::OnEnable()
{
    UIBehaviour::OnEnable();
    RaycasterManager::AddRaycaster(this);
}

void BaseRaycaster::OnDisable()
{
    RaycasterManager::RemoveRaycasters(this);
    UIBehaviour::OnDisable();
}

void BaseRaycaster::Register(brask::ClassBuilder<BaseRaycaster>& c)
{
    using Self = BaseRaycaster;
    // The sort and render order priorities have equal defaults, so raycasters that override
    // neither tie on both and EventSystem::RaycastComparer moves on to the keys of the hits.
    c.Name("KestoEngine.EventSystems", "BaseRaycaster", UI::kPackageImage)
        .Flags(BRASK_CLASS_ABSTRACT)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Abstract<void(PointerEventData*, RaycastResultList*)>("Raycast")
        .Abstract<Camera*()>("get_eventCamera")
        .Method("get_priority", &Self::get_priority)
        .Method("get_sortOrderPriority", &Self::get_sortOrderPriority)
        .Method("get_renderOrderPriority", &Self::get_renderOrderPriority);
}
} // namespace KestoEngine::EventSystems
