#pragma once
#include <cstdint>
// Builders of the player's data folder: "mainData" (the settings managers, the script manager, the
// resource directory and the first scene), "resources.assets" (the assets scripts load by path) and
// "kesto default resources" (the engine's own resource file).
#include <string>
#include <vector>

class MonoManager;

namespace builders
{
class FileBuild;

// The resource paths of the play data and what each holds (game object first, then assets).
constexpr const char* kMarkerResourcePath = "markers/marker";
constexpr const char* kResourcesFile = "resources.assets";
// The prefab the network manager may instantiate across the network ("NetPrefab" in the resources,
// a transform and two network views observing it), under this asset GUID in its prefab table.
constexpr const char* kNetPrefabResourcePath = "network/netprefab";
constexpr uint32_t kNetPrefabGUID[4] = {0x6b65730a, 0x746f0001, 0x6e657470, 0x72656662};
// The engine's resource file in the data folder, which the player maps "Library/kesto default
// resources" to.
constexpr const char* kBuiltinResourcesFile = "kesto default resources";

// A path Resources.Load finds, naming an object of "resources.assets" by its path id.
struct ResourcePath
{
    std::string path;
    int32_t pathID;
};

// The probe build: the managers below with one level, whose scene is the probe behaviour (and with
// the sound option the "Speaker").
void BuildMainData(FileBuild& build);
// The managers of "mainData" (player, input, build, graphics, quality and time settings, the script
// manager, the resource directory and the shader registry) under path ids 1 to 7 and 16 to 18, the
// network manager (with the prefab table), the master-server interface and the navigation layers
// under 19, 20 and 21; the
// build settings list `levels` (the first one's scene is the rest of "mainData", level N + 1 is the
// file "levelN"); the resource directory also names `resources`. The script manager is returned
// for the scene's scripts.
MonoManager* BuildMainDataManagers(FileBuild& build, const std::vector<std::string>& levels,
                                   const std::vector<ResourcePath>& resources = {});
void BuildPlayResources(FileBuild& build);
// The rows of the engine's built-in resource table whose classes have their engine form: the
// textures (named; their pixels come with the texture's stored form), the error shader and the
// engine's script assets, each under its table's local id. The other shaders, materials, fonts,
// meshes and the GUI skin are left out until they are drawn.
void BuildBuiltinResources(FileBuild& build);
} // namespace builders
