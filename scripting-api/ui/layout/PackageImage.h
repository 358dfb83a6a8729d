#pragma once
// The script image of the engine's UI package (event system, input modules, raycasters, list
// pools): the package's classes register into it and the script manager lists it after the
// engine's own image.
namespace KestoEngine::UI
{
inline const char* const kPackageImage = "KestoEngine.UI.dll";
} // namespace KestoEngine::UI
