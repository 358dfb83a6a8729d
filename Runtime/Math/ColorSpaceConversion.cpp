/*
 * Forwards colour space requests to an installed callback, so each call gets its current answer
 * rather than a stored one.
 */
#include "Runtime/Math/ColorSpaceConversion.h"

static ActiveColorSpaceQuery s_ActiveColorSpaceQuery = nullptr;

ColorSpace GetActiveColorSpace()
{
    if (s_ActiveColorSpaceQuery == nullptr)
        return kUninitializedColorSpace;
    return s_ActiveColorSpaceQuery();
}

void SetActiveColorSpaceQuery(ActiveColorSpaceQuery query)
{
    s_ActiveColorSpaceQuery = query;
}
