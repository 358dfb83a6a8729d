#pragma once
// Registers the UI package's controls with the script runtime at start-up.

namespace KestoEngine::UI
{
void RegisterUIControlsScriptingClasses();
}
