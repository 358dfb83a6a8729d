#pragma once
// The PvP sub-scene's level: the information screen (GameListLEAGUEInfo) with its league page
// (the bracket of sixteen with its connector lines, the popup parent), its arena page (the
// player's panel, three opponent entries, the popup parent), and its inactive popup prefabs
// (ranking, league result, away wins, promotion, reward information, globe shop, streak).
#include "Runtime/BaseClasses/GameObject.h"

namespace content
{
class SceneObjects;

// The sub-scene's card (SubScene_PVP) on `root` with its title bar and screen under it.
void BuildPvpCard(SceneObjects& scene, GameObject* root);
} // namespace content
