#pragma once
// The table of the engine's hook slots whose provider exists: each row names a slot and answers
// whether the player's start-up filled it. Later work that installs a hook adds its row here; a
// row may also check what the installed hook does once the player runs.
#include <vector>

namespace accept
{
struct HookSlot
{
    const char* name;
    bool (*installed)();
};
const std::vector<HookSlot>& HookSlots();
} // namespace accept
