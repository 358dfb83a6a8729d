#pragma once
// The gacha screen as its sub-scene holds it, made in memory for the screen's tests and its
// benchmark: the two tabs with their buttons, the pity gauge, the performance page with its eleven
// balls, start and landing points and prompt, and the result popup with its single card and eleven
// places. Nothing here needs a test framework.
#include <cstdint>

#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
class GachaScenePanel;
class GachaSceneTab;
class GachaPerformPage;
class GachaFinishPopupBehaviour;
} // namespace game

namespace gachatest
{
// The tabs' colour, which the draw request carries.
constexpr int32_t kTabColour = 5;
// The popup's places and the page's balls.
constexpr int kPlaces = 11;

struct GachaScreenTree
{
    game::GachaScenePanel* panel = nullptr;
    game::GachaSceneTab* rare = nullptr;
    game::GachaSceneTab* friends = nullptr;
    game::GachaPerformPage* page = nullptr;
    game::GachaFinishPopupBehaviour* popup = nullptr;
};

// A game object under `parent` (none: a root).
KestoEngine::GameObject* TreeObject(const char* name, KestoEngine::GameObject* parent = nullptr);

// A tween of `duration` seconds on `go`, not running.
template <class T> T* StoppedTween(KestoEngine::GameObject* go, float duration)
{
    T* t = go->AddComponent<T>();
    t->duration = duration;
    t->set_enabled(false);
    return t;
}

// The whole screen, hidden, with its page beside it (the screen hides while the page plays).
GachaScreenTree BuildGachaScreenTree();
} // namespace gachatest
