#pragma once
// The float and half-float path of Surface::BlitImage: conversions between integer and float
// layouts, copies between float and half layouts, and bilinear scaling of 128-bit float pixels.
// Every conversion and copy covers the common top-left area of the two surfaces.
#include "External/Quillon/src/qlcore/surface.h"

namespace qlcore
{
// Integer source into a float or half destination (bytes become value × 1/255).
void BlitIntegerToFloatInternal(Surface& destination, const Surface& source);
// Float or half source into an integer destination (values clamp to 0..1, then round to bytes).
void BlitFloatToIntegerInternal(Surface& destination, const Surface& source);
// Float or half into float or half of the same size; false when the kinds have no copy.
bool BlitCopyFloatInternal(Surface& destination, const Surface& source);
// Bilinear scaling between two equal 128-bit float layouts; reports the error and returns false
// (destination unchanged) for anything else.
bool BlitBilinearFloatInternal(Surface& destination, const Surface& source);
} // namespace qlcore
