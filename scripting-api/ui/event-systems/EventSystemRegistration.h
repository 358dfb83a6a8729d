#pragma once
// Makes the UI package's script classes (event system, event data, handler interfaces, input
// modules, raycasters, event trigger, list pools) known to their image "KestoEngine.UI.dll".
namespace KestoEngine::EventSystems
{
void RegisterUIPackageScriptingClasses();
}
