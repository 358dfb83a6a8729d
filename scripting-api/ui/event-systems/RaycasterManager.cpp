/*
 * Holds one static list of raycasters that is created on first use. Adding and removing both reach
 * it through GetRaycasters, so neither needs the list to exist beforehand. AddRaycaster keeps out
 * duplicates.
 */
#include "scripting-api/ui/event-systems/RaycasterManager.h"

#include "scripting-api/ui/event-systems/BaseRaycaster.h"
#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::EventSystems
{
brask::StaticRef<RaycasterManager::RaycasterList> RaycasterManager::s_Raycasters;

RaycasterManager::RaycasterList* RaycasterManager::GetRaycasters()
{
    // This test also matters after ResetForTests, which sets the reference to null: the next call
    // builds a new list, and a list pointer kept from before the reset is no longer the one in
    // use.
    if (s_Raycasters.Get() == nullptr)
        s_Raycasters = RaycasterList::New();
    return s_Raycasters.Get();
}

void RaycasterManager::AddRaycaster(BaseRaycaster* baseRaycaster)
{
    RaycasterList* raycasters = GetRaycasters();
    // Adding A, B and then A again leaves A, B: the repeated call neither duplicates A nor moves
    // it to the end.
    if (raycasters->Contains(baseRaycaster))
        return;
    raycasters->Add(baseRaycaster);
}

void RaycasterManager::RemoveRaycasters(BaseRaycaster* baseRaycaster)
{
    RaycasterList* raycasters = GetRaycasters();
    // Removing a raycaster that is not listed changes nothing, so a second removal is harmless.
    if (!raycasters->Contains(baseRaycaster))
        return;
    raycasters->Remove(baseRaycaster);
}

void RaycasterManager::ResetForTests()
{
    s_Raycasters = nullptr;
}

void RaycasterManager::Register(brask::ClassBuilder<RaycasterManager>& c)
{
    c.Name("KestoEngine.EventSystems", "RaycasterManager", UI::kPackageImage)
        .Flags(BRASK_CLASS_ABSTRACT | BRASK_CLASS_SEALED)
        .StaticField<brask::Ref<RaycasterList>>("s_Raycasters", &s_Raycasters,
                                                BRASK_FIELD_PRIVATE | BRASK_FIELD_INIT_ONLY)
        .Method("AddRaycaster", &RaycasterManager::AddRaycaster)
        .Method("GetRaycasters", &RaycasterManager::GetRaycasters)
        .Method("RemoveRaycasters", &RaycasterManager::RemoveRaycasters);
}
} // namespace KestoEngine::EventSystems

namespace KestoEngine::EventSystems
{
// The classes of this file, for the library's registration list.
void RegisterRaycasterManagerClasses()
{
    brask::ClassOf<RaycasterManager>();
}
} // namespace KestoEngine::EventSystems
