#pragma once
// The "Battle" scene file: the match scene's tree (BattleSceneTree.h) under the patch screen's
// toolkit root with its event camera, atlas and font; and the battle-log line prefab with a font
// of its own, stored in the game's resources.
#include "tools/builders/BuilderRegistry.h"

namespace content
{
class SceneObjects;

constexpr const char* kBattleLogResourcePath = "Prefab/Battle_New/BattleLog";

void BuildBattleScene(builders::FileBuild& build);
// The line's objects in `scene`, its root first.
void BuildBattleLogPrefab(SceneObjects& scene);
} // namespace content
