#pragma once
// The scene of the toolkit's examples on the patch screen's look (960 × 640 root units, origin at
// the screen's centre), the first scene of `make-play-data --zunda-examples`:
//   "ItemDatabase": the item database (id 0) over the screen's generated atlas, filled at awake by
//                   "ExampleItems" (a sword, a buckler and boots, each with its model);
//   "Storage":      a 4 × 4 storage grid whose top left corner is kStorageLeft, kStorageTop, slots
//                   kStorageSpacing apart, the examples' items in its first places;
//   "Character":    the equipment with a weapon and a shield attachment point, and its two slots
//                   "WeaponSlot" and "ShieldSlot" (kWeaponSlotX/kShieldSlotX, kEquipSlotY);
//   "Cursor":       the cursor, which carries a picked item's icon; "Tooltip" the scene's tooltip;
//   "DragShelf" and "DragContainer": a row of three drag-and-drop items on their shelf's table and
//                   the container (its own table) they can be dropped into, under "DragDropRoot";
//   "Downloaded":   a texture widget with the texture downloader (no address: nothing changes).
// Every slot plays "Grab", "Place" and "Error" sounds from the scene.
#include "tools/builders/BuilderRegistry.h"

namespace content
{
constexpr const char* kExamplesScene = "ZundaExamples";
constexpr float kStorageLeft = -460.0f;
constexpr float kStorageTop = 290.0f;
constexpr int kStorageSpacing = 100;
constexpr int kStoragePadding = 10;
constexpr float kSlotSize = 90.0f;
constexpr float kWeaponSlotX = 140.0f;
constexpr float kShieldSlotX = 340.0f;
constexpr float kEquipSlotY = 20.0f;
constexpr float kCharacterX = 240.0f;
constexpr float kCharacterY = 190.0f;
constexpr float kShelfX = -400.0f;
constexpr float kShelfY = -220.0f;
constexpr float kContainerX = 180.0f;
constexpr float kContainerY = -220.0f;
constexpr float kContainerWidth = 300.0f;
constexpr float kContainerHeight = 120.0f;
constexpr float kDragItemSize = 60.0f;

void BuildExamplesScene(builders::FileBuild& build);
// The main data of the examples' build: the settings managers listing the examples scene alone,
// and that scene.
void BuildExamplesMainData(builders::FileBuild& build);
} // namespace content
