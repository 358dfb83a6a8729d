#pragma once
// VornStoneListUIContentData, least form: a stone's marks in the stone list (its place number,
// deployed and used marks, the list entry showing it), until the stone list exists.
#include <cstdint>

#include "stand-ins/brask/Brask.h"

namespace game
{
class VornStoneListUIContentData : public brask::Object
{
    BRASK_CLASS(VornStoneListUIContentData, brask::Object)
public:
    // Fresh marks: place number 0, not deployed, not used, no list entry.
    static VornStoneListUIContentData* New() { return brask::NewObject<VornStoneListUIContentData>(); }

    int32_t SelectNum;
    bool IsDeployed;
    bool IsUsed;
    brask::Ref<brask::Object> ListItem;
};
} // namespace game
