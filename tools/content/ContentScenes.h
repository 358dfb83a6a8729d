#pragma once
// The game's start-up scenes as the player loads them, built with the content builders' file
// build: game objects with their transforms and the game's scene behaviours, each behaviour's
// script asset, and the references the scene sets on its behaviours (widgets, boxes, built-in
// tables). The caller has the engine's classes, the script runtime and the game's script classes
// up; the built objects are the caller's to destroy (builders::DestroyBuiltObjects).
//   "Splash":      the first scene: the splash behaviour and, on the patch screen's camera and
//                  panel, the logo with its fade;
//   "UpdatePatch": the patch scene (its behaviour with the two bars, the texts, the heroine, the
//                  screen button, the message-box manager whose notice and two-button boxes it
//                  uses, the server box, the maintenance notice,
//                  the back-key manager and the sound manager) with its built-in text and heroine
//                  tables;
//   "loading":     the scene between full scenes: one behaviour that unloads what the last scene
//                  left and loads the scene asked for, and the picture-tip layout (a tip picture,
//                  the progress bar and its percentage) on the patch screen's look.
#include <functional>
#include <string>
#include <vector>

#include "tools/builders/BuilderRegistry.h"
#include "tools/builders/PlayDataBuilders.h"

namespace content
{
constexpr const char* kSplashScene = "Splash";
constexpr const char* kUpdatePatchScene = "UpdatePatch";
// How long the splash logo fades in, and its size in the screen's units (pixels of a 640-pixel-high
// screen), centred.
constexpr float kSplashLogoFadeSeconds = 1.0f;
constexpr float kSplashLogoSize = 192.0f;
constexpr const char* kLoadingScene = "loading";

void BuildSplashScene(builders::FileBuild& build);
void BuildUpdatePatchScene(builders::FileBuild& build);
void BuildLoadingScene(builders::FileBuild& build);

// The build's levels, the splash first: its scene is the rest of "mainData"; "UpdatePatch" is the
// file "level0", "loading" the file "level1", the match scene "Battle" (BattleScene.h) the file
// "level2", the main menu's sub-scene levels (SubSceneLevels.h, in SubSceneLevelKinds' order)
// the files "level3" on, and the title scene "Login" (LoginScreen.h) the file after them.
const std::vector<std::string>& StartupLevels();
// "mainData" of the game: the settings managers listing StartupLevels (their resource directory
// naming `resources` too), and the splash scene.
void BuildStartupMainData(builders::FileBuild& build, const std::vector<builders::ResourcePath>& resources = {});

// "resources.assets" of the game: the play data's resources, then the prefabs the game loads by
// path (the full-size card, "Prefab/FullSizeCard"); answers the paths of the latter.
std::vector<builders::ResourcePath> BuildGameResources(builders::FileBuild& build);

// The scene file's bytes, laid out for `path`; the built objects are destroyed afterwards.
std::vector<UInt8> SceneFileBytes(const std::function<void(builders::FileBuild&)>& buildScene, const std::string& path);
} // namespace content
