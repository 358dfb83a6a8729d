#pragma once
// The colosseum list's panel under the lobby's "COLOSSEUM" game list: "ColosseumInfo" (a
// GameListColosseumInfo, inactive until the list opens) with its title bar, next battle, ranking and
// season areas and their buttons, and the list's inactive "SeasonRewardPopup".
#include "Runtime/BaseClasses/GameObject.h"

namespace game
{
class GameListCOLOSSEUM;
}

namespace content
{
class SceneObjects;
struct PatchScreen;

// The season reward table's labels take the screen's font when one is given.
void BuildColosseumPanel(SceneObjects& scene, GameObject* listObj, game::GameListCOLOSSEUM* list,
                         const PatchScreen* screen = nullptr);
// A tap area of `w` × `h` units on `go` that sends `function` to `receiver`.
void Button(SceneObjects& scene, GameObject* go, GameObject* receiver, const char* function, float w = 160,
            float h = 60);
} // namespace content
