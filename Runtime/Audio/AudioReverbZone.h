#pragma once
// A sphere of reverberation: while enabled on an active game object the zone owns an active 3D
// reverb of the audio kit at its game object, full inside the inner radius (`m_MinDistance`) and
// fading out to the outer one (`m_MaxDistance`), with the properties of a preset row or, for a
// preset outside the table, of its own fields.
#include "Runtime/BaseClasses/GameObject.h" // ListNode
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "stand-ins/audio-kit/AudioKit.h"

class AudioReverbZone : public Behaviour
{
    REGISTER_DERIVED_CLASS(AudioReverbZone, Behaviour)
    DECLARE_OBJECT_SERIALIZE()

public:
    AudioReverbZone(MemLabelId label, ObjectCreationMode mode);
    ~AudioReverbZone() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Creates the reverb when there is none, activates it and sends all values.
    void Init();
    void SetFMODValues();
    // Releases the reverb (the kit is closing).
    void Cleanup();
    FMOD_REVERB_PROPERTIES GetReverbProperty(int preset) const;
    // Copies the selected preset's values into the fields.
    void ChangeProperties();
    void VerifyValues();

    ListNode<AudioReverbZone>& GetNode() { return m_Node; }
    FMOD::Reverb* GetReverb() const { return m_FMODReverb; }

    float m_MinDistance = 10.0f;
    float m_MaxDistance = 15.0f;
    int m_ReverbPreset = 1;
    int m_Room = -1000;
    int m_RoomHF = -100;
    float m_DecayTime = 1.49f;
    float m_DecayHFRatio = 0.83f;
    int m_Reflections = -2602;
    float m_ReflectionsDelay = 0.007f;
    int m_Reverb = 200;
    float m_ReverbDelay = 0.011f;
    float m_HFReference = 5000.0f;
    float m_RoomRolloffFactor = 0.0f;
    float m_Diffusion = 100.0f;
    float m_Density = 100.0f;
    float m_LFReference = 250.0f;
    int m_RoomLF = 0;

private:
    FMOD_VECTOR Position() const;

    ListNode<AudioReverbZone> m_Node;
    FMOD::Reverb* m_FMODReverb = nullptr;
};

void RegisterClass_AudioReverbZone();
