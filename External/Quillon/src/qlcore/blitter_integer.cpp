// The integer row routines and how a Blitter chooses among them.
//
// Four families, each a function per row: remap (convert), stretch-remap (convert with nearest
// sampling), stretch (nearest sampling, same layout) and bilinear (same layout). Generic members
// are templates over the pixel sizes and read the Blitter's entries; specialised members are
// templates over the named layouts, so every shift and mask is a constant of the instance.
#include "External/Quillon/src/qlcore/blitter_integer.h"

#include <array>
#include <atomic>
#include <cstring>
#include <utility> // std::index_sequence

namespace qlcore
{
namespace
{
// -- Pixels ---------------------------------------------------------------------------------

// Pixels are little-endian integers of 1 to 4 bytes; 3-byte pixels go byte by byte.
template <int N> inline uint32_t ReadPixel(const uint8_t* p)
{
    if constexpr (N == 1)
        return p[0];
    else if constexpr (N == 2)
    {
        // The bytes go through memcpy because a pixel row need not be aligned for a 16-bit or
        // 32-bit load, and a pointer cast would also break the aliasing rules.
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    else if constexpr (N == 3)
        return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
    else
    {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
}

// Keeps the low N bytes of v and drops the rest. The 3-byte case writes exactly three bytes, so
// the next pixel, or whatever follows the row, is left alone.
template <int N> inline void WritePixel(uint8_t* p, uint32_t v)
{
    if constexpr (N == 1)
        p[0] = uint8_t(v);
    else if constexpr (N == 2)
    {
        const uint16_t w = uint16_t(v);
        std::memcpy(p, &w, 2);
    }
    else if constexpr (N == 3)
    {
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        p[2] = uint8_t(v >> 16);
    }
    else
        std::memcpy(p, &v, 4);
}

// Index of the highest set bit, or -1 for an empty mask; the entry builders test for zero before
// they use the result. 0x07E0 gives 10.
constexpr int TopBit(uint32_t mask)
{
    int top = -1;
    for (int i = 0; i < 32; ++i)
        if ((mask >> i) & 1u)
            top = i;
    return top;
}

// Lines up the top bits of the two masks, so the most significant bits survive when the widths
// differ. Red of rgb565 into argb8888: the top bits are 15 and 23, so left is 8 and the mask is
// 0xF80000. The low three bits stay zero, so full red 31 arrives as 0xF8.
constexpr ChannelEntry RuleEntry(uint32_t s, uint32_t d)
{
    ChannelEntry e;
    // A channel missing on either side leaves the entry at its defaults; with mask 0, Apply yields
    // 0 and the channel adds nothing to the pixel.
    if (s == 0 || d == 0)
        return e;
    const int diff = TopBit(d) - TopBit(s);
    if (diff >= 1)
        e.left = diff;
    else
        e.right = -diff;
    // The mask holds the source bits that land inside the destination field, so bits of
    // neighbouring channels carried along by the shift are cut off.
    e.mask = ((s >> e.right) << e.left) & d;
    return e;
}

// Brings a source channel to an 8-bit value (grey input of intensity destinations).
constexpr ChannelEntry To8Entry(uint32_t s)
{
    ChannelEntry e;
    if (s == 0)
        return e;
    // Green of rgb565 (0x07E0) has top bit 10, so it shifts right by 3 with mask 0xFC; a 5-bit
    // blue (0x1F) shifts left by 3 with mask 0xF8.
    const int diff = 7 - TopBit(s);
    if (diff >= 1)
        e.left = diff;
    else
        e.right = -diff;
    e.mask = ((s >> e.right) << e.left) & 0xFFu;
    return e;
}

// Aligns a channel's top bit to bit 7 for the generic bilinear blend; the output goes back by
// ((value >> left) << right) & mask.
constexpr ChannelEntry AlignEntry(uint32_t m)
{
    ChannelEntry e;
    if (m == 0)
        return e;
    const int diff = 7 - TopBit(m);
    if (diff >= 1)
        e.left = diff;
    else
        e.right = -diff;
    // Unlike the other entries, this mask lies at the channel's place in the pixel, not at the
    // shifted place, so the blend does not use Apply. For 0xF800, right is 8 and the mask is
    // 0xF800. A channel wider than 8 bits keeps its top 8.
    e.mask = ((0xFFu >> e.left) << e.right) & m;
    return e;
}

// -- Grey-scale weights ---------------------------------------------------------------------

// Entry i: trunc(i × 0.114), trunc(i × 0.587), trunc(i × 0.299), 0 (blue, green, red weights).
uint8_t gGreyWeights[256][4];
// Set after the table is filled. The release store pairs with the acquire load, so a thread that
// reads true also sees the finished weights.
std::atomic<bool> gGreyWeightsDone{false};

// -- Generic routines -----------------------------------------------------------------------

inline uint32_t ConvertColour(const Blitter& b, uint32_t p)
{
    // Each term is already masked to its own destination field, so OR joins them. alphaFill is
    // nonzero only when the source has no alpha, and then the alpha entry yields 0.
    return b.red.Apply(p) | b.green.Apply(p) | b.blue.Apply(p) | b.alpha.Apply(p) | b.alphaFill;
}

// Here red, green and blue must hold entries that give 8-bit values, not destination fields; the
// constructor sets them that way when the destination is an intensity layout. The grey is then
// moved into place by the intensity entry.
inline uint32_t ConvertIntensity(const Blitter& b, uint32_t p)
{
    const uint32_t grey = GreyValue(b.red.Apply(p), b.green.Apply(p), b.blue.Apply(p));
    return b.intensity.Apply(grey) | b.alpha.Apply(p) | b.alphaFill;
}

// Needs the channel entries the constructor fills in. With Stretch, the source column is the whole
// part of the 16.16 position u; without it, column i is read and u has no effect on the result.
template <int S, int D, bool Intensity, bool Stretch> void GenericRemap(const Blitter& b, const InnerInfo& in)
{
    uint32_t u = in.ustart;
    for (int i = 0; i < in.count; ++i)
    {
        const uint8_t* s = Stretch ? in.src + size_t(u >> 16) * S : in.src + size_t(i) * S;
        const uint32_t p = ReadPixel<S>(s);
        WritePixel<D>(in.dst + size_t(i) * D, Intensity ? ConvertIntensity(b, p) : ConvertColour(b, p));
        u += in.ustep;
    }
}

// Source and destination share one layout, so whole pixels are copied as bytes and the Blitter's
// entries are not needed.
template <int S> void GenericStretch(const Blitter&, const InnerInfo& in)
{
    uint32_t u = in.ustart;
    for (int i = 0; i < in.count; ++i)
    {
        std::memcpy(in.dst + size_t(i) * S, in.src + size_t(u >> 16) * S, S);
        u += in.ustep;
    }
}

template <int S, bool Intensity> void GenericBilinear(const Blitter& b, const InnerInfo& in)
{
    // An intensity layout has two fields to blend and a colour layout up to four; both share the
    // loop below through this list.
    const ChannelEntry* entries[4];
    int entryCount = 0;
    if (Intensity)
    {
        entries[entryCount++] = &b.intensity;
        entries[entryCount++] = &b.alpha;
    }
    else
    {
        entries[entryCount++] = &b.red;
        entries[entryCount++] = &b.green;
        entries[entryCount++] = &b.blue;
        entries[entryCount++] = &b.alpha;
    }
    const uint32_t fy = in.vfrac;
    uint32_t u = in.ustart;
    for (int i = 0; i < in.count; ++i)
    {
        const uint32_t x = u >> 16;
        // At the last column the right neighbour is the column itself, so the read stays inside
        // the row and the blend returns that same pixel.
        const uint32_t x1 = x < uint32_t(in.srcLast) ? x + 1 : x;
        const uint32_t fx = u & 0xFFFF;
        const uint32_t pa = ReadPixel<S>(in.src + size_t(x) * S), pb = ReadPixel<S>(in.src + size_t(x1) * S);
        const uint32_t pc = ReadPixel<S>(in.src2 + size_t(x) * S), pd = ReadPixel<S>(in.src2 + size_t(x1) * S);
        uint32_t out = 0;
        for (int e = 0; e < entryCount; ++e)
        {
            const ChannelEntry& c = *entries[e];
            // An absent channel has mask 0 and would add nothing to the output.
            if (c.mask == 0)
                continue;
            auto w = [&](uint32_t p) { return ((p >> c.right) << c.left) & 0xFFu; };
            // The two weights add up to 0x10000, so equal samples come back unchanged. The largest
            // sum is 255 × 0x10000, which fits in 32 bits.
            const uint32_t top = (w(pa) * (0x10000 - fx) + w(pb) * fx) >> 16;
            const uint32_t bottom = (w(pc) * (0x10000 - fx) + w(pd) * fx) >> 16;
            const uint32_t value = ((0x10000 - fy) * top + fy * bottom) >> 16;
            // Undoes the alignment: the shifts run in the opposite order to those in w, and the
            // mask keeps the result inside the channel's field.
            out |= ((value >> c.left) << c.right) & c.mask;
        }
        WritePixel<S>(in.dst + size_t(i) * S, out);
        u += in.ustep;
    }
}

// -- Named layouts and their specialised routines -------------------------------------------

struct NamedLayout
{
    int bytes;
    uint32_t red, green, blue, alpha;
};

// The order is shared by kNamed, by the list in FindNamed and by the remap tables, so a new layout
// must be added to all of them at the same place. kI8 stays first because the constructor tests
// for an index above it.
enum NamedIndex
{
    kI8 = 0,
    kRGB332,
    kRGB565,
    kRGB888,
    kARGB1555,
    kARGB4444,
    kARGB8888,
    kNamedCount,
};

// The columns are bytes, red, green, blue, alpha. The intensity mask of i8 sits in the blue
// column, as it does in PixelFormat::Intensity.
constexpr NamedLayout kNamed[kNamedCount] = {
    {1, 0, 0, 0xFF, 0},
    {1, 0xE0, 0x1C, 0x03, 0},
    {2, 0xF800, 0x07E0, 0x001F, 0},
    {3, 0xFF0000, 0x00FF00, 0x0000FF, 0},
    {2, 0x7C00, 0x03E0, 0x001F, 0x8000},
    {2, 0x0F00, 0x00F0, 0x000F, 0xF000},
    {4, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000},
};

// The channel rule with constant entries, except that the alpha of argb1555 and argb4444 widens
// into argb4444 and argb8888 by repeating its bits (so opaque stays opaque).
template <int SI, int DI> inline uint32_t ConvertNamed(uint32_t p)
{
    constexpr NamedLayout s = kNamed[SI], d = kNamed[DI];
    constexpr ChannelEntry r = RuleEntry(s.red, d.red), g = RuleEntry(s.green, d.green), b = RuleEntry(s.blue, d.blue),
                           a = RuleEntry(s.alpha, d.alpha);
    // A source without alpha gets every alpha bit of the destination, which makes the pixel
    // opaque.
    constexpr uint32_t fill = s.alpha == 0 ? d.alpha : 0;
    const uint32_t colour = r.Apply(p) | g.Apply(p) | b.Apply(p) | fill;
    // The plain rule would move the single alpha bit of argb1555 to the top bit only, giving 0x80
    // in argb8888, so the whole alpha field is set instead. For argb4444, multiplying by 0x11
    // repeats the four bits: 0xF becomes 0xFF and 0x8 becomes 0x88.
    if constexpr (SI == kARGB1555 && (DI == kARGB4444 || DI == kARGB8888))
        return colour | ((p & 0x8000u) != 0 ? d.alpha : 0u);
    else if constexpr (SI == kARGB4444 && DI == kARGB8888)
        return colour | (((p >> 12) & 0xFu) * 0x11u) << 24;
    else
        return colour | a.Apply(p);
}

// Reads nothing from the Blitter, which is why the constructor can return for a named pair without
// filling the channel entries.
template <int SI, int DI, bool Stretch> void NamedRemap(const Blitter&, const InnerInfo& in)
{
    constexpr int S = kNamed[SI].bytes, D = kNamed[DI].bytes;
    uint32_t u = in.ustart;
    for (int i = 0; i < in.count; ++i)
    {
        const uint8_t* s = Stretch ? in.src + size_t(u >> 16) * S : in.src + size_t(i) * S;
        WritePixel<D>(in.dst + size_t(i) * D, ConvertNamed<SI, DI>(ReadPixel<S>(s)));
        u += in.ustep;
    }
}

// The shift that brings a field down to bit 0. An empty mask gives 0, but NamedBilinear skips such
// masks before calling this.
constexpr int LowBit(uint32_t mask)
{
    for (int i = 0; i < 32; ++i)
        if ((mask >> i) & 1u)
            return i;
    return 0;
}

// Blends each channel's own bit field with K-bit weights; argb1555 copies the alpha of the
// top-left sample.
template <int FI, int K> void NamedBilinear(const Blitter&, const InnerInfo& in)
{
    constexpr NamedLayout f = kNamed[FI];
    constexpr int S = f.bytes;
    constexpr uint32_t W = 1u << K;
    // The 1-bit alpha of argb1555 is left out of the blend: with truncation, a set and a clear
    // sample would give 0 at any nonzero fraction. It is taken from pa instead.
    constexpr uint32_t masks[4] = {f.red, f.green, f.blue, FI == kARGB1555 ? 0u : f.alpha};
    // Only the top K bits of the fraction are kept, so weights run from 0 to W - 1 and W - fy is
    // never 0. With K = 5, a fraction of 0x8000 becomes 16 out of 32.
    const uint32_t fy = in.vfrac >> (16 - K);
    uint32_t u = in.ustart;
    for (int i = 0; i < in.count; ++i)
    {
        const uint32_t x = u >> 16;
        const uint32_t x1 = x < uint32_t(in.srcLast) ? x + 1 : x;
        const uint32_t fx = (u & 0xFFFF) >> (16 - K);
        const uint32_t pa = ReadPixel<S>(in.src + size_t(x) * S), pb = ReadPixel<S>(in.src + size_t(x1) * S);
        const uint32_t pc = ReadPixel<S>(in.src2 + size_t(x) * S), pd = ReadPixel<S>(in.src2 + size_t(x1) * S);
        uint32_t out = FI == kARGB1555 ? (pa & 0x8000u) : 0u;
        for (uint32_t m : masks)
        {
            if (m == 0)
                continue;
            const int shift = LowBit(m);
            auto v = [&](uint32_t p) { return (p & m) >> shift; };
            // Truncates at each stage. For rgb565 red samples 31 and 0 with fx = 16, this is (31 ×
            // 16 + 0 × 16) >> 5 = 15.
            const uint32_t top = (v(pa) * (W - fx) + v(pb) * fx) >> K;
            const uint32_t bottom = (v(pc) * (W - fx) + v(pd) * fx) >> K;
            const uint32_t value = (top * (W - fy) + bottom * fy) >> K;
            out |= (value << shift) & m;
        }
        WritePixel<S>(in.dst + size_t(i) * S, out);
        u += in.ustep;
    }
}

// -- Routine tables -------------------------------------------------------------------------

template <bool Stretch, size_t... I> constexpr auto MakeNamedTable(std::index_sequence<I...>)
{
    // Index i = source × kNamedCount + destination; the diagonal and i8 stay empty.
    return std::array<InnerFunc, sizeof...(I)>{
        (I / kNamedCount != I % kNamedCount && I / kNamedCount != kI8 && I % kNamedCount != kI8
             ? &NamedRemap<(I / kNamedCount == kI8 ? kRGB332 : int(I / kNamedCount)),
                           (I % kNamedCount == kI8 ? kRGB332 : int(I % kNamedCount)), Stretch>
             : nullptr)...};
}
// rgb565 to argb8888 is entry 2 × 7 + 6 = 20. Both arms of the conditional in MakeNamedTable are
// compiled even for the empty cells, so i8 is swapped for rgb332 there and no i8 routine is
// instantiated.
constexpr auto kNamedRemap = MakeNamedTable<false>(std::make_index_sequence<kNamedCount * kNamedCount>());
constexpr auto kNamedStretchRemap = MakeNamedTable<true>(std::make_index_sequence<kNamedCount * kNamedCount>());

template <bool Intensity, bool Stretch> constexpr std::array<InnerFunc, 16> MakeGenericRemapTable()
{
    // Ordered by source size, then destination size, to match the constructor's index (S - 1) × 4
    // + (D - 1): 2 bytes to 4 bytes is entry 7.
    return {&GenericRemap<1, 1, Intensity, Stretch>, &GenericRemap<1, 2, Intensity, Stretch>,
            &GenericRemap<1, 3, Intensity, Stretch>, &GenericRemap<1, 4, Intensity, Stretch>,
            &GenericRemap<2, 1, Intensity, Stretch>, &GenericRemap<2, 2, Intensity, Stretch>,
            &GenericRemap<2, 3, Intensity, Stretch>, &GenericRemap<2, 4, Intensity, Stretch>,
            &GenericRemap<3, 1, Intensity, Stretch>, &GenericRemap<3, 2, Intensity, Stretch>,
            &GenericRemap<3, 3, Intensity, Stretch>, &GenericRemap<3, 4, Intensity, Stretch>,
            &GenericRemap<4, 1, Intensity, Stretch>, &GenericRemap<4, 2, Intensity, Stretch>,
            &GenericRemap<4, 3, Intensity, Stretch>, &GenericRemap<4, 4, Intensity, Stretch>};
}
constexpr auto kRemapRGBA = MakeGenericRemapTable<false, false>();
constexpr auto kRemapIA = MakeGenericRemapTable<true, false>();
constexpr auto kStretchRemapRGBA = MakeGenericRemapTable<false, true>();
constexpr auto kStretchRemapIA = MakeGenericRemapTable<true, true>();
// This table and the bilinear ones below are indexed by bytes per pixel minus one; one size is
// enough because source and destination have the same layout.
constexpr InnerFunc kStretch[4] = {&GenericStretch<1>, &GenericStretch<2>, &GenericStretch<3>, &GenericStretch<4>};
constexpr InnerFunc kBilinearRGBA[4] = {&GenericBilinear<1, false>, &GenericBilinear<2, false>,
                                        &GenericBilinear<3, false>, &GenericBilinear<4, false>};
constexpr InnerFunc kBilinearIA[4] = {&GenericBilinear<1, true>, &GenericBilinear<2, true>, &GenericBilinear<3, true>,
                                      &GenericBilinear<4, true>};

// The index of the first named layout equal to the format, or -1.
int FindNamed(const PixelFormat& format)
{
    static const PixelFormat* const named[kNamedCount] = {
        &formats::i8(),       &formats::rgb332(),   &formats::rgb565(),  &formats::rgb888(),
        &formats::argb1555(), &formats::argb4444(), &formats::argb8888()};
    for (int i = 0; i < kNamedCount; ++i)
        if (*named[i] == format)
            return i;
    return -1;
}

// Returns null for i8, rgb332 and unnamed layouts, which sends the constructor on to the generic
// bilinear routines.
InnerFunc NamedBilinearFor(int index)
{
    switch (index)
    {
        case kRGB565: return &NamedBilinear<kRGB565, 5>;
        case kRGB888: return &NamedBilinear<kRGB888, 8>;
        case kARGB1555: return &NamedBilinear<kARGB1555, 5>;
        case kARGB4444: return &NamedBilinear<kARGB4444, 4>;
        case kARGB8888: return &NamedBilinear<kARGB8888, 8>;
        default: return nullptr;
    }
}
} // namespace

ChannelEntry MakeChannelEntry(uint32_t sourceMask, uint32_t destinationMask)
{
    return RuleEntry(sourceMask, destinationMask);
}

ChannelEntry MakeIntensityEntry(uint32_t intensityMask)
{
    ChannelEntry e;
    if (intensityMask == 0)
        return e;
    // Aligns bit 7 of the value with the top bit of the mask. A mask of 0xFFFF gives left 8 and
    // mask 0xFF00; a mask of 0x0F gives right 4 and mask 0x0F.
    const int top = TopBit(intensityMask);
    const int shift = top + 1 - 8;
    if (shift >= 1)
        e.left = shift;
    else
        e.right = 8 - (top + 1);
    e.mask = ((0xFFu >> e.right) << e.left) & intensityMask;
    return e;
}

void BilinearScaleWalk(int s, int n, uint32_t& start, uint32_t& step)
{
    if (n < s)
    {
        // n is a divisor here and must not be 0. For 4 to 2, step is 0x20000 and start is 0x8000,
        // so the positions are 0.5 and 2.5 and each result averages two neighbours. step is above
        // 0x10000 when shrinking, so the subtraction cannot go below zero.
        step = uint32_t(int32_t((int64_t(s) << 16) / n));
        start = (step >> 1) - 0x8000;
    }
    else
    {
        start = 0;
        // For 2 to 4, step is 0x10000 / 3 = 21845, and the last position is 65535, just under
        // column 1 because the division truncates. A destination of one pixel divides by 1 instead
        // of 0.
        step = uint32_t(int32_t(((int64_t(s) << 16) - 0x10000) / (n - 1 > 0 ? n - 1 : 1)));
    }
}

void InitializeGreyWeights()
{
    if (gGreyWeightsDone.load(std::memory_order_acquire))
        return;
    // Two threads that both find the table empty write the same values.
    for (int i = 0; i < 256; ++i)
    {
        gGreyWeights[i][0] = uint8_t(int(float(i) * 0.114F));
        gGreyWeights[i][1] = uint8_t(int(float(i) * 0.587F));
        gGreyWeights[i][2] = uint8_t(int(float(i) * 0.299F));
        gGreyWeights[i][3] = 0;
    }
    gGreyWeightsDone.store(true, std::memory_order_release);
}

uint32_t GreyValue(uint32_t r, uint32_t g, uint32_t b)
{
    // The masking lets callers pass a shifted colour with higher bits still set, as ClearImage
    // does. Each weight was truncated on its own, so white gives 76 + 149 + 29 = 254.
    return uint32_t(gGreyWeights[r & 0xFF][2]) + gGreyWeights[g & 0xFF][1] + gGreyWeights[b & 0xFF][0];
}

Blitter::Blitter(const PixelFormat& dst, const PixelFormat& src, int kind_)
    : dstFormat(dst), srcFormat(src), kind(kind_)
{
    // ConvertIntensity reads the weight table for each pixel, so it must be filled before a
    // routine runs.
    InitializeGreyWeights();
    const int S = src.GetBytesPerPixel(), D = dst.GetBytesPerPixel();
    // Pixels outside 1 to 4 bytes have no routine here. routine stays null, HasRoutine reports
    // false and BlitImage leaves the destination as it is.
    if ((src.type & 0xFFF8u) > 32 || (dst.type & 0xFFF8u) > 32 || S < 1 || S > 4 || D < 1 || D > 4)
        return;
    const int srcNamed = FindNamed(src), dstNamed = FindNamed(dst);
    // An index above kI8 rules out both i8 and the -1 of an unnamed layout. i8 takes the generic
    // path because it needs the grey handling below.
    const bool namedPair = srcNamed > kI8 && dstNamed > kI8 && srcNamed != dstNamed;
    const int generic = (S - 1) * 4 + (D - 1);

    if (kind == kBlitKindScale)
    {
        routine = kStretch[S - 1];
        return;
    }
    if (kind == (kBlitKindScale | kBlitKindBilinear))
    {
        routine = NamedBilinearFor(srcNamed);
        if (routine != nullptr)
            return;
        if (src.IsIntensity())
        {
            // Intensity layouts keep their intensity mask in blue.
            intensity = AlignEntry(src.blue);
            alpha = AlignEntry(src.alpha);
            routine = kBilinearIA[S - 1];
        }
        else
        {
            red = AlignEntry(src.red);
            green = AlignEntry(src.green);
            blue = AlignEntry(src.blue);
            alpha = AlignEntry(src.alpha);
            routine = kBilinearRGBA[S - 1];
        }
        return;
    }
    const bool stretch = kind == (kBlitKindScale | kBlitKindConvert);
    // Converting together with bilinear scaling matches no family and leaves routine null, so the
    // caller has to clear the bilinear bit first.
    if (kind != kBlitKindConvert && !stretch)
        return;
    if (namedPair)
    {
        const int index = srcNamed * kNamedCount + dstNamed;
        routine = stretch ? kNamedStretchRemap[index] : kNamedRemap[index];
        return;
    }

    // A grey source serves its intensity as red, green and blue.
    const uint32_t sr = src.IsIntensity() ? src.blue : src.red;
    const uint32_t sg = src.IsIntensity() ? src.blue : src.green;
    const uint32_t sb = src.blue;
    alpha = RuleEntry(src.alpha, dst.alpha);
    alphaFill = src.alpha == 0 ? dst.alpha : 0;
    if (dst.IsIntensity())
    {
        // The grey weights need 8-bit inputs, so the colour entries stop at 8 bits here and the
        // intensity entry does the final move.
        red = To8Entry(sr);
        green = To8Entry(sg);
        blue = To8Entry(sb);
        intensity = MakeIntensityEntry(dst.blue);
        routine = stretch ? kStretchRemapIA[generic] : kRemapIA[generic];
    }
    else
    {
        red = RuleEntry(sr, dst.red);
        green = RuleEntry(sg, dst.green);
        blue = RuleEntry(sb, dst.blue);
        routine = stretch ? kStretchRemapRGBA[generic] : kRemapRGBA[generic];
    }
}
} // namespace qlcore
