/*
 * Ties an FMOD 3D reverb to a game object. AddToManager creates and activates the reverb through
 * Init and lists the zone with the audio manager, Update moves it with the game object, and
 * RemoveFromManager only switches it off, so that a later Init uses it again. The reverb pointer
 * is null until Init succeeds and after Cleanup, so the methods that send values test it first. A
 * preset inside the table wins over the fields: ChangeProperties copies its row into them.
 */
#include "Runtime/Audio/AudioReverbZone.h"

#include <algorithm>

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/ReverbPresets.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_CLASS(AudioReverbZone)
IMPLEMENT_OBJECT_SERIALIZE(AudioReverbZone)

AudioReverbZone::AudioReverbZone(MemLabelId label, ObjectCreationMode mode) : Super(label, mode), m_Node(this)
{
    // The default preset is applied at once, so the fields agree with `m_ReverbPreset` before
    // loading or Reset touches them.
    ChangeProperties();
}

AudioReverbZone::~AudioReverbZone()
{
    if (m_FMODReverb != nullptr)
        m_FMODReverb->release();
    m_FMODReverb = nullptr;
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioReverbZone(this);
    // Unlinked here as well, so the node leaves its list even when there is no manager to ask.
    m_Node.RemoveFromList();
}

template <class TransferFunction> void AudioReverbZone::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // What follows is plain numbers without object references, so a pass that only remaps
    // references ends here.
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_MinDistance, "m_MinDistance");
    transfer.Transfer(m_MaxDistance, "m_MaxDistance");
    transfer.Transfer(m_ReverbPreset, "m_ReverbPreset");
    transfer.Transfer(m_Room, "m_Room");
    transfer.Transfer(m_RoomHF, "m_RoomHF");
    transfer.Transfer(m_DecayTime, "m_DecayTime");
    transfer.Transfer(m_DecayHFRatio, "m_DecayHFRatio");
    transfer.Transfer(m_Reflections, "m_Reflections");
    transfer.Transfer(m_ReflectionsDelay, "m_ReflectionsDelay");
    transfer.Transfer(m_Reverb, "m_Reverb");
    transfer.Transfer(m_ReverbDelay, "m_ReverbDelay");
    transfer.Transfer(m_HFReference, "m_HFReference");
    transfer.Transfer(m_RoomRolloffFactor, "m_RoomRolloffFactor");
    transfer.Transfer(m_Diffusion, "m_Diffusion");
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_LFReference, "m_LFReference");
    transfer.Transfer(m_RoomLF, "m_RoomLF");
}

FMOD_VECTOR AudioReverbZone::Position() const
{
    const GameObject* go = GetGameObjectPtr();
    const Transform* transform = go != nullptr ? go->GetTransformPtr() : nullptr;
    const Vector3f p = transform != nullptr ? transform->GetPosition() : Vector3f();
    return FMOD_VECTOR{p.x, p.y, p.z};
}

FMOD_REVERB_PROPERTIES AudioReverbZone::GetReverbProperty(int preset) const
{
    // A negative preset is the zone's own record, as any value past the table.
    if (IsReverbPresetRow(preset))
        return ReverbPresets[preset];
    // The record starts zeroed and is filled from the fields; the constants cover members for
    // which the zone has no field.
    FMOD_REVERB_PROPERTIES r{};
    r.Instance = 0;
    r.Environment = -1;
    r.EnvDiffusion = 1.0f;
    r.Room = m_Room;
    r.RoomHF = m_RoomHF;
    r.RoomLF = m_RoomLF;
    r.DecayTime = m_DecayTime;
    r.DecayHFRatio = m_DecayHFRatio;
    r.DecayLFRatio = 1.0f;
    r.Reflections = m_Reflections;
    r.ReflectionsDelay = m_ReflectionsDelay;
    r.Reverb = m_Reverb;
    r.ReverbDelay = m_ReverbDelay;
    r.ModulationTime = 0.25f;
    r.ModulationDepth = 0.0f;
    r.HFReference = m_HFReference;
    r.LFReference = m_LFReference;
    r.Diffusion = m_Diffusion;
    r.Density = m_Density;
    r.Flags = 0x33F;
    return r;
}

// For a table row this overwrites the fields. For the zone's own preset the record is built from
// those same fields, so they come back unchanged, and only the roll-off factor is set to zero.
void AudioReverbZone::ChangeProperties()
{
    const FMOD_REVERB_PROPERTIES r = GetReverbProperty(m_ReverbPreset);
    m_Room = r.Room;
    m_RoomHF = r.RoomHF;
    m_RoomLF = r.RoomLF;
    m_DecayTime = r.DecayTime;
    m_DecayHFRatio = r.DecayHFRatio;
    m_Reflections = r.Reflections;
    m_ReflectionsDelay = r.ReflectionsDelay;
    m_Reverb = r.Reverb;
    m_ReverbDelay = r.ReverbDelay;
    m_HFReference = r.HFReference;
    m_LFReference = r.LFReference;
    m_Diffusion = r.Diffusion;
    m_Density = r.Density;
    m_RoomRolloffFactor = 0.0f;
}

// The order matters for the distances: the inner radius is limited first and the outer one is then
// raised to it, so 20 and 15 become 20 and 20. Room levels are hundredths of a decibel, so -10000
// stands for -100 dB.
void AudioReverbZone::VerifyValues()
{
    m_MinDistance = std::max(m_MinDistance, 0.0f);
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance);
    m_Room = std::clamp(m_Room, -10000, 0);
    m_RoomHF = std::clamp(m_RoomHF, -10000, 0);
    m_DecayTime = std::clamp(m_DecayTime, 0.1f, 20.0f);
    m_DecayHFRatio = std::clamp(m_DecayHFRatio, 0.1f, 2.0f);
    m_Reflections = std::clamp(m_Reflections, -10000, 1000);
    m_ReflectionsDelay = std::clamp(m_ReflectionsDelay, 0.0f, 0.3f);
    m_Reverb = std::clamp(m_Reverb, -10000, 2000);
    m_ReverbDelay = std::clamp(m_ReverbDelay, 0.0f, 0.1f);
    m_HFReference = std::clamp(m_HFReference, 1000.0f, 20000.0f);
    m_RoomRolloffFactor = std::clamp(m_RoomRolloffFactor, 0.0f, 10.0f);
    m_Diffusion = std::clamp(m_Diffusion, 0.0f, 100.0f);
    m_Density = std::clamp(m_Density, 0.0f, 100.0f);
    m_LFReference = std::clamp(m_LFReference, 20.0f, 1000.0f);
    m_RoomLF = std::clamp(m_RoomLF, -10000, 0);
}

void AudioReverbZone::CheckConsistency()
{
    Super::CheckConsistency();
    VerifyValues();
}

void AudioReverbZone::Reset()
{
    Super::Reset();
    m_MinDistance = 10.0f;
    m_MaxDistance = 15.0f;
    m_ReverbPreset = 1;
    ChangeProperties();
}

// ChangeProperties runs before the values are sent, so loaded fields give way to the row when the
// preset is in the table. The send does nothing while there is no reverb.
void AudioReverbZone::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    ChangeProperties();
    SetFMODValues();
}

void AudioReverbZone::SetFMODValues()
{
    if (m_FMODReverb == nullptr)
        return;
    const FMOD_VECTOR position = Position();
    m_FMODReverb->set3DAttributes(&position, m_MinDistance, m_MaxDistance);
    // The properties are looked up by preset, so an edited field is heard only with a preset
    // outside the table.
    const FMOD_REVERB_PROPERTIES properties = GetReverbProperty(m_ReverbPreset);
    m_FMODReverb->setProperties(&properties);
}

void AudioReverbZone::Init()
{
    AudioManager* manager = GetAudioManagerPtr();
    FMOD::System* system = manager != nullptr ? manager->GetFMODSystem() : nullptr;
    if (system == nullptr)
        return;
    // A reverb kept from an earlier enable is used again instead of creating a second one.
    if (m_FMODReverb == nullptr)
    {
        const FMOD_RESULT result = system->createReverb(&m_FMODReverb);
        if (result != FMOD_OK)
        {
            // The zone goes on without a reverb.
            ErrorString(FMOD_ErrorString(result));
            m_FMODReverb = nullptr;
        }
    }
    if (m_FMODReverb != nullptr)
    {
        m_FMODReverb->setActive(true);
        SetFMODValues();
    }
    system->update();
}

void AudioReverbZone::Cleanup()
{
    if (m_FMODReverb != nullptr)
        m_FMODReverb->release();
    m_FMODReverb = nullptr;
}

void AudioReverbZone::AddToManager()
{
    Init();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddAudioReverbZone(this);
}

void AudioReverbZone::RemoveFromManager()
{
    if (m_FMODReverb != nullptr)
        m_FMODReverb->setActive(false);
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioReverbZone(this);
}

// Sends only the place and the radii; changed properties reach the reverb through SetFMODValues.
void AudioReverbZone::Update()
{
    if (m_FMODReverb == nullptr)
        return;
    const FMOD_VECTOR position = Position();
    m_FMODReverb->set3DAttributes(&position, m_MinDistance, m_MaxDistance);
}
