#include "scripting-api/ui/layout/ScriptUiLayoutClasses.h"

// Each source file of the library lists its own classes at its end.
namespace KestoEngine::UI
{
void RegisterListPoolsClasses();
} // namespace KestoEngine::UI

void KestoEngine::RegisterScriptUiLayoutClasses()
{
    ::KestoEngine::UI::RegisterListPoolsClasses();
}
