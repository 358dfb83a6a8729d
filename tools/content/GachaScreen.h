#pragma once
// The "Gacha" level: the card SubScene_Gacha and its screen GachaScenePanel with the two tab
// switches and pages "RareTab" and "FriendTab" (each a GachaSceneTab with its banners, page dots,
// one-draw and ten-draw buttons, the moving-buttons tween and the end-time bar; six banners on the
// rare tab, one on the friend tab), the pity gauge "PatPat" with three lit objects and its help
// popup, the card list box, the voice popup prefab, and the performance page "PerformPage": the
// sky with its meteors, the ground, 11 balls with 11 start and 11 landing points, the steam and
// splash effects, the tap prompt with its two fades, and the result popup with 11 card places and
// the single place.
#include "scripting-api/math/Shapes.h"
#include "tools/content/SceneObjects.h"

namespace content
{
// The colour of the pity gauge's lit marks.
inline const KestoEngine::Color kPatPatLitColour(1.0f, 0.8f, 0.1f, 1.0f);
void BuildGachaCard(SceneObjects& scene, GameObject* root);
} // namespace content
