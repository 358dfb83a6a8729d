#pragma once
// The names and texts of resources, so far the loading tips.
#include <cstdint>

#include "stand-ins/brask/Brask.h"

namespace game
{
class ResourceManager
{
public:
    // The text of the key "lt_tip_{0:d4}" (tip 7 is the key lt_tip_0007).
    static brask::String* GetLoadingTip(int32_t idx);
};
} // namespace game
