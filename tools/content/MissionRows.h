#pragma once
// The mission rows and the mission notice prefab, with every child name the mission code finds:
//   a row          "LabelTitle", "LabelDesc", the progress bar "SliderValue" (with "Label"), the
//                  reward kinds "Type" > "Type0".."Type16" (each with its renderer and label, the
//                  card kind's "Card", the stone kind's stone view), "Complete" > "Receive" and
//                  "NotReceive" (the claim button "BtnReceive"), "NotComplete"; CMissionListItem on
//                  the row, set up after its parts
//   the notice     "Prefab/Main/AchievementPopup": the flag "GroupFlag" (its move tween and
//                  "LabelInfo"), "LabelDesc", the background "SprBack", the title "SprText" (its
//                  fade), the title effect "TwPosText" (its move and scale tweens), and the
//                  full-screen touch area "TouchScreen"
#include "tools/content/PatchScreen.h"
#include "tools/content/SceneObjects.h"

namespace game
{
class CMissionListItem;
}

namespace content
{
constexpr const char* kAchievementPopupResourcePath = "Prefab/Main/AchievementPopup";

// A row on `row`; with `art` it is drawn in the screens' atlas and font, else its widgets are bare.
game::CMissionListItem* BuildMissionRow(SceneObjects& scene, GameObject* row, const PatchScreen* art = nullptr);
// The notice prefab as a root object in the screens' look of `art`.
GameObject* BuildAchievementPopupPrefab(SceneObjects& scene, const PatchScreen& art);
} // namespace content
