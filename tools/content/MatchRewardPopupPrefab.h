#pragma once
// The lobby's result popup as the "main" scene carries it: a hidden prefab (MainMatchRewardPopup)
// with one child per chapter kind under "ParentMatchType" (the "NORMAL" one with a child per story
// mode), the match name, the result sprite, the counted experience and gold, the reward row
// "ParentRewardList" and the OK button; and the row's item prefab (MainMatchRewardItem) with its
// four kinds "CARD", "ITEM", "GP" and "BOSS".
#include "Runtime/BaseClasses/GameObject.h"

namespace content
{
class SceneObjects;
struct PatchScreen;

// Where the popup's pieces sit (root units, the popup's centre at the origin).
constexpr float kRewardPopupRowY = -40.0f;
constexpr float kRewardPopupOkY = -125.0f;

// Builds both prefabs under `prefabs` and returns the popup's (inactive: the popup queue shows it).
GameObject* BuildMainMatchRewardPopupPrefab(SceneObjects& scene, const PatchScreen& screen, GameObject* prefabs);
} // namespace content
