#pragma once
// What the kit's files share: memory through the installed callbacks, and the decoders that turn
// a file's bytes into float sample frames.
#include "stand-ins/audio-kit/AudioKit.h"

#include <cstddef> // size_t
#include <new>     // placement new

namespace audiokit
{
void* KitAlloc(size_t size, FMOD_MEMORY_TYPE type);
void* KitRealloc(void* block, size_t size, FMOD_MEMORY_TYPE type);
void KitFree(void* block, FMOD_MEMORY_TYPE type);

void InstallMemoryCallbacks(FMOD_MEMORY_ALLOCCALLBACK alloc, FMOD_MEMORY_REALLOCCALLBACK realloc,
                            FMOD_MEMORY_FREECALLBACK free);
void ResetMemoryCallbacks();

template <class T, class... Args> T* KitNew(FMOD_MEMORY_TYPE type, Args&&... args)
{
    void* block = KitAlloc(sizeof(T), type);
    return block != nullptr ? new (block) T(static_cast<Args&&>(args)...) : nullptr;
}
template <class T> void KitDelete(T* object, FMOD_MEMORY_TYPE type)
{
    if (object == nullptr)
        return;
    object->~T();
    KitFree(object, type);
}

// Bytes owned through the kit's memory, or borrowed (FMOD_OPENMEMORY_POINT).
struct ByteBuffer
{
    const unsigned char* data = nullptr;
    size_t size = 0;
    bool owned = false;
    FMOD_MEMORY_TYPE type = FMOD_MEMORY_STREAM_FILE;
    void Release();
};

// One decoder per sound; reads interleaved float frames from the sound's bytes.
class Decoder
{
public:
    virtual ~Decoder() = default;
    // Frames read (0 at the end, negative on a decoding error).
    virtual long long Read(float* frames, int count) = 0;
    virtual bool Seek(unsigned long long frame) = 0;

    FMOD_SOUND_TYPE type = FMOD_SOUND_TYPE_UNKNOWN;
    FMOD_SOUND_FORMAT format = FMOD_SOUND_FORMAT_NONE;
    int channels = 0;
    int bits = 0;
    int rate = 0;
    unsigned long long lengthFrames = 0;
};

// Opens a decoder of `type` on the bytes (which must outlive it); 0 asks the kit to tell the type
// from the bytes. `raw` gives format, channels and rate of raw PCM. Answers FMOD_ERR_FORMAT when
// the bytes are not of that type, FMOD_ERR_FILE_BAD when they are broken.
FMOD_RESULT OpenDecoder(FMOD_SOUND_TYPE type, const ByteBuffer& bytes, const FMOD_CREATESOUNDEXINFO* raw, bool rawData,
                        Decoder** decoder);
void CloseDecoder(Decoder* decoder);

// A built-in effect unit: its type, parameters and the state it carries from block to block.
// A biquad runs a block in four or eight segments side by side, each at most this many frames long.
constexpr unsigned kBiquadSegmentFrames = 256;

struct UnitState
{
    FMOD_DSP_TYPE type = FMOD_DSP_TYPE_UNKNOWN;
    int paramCount = 0;
    float params[16] = {};
    double b[3] = {}, a[2] = {}; // biquad coefficients, divided by a0
    double history[2][4] = {};   // per channel: x[n-1], x[n-2], y[n-1], y[n-2]
    // The biquad's response to its own last two outputs, through the kit's memory: for each of
    // kBiquadSegmentFrames frames m, the weights of y[-1] and of y[-2] in y[m] with no input, each
    // written twice (once per channel); the same in floats after them, in the same block.
    double* response = nullptr;
    float* line = nullptr; // stereo delay line
    unsigned lineFrames = 0, linePos = 0;
};
// FMOD_ERR_UNSUPPORTED for a type the kit does not have.
FMOD_RESULT InitUnit(UnitState& unit, FMOD_DSP_TYPE type);
void ReleaseUnit(UnitState& unit);
// FMOD_ERR_INVALID_PARAM for an index the unit lacks or a value outside its range.
FMOD_RESULT SetUnitParameter(UnitState& unit, int index, float value);
FMOD_RESULT GetUnitParameter(const UnitState& unit, int index, float* value);
// Runs the unit over `count` interleaved stereo frames in place.
void ProcessUnit(UnitState& unit, float* frames, unsigned count);
// Where a group's last unit can put its block instead of back into the group's buffer: straight into
// the parent group's block, as the parent's own add would (to[i] + y[i] * volume, or 0 + y[i] *
// volume while the parent's block holds nothing yet: the same products and sums).
struct MixInto
{
    float* to;
    float volume;
    bool add;
};
// The `count` floats y mixed into the parent's block at `at` floats from its start, as the parent
// adds a child's block.
void MixFrames(const MixInto& into, size_t at, const float* y, size_t count);
// Runs the unit over `count` frames and mixes its output into `into` in the same pass, leaving
// `frames` spent. Answers false, running nothing, for a unit that cannot (only the low- and
// high-pass can).
bool ProcessUnitInto(UnitState& unit, float* frames, unsigned count, const MixInto& into);
// A feedback comb over a stereo line: out = dry * x + wet * tail, the line taking x + feedback * tail.
void ProcessComb(float* line, unsigned lineFrames, unsigned& pos, float* frames, unsigned count, float dry, float wet,
                 float feedback);
// The comb feedback that lets a tail fall by 60 dB over the decay time.
float ReverbFeedback(unsigned combFrames, float decaySeconds);
} // namespace audiokit
