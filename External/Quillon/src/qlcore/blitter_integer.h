#pragma once
// The integer pixel converters behind Surface::BlitImage. A Blitter is built on the stack for one
// blit from the destination layout, the source layout and a blit kind; it chooses one row routine
// (specialised for the named layouts of surface.h, generic shift-and-mask otherwise) and, for the
// generic routines, the per-channel entries. The caller walks the rows and calls the routine once
// per destination row.
#include <cstdint>

#include "External/Quillon/src/qlcore/surface.h"

namespace qlcore
{
// Bits of the blit kind.
enum BlitKind
{
    kBlitKindScale = 1,
    kBlitKindConvert = 2,
    kBlitKindBilinear = 4,
};

// One destination row for a routine call. Positions are 16.16 fixed point.
struct InnerInfo
{
    uint8_t* dst = nullptr;
    const uint8_t* src = nullptr;
    const uint8_t* src2 = nullptr; // the source row below (bilinear)
    int32_t count = 0;
    uint32_t ustart = 0;
    uint32_t ustep = 0;
    uint32_t vfrac = 0;  // 0-65535: the fraction of the source row position (bilinear)
    int32_t srcLast = 0; // the last source column: bilinear reads clamp their right neighbour to it
};

// How one channel of a source pixel p reaches its target: ((p >> right) << left) & mask.
struct ChannelEntry
{
    int32_t left = 0;
    int32_t right = 0;
    uint32_t mask = 0;

    uint32_t Apply(uint32_t p) const { return ((p >> right) << left) & mask; }
};

class Blitter;
typedef void (*InnerFunc)(const Blitter& blitter, const InnerInfo& info);

class Blitter
{
public:
    Blitter(const PixelFormat& dst, const PixelFormat& src, int kind);

    bool HasRoutine() const { return routine != nullptr; }
    void Run(const InnerInfo& info) const { routine(*this, info); }

    ChannelEntry red;
    ChannelEntry green;
    ChannelEntry blue;
    ChannelEntry alpha;
    ChannelEntry intensity;
    uint32_t alphaFill = 0;
    PixelFormat dstFormat;
    PixelFormat srcFormat;
    int kind = 0;
    InnerFunc routine = nullptr;
};

// 16.16 start and step of bilinear scaling over source size s and destination size n: shrinking
// samples the centres of the destination pixels; enlarging maps the first and last destination
// pixels onto the first and last source pixels.
void BilinearScaleWalk(int s, int n, uint32_t& start, uint32_t& step);
// Fills the grey-scale weight table once; BlitImage and ClearImage call it.
void InitializeGreyWeights();
// trunc(r × 0.299) + trunc(g × 0.587) + trunc(b × 0.114), each in single precision.
uint32_t GreyValue(uint32_t r, uint32_t g, uint32_t b);
// The channel rule: moves the bits of source mask s into destination mask d keeping top bits.
ChannelEntry MakeChannelEntry(uint32_t sourceMask, uint32_t destinationMask);
// Moves an 8-bit value into an intensity mask.
ChannelEntry MakeIntensityEntry(uint32_t intensityMask);
} // namespace qlcore
