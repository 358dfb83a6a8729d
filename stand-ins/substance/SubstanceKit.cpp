/*
 * Imitates a texture generation kit: packages are pushed into a linker, outputs are laid out and
 * selected, a link writes it all into one block of bytes, and a handle made from those bytes
 * computes textures. On a handle, inputs are set and outputs queued before a start, which computes
 * the queue, reports each finished texture through a callback and keeps it until it is fetched,
 * replaced or flushed. Linkers and handles hold plain pointers to their contexts and read
 * callbacks there, so a context has to outlive them. Hook state behind one mutex logs calls,
 * forces failures and delays computations.
 */
#include "stand-ins/substance/SubstanceKit.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "stand-ins/substance/SubstancePackageFormat.h"

using namespace substancekit;

namespace
{
// -- Test hooks -------------------------------------------------------------------------------------
struct Hooks
{
    std::mutex mutex;
    std::vector<std::string> log;
    // Seconds to sleep before each queued output is computed; zero or less means no sleep.
    double delay = 0;
    // Calls still to fail, by logged name. Each forced failure takes one off and a spent entry
    // stays at 0, so a count of 2 fails two calls and lets the third through.
    std::map<std::string, int> failures;
};
// Built on first use, so the hooks are ready even for a call made during static initialisation.
Hooks& TheHooks()
{
    static Hooks hooks;
    return hooks;
}
// Contexts, linker contexts, linkers and handles alive now. It moves only once an object is really
// made or deleted, so a forced failure leaves it unchanged.
std::atomic<int> gLiveObjects{0};

// Takes the hooks mutex, which is not recursive: calling this with the mutex held would deadlock.
void Log(const std::string& line)
{
    Hooks& h = TheHooks();
    std::lock_guard<std::mutex> lock(h.mutex);
    h.log.push_back(line);
}
// Logs the call; true when the test hooks want it to fail.
bool Enter(const char* function)
{
    Hooks& h = TheHooks();
    std::lock_guard<std::mutex> lock(h.mutex);
    // Logged before the failure check, so a call that is forced to fail still shows in the log.
    h.log.push_back(function);
    auto it = h.failures.find(function);
    if (it == h.failures.end() || it->second <= 0)
        return false;
    --it->second;
    return true;
}
// Has to stand ahead of a function's argument checks and changes: a forced failure then returns
// with nothing altered, and a call with null arguments is logged too. The function's own name is
// the key under which FailCall finds it.
#define KIT_ENTER() \
    if (Enter(__func__)) \
    return kSubstanceErrorForced

// -- Graphs ----------------------------------------------------------------------------------------
struct Input
{
    uint32_t id = 0;
    uint32_t type = 0;
    std::string name;
    // Numbers of every type are held as floats; integers are converted when they are set.
    float value[4] = {0, 0, 0, 0};
    // Matters to the linker only. Linked data tells constant inputs by their position after the
    // described ones.
    bool constant = false;
};
// One image a graph can produce. The input fields hold input identifiers, 0 meaning none. Sizes
// are powers of two: 9 and 8 give 512 × 256 unless a size input overrides them.
struct SourceOutput
{
    uint32_t id = 0;
    uint32_t kind = 0;
    uint32_t colorInput = 0, imageInput = 0;
    uint8_t colorA[4] = {0, 0, 0, 255}, colorB[4] = {0, 0, 0, 255};
    uint32_t log2W = 0, log2H = 0;
    // The graph's special inputs (0: none).
    uint32_t sizeInput = 0, seedInput = 0, timeInput = 0;
};
struct Graph
{
    std::string name;
    std::vector<Input> inputs;
    std::vector<SourceOutput> outputs;
};
// A texture asked of the linker. Each of its four channels names a source output and a channel of
// it, so one texture can combine several sources.
struct CreatedOutput
{
    uint32_t id = 0;
    uint32_t format = 0;
    // Levels wanted; 0 asks for the full chain down to 1 × 1.
    uint32_t mipmaps = 0;
    SubstanceLinkerOutputLayout layout{};
};

// A bounds-checked cursor over bytes it does not own. A short read clears ok, which is never set
// again, and numbers and text then come back as zero or empty. Several fields can thus be read
// before one check, but loops over a count from the data have to test ok on each turn.
struct Reader
{
    const uint8_t* p;
    const uint8_t* end;
    bool ok = true;
    uint32_t U32()
    {
        if (end - p < 4)
        {
            ok = false;
            return 0;
        }
        uint32_t v;
        // Copied rather than cast because p may be unaligned. The byte order is the machine's own,
        // the same as Writer stores.
        std::memcpy(&v, p, 4);
        p += 4;
        return v;
    }
    float F32()
    {
        uint32_t v = U32();
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    }
    std::string Text()
    {
        const uint32_t n = U32();
        // The length is held against the bytes left before the string is built: a length of 500
        // with 20 bytes left fails here without allocating.
        if (!ok || uint32_t(end - p) < n)
        {
            ok = false;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(p), n);
        p += n;
        return s;
    }
    // On a short read the target keeps what it held and the cursor stays put.
    void Bytes(uint8_t* out, size_t n)
    {
        if (size_t(end - p) < n)
        {
            ok = false;
            return;
        }
        std::memcpy(out, p, n);
        p += n;
    }
};
// Produces the byte form Reader takes apart. Nothing in the bytes names a field, so the order of
// writes in substanceLinkerHandleLink has to match the reads in substanceHandleInit, ReadInput and
// ReadSource.
struct Writer
{
    std::vector<uint8_t> bytes;
    void U32(uint32_t v)
    {
        const uint8_t* b = reinterpret_cast<const uint8_t*>(&v);
        bytes.insert(bytes.end(), b, b + 4);
    }
    void F32(float f)
    {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        U32(v);
    }
    void Text(const std::string& s)
    {
        U32(uint32_t(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    void Bytes(const void* p, size_t n)
    {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
    }
};

// Packages and linked data share this layout, so a change here changes both formats.
void ReadInput(Reader& r, Input& in)
{
    in.id = r.U32();
    in.type = r.U32();
    in.name = r.Text();
    for (float& v : in.value)
        v = r.F32();
}
// Linked data carries the identifiers of the special inputs. A package does not, and ParsePackage
// finds them by name instead.
void ReadSource(Reader& r, SourceOutput& out, bool linked)
{
    out.id = r.U32();
    out.kind = r.U32();
    out.colorInput = r.U32();
    out.imageInput = r.U32();
    r.Bytes(out.colorA, 4);
    r.Bytes(out.colorB, 4);
    // The cap of 12 limits a side to 4096 pixels, which also fits the 16-bit sizes of the result
    // texture.
    out.log2W = std::min<uint32_t>(r.U32(), 12);
    out.log2H = std::min<uint32_t>(r.U32(), 12);
    if (linked)
    {
        out.sizeInput = r.U32();
        out.seedInput = r.U32();
        out.timeInput = r.U32();
    }
}

// The data has to be used up exactly: leftover bytes fail just as a short read does. On failure
// graphs may already hold some entries, so the caller has to discard it.
bool ParsePackage(const void* data, size_t size, std::vector<Graph>& graphs)
{
    if (data == nullptr)
        return false;
    Reader r{static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size};
    if (r.U32() != kPackageMagic || r.U32() != kPackageVersion)
        return false;
    const uint32_t count = r.U32();
    // Testing ok ends the loop at the first short read, however large a count the data claims.
    for (uint32_t g = 0; r.ok && g < count; ++g)
    {
        Graph graph;
        graph.name = r.Text();
        const uint32_t inputs = r.U32();
        for (uint32_t i = 0; r.ok && i < inputs; ++i)
        {
            Input in;
            ReadInput(r, in);
            graph.inputs.push_back(in);
        }
        const uint32_t outputs = r.U32();
        for (uint32_t i = 0; r.ok && i < outputs; ++i)
        {
            SourceOutput out;
            ReadSource(r, out, false);
            graph.outputs.push_back(out);
        }
        // All outputs of a graph share its special inputs. The identifiers are still the package's
        // own here; the push renames them along with the other references. If a name occurs twice,
        // the last input wins.
        for (SourceOutput& out : graph.outputs)
            for (const Input& in : graph.inputs)
            {
                if (in.name == "$outputsize")
                    out.sizeInput = in.id;
                else if (in.name == "$randomseed")
                    out.seedInput = in.id;
                else if (in.name == "$time")
                    out.timeInput = in.id;
            }
        graphs.push_back(std::move(graph));
    }
    return r.ok && r.p == r.end;
}

// -- Pixels ----------------------------------------------------------------------------------------
uint32_t Hash(uint32_t x)
{
    // Each step can be undone, so two different inputs never give the same 32-bit result.
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Levels from w × h down to 1 × 1, led by the longer side: 256 × 64 halves eight times from 256 to
// 1 and so has 9 levels.
int FullChain(int w, int h)
{
    int n = 1;
    for (int s = std::max(w, h); s > 1; s >>= 1)
        ++n;
    return n;
}

// The Morton index of PVRTC block (x, y) in a grid of xBlocks × yBlocks.
uint32_t Twiddle(uint32_t xBlocks, uint32_t yBlocks, uint32_t x, uint32_t y)
{
    uint32_t shift = 0;
    for (uint32_t m = std::min(xBlocks, yBlocks); m > 1; m >>= 1)
        ++shift;
    uint32_t index = 0;
    // Interleaves the low bits both coordinates share, y in the even places and x in the odd ones.
    // In a grid of 8 × 4, block (5, 2) gets 2 from x and 4 from y, which makes 6.
    for (uint32_t k = 0; k < shift; ++k)
        index |= ((y >> k) & 1u) << (2 * k) | ((x >> k) & 1u) << (2 * k + 1);
    // The longer side's remaining bits go on top, so the grid is a row of square Morton tiles. For
    // block (5, 2) in 8 × 4, x >> 2 is 1 and adds 16, giving 22. This numbering needs sides that
    // are powers of two.
    if (xBlocks > yBlocks)
        index |= (x >> shift) << (2 * shift);
    else if (yBlocks > xBlocks)
        index |= (y >> shift) << (2 * shift);
    return index;
}

// PVRTC at 4 bits per pixel never stores less than 2 × 2 blocks, so a 1 × 1 level still takes 8 ×
// 8 / 2 = 32 bytes. Compute relies on this both to size the buffer and to step through it.
size_t LevelBytes(unsigned format, int w, int h)
{
    if (format == kSubstancePixelPVRTC4)
        return size_t(std::max(w, 8)) * size_t(std::max(h, 8)) / 2;
    return size_t(w) * size_t(h) * 4;
}

// One 4 bpp block of a single colour: colours A and B equal, every modulation value 0.
uint64_t FlatBlock(const uint8_t c[4])
{
    uint32_t colour;
    // Opaque form, marked by the top bit of each colour. Colour A has one blue bit fewer than B,
    // because its lowest bit is not a colour bit, so the two match only as closely as the format
    // allows. For (255, 128, 0, 255) both come out as 0xFE00.
    if (c[3] == 255)
    {
        const uint32_t r = c[0] >> 3, g = c[1] >> 3, b5 = c[2] >> 3, b4 = c[2] >> 4;
        const uint32_t a = 0x8000u | r << 10 | g << 5 | b4 << 1;
        const uint32_t bb = 0x8000u | r << 10 | g << 5 | b5;
        colour = a | bb << 16;
    }
    else
    {
        // Translucent form: the top bit stays clear and alpha gets 3 bits, paid for by the
        // colours. An alpha of 128 becomes 4, and 254 already takes this path and becomes 7.
        const uint32_t al = c[3] >> 5, r = c[0] >> 4, g = c[1] >> 4, b3 = c[2] >> 5, b4 = c[2] >> 4;
        const uint32_t a = al << 12 | r << 8 | g << 4 | b3 << 1;
        const uint32_t bb = al << 12 | r << 8 | g << 4 | b4;
        colour = a | bb << 16;
    }
    // The colours fill the upper half of the block; the lower half, the modulation data, stays
    // zero.
    return uint64_t(colour) << 32;
}
} // namespace

// -- Kit objects -----------------------------------------------------------------------------------
struct SubstanceContext
{
    // Indexed by callback id, null where none is set. Each is cast back to its real type where it
    // is called, so the id has to match the function's signature.
    void* callbacks[16] = {};
};

struct SubstanceLinkerContext
{
    SubstanceLinkerUIDCollisionCallback collision = nullptr;
};

struct SubstanceLinkerHandle
{
    // Not owned; the collision callback is read from it during a push.
    SubstanceLinkerContext* context;
    std::vector<Input> inputs;
    std::vector<SourceOutput> sources;
    std::vector<CreatedOutput> created;
    std::set<uint32_t> selected; // created output ids
    // The bytes of the last link. Callers are given a pointer into this vector.
    std::vector<uint8_t> linked;
    uint32_t nextId = 0x10000;

    bool IdUsed(uint32_t id) const
    {
        for (const Input& in : inputs)
            if (in.id == id)
                return true;
        for (const SourceOutput& s : sources)
            if (s.id == id)
                return true;
        for (const CreatedOutput& c : created)
            if (c.id == id)
                return true;
        return false;
    }
    // Steps over identifiers held by inputs, sources and created outputs. nextId moves past each
    // one handed out, so it is not given again even before its owner has been stored.
    uint32_t FreshId()
    {
        while (IdUsed(nextId))
            ++nextId;
        return nextId++;
    }
    // The pointer goes into the vector and is no longer valid after another push adds sources.
    const SourceOutput* Source(uint32_t id) const
    {
        for (const SourceOutput& s : sources)
            if (s.id == id)
                return &s;
        return nullptr;
    }
};

struct SubstanceHandle
{
    SubstanceContext* context;
    std::vector<Input> inputs;                         // all, constant ones last
    size_t describedInputs = 0;                        // the non-constant ones
    std::vector<const SubstanceTextureInput_*> images; // per input: the pushed image record
    std::vector<SourceOutput> sources;
    std::vector<CreatedOutput> outputs;
    // Created output identifiers for the next start, in the order pushed and without duplicates.
    std::vector<uint32_t> pending;
    // Finished textures by created output identifier. The handle owns their buffers until
    // substanceHandleGetOutputs gives them away.
    std::map<uint32_t, SubstanceTexture_> results;
    std::vector<uint8_t> budget;
    // Computations running on the handle now. A handle is not safe on two threads at once: a
    // second computation while one runs is logged as "overlapping substanceHandleStart".
    std::atomic<int> starts{0};

    // Covers constant inputs as well, so values fixed before linking still take part in the
    // computation.
    const Input* FindInput(uint32_t id) const
    {
        for (const Input& in : inputs)
            if (in.id == id)
                return &in;
        return nullptr;
    }
    const SourceOutput* Source(uint32_t id) const
    {
        for (const SourceOutput& s : sources)
            if (s.id == id)
                return &s;
        return nullptr;
    }
    void* Malloc(size_t bytes, size_t alignment)
    {
        auto fn = reinterpret_cast<SubstanceMallocCallback>(context->callbacks[kSubstanceCallbackMalloc]);
        if (fn != nullptr)
            return fn(bytes, alignment);
        // aligned_alloc wants a size that is a multiple of the alignment, hence the rounding: 100
        // bytes at 16 become 112.
        return std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
    }
    // Has to pair with Malloc. Set both callbacks or neither, and do not change them while results
    // are held, or a buffer goes back to an allocator it did not come from.
    void Free(void* p)
    {
        auto fn = reinterpret_cast<SubstanceFreeCallback>(context->callbacks[kSubstanceCallbackFree]);
        if (fn != nullptr)
            fn(p);
        else
            std::free(p);
    }
    void ClearResults()
    {
        for (auto& r : results)
            Free(r.second.buffer);
        results.clear();
    }

    // One pixel (RGBA) of a source output of size w × h.
    void Sample(const SourceOutput& s, int x, int y, int w, int h, const SubstanceTextureInput_* image,
                uint8_t out[4]) const
    {
        uint8_t a[4], b[4];
        std::memcpy(a, s.colorA, 4);
        std::memcpy(b, s.colorB, 4);
        // A colour input replaces colour A, alpha included; colour B always comes from the source.
        // Values are clamped to 0..1 first, as the conversion to a byte would not hold anything
        // outside.
        if (const Input* colour = s.colorInput != 0 ? FindInput(s.colorInput) : nullptr)
            for (int c = 0; c < 4; ++c)
                a[c] = uint8_t(std::lround(std::clamp(colour->value[c], 0.0F, 1.0F) * 255.0F));
        int shift = 0;
        // Time scrolls the image sideways by a fraction of the width, so 0.25 moves a level 64
        // pixels wide by 16 and one of 32 by 8, and the mip levels stay in step.
        if (const Input* t = s.timeInput != 0 ? FindInput(s.timeInput) : nullptr)
            shift = int(std::floor(t->value[0] * float(w)));
        // The second modulo handles negative shifts, for which % gives a negative remainder: x 0
        // with shift -1 and width 8 becomes 7.
        const int sx = ((x + shift) % w + w) % w;
        switch (s.kind)
        {
            case kOutputGradient:
                // Dividing by w - 1 lets the last column reach colour B exactly. From 0 to 200
                // over 5 columns, column 2 gives 200 × 2 / 4 = 100. The max avoids dividing by
                // zero at width 1.
                for (int c = 0; c < 4; ++c)
                    out[c] = uint8_t(a[c] + (int(b[c]) - int(a[c])) * sx / std::max(1, w - 1));
                return;
            case kOutputChecker:
            {
                // Eight cells each way; below 8 pixels a cell is held at one pixel, since a cell
                // size of 0 would divide by zero.
                const int cw = std::max(1, w / 8), ch = std::max(1, h / 8);
                std::memcpy(out, ((sx / cw + y / ch) & 1) == 0 ? a : b, 4);
                return;
            }
            case kOutputNoise:
            {
                uint32_t seed = 0;
                if (const Input* in = s.seedInput != 0 ? FindInput(s.seedInput) : nullptr)
                    seed = uint32_t(int32_t(in->value[0]));
                // Depends on position and seed alone, so repeating a computation gives the same
                // pixels.
                const uint8_t v = uint8_t(Hash(uint32_t(sx) * 73856093u ^ uint32_t(y) * 19349663u ^ Hash(seed)));
                out[0] = out[1] = out[2] = v;
                out[3] = 255;
                return;
            }
            case kOutputImage:
                if (image != nullptr && image->mTexture.buffer != nullptr && image->mTexture.level0Width > 0 &&
                    image->mTexture.level0Height > 0)
                {
                    // Picks the nearest pixel without filtering: with an image 8 wide and an
                    // output 4 wide, column 3 reads column 6. The buffer is read as tightly packed
                    // rows of 4 bytes per pixel. An image that is absent or empty gives
                    // transparent black.
                    const int iw = image->mTexture.level0Width, ih = image->mTexture.level0Height;
                    const uint8_t* px = static_cast<const uint8_t*>(image->mTexture.buffer) +
                                        (size_t(y * ih / h) * iw + size_t(sx * iw / w)) * 4;
                    std::memcpy(out, px, 4);
                }
                else
                    std::memset(out, 0, 4);
                return;
            default: std::memcpy(out, a, 4);
        }
    }

    // The size input holds exponents too, so (9, 8) means 512 × 256. Both sides are always powers
    // of two from 1 to 4096, which Twiddle and the 16-bit result sizes depend on.
    void SizeOf(const SourceOutput& s, int& w, int& h) const
    {
        int lw = int(s.log2W), lh = int(s.log2H);
        if (const Input* size = s.sizeInput != 0 ? FindInput(s.sizeInput) : nullptr)
        {
            lw = std::clamp(int(size->value[0]), 0, 12);
            lh = std::clamp(int(size->value[1]), 0, 12);
        }
        w = 1 << lw;
        h = 1 << lh;
    }

    // Position among the described inputs, the numbering that callers and callbacks use. A
    // constant input gives -1, so a constant image input is never locked and samples as
    // transparent black.
    int InputIndex(uint32_t id) const
    {
        for (size_t i = 0; i < describedInputs; ++i)
            if (inputs[i].id == id)
                return int(i);
        return -1;
    }

    // Computes one created output into a buffer from the allocation callback.
    bool Compute(const CreatedOutput& o, SubstanceTexture_& result)
    {
        // The source of the first channel sets the size of the whole texture; the other channels'
        // sources are sampled at that size.
        const SourceOutput* first = Source(o.layout.channels[0].sourceOutputId);
        if (first == nullptr)
            return false;
        int w, h;
        SizeOf(*first, w, h);
        // A request beyond the full chain is cut down: 20 levels of a 256 × 256 texture become 9.
        const int mips = o.mipmaps == 0 ? FullChain(w, h) : std::min<int>(int(o.mipmaps), FullChain(w, h));
        // Image inputs the sources read, locked for the computation.
        std::map<uint32_t, const SubstanceTextureInput_*> locked;
        auto lock =
            reinterpret_cast<SubstanceInputImageLockCallback>(context->callbacks[kSubstanceCallbackInputImageLock]);
        auto unlock =
            reinterpret_cast<SubstanceInputImageUnlockCallback>(context->callbacks[kSubstanceCallbackInputImageUnlock]);
        for (const SubstanceLinkerChannel& ch : o.layout.channels)
            if (const SourceOutput* s = Source(ch.sourceOutputId); s != nullptr && s->kind == kOutputImage)
            {
                const int index = InputIndex(s->imageInput);
                // One lock per image input, even when several channels read it.
                if (index < 0 || locked.count(s->imageInput) != 0)
                    continue;
                SubstanceTextureInput_ preferred{};
                preferred.level0Width = uint32_t(w);
                preferred.level0Height = uint32_t(h);
                preferred.pixelFormat = kSubstancePixelRGBA;
                preferred.mipmapCount = 1;
                SubstanceTextureInput_* current = const_cast<SubstanceTextureInput_*>(images[size_t(index)]);
                if (lock != nullptr)
                    lock(this, 0, unsigned(index), &current, &preferred);
                // The pushed record is sampled only after the lock callback has run, so a buffer
                // the callback fills in there is the one used.
                locked[s->imageInput] = images[size_t(index)];
            }
        // One buffer holds all levels back to back, largest first. An RGBA chain from 4 × 4 takes
        // 64 + 16 + 4 = 84 bytes.
        size_t total = 0;
        for (int l = 0; l < mips; ++l)
            total += LevelBytes(o.format, std::max(1, w >> l), std::max(1, h >> l));
        uint8_t* buffer = static_cast<uint8_t*>(Malloc(total, 16));
        if (buffer == nullptr)
        {
            auto oom =
                reinterpret_cast<SubstanceOutOfMemoryCallback>(context->callbacks[kSubstanceCallbackOutOfMemory]);
            if (oom != nullptr)
                oom(this, kSubstanceErrorOutOfMemory);
            return false;
        }
        uint8_t* level = buffer;
        std::vector<uint8_t> rgba;
        for (int l = 0; l < mips; ++l)
        {
            const int lw = std::max(1, w >> l), lh = std::max(1, h >> l);
            // Each level is drawn afresh from the sources at its own size rather than scaled down
            // from the level above.
            rgba.assign(size_t(lw) * lh * 4, 0);
            for (int y = 0; y < lh; ++y)
                for (int x = 0; x < lw; ++x)
                {
                    uint8_t* px = &rgba[(size_t(y) * lw + x) * 4];
                    for (int c = 0; c < 4; ++c)
                    {
                        const SubstanceLinkerChannel& ch = o.layout.channels[c];
                        const SourceOutput* s = Source(ch.sourceOutputId);
                        uint8_t sample[4] = {0, 0, 0, 0};
                        if (s != nullptr)
                        {
                            auto it = locked.find(s->imageInput);
                            Sample(*s, x, y, lw, lh, it == locked.end() ? nullptr : it->second, sample);
                        }
                        float v = float(sample[std::min<uint32_t>(ch.sourceChannel, 3)]) / 255.0F;
                        // Levels remap the channel linearly, and a minimum above the maximum
                        // inverts it: with 1 and 0, a sample of 255 ends up as 0. The clamp below
                        // catches ranges that leave 0..1.
                        if (o.layout.levelsFlag == 1)
                            v = ch.levelMin + (ch.levelMax - ch.levelMin) * v;
                        px[c] = uint8_t(std::lround(std::clamp(v, 0.0F, 1.0F) * 255.0F));
                    }
                }
            if (o.format == kSubstancePixelPVRTC4)
            {
                // At least 2 × 2 blocks, in step with LevelBytes; with fewer, part of the space
                // reserved for a small level would stay unwritten.
                const uint32_t xb = uint32_t(std::max(2, lw / 4)), yb = uint32_t(std::max(2, lh / 4));
                for (uint32_t by = 0; by < yb; ++by)
                    for (uint32_t bx = 0; bx < xb; ++bx)
                    {
                        // The block takes the colour of its top left pixel. The min keeps small
                        // levels in range: at width 2, block 1 would start at column 4 and reads
                        // column 1 instead.
                        const int px = std::min(int(bx) * 4, lw - 1), py = std::min(int(by) * 4, lh - 1);
                        const uint64_t block = FlatBlock(&rgba[(size_t(py) * lw + px) * 4]);
                        std::memcpy(level + size_t(Twiddle(xb, yb, bx, by)) * 8, &block, 8);
                    }
            }
            else
                std::memcpy(level, rgba.data(), rgba.size());
            level += LevelBytes(o.format, lw, lh);
        }
        for (auto& l : locked)
            if (unlock != nullptr)
            {
                // Cannot be -1 here, as only described inputs were entered in locked.
                const int index = InputIndex(l.first);
                unlock(this, 0, unsigned(index), const_cast<SubstanceTextureInput_*>(images[size_t(index)]));
            }
        result.buffer = buffer;
        result.level0Width = uint16_t(w);
        result.level0Height = uint16_t(h);
        result.pixelFormat = uint8_t(o.format);
        result.channelsOrder = 0;
        // A request for the full chain is reported back as 0, not as the number of levels made.
        result.mipmapCount = uint8_t(o.mipmaps == 0 ? 0 : mips);
        result.spare = 0;
        return true;
    }
};

// -- Context ---------------------------------------------------------------------------------------
int substanceContextInitImpl(SubstanceContext** context, void* device, unsigned version, unsigned)
{
    KIT_ENTER();
    if (context == nullptr || device == nullptr || version == 0)
        return kSubstanceErrorInvalidArgument;
    *context = new SubstanceContext;
    ++gLiveObjects;
    return kSubstanceOk;
}

int substanceContextSetCallback(SubstanceContext* context, int id, void* function)
{
    KIT_ENTER();
    if (context == nullptr || id < 0 || id >= 16)
        return kSubstanceErrorInvalidArgument;
    // A null function clears the slot; for allocation and freeing the handle then falls back to
    // the C library.
    context->callbacks[id] = function;
    return kSubstanceOk;
}

int substanceContextRelease(SubstanceContext* context)
{
    KIT_ENTER();
    if (context == nullptr)
        return kSubstanceErrorInvalidArgument;
    // Handles made with this context still read their callbacks from it, even while being
    // released, so release them first.
    delete context;
    --gLiveObjects;
    return kSubstanceOk;
}

// -- Linker ----------------------------------------------------------------------------------------
int substanceLinkerContextInit(SubstanceLinkerContext** context, unsigned, unsigned)
{
    KIT_ENTER();
    if (context == nullptr)
        return kSubstanceErrorInvalidArgument;
    *context = new SubstanceLinkerContext;
    ++gLiveObjects;
    return kSubstanceOk;
}

int substanceLinkerContextSetCallback(SubstanceLinkerContext* context, int id, void* function)
{
    KIT_ENTER();
    // The collision callback is the only one a linker context takes, under id 4.
    if (context == nullptr || id != 4)
        return kSubstanceErrorInvalidArgument;
    context->collision = reinterpret_cast<SubstanceLinkerUIDCollisionCallback>(function);
    return kSubstanceOk;
}

int substanceLinkerContextRelease(SubstanceLinkerContext* context)
{
    KIT_ENTER();
    if (context == nullptr)
        return kSubstanceErrorInvalidArgument;
    delete context;
    --gLiveObjects;
    return kSubstanceOk;
}

int substanceLinkerHandleInit(SubstanceLinkerHandle** linker, SubstanceLinkerContext* context)
{
    KIT_ENTER();
    if (linker == nullptr || context == nullptr)
        return kSubstanceErrorInvalidArgument;
    *linker = new SubstanceLinkerHandle{context};
    ++gLiveObjects;
    return kSubstanceOk;
}

int substanceLinkerHandleRelease(SubstanceLinkerHandle* linker)
{
    KIT_ENTER();
    if (linker == nullptr)
        return kSubstanceErrorInvalidArgument;
    delete linker;
    --gLiveObjects;
    return kSubstanceOk;
}

int substanceLinkerHandlePushAssemblyMemory(SubstanceLinkerHandle* linker, const void* data, size_t size)
{
    KIT_ENTER();
    if (linker == nullptr)
        return kSubstanceErrorInvalidArgument;
    std::vector<Graph> graphs;
    // Parsing goes into a local list, so bad data leaves the linker as it was.
    if (!ParsePackage(data, size, graphs))
        return kSubstanceErrorInvalidData;
    // Identifiers already taken get fresh ones; the collision callback hears of each.
    std::map<uint32_t, uint32_t> renamed;
    // Gives an identifier its place in the linker and notes old to new in renamed. If 7 is taken
    // and 0x10000 is free, the item becomes 0x10000, and later references to 7 in this package
    // follow it.
    auto place = [&](uint32_t id, int type) {
        if (!linker->IdUsed(id) && renamed.count(id) == 0)
        {
            renamed[id] = id;
            return id;
        }
        const uint32_t fresh = linker->FreshId();
        renamed[id] = fresh;
        Log("collision " + std::to_string(type) + " " + std::to_string(id) + " " + std::to_string(fresh));
        if (linker->context->collision != nullptr)
            linker->context->collision(linker, type, id, fresh);
        return fresh;
    };
    for (Graph& g : graphs)
    {
        // Inputs go before the outputs of the same graph, because the outputs' references can be
        // translated only once the inputs' new identifiers are known.
        for (Input& in : g.inputs)
        {
            in.id = place(in.id, 1);
            linker->inputs.push_back(in);
        }
        for (SourceOutput& s : g.outputs)
        {
            s.id = place(s.id, 0);
            // References are rewritten through renamed. One that names nothing placed so far
            // becomes 0, which means no input.
            for (uint32_t* ref : {&s.colorInput, &s.imageInput, &s.sizeInput, &s.seedInput, &s.timeInput})
                if (*ref != 0)
                    *ref = renamed.count(*ref) != 0 ? renamed[*ref] : 0;
            linker->sources.push_back(s);
        }
    }
    return kSubstanceOk;
}

int substanceLinkerHandleCreateOutput(SubstanceLinkerHandle* linker, unsigned* identifier, unsigned format,
                                      unsigned mipmaps, unsigned, const SubstanceLinkerOutputLayout* layout)
{
    KIT_ENTER();
    if (linker == nullptr || identifier == nullptr || layout == nullptr ||
        (format != kSubstancePixelRGBA && format != kSubstancePixelPVRTC4))
        return kSubstanceErrorInvalidArgument;
    // All four channels have to name a known source, including those the caller does not care
    // about.
    for (const SubstanceLinkerChannel& ch : layout->channels)
        if (linker->Source(ch.sourceOutputId) == nullptr || ch.sourceChannel > 3)
            return kSubstanceErrorUnknownIdentifier;
    CreatedOutput out;
    // Taken from the same pool as inputs and sources, so a created output never shares an
    // identifier with them. Creating does not select: a link leaves the output out until
    // substanceLinkerHandleSelectOutputs names its source.
    out.id = linker->FreshId();
    out.format = format;
    out.mipmaps = mipmaps;
    out.layout = *layout;
    linker->created.push_back(out);
    *identifier = out.id;
    return kSubstanceOk;
}

int substanceLinkerConstifyInput(SubstanceLinkerHandle* linker, unsigned identifier, const int values[4])
{
    KIT_ENTER();
    if (linker == nullptr || values == nullptr)
        return kSubstanceErrorInvalidArgument;
    for (Input& in : linker->inputs)
        if (in.id == identifier)
        {
            // The input stays in the linked data with this value but moves behind the described
            // ones, so a handle no longer lists it or lets it be set.
            in.constant = true;
            for (int c = 0; c < 4; ++c)
                in.value[c] = float(values[c]);
            return kSubstanceOk;
        }
    return kSubstanceErrorUnknownIdentifier;
}

int substanceLinkerHandleSelectOutputs(SubstanceLinkerHandle* linker, unsigned operation, unsigned identifier)
{
    KIT_ENTER();
    if (linker == nullptr)
        return kSubstanceErrorInvalidArgument;
    if (operation == 2)
    {
        linker->selected.clear();
        return kSubstanceOk;
    }
    if (operation != 1)
        return kSubstanceErrorInvalidArgument;
    bool found = false;
    // Selection goes by the source output of the first channel, not by the created output's
    // identifier, so one call can select several created outputs.
    for (const CreatedOutput& c : linker->created)
        if (c.layout.channels[0].sourceOutputId == identifier)
        {
            linker->selected.insert(c.id);
            found = true;
        }
    return found ? kSubstanceOk : kSubstanceErrorUnknownIdentifier;
}

int substanceLinkerHandleLink(SubstanceLinkerHandle* linker, const void** data, size_t* size)
{
    KIT_ENTER();
    if (linker == nullptr || data == nullptr || size == nullptr)
        return kSubstanceErrorInvalidArgument;
    // Without created outputs every source output is kept as an RGBA output of its own (a plain
    // link, which tells the inputs' identifiers).
    std::vector<CreatedOutput> outputs;
    if (linker->created.empty())
        for (const SourceOutput& s : linker->sources)
        {
            CreatedOutput c;
            c.id = s.id;
            for (int ch = 0; ch < 4; ++ch)
                c.layout.channels[ch] = {s.id, uint32_t(ch), 0, 1};
            outputs.push_back(c);
        }
    else
        for (const CreatedOutput& c : linker->created)
            if (linker->selected.count(c.id) != 0)
                outputs.push_back(c);
    // Reached with no sources at all, or with created outputs of which none is selected.
    if (outputs.empty())
        return kSubstanceErrorNothingToDo;
    Writer w;
    w.U32(kLinkedMagic);
    w.U32(0); // total size, written below
    // Described inputs first, constant ones after, each group in its old order. Inputs A, B and C
    // with B constant are written as A, C, B with a described count of 2.
    std::vector<const Input*> order;
    for (const Input& in : linker->inputs)
        if (!in.constant)
            order.push_back(&in);
    const uint32_t described = uint32_t(order.size());
    for (const Input& in : linker->inputs)
        if (in.constant)
            order.push_back(&in);
    w.U32(uint32_t(order.size()));
    w.U32(described);
    for (const Input* in : order)
    {
        w.U32(in->id);
        w.U32(in->type);
        w.Text(in->name);
        for (float v : in->value)
            w.F32(v);
    }
    // Every source is written, selected or not, because any channel of an output may refer to it.
    w.U32(uint32_t(linker->sources.size()));
    for (const SourceOutput& s : linker->sources)
    {
        w.U32(s.id);
        w.U32(s.kind);
        w.U32(s.colorInput);
        w.U32(s.imageInput);
        w.Bytes(s.colorA, 4);
        w.Bytes(s.colorB, 4);
        w.U32(s.log2W);
        w.U32(s.log2H);
        w.U32(s.sizeInput);
        w.U32(s.seedInput);
        w.U32(s.timeInput);
    }
    w.U32(uint32_t(outputs.size()));
    for (const CreatedOutput& c : outputs)
    {
        w.U32(c.id);
        w.U32(c.format);
        w.U32(c.mipmaps);
        // The layout goes in as raw memory, so linked data can be read only by code built with the
        // same structure layout.
        w.Bytes(&c.layout, sizeof c.layout);
    }
    const uint32_t total = uint32_t(w.bytes.size());
    // Fills in the total at byte 4, now that the length is known. substanceHandleInit compares it
    // with the size it is given.
    std::memcpy(w.bytes.data() + 4, &total, 4);
    // The caller's pointer stays good until the next link or the release of the linker.
    linker->linked = std::move(w.bytes);
    *data = linker->linked.data();
    *size = linker->linked.size();
    Log("link " + std::to_string(outputs.size()));
    return kSubstanceOk;
}

// -- Handles ---------------------------------------------------------------------------------------
int substanceHandleInit(SubstanceHandle** handle, SubstanceContext* context, const void* data, size_t size, void*)
{
    KIT_ENTER();
    Log("handle size " + std::to_string(size));
    if (handle == nullptr || context == nullptr || data == nullptr)
        return kSubstanceErrorInvalidArgument;
    // A size of 0 stands for linked data whose length the kit reads from the data's own header.
    const uint8_t* begin = static_cast<const uint8_t*>(data);
    if (size == 0)
    {
        // With no size given, at least 8 readable bytes are needed for the magic and the stored
        // total.
        uint32_t header[2];
        std::memcpy(header, begin, 8);
        if (header[0] != kLinkedMagic)
            return kSubstanceErrorInvalidData;
        size = header[1];
    }
    Reader r{begin, begin + size};
    // The stored total has to equal the size, so linked data that was cut short or extended is
    // refused.
    if (r.U32() != kLinkedMagic || r.U32() != size)
        return kSubstanceErrorInvalidData;
    auto* h = new SubstanceHandle{context};
    const uint32_t inputs = r.U32();
    h->describedInputs = r.U32();
    for (uint32_t i = 0; r.ok && i < inputs && i < 4096; ++i)
    {
        Input in;
        ReadInput(r, in);
        h->inputs.push_back(in);
    }
    const uint32_t sources = r.U32();
    for (uint32_t i = 0; r.ok && i < sources && i < 4096; ++i)
    {
        SourceOutput s;
        ReadSource(r, s, true);
        h->sources.push_back(s);
    }
    const uint32_t outputs = r.U32();
    for (uint32_t i = 0; r.ok && i < outputs && i < 4096; ++i)
    {
        CreatedOutput c;
        c.id = r.U32();
        c.format = r.U32();
        c.mipmaps = r.U32();
        r.Bytes(reinterpret_cast<uint8_t*>(&c.layout), sizeof c.layout);
        h->outputs.push_back(c);
    }
    // A described count above the number of inputs would let index checks pass for entries that do
    // not exist.
    if (!r.ok || h->describedInputs > h->inputs.size())
    {
        delete h;
        return kSubstanceErrorInvalidData;
    }
    // One slot per input, so an input's index serves for its image as well.
    h->images.assign(h->inputs.size(), nullptr);
    *handle = h;
    ++gLiveObjects;
    return kSubstanceOk;
}

int substanceHandleRelease(SubstanceHandle* handle)
{
    KIT_ENTER();
    if (handle == nullptr)
        return kSubstanceErrorInvalidArgument;
    // Has to come before the delete: the buffers go back through the context's callback, which is
    // passed nothing but the pointer and is reached through the handle.
    handle->ClearResults();
    delete handle;
    --gLiveObjects;
    return kSubstanceOk;
}

// Neither logged nor open to forced failures, like substanceHandleGetOutputDesc. The name points
// into the handle and is good for as long as the handle lives.
int substanceHandleGetInputDesc(SubstanceHandle* handle, unsigned index, SubstanceInputDesc* description)
{
    if (handle == nullptr || description == nullptr || index >= handle->describedInputs)
        return kSubstanceErrorInvalidArgument;
    const Input& in = handle->inputs[index];
    description->inputId = in.id;
    description->inputType = in.type;
    description->name = in.name.c_str();
    return kSubstanceOk;
}

int substanceHandleGetOutputDesc(SubstanceHandle* handle, unsigned index, SubstanceOutputDesc* description)
{
    if (handle == nullptr || description == nullptr || index >= handle->outputs.size())
        return kSubstanceErrorInvalidArgument;
    const CreatedOutput& o = handle->outputs[index];
    description->outputId = o.id;
    int w = 1, h = 1;
    // The size is worked out from the current size input, so the answer changes once a new output
    // size has been set.
    if (const SourceOutput* s = handle->Source(o.layout.channels[0].sourceOutputId))
        handle->SizeOf(*s, w, h);
    description->level0Width = uint32_t(w);
    description->level0Height = uint32_t(h);
    description->pixelFormat = o.format;
    description->mipmapCount = o.mipmaps;
    return kSubstanceOk;
}

int substanceHandlePushSetInput(SubstanceHandle* handle, unsigned flags, unsigned index, unsigned type,
                                const void* value, void*)
{
    KIT_ENTER();
    // The type has to repeat the one the input was declared with, because it decides how many
    // bytes are read from value.
    if (handle == nullptr || index >= handle->describedInputs || handle->inputs[index].type != type)
        return kSubstanceErrorInvalidArgument;
    Input& in = handle->inputs[index];
    // A hint is only logged: the input keeps its value, and value may be null.
    if ((flags & 0x800) != 0)
    {
        Log("hint " + in.name);
        return kSubstanceOk;
    }
    if (value == nullptr)
        return kSubstanceErrorInvalidArgument;
    Log("set " + in.name);
    // Only the pointer is kept, so the image record has to stay alive until the computations that
    // read it are over.
    if (type == 5)
        handle->images[index] = static_cast<const SubstanceTextureInput_*>(value);
    else if (type <= 3)
        std::memcpy(in.value, value, sizeof(float) * (type + 1));
    else if (type == 4 || (type >= 8 && type <= 10))
    {
        int ints[4] = {0, 0, 0, 0};
        // Type 4 is one integer and types 8 to 10 are two to four, so type 9 copies three.
        // Components not given become 0.
        std::memcpy(ints, value, sizeof(int) * (type == 4 ? 1 : type - 6));
        for (int c = 0; c < 4; ++c)
            in.value[c] = float(ints[c]);
    }
    else
        return kSubstanceErrorInvalidArgument;
    return kSubstanceOk;
}

int substanceHandlePushOutputs(SubstanceHandle* handle, unsigned flags, const unsigned* identifiers, unsigned count,
                               size_t)
{
    KIT_ENTER();
    if (handle == nullptr || (identifiers == nullptr && count != 0))
        return kSubstanceErrorInvalidArgument;
    // Every identifier is checked before any is queued, so one unknown identifier leaves the queue
    // untouched.
    for (unsigned i = 0; i < count; ++i)
    {
        bool known = false;
        for (const CreatedOutput& o : handle->outputs)
            known = known || o.id == identifiers[i];
        if (!known)
            return kSubstanceErrorUnknownIdentifier;
    }
    // With this flag the identifiers are checked but nothing is queued.
    if ((flags & 0x800) != 0)
        return kSubstanceOk;
    for (unsigned i = 0; i < count; ++i)
        if (std::find(handle->pending.begin(), handle->pending.end(), identifiers[i]) == handle->pending.end())
            handle->pending.push_back(identifiers[i]);
    return kSubstanceOk;
}

int substanceHandleStart(SubstanceHandle* handle, unsigned)
{
    // A start with nothing to compute (a budget change) is logged apart from computations.
    if (Enter(handle != nullptr && !handle->pending.empty() ? "substanceHandleStart" : "substanceHandleStart idle"))
        return kSubstanceErrorForced;
    if (handle == nullptr)
        return kSubstanceErrorInvalidArgument;
    // The count from before the addition is 0 for a lone start. An overlap is only logged; the
    // second start still goes ahead.
    if (handle->starts.fetch_add(1) != 0)
        Log("overlapping substanceHandleStart");
    // Takes the start off the count again however the function is left.
    struct Leave
    {
        std::atomic<int>& starts;
        ~Leave() { --starts; }
    } leave{handle->starts};
    auto done = reinterpret_cast<SubstanceOutputCompletedCallback>(
        handle->context->callbacks[kSubstanceCallbackOutputCompleted]);
    // The queue is taken over first, so outputs pushed from the completed callback wait for the
    // next start instead of changing the list being walked.
    const std::vector<uint32_t> pending = std::move(handle->pending);
    handle->pending.clear();
    for (uint32_t id : pending)
    {
        double delay;
        {
            // The mutex is let go before the sleep, so other threads can log and change the hooks
            // meanwhile. The delay is read anew for each output.
            std::lock_guard<std::mutex> lock(TheHooks().mutex);
            delay = TheHooks().delay;
        }
        if (delay > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        for (size_t i = 0; i < handle->outputs.size(); ++i)
            if (handle->outputs[i].id == id)
            {
                SubstanceTexture_ result{};
                // When the computation fails, the completed callback is not called and an earlier
                // result stays in place.
                if (!handle->Compute(handle->outputs[i], result))
                    break;
                Log("compute " + std::to_string(id));
                // An earlier result nobody fetched still belongs to the handle and would leak if
                // it were simply overwritten.
                auto old = handle->results.find(id);
                if (old != handle->results.end())
                    handle->Free(old->second.buffer);
                handle->results[id] = result;
                // Called on the thread that made the start, with the result already stored, so the
                // callback can fetch it straight away. It gets the output's index, not its
                // identifier.
                if (done != nullptr)
                    done(handle, unsigned(i), 0);
                break;
            }
    }
    return kSubstanceOk;
}

int substanceHandleFlush(SubstanceHandle* handle)
{
    KIT_ENTER();
    if (handle == nullptr)
        return kSubstanceErrorInvalidArgument;
    // Drops queued outputs and unfetched textures; input values and images stay set.
    handle->pending.clear();
    handle->ClearResults();
    return kSubstanceOk;
}

int substanceHandleGetOutputs(SubstanceHandle* handle, unsigned, unsigned identifier, unsigned count,
                              SubstanceTexture_* results)
{
    KIT_ENTER();
    if (handle == nullptr || results == nullptr || count != 1)
        return kSubstanceErrorInvalidArgument;
    auto it = handle->results.find(identifier);
    if (it == handle->results.end())
        return kSubstanceErrorUnknownIdentifier;
    *results = it->second;
    // Erased without freeing: the buffer now belongs to the caller, and a second fetch finds
    // nothing until the output is computed again.
    handle->results.erase(it);
    return kSubstanceOk;
}

int substanceHandleSwitchHard(SubstanceHandle* handle, unsigned, const void* budget, void*, unsigned)
{
    KIT_ENTER();
    if (handle == nullptr || budget == nullptr)
        return kSubstanceErrorInvalidArgument;
    const uint8_t* b = static_cast<const uint8_t*>(budget);
    // Reads 112 bytes from the caller's budget and keeps a copy, so the original may go away after
    // the call.
    handle->budget.assign(b, b + 112);
    return kSubstanceOk;
}

// -- Test hooks ------------------------------------------------------------------------------------
namespace substancekit
{
// Returns a copy made under the lock, so the caller can walk it while other threads go on logging.
std::vector<std::string> CallLog()
{
    std::lock_guard<std::mutex> lock(TheHooks().mutex);
    return TheHooks().log;
}
void ClearCallLog()
{
    std::lock_guard<std::mutex> lock(TheHooks().mutex);
    TheHooks().log.clear();
}
void SetGenerationDelay(double seconds)
{
    std::lock_guard<std::mutex> lock(TheHooks().mutex);
    TheHooks().delay = seconds;
}
// Replaces any count still left for that name; 0 cancels it. The name has to match the logged one,
// so a start with an empty queue is reached as "substanceHandleStart idle".
void FailCall(const std::string& function, int count)
{
    std::lock_guard<std::mutex> lock(TheHooks().mutex);
    TheHooks().failures[function] = count;
}
// Leaves the live object count alone, since objects made earlier still exist.
void ResetTestHooks()
{
    std::lock_guard<std::mutex> lock(TheHooks().mutex);
    TheHooks().log.clear();
    TheHooks().delay = 0;
    TheHooks().failures.clear();
}
int LiveObjectCount()
{
    return gLiveObjects.load();
}
} // namespace substancekit
