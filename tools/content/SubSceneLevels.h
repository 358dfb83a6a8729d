#pragma once
// The main menu's sub-scene levels, one per kind, as the sub-scene manager loads them by name: the
// root object, named as the level, with the kind's entry card and, under it, the card's screens
// set on the card's screen fields. The root wakes when the level is added to the scene and
// registers with the live manager.
#include <string>
#include <vector>

#include "game/core/SubScenes.h"
#include "tools/builders/BuilderRegistry.h"

namespace content
{
// The kinds that have a level (every kind of the manager's table).
const std::vector<game::eSUBSCENE>& SubSceneLevelKinds();
// The level's path in the build ("Assets/Scenes/SubScenes/{name}.kesto").
std::string SubSceneLevelPath(game::eSUBSCENE kind);
void BuildSubSceneLevel(builders::FileBuild& build, game::eSUBSCENE kind);
} // namespace content
