#pragma once
// The tutorial's prefabs as the game's resources hold them under "Prefab/Tutorial/": the overlay
// (four blocks around the hole, its frame and the black mask's panel), the title bar, the atlas
// list of the two illustration atlases, the arrow with its flip-book, the caption (name, text and
// its typewriter), the two card pieces (left, right), the touch catcher, the skip button, the grey
// back, and step 1's select screen: the two characters' sides with their main buttons, the two
// information panels (start button, the three partner slots), each moved by its tween, and the
// screen's TP_CharacterSelect.
#include <vector>

#include "tools/builders/PlayDataBuilders.h"
#include "tools/content/PatchScreen.h"
#include "tools/content/SceneObjects.h"

namespace content
{
// Every tutorial prefab the build stores: its resource path and the path id of its root. Its
// sprites and labels draw with `art`'s atlas and font (the screens' own).
std::vector<builders::ResourcePath> BuildTutorialPrefabs(builders::FileBuild& build, SceneObjects& scene,
                                                         const PatchScreen& art);
} // namespace content
