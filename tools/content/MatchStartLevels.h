#pragma once
// The "matchinfo" and "team_preview" levels and the line-up's thumbnail prefabs, with every child
// name the screens find:
//   matchinfo     the card SubScene_MatchInfo; its screen MainMatchInfo with the titles by
//                 eCHAPTER name (and "HELL"; the "SPECIAL" title with one child per special kind),
//                 the restriction banner "ParentInfo" ("Label", "SprOver", "SprUnder"), the drop
//                 list "PanelDrag" (its "MainMatchInfoDropItem" rows with "SprCard") and its arrows,
//                 the weather, the ace and stadium pictures, and one battle panel per mode
//                 under "ParentBattleInfo" (the mission panel "FREE" with "Star0".."Star2")
//   team_preview  the card SubScene_TeamPreview; its screen MainBattleTeamFormationView with the
//                 pitch ("BG" with "GroundUser", "GroundRival"), the switch buttons "BtnLeft",
//                 "BtnRight", the index dots "Index0".."Index4" with "On", both sides' lines
//                 "POS_0".."POS_3", the ace and support panels with their "Card" trees, the top bar
//                 ("TeamCapacity" with "CapacityIcon", "Icon"), the capacity box, the toggles, the
//                 weather, the comeback badge and the start button; its second screen the black
//                 panel the match start shows
//   thumbnails    "Prefab/Main/CardThumb" (MenuCardThumb) and "Prefab/Main/CardThumbFriend"
//                 (MenuCardThumbFriend): the picture "SprTexCard", the level "LabelLevel", the drag
//                 limits, the glide tween and the tap area
#include "tools/content/SceneObjects.h"

namespace zunda
{
class UIAtlas;
class UIFont;
} // namespace zunda

namespace content
{
constexpr const char* kCardThumbResourcePath = "Prefab/Main/CardThumb";
constexpr const char* kCardThumbFriendResourcePath = "Prefab/Main/CardThumbFriend";
// The moving thumbnail's glow flip-book in the screens' atlas: its notice blinks at frames 4 and 7.
constexpr const char* kThumbMovingFramePrefix = "thumbMoving_";
constexpr int kThumbMovingFrames = 8;
// A thumbnail's card picture: inside its frame (90 by 94 units, a rim of 12 round the picture). The
// frame is a hollow rim, so the screens' atlas that draws it, the corner badges and the rarity stars
// (which lie over the picture's lower edge) can draw after the picture: its atlas's draw call
// stands nearer the camera than the picture's, and the card's texts' nearer still.
constexpr float kThumbPictureWidth = 66, kThumbPictureHeight = 70, kThumbPictureInFront = -1;
constexpr float kThumbFrameWidth = 90, kThumbFrameHeight = 94;
constexpr float kThumbMarksInFront = 2 * kThumbPictureInFront;
constexpr float kThumbTextsInFront = 3 * kThumbPictureInFront;
// The heights of the player's lines, forwards at the top; the rival's mirror them.
constexpr float kTeamPreviewLineY[4] = {150.0f, 50.0f, -50.0f, -150.0f};

void BuildMatchInfoCard(SceneObjects& scene, GameObject* root);
void BuildTeamPreviewCard(SceneObjects& scene, GameObject* root);
// A thumbnail prefab as a root object; `support` makes the support card's kind.
// `atlas` (the screens' atlas) draws the thumbnail's card frame, so that a line-up shows before
// the card pictures are loaded and where a card has none.
GameObject* BuildCardThumbPrefab(SceneObjects& scene, bool support, zunda::UIAtlas* atlas, zunda::UIFont* font);
} // namespace content
