/*
 * Holds the cursor state in one heap object that InitializeCursors creates and CleanupCursors
 * frees. The queries hand out pointers into that object, so a caller must not keep them past the
 * clean-up.
 */
#include "Runtime/BaseClasses/Cursor.h"

#include <map>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Graphics/PlaceholderClasses.h"

namespace Cursors
{
namespace
{
struct CursorManager
{
    CursorInfo current;
    CursorInfo defaultCursor;
    std::map<int, CursorInfo> cursors; // further cursors by texture instance id; none in the player
    bool defaultKnown = false;
};

CursorManager* gCursorManager = nullptr;
} // namespace

void InitializeCursors(Texture2D* defaultCursor, Vector2f hotSpot)
{
    // A repeated call keeps the existing manager, and without a texture it also leaves the cursors
    // already set unchanged.
    if (gCursorManager == nullptr)
        gCursorManager = KESTO_NEW(CursorManager, kMemDefault)();
    if (defaultCursor == nullptr)
        return;
    CursorInfo info;
    info.kind = 0;
    info.textureInstanceID = defaultCursor->GetInstanceID();
    info.hotSpot = hotSpot;
    gCursorManager->current = info;
    gCursorManager->defaultCursor = info;
    gCursorManager->defaultKnown = true;
}

void CleanupCursors()
{
    KESTO_DELETE(gCursorManager, kMemDefault);
    gCursorManager = nullptr;
}

const CursorInfo* GetCurrentCursor()
{
    return gCursorManager != nullptr ? &gCursorManager->current : nullptr;
}
const CursorInfo* GetDefaultCursor()
{
    return gCursorManager != nullptr ? &gCursorManager->defaultCursor : nullptr;
}
bool HasDefaultCursor()
{
    // A manager made without a texture has a default cursor record, but only this flag tells that
    // it was set.
    return gCursorManager != nullptr && gCursorManager->defaultKnown;
}
} // namespace Cursors
