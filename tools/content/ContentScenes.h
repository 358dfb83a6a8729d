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
//   "loading":     the scene between full scenes: the loading screen's behaviour with, on the
//                  patch screen's look, the match background and the title's four backgrounds
//                  behind, the picture-tip layout (four tip pictures, the bar and its percentage)
//                  and the hidden character-tip layout (picture, rarity stars, name, line, bar and
//                  percentage);
//   "Login":       the title and login screen (LoginScreen.h);
//   "main":        the lobby (MainScreen.h).
#include <functional>
#include <string>
#include <vector>

#include "tools/builders/BuilderRegistry.h"
#include "tools/builders/PlayDataBuilders.h"
#include "tools/content/LoginScreen.h"

namespace content
{
constexpr const char* kSplashScene = "Splash";
constexpr const char* kUpdatePatchScene = "UpdatePatch";
// How long the splash logo fades in, and its size in the screen's units (pixels of a 640-pixel-high
// screen), centred.
constexpr float kSplashLogoFadeSeconds = 1.0f;
constexpr float kSplashLogoSize = 192.0f;
constexpr const char* kLoadingScene = "loading";
constexpr const char* kMainScene = "main";

// The patch scene's built-in texts (a text table document), which the design data's texts join.
std::string SceneTextXml();
void BuildSplashScene(builders::FileBuild& build);
void BuildUpdatePatchScene(builders::FileBuild& build);
void BuildLoadingScene(builders::FileBuild& build);

// One level of the build after the splash: its path in the build and the builder of its scene.
struct StartupLevel
{
    std::string path;
    std::function<void(builders::FileBuild&)> build;
};
// The build's levels after the splash, entry N stored as the file "levelN": "UpdatePatch",
// "loading", the match scene "Battle" (BattleScene.h), the main menu's sub-scene levels
// (SubSceneLevels.h, in SubSceneLevelKinds' order), the title scene "Login" (LoginScreen.h), "main" and
// the battle-loading screen "BattleLoading" (BattleScene.h).
const std::vector<StartupLevel>& StartupLevelFiles();
// The build's level paths, the splash first (its scene is the rest of "mainData"), then
// StartupLevelFiles' in order.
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
