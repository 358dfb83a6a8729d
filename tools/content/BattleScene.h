#pragma once
// The "Battle" scene file: the match scene's tree (BattleSceneTree.h) under the patch screen's
// toolkit root with its event camera, atlas and font.
#include "tools/builders/BuilderRegistry.h"

namespace content
{
void BuildBattleScene(builders::FileBuild& build);
} // namespace content
