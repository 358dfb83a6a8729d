#pragma once
// The lobby's league views as the "main" scene carries them: the league ranking popup (inactive,
// with one row per place and the names its rows find), the opening effect's prefab (three stages,
// the banner's and the chapter bar's tween chains, the icon, flashes, stars and fragments), and
// the colosseum's season reward table on the colosseum list's "SeasonRewardPopup".
#include "Runtime/BaseClasses/GameObject.h"

namespace game
{
class MatchRankingPopup;
}

namespace content
{
class SceneObjects;
struct PatchScreen;

// Rows of the ranking popup: the player and the chapter's three rivals.
constexpr int kRankingRows = 4;
// Rows of the season reward table.
constexpr int kColosseumRewardRows = 6;

game::MatchRankingPopup* BuildMatchRankingPopup(SceneObjects& scene, const PatchScreen& screen, GameObject* parent);
// The prefab (under the hidden prefabs' object): a LeagueOpenEffect on its root.
GameObject* BuildLeagueOpenEffectPrefab(SceneObjects& scene, const PatchScreen& screen, GameObject* prefabs);
// Fills `popup` (the inactive "SeasonRewardPopup"); without a screen its labels have no font.
void BuildColosseumRewardPopup(SceneObjects& scene, const PatchScreen* screen, GameObject* popup);
} // namespace content
