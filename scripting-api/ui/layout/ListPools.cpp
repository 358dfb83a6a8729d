#include "scripting-api/ui/layout/CanvasListPool.h"
#include "scripting-api/ui/layout/ComponentListPool.h"

namespace KestoEngine::UI
{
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
