#pragma once
// The engine side of the game's recycling list acceptance: in the running player's world, a
// vertical UIDraggablePanel2 (one line, clip centre (0, 0), 100 x 400, cells of 100, items
// without colliders) over data objects, filled by Init and scrolled by MoveRelative; what its
// pooled items show. Neutral header: neither the shell's nor the engine's headers.
#include <string>
#include <vector>

namespace gamelistaccept
{
struct ItemView
{
    std::string name;
    int index = -1;
    bool destroyable = false;
};

// Builds the list over `dataCount` data objects (its Start is left to the player); false, with the
// reason in `error`, when a part could not be made.
bool BuildList(int dataCount, std::string& error);
// The list's Init without callback or create function.
void InitList();
// The pooled items in pool order, and how many Init made.
std::vector<ItemView> Items();
int MakeItemCount();
// Whether the spring Init started still runs.
bool SpringRunning();
void MoveRelative(float x, float y);
// The messages the player and the list's spring send the list and its items by name resolve.
void ExpectMessagesResolve();
// Destroys the objects made here.
void RemoveList();
} // namespace gamelistaccept
