#include "scripting-api/ui/layout/CanvasListPool.h"
#include "scripting-api/ui/layout/ComponentListPool.h"

namespace KestoEngine::UI
{
BRASK_REGISTER_AT_STARTUP(ComponentListPool)
BRASK_REGISTER_AT_STARTUP(CanvasListPool)
} // namespace KestoEngine::UI

namespace KestoEngine::UI
{
// The classes of this file, for the library's registration list.
void RegisterListPoolsClasses()
{
    brask::ClassOf<ComponentListPool>();
    brask::ClassOf<CanvasListPool>();
}
} // namespace KestoEngine::UI
