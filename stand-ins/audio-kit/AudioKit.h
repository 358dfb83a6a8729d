#pragma once
// The audio kit: the project's own software mixer in place of the platform's audio kit, offering
// the operations the engine's audio code calls under the names it uses (FMOD::System, Sound,
// Channel, ChannelGroup, DSP and the FMOD_ values).
//
// Sections:
//   1. Values: result codes, sound types and formats, mode bits, time units, outputs.
//   2. Records and callbacks: vectors, the creation record, file, memory, system and rolloff
//      callbacks, the iOS audio-session record.
//   3. The objects: System, Sound, Channel, ChannelGroup, DSP.
//   4. The kit's own set-up and test hooks (namespace audiokit).
//
// How it works: one system mixes every playing channel into its channel group's stereo float
// buffer at 44,100 Hz, one block (the DSP buffer length) at a time, with linear resampling, a 3D
// gain taken from the rolloff callback and a listener-relative 3D pan. Each group adds its child
// groups' buffers to its own, runs its DSP chain over it in the order the units were added, and
// adds the result, at its volume, to its parent's; the master group's buffer is the output.
// 3D pan: p = dot(unit(source - listener), up x forward) * (1 - spread / 180), within +-1, blended
// with the 2D pan by the 3D pan level; then left * (1 - max(pan, 0)), right * (1 + min(pan, 0)). The DSP clock counts
// the mixed sample frames. With the realtime output the clock follows the time source (the shell's clock unless another
// is set): `update()`, `getDSPClock` and the calls that start, pause or stop a channel mix the blocks up to the block
// boundary nearest to the time source's frame. The non-realtime output mixes one block per `update()`. Either can write
// what it mixes into a stereo WAV file (32-bit float, or 16-bit PCM); with a WAV file the kit reports one
// driver, otherwise none. Decoding: WAV and raw PCM by the kit, Ogg Vorbis through vorbisfile,
// MPEG through libmpg123. Channels are handles checked by generation: once a channel has ended,
// every call on it answers FMOD_ERR_INVALID_HANDLE. All of the kit's own memory comes from the
// installed memory callbacks (malloc until some are installed); mixing allocates nothing.
// Callbacks run with the kit's lock held, on the thread that mixes.
#include <cstdint>

// ---- 1. Values ---------------------------------------------------------------------------------

enum FMOD_RESULT : int
{
    FMOD_OK = 0,
    FMOD_ERR_CHANNEL_ALLOC = 10,
    FMOD_ERR_FILE_BAD = 19,
    FMOD_ERR_FILE_COULDNOTSEEK = 20,
    FMOD_ERR_FILE_EOF = 22,
    FMOD_ERR_FILE_NOTFOUND = 23,
    FMOD_ERR_FORMAT = 25,
    FMOD_ERR_INITIALIZED = 32,
    FMOD_ERR_INTERNAL = 33,
    FMOD_ERR_INVALID_HANDLE = 36,
    FMOD_ERR_INVALID_PARAM = 37,
    FMOD_ERR_INVALID_POSITION = 38,
    FMOD_ERR_MEMORY = 43,
    FMOD_ERR_NOTREADY = 54,
    FMOD_ERR_OUTPUT_INIT = 60,
    FMOD_ERR_UNINITIALIZED = 79,
    FMOD_ERR_UNSUPPORTED = 80,
};

enum FMOD_SOUND_TYPE : int
{
    FMOD_SOUND_TYPE_UNKNOWN = 0,
    FMOD_SOUND_TYPE_AIFF = 2,
    FMOD_SOUND_TYPE_IT = 10,
    FMOD_SOUND_TYPE_MOD = 12,
    FMOD_SOUND_TYPE_MPEG = 13,
    FMOD_SOUND_TYPE_OGGVORBIS = 14,
    FMOD_SOUND_TYPE_RAW = 16,
    FMOD_SOUND_TYPE_S3M = 17,
    FMOD_SOUND_TYPE_USER = 19,
    FMOD_SOUND_TYPE_WAV = 20,
    FMOD_SOUND_TYPE_XM = 21,
    FMOD_SOUND_TYPE_XMA = 22,
    FMOD_SOUND_TYPE_AUDIOQUEUE = 24,
};

enum FMOD_SOUND_FORMAT : int
{
    FMOD_SOUND_FORMAT_NONE = 0,
    FMOD_SOUND_FORMAT_PCM8 = 1,
    FMOD_SOUND_FORMAT_PCM16 = 2,
    FMOD_SOUND_FORMAT_PCM24 = 3,
    FMOD_SOUND_FORMAT_PCM32 = 4,
    FMOD_SOUND_FORMAT_PCMFLOAT = 5,
};

typedef unsigned int FMOD_MODE;
constexpr FMOD_MODE FMOD_LOOP_OFF = 0x1;
constexpr FMOD_MODE FMOD_LOOP_NORMAL = 0x2;
constexpr FMOD_MODE FMOD_2D = 0x8;
constexpr FMOD_MODE FMOD_3D = 0x10;
constexpr FMOD_MODE FMOD_SOFTWARE = 0x40;
constexpr FMOD_MODE FMOD_CREATESTREAM = 0x80;
constexpr FMOD_MODE FMOD_CREATESAMPLE = 0x100;
constexpr FMOD_MODE FMOD_CREATECOMPRESSEDSAMPLE = 0x200;
constexpr FMOD_MODE FMOD_OPENUSER = 0x400;
constexpr FMOD_MODE FMOD_OPENMEMORY = 0x800;
constexpr FMOD_MODE FMOD_OPENRAW = 0x1000;
constexpr FMOD_MODE FMOD_ACCURATETIME = 0x4000;
constexpr FMOD_MODE FMOD_MPEGSEARCH = 0x8000;
constexpr FMOD_MODE FMOD_UNICODE = 0x1000000;
constexpr FMOD_MODE FMOD_IGNORETAGS = 0x2000000;
constexpr FMOD_MODE FMOD_3D_CUSTOMROLLOFF = 0x4000000;
constexpr FMOD_MODE FMOD_OPENMEMORY_POINT = 0x10000000;

typedef unsigned int FMOD_TIMEUNIT;
constexpr FMOD_TIMEUNIT FMOD_TIMEUNIT_MS = 1;
constexpr FMOD_TIMEUNIT FMOD_TIMEUNIT_PCM = 2;
constexpr FMOD_TIMEUNIT FMOD_TIMEUNIT_PCMBYTES = 4;
constexpr FMOD_TIMEUNIT FMOD_TIMEUNIT_RAWBYTES = 8;

enum FMOD_DELAYTYPE : int
{
    FMOD_DELAYTYPE_END_MS = 0,
    FMOD_DELAYTYPE_DSPCLOCK_START = 1,
    FMOD_DELAYTYPE_DSPCLOCK_END = 2,
};

enum FMOD_OUTPUTTYPE : int
{
    FMOD_OUTPUTTYPE_AUTODETECT = 0,
    FMOD_OUTPUTTYPE_NOSOUND = 2,
    FMOD_OUTPUTTYPE_WAVWRITER = 3,
    FMOD_OUTPUTTYPE_NOSOUND_NRT = 4,
    FMOD_OUTPUTTYPE_WAVWRITER_NRT = 5,
};

// 2 is stereo; the kit mixes stereo whatever mode is set.
typedef int FMOD_SPEAKERMODE;
constexpr FMOD_SPEAKERMODE FMOD_SPEAKERMODE_STEREO = 2;

typedef unsigned int FMOD_CAPS;
typedef unsigned int FMOD_INITFLAGS;
constexpr FMOD_INITFLAGS FMOD_INIT_ENABLE_PROFILE = 0x20;

// Memory types handed to the memory callbacks.
typedef unsigned int FMOD_MEMORY_TYPE;
constexpr FMOD_MEMORY_TYPE FMOD_MEMORY_NORMAL = 0x0;
constexpr FMOD_MEMORY_TYPE FMOD_MEMORY_STREAM_FILE = 0x1;
constexpr FMOD_MEMORY_TYPE FMOD_MEMORY_STREAM_DECODE = 0x2;
constexpr FMOD_MEMORY_TYPE FMOD_MEMORY_SAMPLEDATA = 0x4;
constexpr FMOD_MEMORY_TYPE FMOD_MEMORY_DSP_OUTPUTBUFFER = 0x8;
constexpr FMOD_MEMORY_TYPE FMOD_MEMORY_ALL = 0xffffffff;

enum FMOD_CHANNELINDEX : int
{
    FMOD_CHANNEL_FREE = -1,
};

enum FMOD_SYSTEM_CALLBACKTYPE : int
{
    FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED = 0,
    FMOD_SYSTEM_CALLBACKTYPE_MEMORYALLOCATIONFAILED = 2,
};

enum FMOD_AUDIOQUEUE_CODECPOLICY : int
{
    FMOD_AUDIOQUEUE_CODECPOLICY_DEFAULT = 0,
    FMOD_AUDIOQUEUE_CODECPOLICY_SOFTWAREONLY = 1,
    FMOD_AUDIOQUEUE_CODECPOLICY_HARDWAREONLY = 2,
};

// The built-in effect units of System::createDSPByType.
enum FMOD_DSP_TYPE : int
{
    FMOD_DSP_TYPE_UNKNOWN = 0,
    FMOD_DSP_TYPE_LOWPASS = 3,    // cutoff (Hz), resonance Q
    FMOD_DSP_TYPE_HIGHPASS = 5,   // cutoff (Hz), resonance Q
    FMOD_DSP_TYPE_ECHO = 6,       // delay (ms), decay ratio, max channels, dry mix, wet mix
    FMOD_DSP_TYPE_DISTORTION = 8, // level
    FMOD_DSP_TYPE_CHORUS = 12,    // dry mix, wet mix 1..3, delay (ms), rate (Hz), depth, feedback
    FMOD_DSP_TYPE_SFXREVERB = 17, // dry level, room, room HF, decay time, decay HF ratio, reflections,
                                  // reflections delay, reverb, reverb delay, diffusion, density,
                                  // HF reference, room LF, LF reference
};

// The rate the kit mixes at and the length of a DSP buffer unless one is set.
constexpr int kAudioKitMixRate = 44100;
constexpr unsigned kAudioKitDefaultBufferLength = 1024;
constexpr int kAudioKitMaxChannels = 100;

// ---- 2. Records and callbacks ------------------------------------------------------------------

namespace FMOD
{
class System;
class Sound;
class Channel;
class ChannelGroup;
class DSP;
class DSPConnection;
class Reverb;
} // namespace FMOD

struct FMOD_VECTOR
{
    float x, y, z;
};

typedef FMOD_RESULT (*FMOD_FILE_OPENCALLBACK)(const char* name, int unicode, unsigned int* filesize, void** handle,
                                              void** userdata);
typedef FMOD_RESULT (*FMOD_FILE_CLOSECALLBACK)(void* handle, void* userdata);
typedef FMOD_RESULT (*FMOD_FILE_READCALLBACK)(void* handle, void* buffer, unsigned int sizebytes,
                                              unsigned int* bytesread, void* userdata);
typedef FMOD_RESULT (*FMOD_FILE_SEEKCALLBACK)(void* handle, unsigned int pos, void* userdata);
typedef FMOD_RESULT (*FMOD_SOUND_PCMREADCALLBACK)(FMOD::Sound* sound, void* data, unsigned int datalen);
typedef FMOD_RESULT (*FMOD_SOUND_PCMSETPOSCALLBACK)(FMOD::Sound* sound, int subsound, unsigned int position,
                                                    FMOD_TIMEUNIT postype);

typedef void* (*FMOD_MEMORY_ALLOCCALLBACK)(unsigned int size, FMOD_MEMORY_TYPE type, const char* sourcestr);
typedef void* (*FMOD_MEMORY_REALLOCCALLBACK)(void* ptr, unsigned int size, FMOD_MEMORY_TYPE type,
                                             const char* sourcestr);
typedef void (*FMOD_MEMORY_FREECALLBACK)(void* ptr, FMOD_MEMORY_TYPE type, const char* sourcestr);

typedef FMOD_RESULT (*FMOD_SYSTEM_CALLBACK)(FMOD::System* system, FMOD_SYSTEM_CALLBACKTYPE type, void* commanddata1,
                                            void* commanddata2);
// Gain (0..1) of a channel whose sound has FMOD_3D_CUSTOMROLLOFF, at a distance from the listener.
typedef float (*FMOD_3D_ROLLOFFCALLBACK)(FMOD::Channel* channel, float distance);

// What a sound is made from, besides the name or bytes passed to createSound. Zero what you do
// not set; cbsize must be sizeof the record.
struct FMOD_CREATESOUNDEXINFO
{
    int cbsize;
    unsigned int length;      // bytes of memory data; of a file, the stretch length (0: to its end)
    unsigned int fileoffset;  // start of the stretch in a file
    int numchannels;          // raw data
    int defaultfrequency;     // raw data
    FMOD_SOUND_FORMAT format; // raw data
    unsigned int decodebuffersize;
    FMOD_SOUND_PCMREADCALLBACK pcmreadcallback;
    FMOD_SOUND_PCMSETPOSCALLBACK pcmsetposcallback;
    void* userdata;
    FMOD_SOUND_TYPE suggestedsoundtype;
    FMOD_FILE_OPENCALLBACK useropen;
    FMOD_FILE_CLOSECALLBACK userclose;
    FMOD_FILE_READCALLBACK userread;
    FMOD_FILE_SEEKCALLBACK userseek;
    FMOD_AUDIOQUEUE_CODECPOLICY audioqueuepolicy;
};

// The iOS driver data passed to init: the audio-session category and its two options. The kit
// keeps the last one it was given (audiokit::LastSessionRecord).
struct FMOD_IPHONE_EXTRADRIVERDATA
{
    unsigned int sessionCategory; // 1 ambient, 2 solo ambient, 4 play and record
    bool forceSpeakerOutput;
    bool forceMixWithOthers;
};

struct FMOD_REVERB_CHANNELPROPERTIES
{
    int Direct;
    int Room;
    unsigned int Flags;
    FMOD::DSP* ConnectionPoint;
};

// The properties of a 3D reverb zone. Levels are in millibels; Room, RoomHF, RoomLF, Reflections
// and Reverb are integers. The kit's zone tail follows Room + Reverb (its level) and DecayTime
// (60 dB fall); the other fields are kept and read back as given.
struct FMOD_REVERB_PROPERTIES
{
    int Instance;
    int Environment;
    float EnvDiffusion;
    int Room;
    int RoomHF;
    int RoomLF;
    float DecayTime;
    float DecayHFRatio;
    float DecayLFRatio;
    int Reflections;
    float ReflectionsDelay;
    int Reverb;
    float ReverbDelay;
    float ModulationTime;
    float ModulationDepth;
    float HFReference;
    float LFReference;
    float Diffusion;
    float Density;
    unsigned int Flags;
};

// What a unit's read callback is handed: the unit itself.
struct FMOD_DSP_STATE
{
    FMOD::DSP* instance;
};
// Processes `length` interleaved frames of the unit's input into its output. The kit hands the
// same buffer as both, holding the input: a callback that writes nothing passes the sound through.
typedef FMOD_RESULT (*FMOD_DSP_READCALLBACK)(FMOD_DSP_STATE* state, float* inbuffer, float* outbuffer,
                                             unsigned int length, int inchannels, int outchannels);

// A DSP unit's description for System::createDSP. With a read callback the unit runs it over the
// mix of the group it is in, once per block, in the thread that calls System::update.
struct FMOD_DSP_DESCRIPTION
{
    char name[32];
    unsigned int version;
    int channels;
    FMOD_DSP_READCALLBACK read;
    void* userdata;
};

// ---- 3. The objects ----------------------------------------------------------------------------

namespace FMOD
{
FMOD_RESULT System_Create(System** system);
// Memory callbacks for the given memory types (FMOD_MEMORY_ALL); pool must be null. Only while no
// system exists.
FMOD_RESULT Memory_Initialize(void* poolmem, int poollen, FMOD_MEMORY_ALLOCCALLBACK useralloc,
                              FMOD_MEMORY_REALLOCCALLBACK userrealloc, FMOD_MEMORY_FREECALLBACK userfree,
                              FMOD_MEMORY_TYPE memtypeflags);
// Stored; the kit logs nothing.
FMOD_RESULT Debug_SetLevel(unsigned int level);

class System
{
public:
    FMOD_RESULT release();
    FMOD_RESULT setOutput(FMOD_OUTPUTTYPE output);
    FMOD_RESULT getOutput(FMOD_OUTPUTTYPE* output);
    FMOD_RESULT getNumDrivers(int* numdrivers);
    FMOD_RESULT getDriver(int* driver);
    FMOD_RESULT setDriver(int driver);
    FMOD_RESULT getDriverCaps(int id, FMOD_CAPS* caps, int* controlpaneloutputrate,
                              FMOD_SPEAKERMODE* controlpanelspeakermode);
    FMOD_RESULT setSpeakerMode(FMOD_SPEAKERMODE mode);
    FMOD_RESULT getSpeakerMode(FMOD_SPEAKERMODE* mode);
    FMOD_RESULT setDSPBufferSize(unsigned int bufferlength, int numbuffers);
    FMOD_RESULT getDSPBufferSize(unsigned int* bufferlength, int* numbuffers);
    FMOD_RESULT setStreamBufferSize(unsigned int filebuffersize, FMOD_TIMEUNIT unit);
    FMOD_RESULT getSoftwareFormat(int* samplerate, FMOD_SOUND_FORMAT* format, int* numoutputchannels,
                                  int* maxinputchannels, int* bits);
    FMOD_RESULT setCallback(FMOD_SYSTEM_CALLBACK callback);
    FMOD_RESULT set3DRolloffCallback(FMOD_3D_ROLLOFFCALLBACK callback);
    FMOD_RESULT init(int maxchannels, FMOD_INITFLAGS flags, void* extradriverdata);
    FMOD_RESULT close();
    FMOD_RESULT update();
    FMOD_RESULT set3DSettings(float dopplerscale, float distancefactor, float rolloffscale);
    FMOD_RESULT get3DSettings(float* dopplerscale, float* distancefactor, float* rolloffscale);
    FMOD_RESULT set3DListenerAttributes(int listener, const FMOD_VECTOR* pos, const FMOD_VECTOR* vel,
                                        const FMOD_VECTOR* forward, const FMOD_VECTOR* up);
    FMOD_RESULT get3DListenerAttributes(int listener, FMOD_VECTOR* pos, FMOD_VECTOR* vel, FMOD_VECTOR* forward,
                                        FMOD_VECTOR* up);
    // Memory data (FMOD_OPENMEMORY, FMOD_OPENMEMORY_POINT), a file path (UTF-8, or UTF-16 with
    // FMOD_UNICODE) with an optional stretch, or the record's file callbacks (the name is passed
    // to them).
    FMOD_RESULT createSound(const char* name_or_data, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, Sound** sound);
    FMOD_RESULT createDSP(const FMOD_DSP_DESCRIPTION* description, DSP** dsp);
    // A built-in unit with its parameters at their initial values; FMOD_ERR_UNSUPPORTED for a
    // type the kit lacks.
    FMOD_RESULT createDSPByType(FMOD_DSP_TYPE type, DSP** dsp);
    FMOD_RESULT createChannelGroup(const char* name, ChannelGroup** channelgroup);
    // A 3D reverb zone, inactive, at the origin with radii 0 and 0 and the first preset's
    // properties (Room -10000: silent) until it is set up.
    FMOD_RESULT createReverb(Reverb** reverb);
    FMOD_RESULT getMasterChannelGroup(ChannelGroup** channelgroup);
    // A stream plays on one channel at a time: playing it again ends its earlier channel.
    FMOD_RESULT playSound(FMOD_CHANNELINDEX channelid, Sound* sound, bool paused, Channel** channel);
    FMOD_RESULT playDSP(FMOD_CHANNELINDEX channelid, DSP* dsp, bool paused, Channel** channel);
    FMOD_RESULT getDSPClock(unsigned int* hi, unsigned int* lo);
    FMOD_RESULT getChannelsPlaying(int* channels);
};

class Sound
{
public:
    FMOD_RESULT release();
    FMOD_RESULT getFormat(FMOD_SOUND_TYPE* type, FMOD_SOUND_FORMAT* format, int* channels, int* bits);
    FMOD_RESULT getDefaults(float* frequency, float* volume, float* pan, int* priority);
    FMOD_RESULT getLength(unsigned int* length, FMOD_TIMEUNIT lengthtype);
    FMOD_RESULT setMode(FMOD_MODE mode);
    FMOD_RESULT getMode(FMOD_MODE* mode);
    FMOD_RESULT setUserData(void* userdata);
    FMOD_RESULT getUserData(void** userdata);
    FMOD_RESULT getSystemObject(System** system);
};

// A handle, not an object: calls on a channel that has ended answer FMOD_ERR_INVALID_HANDLE.
class Channel
{
public:
    FMOD_RESULT stop();
    FMOD_RESULT setPaused(bool paused);
    FMOD_RESULT getPaused(bool* paused);
    FMOD_RESULT isPlaying(bool* isplaying);
    FMOD_RESULT setVolume(float volume);
    FMOD_RESULT getVolume(float* volume);
    FMOD_RESULT setFrequency(float frequency);
    FMOD_RESULT getFrequency(float* frequency);
    FMOD_RESULT setPan(float pan);
    FMOD_RESULT getPan(float* pan);
    FMOD_RESULT setMute(bool mute);
    FMOD_RESULT getMute(bool* mute);
    FMOD_RESULT setPriority(int priority);
    FMOD_RESULT getPriority(int* priority);
    FMOD_RESULT setMode(FMOD_MODE mode);
    FMOD_RESULT getMode(FMOD_MODE* mode);
    FMOD_RESULT setPosition(unsigned int position, FMOD_TIMEUNIT postype);
    FMOD_RESULT getPosition(unsigned int* position, FMOD_TIMEUNIT postype);
    FMOD_RESULT setChannelGroup(ChannelGroup* channelgroup);
    FMOD_RESULT getChannelGroup(ChannelGroup** channelgroup);
    FMOD_RESULT setUserData(void* userdata);
    FMOD_RESULT getUserData(void** userdata);
    FMOD_RESULT setDelay(FMOD_DELAYTYPE delaytype, unsigned int delayhi, unsigned int delaylo);
    FMOD_RESULT getDelay(FMOD_DELAYTYPE delaytype, unsigned int* delayhi, unsigned int* delaylo);
    FMOD_RESULT set3DAttributes(const FMOD_VECTOR* pos, const FMOD_VECTOR* vel);
    FMOD_RESULT get3DAttributes(FMOD_VECTOR* pos, FMOD_VECTOR* vel);
    FMOD_RESULT set3DMinMaxDistance(float mindistance, float maxdistance);
    FMOD_RESULT get3DMinMaxDistance(float* mindistance, float* maxdistance);
    FMOD_RESULT set3DConeSettings(float insideconeangle, float outsideconeangle, float outsidevolume);
    FMOD_RESULT set3DConeOrientation(FMOD_VECTOR* orientation);
    FMOD_RESULT get3DConeOrientation(FMOD_VECTOR* orientation);
    FMOD_RESULT set3DDopplerLevel(float level);
    FMOD_RESULT get3DDopplerLevel(float* level);
    FMOD_RESULT set3DPanLevel(float level);
    FMOD_RESULT get3DPanLevel(float* level);
    FMOD_RESULT set3DSpread(float angle);
    FMOD_RESULT get3DSpread(float* angle);
    FMOD_RESULT setReverbProperties(const FMOD_REVERB_CHANNELPROPERTIES* prop);
    FMOD_RESULT getReverbProperties(FMOD_REVERB_CHANNELPROPERTIES* prop);
    FMOD_RESULT getCurrentSound(Sound** sound);
    FMOD_RESULT getIndex(int* index);
};

class ChannelGroup
{
public:
    FMOD_RESULT release();
    // Makes `group` a child of this one, taking it from its earlier parent.
    FMOD_RESULT addGroup(ChannelGroup* group);
    FMOD_RESULT getParentGroup(ChannelGroup** group);
    FMOD_RESULT getNumGroups(int* numgroups);
    FMOD_RESULT getGroup(int index, ChannelGroup** group);
    FMOD_RESULT getNumChannels(int* numchannels);
    FMOD_RESULT setVolume(float volume);
    FMOD_RESULT getVolume(float* volume);
    FMOD_RESULT setPaused(bool paused);
    FMOD_RESULT getPaused(bool* paused);
    FMOD_RESULT setMute(bool mute);
    FMOD_RESULT getMute(bool* mute);
    // Adds the unit to this group's chain (taking it from wherever it was).
    FMOD_RESULT addDSP(DSP* dsp, DSPConnection** connection);
    FMOD_RESULT getNumDSPs(int* numdsps);
    FMOD_RESULT getName(char* name, int namelen);
};

// A DSP unit in a group's chain. A built-in unit processes the group's mix unless bypassed or
// inactive; one made by createDSP passes the sound through.
class DSP
{
public:
    // FMOD_ERR_INVALID_PARAM for an index the unit lacks or a value outside its range.
    FMOD_RESULT setParameter(int index, float value);
    FMOD_RESULT getParameter(int index, float* value);
    FMOD_RESULT release();
    // Takes the unit out of the chain it is in.
    FMOD_RESULT remove();
    FMOD_RESULT setBypass(bool bypass);
    FMOD_RESULT getBypass(bool* bypass);
    FMOD_RESULT setActive(bool active);
    FMOD_RESULT getActive(bool* active);
    FMOD_RESULT setUserData(void* userdata);
    FMOD_RESULT getUserData(void** userdata);
};
// A 3D reverb zone. Every 3D channel whose reverb properties do not set Room to -10000 sends to
// each active zone with weight 1 inside the inner radius, falling linearly to 0 at the outer one;
// the zone's tail joins the master mix.
class Reverb
{
public:
    FMOD_RESULT release();
    FMOD_RESULT set3DAttributes(const FMOD_VECTOR* position, float mindistance, float maxdistance);
    FMOD_RESULT get3DAttributes(FMOD_VECTOR* position, float* mindistance, float* maxdistance);
    FMOD_RESULT setProperties(const FMOD_REVERB_PROPERTIES* properties);
    FMOD_RESULT getProperties(FMOD_REVERB_PROPERTIES* properties);
    FMOD_RESULT setActive(bool active);
    FMOD_RESULT getActive(bool* active);
};
} // namespace FMOD

// The kit's text for a result code; "Unknown error." outside 0..95.
const char* FMOD_ErrorString(FMOD_RESULT result);

// ---- 4. Set-up and test hooks ------------------------------------------------------------------

namespace audiokit
{
enum class Output
{
    Realtime,    // the DSP clock follows the time source
    NonRealtime, // one block per System::update()
};

// The samples of the WAV file: the mixer's own 32-bit floats as they are, or 16-bit PCM (each
// float clamped to [-1, 1], scaled by 32,768 as the decoders divide, rounded to the nearest
// integer, +1.0 giving 32,767), so a 16-bit clip played alone at volume 1 comes out bit-exact.
enum class WavSamples
{
    Float32,
    Pcm16,
};

// How systems created from now on mix: the output kind and an optional WAV file (empty: none)
// with its sample format. Without a WAV file the kit reports no driver.
void Configure(Output output, const char* wavPath, WavSamples samples = WavSamples::Float32);
// Seconds from a monotonic clock; the realtime output follows it. Unless one is set, the kit reads
// the shell's clock.
typedef double (*TimeSource)();
void SetTimeSource(TimeSource source);
TimeSource GetTimeSource();

// Forces `result` from the named System, Channel or ChannelGroup operation ("setSpeakerMode",
// "createSound", "init", ...). With `argument` set, only calls whose first integer argument equals
// it are refused. Cleared by ResetForTests.
void ForceResult(const char* operation, FMOD_RESULT result, long long argument = -1);
// Back to the start: no forced results, realtime output without a WAV file, the shell's clock,
// memory callbacks of the C library. Systems still alive are left alone.
void ResetForTests();

// Timing of the realtime output's mixing. A device's audio kit mixes on a thread of its own; this
// one mixes the blocks that are due inline, on whichever thread updates the system or asks for its
// clock (so that the virtual clock gives the same mix every run). A measurement of the caller's own
// work can so take the mix out: GetMixSeconds is the calling thread's CPU time in the mixes made
// while timing was on, GetTimedMixes their count (each costs two reads of the thread's clock).
void SetMixTiming(bool enabled);
double GetMixSeconds();
uint64_t GetTimedMixes();

// Mixes `blocks` more blocks on the system, whatever its output.
void MixBlocks(FMOD::System* system, unsigned int blocks);
// The last audio-session record passed to init; false when init had none.
bool LastSessionRecord(FMOD_IPHONE_EXTRADRIVERDATA* record);
// The names of every channel group of the system with its parent's ("" for none), in creation order.
struct GroupInfo
{
    const char* name;
    const char* parent;
};
int GetGroups(FMOD::System* system, GroupInfo* groups, int capacity);
// The reverb zones alive on the system, newest first; returns how many there are.
int GetReverbs(FMOD::System* system, FMOD::Reverb** reverbs, int capacity);
// Channels currently playing (paused ones included).
int CountLiveChannels(FMOD::System* system);
// Memory handed out by the installed callbacks through the kit and not yet freed, per memory type
// bit (index 0: normal, 1: stream file, 2: stream decode, 3: sample data, 4: DSP buffers).
long long LiveBytes(int typeIndex);
} // namespace audiokit
