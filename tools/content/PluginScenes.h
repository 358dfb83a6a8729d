#pragma once
// The platform test scenes as make-play-data --plugin-scene NAME writes them: a build whose first
// scene is the named one. Each scene is a camera "Main Camera" (cleared to a flat colour; the
// scenes draw only with the immediate-mode GUI) carrying the scene's script, or, for the account
// test application ("AccountApplication"), a first scene holding the account (DovraManager), the
// debug window and the wait animation, then the levels "TitleGuestScene", "TitleUserScene",
// "GameScene", "RequestScene", "ShowDialogScene" and "SocialScene", each a camera with its screen.
// The build's resources are the wait animation's nine textures "progress_1" to "progress_9".
#include <functional>
#include <string>
#include <vector>

#include "tools/builders/BuilderRegistry.h"
#include "tools/builders/PlayDataBuilders.h"

namespace content
{
constexpr const char* kAccountApplication = "AccountApplication";
// The first scenes --plugin-scene knows.
const std::vector<std::string>& PluginSceneNames();
// The camera's clear colour of every test scene.
constexpr float kPluginSceneClear[3] = {0.15f, 0.3f, 0.2f};
// The wait animation's texture n (1 to 9): 8 by 8 pixels of grey n / 10.
float ProgressTextureGrey(int n);

// The resources of a plugin build (the nine textures); their paths for the main data.
std::vector<builders::ResourcePath> BuildPluginResources(builders::FileBuild& build);
// The main data of the build of `name`: the managers listing its levels, and its first scene.
void BuildPluginMainData(builders::FileBuild& build, const std::string& name,
                         const std::vector<builders::ResourcePath>& resources);
// The build's further levels, entry N stored as the file "levelN" (the account application's
// screens; none for a single-plugin scene).
std::vector<std::function<void(builders::FileBuild&)>> PluginLevelFiles(const std::string& name);
} // namespace content
