#pragma once
// An audio clip: one piece of sound as an asset. It keeps the encoded file (or where in the build's
// resource file its bytes lie), its type and format and whether it plays in 3D, and turns that into
// a kit sound on load: decoded into a sample (load type 0), kept compressed in memory (1) or
// streamed (2). A stream plays on one channel at a time, so a streamed clip keeps a cache of stream
// sounds, one per overlapping play. A clip can also be fed from a download through file callbacks.
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "stand-ins/audio-kit/AudioKit.h"

class AudioSource;
class WWW;

class AudioClip : public NamedObject
{
    REGISTER_DERIVED_CLASS(AudioClip, NamedObject)
    DECLARE_OBJECT_SERIALIZE()

public:
    // Load types (m_Stream).
    enum
    {
        kDecompressOnLoad = 0,
        kCompressedInMemory = 1,
        kStreamed = 2,
    };
    // Load state.
    enum
    {
        kSoundReady = 0,
        kNotReady = 3,
    };

    AudioClip(MemLabelId label, ObjectCreationMode mode);
    ~AudioClip() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;

    bool LoadSound();
    FMOD::Sound* CreateSound();
    void Cleanup();
    void GetSoundProps();
    FMOD_MODE GetMode() const;
    FMOD_CREATESOUNDEXINFO GetExInfo() const;

    // A paused channel for a source to play; null when none can be had.
    FMOD::Channel* CreateChannel(AudioSource* source = nullptr);
    FMOD::Channel* CreateIOSStreamChannel();
    FMOD::Channel* GetCachedChannel();
    bool ReadyToPlay();

    float GetLengthSec() const;
    unsigned GetSampleCount() const;
    int GetFrequency() const { return m_Frequency; }
    int GetChannelCount() const { return m_Channels; }
    int GetBitsPerSample() const { return m_BitsPerSample; }
    bool Get3D() const { return m_3D; }
    void Set3D(bool threeD);
    int GetLoadType() const { return m_Stream; }
    FMOD_SOUND_TYPE GetType() const { return m_Type; }
    FMOD_SOUND_FORMAT GetFormat() const { return m_Format; }
    bool GetUseHardware() const { return m_UseHardware; }
    int GetLoadState() const { return m_LoadState; }
    FMOD::Sound* GetSound() const { return m_Sound; }
    const std::vector<uint8_t>& GetAudioData() const { return m_AudioData; }
    size_t GetStreamCacheSize() const { return m_StreamCache.size(); }
    FMOD::Sound* GetCachedSound(size_t index) const { return m_StreamCache[index].first; }

    void Reload();
    bool SetAudioData(const uint8_t* data, size_t size, bool threeD, bool useHardware, int stream,
                      bool streamedFromDownload, FMOD_SOUND_TYPE type, FMOD_SOUND_FORMAT format);
    // Where a streamed clip's bytes lie in a file (read from a resource file, or set by tools).
    void SetStreamingInfo(unsigned long long offset, unsigned long long size, const std::string& path);
    bool InitStream(WWW* download, void* movie, bool realtimeStream, bool compressed, FMOD_SOUND_TYPE type);

    static FMOD_SOUND_TYPE GetFormatFromExtension(const std::string& extension);
    static bool IsFormatSupportedByPlatform(const std::string& extension);

    // The kit's file callbacks for a clip fed from a download (the download stands for the file).
    static FMOD_RESULT WWWOpen(const char* download, int unicode, unsigned int* fileSize, void** handle,
                               void** userData);
    static FMOD_RESULT WWWClose(void* handle, void* userData);
    static FMOD_RESULT WWWRead(void* handle, void* buffer, unsigned int wanted, unsigned int* got, void* userData);
    static FMOD_RESULT WWWSeek(void* handle, unsigned int position, void* userData);

private:
    void ReleaseDownload();

    int m_Frequency = 0;
    FMOD_SOUND_TYPE m_Type = FMOD_SOUND_TYPE_UNKNOWN;
    FMOD_SOUND_FORMAT m_Format = FMOD_SOUND_FORMAT_NONE;
    int m_Channels = 0;
    int m_BitsPerSample = 0;
    bool m_3D = true;
    bool m_UseHardware = false;
    std::vector<uint8_t> m_AudioData;
    std::vector<uint8_t> m_MovieData;
    std::mutex m_MovieDataLock;
    int m_Stream = kDecompressOnLoad;
    unsigned long long m_StreamingOffset = 0;
    unsigned long long m_StreamingSize = 0;
    std::string m_StreamingPath;
    WWW* m_StreamData = nullptr;
    bool m_StreamedFromDownload = false;
    FMOD::Sound* m_Sound = nullptr;
    int m_LoadState = kNotReady;
    std::vector<std::pair<FMOD::Sound*, FMOD::Channel*>> m_StreamCache;
    bool m_RealtimeStream = false;
    bool m_CompressedStream = false;
};

void RegisterClass_AudioClip();
