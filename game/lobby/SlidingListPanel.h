#pragma once
// The motion the lobby's sliding list panels share (the game list's and the friend grid's): the
// panel waits off the screen's left edge, slides in along its own TweenPosition, and once in
// shows its clipped list, lays out the grid and lets the rows slide in one after another; sliding
// out closes the grid's expansion at once. Each step takes the panel's parts; missing parts are
// skipped.
#include "scripting-api/math/Vector.h"

namespace KestoEngine
{
class Component;
class GameObject;
} // namespace KestoEngine

namespace game::slidinglist
{
// Where a panel waits, off the screen's left edge.
constexpr float c_fStartPosX = -965.0f;
// The list's clip once the panel is in.
constexpr float c_fClipWidth = 700.0f;
constexpr float c_fClipHeight = 410.0f;
// Between one row's slide and the next.
constexpr float c_fRowDelay = 0.03f;

// The panel moved to its waiting x (and to y 0 with `zeroY`); the list's position remembered.
void Start(KestoEngine::Component* panel, KestoEngine::GameObject* listPanel, KestoEngine::Vector3& listPanelPosition,
           bool zeroY);
// The list back at its start, scrolled to the top and hidden until the panel is in.
void ResetList(KestoEngine::GameObject* listPanel, const KestoEngine::Vector3& listPanelPosition);
// Plays the panel's slide forward (the panel's "AfterOpen" called at its end) or backward (no call;
// the grid's expansion closes).
void Open(KestoEngine::Component* panel, KestoEngine::GameObject* grid, bool flag);
// The list shown, the grid laid out, the rows' slides set, the clip set and the expansion opened.
void AfterOpen(KestoEngine::GameObject* listPanel, KestoEngine::GameObject* grid);
// Each row (UIDragPanelContents under the grid, in the order found) slides at its own height and
// depth, c_fRowDelay after the one before.
void RefreshTweens(KestoEngine::GameObject* grid);
} // namespace game::slidinglist
