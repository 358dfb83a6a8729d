#pragma once
// Start-up of the game-object family of the scripting interface.

namespace KestoEngine
{
// Makes the script classes of the family stand for their engine classes (GameObject, Component,
// Transform), so that engine objects of those classes get handles of the right class, and
// registers the attribute classes and AttributeHelperEngine with the runtime. Installs the text of
// Object.ToString that names a script component by its script class.
void RegisterGameObjectScriptingClasses();
} // namespace KestoEngine

// Registers the family's internal calls (game objects, components, transforms, scriptable
// objects). Runs with the other registrations, before the runtime starts.
void RegisterGameObjectFamilyInternalCalls();
