#pragma once
// Start-up of the immediate-mode GUI's script family: the native bodies before the runtime starts,
// the classes once it runs; and the tests' hooks over its process-wide state.
namespace KestoEngine
{
class GUISkin;

void RegisterImguiInternalCalls();
void RegisterImguiScriptingClasses();

// Tests: the skin GUIUtility.GetDefaultSkin answers instead of the built-in one (null: built-in).
void SetDefaultSkinForTests(GUISkin* skin);
// Tests: every static of the family (event, styles, skin, GUI, state objects, layout caches) back
// to its first value.
void ResetImguiStaticsForTests();
} // namespace KestoEngine
