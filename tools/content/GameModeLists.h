#pragma once
// The game-mode lists under the lobby's gameList object, as the "main" scene carries them: on
// each of its children named after a content ("NORMAL", "SPECIAL", "COLOSSEUM", "PVP", "ALLSTAR")
// and "NOTHING", the list component of that content, its clipped
// scroll panel "Panel" with the rows' "Grid" (a UIGrid of 100-unit cells) and the recycling list,
// and its information panel "Info" (a GameListInfo with the TweenPosition it slides in by).
#include <functional>

#include "Runtime/BaseClasses/GameObject.h"

namespace game
{
class MenuContent;
}

namespace content
{
class SceneObjects;
struct PatchScreen;

// What the lobby's scene gives the lists: its screen (the font of the views' labels), the chapter
// row the normal list's recycling list copies, and a maker of the match rows the normal chapter
// view holds (named `name` under `parent`). Without it the views' labels have no font and the
// normal view's slots carry only their row component.
struct GameListArt
{
    const PatchScreen* screen = nullptr;
    GameObject* chapterRow = nullptr;
    std::function<GameObject*(GameObject* parent, const char* name)> matchRow;
    // The content tile shown in the all-star list's information panel (its summary with the
    // panel's controls).
    std::function<game::MenuContent*(GameObject* parent)> listInfoTile;
};

// The lists' names, in content order, "NOTHING" last.
constexpr const char* kGameListNames[] = {"NORMAL", "SPECIAL", "COLOSSEUM", "PVP", "ALLSTAR", "NOTHING"};
// Where the panel stands under its list and what it shows: 700 × 450 units, the first row's centre
// 175 units below the clip's centre (the top row shows whole).
constexpr float kGameListPanelX = 100.0f;
constexpr float kGameListPanelY = 160.0f;
constexpr float kGameListClipWidth = 700.0f;
constexpr float kGameListClipHeight = 450.0f;
constexpr float kGameListClipCentreY = -175.0f;
// The information panel slides in from the left edge to its place.
constexpr float kGameListInfoX = -330.0f;
constexpr float kGameListInfoOutX = -960.0f;
// The views' labels draw over the rows.
constexpr int kGameListTextDepth = 5;

// Fills the children of `gameList` named as above (a child that is missing is made, inactive).
// The normal list's chapter view "GroupMatch" (hidden) holds "NormalMatchInfo" ("Free" with its
// description; "Normal" with the ranking button, the reward line and one "Type{n}" per reward kind)
// and "ListPanel" > "Grid" with the slots "MatchListItem0" to "MatchListItem2".
void BuildGameModeLists(SceneObjects& scene, GameObject* gameList, const GameListArt* art = nullptr);
} // namespace content
