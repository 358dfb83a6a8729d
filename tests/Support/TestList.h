#pragma once
// A scrolling list for the toolkit's tests and benchmarks: a clipped panel carrying a draggable
// panel, and under it a "Grid" object whose direct children are the items, sprites of a given size
// stacked downwards (or rightwards) from the clip rectangle's top-left corner. Needs the engine's
// classes and the toolkit's script classes registered.
#include <cstdint>
#include <vector>

#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/Brask.h"
#include "zunda/UIDrawCall.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UIAtlas;
class UIDraggablePanel;
class UIPanel;
class UISprite;
} // namespace zunda

namespace testlist
{
struct List
{
    zunda::UIPanel* panel = nullptr;
    zunda::UIDraggablePanel* drag = nullptr;
    KestoEngine::GameObject* grid = nullptr;
    std::vector<zunda::UISprite*> items;
};

struct ListSpec
{
    int32_t count = 10;
    KestoEngine::Vector2 itemSize{100, 50};
    KestoEngine::Vector2 clipSize{200, 200};
    zunda::UIDrawCall::Clipping clipping = zunda::UIDrawCall::Clipping::HardClip;
    KestoEngine::Vector2 softness{0, 0};
    bool horizontal = false;
    // With an atlas each item shows that sprite.
    zunda::UIAtlas* atlas = nullptr;
    const char* spriteName = nullptr;
    KestoEngine::GameObject* parent = nullptr;
    // A class derived from UIDraggablePanel to use instead of it (none: UIDraggablePanel).
    BraskClass* dragClass = nullptr;
};

// The list's objects are active and their Awake has run; Start is left to the caller.
List MakeList(const ListSpec& spec);
} // namespace testlist
