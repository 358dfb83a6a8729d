#pragma once
// The lobby scene "main" as the player loads it, on the patch screen's look: the controller
// MenuMain on the object "MenuMain" with everything its fields name. The dragged strip of three
// pages ("0", "1", "2", each a flat picture of its own colour) under a clipped panel one screen
// wide; the page roots page1 to page3; the three menu groups and the two arrows, each with its
// slide; the navigation bar with its named texts and gauges; the battle page's content-button row
// with its button prefab (its lock and, per content, a group with Lock and UnLock); the
// sub-contents background and the event banner; `gameList` with its six named lists (hidden until
// one opens) and the list information's slide; the chapter and match row templates with their
// rows' behaviours and every child those find by name (hidden prefabs, as the content button); the main
// page's character and the heroine with her face over the day and night backgrounds; the shop and
// card-manage sub-menus; and the message-box tree. The back key's and the sound's managers come
// with the patch scene and live across scenes, so this scene holds none of its own.
#include "tools/builders/BuilderRegistry.h"

namespace content
{
// The lobby's page width and the content buttons' spacing, in the screen's units.
constexpr float kLobbyPageWidth = 1136;
constexpr float kLobbyPageHeight = 640;
// The page arrows' size, square.
constexpr float kLobbyArrowSize = 56;
// The names of the six lists under gameList, in the contents' order.
constexpr const char* kLobbyGameLists[] = {"NORMAL", "SPECIAL", "COLOSSEUM", "PVP", "ALLSTAR", "NOTHING"};

void BuildMainScene(builders::FileBuild& build);
} // namespace content
