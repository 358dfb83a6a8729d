/*
 * Turns a clip's stored bytes, a byte range in a resource file or a download into FMOD sounds, and
 * hands out channels that play them. Loading runs from Transfer through an awake call to
 * LoadSound, which drops the earlier sound, lets CreateSound pick the data source and reads the
 * result's properties back into the fields. CreateChannel then goes by GetMode: a sample is shared
 * between plays, while a stream is reused from a cache or made anew. GetMode, GetExInfo and
 * CreateSound read the same fields, so these must be set before LoadSound runs. The WWW callbacks
 * let FMOD read a download as if it were a file.
 */
#include "Runtime/Audio/AudioClip.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Export/WWW/WWW.h"
#include "Runtime/File/PathNameUtility.h"
#include "Runtime/Serialize/CacheWrap.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

IMPLEMENT_CLASS(AudioClip)
IMPLEMENT_OBJECT_SERIALIZE(AudioClip)

namespace
{
// Scalar fields shown without their own foldout.
const TransferMetaFlags kClipFieldFlags = TransferMetaFlags(16);
// Build targets that store the sample count instead of the settings.
const int kSampleCountPlatformA = 18;
const int kSampleCountPlatformB = 20;
// Mode bits every clip sound has: custom rolloff, MPEG search, software mixing, looping.
const FMOD_MODE kBaseMode = FMOD_3D_CUSTOMROLLOFF | FMOD_MPEGSEARCH | FMOD_SOFTWARE | FMOD_LOOP_NORMAL;

bool IsTracker(FMOD_SOUND_TYPE type)
{
    // These formats hold note patterns and instruments rather than one run of samples. InitStream
    // refuses to play them while they are still downloading.
    return type == FMOD_SOUND_TYPE_IT || type == FMOD_SOUND_TYPE_MOD || type == FMOD_SOUND_TYPE_S3M ||
           type == FMOD_SOUND_TYPE_XM;
}

// Types the kit keeps compressed in memory rather than streaming.
bool IsCompressedSampleType(FMOD_SOUND_TYPE type)
{
    // Ogg Vorbis, for one, is not in the list, so GetMode opens such a clip as a stream over its
    // bytes in memory.
    switch (type)
    {
        case FMOD_SOUND_TYPE_AIFF:
        case FMOD_SOUND_TYPE_IT:
        case FMOD_SOUND_TYPE_MOD:
        case FMOD_SOUND_TYPE_MPEG:
        case FMOD_SOUND_TYPE_S3M:
        case FMOD_SOUND_TYPE_WAV:
        case FMOD_SOUND_TYPE_XM:
        case FMOD_SOUND_TYPE_XMA: return true;
        default: return false;
    }
}

bool NeedsAccurateTime(FMOD_SOUND_TYPE type)
{
    // For these types FMOD must scan the file when it opens it to know the exact length, which
    // makes opening slower but lengths and seeks right.
    return IsTracker(type) || type == FMOD_SOUND_TYPE_MPEG;
}

// A download read by the kit: where the next read starts, and the size it was told.
struct DownloadReadRecord
{
    // The record takes no reference on the download; the clip's own reference keeps that alive.
    // WWWOpen makes one record for each opened file and WWWClose deletes it.
    WWW* download;
    unsigned position;
    unsigned fileSize;
};
} // namespace

AudioClip::AudioClip(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

AudioClip::~AudioClip()
{
    // The sounds go before the download, since a sound made from a download may still be reading
    // from it.
    Cleanup();
    ReleaseDownload();
}

void AudioClip::ReleaseDownload()
{
    // Gives back the reference that InitStream took. The pointer is cleared, so a second call does
    // nothing.
    if (m_StreamData != nullptr)
        m_StreamData->Release();
    m_StreamData = nullptr;
}

// Stores the clip in one of three layouts: a short one with a sample count for two build targets,
// the settings followed by the bytes, or the settings with a reference into a resource file. The
// order of the calls is the stored order, so moving one changes the format.
template <class TransferFunction> void AudioClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    // None of the clip's own fields refers to another object, so a pass that remaps references has
    // nothing to do here.
    if (transfer.IsRemapPPtrTransfer())
        return;
    // Compiled just for transfer types that have a build target; for the others the whole branch
    // drops out.
    if constexpr (requires { transfer.GetBuildTarget(); })
    {
        const int platform = transfer.GetBuildTarget().platform;
        if (platform == kSampleCountPlatformA || platform == kSampleCountPlatformB)
        {
            // The count goes through a local, so a value read here is not kept. When writing, it
            // comes from the live sound and is 0 if the clip has none.
            unsigned sampleCount = GetSampleCount();
            transfer.Transfer(sampleCount, "m_SampleCount");
            transfer.Transfer(m_3D, "m_3D");
            // The two layouts differ in this padding: on one platform the byte array follows the
            // bool directly, on the other it starts at an aligned position.
            if (platform == kSampleCountPlatformB)
                transfer.Align();
            transfer.Transfer(m_AudioData, "m_AudioData");
            transfer.Align();
            return;
        }
    }
    // The enums travel as plain ints and are cast back afterwards. When writing, the cast back
    // gives each field the value it already had.
    int format = m_Format, type = m_Type;
    transfer.Transfer(format, "m_Format", kClipFieldFlags);
    transfer.Transfer(type, "m_Type", kClipFieldFlags);
    m_Format = FMOD_SOUND_FORMAT(format);
    m_Type = FMOD_SOUND_TYPE(type);
    transfer.Transfer(m_3D, "m_3D", kClipFieldFlags);
    transfer.Transfer(m_UseHardware, "m_UseHardware", kClipFieldFlags);
    transfer.Align();
    transfer.Transfer(m_Stream, "m_Stream", kClipFieldFlags);
    if constexpr (requires(StreamingInfo * info) { transfer.ReadStreamingInfo(info); })
    {
        // A streamed clip read with the build's resource file attached: only where its bytes lie.
        CachedReader& reader = transfer.GetCachedReader();
        if (m_Stream == kStreamed)
        {
            // The resource image is active just for this one read and is cleared whether or not
            // the read succeeds, so that later reads come from the normal data. If there is no
            // streaming info, control falls through to the inline bytes below.
            reader.SetActiveResourceImage(kResourceImageStreamed);
            StreamingInfo info;
            const bool streamed = transfer.ReadStreamingInfo(&info);
            reader.ClearActiveResourceImage();
            if (streamed)
            {
                // Bytes left from an earlier load would be stale beside the new file range, so
                // they are dropped.
                m_AudioData.clear();
                SetStreamingInfo(info.offset, info.size, info.path);
                return;
            }
        }
    }
    transfer.Transfer(m_AudioData, "m_AudioData");
    transfer.Align();
}

void AudioClip::SetStreamingInfo(unsigned long long offset, unsigned long long size, const std::string& path)
{
    // Just records the range; no sound is made until LoadSound runs. A path that is not empty is
    // what makes GetMode, GetExInfo and CreateSound choose the file over the bytes in memory.
    m_StreamingOffset = offset;
    m_StreamingSize = size;
    m_StreamingPath = path;
}

void AudioClip::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Objects loaded on the loading thread made their sound there.
    if ((mode & kDidLoadThreaded) == 0)
        LoadSound();
}

void AudioClip::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    LoadSound();
}

FMOD_MODE AudioClip::GetMode() const
{
    // Works from the strongest source down: a download and then a file path force a stream,
    // whatever the load type. Otherwise load type 0 decodes from memory, and types 1 and 2 share
    // one rule: a WAV clip gets a compressed sample, an Ogg Vorbis clip a stream over its bytes in
    // memory. So load type 2 without a path can still end up as a sample, and callers must test
    // the FMOD_CREATESTREAM bit rather than m_Stream.
    FMOD_MODE mode = kBaseMode | (m_3D ? FMOD_3D : FMOD_2D);
    if (m_StreamedFromDownload)
        mode |= FMOD_CREATESTREAM;
    else if (!m_StreamingPath.empty())
        mode |= FMOD_CREATESTREAM;
    else if (m_Stream != kCompressedInMemory && m_Stream != kStreamed)
        mode |= FMOD_OPENMEMORY;
    else if (IsCompressedSampleType(m_Type))
        mode |= FMOD_OPENMEMORY | FMOD_CREATECOMPRESSEDSAMPLE;
    else
        mode |= FMOD_OPENMEMORY | FMOD_CREATESTREAM;
    if (NeedsAccurateTime(m_Type))
        mode |= FMOD_ACCURATETIME;
    return mode;
}

FMOD_CREATESOUNDEXINFO AudioClip::GetExInfo() const
{
    FMOD_CREATESOUNDEXINFO exinfo{};
    // FMOD uses the size to check which layout of the structure it was given, so it has to be
    // filled in.
    exinfo.cbsize = sizeof exinfo;
    exinfo.suggestedsoundtype = m_Type;
    exinfo.format = m_Format;
    exinfo.length = unsigned(m_AudioData.size());
    exinfo.defaultfrequency = m_Frequency;
    exinfo.numchannels = m_Channels;
    exinfo.userdata = const_cast<AudioClip*>(this);
    // For a clip in a file the range replaces the length of the byte array, which is empty after a
    // streamed read. A clip of 1000 bytes at offset 4096 gives length 1000 and fileoffset 4096, so
    // FMOD does not run on into the data of the next clip.
    if (!m_StreamingPath.empty())
    {
        exinfo.length = unsigned(m_StreamingSize);
        exinfo.fileoffset = unsigned(m_StreamingOffset);
    }
    return exinfo;
}

bool AudioClip::LoadSound()
{
    // The old sounds must go first, because CreateSound overwrites m_Sound and the cache is filled
    // again below. Cleanup leaves the download alone, so a download clip can come through here
    // many times.
    Cleanup();
    FMOD::Sound* sound = CreateSound();
    if (sound == nullptr)
        return false;
    m_LoadState = kSoundReady;
    const bool stream = (GetMode() & FMOD_CREATESTREAM) != 0;
    // The first stream enters the cache without a channel, which marks it as idle for
    // GetCachedChannel. Realtime and hardware streams stay out, as CreateChannel makes a new sound
    // for each of their plays.
    if (stream && !m_UseHardware && !m_RealtimeStream)
        m_StreamCache.emplace_back(sound, nullptr);
    m_Sound = sound;
    // Must come before the release below: the frequency, channel count and format can be read just
    // while the sound exists. For hardware streams this first sound serves no other purpose.
    GetSoundProps();
    if (m_UseHardware && stream)
    {
        // Each play makes its own hardware-decoded stream.
        m_Sound->release();
        m_Sound = nullptr;
    }
    return true;
}

FMOD::Sound* AudioClip::CreateSound()
{
    // Picks the source in order: a download, then a file path, then the bytes in memory. Null
    // means that no sound can be made now, either for lack of a manager or data or because the
    // download is not finished. The download route leaves m_Sound for the caller to set, while the
    // other two set it here.
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return nullptr;
    if (m_StreamData != nullptr)
    {
        // A realtime stream may start on partial data. Any other download has to be complete
        // first, and ReadyToPlay tries again until it is.
        if (!m_StreamData->IsDone() && !m_RealtimeStream)
            return nullptr;
        return manager->CreateFMODSoundFromWWW(m_StreamData, m_3D, m_Type, m_Format, unsigned(m_Frequency),
                                               unsigned(m_Channels), m_RealtimeStream, m_CompressedStream, this);
    }
    if (m_StreamedFromDownload)
        return m_Sound;
    const FMOD_CREATESOUNDEXINFO exinfo = GetExInfo();
    const FMOD_MODE mode = GetMode();
    if (!m_StreamingPath.empty())
    {
        m_Sound = manager->CreateFMODSound(m_StreamingPath.c_str(), exinfo, mode, m_UseHardware);
        return m_Sound;
    }
    if (m_AudioData.empty())
        return nullptr;
    // A sample made here costs the clip its bytes, and the swap with an empty vector frees their
    // storage, which clear() would keep. After that GetAudioData is empty, and Reload has to go
    // back to disk.
    m_Sound = manager->CreateFMODSound(m_AudioData.data(), exinfo, mode, m_UseHardware);
    // Samples are decoded or held by the kit: the clip's copy goes. A stream reads its bytes.
    if (m_Sound != nullptr && (mode & FMOD_CREATESTREAM) == 0)
        std::vector<uint8_t>().swap(m_AudioData);
    return m_Sound;
}

void AudioClip::GetSoundProps()
{
    if (m_Sound == nullptr)
        return;
    FMOD_SOUND_TYPE type = FMOD_SOUND_TYPE_UNKNOWN;
    FMOD_SOUND_FORMAT format = FMOD_SOUND_FORMAT_NONE;
    // A null pointer tells FMOD to skip that value, so a type or format that is already known
    // stays as it was and just the unknown ones are filled in. The channel count and bit depth are
    // taken from the sound each time.
    m_Sound->getFormat(m_Type == FMOD_SOUND_TYPE_UNKNOWN ? &type : nullptr,
                       m_Format == FMOD_SOUND_FORMAT_NONE ? &format : nullptr, &m_Channels, &m_BitsPerSample);
    if (m_Type == FMOD_SOUND_TYPE_UNKNOWN)
        m_Type = type;
    if (m_Format == FMOD_SOUND_FORMAT_NONE)
        m_Format = format;
    float frequency = 0.0f;
    m_Sound->getDefaults(&frequency, nullptr, nullptr, nullptr);
    m_Frequency = int(frequency);
    FMOD_MODE mode = 0;
    m_Sound->getMode(&mode);
    m_3D = (mode & FMOD_3D) != 0;
}

void AudioClip::Cleanup()
{
    // Releases either the cached sounds or m_Sound, not both: once the cache has entries, m_Sound
    // points at one of them, and releasing it as well would free the same sound twice.
    if (m_StreamCache.empty())
    {
        if (m_Sound != nullptr)
            m_Sound->release();
    }
    else
    {
        for (auto& entry : m_StreamCache)
        {
            // The channel is stopped while the sound it plays still exists.
            if (entry.second != nullptr)
                entry.second->stop();
            if (entry.first != nullptr)
                entry.first->release();
        }
        m_StreamCache.clear();
    }
    m_Sound = nullptr;
}

FMOD::Channel* AudioClip::CreateChannel(AudioSource*)
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return nullptr;
    FMOD::Channel* channel = nullptr;
    // A sample can play on many channels at once, so each play shares m_Sound and just takes
    // another channel.
    if ((GetMode() & FMOD_CREATESTREAM) == 0)
        channel = m_Sound != nullptr ? manager->GetFreeFMODChannel(m_Sound, true) : nullptr;
    else if (m_StreamData != nullptr && m_RealtimeStream)
    {
        // A realtime download has one sound at a time: each play releases the last one and opens
        // the download again from its start. If CreateSound fails, m_Sound becomes null and no
        // pointer to the released sound remains.
        if (m_Sound != nullptr)
            m_Sound->release();
        m_Sound = CreateSound();
        channel = m_Sound != nullptr ? manager->GetFreeFMODChannel(m_Sound, true) : nullptr;
    }
    else
        channel = CreateIOSStreamChannel();
    // The channel is still paused here, so the mode is in place before anything is heard.
    if (channel != nullptr)
        channel->setMode(m_3D ? FMOD_3D : FMOD_2D);
    return channel;
}

FMOD::Channel* AudioClip::CreateIOSStreamChannel()
{
    // Software streams share the cache. A hardware stream is rebuilt for each play from the same
    // data, which ends the play before it. The manager is used without a test on that path, so
    // callers check it first, as CreateChannel does.
    if (!m_UseHardware)
        return GetCachedChannel();
    AudioManager* manager = GetAudioManagerPtr();
    if (m_Sound != nullptr)
        m_Sound->release();
    m_Sound = nullptr;
    const FMOD_CREATESOUNDEXINFO exinfo = GetExInfo();
    if (!m_StreamingPath.empty())
        m_Sound = manager->CreateFMODSound(m_StreamingPath.c_str(), exinfo, GetMode(), m_UseHardware);
    else if (!m_AudioData.empty())
        m_Sound = manager->CreateFMODSound(m_AudioData.data(), exinfo, GetMode(), m_UseHardware);
    return m_Sound != nullptr ? manager->GetFreeFMODChannel(m_Sound, true) : nullptr;
}

FMOD::Channel* AudioClip::GetCachedChannel()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || manager->GetFMODSystem() == nullptr)
        return nullptr;
    // Looks for a stream that is free: one that has no channel yet, or whose channel has ended.
    // With two entries, the first playing and the second ended, the second is played again. If
    // both are playing or paused, a third sound is made and the cache grows to three. It shrinks
    // again just in Cleanup.
    for (auto& entry : m_StreamCache)
    {
        m_Sound = entry.first;
        if (entry.second != nullptr)
        {
            // Both flags start as false, so a query that writes nothing counts as ended and the
            // entry can be reused.
            bool playing = false, paused = false;
            entry.second->isPlaying(&playing);
            entry.second->getPaused(&paused);
            // A paused channel still belongs to a source that may resume it, so its stream counts
            // as busy.
            if (playing || paused)
                continue;
            // The ended channel may still be a source's: let the source forget it.
            if (AudioSource* owner = AudioSource::GetAudioSourceFromChannel(entry.second))
                owner->Stop(entry.second);
        }
        FMOD::Channel* channel = nullptr;
        manager->GetFMODSystem()->playSound(FMOD_CHANNEL_FREE, entry.first, true, &channel);
        // The result is stored even when it is null. The entry then counts as idle on the next
        // search, and this search goes on to the next stream.
        entry.second = channel;
        if (channel != nullptr)
            return channel;
    }
    FMOD::Sound* sound = CreateSound();
    if (sound == nullptr)
        return nullptr;
    m_Sound = sound;
    FMOD::Channel* channel = manager->GetFreeFMODChannel(sound, true);
    if (channel == nullptr)
        return nullptr;
    m_StreamCache.emplace_back(sound, channel);
    return channel;
}

bool AudioClip::ReadyToPlay()
{
    // A clip without a download counts as ready even if it has no sound. For a download clip this
    // is a poll with a side effect: each call tries LoadSound until the download yields a sound,
    // and from then on returns true at once.
    if (m_StreamData == nullptr || m_LoadState == kSoundReady)
        return true;
    if (LoadSound())
    {
        m_LoadState = kSoundReady;
        return true;
    }
    m_LoadState = kNotReady;
    return false;
}

float AudioClip::GetLengthSec() const
{
    // No sound gives 0, which is also the case for a hardware stream until its first play. A sound
    // of 1500 ms gives 1.5.
    if (m_Sound == nullptr)
        return 0.0f;
    unsigned ms = 0;
    m_Sound->getLength(&ms, FMOD_TIMEUNIT_MS);
    return float(ms) / 1000.0f;
}

unsigned AudioClip::GetSampleCount() const
{
    if (m_Sound == nullptr)
        return 0;
    unsigned samples = 0;
    // FMOD counts PCM samples per channel: one second of stereo at 44100 Hz gives 44100, not
    // 88200.
    m_Sound->getLength(&samples, FMOD_TIMEUNIT_PCM);
    return samples;
}

void AudioClip::Set3D(bool threeD)
{
    // The field serves sounds made later through GetMode, the sound serves its next plays, and the
    // cached channels are changed so that streams already playing follow too.
    m_3D = threeD;
    const FMOD_MODE mode = threeD ? FMOD_3D : FMOD_2D;
    if (m_Sound != nullptr)
        m_Sound->setMode(mode);
    for (auto& entry : m_StreamCache)
        if (entry.second != nullptr)
            entry.second->setMode(mode);
}

void AudioClip::Reload()
{
    // Streams keep their source, so their sound can be made again without reading the whole clip
    // from its asset.
    if (!m_AudioData.empty() || !m_StreamingPath.empty())
    {
        LoadSound();
        return;
    }
    // The bytes were dropped once the sound was made: read the clip again from its file.
    GetPersistentManager().ReloadFromDisk(this);
}

bool AudioClip::SetAudioData(const uint8_t* data, size_t size, bool threeD, bool useHardware, int stream,
                             bool streamedFromDownload, FMOD_SOUND_TYPE type, FMOD_SOUND_FORMAT format)
{
    // The settings must be in place before LoadSound, which builds the mode and the sound
    // description from them. The bytes are copied, so the caller keeps its buffer.
    m_3D = threeD;
    m_UseHardware = useHardware;
    m_Stream = stream;
    m_StreamedFromDownload = streamedFromDownload;
    m_Type = type;
    m_Format = format;
    m_AudioData.assign(data, data + size);
    return LoadSound();
}

FMOD_SOUND_TYPE AudioClip::GetFormatFromExtension(const std::string& extension)
{
    // Takes the extension without its dot and in any case: "MP3" gives MPEG, while ".mp3" gives
    // unknown. AIFF and XMA have no entry, so a caller has to name those types itself.
    const std::string lower = ToLower(extension);
    if (lower == "ogg")
        return FMOD_SOUND_TYPE_OGGVORBIS;
    if (lower == "mp2" || lower == "mp3")
        return FMOD_SOUND_TYPE_MPEG;
    if (lower == "wav")
        return FMOD_SOUND_TYPE_WAV;
    if (lower == "it")
        return FMOD_SOUND_TYPE_IT;
    if (lower == "xm")
        return FMOD_SOUND_TYPE_XM;
    if (lower == "s3m")
        return FMOD_SOUND_TYPE_S3M;
    if (lower == "mod")
        return FMOD_SOUND_TYPE_MOD;
    return FMOD_SOUND_TYPE_UNKNOWN;
}

bool AudioClip::IsFormatSupportedByPlatform(const std::string& extension)
{
    const FMOD_SOUND_TYPE type = GetFormatFromExtension(extension);
    // Ogg Vorbis is recognized but refused, in line with InitStream, which will not take it from a
    // download either.
    return type != FMOD_SOUND_TYPE_UNKNOWN && type != FMOD_SOUND_TYPE_OGGVORBIS;
}

bool AudioClip::InitStream(WWW* download, void*, bool realtimeStream, bool compressed, FMOD_SOUND_TYPE type)
{
    if (download != nullptr)
    {
        const std::string extension = ToLower(GetPathNameExtension(download->GetUrl()));
        // A type given by the caller wins over the extension of the URL. An address without a
        // known extension needs one.
        if (type == FMOD_SOUND_TYPE_UNKNOWN)
            type = GetFormatFromExtension(extension);
        m_Type = type;
        if (type == FMOD_SOUND_TYPE_UNKNOWN)
        {
            char message[1024];
            std::snprintf(message, sizeof message,
                          "Unable to determine the audio type from the URL (%s) . Please specify the type.",
                          download->GetUrl().c_str());
            DebugStringToFile(message, 0, "", __LINE__, kError, GetInstanceID());
            return false;
        }
        if (realtimeStream && IsTracker(type))
        {
            DebugStringToFile("Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully "
                              "downloaded before they can play.",
                              0, "", __LINE__, kError, GetInstanceID());
            return false;
        }
        if (type == FMOD_SOUND_TYPE_OGGVORBIS)
        {
            char message[256];
            std::snprintf(message, sizeof message, "Streaming of '%s' on this platform is not supported",
                          extension.c_str());
            DebugStringToFile(message, 0, "", __LINE__, kError, GetInstanceID());
            return false;
        }
        // Taking the new reference before dropping the old one matters when the same download is
        // passed twice: a count of 1 goes to 2 and back to 1, where the other order would reach 0
        // and could destroy it. The checks above return before this point, so a refused download
        // leaves the held one in place.
        download->Retain();
        ReleaseDownload();
        m_StreamData = download;
        m_StreamedFromDownload = true;
        m_RealtimeStream = realtimeStream;
        m_CompressedStream = compressed;
        // The result is ignored on purpose of the flow: a download that is not finished yields no
        // sound yet, and ReadyToPlay makes it later.
        LoadSound();
    }
    return true;
}

// ---- file callbacks of a download clip -----------------------------------------------------------

FMOD_RESULT AudioClip::WWWOpen(const char* name, int, unsigned int* fileSize, void** handle, void** userData)
{
    // The name is not text: it is the address of the download, passed through the kit's file name
    // argument.
    WWW* download = reinterpret_cast<WWW*>(const_cast<char*>(name));
    if (download == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    download->LockPartialData();
    const size_t received = download->GetPartialSize();
    if (received == 0)
    {
        download->UnlockPartialData();
        return FMOD_ERR_NOTREADY;
    }
    // The final size is estimated from the progress; a download that reports no progress yet is
    // taken at what it has received.
    const float progress = download->GetProgress();
    // With 1000 bytes received at a progress of 0.25 the estimate is 4000. At a progress of 1 it
    // equals the bytes received.
    const unsigned size = progress > 0.0f ? unsigned((1.0f / progress) * float(received)) : unsigned(received);
    *fileSize = size;
    *handle = download;
    *userData = KESTO_NEW(DownloadReadRecord, kMemAudio){download, 0, size};
    download->UnlockPartialData();
    return FMOD_OK;
}

FMOD_RESULT AudioClip::WWWRead(void* handle, void* buffer, unsigned int wanted, unsigned int* got, void* userData)
{
    if (handle == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    WWW* download = static_cast<WWW*>(handle);
    DownloadReadRecord* record = static_cast<DownloadReadRecord*>(userData);
    // The lock covers both the size and the copy, so the buffer cannot change between the two.
    // Each way out has to unlock.
    download->LockPartialData();
    const size_t received = download->GetPartialSize();
    if (received < record->position)
    {
        download->UnlockPartialData();
        return FMOD_ERR_NOTREADY;
    }
    // Copies what has arrived, up to the amount wanted. With 1000 bytes received, the position at
    // 900 and 256 wanted, it copies 100, moves the position to 1000 and reports the end of the
    // file. A read that starts exactly at the end copies nothing and reports the same.
    const unsigned copied = unsigned(std::min<size_t>(received - record->position, wanted));
    if (copied > 0)
        std::memcpy(buffer, download->GetPartialData() + record->position, copied);
    record->position += copied;
    *got = copied;
    download->UnlockPartialData();
    return copied < wanted ? FMOD_ERR_FILE_EOF : FMOD_OK;
}

FMOD_RESULT AudioClip::WWWSeek(void* handle, unsigned int position, void* userData)
{
    if (handle == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    WWW* download = static_cast<WWW*>(handle);
    DownloadReadRecord* record = static_cast<DownloadReadRecord*>(userData);
    download->LockPartialData();
    // The target must lie within both the bytes received and the size given at open; a position
    // equal to either limit is allowed. A refused seek leaves the old position, so the next read
    // goes on from there.
    if (position > download->GetPartialSize() || position > record->fileSize)
    {
        download->UnlockPartialData();
        return FMOD_ERR_FILE_COULDNOTSEEK;
    }
    record->position = position;
    download->UnlockPartialData();
    return FMOD_OK;
}

FMOD_RESULT AudioClip::WWWClose(void* handle, void* userData)
{
    if (handle == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    DownloadReadRecord* record = static_cast<DownloadReadRecord*>(userData);
    // Frees just the record, with the memory label it was made with. The download stays with the
    // clip, which may open it again for another play.
    KESTO_DELETE(record, kMemAudio);
    return FMOD_OK;
}
