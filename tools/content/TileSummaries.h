#pragma once
// The mode summaries of the lobby's content tiles: under a tile group's "UnLock" face, the
// MatchButtonInfo member of its content with the labels, sprites and controls it fills.
#include "game/core/Chapter.h" // eCONTENT
#include "tools/content/PatchScreen.h"

namespace content
{
// The summary of `content` on `face`, drawn at `depth` (its texts one step in front); with
// `isGameListInfo` it is the one in a list's information panel, with that panel's controls.
void AddTileSummary(SceneObjects& scene, const PatchScreen& screen, GameObject* face, game::eCONTENT content,
                    bool isGameListInfo, int depth);
} // namespace content
