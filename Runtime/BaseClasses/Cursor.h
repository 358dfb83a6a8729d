#pragma once
// The cursor manager: the current and the default cursor image with its hot spot.
#include "Runtime/Math/Vector2.h"

class Texture2D;

namespace Cursors
{
// One cursor: its kind (0, an image), the image's instance id and the hot spot.
struct CursorInfo
{
    int kind = 0;
    int textureInstanceID = 0;
    Vector2f hotSpot;
};

// Creates the manager if needed; with a texture, makes it the current and the default cursor.
void InitializeCursors(Texture2D* defaultCursor, Vector2f hotSpot);
// Frees the manager.
void CleanupCursors();

// Queries (null / false while no manager exists).
const CursorInfo* GetCurrentCursor();
const CursorInfo* GetDefaultCursor();
bool HasDefaultCursor();
} // namespace Cursors
