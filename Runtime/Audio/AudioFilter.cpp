/*
 * Wraps FMOD's built-in effect units as components and gathers the units of a game object for
 * chaining. Each concrete filter sets its unit type in its constructor, keeps its settings as
 * plain fields, limits them in CheckConsistency and sends them in Update. The base class makes the
 * unit on first demand, in GetDSP or AddToManager, and switches it in and out through its bypass
 * flag. Fields can change while no unit exists, because Update then sends nothing and AddToManager
 * sends the current values later. The indices given to Push must match FMOD's parameter numbers
 * for that unit type.
 */
#include "Runtime/Audio/AudioFilter.h"

#include <algorithm>

#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Audio/ReverbPresets.h"

IMPLEMENT_ABSTRACT_CLASS(AudioFilter)
IMPLEMENT_OBJECT_SERIALIZE(AudioFilter)
IMPLEMENT_CLASS(AudioChorusFilter)
IMPLEMENT_OBJECT_SERIALIZE(AudioChorusFilter)
IMPLEMENT_CLASS(AudioDistortionFilter)
IMPLEMENT_OBJECT_SERIALIZE(AudioDistortionFilter)
IMPLEMENT_CLASS(AudioEchoFilter)
IMPLEMENT_OBJECT_SERIALIZE(AudioEchoFilter)
IMPLEMENT_CLASS(AudioHighPassFilter)
IMPLEMENT_OBJECT_SERIALIZE(AudioHighPassFilter)
IMPLEMENT_CLASS(AudioLowPassFilter)
IMPLEMENT_OBJECT_SERIALIZE(AudioLowPassFilter)
IMPLEMENT_CLASS(AudioReverbFilter)
IMPLEMENT_OBJECT_SERIALIZE(AudioReverbFilter)

namespace
{
void Limit(float& value, float low, float high)
{
    value = std::clamp(value, low, high);
}

// Sends the values as parameters 0, 1, 2 ... of the unit.
void Push(FMOD::DSP* dsp, std::initializer_list<std::pair<int, float>> params)
{
    // Without a unit the call does nothing, so Update can run at load time, before the audio
    // system has made one.
    if (dsp == nullptr)
        return;
    for (const auto& [index, value] : params)
        dsp->setParameter(index, value);
}
} // namespace

bool CollectFilterDSPs(const GameObject* go, std::vector<FMOD::DSP*>& dsps, bool create)
{
    // Fills the list in component order, which is the order a caller gets for its chain. With
    // create set, missing units are made on the way; without it, just existing ones are listed.
    // The list is emptied first, so it is valid even when the result is false. Disabled filters
    // are listed too, as bypass and not absence is what silences them.
    dsps.clear();
    if (go == nullptr)
        return false;
    for (int i = 0; i < go->GetComponentCount(); ++i)
    {
        // An entry that names nothing (a damaged file's) holds no filter.
        Component* component = go->GetComponentPtrAtIndex(i);
        FMOD::DSP* dsp = nullptr;
        if (AudioFilter* filter = dynamic_pptr_cast<AudioFilter*>(component))
            dsp = create ? filter->GetDSP() : filter->PeekDSP();
        else if (ZedaDurerurod* script = dynamic_pptr_cast<ZedaDurerurod*>(component))
            dsp = reinterpret_cast<FMOD::DSP*>(create ? script->GetOrCreateDSP() : script->GetDSP());
        // A filter whose unit could not be made is left out, so the list holds no null entries.
        if (dsp != nullptr)
            dsps.push_back(dsp);
    }
    return !dsps.empty();
}

void CleanupFilterComponents(const GameObject* go)
{
    if (go == nullptr)
        return;
    // Releases the units but keeps the components and their settings. A later GetDSP or
    // AddToManager makes a built-in filter's unit again.
    for (int i = 0; i < go->GetComponentCount(); ++i)
    {
        Component* component = &go->GetComponentAtIndex(i);
        if (AudioFilter* filter = dynamic_pptr_cast<AudioFilter*>(component))
            filter->Cleanup();
        else if (ZedaDurerurod* script = dynamic_pptr_cast<ZedaDurerurod*>(component))
            if (AudioCustomFilter* custom = script->GetAudioCustomFilter())
                custom->Cleanup();
    }
}

// ---- the base ------------------------------------------------------------------------------------

AudioFilter::~AudioFilter()
{
    if (m_DSP != nullptr)
        m_DSP->release();
    m_DSP = nullptr;
}

template <class TransferFunction> void AudioFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

void AudioFilter::Init()
{
    // Makes the unit if there is none, then sets its bypass from the enabled state on each call.
    // It sends no settings: a new unit holds FMOD's defaults until Update runs.
    if (m_DSP == nullptr)
    {
        AudioManager* manager = GetAudioManagerPtr();
        FMOD::System* system = manager != nullptr ? manager->GetFMODSystem() : nullptr;
        if (system == nullptr)
            return;
        // A unit the kit cannot make leaves the filter without one: sources and listeners skip it.
        if (system->createDSPByType(m_Type, &m_DSP) != FMOD_OK)
            m_DSP = nullptr;
    }
    if (m_DSP != nullptr)
        m_DSP->setBypass(!GetEnabled());
}

FMOD::DSP* AudioFilter::GetDSP()
{
    if (m_DSP == nullptr)
        Init();
    return m_DSP;
}

void AudioFilter::Cleanup()
{
    // Clearing the pointer is what lets Init make a new unit later, and it keeps the destructor
    // from releasing this one again.
    if (m_DSP != nullptr)
        m_DSP->release();
    m_DSP = nullptr;
}

void AudioFilter::AddToManager()
{
    // The order matters: the unit must exist before Update can send to it, and it has its settings
    // before the bypass is lifted, so it is not heard with default values.
    if (m_DSP == nullptr)
        Init();
    Update();
    if (m_DSP != nullptr)
        m_DSP->setBypass(false);
}

void AudioFilter::RemoveFromManager()
{
    // The unit is kept and stays in the chain; bypassed, it passes the sound through unchanged.
    // Enabling the filter again needs no new unit.
    if (m_DSP != nullptr)
        m_DSP->setBypass(true);
}

void AudioFilter::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Sends the loaded values to a unit that already exists, as when a live filter is loaded
    // again. For a new filter there is no unit yet and AddToManager does the sending.
    Update();
}

// ---- chorus --------------------------------------------------------------------------------------

AudioChorusFilter::AudioChorusFilter(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
    // The type must be set before the first Init, which passes it to FMOD to choose the unit.
    m_Type = FMOD_DSP_TYPE_CHORUS;
    AudioChorusFilter::Reset();
}

template <class TransferFunction> void AudioChorusFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_DryMix, "m_DryMix");
    transfer.Transfer(m_WetMix1, "m_WetMix1");
    transfer.Transfer(m_WetMix2, "m_WetMix2");
    transfer.Transfer(m_WetMix3, "m_WetMix3");
    transfer.Transfer(m_Delay, "m_Delay");
    transfer.Transfer(m_Rate, "m_Rate");
    transfer.Transfer(m_Depth, "m_Depth");
}

void AudioChorusFilter::Reset()
{
    // Changes just the fields. A live unit keeps its old values until the next Update.
    Super::Reset();
    m_DryMix = m_WetMix1 = m_WetMix2 = m_WetMix3 = 0.5f;
    m_Delay = 40.0f;
    m_Rate = 0.8f;
    m_Depth = 0.03f;
}

void AudioChorusFilter::CheckConsistency()
{
    Super::CheckConsistency();
    // Goes through pointers so that the fields themselves are limited: a mix of 1.5 becomes 1, and
    // one of -0.2 becomes 0.
    for (float* mix : {&m_DryMix, &m_WetMix1, &m_WetMix2, &m_WetMix3})
        Limit(*mix, 0.0f, 1.0f);
    Limit(m_Delay, 0.1f, 100.0f);
    Limit(m_Rate, 0.0f, 20.0f);
    Limit(m_Depth, 0.0f, 1.0f);
}

void AudioChorusFilter::Update()
{
    Push(m_DSP,
         {{0, m_DryMix}, {1, m_WetMix1}, {2, m_WetMix2}, {3, m_WetMix3}, {4, m_Delay}, {5, m_Rate}, {6, m_Depth}});
}

void AudioChorusFilter::AddToManager()
{
    AudioFilter::AddToManager();
}

// ---- distortion ----------------------------------------------------------------------------------

AudioDistortionFilter::AudioDistortionFilter(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
    m_Type = FMOD_DSP_TYPE_DISTORTION;
    AudioDistortionFilter::Reset();
}

template <class TransferFunction> void AudioDistortionFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_DistortionLevel, "m_DistortionLevel");
}

void AudioDistortionFilter::Reset()
{
    Super::Reset();
    m_DistortionLevel = 0.5f;
}

void AudioDistortionFilter::CheckConsistency()
{
    Super::CheckConsistency();
    Limit(m_DistortionLevel, 0.0f, 1.0f);
}

void AudioDistortionFilter::Update()
{
    // The distortion unit takes this one value, as parameter 0.
    Push(m_DSP, {{0, m_DistortionLevel}});
}

void AudioDistortionFilter::AddToManager()
{
    AudioFilter::AddToManager();
}

// ---- echo ----------------------------------------------------------------------------------------

AudioEchoFilter::AudioEchoFilter(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
    m_Type = FMOD_DSP_TYPE_ECHO;
    AudioEchoFilter::Reset();
}

template <class TransferFunction> void AudioEchoFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
        return;
    // The stored order, wet before dry, differs from the parameter order in Update, where dry is 3
    // and wet is 4. The two are independent, and changing this one would change the stored format.
    transfer.Transfer(m_Delay, "m_Delay");
    transfer.Transfer(m_DecayRatio, "m_DecayRatio");
    transfer.Transfer(m_WetMix, "m_WetMix");
    transfer.Transfer(m_DryMix, "m_DryMix");
}

void AudioEchoFilter::Reset()
{
    Super::Reset();
    // The delay is in milliseconds and is held as a whole number, unlike the other fields.
    m_Delay = 500;
    m_DecayRatio = 0.5f;
    m_WetMix = 1.0f;
    m_DryMix = 1.0f;
}

void AudioEchoFilter::CheckConsistency()
{
    // With the limits below, a delay of 5 becomes 10 and one of 9000 becomes 5000. A stored
    // 4294967295 reads as -1 and so becomes 10, not 5000.
    Super::CheckConsistency();
    // The delay compares as a signed value: a stored 2^31 or more counts as negative.
    m_Delay = unsigned(std::clamp(int(m_Delay), 10, 5000));
    Limit(m_DecayRatio, 0.0f, 1.0f);
    Limit(m_WetMix, 0.0f, 1.0f);
    Limit(m_DryMix, 0.0f, 1.0f);
}

void AudioEchoFilter::Update()
{
    // Parameter 2, the unit's channel limit, is left out and keeps FMOD's own value, which is why
    // the indices jump from 1 to 3.
    Push(m_DSP, {{0, float(m_Delay)}, {1, m_DecayRatio}, {3, m_DryMix}, {4, m_WetMix}});
}

void AudioEchoFilter::AddToManager()
{
    AudioFilter::AddToManager();
}

// ---- high-pass -----------------------------------------------------------------------------------

AudioHighPassFilter::AudioHighPassFilter(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
    m_Type = FMOD_DSP_TYPE_HIGHPASS;
    AudioHighPassFilter::Reset();
}

template <class TransferFunction> void AudioHighPassFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_CutoffFrequency, "m_CutoffFrequency");
    transfer.Transfer(m_HighpassResonanceQ, "m_HighpassResonanceQ");
}

void AudioHighPassFilter::Reset()
{
    Super::Reset();
    m_CutoffFrequency = 5000.0f;
    m_HighpassResonanceQ = 1.0f;
}

void AudioHighPassFilter::CheckConsistency()
{
    Super::CheckConsistency();
    // The limits are in hertz: a cutoff of 0 becomes 10, and one of 48000 becomes 22000.
    Limit(m_CutoffFrequency, 10.0f, 22000.0f);
    Limit(m_HighpassResonanceQ, 1.0f, 10.0f);
}

void AudioHighPassFilter::Update()
{
    Push(m_DSP, {{0, m_CutoffFrequency}, {1, m_HighpassResonanceQ}});
}

void AudioHighPassFilter::AddToManager()
{
    AudioFilter::AddToManager();
}

// ---- low-pass ------------------------------------------------------------------------------------

AudioLowPassFilter::AudioLowPassFilter(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_CutoffFrequency(5000.0f), m_LowpassResonanceQ(1.0f)
{
    // The curve starts without keys; Reset and CheckConsistency give it its single key.
    m_Type = FMOD_DSP_TYPE_LOWPASS;
}

template <class TransferFunction> void AudioLowPassFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_CutoffFrequency, "m_CutoffFrequency");
    transfer.Transfer(m_LowpassResonanceQ, "m_LowpassResonanceQ");
    // The stored name has no m_ prefix, unlike its neighbours. Data is saved under this name, so
    // it must not be changed to match the field.
    transfer.Transfer(m_LowpassLevelCustomCurve, "lowpassLevelCustomCurve");
}

void AudioLowPassFilter::Reset()
{
    Super::Reset();
    m_CutoffFrequency = 5000.0f;
    m_LowpassResonanceQ = 1.0f;
    // The keys must go before CheckConsistency, which adds its key just to an empty curve;
    // otherwise the old curve would survive the reset. The list is edited directly, so the curve's
    // cache has to be invalidated by hand.
    m_LowpassLevelCustomCurve.GetKeys().clear();
    m_LowpassLevelCustomCurve.InvalidateCache();
    CheckConsistency();
}

void AudioLowPassFilter::CheckConsistency()
{
    Super::CheckConsistency();
    // The cutoff is limited before the curve is built, which keeps the key's value between 0 and
    // 1.
    Limit(m_CutoffFrequency, 10.0f, 22000.0f);
    Limit(m_LowpassResonanceQ, 1.0f, 10.0f);
    if (m_LowpassLevelCustomCurve.GetKeyCount() == 0)
    {
        // A single key with flat slopes makes a constant curve. Its value falls as the cutoff
        // rises: 5000 Hz gives 1 - 5000/22000, about 0.77, and 22000 Hz gives 0. A curve that
        // already has keys is left alone, even when the cutoff has changed since.
        KeyframeTpl<float> key(0.0f, 1.0f - m_CutoffFrequency / 22000.0f);
        key.inSlope = key.outSlope = 0.0f;
        m_LowpassLevelCustomCurve.AddKey(key);
    }
}

void AudioLowPassFilter::AwakeFromLoad(AwakeFromLoadMode mode)
{
    AudioFilter::AwakeFromLoad(mode);
}

void AudioLowPassFilter::Update()
{
    // Sends the plain cutoff and resonance; the curve takes no part here.
    Push(m_DSP, {{0, m_CutoffFrequency}, {1, m_LowpassResonanceQ}});
}

void AudioLowPassFilter::AddToManager()
{
    AudioFilter::AddToManager();
}

// ---- reverb --------------------------------------------------------------------------------------

AudioReverbFilter::AudioReverbFilter(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
    m_Type = FMOD_DSP_TYPE_SFXREVERB;
    AudioReverbFilter::Reset();
}

template <class TransferFunction> void AudioReverbFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_DryLevel, "m_DryLevel");
    transfer.Transfer(m_Room, "m_Room");
    transfer.Transfer(m_RoomHF, "m_RoomHF");
    transfer.Transfer(m_RoomRolloff, "m_RoomRolloff");
    transfer.Transfer(m_DecayTime, "m_DecayTime");
    transfer.Transfer(m_DecayHFRatio, "m_DecayHFRatio");
    transfer.Transfer(m_ReflectionsLevel, "m_ReflectionsLevel");
    transfer.Transfer(m_ReverbLevel, "m_ReverbLevel");
    transfer.Transfer(m_ReverbDelay, "m_ReverbDelay");
    transfer.Transfer(m_Diffusion, "m_Diffusion");
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_HFReference, "m_HFReference");
    transfer.Transfer(m_RoomLF, "m_RoomLF");
    transfer.Transfer(m_LFReference, "m_LFReference");
    transfer.Transfer(m_ReflectionsDelay, "m_ReflectionsDelay");
    // The preset is stored beside the values it may replace, so after loading, Update can
    // overwrite the values that were just read.
    transfer.Transfer(m_ReverbPreset, "m_ReverbPreset");
}

void AudioReverbFilter::Reset()
{
    Super::Reset();
    m_DryLevel = m_Room = m_RoomHF = 0.0f;
    m_RoomRolloff = 10.0f;
    m_DecayTime = 1.0f;
    m_DecayHFRatio = 0.5f;
    // Levels are in hundredths of a decibel, so -10000 is -100 dB: early reflections start out
    // practically silent, while the late reverb starts at 0 dB.
    m_ReflectionsLevel = -10000.0f;
    m_ReverbLevel = 0.0f;
    m_ReverbDelay = 0.04f;
    m_Diffusion = m_Density = 100.0f;
    m_HFReference = 5000.0f;
    m_RoomLF = 0.0f;
    m_LFReference = 250.0f;
    m_ReflectionsDelay = 0.0f;
    m_ReverbPreset = 27;
}

void AudioReverbFilter::CheckConsistency()
{
    Super::CheckConsistency();
    Limit(m_DryLevel, -10000.0f, 0.0f);
    Limit(m_Room, -10000.0f, 0.0f);
    Limit(m_RoomHF, -10000.0f, 0.0f);
    Limit(m_RoomRolloff, -10000.0f, 0.0f);
    Limit(m_DecayTime, 0.1f, 20.0f);
    Limit(m_DecayHFRatio, 0.1f, 2.0f);
    // These two levels may rise above 0, to +10 dB and +20 dB, while the dry and room levels can
    // just attenuate.
    Limit(m_ReflectionsLevel, -10000.0f, 1000.0f);
    Limit(m_ReverbLevel, -10000.0f, 2000.0f);
    Limit(m_ReverbDelay, 0.0f, 0.1f);
    Limit(m_Diffusion, 0.0f, 100.0f);
    Limit(m_Density, 0.0f, 100.0f);
    Limit(m_HFReference, 20.0f, 20000.0f);
    Limit(m_RoomLF, -10000.0f, 0.0f);
    Limit(m_LFReference, 20.0f, 10000.0f);
}

void AudioReverbFilter::ChangeProperties()
{
    // A negative preset, as one past the table, keeps the fields as they are.
    if (!IsReverbPresetRow(m_ReverbPreset))
        return;
    // Copies a table row over the fields. The dry level, the room rolloff and the reflections
    // delay are not taken from the row and keep their own values. The level columns are converted
    // to float, the type that setParameter takes.
    const FMOD_REVERB_PROPERTIES& r = ReverbPresets[m_ReverbPreset];
    m_Room = float(r.Room);
    m_RoomHF = float(r.RoomHF);
    m_DecayTime = r.DecayTime;
    m_DecayHFRatio = r.DecayHFRatio;
    m_ReflectionsLevel = float(r.Reflections);
    m_ReverbLevel = float(r.Reverb);
    m_ReverbDelay = r.ReverbDelay;
    m_Diffusion = r.Diffusion;
    m_Density = r.Density;
    m_HFReference = r.HFReference;
    m_RoomLF = float(r.RoomLF);
    m_LFReference = r.LFReference;
}

void AudioReverbFilter::Update()
{
    // Runs first so that the values sent are those of the preset. While the preset names a table
    // row, a change made directly to one of the copied fields is lost at the next Update; to keep
    // such a value, the preset must lie outside the table.
    ChangeProperties();
    Push(m_DSP, {{0, m_DryLevel},
                 {1, m_Room},
                 {2, m_RoomHF},
                 {3, m_DecayTime},
                 {4, m_DecayHFRatio},
                 {5, m_ReflectionsLevel},
                 {6, m_ReflectionsDelay},
                 {7, m_ReverbLevel},
                 {8, m_ReverbDelay},
                 {9, m_Diffusion},
                 {10, m_Density},
                 {11, m_HFReference},
                 {12, m_RoomLF},
                 {13, m_LFReference}});
}

void AudioReverbFilter::AddToManager()
{
    AudioFilter::AddToManager();
}
