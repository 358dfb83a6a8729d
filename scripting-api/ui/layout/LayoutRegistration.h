#pragma once
// Registers the UI package's layout components with the script runtime at start-up.

namespace KestoEngine::UI
{
void RegisterUILayoutScriptingClasses();
}
