#pragma once
// KestoEngine.EventSystems.RaycasterManager: the raycasters that are enabled, in the order they
// registered; the event system asks each of them for hits.
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine::EventSystems
{
class BaseRaycaster;

class RaycasterManager : public brask::Object
{
    BRASK_CLASS(RaycasterManager, brask::Object)
public:
    using RaycasterList = System::Collections::Generic::List<brask::Ref<BaseRaycaster>>;

    // Appends the raycaster unless it is listed.
    static void AddRaycaster(BaseRaycaster* baseRaycaster);
    // The live list.
    static RaycasterList* GetRaycasters();
    static void RemoveRaycasters(BaseRaycaster* baseRaycaster);
    // Empties the list (tests).
    static void ResetForTests();

private:
    static brask::StaticRef<RaycasterList> s_Raycasters;
};
} // namespace KestoEngine::EventSystems
