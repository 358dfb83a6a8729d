#include "game/ui-widgets/scenes/InitManager.h"

namespace game
{
void InitManager::Register(brask::ClassBuilder<InitManager>& c)
{
    c.Name("", "InitManager").Method("Awake", &InitManager::Awake);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterInitManagerClasses()
{
    brask::ClassOf<InitManager>();
}
} // namespace game
