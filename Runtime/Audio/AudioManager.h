#pragma once
// The audio manager: the global game manager (context slot 3) that owns the audio kit for the
// whole process. It starts the kit with the stored settings, builds the channel-group tree every
// sound plays through, keeps the registries of sources, listeners and reverb zones, updates them
// once per frame and fixed step, pauses and resumes everything, starts sources scheduled on the
// DSP clock, and makes the kit's sounds and channels for clips and sources.
//
// Channel groups (parent <- child): master <- FX_IgnoreVol <- FX_UseVol and
// master <- NoFX_IgnoreVol <- NoFX_UseVol; the master volume reaches only the two UseVol groups.
#include <mutex>
#include <string>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h" // ListNode, ListT
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "stand-ins/audio-kit/AudioKit.h"

class AudioSource;
class AudioListener;
class AudioReverbZone;
class AudioClip;
class AudioScriptBufferManager;
class WWW;
struct ScriptingArray;

// A source's entry in the scheduled list, with the start time it asked for.
struct AudioScheduledNode : ListNode<AudioSource>
{
    explicit AudioScheduledNode(AudioSource* source) : ListNode<AudioSource>(source) {}
    double time = 0.0;
};

class AudioManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(AudioManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE()

public:
    AudioManager(MemLabelId label, ObjectCreationMode mode);
    ~AudioManager() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // System lifecycle.
    bool InitFMOD();
    bool InitNormal();
    void CloseFMOD();
    void ReloadFMODSounds();
    // True for FMOD_OK; otherwise keeps the error and logs prefix + the kit's text.
    bool ValidateFMODResult(FMOD_RESULT result, const char* prefix);

    // Per frame and per fixed step (through the module's hooks).
    void Update();
    void FixedUpdate();
    void SetPause(bool pause);
    bool GetPause() const { return m_IsPaused; }

    // 1 (fixed step) when the object or an ancestor has a Rigidbody, else 2 (frame).
    static int GetAutomaticUpdateMode(GameObject* go);

    // Registries (intrusive: nothing is allocated).
    void AddAudioSource(AudioSource* source, bool paused);
    void RemoveAudioSource(AudioSource* source);
    void ScheduleSource(AudioSource* source, double time);
    void AddAudioListener(AudioListener* listener);
    void RemoveAudioListener(AudioListener* listener);
    AudioListener* GetAudioListener() const;
    void AddAudioReverbZone(AudioReverbZone* zone);
    void RemoveAudioReverbZone(AudioReverbZone* zone);
    void UpdateListener(const Vector3f& position, const Vector3f& velocity, const Vector3f& up,
                        const Vector3f& forward);

    // Sounds and channels. The last error is kept (not logged) when these fail.
    FMOD::Sound* CreateFMODSound(const void* nameOrData, FMOD_CREATESOUNDEXINFO exinfo, FMOD_MODE mode,
                                 bool useHardware);
    FMOD::Sound* CreateFMODSoundFromWWW(WWW* www, bool threeD, FMOD_SOUND_TYPE type, FMOD_SOUND_FORMAT format,
                                        unsigned frequency, unsigned channels, bool stream, bool compressed,
                                        AudioClip* owner);
    FMOD::Channel* GetFreeFMODChannel(FMOD::Sound* sound, bool paused);

    // The script float arrays shared with the mixer thread.
    AudioScriptBufferManager& GetScriptBufferManager();
    AudioScriptBufferManager* GetScriptBufferManagerPtr() const { return m_ScriptBufferManager; }

    // The kit's DSP clock (high and low halves joined); 0 without a system.
    unsigned long long GetDSPClock() const;

    FMOD::System* GetFMODSystem() const { return m_FMODSystem; }
    FMOD::ChannelGroup* GetChannelGroup_FX_IgnoreVolume() const { return m_ChannelGroup_FX_IgnoreVolume; }
    FMOD::ChannelGroup* GetChannelGroup_FX_UseVolume() const { return m_ChannelGroup_FX_UseVolume; }
    FMOD::ChannelGroup* GetChannelGroup_NoFX_IgnoreVolume() const { return m_ChannelGroup_NoFX_IgnoreVolume; }
    FMOD::ChannelGroup* GetChannelGroup_NoFX_UseVolume() const { return m_ChannelGroup_NoFX_UseVolume; }

    // Settings.
    float GetVolume() const { return m_Volume; }
    void SetVolume(float volume);
    float GetRolloffScale() const { return m_RolloffScale; }
    float GetSpeedOfSound() const { return m_SpeedOfSound; }
    float GetDopplerFactor() const { return m_DopplerFactor; }
    int GetDefaultSpeakerMode() const { return m_DefaultSpeakerMode; }
    void SetDefaultSpeakerMode(int mode) { m_DefaultSpeakerMode = mode; }
    int GetActiveSpeakerMode() const { return m_ActiveSpeakerMode; }
    int GetDSPBufferSize() const { return m_DSPBufferSize; }
    void SetDSPBufferSize(int size) { m_DSPBufferSize = size; }
    bool IsAudioDisabled() const { return m_DisableAudio; }
    void SetDisableAudio(bool disable) { m_DisableAudio = disable; }
    void SetRolloffScale(float scale) { m_RolloffScale = scale; }
    unsigned long long GetPausedDSPTotal() const { return m_PausedDSPTotal; }

    // The last failure of a kit call (text and code).
    std::string GetLastError() const;
    int GetLastErrorCode() const;

    // Lists, for tests.
    size_t CountActiveSources() const { return m_Sources.size(); }
    size_t CountPausedSources() const { return m_PausedSources.size(); }
    size_t CountScheduledSources() const { return m_ScheduledSources.size(); }

private:
    bool StartFMOD();
    void ReleaseChannelGroups();
    void ProcessScheduledSources();
    void StoreLastError(FMOD_RESULT result);
    void InitScriptBufferManager();

    typedef ListT<AudioSource> SourceList;
    typedef ListT<AudioListener> ListenerList;
    typedef ListT<AudioReverbZone> ReverbZoneList;

    float m_Volume = 1.0f;
    float m_AppliedVolume = 1.0f;
    bool m_IsPaused = false;
    SourceList m_Sources;
    SourceList m_PausedSources;
    ListenerList m_Listeners;
    SourceList m_ScheduledSources;
    float m_RolloffScale = 1.0f;
    float m_SpeedOfSound = 347.0f;
    float m_DopplerFactor = 1.0f;
    ReverbZoneList m_ReverbZones;
    FMOD::System* m_FMODSystem = nullptr;
    FMOD::ChannelGroup* m_ChannelGroup_FMODMaster = nullptr;
    FMOD::ChannelGroup* m_ChannelGroup_FX_IgnoreVolume = nullptr;
    FMOD::ChannelGroup* m_ChannelGroup_FX_UseVolume = nullptr;
    FMOD::ChannelGroup* m_ChannelGroup_NoFX_IgnoreVolume = nullptr;
    FMOD::ChannelGroup* m_ChannelGroup_NoFX_UseVolume = nullptr;
    int m_DefaultSpeakerMode = FMOD_SPEAKERMODE_STEREO;
    int m_ActiveSpeakerMode = FMOD_SPEAKERMODE_STEREO;
    FMOD_CAPS m_DriverCaps = 0;
    int m_DriverSpeakerMode = FMOD_SPEAKERMODE_STEREO;
    int m_DSPBufferSize = 0;
    // Written from the loading thread (clip sounds) and the main thread, hence the lock. The text
    // is the kit's own static one, so that recording an error (a play that finds no free channel)
    // costs no heap call; GetLastError copies it.
    mutable std::mutex m_LastErrorLock;
    const char* m_LastErrorText = "";
    int m_LastFMODErrorResult = FMOD_OK;
    AudioScriptBufferManager* m_ScriptBufferManager = nullptr;
    unsigned long long m_PausedDSPTotal = 0;
    unsigned long long m_PauseStartTicks = 0;
    bool m_DisableAudio = false;
};

AudioManager& GetAudioManager();
AudioManager* GetAudioManagerPtr();

// The kit's memory callbacks: engine allocations, aligned to 16, under a label chosen by the
// kit's memory type (1 and 2 stream, 4 sample, 8 extra DSP, anything else the kit's own).
void* FMODMemoryAlloc(unsigned int size, FMOD_MEMORY_TYPE type, const char* sourceString);
void* FMODMemoryRealloc(void* pointer, unsigned int size, FMOD_MEMORY_TYPE type, const char* sourceString);
void FMODMemoryFree(void* pointer, FMOD_MEMORY_TYPE type, const char* sourceString);
MemLabelId FMODMemoryLabel(FMOD_MEMORY_TYPE type);

// The script float arrays through which script code exchanges samples with the mixer thread.
class AudioScriptBufferManager
{
public:
    AudioScriptBufferManager(unsigned pcmLength, unsigned filterLength);
    ~AudioScriptBufferManager();
    void Init(unsigned pcmLength, unsigned filterLength);
    // The cached array when its length matches, else a new one holding the cached leading values.
    void GetPCMReadArray(unsigned length, ScriptingArray*& array);
    void GetDSPFilterArray(unsigned length, ScriptingArray*& array);
    unsigned GetPCMReadLength() const { return m_PCMReadLength; }
    unsigned GetDSPFilterLength() const { return m_DSPFilterLength; }

private:
    ScriptingArray* m_PCMReadArray = nullptr;
    unsigned m_PCMReadHandle = 0;
    unsigned m_PCMReadLength = 0;
    ScriptingArray* m_DSPFilterArray = nullptr;
    unsigned m_DSPFilterHandle = 0;
    unsigned m_DSPFilterLength = 0;
};

void RegisterClass_AudioManager();
