#pragma once
// The audio source: the component that plays sound from a game object. Its clip plays on one main
// channel, and one-shots of any clip on further channels; every channel of the source plays in
// the source's dry group, whose path runs through its wet group (the filters) to one of the
// manager's four groups. It starts at once, after a delay or at a time on the DSP clock, pauses
// with the global pause, and is updated by the manager each frame or fixed step.
//
// Sections: playback (Play, PlayOneShot, Stop, Pause, scheduling), settings with their limits
// (pushed to every channel of the source), and the per-update 3D parameters and distance rolloff.
#include <vector>

#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioManager.h" // AudioScheduledNode
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "stand-ins/audio-kit/AudioKit.h"

class AudioClip;

class AudioSource : public AudioBehaviour
{
    REGISTER_DERIVED_CLASS(AudioSource, AudioBehaviour)
    DECLARE_OBJECT_SERIALIZE()

public:
    // Rolloff modes.
    enum
    {
        kRolloffLogarithmic = 0,
        kRolloffLinear = 1,
        kRolloffCustom = 2,
    };
    // Automatic update modes.
    enum
    {
        kUpdateModeUnknown = 0,
        kUpdateModeFixed = 1,
        kUpdateModeFrame = 2,
    };

    // A one-shot: its channel, its clip and its volume scale. Its record links itself into its
    // source's list of one-shots, so playing one asks the heap for nothing once the records'
    // blocks are there (a list that grew would, at each source's first sounds).
    struct OneShot
    {
        FMOD::Channel* channel = nullptr;
        PPtr<AudioClip> clip;
        float volumeScale = 1.0f;
        AudioSource* audioSource = nullptr;
        ListNode<OneShot> node{this};
    };

    AudioSource(MemLabelId label, ObjectCreationMode mode);
    ~AudioSource() override;
    static void InitializeClass();
    static void CleanupClass() {}

    // ---- playback -----------------------------------------------------------------------------
    // 0 now; > 0 absolute on the pause-free DSP timeline; < 0 a delay of -time seconds.
    void Play(double time = 0.0);
    void PlayOneShot(AudioClip& clip, float volumeScale = 1.0f);
    // One-shot records alive, over all sources (their blocks come from a free list).
    static int GetOneShotRecordsInUse();
    void Stop(bool stopOneShots);
    void Stop(FMOD::Channel* channel);
    void Pause();
    void PauseOneShots();
    void ResumeOneShots();
    void CorrectScheduledTimeAfterUnpause(unsigned long long delta);
    bool IsPlaying() const;
    float GetSecPosition() const;
    void SetSecPosition(float seconds);
    unsigned GetStartSample() const { return m_SamplePosition; }
    AudioClip* GetAudioClip() const;
    void SetAudioClip(AudioClip* clip);
    bool GetPlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { m_PlayOnAwake = playOnAwake; }

    void SetupGroups();
    void TearDownGroups();
    bool GetFilterComponents(std::vector<FMOD::DSP*>& filters, bool create) const;
    void ApplyFilters();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void Deactivate(DeactivateOperation operation) override;
    void Cleanup();
    void Update() override;
    void FixedUpdate() override;
    void DoUpdate();

    static AudioSource* GetAudioSourceFromChannel(FMOD::Channel* channel);

    // ---- settings -----------------------------------------------------------------------------
    void AssignProps();
    void CheckConsistency() override;
    void Reset() override;

    float GetVolume() const { return m_Volume; }
    void SetVolume(float volume);
    float GetPitch() const { return m_Pitch; }
    void SetPitch(float pitch);
    float GetPan() const { return m_Pan; }
    void SetPan(float pan);
    int GetPriority() const { return m_Priority; }
    void SetPriority(int priority);
    float GetDopplerLevel() const { return m_DopplerLevel; }
    void SetDopplerLevel(float level);
    float GetMinDistance() const { return m_MinDistance; }
    void SetMinDistance(float distance);
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetMaxDistance(float distance);
    bool GetLoop() const { return m_Loop; }
    void SetLoop(bool loop);
    bool GetMute() const { return m_Mute; }
    void SetMute(bool mute);
    void SetOutsideConeAngle(float angle);
    void SetInsideConeAngle(float angle);
    void SetOutsideConeVolume(float volume);
    int GetRolloffMode() const { return m_RolloffMode; }
    void SetRolloffMode(int mode) { m_RolloffMode = mode; }
    bool GetBypassEffects() const { return m_BypassEffects; }
    void SetBypassEffects(bool bypass);
    bool GetBypassListenerEffects() const { return m_BypassListenerEffects; }
    void SetBypassListenerEffects(bool bypass);
    bool GetBypassReverbZones() const { return m_BypassReverbZones; }
    void SetBypassReverbZones(bool bypass);
    AnimationCurve& GetCustomRolloffCurve() { return m_RolloffCustomCurve; }
    AnimationCurve& GetCustomPanLevelCurve() { return m_PanLevelCustomCurve; }
    AnimationCurve& GetCustomSpreadCurve() { return m_SpreadCustomCurve; }

    // ---- 3D parameters and rolloff ------------------------------------------------------------
    // `live`: the caller has just had the channel's handle answered by the kit, with no kit call
    // since, so it is not asked again.
    bool UpdateParameters(FMOD::Channel* channel, bool live = false);
    // Gives back every one-shot's record, stopping its channel first when asked.
    void DeleteOneShots(bool stopChannels);
    float CalculateVolumeModifierForDistance(float distance) const;
    static float rolloffCallback(FMOD::Channel* channel, float distance);

    // ---- for the manager ----------------------------------------------------------------------
    ListNode<AudioSource>& GetManagerNode() { return m_Node; }
    AudioScheduledNode& GetScheduledNode() { return m_ScheduledNode; }
    FMOD::Channel* GetChannel() const { return m_Channel; }
    bool GetPausedFlag() const { return m_Paused; }
    bool GetIgnoreListenerPause() const { return m_IgnoreListenerPause; }
    bool HasScheduledStartDelay() const { return m_HasScheduledStartDelay; }
    bool HasScheduledEndDelay() const { return m_HasScheduledEndDelay; }
    void SetHasScheduledStartDelay(bool value) { m_HasScheduledStartDelay = value; }
    // The one-shots playing, oldest first (a copy, for inspection), and their number.
    std::vector<OneShot*> GetOneShots();
    size_t GetOneShotCount() const { return m_OneShots.size(); }
    FMOD::ChannelGroup* GetDryGroup() const { return m_DryGroup; }
    FMOD::ChannelGroup* GetWetGroup() const { return m_WetGroup; }
    int GetUpdateMode() const { return m_UpdateMode; }

private:
    void StopMainChannel();
    void DetachCustomFilterDSP();
    void DetachFiltersAndUnregister();
    bool ChannelShouldStayPaused() const;
    template <class Function> void ForEachChannel(Function function);
    void ApplyConeSettings();
    void ApplyMinMaxDistance();
    Vector3f GetPosition() const;

    AnimationCurve m_PanLevelCustomCurve;
    AnimationCurve m_SpreadCustomCurve;
    AnimationCurve m_RolloffCustomCurve;
    float m_InsideConeAngle = 360.0f;
    float m_OutsideConeAngle = 360.0f;
    float m_OutsideConeVolume = 1.0f;
    int m_Priority = 128;
    float m_DopplerLevel = 1.0f;
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 500.0f;
    float m_Pan = 0.0f;
    float m_Pitch = 1.0f;
    float m_Volume = 1.0f;
    int m_RolloffMode = kRolloffLogarithmic;
    bool m_Loop = false;
    bool m_Mute = false;
    bool m_BypassEffects = false;
    bool m_BypassListenerEffects = false;
    bool m_BypassReverbZones = false;
    bool m_IgnoreListenerPause = false;
    ListT<OneShot> m_OneShots;
    PPtr<AudioClip> m_AudioClip;
    ListNode<AudioSource> m_Node;
    FMOD::Channel* m_Channel = nullptr;
    AudioScheduledNode m_ScheduledNode;
    FMOD::ChannelGroup* m_DryGroup = nullptr;
    FMOD::ChannelGroup* m_WetGroup = nullptr;
    bool m_IgnoreListenerVolume = false;
    bool m_PlayOnAwake = true;
    bool m_HasScheduledStartDelay = false;
    bool m_HasScheduledEndDelay = false;
    int m_UpdateMode = kUpdateModeUnknown;
    Vector3f m_LastPosition = Vector3f(0.0f, 0.0f, 0.0f);
    // The cone orientation sent last and the rotation it was made from: a source that does not
    // turn (a scene's music) sends the same direction every frame without working it out again.
    Quaternionf m_ConeRotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    Vector3f m_ConeOrientation = Vector3f(0.0f, 0.0f, 0.0f);
    bool m_HasConeOrientation = false;
    // The 3D values the last update gave one channel, each kept once the kit took it: a source
    // that stands still (a scene's music) does not hand the kit the same values every frame. Only
    // the updates write these values of a channel, and a channel made for this source starts
    // without any (a channel of a later kit system can have an old channel's handle).
    struct SentParameters
    {
        FMOD::Channel* channel = nullptr;
        FMOD_VECTOR cone{}, position{}, velocity{};
        float panLevel = 0.0f, spread = 0.0f;
        bool hasCone = false, hasAttributes = false, hasPanLevel = false, hasSpread = false;
    };
    SentParameters m_Sent;
    unsigned m_SamplePosition = 0;
    bool m_Paused = true;
    FMOD::DSP* m_CustomFilterDSP = nullptr;
};

void RegisterClass_AudioSource();
