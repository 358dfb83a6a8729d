#pragma once
// A recycling scroll list for the game UI tests, the player's acceptance and the benchmarks: a
// clipped panel carrying a UIDraggablePanel2, an item template (an item component with a sprite
// the size of one cell under it) and data objects (distinct strings "data N"). Needs the engine's
// classes and the toolkit's script classes registered.
#include <cstdint>

#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UIPanel;
}

namespace testscrolllist
{
struct ScrollListSpec
{
    game::UIDraggablePanel2::EArrangement arrangement = game::UIDraggablePanel2::EArrangement::Vertical;
    int32_t lineCount = 1;
    // The clip rectangle: centre x, centre y, width, height.
    KestoEngine::Vector4 clip{0, 0, 100, 400};
    KestoEngine::Vector2 cell{100, 100};
    int32_t dataCount = 50;
    // The item component of the template, a class derived from UIScrollListItemBase (none: the base).
    BraskClass* itemClass = nullptr;
    // A box collider on the template's root of this size (none when zero).
    KestoEngine::Vector3 collider{0, 0, 0};
    KestoEngine::GameObject* parent = nullptr;
};

struct ScrollList
{
    zunda::UIPanel* panel = nullptr;
    game::UIDraggablePanel2* list = nullptr;
    KestoEngine::GameObject* prefab = nullptr;
};

// The panel's objects are active and the list's Awake has run; its Start and Init are left to the
// caller. The template sits at the root (or under `parent`), away from the panel.
ScrollList MakeScrollList(const ScrollListSpec& spec);
// The data object "data N" (a new string each call).
brask::Object* NewData(int32_t n);
} // namespace testscrolllist
