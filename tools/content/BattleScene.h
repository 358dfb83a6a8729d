#pragma once
// The "Battle" scene file: the match scene's tree (BattleSceneTree.h) under the patch screen's
// toolkit root with its event camera, atlas and font; the battle-loading screen; and the battle-log line prefab with a
// font of its own, stored in the game's resources.
#include "tools/builders/BuilderRegistry.h"

namespace content
{
class SceneObjects;
struct PatchScreen;

constexpr const char* kBattleLogResourcePath = "Prefab/Battle_New/BattleLog";

void BuildBattleScene(builders::FileBuild& build);
// The "BattleLoading" scene file: the battle-loading screen's tree (BattleLoadingTree.h) under the
// patch screen's toolkit root with its event camera, atlas and font.
void BuildBattleLoadingScene(builders::FileBuild& build);
// The line's objects in `scene`, its root first.
void BuildBattleLogPrefab(SceneObjects& scene);
// The battle menu and lose popups (tools/content/MatchEndTree.h) over the screens' atlas and font
// `art` holds (BuildLevelArt, once for the file); each returns the path id of its root.
SInt32 BuildBattleMenuPopupPrefab(builders::FileBuild& build, SceneObjects& scene, const PatchScreen& art);
SInt32 BuildBattleLosePopupPrefab(builders::FileBuild& build, SceneObjects& scene, const PatchScreen& art);
SInt32 BuildBattleGuidePopupPrefab(builders::FileBuild& build, SceneObjects& scene, const PatchScreen& art);
SInt32 BuildBattleTeamAffectionPopupPrefab(builders::FileBuild& build, SceneObjects& scene, const PatchScreen& art);
// The match clear screen (tools/content/MatchClearTree.h), the same way.
SInt32 BuildBattleClearPopupPrefab(builders::FileBuild& build, SceneObjects& scene, const PatchScreen& art);
// The result and rank-up reward popups (tools/content/MatchResultTree.h), the same way.
SInt32 BuildBattleResultPopupPrefab(builders::FileBuild& build, SceneObjects& scene, const PatchScreen& art);
SInt32 BuildRankUpRewardPopupPrefab(builders::FileBuild& build, SceneObjects& scene, const PatchScreen& art);
} // namespace content
