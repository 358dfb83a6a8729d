#pragma once
// Builders of the player's data folder: "mainData" (the settings managers, the script manager, the
// resource directory and the first scene) and "resources.assets" (the assets scripts load by path).
namespace builders
{
class FileBuild;

// The resource paths of the play data and what each holds (game object first, then assets).
constexpr const char* kMarkerResourcePath = "markers/marker";
constexpr const char* kResourcesFile = "resources.assets";

void BuildMainData(FileBuild& build);
void BuildPlayResources(FileBuild& build);
} // namespace builders
