// The kit's system, sounds, channels, groups and DSP units, and its mixer.
//
// Every object of a system is touched under that system's one lock (recursive, because the
// rolloff callback, called while mixing, asks channels for their user data). Channel handles
// carry the system's registry slot, the channel index and the index's generation; ending a
// channel moves its generation on, so stale handles answer FMOD_ERR_INVALID_HANDLE.
#include "stand-ins/audio-kit/KitInternal.h"
#include "stand-ins/uikit/Clock.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

namespace audiokit
{
namespace
{
// ---- kit-wide settings and forced results ------------------------------------------------------

struct ForcedResult
{
    // Forced() compares this with strcmp against the operation name given to KIT_FORCED, so a name
    // must fit in 39 characters plus the terminator; a longer one is cut when stored and then
    // matches nothing.
    char operation[40];
    FMOD_RESULT result;
    // The call argument the rule applies to; -1 matches any argument. A rule for
    // "setDSPBufferSize" with argument 512 refuses that size alone, while one with -1 refuses
    // every call of it.
    long long argument;
};

// Settings shared by every system in the process. System::init copies the output, WAV path and
// sample format out under `lock`, so a later Configure leaves a running system as it is. The lock
// is not recursive, and it is taken while a system's lock is already held (init, getNumDrivers,
// each forced-result check), so code holding it must not go on to lock a system.
struct KitSettings
{
    std::mutex lock;
    Output output = Output::Realtime;
    std::string wavPath;
    WavSamples wavSamples = WavSamples::Float32;
    // Atomic so that CatchUp can read it without the settings lock; null stands for the shell's
    // clock.
    std::atomic<TimeSource> timeSource{nullptr};
    ForcedResult forced[16];
    int forcedCount = 0;
    // Whether the latest init was given driver data. `session` keeps its earlier contents when it
    // was not, so this flag has to be read along with it.
    bool haveSession = false;
    FMOD_IPHONE_EXTRADRIVERDATA session{};
    unsigned debugLevel = 0;
};

KitSettings& Settings()
{
    // A function-local static is built on first use, and C++ makes that first use thread-safe, so
    // no start-up order between translation units matters here.
    static KitSettings settings;
    return settings;
}

// Timing of the realtime output's inline mixing (SetMixTiming): the calling thread's CPU time in it.
std::atomic<bool> gMixTiming{false};
// Totals per thread, so CatchUp adds to them without a lock, and GetMixSeconds and GetTimedMixes
// answer for the calling thread alone. They grow for the life of the thread.
thread_local uint64_t tMixNanoseconds = 0;
thread_local uint64_t tTimedMixes = 0;

// CPU time of the calling thread, not wall time: time spent waiting or preempted does not count
// towards the mixing cost that CatchUp measures.
uint64_t ThreadCpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return uint64_t(now.tv_sec) * 1000000000ull + uint64_t(now.tv_nsec);
}

// A refused result for this call, or FMOD_OK.
FMOD_RESULT Forced(const char* operation, long long argument = -1)
{
    // The settings lock is released on return, before the caller goes on. That matters for callers
    // such as getNumDrivers and init, which lock the same non-recursive mutex themselves right
    // after this check.
    KitSettings& s = Settings();
    std::lock_guard<std::mutex> guard(s.lock);
    for (int i = 0; i < s.forcedCount; ++i)
    {
        // Rules are tried in the order they were added and the first match wins, so a second rule
        // for the same operation and argument does not replace the first.
        const ForcedResult& f = s.forced[i];
        if (std::strcmp(f.operation, operation) == 0 && (f.argument == -1 || f.argument == argument))
            return f.result;
    }
    return FMOD_OK;
}
} // namespace
} // namespace audiokit

using namespace audiokit;

namespace
{
struct SystemImpl;

// A node of the mixing tree. `parent` gives the tree its shape, while `nextInSystem` chains every
// group of the system in creation order, which is also the order siblings are mixed and listed in.
// The plan fields are scratch data of PlanMix and mean something only until the next change marks
// the plan stale.
struct GroupImpl : FMOD::ChannelGroup
{
    SystemImpl* system = nullptr;
    GroupImpl* parent = nullptr;
    GroupImpl* nextInSystem = nullptr;
    char name[64] = {};
    float volume = 1.0f;
    bool paused = false;
    bool mute = false;
    int dspCount = 0;
    // Linked through nextInGroup. A unit sits in at most one chain, because addDSP takes it out of
    // its earlier one first.
    struct DSPImpl* chain = nullptr; // its units, in the order they were added
    // Interleaved stereo, bufferLength frames long. It is sized when the group is made; that stays
    // right because the block length cannot be changed while the system is initialized, and close
    // frees the groups.
    float* buffer = nullptr;         // its mix of one block
    // The block's mixing plan (MixBlock makes it anew each block): the group's playing channels and
    // child groups, in the order the mix visits them, and whether anything below it can sound.
    int planFirstChannel = -1, planLastChannel = -1;
    GroupImpl* planFirstChild = nullptr;
    GroupImpl* planLastChild = nullptr;
    GroupImpl* planNextSibling = nullptr;
    // planDirect: the group itself has a channel in use or a unit that is neither bypassed nor
    // inactive. planLive: the same holds for it or for something below it that is not cut off by a
    // paused group. MixGroup skips children that are not live.
    bool planDirect = false, planLive = false;
};

// A unit belongs to its system's list until released and, optionally, to one group's chain. It can
// also be the source of a playDSP channel, which refers to it from the channel slot and needs no
// group.
struct DSPImpl : FMOD::DSP
{
    SystemImpl* system = nullptr;
    DSPImpl* nextInSystem = nullptr;
    GroupImpl* group = nullptr;
    DSPImpl* nextInGroup = nullptr;
    bool bypass = false;
    bool active = true;
    void* userData = nullptr;
    FMOD_DSP_READCALLBACK read = nullptr; // createDSP's callback
    UnitState unit;                       // the built-in unit's state; type unknown for createDSP's units
};

// Runs a unit over one block of the stereo mix in place: its callback, or its built-in effect.
void RunUnit(DSPImpl* dsp, float* buffer, unsigned frames)
{
    // The callback decides the kind: units from createDSPByType leave `read` null and run on their
    // built-in state.
    if (dsp->read == nullptr)
    {
        ProcessUnit(dsp->unit, buffer, frames);
        return;
    }
    FMOD_DSP_STATE state{dsp};
    // Input and output are the same buffer, two channels each, so a callback must cope with
    // working in place. Its result is not looked at.
    dsp->read(&state, buffer, buffer, frames, 2, 2);
}

// A 3D reverb zone: the channels' sends of one block gather in `input`, which its comb then turns
// into the zone's tail.
struct ReverbImpl : FMOD::Reverb
{
    // Zones hang on the system's list only. Channels hold no pointer to them: ZoneSends looks for
    // zones in reach anew each block, so a zone can be freed without touching any channel.
    SystemImpl* system = nullptr;
    ReverbImpl* nextInSystem = nullptr;
    FMOD_VECTOR position{};
    float minDistance = 0.0f, maxDistance = 0.0f;
    FMOD_REVERB_PROPERTIES properties{};
    bool active = false;
    // The comb's delay line: lineFrames stereo frames, two floats each, with linePos as the place
    // in it that is carried from one block to the next.
    float* line = nullptr;
    unsigned lineFrames = 0, linePos = 0;
    float* input = nullptr;
    // Frames that `input` has room for; 0 until PrepareZones first allocates it. ZoneSends
    // compares it with the block length before letting a channel write there.
    unsigned inputFrames = 0;
};

// A sound is either a sample or a stream, never both: a sample has `pcm` and no decoder, a stream
// has a decoder with its bytes and window and no `pcm`. IsStream tells them apart by the decoder,
// and SoundFrame hides the difference from the mixer.
struct SoundImpl : FMOD::Sound
{
    SystemImpl* system = nullptr;
    SoundImpl* nextInSystem = nullptr;
    FMOD_MODE mode = 0;
    FMOD_SOUND_TYPE type = FMOD_SOUND_TYPE_UNKNOWN;
    FMOD_SOUND_FORMAT format = FMOD_SOUND_FORMAT_NONE;
    int channels = 0;
    int bits = 0;
    float frequency = 0.0f;
    // Frames, not samples, so a stereo sound has twice as many floats. For a stream it begins as
    // the decoder's stated length and SoundFrame lowers it when the data ends sooner.
    unsigned long long lengthFrames = 0;
    unsigned rawBytes = 0;
    void* userData = nullptr;
    // A sample: every frame decoded.
    float* pcm = nullptr;
    // A stream: its bytes, its decoder and a window of decoded frames.
    ByteBuffer bytes;
    // Its read position stands at windowStart + windowFrames, the frame just after the window.
    // SoundFrame relies on this to read on without seeking, so whoever moves the decoder must
    // reset the window too, as StartChannel does.
    Decoder* decoder = nullptr;
    float* window = nullptr;
    unsigned long long windowStart = 0;
    unsigned windowFrames = 0;
    // Index of the channel now playing this stream, or -1. One decoder and one window can serve
    // one play position, so a second play ends the first.
    int streamChannel = -1;
    bool IsStream() const { return decoder != nullptr; }
};
constexpr unsigned kStreamWindowFrames = 4096;

// One voice. Its defaults are the state of a freshly started channel: EndChannel assigns a new
// ChannelSlot over the old one, and StartChannel then sets only what differs. A live slot has
// either `sound` or `dsp` set.
struct ChannelSlot
{
    // Starts at 1 and survives the reset in EndChannel, one higher each time. A handle is good
    // only while its generation equals this one.
    uint32_t generation = 1;
    bool inUse = false;
    SoundImpl* sound = nullptr;
    DSPImpl* dsp = nullptr;
    GroupImpl* group = nullptr;
    // Play position in frames of the sound, with a fraction when the channel's rate differs from
    // the mix rate.
    double position = 0.0;
    float frequency = 0.0f;
    float volume = 1.0f;
    float pan = 0.0f;
    bool mute = false;
    bool paused = false;
    int priority = 128;
    FMOD_MODE mode = 0;
    // Absolute times on the system's DSP clock, in mixed frames, not offsets from the moment the
    // channel was started. The two flags tell whether a time is set.
    unsigned long long delayStart = 0, delayEnd = 0;
    bool hasDelayStart = false, hasDelayEnd = false;
    FMOD_VECTOR position3D{}, velocity3D{};
    float minDistance = 1.0f, maxDistance = 10000.0f;
    float coneInside = 360.0f, coneOutside = 360.0f, coneVolume = 1.0f;
    FMOD_VECTOR coneOrientation{0, 0, 1};
    float dopplerLevel = 1.0f, panLevel = 1.0f, spread = 0.0f;
    FMOD_REVERB_CHANNELPROPERTIES reverb{};
    void* userData = nullptr;
};

// Registry of live systems. A channel handle names its system by index in this table, in 8 bits,
// so the count must stay at 256 or below.
constexpr int kMaxSystems = 64;
std::atomic<SystemImpl*> gSystems[kMaxSystems];

// Owns everything reachable from it: sounds, units and zones live until their own release or the
// system's, while groups, the mix buffer and the WAV file live from init to close. The lists are
// singly linked through each object's nextInSystem and are touched under `lock`.
struct SystemImpl : FMOD::System
{
    std::recursive_mutex lock;
    int slot = -1;
    bool initialized = false;
    FMOD_OUTPUTTYPE output = FMOD_OUTPUTTYPE_AUTODETECT;
    // How blocks are driven, fixed at init: Realtime mixes what the time source says is due,
    // NonRealtime mixes one block per update.
    Output mixKind = Output::Realtime;
    std::string wavPath;
    FMOD_SPEAKERMODE speakerMode = FMOD_SPEAKERMODE_STEREO;
    unsigned bufferLength = kAudioKitDefaultBufferLength;
    int numBuffers = 4;
    unsigned streamBufferSize = 16384;
    FMOD_SYSTEM_CALLBACK callback = nullptr;
    FMOD_3D_ROLLOFFCALLBACK rolloff = nullptr;
    float dopplerScale = 1.0f, distanceFactor = 1.0f, rolloffScale = 1.0f;
    FMOD_VECTOR listenerPosition{}, listenerVelocity{}, listenerForward{0, 0, 1}, listenerUp{0, 1, 0};
    int maxChannels = kAudioKitMaxChannels;
    ChannelSlot channels[kAudioKitMaxChannels];
    // Links the channel indices of one group into a list, -1 at its end. It stands apart from
    // ChannelSlot so that ending a channel during the mix, which resets the slot, leaves the list
    // being walked intact.
    int planNextChannel[kAudioKitMaxChannels] = {}; // the next playing channel of the same group
    // The mix's plan no longer matches the channels and groups: set by every change of what it
    // lays out (a channel started, ended or moved; a group made, freed, re-parented or paused; a
    // unit added, taken out, bypassed or switched), cleared when the next block lays it out again.
    bool planStale = true;
    GroupImpl* groups = nullptr;
    GroupImpl* master = nullptr;
    SoundImpl* sounds = nullptr;
    DSPImpl* dsps = nullptr;
    ReverbImpl* reverbs = nullptr;
    float* mix = nullptr;       // the output of one block
    float* unitSound = nullptr; // one block of a playDSP channel's unit, within the same allocation
    // Frames mixed or skipped since init, and so the clock time of the next block's first frame.
    // It moves by whole blocks.
    unsigned long long dspClock = 0;
    double startTime = 0.0;
    std::FILE* wav = nullptr;
    WavSamples wavSamples = WavSamples::Float32;
    unsigned long long wavFrames = 0;
    int driver = 0;

    bool HasDriver() const { return !Settings().wavPath.empty() || !wavPath.empty(); }
};

// ---- channel handles ---------------------------------------------------------------------------

FMOD::Channel* MakeHandle(const SystemImpl* system, int index)
{
    // Layout from the low bits up: 8 bits of index + 1, 8 bits of system slot, then the
    // generation. Channel 4 of system 0 at generation 1 gives 0x10005. The index is stored one
    // higher so that a low byte of 0 is no channel, and the pointer must be 64 bits wide to carry
    // all 32 bits of the generation.
    const uint64_t value =
        (uint64_t(system->channels[index].generation) << 16) | (uint64_t(system->slot) << 8) | uint64_t(index + 1);
    return reinterpret_cast<FMOD::Channel*>(uintptr_t(value));
}

// The system and slot of a live channel handle, with the system's lock taken.
struct ChannelAccess
{
    SystemImpl* system = nullptr;
    ChannelSlot* slot = nullptr;
    int index = -1;
    // Holds the system's lock for as long as the ChannelAccess lives, which in a Channel method is
    // until it returns, so `slot` stays usable for the whole call.
    std::unique_lock<std::recursive_mutex> guard;
};

// Undoes MakeHandle. The handle is a packed number and is not dereferenced: index and system slot
// are range-checked before they are used, and the slot's state is read once the lock is held.
FMOD_RESULT Access(const FMOD::Channel* handle, ChannelAccess& access)
{
    const uint64_t value = uint64_t(reinterpret_cast<uintptr_t>(handle));
    const int index = int(value & 0xff) - 1;
    const int systemSlot = int((value >> 8) & 0xff);
    const uint32_t generation = uint32_t(value >> 16);
    if (index < 0 || index >= kAudioKitMaxChannels || systemSlot >= kMaxSystems)
        return FMOD_ERR_INVALID_HANDLE;
    SystemImpl* system = gSystems[systemSlot].load();
    if (system == nullptr)
        return FMOD_ERR_INVALID_HANDLE;
    access.guard = std::unique_lock<std::recursive_mutex>(system->lock);
    // A slot that was reused is in use again but has a higher generation, so an old handle to it
    // fails here instead of steering the new sound.
    ChannelSlot& slot = system->channels[index];
    if (!slot.inUse || slot.generation != generation)
        return FMOD_ERR_INVALID_HANDLE;
    access.system = system;
    access.slot = &slot;
    access.index = index;
    return FMOD_OK;
}

// Frees a slot and makes its handles stale. Calling it for a slot not in use does nothing, so
// close can run it over every index, and stop can call it after a catch-up that already ended the
// channel.
void EndChannel(SystemImpl* system, int index)
{
    ChannelSlot& slot = system->channels[index];
    if (!slot.inUse)
        return;
    // The stream must forget this channel, or its next play would end whatever channel has since
    // taken the index.
    if (slot.sound != nullptr && slot.sound->streamChannel == index)
        slot.sound->streamChannel = -1;
    // Saved first because the next line resets the whole slot, generation included.
    const uint32_t generation = slot.generation + 1;
    slot = ChannelSlot();
    system->planStale = true;
    // Generation 0 never names a live channel, so a handle value is never 0.
    slot.generation = generation == 0 ? 1 : generation;
}

// ---- sounds ------------------------------------------------------------------------------------

void FreeSoundData(SoundImpl* sound)
{
    if (sound->pcm != nullptr)
        KitFree(sound->pcm, FMOD_MEMORY_SAMPLEDATA);
    sound->pcm = nullptr;
    if (sound->window != nullptr)
        KitFree(sound->window, FMOD_MEMORY_STREAM_DECODE);
    sound->window = nullptr;
    // For a sample the decoder is already null, since createSound closed it after decoding. A
    // stream's decoder is closed before the bytes it was opened on are released.
    CloseDecoder(sound->decoder);
    sound->decoder = nullptr;
    sound->bytes.Release();
}

// One frame of a sound (channels floats), or null past its end. For a stream the window is moved
// so that it holds the frame; the pointer stays good until the next call.
const float* SoundFrame(SoundImpl* sound, unsigned long long frame)
{
    // lengthFrames bounds both kinds, so callers may ask for the frame after the last one and take
    // null as the answer.
    if (frame >= sound->lengthFrames)
        return nullptr;
    if (!sound->IsStream())
        return sound->pcm + frame * unsigned(sound->channels);
    // With a window of frames 4096 to 8191, frame 5000 is served as it stands, frame 8192 is read
    // straight on because the decoder already stands there, and frame 0 needs a seek first.
    if (frame < sound->windowStart || frame >= sound->windowStart + sound->windowFrames)
    {
        if (frame != sound->windowStart + sound->windowFrames && !sound->decoder->Seek(frame))
            return nullptr;
        const long long got = sound->decoder->Read(sound->window, int(kStreamWindowFrames));
        sound->windowStart = frame;
        // An end of data and a read error both leave an empty window, and both are taken as the
        // end of the stream.
        sound->windowFrames = got > 0 ? unsigned(got) : 0;
        if (sound->windowFrames == 0)
        {
            // The stream ended earlier than its stated length.
            sound->lengthFrames = frame;
            return nullptr;
        }
    }
    return sound->window + (frame - sound->windowStart) * unsigned(sound->channels);
}

// Reads part of a file into a block that `out` then owns. A length of 0 means everything after the
// offset: of a 1000-byte file, offset 200 and length 0 give 800 bytes, while length 900 fails with
// FMOD_ERR_FILE_EOF, since a short file is refused and not cut. `out` is left alone on failure,
// and the file is closed on every path after the open.
FMOD_RESULT ReadWholeFile(const char* path, unsigned offset, unsigned length, ByteBuffer& out)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return FMOD_ERR_FILE_NOTFOUND;
    FMOD_RESULT result = FMOD_OK;
    long size = 0;
    if (std::fseek(file, 0, SEEK_END) != 0 || (size = std::ftell(file)) < 0)
        result = FMOD_ERR_FILE_BAD;
    else if ((unsigned long)offset > (unsigned long)size)
        result = FMOD_ERR_FILE_COULDNOTSEEK;
    else
    {
        const unsigned long available = (unsigned long)size - offset;
        const unsigned long wanted = length == 0 ? available : length;
        if (wanted > available)
            result = FMOD_ERR_FILE_EOF;
        else
        {
            // Allocated with the same memory type that is recorded in out.type below.
            unsigned char* data = static_cast<unsigned char*>(KitAlloc(wanted, FMOD_MEMORY_STREAM_FILE));
            if (data == nullptr)
                result = FMOD_ERR_MEMORY;
            else if (std::fseek(file, long(offset), SEEK_SET) != 0 || std::fread(data, 1, wanted, file) != wanted)
            {
                KitFree(data, FMOD_MEMORY_STREAM_FILE);
                result = FMOD_ERR_FILE_BAD;
            }
            else
            {
                out.data = data;
                out.size = wanted;
                out.owned = true;
                out.type = FMOD_MEMORY_STREAM_FILE;
            }
        }
    }
    std::fclose(file);
    return result;
}

// Reads a file through the caller's own open, read, seek and close callbacks. The size reported by
// the open callback is not relied on: the buffer starts at 16384 bytes and doubles until the data
// or the asked length ends. Unlike ReadWholeFile, it accepts a file that ends before the asked
// length.
FMOD_RESULT ReadThroughCallbacks(const char* name, const FMOD_CREATESOUNDEXINFO& info, ByteBuffer& out)
{
    unsigned fileSize = 0;
    void* handle = nullptr;
    void* userData = nullptr;
    FMOD_RESULT result = info.useropen(name, 0, &fileSize, &handle, &userData);
    if (result != FMOD_OK)
        return result;
    // A failed seek skips the reading loop but still reaches the close callback below, so a file
    // that was opened is closed on the error paths as well.
    if (info.fileoffset != 0 && info.userseek != nullptr)
        result = info.userseek(handle, info.fileoffset, userData);
    size_t capacity = 16384, size = 0;
    unsigned char* data = static_cast<unsigned char*>(KitAlloc(capacity, FMOD_MEMORY_STREAM_FILE));
    if (data == nullptr)
        result = FMOD_ERR_MEMORY;
    // With no length given, the limit is the largest 32-bit value, which keeps `wanted` below
    // within an unsigned int.
    const size_t limit = info.length != 0 ? info.length : 0xffffffffu;
    while (result == FMOD_OK && size < limit)
    {
        if (size == capacity)
        {
            // The grown block goes into its own variable: when growing fails, `data` still points
            // at the old block, which the error path frees.
            void* grown = KitRealloc(data, capacity * 2, FMOD_MEMORY_STREAM_FILE);
            if (grown == nullptr)
            {
                result = FMOD_ERR_MEMORY;
                break;
            }
            data = static_cast<unsigned char*>(grown);
            capacity *= 2;
        }
        unsigned got = 0;
        const unsigned wanted = unsigned(std::min(capacity - size, limit - size));
        const FMOD_RESULT read = info.userread(handle, data + size, wanted, &got, userData);
        // The callback's count is capped at what was asked for, so a wrong count cannot move
        // `size` past the buffer. Bytes that arrive together with an end-of-file result are
        // counted before the loop stops.
        size += std::min<size_t>(got, wanted);
        if (read == FMOD_ERR_FILE_EOF || (read == FMOD_OK && got == 0))
            break;
        if (read != FMOD_OK)
            result = read;
    }
    if (info.userclose != nullptr)
        info.userclose(handle, userData);
    if (result != FMOD_OK)
    {
        KitFree(data, FMOD_MEMORY_STREAM_FILE);
        return result;
    }
    out.data = data;
    out.size = size;
    out.owned = true;
    out.type = FMOD_MEMORY_STREAM_FILE;
    return FMOD_OK;
}

// Converts the path for FMOD_UNICODE. The text must end in a zero 16-bit unit, since nothing else
// stops the loop. U+00E9 becomes the bytes C3 A9.
std::string Utf16ToUtf8(const char* text)
{
    const uint16_t* units = reinterpret_cast<const uint16_t*>(text);
    std::string out;
    for (size_t i = 0; units[i] != 0; ++i)
    {
        uint32_t c = units[i];
        // A surrogate pair gives one code point: D83D DE00 is 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600. Looking at the next unit stays within the text because a high surrogate is not
        // the terminator. A lone surrogate falls through and is written as three bytes.
        if (c >= 0xd800 && c < 0xdc00 && units[i + 1] >= 0xdc00 && units[i + 1] < 0xe000)
        {
            c = 0x10000 + ((c - 0xd800) << 10) + (units[i + 1] - 0xdc00);
            ++i;
        }
        if (c < 0x80)
            out += char(c);
        else if (c < 0x800)
        {
            out += char(0xc0 | (c >> 6));
            out += char(0x80 | (c & 0x3f));
        }
        else if (c < 0x10000)
        {
            out += char(0xe0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3f));
            out += char(0x80 | (c & 0x3f));
        }
        else
        {
            out += char(0xf0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3f));
            out += char(0x80 | ((c >> 6) & 0x3f));
            out += char(0x80 | (c & 0x3f));
        }
    }
    return out;
}

bool IsTrackerType(FMOD_SOUND_TYPE type)
{
    return type == FMOD_SOUND_TYPE_IT || type == FMOD_SOUND_TYPE_MOD || type == FMOD_SOUND_TYPE_S3M ||
           type == FMOD_SOUND_TYPE_XM;
}

// Decodes every frame of a sample into the sound.
FMOD_RESULT DecodeAll(SoundImpl* sound, Decoder* decoder)
{
    // The result depends on what the decoder really delivers. If 3 frames are stated and 5 exist,
    // the first read fills 3, the probe finds a fourth and the buffer grows to 6, the next read
    // adds the fifth, the one after returns 0, and the buffer is cut to 5. The caller closes the
    // decoder whatever the outcome.
    const unsigned channels = unsigned(decoder->channels);
    // Start from the stated length but never trust it for more than the decoded data gives.
    unsigned long long capacity = std::clamp<unsigned long long>(decoder->lengthFrames, 1, 1u << 20);
    // The first size is between 1 and 1,048,576 frames: a stated length of 0 still gets a buffer,
    // and an absurdly large one cannot demand memory up front.
    float* pcm = static_cast<float*>(KitAlloc(size_t(capacity) * channels * sizeof(float), FMOD_MEMORY_SAMPLEDATA));
    if (pcm == nullptr)
        return FMOD_ERR_MEMORY;
    unsigned long long frames = 0;
    for (;;)
    {
        if (frames == capacity)
        {
            // Full at the stated length: grow only when the decoder has more.
            float probe[8];
            // One frame is read aside to learn whether the data goes on. Without it, a sound whose
            // stated length is exact would have its buffer doubled just to find the end.
            const long long more = decoder->Read(probe, 1);
            if (more <= 0)
                break;
            void* grown = KitRealloc(pcm, size_t(capacity * 2) * channels * sizeof(float), FMOD_MEMORY_SAMPLEDATA);
            if (grown == nullptr)
            {
                KitFree(pcm, FMOD_MEMORY_SAMPLEDATA);
                return FMOD_ERR_MEMORY;
            }
            pcm = static_cast<float*>(grown);
            capacity *= 2;
            // The probed frame has already left the decoder, so it must be stored here or the
            // sound would lose one frame at each growth.
            std::memcpy(pcm + frames * channels, probe, channels * sizeof(float));
            ++frames;
            continue;
        }
        // At most 65536 frames per read, which also keeps the count within an int.
        const int wanted = int(std::min<unsigned long long>(capacity - frames, 65536));
        const long long got = decoder->Read(pcm + frames * channels, wanted);
        if (got < 0)
        {
            KitFree(pcm, FMOD_MEMORY_SAMPLEDATA);
            return FMOD_ERR_FILE_BAD;
        }
        if (got == 0)
            break;
        frames += (unsigned long long)got;
    }
    if (frames == 0)
    {
        KitFree(pcm, FMOD_MEMORY_SAMPLEDATA);
        return FMOD_ERR_FILE_BAD;
    }
    if (frames < capacity)
    {
        // Hand back what the stated length over-promised.
        if (void* fitted = KitRealloc(pcm, size_t(frames) * channels * sizeof(float), FMOD_MEMORY_SAMPLEDATA))
            pcm = static_cast<float*>(fitted);
    }
    // Set only on success. After a failure the sound's pcm is still null, so the FreeSoundData
    // that createSound runs does not free the block a second time.
    sound->pcm = pcm;
    sound->lengthFrames = frames;
    return FMOD_OK;
}

// ---- groups ------------------------------------------------------------------------------------

GroupImpl* NewGroup(SystemImpl* system, const char* name)
{
    // Makes a group with its mix buffer and appends it to the system's list. It sets no parent:
    // init leaves the master without one, and createChannelGroup sets the master as parent
    // afterwards.
    GroupImpl* group = KitNew<GroupImpl>(FMOD_MEMORY_NORMAL);
    if (group == nullptr)
        return nullptr;
    group->system = system;
    group->buffer =
        static_cast<float*>(KitAlloc(size_t(system->bufferLength) * 2 * sizeof(float), FMOD_MEMORY_DSP_OUTPUTBUFFER));
    if (group->buffer == nullptr)
    {
        KitDelete(group, FMOD_MEMORY_NORMAL);
        return nullptr;
    }
    std::snprintf(group->name, sizeof group->name, "%s", name != nullptr ? name : "");
    // Appended at the end, not the front, because list order is creation order for the mix, for
    // getGroup's index and for GetGroups.
    GroupImpl** tail = &system->groups;
    while (*tail != nullptr)
        tail = &(*tail)->nextInSystem;
    *tail = group;
    system->planStale = true;
    return group;
}

// Frees a group after redirecting everything that points at it. Child groups and channels move to
// the master, and units are taken out of the chain but stay alive on the system's list. When the
// master itself goes, the rest is left with null, which the mixer reads as "goes to the master".
void FreeGroup(SystemImpl* system, GroupImpl* group)
{
    // Close frees the groups from the head of the list, where the master stands first. Once it is
    // gone system->master is null, so the groups freed after it also fall back to null and not to
    // freed memory.
    GroupImpl* fallback = group == system->master ? nullptr : system->master;
    for (GroupImpl* g = system->groups; g != nullptr; g = g->nextInSystem)
        if (g->parent == group)
            g->parent = fallback;
    for (ChannelSlot& c : system->channels)
        if (c.inUse && c.group == group)
            c.group = fallback;
    for (DSPImpl* d = system->dsps; d != nullptr; d = d->nextInSystem)
        if (d->group == group)
        {
            // Each unit's own link is cleared as well, since addDSP appends a unit without
            // resetting nextInGroup.
            d->group = nullptr;
            d->nextInGroup = nullptr;
        }
    for (GroupImpl** link = &system->groups; *link != nullptr; link = &(*link)->nextInSystem)
        if (*link == group)
        {
            *link = group->nextInSystem;
            break;
        }
    if (system->master == group)
        system->master = nullptr;
    system->planStale = true;
    KitFree(group->buffer, FMOD_MEMORY_DSP_OUTPUTBUFFER);
    KitDelete(group, FMOD_MEMORY_NORMAL);
}

// ---- WAV output ----------------------------------------------------------------------------------

void WriteU32(std::FILE* file, uint32_t value)
{
    // Least significant byte first, as WAV files require, whatever the byte order of the machine:
    // 0x01020304 is written as 04 03 02 01.
    const unsigned char bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    std::fwrite(bytes, 1, 4, file);
}
void WriteU16(std::FILE* file, uint16_t value)
{
    const unsigned char bytes[2] = {uint8_t(value), uint8_t(value >> 8)};
    std::fwrite(bytes, 1, 2, file);
}

// Bytes per sample of the WAV file.
uint16_t WavSampleBytes(WavSamples samples)
{
    return samples == WavSamples::Pcm16 ? 2 : 4;
}

// The RIFF header of stereo at the mixing rate in the given sample format, for `frames` frames.
void WriteWavHeader(std::FILE* file, WavSamples samples, unsigned long long frames)
{
    const uint16_t sampleBytes = WavSampleBytes(samples);
    const uint16_t frameBytes = uint16_t(2 * sampleBytes);
    // Capped so that adding 36 below cannot overflow 32 bits. 1024 frames of Float32 take 8 bytes
    // each, so 8192 bytes of data and a RIFF size of 8228.
    const uint32_t dataBytes = uint32_t(std::min<unsigned long long>(frames * frameBytes, 0xffffffffu - 64));
    // Rewrites the 44 header bytes in place. It can run at any moment between blocks because it
    // returns to the end of the file before leaving, where the next samples are appended.
    std::fseek(file, 0, SEEK_SET);
    std::fwrite("RIFF", 1, 4, file);
    // The RIFF size leaves out its own 8-byte header: 4 bytes of "WAVE", 24 of the format chunk
    // and 8 of the data chunk's header make 36.
    WriteU32(file, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, file);
    WriteU32(file, 16);
    WriteU16(file, samples == WavSamples::Pcm16 ? 1 : 3); // integer PCM or IEEE float
    WriteU16(file, 2);
    WriteU32(file, kAudioKitMixRate);
    WriteU32(file, kAudioKitMixRate * frameBytes);
    WriteU16(file, frameBytes);
    WriteU16(file, uint16_t(8 * sampleBytes));
    std::fwrite("data", 1, 4, file);
    WriteU32(file, dataBytes);
    std::fseek(file, 0, SEEK_END);
}

// Appends `count` mixed samples to the WAV file in its sample format. The 16-bit form converts
// through a buffer on the stack, so writing allocates nothing.
void WriteWavSamples(std::FILE* file, WavSamples samples, const float* mix, size_t count)
{
    if (samples == WavSamples::Float32)
    {
        std::fwrite(mix, sizeof(float), count, file);
        return;
    }
    unsigned char bytes[1024];
    size_t done = 0;
    while (done < count)
    {
        // 1024 bytes hold 512 samples, so a block of 1024 stereo frames goes out in four writes.
        const size_t n = std::min(count - done, sizeof bytes / 2);
        for (size_t i = 0; i < n; ++i)
        {
            const float v = mix[done + i];
            // The decoders read a 16-bit sample s as s / 32768, so the same scale writes it back
            // as s; NaN reads as silence, and +1.0 and above take the largest positive sample.
            const float scaled = v != v ? 0.0f : std::clamp(v, -1.0f, 1.0f) * 32768.0f;
            // Full scale gives 32768, one more than an int16_t holds, hence the upper limit; -1.0
            // gives -32768, which fits. A value of 0.5 becomes 16384 and is written as the bytes
            // 00 40.
            const int16_t pcm = int16_t(std::min(std::lrint(scaled), 32767L));
            bytes[2 * i] = uint8_t(uint16_t(pcm));
            bytes[2 * i + 1] = uint8_t(uint16_t(pcm) >> 8);
        }
        std::fwrite(bytes, 2, n, file);
        done += n;
    }
}

// ---- the mixer -----------------------------------------------------------------------------------

float Distance(const FMOD_VECTOR& a, const FMOD_VECTOR& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

FMOD_VECTOR Cross(const FMOD_VECTOR& a, const FMOD_VECTOR& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The listener-relative pan of a 3D channel: the source's direction along the listener's right
// (up x forward), narrowed by the spread.
float Pan3D(const SystemImpl* system, const ChannelSlot& c)
{
    const FMOD_VECTOR d{c.position3D.x - system->listenerPosition.x, c.position3D.y - system->listenerPosition.y,
                        c.position3D.z - system->listenerPosition.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A source at the listener's own place has no direction and plays in the centre. The negated
    // test also catches a NaN length.
    if (!(length > 0.0f))
        return 0.0f;
    // With the default listener, up (0,1,0) x forward (0,0,1) gives (1,0,0). A source at (3,0,4)
    // then has 3 / 5 = 0.6 along the right; a spread of 90 halves that to 0.3, and 180 brings it
    // to the centre.
    const FMOD_VECTOR right = Cross(system->listenerUp, system->listenerForward);
    const float along = (d.x * right.x + d.y * right.y + d.z * right.z) / length;
    const float p = along * (1.0f - c.spread / 180.0f);
    // The listener's vectors are stored as given, without being normalized, so the result can
    // leave the range of a pan; it is clamped, and a value that is not finite becomes the centre.
    return std::isfinite(p) ? std::clamp(p, -1.0f, 1.0f) : 0.0f;
}

// Room -10000 in a channel's reverb properties keeps it out of every zone.
constexpr int kReverbRoomOff = -10000;
constexpr int kMaxZoneSends = 16;
struct ZoneSend
{
    ReverbImpl* zone;
    float weight;
};

// The zones a 3D channel sends to this block, with their weights: 1 inside the inner radius,
// falling linearly to 0 at the outer one.
int ZoneSends(SystemImpl* system, const ChannelSlot& c, unsigned frames, ZoneSend* sends)
{
    // 2D channels feed no zone at all, wherever zones stand. An empty answer also opens the fast
    // paths in MixChannel.
    if ((c.mode & FMOD_3D) == 0 || c.reverb.Room <= kReverbRoomOff)
        return 0;
    int count = 0;
    for (ReverbImpl* zone = system->reverbs; zone != nullptr && count < kMaxZoneSends; zone = zone->nextInSystem)
    {
        // Checked against the block length because the mixing loops write `frames` stereo frames
        // into the zone's input without further tests.
        if (!zone->active || zone->input == nullptr || zone->inputFrames < frames)
            continue;
        const float distance = Distance(c.position3D, zone->position);
        float weight = 0.0f;
        if (distance <= zone->minDistance)
            weight = 1.0f;
        else if (distance < zone->maxDistance)
            weight = (zone->maxDistance - distance) / (zone->maxDistance - zone->minDistance);
        if (weight > 0.0f)
            sends[count++] = {zone, weight};
    }
    return count;
}

// A channel's left and right gains this block: volume, 3D distance and pan.
void ChannelGains(SystemImpl* system, int index, float& left, float& right)
{
    const ChannelSlot& c = system->channels[index];
    // A muted channel has gain 0 but is still mixed, so its position moves on and it is at the
    // right place when unmuted.
    float gain = c.mute ? 0.0f : c.volume;
    float pan = c.pan;
    if ((c.mode & FMOD_3D) != 0)
    {
        const float distance = Distance(c.position3D, system->listenerPosition);
        float gain3D;
        const FMOD_MODE soundMode = c.sound != nullptr ? c.sound->mode : FMOD_MODE(0);
        // The custom rolloff flag is read from the sound, since Channel::setMode carries over only
        // loop and 2D/3D bits. The callback runs under the system's lock and may call back into
        // the channel with this handle, which can even end the channel during the mix.
        if ((soundMode & FMOD_3D_CUSTOMROLLOFF) != 0 && system->rolloff != nullptr)
            gain3D = system->rolloff(MakeHandle(system, index), distance);
        else
            gain3D = c.minDistance / std::max(distance, c.minDistance);
        gain3D = std::clamp(gain3D, 0.0f, 1.0f);
        // The pan level blends between the 2D and the 3D result, for gain and pan alike. A 3D gain
        // of 0.25 at level 0.5 gives 1 + 0.5 * (0.25 - 1) = 0.625; at level 0 distance and
        // direction have no effect.
        gain *= 1.0f + c.panLevel * (gain3D - 1.0f);
        pan += c.panLevel * (Pan3D(system, c) - pan);
    }
    // Pan lowers the far side and leaves the near one at full gain: 0 gives both sides the whole
    // gain, and 0.5 gives left half and right all of it.
    left = gain * (1.0f - std::max(pan, 0.0f));
    right = gain * (1.0f + std::min(pan, 0.0f));
}

// A playDSP channel: its unit runs over a silent block and what it writes is the channel's sound.
void MixUnitChannel(SystemImpl* system, int index, float* mix, unsigned frames, unsigned long long blockStart)
{
    ChannelSlot& c = system->channels[index];
    float left = 0.0f, right = 0.0f;
    ChannelGains(system, index, left, right);
    float* block = system->unitSound;
    // Cleared for each channel because unitSound is one buffer shared by all playDSP channels. A
    // bypassed or inactive unit leaves it silent, and the channel stays alive.
    std::fill(block, block + 2 * size_t(frames), 0.0f);
    if (!c.dsp->bypass && c.dsp->active)
        RunUnit(c.dsp, block, frames);
    ZoneSend sends[kMaxZoneSends];
    const int sendCount = ZoneSends(system, c, frames, sends);
    for (unsigned f = 0; f < frames; ++f)
    {
        const unsigned long long clock = blockStart + f;
        // The unit has already run over the whole block, so a start time in its middle hides the
        // first part of the output and does not delay the unit itself.
        if (c.hasDelayStart && clock < c.delayStart)
            continue;
        if (c.hasDelayEnd && clock >= c.delayEnd)
        {
            EndChannel(system, index);
            return;
        }
        const float l = block[2 * f] * left, r = block[2 * f + 1] * right;
        mix[2 * f] += l;
        mix[2 * f + 1] += r;
        for (int z = 0; z < sendCount; ++z)
        {
            sends[z].zone->input[2 * f] += l * sends[z].weight;
            sends[z].zone->input[2 * f + 1] += r * sends[z].weight;
        }
    }
}

// mix[2k] += a[k][0] * left and mix[2k + 1] += a[k][1] * right (a mono sound's one sample twice)
// over `run` frames of `channels` samples each. Two frames at a time for mono and stereo sounds:
// each float gets the same product and sum as one at a time, so the mix stays exact.
void AddRunAtTheMixRate(float* mix, const float* a, size_t run, unsigned channels, float left, float right)
{
    // Four floats at once through the compiler's vector extension. The memcpy calls load and store
    // without asking for 16-byte alignment, which a run starting at any frame does not have.
    typedef float Four __attribute__((vector_size(16)));
    const Four gains = {left, right, left, right};
    size_t k = 0;
    if (channels == 2)
        for (; k + 2 <= run; k += 2)
        {
            Four m, s;
            std::memcpy(&m, mix + 2 * k, sizeof m);
            std::memcpy(&s, a + 2 * k, sizeof s);
            m += s * gains;
            std::memcpy(mix + 2 * k, &m, sizeof m);
        }
    else if (channels == 1)
        for (; k + 2 <= run; k += 2)
        {
            Four m;
            std::memcpy(&m, mix + 2 * k, sizeof m);
            const Four s = {a[k], a[k], a[k + 1], a[k + 1]};
            m += s * gains;
            std::memcpy(mix + 2 * k, &m, sizeof m);
        }
    // Takes the odd last frame, and the whole run for sounds with more than two channels, of which
    // the first two are heard. A stereo run of 5 frames does two pairs above and one frame here.
    const unsigned second = channels >= 2 ? 1 : 0;
    for (const float* frame = a + k * channels; k < run; ++k, frame += channels)
    {
        mix[2 * k] += frame[0] * left;
        mix[2 * k + 1] += frame[second] * right;
    }
}

// Adds one block of a channel to its group's buffer, moves its position and ends it when its sound
// or its time is over. Each pass of the loop takes the quickest of three ways that fits: a
// straight copy at the mix rate, an interpolated run, or a single frame with every check. The
// single step deals with loop points, window edges, zones and endings.
void MixChannel(SystemImpl* system, int index, float* mix, unsigned frames, unsigned long long blockStart)
{
    ChannelSlot& c = system->channels[index];
    if (c.paused)
        return;
    SoundImpl* sound = c.sound;
    if (sound == nullptr)
    {
        if (c.dsp != nullptr)
            MixUnitChannel(system, index, mix, frames, blockStart);
        return;
    }
    float left = 0.0f, right = 0.0f;
    ChannelGains(system, index, left, right);
    ZoneSend sends[kMaxZoneSends];
    const int sendCount = ZoneSends(system, c, frames, sends);
    // Frames of the sound per mixed frame: a sound at half the mix rate steps by 0.5.
    const double step = double(c.frequency) / double(kAudioKitMixRate);
    const bool loop = (c.mode & FMOD_LOOP_NORMAL) != 0;
    const bool stereo = sound->channels >= 2;
    const unsigned channels = unsigned(sound->channels);
    for (unsigned f = 0; f < frames; ++f)
    {
        const unsigned long long clock = blockStart + f;
        // Skipped frames leave the position alone, so the sound starts with its first frame
        // exactly at the given clock, even in the middle of a block.
        if (c.hasDelayStart && clock < c.delayStart)
            continue;
        // A sound played at the mix rate from a whole frame, with no zone to feed: the run of frames
        // that lie side by side in its samples, up to its end or the channel's, is added as it
        // stands (what the frame-by-frame step below adds, without its checks on each frame).
        if (step == 1.0 && sendCount == 0 && c.position < double(sound->lengthFrames) &&
            c.position == std::floor(c.position) && !(c.hasDelayEnd && clock >= c.delayEnd))
        {
            const unsigned long long at = (unsigned long long)c.position;
            const float* a = SoundFrame(sound, at);
            // Null here means that a stream ended early or failed to seek. Control then falls
            // through to the single step, which wraps or ends the channel.
            if (a != nullptr)
            {
                unsigned long long run =
                    sound->IsStream() ? sound->windowStart + sound->windowFrames - at : sound->lengthFrames - at;
                // Repeated for streams, whose window could reach past lengthFrames. Every bound is
                // at least 1 at this point, so the run is never empty and the loop always moves
                // on.
                run = std::min<unsigned long long>(run, sound->lengthFrames - at);
                run = std::min<unsigned long long>(run, frames - f);
                if (c.hasDelayEnd)
                    run = std::min<unsigned long long>(run, c.delayEnd - clock);
                AddRunAtTheMixRate(mix + 2 * size_t(f), a, size_t(run), channels, left, right);
                c.position += double(run);
                // One less than the run, because the loop's own ++f adds the last one.
                f += unsigned(run) - 1;
                continue;
            }
        }
        // Any other rate (or a position between frames), again with no zone to feed: the run of
        // frames whose sample and the one after it both lie in its samples (a stream's window) is
        // mixed as the step below mixes each frame, without the step's checks and look-ups.
        if (sendCount == 0 && step >= 0.0 && c.position >= 0.0 && c.position < double(sound->lengthFrames) &&
            !(c.hasDelayEnd && clock >= c.delayEnd) && SoundFrame(sound, (unsigned long long)c.position) != nullptr)
        {
            const bool streamed = sound->IsStream();
            const unsigned long long first = streamed ? sound->windowStart : 0;
            const unsigned long long limit = std::min<unsigned long long>(
                streamed ? sound->windowStart + sound->windowFrames : sound->lengthFrames, sound->lengthFrames);
            const float* samples = streamed ? sound->window : sound->pcm;
            // The subtraction cannot wrap: the test above made sure that delayEnd lies after this
            // frame's clock, which is not before blockStart.
            const unsigned end =
                c.hasDelayEnd ? unsigned(std::min<unsigned long long>(frames, c.delayEnd - blockStart)) : frames;
            // The position is kept here and stored once: the channel slot is not reread each frame.
            // It lies in [0, lengthFrames), so the signed conversion reads the frame the unsigned one
            // would, without the unsigned one's range test.
            double position = c.position;
            const unsigned second = stereo ? 1 : 0;
            unsigned done = f;
            for (; done < end; ++done)
            {
                const unsigned long long at = (unsigned long long)(long long)position;
                // Interpolation needs the next frame too. The last frame before the limit is left
                // to the single step, which can move a stream's window or wrap to the start of a
                // loop.
                if (at + 1 >= limit)
                    break;
                // At position 10.25 the output is three quarters of frame 10 and one quarter of
                // frame 11.
                const float fraction = float(position - double(at));
                const float* a = samples + (at - first) * channels;
                float l = a[0];
                float r = a[second];
                if (fraction != 0.0f)
                {
                    const float* b = a + channels;
                    l += (b[0] - l) * fraction;
                    r += (b[second] - r) * fraction;
                }
                mix[2 * done] += l * left;
                mix[2 * done + 1] += r * right;
                position += step;
            }
            c.position = position;
            // When not even one frame could be mixed, f must not change, and the single step below
            // takes this frame.
            if (done > f)
            {
                f = done - 1;
                continue;
            }
        }
        if (c.hasDelayEnd && clock >= c.delayEnd)
        {
            EndChannel(system, index);
            return;
        }
        if (c.position >= double(sound->lengthFrames))
        {
            if (!loop || sound->lengthFrames == 0)
            {
                EndChannel(system, index);
                return;
            }
            // The remainder is kept instead of going to 0: with 100 frames, position 100.5 wraps
            // to 0.5, so the loop keeps its timing at any rate.
            c.position = std::fmod(c.position, double(sound->lengthFrames));
        }
        const unsigned long long at = (unsigned long long)c.position;
        const float fraction = float(c.position - double(at));
        const float* a = SoundFrame(sound, at);
        if (a == nullptr)
        {
            EndChannel(system, index);
            return;
        }
        // Copied out before the next SoundFrame call, since fetching the following frame can move
        // a stream's window and overwrite what `a` points at.
        float l = a[0];
        float r = stereo ? a[1] : a[0];
        if (fraction != 0.0f)
        {
            // At the last frame a looping sound blends into its first frame, and any other blends
            // into silence, as SoundFrame gives null past the end.
            unsigned long long next = at + 1;
            if (next >= sound->lengthFrames && loop)
                next = 0;
            const float* b = SoundFrame(sound, next);
            const float bl = b != nullptr ? b[0] : 0.0f;
            const float br = b != nullptr ? (stereo ? b[1] : b[0]) : 0.0f;
            l += (bl - l) * fraction;
            r += (br - r) * fraction;
        }
        mix[2 * f] += l * left;
        mix[2 * f + 1] += r * right;
        for (int z = 0; z < sendCount; ++z)
        {
            // Zones get the sound after volume, distance and pan, so a channel that is far from
            // the listener or muted feeds them accordingly less or nothing.
            sends[z].zone->input[2 * f] += l * left * sends[z].weight;
            sends[z].zone->input[2 * f + 1] += r * right * sends[z].weight;
        }
        c.position += step;
    }
}

// to[i] += from[i] * volume over n floats, four at a time (the same product and sum on each float as
// one at a time, so the mix stays exact); the two may not overlap.
void AddScaled(float* to, const float* from, size_t n, float volume)
{
    typedef float Four __attribute__((vector_size(16)));
    size_t i = 0;
    for (; i + 4 <= n; i += 4)
    {
        Four a, b;
        std::memcpy(&a, to + i, sizeof a);
        std::memcpy(&b, from + i, sizeof b);
        a += b * volume;
        std::memcpy(to + i, &a, sizeof a);
    }
    for (; i < n; ++i)
        to[i] += from[i] * volume;
}

// to[i] = 0 + from[i] * volume over n floats: what clearing `to` and then AddScaled leave, float for
// float (the sum with zero is kept: it turns a product of -0 into +0 as the add does).
void SetScaled(float* to, const float* from, size_t n, float volume)
{
    typedef float Four __attribute__((vector_size(16)));
    size_t i = 0;
    const Four zero = {0.0f, 0.0f, 0.0f, 0.0f};
    for (; i + 4 <= n; i += 4)
    {
        Four b;
        std::memcpy(&b, from + i, sizeof b);
        const Four a = zero + b * volume;
        std::memcpy(to + i, &a, sizeof a);
    }
    for (; i < n; ++i)
        to[i] = 0.0f + from[i] * volume;
}
} // namespace

void audiokit::MixFrames(const MixInto& into, size_t at, const float* y, size_t count)
{
    // `at` and `count` are in floats, not frames, so a unit can hand over its block piece by
    // piece. `add` says whether the target holds anything yet: if not, the piece is written over
    // it and the target needs no clearing. It is defined outside the unnamed namespace because the
    // units' code has to link to it.
    if (into.add)
        AddScaled(into.to + at, y, count, into.volume);
    else
        SetScaled(into.to + at, y, count, into.volume);
}

namespace
{

// The group a group's mix goes into: its parent, the master for a group without one; none for the
// master, whose mix is the output.
GroupImpl* MixParent(const SystemImpl* system, const GroupImpl* group)
{
    if (group == system->master)
        return nullptr;
    if (group->parent != nullptr)
        return group->parent;
    return system->master;
}

// Lays out the block's mix: each group's playing channels (by index) and child groups (in the
// system's order, the order the mix adds them in), and which groups have anything below them that
// can write a block: a playing channel or an active unit, reached through groups that are not
// paused. The mix then goes straight to what sounds instead of searching every channel slot and
// every group for the children of each group (most of a game's groups are silent most of the time).
// The plan is laid out again only when a change marks it stale (planStale), not every block.
void PlanMix(SystemImpl* system)
{
    // Four passes: reset every group and note active units, hang the channels on their groups,
    // hang the groups on their parents, then spread the live mark upwards. The first two must be
    // complete before the last, which starts from planDirect.
    for (GroupImpl* g = system->groups; g != nullptr; g = g->nextInSystem)
    {
        g->planFirstChannel = g->planLastChannel = -1;
        g->planFirstChild = g->planLastChild = g->planNextSibling = nullptr;
        g->planDirect = g->planLive = false;
        for (DSPImpl* d = g->chain; d != nullptr && !g->planDirect; d = d->nextInGroup)
            g->planDirect = !d->bypass && d->active;
    }
    for (int i = 0; i < system->maxChannels; ++i)
    {
        const ChannelSlot& c = system->channels[i];
        // A channel whose group is null plays into the master; MixGroup applies the same rule when
        // it checks a channel.
        GroupImpl* g = c.group != nullptr ? c.group : system->master;
        if (!c.inUse || g == nullptr)
            continue;
        system->planNextChannel[i] = -1;
        if (g->planLastChannel < 0)
            g->planFirstChannel = i;
        else
            system->planNextChannel[g->planLastChannel] = i;
        g->planLastChannel = i;
        // Paused channels count as well. Channel::setPaused therefore needs no new plan, and
        // MixChannel returns at once for them.
        g->planDirect = true;
    }
    for (GroupImpl* g = system->groups; g != nullptr; g = g->nextInSystem)
    {
        GroupImpl* parent = MixParent(system, g);
        if (parent == nullptr || parent == g)
            continue;
        if (parent->planLastChild == nullptr)
            parent->planFirstChild = g;
        else
            parent->planLastChild->planNextSibling = g;
        parent->planLastChild = g;
    }
    // Up from each group that writes by itself, through groups that are not paused (a paused group
    // holds everything below it), until a group already known to sound.
    for (GroupImpl* g = system->groups; g != nullptr; g = g->nextInSystem)
    {
        if (!g->planDirect)
            continue;
        g->planLive = true;
        // If a channel plays in C, with C under B under the master, the walk marks B and then the
        // master. If B is paused it is marked itself but passes nothing on, and MixGroup skips it
        // by its paused flag.
        for (GroupImpl* x = g; !x->paused;)
        {
            GroupImpl* parent = MixParent(system, x);
            if (parent == nullptr || parent == x || parent->planLive)
                break;
            parent->planLive = true;
            x = parent;
        }
    }
}

// Mixes a group's channels and child groups into its buffer and runs its chain over it. A paused
// group holds everything below it: no sound, no progress. Answers whether the buffer holds the
// block: a group with no playing channel below it and no unit in its chain leaves its buffer as it
// was and adds nothing to its parent, which then neither clears nor adds it (most of a game's groups
// are silent most of the time, and clearing and adding each of them every block was most of the
// mix's time). Follows the block's plan (PlanMix). With `into` (the parent's block, the group's
// volume, whether the parent's block holds anything yet), a last unit of the chain that can mix its
// output straight into the parent's block does so in the pass that finishes the block instead of
// writing it back for the parent to add (one pass over the block less); `delivered` then says so.
bool MixGroup(SystemImpl* system, GroupImpl* group, unsigned frames, const MixInto* into = nullptr,
              bool* delivered = nullptr)
{
    float* buffer = group->buffer;
    bool written = false;
    // The buffer is cleared only when something is about to be added to it, so a block whose first
    // content can be written over it saves that pass.
    const auto clear = [&] {
        if (!written)
            std::fill(buffer, buffer + 2 * size_t(frames), 0.0f);
        written = true;
    };
    for (int i = group->planFirstChannel; i >= 0; i = system->planNextChannel[i])
    {
        const ChannelSlot& c = system->channels[i];
        // The plan is fixed for the block, but a channel in it may have ended or changed groups
        // since, for example from inside a rolloff callback. Such a change marks the plan stale
        // for the next block, and this test keeps it out of the present one.
        if (c.inUse && (c.group == group || (c.group == nullptr && group == system->master)))
        {
            clear();
            MixChannel(system, i, buffer, frames, system->dspClock);
        }
    }
    for (GroupImpl* child = group->planFirstChild; child != nullptr; child = child->planNextSibling)
    {
        if (child->paused || !child->planLive)
            continue;
        // A muted child is mixed at volume 0 and not skipped, so its channels and units keep
        // moving; pausing is what holds them.
        const float volume = child->mute ? 0.0f : child->volume;
        // `written` travels to the child, so that a unit delivering straight into this buffer
        // knows whether to add to it or write over it.
        const MixInto childInto{buffer, volume, written};
        bool childDelivered = false;
        if (!MixGroup(system, child, frames, &childInto, &childDelivered))
            continue;
        if (childDelivered)
        {
            written = true;
            continue;
        }
        if (!written)
        {
            // Into the cleared buffer: 0 + sample * volume, in one pass instead of a clear and an add.
            SetScaled(buffer, child->buffer, 2 * size_t(frames), volume);
            written = true;
            continue;
        }
        AddScaled(buffer, child->buffer, 2 * size_t(frames), volume);
    }
    // Found before the chain runs, since only the last active unit may deliver into the parent: an
    // earlier one's output is still input for the next.
    DSPImpl* last = nullptr;
    for (DSPImpl* d = group->chain; d != nullptr; d = d->nextInGroup)
        if (!d->bypass && d->active)
            last = d;
    for (DSPImpl* d = group->chain; d != nullptr; d = d->nextInGroup)
        if (!d->bypass && d->active)
        {
            // Units run even when no channel wrote to the group, over silence, so that an echo or
            // reverb can ring out after its source has ended.
            clear();
            if (d == last && into != nullptr && d->read == nullptr && ProcessUnitInto(d->unit, buffer, frames, *into))
                *delivered = true;
            else
                RunUnit(d, buffer, frames);
        }
    return written;
}

// Gives every zone a cleared send buffer of one block.
void PrepareZones(SystemImpl* system, unsigned frames)
{
    for (ReverbImpl* zone = system->reverbs; zone != nullptr; zone = zone->nextInSystem)
    {
        // Allocates on a zone's first block, or when the system was closed and opened again with
        // longer blocks; otherwise the buffer is reused. Inactive zones are prepared too, so one
        // can be switched on at any time.
        if (zone->inputFrames < frames)
        {
            float* input =
                static_cast<float*>(KitAlloc(size_t(frames) * 2 * sizeof(float), FMOD_MEMORY_DSP_OUTPUTBUFFER));
            if (input == nullptr)
                continue;
            KitFree(zone->input, FMOD_MEMORY_DSP_OUTPUTBUFFER);
            zone->input = input;
            zone->inputFrames = frames;
        }
        std::fill(zone->input, zone->input + 2 * size_t(frames), 0.0f);
    }
}

// Runs each active zone's comb over its sends and adds the tail to the output.
void MixZones(SystemImpl* system, unsigned frames, float volume)
{
    for (ReverbImpl* zone = system->reverbs; zone != nullptr; zone = zone->nextInSystem)
    {
        if (!zone->active || zone->input == nullptr || zone->line == nullptr)
            continue;
        const FMOD_REVERB_PROPERTIES& p = zone->properties;
        // Room and Reverb are hundredths of a decibel, and 2000 of them are a factor of ten in
        // amplitude: a sum of 0 gives 1, and -2000 gives 0.1.
        const float wet = float(std::pow(10.0, double(p.Room + p.Reverb) / 2000.0));
        const float feedback = ReverbFeedback(zone->lineFrames, p.DecayTime);
        // The comb works in place: the sends in `input` are replaced by the zone's sound, which is
        // then added at the master's volume, past the master group's own chain.
        ProcessComb(zone->line, zone->lineFrames, zone->linePos, zone->input, frames, 0.0f, wet, feedback);
        AddScaled(system->mix, zone->input, 2 * size_t(frames), volume);
    }
}

// Mixes one block and moves the clock by it, with the caller holding the system's lock. The order
// matters: zones must be cleared before the channels send to them, combs run after every channel
// has sent, and the clock moves last because the channels read it as the start of their block.
void MixBlock(SystemImpl* system)
{
    const unsigned frames = system->bufferLength;
    PrepareZones(system, frames);
    GroupImpl* master = system->master;
    if (master == nullptr || master->paused)
        std::fill(system->mix, system->mix + 2 * frames, 0.0f);
    else
    {
        const float volume = master->mute ? 0.0f : master->volume;
        if (system->planStale)
        {
            PlanMix(system);
            // Cleared before the mix runs, not after, so that channels ending during this block
            // mark the plan stale again for the next one.
            system->planStale = false;
        }
        // The master's block is written over the output block: only without it is that cleared.
        if (MixGroup(system, master, frames))
            for (size_t i = 0; i < 2 * size_t(frames); ++i)
                system->mix[i] = master->buffer[i] * volume;
        else
            std::fill(system->mix, system->mix + 2 * frames, 0.0f);
        // The zones' tails ring on after the last sound that reached them.
        MixZones(system, frames, volume);
    }
    system->dspClock += frames;
    if (system->wav != nullptr)
    {
        WriteWavSamples(system->wav, system->wavSamples, system->mix, 2 * size_t(frames));
        system->wavFrames += frames;
        // The header always states what the file holds, so a player that never closes the kit
        // still leaves a readable file.
        WriteWavHeader(system->wav, system->wavSamples, system->wavFrames);
        std::fflush(system->wav);
    }
}

// Counts paused channels too: as long as one exists, CatchUp mixes block by block and does not
// jump.
bool AnyChannel(const SystemImpl* system)
{
    for (int i = 0; i < system->maxChannels; ++i)
        if (system->channels[i].inUse)
            return true;
    return false;
}

// The shell's clock, the time source unless another is set.
double ShellClockNow()
{
    return uikit::GetClock().now();
}

TimeSource CurrentTimeSource()
{
    TimeSource source = Settings().timeSource.load();
    return source != nullptr ? source : &ShellClockNow;
}

// The realtime output mixes every block that is due by the time source.
void CatchUp(SystemImpl* system)
{
    // Brings the realtime output up to the present. Channel calls that depend on exact timing run
    // it first, so a play, stop or pause takes effect at the time source's present. With the
    // non-realtime output it does nothing, as there update alone moves the clock.
    if (!system->initialized || system->mixKind != Output::Realtime)
        return;
    const double elapsed = CurrentTimeSource()() - system->startTime;
    if (!(elapsed > 0.0))
        return;
    // The clock stands on the block boundary nearest to the time source's frame.
    const unsigned long long due = (unsigned long long)(elapsed * kAudioKitMixRate);
    const unsigned long long block = system->bufferLength;
    // With blocks of 1024, frame 1500 gives a target of 1024 and frame 1600 gives 2048. The clock
    // can therefore run up to half a block ahead of the time source, and a further call at the
    // same time finds nothing left to mix.
    const unsigned long long target = (due + block / 2) / block * block;
    // Only a catch-up that mixes is timed: moving a silent kit's clock costs nothing to speak of.
    const bool timing = gMixTiming.load(std::memory_order_relaxed);
    uint64_t start = 0;
    bool mixed = false;
    while (system->dspClock < target)
    {
        // Nothing to hear and nothing to write: move the clock without mixing.
        if (system->wav == nullptr && !AnyChannel(system))
        {
            system->dspClock = target;
            break;
        }
        if (timing && !mixed)
            start = ThreadCpuNanoseconds();
        mixed = true;
        MixBlock(system);
    }
    if (timing && mixed)
    {
        tMixNanoseconds += ThreadCpuNanoseconds() - start;
        ++tTimedMixes;
    }
}

// Takes a unit out of its group's chain.
void Unchain(DSPImpl* dsp)
{
    GroupImpl* group = dsp->group;
    if (group == nullptr)
        return;
    for (DSPImpl** link = &group->chain; *link != nullptr; link = &(*link)->nextInGroup)
        if (*link == dsp)
        {
            *link = dsp->nextInGroup;
            break;
        }
    // Outside the search loop, so dspCount matches the chain as long as `group` is set exactly for
    // the units that are in one. A unit in no chain has already returned above.
    --group->dspCount;
    dsp->group = nullptr;
    dsp->nextInGroup = nullptr;
    group->system->planStale = true;
}

SystemImpl* Impl(FMOD::System* s)
{
    // The public classes are bare bases and each object handed out is one of the Impl types made
    // here, so the downcasts need no run-time check. Channel has no such overload, because its
    // pointer is a packed handle and no object.
    return static_cast<SystemImpl*>(s);
}
SoundImpl* Impl(FMOD::Sound* s)
{
    return static_cast<SoundImpl*>(s);
}
GroupImpl* Impl(FMOD::ChannelGroup* g)
{
    return static_cast<GroupImpl*>(g);
}
DSPImpl* Impl(FMOD::DSP* d)
{
    return static_cast<DSPImpl*>(d);
}
ReverbImpl* Impl(FMOD::Reverb* r)
{
    return static_cast<ReverbImpl*>(r);
}

void FreeReverb(ReverbImpl* reverb)
{
    KitFree(reverb->line, FMOD_MEMORY_NORMAL);
    KitFree(reverb->input, FMOD_MEMORY_DSP_OUTPUTBUFFER);
    KitDelete(reverb, FMOD_MEMORY_NORMAL);
}

typedef std::lock_guard<std::recursive_mutex> Guard;

// Returns from the enclosing function when a rule matches, so it fits only functions that return
// FMOD_RESULT. Calls place it before their real work, which makes a forced failure leave the state
// unchanged.
#define KIT_FORCED(name, argument) \
    if (FMOD_RESULT forced = Forced(name, argument); forced != FMOD_OK) \
    return forced
} // namespace

// ---- System --------------------------------------------------------------------------------------

namespace FMOD
{
FMOD_RESULT System_Create(System** system)
{
    if (system == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *system = nullptr;
    KIT_FORCED("System_Create", -1);
    SystemImpl* impl = KitNew<SystemImpl>(FMOD_MEMORY_NORMAL);
    if (impl == nullptr)
        return FMOD_ERR_MEMORY;
    for (int i = 0; i < kMaxSystems; ++i)
    {
        SystemImpl* expected = nullptr;
        // The registry has no lock; the exchange claims an empty entry atomically, so two threads
        // creating systems cannot get the same slot.
        if (gSystems[i].compare_exchange_strong(expected, impl))
        {
            impl->slot = i;
            break;
        }
    }
    // All 64 entries are taken.
    if (impl->slot < 0)
    {
        KitDelete(impl, FMOD_MEMORY_NORMAL);
        return FMOD_ERR_MEMORY;
    }
    *system = impl;
    return FMOD_OK;
}

FMOD_RESULT Memory_Initialize(void* poolmem, int poollen, FMOD_MEMORY_ALLOCCALLBACK useralloc,
                              FMOD_MEMORY_REALLOCCALLBACK userrealloc, FMOD_MEMORY_FREECALLBACK userfree,
                              FMOD_MEMORY_TYPE)
{
    // Only a full set of three callbacks is taken; a fixed memory pool is refused.
    if (poolmem != nullptr || poollen != 0 || useralloc == nullptr || userrealloc == nullptr || userfree == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    // The allocator cannot change under a living system: its blocks would later go to a free
    // function that did not allocate them.
    for (auto& s : gSystems)
        if (s.load() != nullptr)
            return FMOD_ERR_INITIALIZED;
    InstallMemoryCallbacks(useralloc, userrealloc, userfree);
    return FMOD_OK;
}

FMOD_RESULT Debug_SetLevel(unsigned int level)
{
    Settings().debugLevel = level;
    return FMOD_OK;
}

FMOD_RESULT System::release()
{
    SystemImpl* self = Impl(this);
    // Close ends the channels and frees the groups first, so nothing refers to the sounds, units
    // and zones that are freed below.
    close();
    {
        Guard guard(self->lock);
        while (self->sounds != nullptr)
        {
            SoundImpl* sound = self->sounds;
            self->sounds = sound->nextInSystem;
            FreeSoundData(sound);
            KitDelete(sound, FMOD_MEMORY_NORMAL);
        }
        while (self->dsps != nullptr)
        {
            DSPImpl* dsp = self->dsps;
            self->dsps = dsp->nextInSystem;
            ReleaseUnit(dsp->unit);
            KitDelete(dsp, FMOD_MEMORY_NORMAL);
        }
        while (self->reverbs != nullptr)
        {
            ReverbImpl* reverb = self->reverbs;
            self->reverbs = reverb->nextInSystem;
            FreeReverb(reverb);
        }
        gSystems[self->slot].store(nullptr);
    }
    // Outside the guarded block on purpose: the guard must unlock the mutex before the system that
    // contains it is destroyed.
    KitDelete(self, FMOD_MEMORY_NORMAL);
    return FMOD_OK;
}

FMOD_RESULT System::setOutput(FMOD_OUTPUTTYPE output)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    KIT_FORCED("setOutput", output);
    if (self->initialized)
        return FMOD_ERR_INITIALIZED;
    if (output != FMOD_OUTPUTTYPE_AUTODETECT && output != FMOD_OUTPUTTYPE_NOSOUND &&
        output != FMOD_OUTPUTTYPE_WAVWRITER && output != FMOD_OUTPUTTYPE_NOSOUND_NRT &&
        output != FMOD_OUTPUTTYPE_WAVWRITER_NRT)
        return FMOD_ERR_INVALID_PARAM;
    self->output = output;
    return FMOD_OK;
}

FMOD_RESULT System::getOutput(FMOD_OUTPUTTYPE* output)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    if (output == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *output = self->output;
    return FMOD_OK;
}

FMOD_RESULT System::getNumDrivers(int* numdrivers)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    KIT_FORCED("getNumDrivers", -1);
    if (numdrivers == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    // Locked after the forced-result check has let go of the same mutex, and while the system's
    // lock is held; that order is the one init uses as well.
    std::lock_guard<std::mutex> settings(Settings().lock);
    *numdrivers = Settings().wavPath.empty() ? 0 : 1;
    return FMOD_OK;
}

FMOD_RESULT System::getDriver(int* driver)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    if (driver == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *driver = self->driver;
    return FMOD_OK;
}

FMOD_RESULT System::setDriver(int driver)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    KIT_FORCED("setDriver", driver);
    int count = 0;
    getNumDrivers(&count);
    // Driver 0 is accepted even when there are no drivers, or when getNumDrivers is forced to fail
    // and leaves the count at 0. The nested call takes the system's lock a second time, which the
    // recursive mutex allows.
    if (driver < 0 || driver >= std::max(count, 1))
        return FMOD_ERR_INVALID_PARAM;
    self->driver = driver;
    return FMOD_OK;
}

FMOD_RESULT System::getDriverCaps(int, FMOD_CAPS* caps, int* controlpaneloutputrate,
                                  FMOD_SPEAKERMODE* controlpanelspeakermode)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    KIT_FORCED("getDriverCaps", -1);
    if (caps != nullptr)
        *caps = 0;
    if (controlpaneloutputrate != nullptr)
        *controlpaneloutputrate = kAudioKitMixRate;
    if (controlpanelspeakermode != nullptr)
        *controlpanelspeakermode = FMOD_SPEAKERMODE_STEREO;
    return FMOD_OK;
}

FMOD_RESULT System::setSpeakerMode(FMOD_SPEAKERMODE mode)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    KIT_FORCED("setSpeakerMode", mode);
    if (self->initialized)
        return FMOD_ERR_INITIALIZED;
    if (mode < 0 || mode > 9)
        return FMOD_ERR_INVALID_PARAM;
    self->speakerMode = mode;
    return FMOD_OK;
}

FMOD_RESULT System::getSpeakerMode(FMOD_SPEAKERMODE* mode)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    if (mode == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *mode = self->speakerMode;
    return FMOD_OK;
}

FMOD_RESULT System::setDSPBufferSize(unsigned int bufferlength, int numbuffers)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    KIT_FORCED("setDSPBufferSize", (long long)bufferlength);
    // The block length sizes the mix buffer and every group's buffer, so it may change only while
    // the system is closed.
    if (self->initialized)
        return FMOD_ERR_INITIALIZED;
    if (bufferlength < 16 || bufferlength > 65536 || numbuffers < 2)
        return FMOD_ERR_INVALID_PARAM;
    self->bufferLength = bufferlength;
    self->numBuffers = numbuffers;
    return FMOD_OK;
}

FMOD_RESULT System::getDSPBufferSize(unsigned int* bufferlength, int* numbuffers)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    if (bufferlength != nullptr)
        *bufferlength = self->bufferLength;
    if (numbuffers != nullptr)
        *numbuffers = self->numBuffers;
    return FMOD_OK;
}

FMOD_RESULT System::setStreamBufferSize(unsigned int filebuffersize, FMOD_TIMEUNIT unit)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    KIT_FORCED("setStreamBufferSize", (long long)filebuffersize);
    if (unit != FMOD_TIMEUNIT_MS && unit != FMOD_TIMEUNIT_PCM && unit != FMOD_TIMEUNIT_PCMBYTES &&
        unit != FMOD_TIMEUNIT_RAWBYTES)
        return FMOD_ERR_INVALID_PARAM;
    self->streamBufferSize = filebuffersize;
    return FMOD_OK;
}

FMOD_RESULT System::getSoftwareFormat(int* samplerate, FMOD_SOUND_FORMAT* format, int* numoutputchannels,
                                      int* maxinputchannels, int* bits)
{
    KIT_FORCED("getSoftwareFormat", -1);
    if (samplerate != nullptr)
        *samplerate = kAudioKitMixRate;
    if (format != nullptr)
        *format = FMOD_SOUND_FORMAT_PCMFLOAT;
    if (numoutputchannels != nullptr)
        *numoutputchannels = 2;
    // The mixer hands every unit stereo frames: no input has more than two channels.
    if (maxinputchannels != nullptr)
        *maxinputchannels = 2;
    if (bits != nullptr)
        *bits = 32;
    return FMOD_OK;
}

FMOD_RESULT System::setCallback(FMOD_SYSTEM_CALLBACK callback)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    KIT_FORCED("setCallback", -1);
    self->callback = callback;
    return FMOD_OK;
}

FMOD_RESULT System::set3DRolloffCallback(FMOD_3D_ROLLOFFCALLBACK callback)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    KIT_FORCED("set3DRolloffCallback", -1);
    self->rolloff = callback;
    return FMOD_OK;
}

// Opens the output: takes over the kit's settings, allocates the block buffers, opens the WAV file
// if one is configured and makes the master group. `initialized` is set last, so the other calls
// see the system as closed until everything is there.
FMOD_RESULT System::init(int maxchannels, FMOD_INITFLAGS, void* extradriverdata)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    KIT_FORCED("init", maxchannels);
    if (self->initialized)
        return FMOD_ERR_INITIALIZED;
    if (maxchannels <= 0)
        return FMOD_ERR_INVALID_PARAM;
    {
        KitSettings& s = Settings();
        std::lock_guard<std::mutex> settings(s.lock);
        s.haveSession = extradriverdata != nullptr;
        if (extradriverdata != nullptr)
            s.session = *static_cast<const FMOD_IPHONE_EXTRADRIVERDATA*>(extradriverdata);
        self->mixKind = s.output;
        // The WAV file is the one driver; the no-sound output writes nothing.
        const bool toFile = self->output == FMOD_OUTPUTTYPE_AUTODETECT || self->output == FMOD_OUTPUTTYPE_WAVWRITER ||
                            self->output == FMOD_OUTPUTTYPE_WAVWRITER_NRT;
        // An empty path means no file, both when none is configured and when the chosen output
        // type is one without sound.
        self->wavPath = toFile ? s.wavPath : std::string();
        self->wavSamples = s.wavSamples;
        // The NRT output types override the configured output, so a program that asks for one gets
        // one block per update whatever Configure said.
        if (self->output == FMOD_OUTPUTTYPE_NOSOUND_NRT || self->output == FMOD_OUTPUTTYPE_WAVWRITER_NRT)
            self->mixKind = Output::NonRealtime;
    }
    // More channels than the kit has are not an error; the number is cut to the size of the slot
    // table.
    self->maxChannels = std::min(maxchannels, kAudioKitMaxChannels);
    // Four floats per frame: the first half is the stereo output block and the second half becomes
    // unitSound, so one free releases both.
    self->mix =
        static_cast<float*>(KitAlloc(size_t(self->bufferLength) * 4 * sizeof(float), FMOD_MEMORY_DSP_OUTPUTBUFFER));
    if (self->mix == nullptr)
        return FMOD_ERR_MEMORY;
    self->unitSound = self->mix + 2 * size_t(self->bufferLength);
    if (!self->wavPath.empty())
    {
        self->wav = std::fopen(self->wavPath.c_str(), "wb");
        if (self->wav == nullptr)
        {
            KitFree(self->mix, FMOD_MEMORY_DSP_OUTPUTBUFFER);
            self->mix = nullptr;
            self->unitSound = nullptr;
            return FMOD_ERR_OUTPUT_INIT;
        }
        self->wavFrames = 0;
        WriteWavHeader(self->wav, self->wavSamples, 0);
    }
    self->master = NewGroup(self, "ChannelGroup");
    if (self->master == nullptr)
        return FMOD_ERR_MEMORY;
    self->dspClock = 0;
    // Zero point of CatchUp. Clock and start time are set together, so frame 0 is the moment of
    // init.
    self->startTime = CurrentTimeSource()();
    self->initialized = true;
    return FMOD_OK;
}

// Undoes init and may be called on a closed system, which it answers with FMOD_OK. Sounds, units
// and zones survive, and the system can be opened again. Channels end first, since their slots
// point at groups and sounds.
FMOD_RESULT System::close()
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    if (!self->initialized)
        return FMOD_OK;
    for (int i = 0; i < kAudioKitMaxChannels; ++i)
        EndChannel(self, i);
    while (self->groups != nullptr)
        FreeGroup(self, self->groups);
    if (self->wav != nullptr)
    {
        WriteWavHeader(self->wav, self->wavSamples, self->wavFrames);
        std::fclose(self->wav);
        self->wav = nullptr;
    }
    KitFree(self->mix, FMOD_MEMORY_DSP_OUTPUTBUFFER);
    self->mix = nullptr;
    self->unitSound = nullptr;
    self->initialized = false;
    return FMOD_OK;
}

FMOD_RESULT System::update()
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    KIT_FORCED("update", -1);
    if (!self->initialized)
        return FMOD_ERR_UNINITIALIZED;
    // Here the program's calls are the clock: each update is exactly one block, however much time
    // has passed.
    if (self->mixKind == Output::NonRealtime)
        MixBlock(self);
    else
        CatchUp(self);
    return FMOD_OK;
}

FMOD_RESULT System::set3DSettings(float dopplerscale, float distancefactor, float rolloffscale)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    KIT_FORCED("set3DSettings", -1);
    self->dopplerScale = dopplerscale;
    self->distanceFactor = distancefactor;
    self->rolloffScale = rolloffscale;
    return FMOD_OK;
}

FMOD_RESULT System::get3DSettings(float* dopplerscale, float* distancefactor, float* rolloffscale)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    if (dopplerscale != nullptr)
        *dopplerscale = self->dopplerScale;
    if (distancefactor != nullptr)
        *distancefactor = self->distanceFactor;
    if (rolloffscale != nullptr)
        *rolloffscale = self->rolloffScale;
    return FMOD_OK;
}

FMOD_RESULT System::set3DListenerAttributes(int listener, const FMOD_VECTOR* pos, const FMOD_VECTOR* vel,
                                            const FMOD_VECTOR* forward, const FMOD_VECTOR* up)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    // The kit has one listener, number 0. A null vector leaves that part as it was, so position
    // can be set without orientation.
    if (listener != 0)
        return FMOD_ERR_INVALID_PARAM;
    if (pos != nullptr)
        self->listenerPosition = *pos;
    if (vel != nullptr)
        self->listenerVelocity = *vel;
    if (forward != nullptr)
        self->listenerForward = *forward;
    if (up != nullptr)
        self->listenerUp = *up;
    return FMOD_OK;
}

FMOD_RESULT System::get3DListenerAttributes(int listener, FMOD_VECTOR* pos, FMOD_VECTOR* vel, FMOD_VECTOR* forward,
                                            FMOD_VECTOR* up)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    if (listener != 0)
        return FMOD_ERR_INVALID_PARAM;
    if (pos != nullptr)
        *pos = self->listenerPosition;
    if (vel != nullptr)
        *vel = self->listenerVelocity;
    if (forward != nullptr)
        *forward = self->listenerForward;
    if (up != nullptr)
        *up = self->listenerUp;
    return FMOD_OK;
}

// Gathers the bytes from memory, callbacks or a file, opens a decoder on them and either decodes
// everything (a sample) or keeps decoder and bytes for playing (a stream). The system's lock is
// taken only at the end to link the sound in, so a long decode does not hold up the mixer.
FMOD_RESULT System::createSound(const char* name_or_data, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, Sound** sound)
{
    SystemImpl* self = Impl(this);
    if (sound == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *sound = nullptr;
    KIT_FORCED("createSound", -1);
    if (name_or_data == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    if (exinfo != nullptr && exinfo->cbsize != int(sizeof(FMOD_CREATESOUNDEXINFO)))
        return FMOD_ERR_INVALID_PARAM;
    const FMOD_SOUND_TYPE suggested = exinfo != nullptr ? exinfo->suggestedsoundtype : FMOD_SOUND_TYPE_UNKNOWN;
    // No tracker codecs in this kit.
    if (IsTrackerType(suggested))
        return FMOD_ERR_FORMAT;
    if ((mode & FMOD_OPENUSER) != 0)
        return FMOD_ERR_UNSUPPORTED;

    ByteBuffer bytes;
    FMOD_RESULT result = FMOD_OK;
    const bool stream = (mode & FMOD_CREATESTREAM) != 0;
    if ((mode & (FMOD_OPENMEMORY | FMOD_OPENMEMORY_POINT)) != 0)
    {
        if (exinfo == nullptr || exinfo->length == 0)
            return FMOD_ERR_INVALID_PARAM;
        bytes.data = reinterpret_cast<const unsigned char*>(name_or_data);
        bytes.size = exinfo->length;
        // A stream reads its bytes while it plays: it keeps a copy of memory it does not own.
        if (stream && (mode & FMOD_OPENMEMORY_POINT) == 0)
        {
            unsigned char* copy = static_cast<unsigned char*>(KitAlloc(bytes.size, FMOD_MEMORY_STREAM_FILE));
            if (copy == nullptr)
                return FMOD_ERR_MEMORY;
            std::memcpy(copy, bytes.data, bytes.size);
            bytes.data = copy;
            bytes.owned = true;
        }
    }
    else if (exinfo != nullptr && exinfo->useropen != nullptr && exinfo->userread != nullptr)
        result = ReadThroughCallbacks(name_or_data, *exinfo, bytes);
    else
    {
        const std::string path = (mode & FMOD_UNICODE) != 0 ? Utf16ToUtf8(name_or_data) : std::string(name_or_data);
        result = ReadWholeFile(path.c_str(), exinfo != nullptr ? exinfo->fileoffset : 0,
                               exinfo != nullptr ? exinfo->length : 0, bytes);
    }
    if (result != FMOD_OK)
    {
        bytes.Release();
        return result;
    }
    if (bytes.size == 0)
    {
        bytes.Release();
        return FMOD_ERR_FILE_EOF;
    }

    const bool raw = (mode & FMOD_OPENRAW) != 0;
    Decoder* decoder = nullptr;
    // Raw data has no header to tell its type from, so the second attempt below is left out for
    // it.
    result = OpenDecoder(suggested, bytes, exinfo, raw, &decoder);
    // A wrong suggestion: the kit tells the type from the bytes.
    if (result == FMOD_ERR_FORMAT && !raw && suggested != FMOD_SOUND_TYPE_UNKNOWN)
        result = OpenDecoder(FMOD_SOUND_TYPE_UNKNOWN, bytes, exinfo, false, &decoder);
    if (result != FMOD_OK)
    {
        bytes.Release();
        return result;
    }

    // From here the decoder and the bytes must reach an owner: a stream's go into the sound, where
    // FreeSoundData finds them, and a sample's are released right after decoding.
    SoundImpl* impl = KitNew<SoundImpl>(FMOD_MEMORY_NORMAL);
    if (impl == nullptr)
    {
        CloseDecoder(decoder);
        bytes.Release();
        return FMOD_ERR_MEMORY;
    }
    impl->system = self;
    impl->mode = mode;
    impl->type = decoder->type;
    impl->format = decoder->format;
    impl->channels = decoder->channels;
    impl->bits = decoder->bits;
    impl->frequency = float(decoder->rate);
    impl->rawBytes = unsigned(bytes.size);
    if (exinfo != nullptr)
        impl->userData = exinfo->userdata;
    if (stream)
    {
        impl->decoder = decoder;
        // Hands the bytes over by copying the descriptor; the local one is not released on this
        // path, or the stream would lose its data.
        impl->bytes = bytes;
        impl->lengthFrames = decoder->lengthFrames;
        impl->window = static_cast<float*>(KitAlloc(
            size_t(kStreamWindowFrames) * unsigned(decoder->channels) * sizeof(float), FMOD_MEMORY_STREAM_DECODE));
        if (impl->window == nullptr || impl->lengthFrames == 0)
            result = impl->window == nullptr ? FMOD_ERR_MEMORY : FMOD_ERR_FILE_BAD;
    }
    else
    {
        result = DecodeAll(impl, decoder);
        CloseDecoder(decoder);
        bytes.Release();
    }
    if (result != FMOD_OK)
    {
        FreeSoundData(impl);
        KitDelete(impl, FMOD_MEMORY_NORMAL);
        return result;
    }
    Guard guard(self->lock);
    // Linked only when complete, so other threads holding the lock never meet a half-made sound.
    impl->nextInSystem = self->sounds;
    self->sounds = impl;
    *sound = impl;
    return FMOD_OK;
}

FMOD_RESULT System::createDSP(const FMOD_DSP_DESCRIPTION* description, DSP** dsp)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    if (dsp == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *dsp = nullptr;
    KIT_FORCED("createDSP", -1);
    DSPImpl* impl = KitNew<DSPImpl>(FMOD_MEMORY_NORMAL);
    if (impl == nullptr)
        return FMOD_ERR_MEMORY;
    impl->system = self;
    impl->userData = description != nullptr ? description->userdata : nullptr;
    impl->read = description != nullptr ? description->read : nullptr;
    impl->nextInSystem = self->dsps;
    self->dsps = impl;
    *dsp = impl;
    return FMOD_OK;
}

FMOD_RESULT System::createDSPByType(FMOD_DSP_TYPE type, DSP** dsp)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    if (dsp == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *dsp = nullptr;
    // The unit type is the forced-result argument, so a test can refuse one kind of effect and let
    // the others through.
    KIT_FORCED("createDSPByType", (long long)type);
    UnitState unit;
    if (FMOD_RESULT result = InitUnit(unit, type); result != FMOD_OK)
    {
        ReleaseUnit(unit);
        return result;
    }
    DSPImpl* impl = KitNew<DSPImpl>(FMOD_MEMORY_NORMAL);
    if (impl == nullptr)
    {
        ReleaseUnit(unit);
        return FMOD_ERR_MEMORY;
    }
    impl->system = self;
    // The state is copied with whatever it owns, and from here it is the new unit that releases
    // it. The local copy is released only on the failure paths.
    impl->unit = unit;
    impl->nextInSystem = self->dsps;
    self->dsps = impl;
    *dsp = impl;
    return FMOD_OK;
}

FMOD_RESULT System::createReverb(Reverb** reverb)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    if (reverb == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *reverb = nullptr;
    KIT_FORCED("createReverb", -1);
    ReverbImpl* impl = KitNew<ReverbImpl>(FMOD_MEMORY_NORMAL);
    if (impl == nullptr)
        return FMOD_ERR_MEMORY;
    // One comb 1,557 frames long (about 35 ms), as the kit's reverb unit.
    impl->lineFrames = 1557;
    // Two floats per frame. The zone starts inactive and with both radii 0, so it is heard only
    // after set3DAttributes and setActive.
    impl->line = static_cast<float*>(KitAlloc(size_t(impl->lineFrames) * 2 * sizeof(float), FMOD_MEMORY_NORMAL));
    if (impl->line == nullptr)
    {
        FreeReverb(impl);
        return FMOD_ERR_MEMORY;
    }
    std::fill(impl->line, impl->line + size_t(impl->lineFrames) * 2, 0.0f);
    impl->properties = {0,      -1,  1.0f,   -10000, -10000, 0,       1.0f,   1.0f, 1.0f, -2602,
                        0.007f, 200, 0.011f, 0.25f,  0.0f,   5000.0f, 250.0f, 0.0f, 0.0f, 0x33F};
    impl->system = self;
    impl->nextInSystem = self->reverbs;
    self->reverbs = impl;
    *reverb = impl;
    return FMOD_OK;
}

FMOD_RESULT System::createChannelGroup(const char* name, ChannelGroup** channelgroup)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    if (channelgroup == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *channelgroup = nullptr;
    KIT_FORCED("createChannelGroup", -1);
    // Groups need the block length to be final and a master to play into, and both hold only
    // between init and close.
    if (!self->initialized)
        return FMOD_ERR_UNINITIALIZED;
    GroupImpl* group = NewGroup(self, name);
    if (group == nullptr)
        return FMOD_ERR_MEMORY;
    // A new group plays into the master group until it is added elsewhere.
    group->parent = self->master;
    *channelgroup = group;
    return FMOD_OK;
}

FMOD_RESULT System::getMasterChannelGroup(ChannelGroup** channelgroup)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    if (channelgroup == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *channelgroup = nullptr;
    KIT_FORCED("getMasterChannelGroup", -1);
    if (!self->initialized || self->master == nullptr)
        return FMOD_ERR_UNINITIALIZED;
    *channelgroup = self->master;
    return FMOD_OK;
}

namespace
{
// Shared by playSound and playDSP: exactly one of `sound` and `dsp` is given. The caller holds the
// lock and has checked that the system is initialized.
FMOD_RESULT StartChannel(SystemImpl* self, SoundImpl* sound, DSPImpl* dsp, bool paused, Channel** channel)
{
    // On the realtime output a channel starts at the time it is played.
    CatchUp(self);
    int index = -1;
    // Searched after the catch-up, which may have ended channels and freed their slots. The lowest
    // free index wins; a playing channel is not pushed out to make room.
    for (int i = 0; i < self->maxChannels; ++i)
        if (!self->channels[i].inUse)
        {
            index = i;
            break;
        }
    if (index < 0)
        return FMOD_ERR_CHANNEL_ALLOC;
    ChannelSlot& c = self->channels[index];
    c.inUse = true;
    self->planStale = true;
    c.sound = sound;
    c.dsp = dsp;
    c.group = self->master;
    c.paused = paused;
    if (sound != nullptr)
    {
        // Rate and mode are copied, so a later Sound::setMode affects the next play and leaves
        // running channels alone. Volume, pan and the rest come from the slot's defaults.
        c.frequency = sound->frequency;
        c.mode = sound->mode;
        if (sound->IsStream())
        {
            // A stream plays once at a time: its earlier channel ends and it starts again.
            if (sound->streamChannel >= 0)
                EndChannel(self, sound->streamChannel);
            sound->streamChannel = index;
            // An empty window at 0 with the decoder at 0 restores the rule that the decoder stands
            // just after the window. Resetting one without the other would play the wrong part of
            // the stream.
            sound->windowFrames = 0;
            sound->windowStart = 0;
            sound->decoder->Seek(0);
        }
    }
    else
        c.mode = FMOD_2D;
    *channel = MakeHandle(self, index);
    return FMOD_OK;
}
} // namespace

FMOD_RESULT System::playSound(FMOD_CHANNELINDEX channelid, Sound* sound, bool paused, Channel** channel)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    if (channel == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *channel = nullptr;
    KIT_FORCED("playSound", -1);
    if (!self->initialized)
        return FMOD_ERR_UNINITIALIZED;
    if (sound == nullptr || channelid != FMOD_CHANNEL_FREE)
        return FMOD_ERR_INVALID_PARAM;
    return StartChannel(self, Impl(sound), nullptr, paused, channel);
}

FMOD_RESULT System::playDSP(FMOD_CHANNELINDEX channelid, DSP* dsp, bool paused, Channel** channel)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    if (channel == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *channel = nullptr;
    KIT_FORCED("playDSP", -1);
    if (!self->initialized)
        return FMOD_ERR_UNINITIALIZED;
    if (dsp == nullptr || channelid != FMOD_CHANNEL_FREE)
        return FMOD_ERR_INVALID_PARAM;
    return StartChannel(self, nullptr, Impl(dsp), paused, channel);
}

FMOD_RESULT System::getDSPClock(unsigned int* hi, unsigned int* lo)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    KIT_FORCED("getDSPClock", -1);
    // The 64-bit clock is handed out in two halves, the same form setDelay takes, so a caller can
    // add frames to it and schedule a start.
    if (hi == nullptr || lo == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    CatchUp(self);
    *hi = unsigned(self->dspClock >> 32);
    *lo = unsigned(self->dspClock & 0xffffffffu);
    return FMOD_OK;
}

FMOD_RESULT System::getChannelsPlaying(int* channels)
{
    SystemImpl* self = Impl(this);
    Guard guard(self->lock);
    if (channels == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *channels = 0;
    // Leaves out paused channels, unlike CountLiveChannels. It does not catch up, so it tells the
    // state as of the last mixed block.
    for (int i = 0; i < self->maxChannels; ++i)
        *channels += self->channels[i].inUse && !self->channels[i].paused ? 1 : 0;
    return FMOD_OK;
}

// ---- Sound ---------------------------------------------------------------------------------------

FMOD_RESULT Sound::release()
{
    SoundImpl* self = Impl(this);
    SystemImpl* system = self->system;
    // Guarding the system's lock and not one of the sound's own is what lets the sound be deleted
    // before the guard unlocks.
    Guard guard(system->lock);
    // Slots hold plain pointers to the sound, so its channels must end before its memory goes.
    // Their handles turn stale at the same time.
    for (int i = 0; i < kAudioKitMaxChannels; ++i)
        if (system->channels[i].inUse && system->channels[i].sound == self)
            EndChannel(system, i);
    for (SoundImpl** link = &system->sounds; *link != nullptr; link = &(*link)->nextInSystem)
        if (*link == self)
        {
            *link = self->nextInSystem;
            break;
        }
    FreeSoundData(self);
    KitDelete(self, FMOD_MEMORY_NORMAL);
    return FMOD_OK;
}

FMOD_RESULT Sound::getFormat(FMOD_SOUND_TYPE* type, FMOD_SOUND_FORMAT* format, int* channels, int* bits)
{
    SoundImpl* self = Impl(this);
    Guard guard(self->system->lock);
    if (type != nullptr)
        *type = self->type;
    if (format != nullptr)
        *format = self->format;
    if (channels != nullptr)
        *channels = self->channels;
    if (bits != nullptr)
        *bits = self->bits;
    return FMOD_OK;
}

FMOD_RESULT Sound::getDefaults(float* frequency, float* volume, float* pan, int* priority)
{
    SoundImpl* self = Impl(this);
    Guard guard(self->system->lock);
    if (frequency != nullptr)
        *frequency = self->frequency;
    if (volume != nullptr)
        *volume = 1.0f;
    if (pan != nullptr)
        *pan = 0.0f;
    if (priority != nullptr)
        *priority = 128;
    return FMOD_OK;
}

FMOD_RESULT Sound::getLength(unsigned int* length, FMOD_TIMEUNIT lengthtype)
{
    SoundImpl* self = Impl(this);
    Guard guard(self->system->lock);
    if (length == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    switch (lengthtype)
    {
        // 66150 frames at 44100 Hz give 1500 ms. The product is formed in 64 bits before dividing,
        // and a rate below 1 counts as 1 to avoid dividing by zero.
        case FMOD_TIMEUNIT_MS:
            *length = unsigned(self->lengthFrames * 1000ull / (unsigned long long)std::max(1.0f, self->frequency));
            return FMOD_OK;
        case FMOD_TIMEUNIT_PCM: *length = unsigned(self->lengthFrames); return FMOD_OK;
        case FMOD_TIMEUNIT_PCMBYTES:
            *length = unsigned(self->lengthFrames * unsigned(self->channels) * unsigned(self->bits / 8));
            return FMOD_OK;
        // The size of the encoded data as it was loaded, headers included, not of the decoded
        // sound.
        case FMOD_TIMEUNIT_RAWBYTES: *length = self->rawBytes; return FMOD_OK;
        default: return FMOD_ERR_INVALID_PARAM;
    }
}

FMOD_RESULT Sound::setMode(FMOD_MODE mode)
{
    SoundImpl* self = Impl(this);
    Guard guard(self->system->lock);
    KIT_FORCED("Sound::setMode", (long long)mode);
    // Loop and 2D/3D choices replace the earlier ones; the rest of the mode stays.
    if ((mode & (FMOD_LOOP_OFF | FMOD_LOOP_NORMAL)) != 0)
        self->mode = (self->mode & ~(FMOD_LOOP_OFF | FMOD_LOOP_NORMAL)) | (mode & (FMOD_LOOP_OFF | FMOD_LOOP_NORMAL));
    if ((mode & (FMOD_2D | FMOD_3D)) != 0)
        self->mode = (self->mode & ~(FMOD_2D | FMOD_3D)) | (mode & (FMOD_2D | FMOD_3D));
    return FMOD_OK;
}

FMOD_RESULT Sound::getMode(FMOD_MODE* mode)
{
    SoundImpl* self = Impl(this);
    Guard guard(self->system->lock);
    if (mode == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *mode = self->mode;
    return FMOD_OK;
}

FMOD_RESULT Sound::setUserData(void* userdata)
{
    SoundImpl* self = Impl(this);
    Guard guard(self->system->lock);
    self->userData = userdata;
    return FMOD_OK;
}

FMOD_RESULT Sound::getUserData(void** userdata)
{
    SoundImpl* self = Impl(this);
    Guard guard(self->system->lock);
    if (userdata == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *userdata = self->userData;
    return FMOD_OK;
}

FMOD_RESULT Sound::getSystemObject(System** system)
{
    if (system == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *system = Impl(this)->system;
    return FMOD_OK;
}

// ---- Channel -------------------------------------------------------------------------------------

#define KIT_CHANNEL(name, argument) \
    ChannelAccess access; \
    if (FMOD_RESULT found = Access(this, access); found != FMOD_OK) \
        return found; \
    KIT_FORCED(name, argument); \
    ChannelSlot& c = *access.slot; \
    (void)c

FMOD_RESULT Channel::stop()
{
    KIT_CHANNEL("Channel::stop", -1);
    // Mixes what was due before the stop, so the sound is heard up to now. The channel may end by
    // itself in that mix, and EndChannel then does nothing.
    CatchUp(access.system);
    EndChannel(access.system, access.index);
    return FMOD_OK;
}

FMOD_RESULT Channel::setPaused(bool paused)
{
    KIT_CHANNEL("Channel::setPaused", paused);
    // The time up to now belongs to the old state: a playing channel gets its last blocks before
    // it is held, and a paused one does not jump ahead when let go.
    CatchUp(access.system);
    if (!access.slot->inUse)
        return FMOD_ERR_INVALID_HANDLE; // it ended while the output caught up
    c.paused = paused;
    return FMOD_OK;
}

FMOD_RESULT Channel::getPaused(bool* paused)
{
    KIT_CHANNEL("Channel::getPaused", -1);
    if (paused == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *paused = c.paused;
    return FMOD_OK;
}

FMOD_RESULT Channel::isPlaying(bool* isplaying)
{
    // The answer is set to false before the handle is checked, so a stale handle leaves a usable
    // value beside its error. A paused channel counts as playing.
    if (isplaying == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *isplaying = false;
    KIT_CHANNEL("Channel::isPlaying", -1);
    *isplaying = true;
    return FMOD_OK;
}

// Writes a setter and getter pair for a slot field that takes any value. Properties with a range
// to check are written out by hand below.
#define KIT_CHANNEL_VALUE(Setter, Getter, field, type) \
    FMOD_RESULT Channel::Setter(type value) \
    { \
        KIT_CHANNEL("Channel::" #Setter, -1); \
        c.field = value; \
        return FMOD_OK; \
    } \
    FMOD_RESULT Channel::Getter(type* value) \
    { \
        KIT_CHANNEL("Channel::" #Getter, -1); \
        if (value == nullptr) \
            return FMOD_ERR_INVALID_PARAM; \
        *value = c.field; \
        return FMOD_OK; \
    }

KIT_CHANNEL_VALUE(setMute, getMute, mute, bool)
KIT_CHANNEL_VALUE(setUserData, getUserData, userData, void*)
KIT_CHANNEL_VALUE(set3DDopplerLevel, get3DDopplerLevel, dopplerLevel, float)
KIT_CHANNEL_VALUE(set3DSpread, get3DSpread, spread, float)
#undef KIT_CHANNEL_VALUE

FMOD_RESULT Channel::setVolume(float volume)
{
    KIT_CHANNEL("Channel::setVolume", -1);
    // NaN has to be refused before the clamp, which would let it through into the mix.
    if (!std::isfinite(volume))
        return FMOD_ERR_INVALID_PARAM;
    c.volume = std::clamp(volume, 0.0f, 1.0f);
    return FMOD_OK;
}

FMOD_RESULT Channel::getVolume(float* volume)
{
    KIT_CHANNEL("Channel::getVolume", -1);
    if (volume == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *volume = c.volume;
    return FMOD_OK;
}

FMOD_RESULT Channel::setFrequency(float frequency)
{
    KIT_CHANNEL("Channel::setFrequency", -1);
    if (!std::isfinite(frequency))
        return FMOD_ERR_INVALID_PARAM;
    // Negative frequencies (reverse play) are not mixed by the kit; it holds them at 0.
    c.frequency = std::clamp(frequency, 0.0f, 8.0f * kAudioKitMixRate);
    return FMOD_OK;
}

FMOD_RESULT Channel::getFrequency(float* frequency)
{
    KIT_CHANNEL("Channel::getFrequency", -1);
    if (frequency == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *frequency = c.frequency;
    return FMOD_OK;
}

FMOD_RESULT Channel::setPan(float pan)
{
    KIT_CHANNEL("Channel::setPan", -1);
    if (!std::isfinite(pan))
        return FMOD_ERR_INVALID_PARAM;
    c.pan = std::clamp(pan, -1.0f, 1.0f);
    return FMOD_OK;
}

FMOD_RESULT Channel::getPan(float* pan)
{
    KIT_CHANNEL("Channel::getPan", -1);
    if (pan == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *pan = c.pan;
    return FMOD_OK;
}

FMOD_RESULT Channel::setPriority(int priority)
{
    KIT_CHANNEL("Channel::setPriority", priority);
    if (priority < 0 || priority > 256)
        return FMOD_ERR_INVALID_PARAM;
    c.priority = priority;
    return FMOD_OK;
}

FMOD_RESULT Channel::getPriority(int* priority)
{
    KIT_CHANNEL("Channel::getPriority", -1);
    if (priority == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *priority = c.priority;
    return FMOD_OK;
}

FMOD_RESULT Channel::setMode(FMOD_MODE mode)
{
    KIT_CHANNEL("Channel::setMode", (long long)mode);
    if ((mode & (FMOD_LOOP_OFF | FMOD_LOOP_NORMAL)) != 0)
        c.mode = (c.mode & ~(FMOD_LOOP_OFF | FMOD_LOOP_NORMAL)) | (mode & (FMOD_LOOP_OFF | FMOD_LOOP_NORMAL));
    if ((mode & (FMOD_2D | FMOD_3D)) != 0)
        c.mode = (c.mode & ~(FMOD_2D | FMOD_3D)) | (mode & (FMOD_2D | FMOD_3D));
    return FMOD_OK;
}

FMOD_RESULT Channel::getMode(FMOD_MODE* mode)
{
    KIT_CHANNEL("Channel::getMode", -1);
    if (mode == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *mode = c.mode;
    return FMOD_OK;
}

FMOD_RESULT Channel::setPosition(unsigned int position, FMOD_TIMEUNIT postype)
{
    KIT_CHANNEL("Channel::setPosition", (long long)position);
    if (c.sound == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    // 500 ms of a 44100 Hz sound is frame 22050. The sound's own rate is used, not the channel's,
    // so times refer to the recording whatever speed it plays at.
    double frame;
    if (postype == FMOD_TIMEUNIT_MS)
        frame = double(position) * double(c.sound->frequency) / 1000.0;
    else if (postype == FMOD_TIMEUNIT_PCM)
        frame = double(position);
    else
        return FMOD_ERR_INVALID_PARAM;
    // The end itself is allowed: the next block then wraps a looping channel to its start and ends
    // any other.
    if (frame > double(c.sound->lengthFrames))
        return FMOD_ERR_INVALID_POSITION;
    // A whole frame keeps the channel on the straight-copy path at the mix rate. For a stream
    // nothing is read yet; SoundFrame seeks when the mixer next asks for the frame.
    c.position = std::floor(frame);
    return FMOD_OK;
}

FMOD_RESULT Channel::getPosition(unsigned int* position, FMOD_TIMEUNIT postype)
{
    KIT_CHANNEL("Channel::getPosition", -1);
    if (position == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    // A playDSP channel has no recording to be at a place in, so it reports 0 for any unit of
    // time.
    if (c.sound == nullptr)
    {
        *position = 0;
        return FMOD_OK;
    }
    if (postype == FMOD_TIMEUNIT_MS)
        *position = unsigned(c.position * 1000.0 / std::max(1.0, double(c.sound->frequency)));
    else if (postype == FMOD_TIMEUNIT_PCM)
        *position = unsigned(c.position);
    else
        return FMOD_ERR_INVALID_PARAM;
    return FMOD_OK;
}

FMOD_RESULT Channel::setChannelGroup(ChannelGroup* channelgroup)
{
    KIT_CHANNEL("Channel::setChannelGroup", -1);
    // Null means back to the master. A group of another system is refused, as it is mixed under
    // that system's lock and plan.
    GroupImpl* group = channelgroup != nullptr ? Impl(channelgroup) : access.system->master;
    if (group != nullptr && group->system != access.system)
        return FMOD_ERR_INVALID_PARAM;
    c.group = group;
    access.system->planStale = true;
    return FMOD_OK;
}

FMOD_RESULT Channel::getChannelGroup(ChannelGroup** channelgroup)
{
    KIT_CHANNEL("Channel::getChannelGroup", -1);
    if (channelgroup == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *channelgroup = c.group;
    return FMOD_OK;
}

FMOD_RESULT Channel::setDelay(FMOD_DELAYTYPE delaytype, unsigned int delayhi, unsigned int delaylo)
{
    KIT_CHANNEL("Channel::setDelay", delaytype);
    // hi 1 and lo 0 make 4294967296. The value is compared with the clock frame by frame, so
    // starts and ends are exact within a block.
    const unsigned long long clock = (unsigned long long)delayhi << 32 | delaylo;
    if (delaytype == FMOD_DELAYTYPE_DSPCLOCK_START)
    {
        c.delayStart = clock;
        // A clock of 0 takes the delay away again.
        c.hasDelayStart = clock != 0;
    }
    else if (delaytype == FMOD_DELAYTYPE_DSPCLOCK_END)
    {
        c.delayEnd = clock;
        c.hasDelayEnd = clock != 0;
    }
    else
        return FMOD_ERR_INVALID_PARAM;
    return FMOD_OK;
}

FMOD_RESULT Channel::getDelay(FMOD_DELAYTYPE delaytype, unsigned int* delayhi, unsigned int* delaylo)
{
    KIT_CHANNEL("Channel::getDelay", delaytype);
    if (delayhi == nullptr || delaylo == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    unsigned long long clock;
    if (delaytype == FMOD_DELAYTYPE_DSPCLOCK_START)
        clock = c.delayStart;
    else if (delaytype == FMOD_DELAYTYPE_DSPCLOCK_END)
        clock = c.delayEnd;
    else
        return FMOD_ERR_INVALID_PARAM;
    *delayhi = unsigned(clock >> 32);
    *delaylo = unsigned(clock & 0xffffffffu);
    return FMOD_OK;
}

FMOD_RESULT Channel::set3DAttributes(const FMOD_VECTOR* pos, const FMOD_VECTOR* vel)
{
    KIT_CHANNEL("Channel::set3DAttributes", -1);
    if (pos != nullptr)
        c.position3D = *pos;
    if (vel != nullptr)
        c.velocity3D = *vel;
    return FMOD_OK;
}

FMOD_RESULT Channel::get3DAttributes(FMOD_VECTOR* pos, FMOD_VECTOR* vel)
{
    KIT_CHANNEL("Channel::get3DAttributes", -1);
    if (pos != nullptr)
        *pos = c.position3D;
    if (vel != nullptr)
        *vel = c.velocity3D;
    return FMOD_OK;
}

FMOD_RESULT Channel::set3DMinMaxDistance(float mindistance, float maxdistance)
{
    KIT_CHANNEL("Channel::set3DMinMaxDistance", -1);
    // Written as negated comparisons so that NaN is refused too, since every comparison with NaN
    // is false.
    if (!(mindistance >= 0.0f) || !(maxdistance >= mindistance))
        return FMOD_ERR_INVALID_PARAM;
    c.minDistance = mindistance;
    c.maxDistance = maxdistance;
    return FMOD_OK;
}

FMOD_RESULT Channel::get3DMinMaxDistance(float* mindistance, float* maxdistance)
{
    KIT_CHANNEL("Channel::get3DMinMaxDistance", -1);
    if (mindistance != nullptr)
        *mindistance = c.minDistance;
    if (maxdistance != nullptr)
        *maxdistance = c.maxDistance;
    return FMOD_OK;
}

FMOD_RESULT Channel::set3DConeSettings(float insideconeangle, float outsideconeangle, float outsidevolume)
{
    KIT_CHANNEL("Channel::set3DConeSettings", -1);
    c.coneInside = insideconeangle;
    c.coneOutside = outsideconeangle;
    c.coneVolume = outsidevolume;
    return FMOD_OK;
}

FMOD_RESULT Channel::set3DConeOrientation(FMOD_VECTOR* orientation)
{
    KIT_CHANNEL("Channel::set3DConeOrientation", -1);
    if (orientation == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    c.coneOrientation = *orientation;
    return FMOD_OK;
}

FMOD_RESULT Channel::get3DConeOrientation(FMOD_VECTOR* orientation)
{
    KIT_CHANNEL("Channel::get3DConeOrientation", -1);
    if (orientation == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *orientation = c.coneOrientation;
    return FMOD_OK;
}

FMOD_RESULT Channel::set3DPanLevel(float level)
{
    KIT_CHANNEL("Channel::set3DPanLevel", -1);
    if (!std::isfinite(level))
        return FMOD_ERR_INVALID_PARAM;
    c.panLevel = std::clamp(level, 0.0f, 1.0f);
    return FMOD_OK;
}

FMOD_RESULT Channel::get3DPanLevel(float* level)
{
    KIT_CHANNEL("Channel::get3DPanLevel", -1);
    if (level == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *level = c.panLevel;
    return FMOD_OK;
}

FMOD_RESULT Channel::setReverbProperties(const FMOD_REVERB_CHANNELPROPERTIES* prop)
{
    KIT_CHANNEL("Channel::setReverbProperties", -1);
    if (prop == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    c.reverb = *prop;
    return FMOD_OK;
}

FMOD_RESULT Channel::getReverbProperties(FMOD_REVERB_CHANNELPROPERTIES* prop)
{
    KIT_CHANNEL("Channel::getReverbProperties", -1);
    if (prop == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *prop = c.reverb;
    return FMOD_OK;
}

FMOD_RESULT Channel::getCurrentSound(Sound** sound)
{
    KIT_CHANNEL("Channel::getCurrentSound", -1);
    if (sound == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *sound = c.sound;
    return FMOD_OK;
}

FMOD_RESULT Channel::getIndex(int* index)
{
    KIT_CHANNEL("Channel::getIndex", -1);
    if (index == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *index = access.index;
    return FMOD_OK;
}
#undef KIT_CHANNEL

// ---- ChannelGroup --------------------------------------------------------------------------------

FMOD_RESULT ChannelGroup::release()
{
    GroupImpl* self = Impl(this);
    SystemImpl* system = self->system;
    Guard guard(system->lock);
    KIT_FORCED("ChannelGroup::release", -1);
    // The group's channels and children carry on in the master, and its units stay alive, ready
    // for another chain or their own release.
    FreeGroup(system, self);
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::addGroup(ChannelGroup* group)
{
    GroupImpl* self = Impl(this);
    Guard guard(self->system->lock);
    KIT_FORCED("ChannelGroup::addGroup", -1);
    // Groups of two systems cannot mix into each other, since each system works under its own
    // lock.
    if (group == nullptr || Impl(group)->system != self->system || group == this)
        return FMOD_ERR_INVALID_PARAM;
    // No loops: the new child must not be an ancestor of this group.
    for (GroupImpl* g = self; g != nullptr; g = g->parent)
        if (g == Impl(group))
            return FMOD_ERR_INVALID_PARAM;
    // The tree is held in the parent fields alone, so this one assignment both takes the group
    // from its old parent and gives it to the new one. The child lists are rebuilt with the plan.
    Impl(group)->parent = self;
    self->system->planStale = true;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getParentGroup(ChannelGroup** group)
{
    GroupImpl* self = Impl(this);
    Guard guard(self->system->lock);
    if (group == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *group = self->parent;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getNumGroups(int* numgroups)
{
    GroupImpl* self = Impl(this);
    Guard guard(self->system->lock);
    if (numgroups == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *numgroups = 0;
    for (GroupImpl* g = self->system->groups; g != nullptr; g = g->nextInSystem)
        *numgroups += g->parent == self ? 1 : 0;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getGroup(int index, ChannelGroup** group)
{
    GroupImpl* self = Impl(this);
    Guard guard(self->system->lock);
    if (group == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *group = nullptr;
    for (GroupImpl* g = self->system->groups; g != nullptr; g = g->nextInSystem)
        if (g->parent == self && index-- == 0)
        {
            *group = g;
            return FMOD_OK;
        }
    return FMOD_ERR_INVALID_PARAM;
}

FMOD_RESULT ChannelGroup::getNumChannels(int* numchannels)
{
    GroupImpl* self = Impl(this);
    Guard guard(self->system->lock);
    if (numchannels == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *numchannels = 0;
    for (const ChannelSlot& c : self->system->channels)
        *numchannels += c.inUse && c.group == self ? 1 : 0;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::setVolume(float volume)
{
    GroupImpl* self = Impl(this);
    Guard guard(self->system->lock);
    KIT_FORCED("ChannelGroup::setVolume", -1);
    if (!std::isfinite(volume))
        return FMOD_ERR_INVALID_PARAM;
    // No new plan is needed for volume or mute: MixGroup reads both each block, and they do not
    // change which groups are visited.
    self->volume = std::clamp(volume, 0.0f, 1.0f);
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getVolume(float* volume)
{
    GroupImpl* self = Impl(this);
    Guard guard(self->system->lock);
    if (volume == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *volume = self->volume;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::setPaused(bool paused)
{
    GroupImpl* self = Impl(this);
    Guard guard(self->system->lock);
    self->paused = paused;
    // A paused group stops the live mark from passing upwards, so whether its ancestors are live
    // has to be worked out again.
    self->system->planStale = true;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getPaused(bool* paused)
{
    GroupImpl* self = Impl(this);
    Guard guard(self->system->lock);
    if (paused == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *paused = self->paused;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::setMute(bool mute)
{
    GroupImpl* self = Impl(this);
    Guard guard(self->system->lock);
    self->mute = mute;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getMute(bool* mute)
{
    GroupImpl* self = Impl(this);
    Guard guard(self->system->lock);
    if (mute == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *mute = self->mute;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::addDSP(DSP* dsp, DSPConnection** connection)
{
    GroupImpl* self = Impl(this);
    Guard guard(self->system->lock);
    KIT_FORCED("ChannelGroup::addDSP", -1);
    if (connection != nullptr)
        *connection = nullptr;
    if (dsp == nullptr || Impl(dsp)->system != self->system)
        return FMOD_ERR_INVALID_PARAM;
    // Done even when the unit is already in this group, in which case it moves to the end of the
    // chain. It also clears nextInGroup, which must be null for the new last unit.
    Unchain(Impl(dsp));
    DSPImpl** tail = &self->chain;
    while (*tail != nullptr)
        tail = &(*tail)->nextInGroup;
    *tail = Impl(dsp);
    Impl(dsp)->group = self;
    ++self->dspCount;
    self->system->planStale = true;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getNumDSPs(int* numdsps)
{
    GroupImpl* self = Impl(this);
    Guard guard(self->system->lock);
    if (numdsps == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *numdsps = self->dspCount;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getName(char* name, int namelen)
{
    GroupImpl* self = Impl(this);
    Guard guard(self->system->lock);
    if (name == nullptr || namelen <= 0)
        return FMOD_ERR_INVALID_PARAM;
    std::snprintf(name, size_t(namelen), "%s", self->name);
    return FMOD_OK;
}

// ---- DSP -------------------------------------------------------------------------------------------

FMOD_RESULT DSP::release()
{
    DSPImpl* self = Impl(this);
    SystemImpl* system = self->system;
    Guard guard(system->lock);
    // Out of the chain and off its channels before it is deleted, all under the lock, so no block
    // can run a unit that is half gone.
    Unchain(self);
    ReleaseUnit(self->unit);
    for (int i = 0; i < kAudioKitMaxChannels; ++i)
        if (system->channels[i].inUse && system->channels[i].dsp == self)
            EndChannel(system, i);
    for (DSPImpl** link = &system->dsps; *link != nullptr; link = &(*link)->nextInSystem)
        if (*link == self)
        {
            *link = self->nextInSystem;
            break;
        }
    KitDelete(self, FMOD_MEMORY_NORMAL);
    return FMOD_OK;
}

// ---- Reverb --------------------------------------------------------------------------------------

FMOD_RESULT Reverb::release()
{
    ReverbImpl* self = Impl(this);
    SystemImpl* system = self->system;
    Guard guard(system->lock);
    KIT_FORCED("Reverb::release", -1);
    for (ReverbImpl** link = &system->reverbs; *link != nullptr; link = &(*link)->nextInSystem)
        if (*link == self)
        {
            *link = self->nextInSystem;
            break;
        }
    FreeReverb(self);
    return FMOD_OK;
}

FMOD_RESULT Reverb::set3DAttributes(const FMOD_VECTOR* position, float mindistance, float maxdistance)
{
    ReverbImpl* self = Impl(this);
    Guard guard(self->system->lock);
    KIT_FORCED("Reverb::set3DAttributes", -1);
    // maxdistance not below mindistance keeps the falloff in ZoneSends well defined; equal radii
    // give a zone with a hard edge.
    if (!std::isfinite(mindistance) || !std::isfinite(maxdistance) || mindistance < 0.0f || maxdistance < mindistance)
        return FMOD_ERR_INVALID_PARAM;
    if (position != nullptr)
        self->position = *position;
    self->minDistance = mindistance;
    self->maxDistance = maxdistance;
    return FMOD_OK;
}

FMOD_RESULT Reverb::get3DAttributes(FMOD_VECTOR* position, float* mindistance, float* maxdistance)
{
    ReverbImpl* self = Impl(this);
    Guard guard(self->system->lock);
    if (position != nullptr)
        *position = self->position;
    if (mindistance != nullptr)
        *mindistance = self->minDistance;
    if (maxdistance != nullptr)
        *maxdistance = self->maxDistance;
    return FMOD_OK;
}

FMOD_RESULT Reverb::setProperties(const FMOD_REVERB_PROPERTIES* properties)
{
    ReverbImpl* self = Impl(this);
    Guard guard(self->system->lock);
    KIT_FORCED("Reverb::setProperties", -1);
    if (properties == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    // Taken up with the next block, since MixZones works out level and feedback from the
    // properties each time. The delay line is kept, so a tail already ringing goes on with the new
    // values.
    self->properties = *properties;
    return FMOD_OK;
}

FMOD_RESULT Reverb::getProperties(FMOD_REVERB_PROPERTIES* properties)
{
    ReverbImpl* self = Impl(this);
    Guard guard(self->system->lock);
    if (properties == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *properties = self->properties;
    return FMOD_OK;
}

FMOD_RESULT Reverb::setActive(bool active)
{
    ReverbImpl* self = Impl(this);
    Guard guard(self->system->lock);
    KIT_FORCED("Reverb::setActive", -1);
    // While inactive the zone gets no sends and its comb does not run; the delay line keeps its
    // contents, and an interrupted tail resumes when the zone is switched on again.
    self->active = active;
    return FMOD_OK;
}

FMOD_RESULT Reverb::getActive(bool* active)
{
    ReverbImpl* self = Impl(this);
    Guard guard(self->system->lock);
    if (active == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *active = self->active;
    return FMOD_OK;
}

FMOD_RESULT DSP::remove()
{
    DSPImpl* self = Impl(this);
    Guard guard(self->system->lock);
    KIT_FORCED("DSP::remove", -1);
    // The unit lives on outside any chain and can be added to a group again; release is what frees
    // it.
    Unchain(self);
    return FMOD_OK;
}

FMOD_RESULT DSP::setParameter(int index, float value)
{
    DSPImpl* self = Impl(this);
    Guard guard(self->system->lock);
    KIT_FORCED("DSP::setParameter", index);
    return SetUnitParameter(self->unit, index, value);
}

FMOD_RESULT DSP::getParameter(int index, float* value)
{
    DSPImpl* self = Impl(this);
    Guard guard(self->system->lock);
    return GetUnitParameter(self->unit, index, value);
}

FMOD_RESULT DSP::setBypass(bool bypass)
{
    DSPImpl* self = Impl(this);
    Guard guard(self->system->lock);
    self->bypass = bypass;
    // Bypass and active decide whether a group without channels has something to run, so either
    // change calls for a new plan.
    self->system->planStale = true;
    return FMOD_OK;
}

FMOD_RESULT DSP::getBypass(bool* bypass)
{
    DSPImpl* self = Impl(this);
    Guard guard(self->system->lock);
    if (bypass == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *bypass = self->bypass;
    return FMOD_OK;
}

FMOD_RESULT DSP::setActive(bool active)
{
    DSPImpl* self = Impl(this);
    Guard guard(self->system->lock);
    self->active = active;
    self->system->planStale = true;
    return FMOD_OK;
}

FMOD_RESULT DSP::getActive(bool* active)
{
    DSPImpl* self = Impl(this);
    Guard guard(self->system->lock);
    if (active == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *active = self->active;
    return FMOD_OK;
}

FMOD_RESULT DSP::setUserData(void* userdata)
{
    DSPImpl* self = Impl(this);
    Guard guard(self->system->lock);
    self->userData = userdata;
    return FMOD_OK;
}

FMOD_RESULT DSP::getUserData(void** userdata)
{
    DSPImpl* self = Impl(this);
    Guard guard(self->system->lock);
    if (userdata == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *userdata = self->userData;
    return FMOD_OK;
}
} // namespace FMOD

// ---- set-up and test hooks -----------------------------------------------------------------------

namespace audiokit
{
// Takes effect at the next init, when a system copies these values. A null path means no file, and
// getNumDrivers then reports 0 drivers.
void Configure(Output output, const char* wavPath, WavSamples samples)
{
    KitSettings& s = Settings();
    std::lock_guard<std::mutex> guard(s.lock);
    s.output = output;
    s.wavPath = wavPath != nullptr ? wavPath : "";
    s.wavSamples = samples;
}

void SetMixTiming(bool enabled)
{
    gMixTiming.store(enabled, std::memory_order_relaxed);
}

double GetMixSeconds()
{
    return double(tMixNanoseconds) * 1e-9;
}

uint64_t GetTimedMixes()
{
    return tTimedMixes;
}

void SetTimeSource(TimeSource source)
{
    Settings().timeSource.store(source);
}

TimeSource GetTimeSource()
{
    return Settings().timeSource.load();
}

void ForceResult(const char* operation, FMOD_RESULT result, long long argument)
{
    KitSettings& s = Settings();
    std::lock_guard<std::mutex> guard(s.lock);
    // The table holds 16 rules, and further ones are dropped without a sign. ResetForTests empties
    // it.
    if (s.forcedCount == int(sizeof s.forced / sizeof s.forced[0]))
        return;
    ForcedResult& f = s.forced[s.forcedCount++];
    std::snprintf(f.operation, sizeof f.operation, "%s", operation);
    f.result = result;
    f.argument = argument;
}

void ResetForTests()
{
    KitSettings& s = Settings();
    {
        std::lock_guard<std::mutex> guard(s.lock);
        s.forcedCount = 0;
        s.output = Output::Realtime;
        s.wavPath.clear();
        s.wavSamples = WavSamples::Float32;
        s.haveSession = false;
        s.session = {};
    }
    // Outside the guarded block because the time source is atomic and not covered by the lock.
    // Systems still alive fall back to the shell's clock at once, while their copied output
    // settings stay.
    s.timeSource.store(nullptr);
    bool anySystem = false;
    for (auto& system : gSystems)
        anySystem = anySystem || system.load() != nullptr;
    // Living systems still hold blocks from the installed allocator, so it is kept until a reset
    // finds none left.
    if (!anySystem)
        ResetMemoryCallbacks();
}

void MixBlocks(FMOD::System* system, unsigned int blocks)
{
    SystemImpl* self = Impl(system);
    Guard guard(self->lock);
    if (!self->initialized)
        return;
    // Works for either kind of output. On the realtime one the clock runs ahead of the time
    // source, and later catch-ups mix nothing until the time source has passed that point.
    for (unsigned i = 0; i < blocks; ++i)
        MixBlock(self);
}

bool LastSessionRecord(FMOD_IPHONE_EXTRADRIVERDATA* record)
{
    KitSettings& s = Settings();
    std::lock_guard<std::mutex> guard(s.lock);
    if (record != nullptr)
        *record = s.session;
    return s.haveSession;
}

int GetGroups(FMOD::System* system, GroupInfo* groups, int capacity)
{
    SystemImpl* self = Impl(system);
    Guard guard(self->lock);
    int count = 0;
    // Counts on past `capacity`, so the result is the full number of groups: call with capacity 0
    // to learn the size, then again with room for all. GetReverbs works the same way.
    for (GroupImpl* g = self->groups; g != nullptr; g = g->nextInSystem, ++count)
        if (count < capacity)
            groups[count] = {g->name, g->parent != nullptr ? g->parent->name : ""};
    return count;
}

int GetReverbs(FMOD::System* system, FMOD::Reverb** reverbs, int capacity)
{
    SystemImpl* self = Impl(system);
    Guard guard(self->lock);
    int count = 0;
    for (ReverbImpl* r = self->reverbs; r != nullptr; r = r->nextInSystem, ++count)
        if (count < capacity)
            reverbs[count] = r;
    return count;
}

int CountLiveChannels(FMOD::System* system)
{
    SystemImpl* self = Impl(system);
    Guard guard(self->lock);
    int count = 0;
    // Paused channels are included, and nothing is caught up first, so a channel whose sound
    // should have run out by now counts until the next block is mixed.
    for (const ChannelSlot& c : self->channels)
        count += c.inUse ? 1 : 0;
    return count;
}
} // namespace audiokit
