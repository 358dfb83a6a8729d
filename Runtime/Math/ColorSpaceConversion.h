#pragma once

// The colour space the player runs in: 0 gamma, 1 linear; -1 when no player settings exist.
enum ColorSpace
{
    kUninitializedColorSpace = -1,
    kGammaColorSpace = 0,
    kLinearColorSpace = 1,
};

// The player settings' validated colour space, or kUninitializedColorSpace when no player
// settings object exists.
ColorSpace GetActiveColorSpace();

// The player settings install the query when they load and remove it (null) when destroyed,
// so this library does not depend on them.
typedef ColorSpace (*ActiveColorSpaceQuery)();
void SetActiveColorSpaceQuery(ActiveColorSpaceQuery query);
