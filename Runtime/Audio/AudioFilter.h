#pragma once
// The audio filters: components that each own one effect unit of the audio kit. The audio source
// on the same game object chains the units of its filters into its own groups, the listener routes
// those of its game object into "FX_IgnoreVol"; the filter creates its unit on demand, pushes its
// fields to it as parameters and bypasses it while disabled.
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "stand-ins/audio-kit/AudioKit.h"

#include <vector>

class GameObject;

class AudioFilter : public Behaviour
{
    REGISTER_DERIVED_ABSTRACT_CLASS(AudioFilter, Behaviour)
    DECLARE_OBJECT_SERIALIZE()

public:
    AudioFilter(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    ~AudioFilter() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Creates the unit when there is none; it is bypassed while the filter is disabled.
    void Init();
    // The unit, created when missing; null when the kit could not make one.
    FMOD::DSP* GetDSP();
    // The unit as it is, without creating it.
    FMOD::DSP* PeekDSP() const { return m_DSP; }
    // Releases the unit (the kit is closing); the next GetDSP makes a new one.
    void Cleanup();

protected:
    FMOD_DSP_TYPE m_Type = FMOD_DSP_TYPE_UNKNOWN;
    FMOD::DSP* m_DSP = nullptr;
};

class AudioChorusFilter : public AudioFilter
{
    REGISTER_DERIVED_CLASS(AudioChorusFilter, AudioFilter)
    DECLARE_OBJECT_SERIALIZE()

public:
    AudioChorusFilter(MemLabelId label, ObjectCreationMode mode);
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;
    void AddToManager() override;

    float m_DryMix, m_WetMix1, m_WetMix2, m_WetMix3, m_Delay, m_Rate, m_Depth;
};

class AudioDistortionFilter : public AudioFilter
{
    REGISTER_DERIVED_CLASS(AudioDistortionFilter, AudioFilter)
    DECLARE_OBJECT_SERIALIZE()

public:
    AudioDistortionFilter(MemLabelId label, ObjectCreationMode mode);
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;
    void AddToManager() override;

    float m_DistortionLevel;
};

class AudioEchoFilter : public AudioFilter
{
    REGISTER_DERIVED_CLASS(AudioEchoFilter, AudioFilter)
    DECLARE_OBJECT_SERIALIZE()

public:
    AudioEchoFilter(MemLabelId label, ObjectCreationMode mode);
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;
    void AddToManager() override;

    unsigned m_Delay;
    float m_DecayRatio, m_WetMix, m_DryMix;
};

class AudioHighPassFilter : public AudioFilter
{
    REGISTER_DERIVED_CLASS(AudioHighPassFilter, AudioFilter)
    DECLARE_OBJECT_SERIALIZE()

public:
    AudioHighPassFilter(MemLabelId label, ObjectCreationMode mode);
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;
    void AddToManager() override;

    float m_CutoffFrequency, m_HighpassResonanceQ;
};

class AudioLowPassFilter : public AudioFilter
{
    REGISTER_DERIVED_CLASS(AudioLowPassFilter, AudioFilter)
    DECLARE_OBJECT_SERIALIZE()

public:
    AudioLowPassFilter(MemLabelId label, ObjectCreationMode mode);
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;
    void AddToManager() override;
    // Maps distance / the source's maximum distance to a level; with two keys or more the source
    // drives the cut-off from it.
    AnimationCurve& GetCustomLowpassLevelCurve() { return m_LowpassLevelCustomCurve; }
    float GetCutoffFrequency() const { return m_CutoffFrequency; }
    void SetCutoffFrequency(float value) { m_CutoffFrequency = value; }

    float m_CutoffFrequency, m_LowpassResonanceQ;
    AnimationCurve m_LowpassLevelCustomCurve;
};

class AudioReverbFilter : public AudioFilter
{
    REGISTER_DERIVED_CLASS(AudioReverbFilter, AudioFilter)
    DECLARE_OBJECT_SERIALIZE()

public:
    AudioReverbFilter(MemLabelId label, ObjectCreationMode mode);
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;
    void AddToManager() override;
    // With a preset row selected, copies its values into the fields.
    void ChangeProperties();

    float m_DryLevel, m_Room, m_RoomHF, m_RoomRolloff, m_DecayTime, m_DecayHFRatio, m_ReflectionsLevel, m_ReverbLevel,
        m_ReverbDelay, m_Diffusion, m_Density, m_HFReference, m_RoomLF, m_LFReference, m_ReflectionsDelay;
    int m_ReverbPreset;
};

// The units of the game object's filter components, in component order: with `create` each filter
// makes its unit when missing, without only existing units count. Filters without a unit add
// nothing. Returns whether any unit was found.
bool CollectFilterDSPs(const GameObject* go, std::vector<FMOD::DSP*>& dsps, bool create);
// Releases the unit of every filter component of the game object (the kit is closing).
void CleanupFilterComponents(const GameObject* go);

void RegisterClass_AudioFilter();
void RegisterClass_AudioChorusFilter();
void RegisterClass_AudioDistortionFilter();
void RegisterClass_AudioEchoFilter();
void RegisterClass_AudioHighPassFilter();
void RegisterClass_AudioLowPassFilter();
void RegisterClass_AudioReverbFilter();
