#pragma once
// Builders of the player's data folder: "mainData" (the settings managers, the script manager, the
// resource directory and the first scene), "resources.assets" (the assets scripts load by path) and
// "kesto default resources" (the engine's own resource file).
namespace builders
{
class FileBuild;

// The resource paths of the play data and what each holds (game object first, then assets).
constexpr const char* kMarkerResourcePath = "markers/marker";
constexpr const char* kResourcesFile = "resources.assets";
// The engine's resource file in the data folder, which the player maps "Library/kesto default
// resources" to.
constexpr const char* kBuiltinResourcesFile = "kesto default resources";

void BuildMainData(FileBuild& build);
void BuildPlayResources(FileBuild& build);
// The rows of the engine's built-in resource table whose classes have their engine form: the
// textures (named; their pixels come with the texture's stored form), the error shader and the
// engine's script assets, each under its table's local id. The other shaders, materials, fonts,
// meshes and the GUI skin are left out until they are drawn.
void BuildBuiltinResources(FileBuild& build);
} // namespace builders
