/*
 * Plays a clip, a script filter or one-shot clips on FMOD channels that follow a game object. Play
 * and PlayOneShot get a paused channel, route it through the source's dry group, push the settings
 * with AssignProps, register the source with the audio manager and only then let the channel run.
 * The manager's updates lead to DoUpdate, which drops finished one-shots and sends 3D values
 * through UpdateParameters. The main channel, the one-shot list, the two groups and the record of
 * sent values are shared by nearly all of this. The source leaves the manager and gives up its
 * filters only when no channel is left.
 */
#include "Runtime/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Allocator/RecordFreeList.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/PlaceholderClasses.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Interfaces/IPhysics.h"
#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_CLASS_HAS_INIT(AudioSource)
IMPLEMENT_OBJECT_SERIALIZE(AudioSource)

namespace
{
// Play-on-awake is shown as a plain value in the inspector.
const TransferMetaFlags kSimpleEditorMask = TransferMetaFlags(1 << 11);
// The reports of Play and PlayOneShot are script warnings.
const int kPlayReportMode = kScriptingWarning;
// A deactivation of this kind leaves the source's groups in place.
const int kKeepGroupsDeactivate = 1;
// Loads that take the game object's position as the last position (from disk, instantiate, activate).
const int kTakePositionAwakeMask =
    kDidLoadFromDisk | kInstantiateOrCreateFromCodeAwakeFromLoad | kActivateAwakeFromLoad;
// Room level that keeps reverb zones from reaching a source.
const int kReverbRoomOff = -10000;
// A one-shot channel's user data is its record's address with this bit set.
const uintptr_t kOneShotTag = 1;

// One-shot records come from the record free list: a match plays one at almost every hit.
AudioSource::OneShot* NewOneShot()
{
    // The record is built in memory the free list hands out, so it must go back through
    // DeleteOneShot and never through a plain delete.
    return new (RecordFreeList<AudioSource::OneShot>::Get().Allocate()) AudioSource::OneShot();
}

// Unlinks the one-shot from its source's list and gives its record back.
void DeleteOneShot(AudioSource::OneShot* oneShot)
{
    // The destructor is called by hand because the free list owns the memory. It has to run before
    // Deallocate, after which the same memory may serve another one-shot.
    oneShot->~OneShot();
    RecordFreeList<AudioSource::OneShot>::Get().Deallocate(oneShot);
}
// CheckConsistency adds this to the inner distance to get the lowest outer distance it accepts.
const float kMinimumMaxDistanceGap = 0.000001f;
// Lower bound of the divisor in the logarithmic roll-off, so a listener standing exactly on the
// source causes no division by zero.
const float kMinimumDistanceDivisor = 0.000001f;
const float kZeroLengthVector = 0.00001f;

// Reports a failed kit call and carries on; the caller does not learn of the failure, so it must
// test any pointer it needs afterwards.
void LogFMODError(FMOD_RESULT result)
{
    if (result != FMOD_OK)
        ErrorString(FMOD_ErrorString(result));
}

// A curve's value at `t`, within the curve's time range; a single key's value whatever `t` is.
float EvaluateCurveInRange(const AnimationCurve& curve, float t)
{
    if (curve.GetKeyCount() == 1)
        return curve.GetKey(0).value;
    // An empty curve has no time range to clamp to, so it is answered before GetRange is asked.
    if (curve.GetKeyCount() == 0)
        return 0.0f;
    const std::pair<float, float> range = curve.GetRange();
    // The distance ratio can pass the last key: at 750 with an outer distance of 500 `t` is 1.5,
    // and a curve ending at 1 is read at 1.
    return curve.Evaluate(std::clamp(t, range.first, range.second));
}

// Leaves one flat key at time 0, which EvaluateCurveInRange then returns for every distance.
void SetupDefaultCurve(AnimationCurve& curve, float value)
{
    curve.GetKeys().clear();
    KeyframeTpl<float> key(0.0f, value);
    key.inSlope = key.outSlope = 0.0f;
    curve.AddKey(key);
}

// A single key acts as a constant level, so it is kept within 0 to 1: 1.7 becomes 1. Curves with
// more keys are left alone. The key is written in place, so the cached evaluation must be dropped
// afterwards.
void LimitSingleKey(AnimationCurve& curve)
{
    if (curve.GetKeyCount() == 1)
    {
        curve.GetKey(0).value = Clamp01(curve.GetKey(0).value);
        curve.InvalidateCache();
    }
}

// Compares bytes, not values, so a NaN equals the same NaN and is not sent again at each update.
// Use it only for types without padding, such as a float or a vector of three floats.
template <class T> bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The added component may be a filter; ApplyFilters collects the filters again, so a new one joins
// the chain of a source that is already playing.
void HandleDidAddComponent(void* receiver, int, MessageData&)
{
    static_cast<AudioSource*>(receiver)->ApplyFilters();
}
} // namespace

AudioSource::AudioSource(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Node(this), m_ScheduledNode(this)
{
    SetupDefaultCurve(m_PanLevelCustomCurve, 1.0f);
    SetupDefaultCurve(m_SpreadCustomCurve, 0.0f);
    // The roll-off curve gets its infinity settings here but no keys; CheckConsistency adds two
    // when it finds it empty.
    for (AnimationCurve* curve : {&m_PanLevelCustomCurve, &m_SpreadCustomCurve, &m_RolloffCustomCurve})
    {
        curve->SetPreInfinity(2);
        curve->SetPostInfinity(2);
    }
    if (GetAudioManagerPtr() != nullptr)
        AssignProps();
}

AudioSource::~AudioSource()
{
    // Both nodes leave the manager's lists before the memory goes. Channels are stopped in
    // RemoveFromManager and Cleanup; here only the one-shot records are given back.
    m_Node.RemoveFromList();
    m_ScheduledNode.RemoveFromList();
    DeleteOneShots(false);
}

// Returns a copy of the pointers, so the caller can stop one-shots while walking it. A pointer is
// valid only until its one-shot is deleted.
std::vector<AudioSource::OneShot*> AudioSource::GetOneShots()
{
    std::vector<OneShot*> oneShots;
    for (ListNode<OneShot>* node = m_OneShots.begin(); node != m_OneShots.end(); node = node->GetNext())
        oneShots.push_back(node->GetData());
    return oneShots;
}

// The loop ends because deleting a record also unlinks its node, so `first` gives the next one
// each time. The channel needs no null test: PlayOneShot lists a record only once it has a
// channel.
void AudioSource::DeleteOneShots(bool stopChannels)
{
    while (ListNode<OneShot>* node = m_OneShots.first())
    {
        if (stopChannels)
            node->GetData()->channel->stop();
        DeleteOneShot(node->GetData());
    }
}

void AudioSource::InitializeClass()
{
    GameObject::RegisterMessageHandler(ClassID(AudioSource), kDidAddComponent, &HandleDidAddComponent, 0);
}

template <class TransferFunction> void AudioSource::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    // The clip is the only object reference, so it must come before the early return, or a
    // reference remap would miss it.
    transfer.Transfer(m_AudioClip, "m_audioClip");
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake", kSimpleEditorMask);
    // Pads after the bool so that the next value starts aligned. The order of the transfers and
    // these calls make up the stored layout, so moving either one changes the format.
    transfer.Align();
    transfer.Transfer(m_Volume, "m_Volume");
    transfer.Transfer(m_Pitch, "m_Pitch");
    transfer.Transfer(m_Loop, "Loop");
    transfer.Transfer(m_Mute, "Mute");
    transfer.Align();
    transfer.Transfer(m_Priority, "Priority");
    transfer.Transfer(m_DopplerLevel, "DopplerLevel");
    transfer.Transfer(m_MinDistance, "MinDistance");
    transfer.Transfer(m_MaxDistance, "MaxDistance");
    transfer.Transfer(m_Pan, "Pan2D");
    transfer.Transfer(m_RolloffMode, "rolloffMode");
    transfer.Transfer(m_BypassEffects, "BypassEffects");
    transfer.Transfer(m_BypassListenerEffects, "BypassListenerEffects");
    transfer.Transfer(m_BypassReverbZones, "BypassReverbZones");
    transfer.Align();
    transfer.Transfer(m_RolloffCustomCurve, "rolloffCustomCurve");
    transfer.Transfer(m_PanLevelCustomCurve, "panLevelCustomCurve");
    transfer.Transfer(m_SpreadCustomCurve, "spreadCustomCurve");
}

// ---- helpers ---------------------------------------------------------------------------------------

AudioClip* AudioSource::GetAudioClip() const
{
    return m_AudioClip.Resolve();
}

Vector3f AudioSource::GetPosition() const
{
    GameObject* go = GetGameObjectPtr();
    Transform* t = go != nullptr ? go->GetTransformPtr() : nullptr;
    return t != nullptr ? t->GetPosition() : Vector3f();
}

// Gives the final pause state for a channel about to run: held while the manager is paused, unless
// this source ignores the listener's pause. Without a manager nothing is held.
bool AudioSource::ChannelShouldStayPaused() const
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr && manager->GetPause() && !m_IgnoreListenerPause;
}

// The callback gets a null record for the main channel and the record itself for a one-shot, which
// is how SetVolume and SetLoop tell them apart. It must not delete the one-shot, because the next
// node is read from it after the call.
template <class Function> void AudioSource::ForEachChannel(Function function)
{
    if (m_Channel != nullptr)
        function(m_Channel, static_cast<OneShot*>(nullptr));
    for (ListNode<OneShot>* node = m_OneShots.begin(); node != m_OneShots.end(); node = node->GetNext())
        function(node->GetData()->channel, node->GetData());
}

AudioSource* AudioSource::GetAudioSourceFromChannel(FMOD::Channel* channel)
{
    if (channel == nullptr)
        return nullptr;
    void* userData = nullptr;
    if (channel->getUserData(&userData) != FMOD_OK || userData == nullptr)
        return nullptr;
    const uintptr_t value = reinterpret_cast<uintptr_t>(userData);
    // A record at 0x1000 is stored as 0x1001; clearing the bit gives the record back, and through
    // it the source. A main channel stores the source's own address, whose lowest bit is clear by
    // alignment.
    if ((value & kOneShotTag) != 0)
        return reinterpret_cast<OneShot*>(value & ~kOneShotTag)->audioSource;
    return static_cast<AudioSource*>(userData);
}

// ---- playback ----------------------------------------------------------------------------------------

void AudioSource::Play(double time)
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || manager->IsAudioDisabled())
        return;
    if (!GetEnabled() || !IsActive())
    {
        DebugStringToFile("Can not play a disabled audio source", 0, "", __LINE__, kPlayReportMode, GetInstanceID());
        return;
    }
    // Must come first: the code below hands the channel to `m_DryGroup`, which may not exist until
    // now.
    SetupGroups();
    AudioClip* clip = GetAudioClip();
    // A clip that is not ready leaves everything as it is, including a sound that is already
    // playing.
    if (clip != nullptr && !clip->ReadyToPlay())
        return;

    if (m_Channel != nullptr)
    {
        m_Channel->setChannelGroup(m_DryGroup);
        bool paused = false;
        if (m_Channel->getPaused(&paused) == FMOD_OK && paused)
        {
            // A paused source resumes where it was.
            AssignProps();
            const bool stayPaused = ChannelShouldStayPaused();
            m_Channel->setPaused(stayPaused);
            if (clip != nullptr)
                m_Channel->setMode(clip->Get3D() ? FMOD_3D : FMOD_2D);
            manager->AddAudioSource(this, stayPaused);
            return;
        }
        // A channel that was running is restarted from scratch, while one-shots keep sounding.
        Stop(false);
    }

    if (clip != nullptr)
        m_Channel = clip->CreateChannel(this);
    else
    {
        // Without a clip the first filter on the game object is tried as the sound. Only a DSP
        // with user data is taken for a script filter; another kind as the first filter leads to
        // the warning below.
        std::vector<FMOD::DSP*> filters;
        GetFilterComponents(filters, true);
        if (!filters.empty())
        {
            void* userData = nullptr;
            filters[0]->getUserData(&userData);
            if (userData != nullptr)
            {
                // A script filter plays as the source's own sound.
                m_CustomFilterDSP = filters[0];
                static_cast<AudioCustomFilter*>(userData)->SetPlayingSource(this);
                // The DSP is taken out of the chain it may be in before it is played as a sound.
                // The `true` passed to playDSP starts it paused, so that the settings below reach
                // it before it is heard.
                LogFMODError(m_CustomFilterDSP->remove());
                LogFMODError(manager->GetFMODSystem()->playDSP(FMOD_CHANNEL_FREE, m_CustomFilterDSP, true, &m_Channel));
                if (m_Channel != nullptr)
                    m_Channel->setMode(FMOD_3D);
            }
            else
            {
                char message[512];
                std::snprintf(message, sizeof message,
                              "Only custom filters can be played. Please add a custom filter or an audioclip to the "
                              "audiosource (%s).",
                              GetName());
                DebugStringToFile(message, 0, "", __LINE__, kPlayReportMode, GetInstanceID());
            }
        }
    }
    if (m_Channel == nullptr)
        return;

    // Forgets what was sent to earlier channels. If the new channel had the same handle as the
    // remembered one, UpdateParameters would otherwise skip values that this channel never
    // received.
    m_Sent = SentParameters();
    m_Channel->setChannelGroup(m_DryGroup);
    ApplyFilters();
    // Set before the channel runs, because rolloffCallback finds the source through it and returns
    // silence without it.
    m_Channel->setUserData(this);
    AssignProps();
    UpdateParameters(m_Channel);
    // Starts at the position SetSecPosition stored, which may have been set while nothing was
    // playing.
    m_Channel->setPosition(m_SamplePosition, FMOD_TIMEUNIT_PCM);
    // The schedule is set while the channel is still paused, so a delayed start cannot be heard
    // early.
    manager->ScheduleSource(this, time);
    m_Paused = false;
    const bool stayPaused = ChannelShouldStayPaused();
    m_Channel->setPaused(stayPaused);
    manager->AddAudioSource(this, stayPaused);
}

int AudioSource::GetOneShotRecordsInUse()
{
    return RecordFreeList<OneShot>::Get().InUse();
}

// Plays a clip on a channel of its own beside the main one, so several can overlap. Each has a
// record with its clip and volume scale and lives until DoUpdate finds it finished or a Stop
// removes it.
void AudioSource::PlayOneShot(AudioClip& clip, float volumeScale)
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || manager->IsAudioDisabled())
        return;
    if (!GetEnabled() || !IsActive())
    {
        DebugStringToFile("Can not play a disabled audio source", 0, "", __LINE__, kPlayReportMode, GetInstanceID());
        return;
    }
    SetupGroups();
    OneShot* oneShot = NewOneShot();
    oneShot->channel = clip.CreateChannel(this);
    ApplyFilters();
    oneShot->clip = &clip;
    oneShot->volumeScale = volumeScale;
    oneShot->audioSource = this;
    if (oneShot->channel == nullptr)
    {
        // The record has not been listed yet, so giving it back is all the undoing needed.
        DeleteOneShot(oneShot);
        return;
    }
    m_Sent = SentParameters();
    oneShot->channel->setUserData(reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(oneShot) | kOneShotTag));
    if (m_DryGroup != nullptr)
        oneShot->channel->setChannelGroup(m_DryGroup);
    const Vector3f position = GetPosition();
    const FMOD_VECTOR at{position.x, position.y, position.z};
    // The place is sent now, without a velocity, so the sound does not start elsewhere before the
    // first update.
    oneShot->channel->set3DAttributes(&at, nullptr);
    // Listed before AssignProps, since the setters reach one-shots through the list. Otherwise
    // this one would start without its volume scale, pitch and distances.
    m_OneShots.push_back(oneShot->node);
    AssignProps();
    const bool stayPaused = ChannelShouldStayPaused();
    oneShot->channel->setPaused(stayPaused);
    manager->AddAudioSource(this, stayPaused);
}

void AudioSource::StopMainChannel()
{
    // The schedule belongs to the channel being stopped; a flag left set would make
    // CorrectScheduledTimeAfterUnpause shift the delay of the next one.
    m_HasScheduledStartDelay = false;
    m_HasScheduledEndDelay = false;
    if (m_Channel != nullptr)
        m_Channel->stop();
    m_Channel = nullptr;
}

// Tells the script filter that it no longer has a playing source and takes its DSP out of the
// graph. With the pointer cleared, ApplyFilters treats that DSP as an ordinary filter again.
void AudioSource::DetachCustomFilterDSP()
{
    if (m_CustomFilterDSP == nullptr)
        return;
    void* userData = nullptr;
    if (m_CustomFilterDSP->getUserData(&userData) == FMOD_OK && userData != nullptr)
        static_cast<AudioCustomFilter*>(userData)->SetPlayingSource(nullptr);
    m_CustomFilterDSP->remove();
    m_CustomFilterDSP = nullptr;
}

void AudioSource::DetachFiltersAndUnregister()
{
    std::vector<FMOD::DSP*> filters;
    // Passes false so that stopping does not create DSPs just to remove them.
    GetFilterComponents(filters, false);
    for (FMOD::DSP* dsp : filters)
        LogFMODError(dsp->remove());
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioSource(this);
    else
    {
        // Without a manager nobody else would unlink the nodes, so it is done directly.
        m_Node.RemoveFromList();
        m_ScheduledNode.RemoveFromList();
    }
}

void AudioSource::Stop(bool stopOneShots)
{
    StopMainChannel();
    if (stopOneShots)
        DeleteOneShots(true);
    DetachCustomFilterDSP();
    // One-shots that still sound need the filters and the manager's updates, so the source stays
    // registered until the last one is gone.
    if (!m_OneShots.empty())
        return;
    DetachFiltersAndUnregister();
}

// Stops just one channel, either the main one or a one-shot. A channel that belongs to neither is
// not touched.
void AudioSource::Stop(FMOD::Channel* channel)
{
    if (channel == nullptr)
        return;
    if (channel == m_Channel)
    {
        StopMainChannel();
        DetachCustomFilterDSP();
    }
    else
    {
        for (ListNode<OneShot>* node = m_OneShots.begin(); node != m_OneShots.end(); node = node->GetNext())
        {
            OneShot* oneShot = node->GetData();
            if (oneShot->channel != channel)
                continue;
            oneShot->channel->stop();
            DeleteOneShot(oneShot);
            // Needed, not just quicker: `node` lay inside the deleted record, so stepping on from
            // it would read memory that was given back.
            break;
        }
    }
    if (m_Channel == nullptr && m_OneShots.empty())
        DetachFiltersAndUnregister();
}

// Holds the main channel only; one-shots have PauseOneShots. The flag makes IsPlaying ask the
// channel for its real state.
void AudioSource::Pause()
{
    m_Paused = true;
    if (m_Channel != nullptr)
        m_Channel->setPaused(true);
}

void AudioSource::PauseOneShots()
{
    for (ListNode<OneShot>* node = m_OneShots.begin(); node != m_OneShots.end(); node = node->GetNext())
        node->GetData()->channel->setPaused(true);
}

void AudioSource::ResumeOneShots()
{
    const bool stayPaused = ChannelShouldStayPaused();
    for (ListNode<OneShot>* node = m_OneShots.begin(); node != m_OneShots.end(); node = node->GetNext())
        node->GetData()->channel->setPaused(stayPaused);
}

// Moves a scheduled start or end later by `delta` ticks of the DSP clock, so that time spent
// paused does not use up the delay. Ends without a flag are left alone.
void AudioSource::CorrectScheduledTimeAfterUnpause(unsigned long long delta)
{
    if (m_Channel == nullptr)
        return;
    const FMOD_DELAYTYPE types[] = {FMOD_DELAYTYPE_DSPCLOCK_START, FMOD_DELAYTYPE_DSPCLOCK_END};
    const bool flagged[] = {m_HasScheduledStartDelay, m_HasScheduledEndDelay};
    for (int i = 0; i < 2; ++i)
    {
        if (!flagged[i])
            continue;
        unsigned hi = 0, lo = 0;
        m_Channel->getDelay(types[i], &hi, &lo);
        // The two halves are joined so that a carry is not lost: high 0 and low 0xFFFFFFF0 plus
        // 0x20 gives high 1 and low 0x10.
        const unsigned long long clock = (((unsigned long long)hi << 32) | lo) + delta;
        m_Channel->setDelay(types[i], unsigned(clock >> 32), unsigned(clock & 0xffffffffu));
    }
}

// Unless Pause was called, a source counts as playing as long as its channel still answers, even
// if the manager holds that channel paused. A handle the kit has let go fails getPaused and gives
// false.
bool AudioSource::IsPlaying() const
{
    if (m_Channel == nullptr)
        return false;
    bool playing = false, paused = false;
    m_Channel->isPlaying(&playing);
    if (m_Channel->getPaused(&paused) != FMOD_OK)
        return false;
    if (!m_Paused)
        return true;
    return playing && !paused;
}

// Reads the channel when there is one, so 1500 ms gives 1.5. Otherwise it reports where the next
// Play will start: sample 22050 of a 44100 Hz clip gives 0.5.
float AudioSource::GetSecPosition() const
{
    if (m_Channel != nullptr)
    {
        unsigned ms = 0;
        m_Channel->getPosition(&ms, FMOD_TIMEUNIT_MS);
        return float(ms) / 1000.0f;
    }
    AudioClip* clip = GetAudioClip();
    if (clip != nullptr && clip->GetFrequency() > 0)
        return float(m_SamplePosition) / float(clip->GetFrequency());
    return 0.0f;
}

void AudioSource::SetSecPosition(float seconds)
{
    // A negative time starts at the beginning (cast unchecked, it would wrap to a huge position).
    if (!(seconds > 0.0f))
        seconds = 0.0f;
    if (m_Channel != nullptr)
        m_Channel->setPosition(unsigned(seconds * 1000.0f), FMOD_TIMEUNIT_MS);
    AudioClip* clip = GetAudioClip();
    // Kept for the next Play even when a channel was moved just now. Half a second of a 44100 Hz
    // clip is sample 22050. Without a clip there is no rate to convert with, so it is 0.
    m_SamplePosition = clip != nullptr ? unsigned(float(clip->GetFrequency()) * seconds) : 0;
}

void AudioSource::SetAudioClip(AudioClip* clip)
{
    // Compares instance IDs, with 0 for no clip, so setting the same clip again does not interrupt
    // it. A different clip stops everything, one-shots included.
    if (m_AudioClip.GetInstanceID() == (clip != nullptr ? clip->GetInstanceID() : 0))
        return;
    Stop(true);
    m_AudioClip = clip;
}

// ---- groups and filters ------------------------------------------------------------------------------

void AudioSource::SetupGroups()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || manager->GetFMODSystem() == nullptr)
        return;
    FMOD::System* system = manager->GetFMODSystem();
    // The groups are made once and kept until TearDownGroups, so calling this method repeatedly is
    // cheap and only renews the routing.
    if (m_DryGroup == nullptr)
        LogFMODError(system->createChannelGroup("Dry Group", &m_DryGroup));
    if (m_WetGroup == nullptr)
        LogFMODError(system->createChannelGroup("Wet Group", &m_WetGroup));
    // The two listener flags pick one of the manager's four groups: with or without listener
    // effects, and with or without the listener's volume.
    FMOD::ChannelGroup* target = m_BypassListenerEffects
                                     ? (m_IgnoreListenerVolume ? manager->GetChannelGroup_NoFX_IgnoreVolume()
                                                               : manager->GetChannelGroup_NoFX_UseVolume())
                                     : (m_IgnoreListenerVolume ? manager->GetChannelGroup_FX_IgnoreVolume()
                                                               : manager->GetChannelGroup_FX_UseVolume());
    if (target != nullptr && m_DryGroup != nullptr && m_WetGroup != nullptr)
    {
        // The source's filters sit on the wet group. Normally sound goes from dry to wet to
        // target; with effects bypassed the dry group hangs directly on the target, so the filters
        // stay attached but are not heard.
        if (m_BypassEffects)
            LogFMODError(target->addGroup(m_DryGroup));
        else
        {
            LogFMODError(m_WetGroup->addGroup(m_DryGroup));
            LogFMODError(target->addGroup(m_WetGroup));
        }
    }
    // The filter components' DSPs and the reverb setting follow the bypass flags.
    const FMOD_REVERB_CHANNELPROPERTIES reverb{0, m_BypassReverbZones ? kReverbRoomOff : 0, 0, nullptr};
    ForEachChannel([&reverb](FMOD::Channel* channel, OneShot*) { channel->setReverbProperties(&reverb); });
}

// The pointers are cleared so that the next SetupGroups makes new groups and ApplyFilters returns
// early until then.
void AudioSource::TearDownGroups()
{
    if (m_DryGroup != nullptr)
        LogFMODError(m_DryGroup->release());
    if (m_WetGroup != nullptr)
        LogFMODError(m_WetGroup->release());
    m_DryGroup = nullptr;
    m_WetGroup = nullptr;
}

bool AudioSource::GetFilterComponents(std::vector<FMOD::DSP*>& filters, bool create) const
{
    return CollectFilterDSPs(GetGameObjectPtr(), filters, create);
}

void AudioSource::ApplyFilters()
{
    if (m_WetGroup == nullptr)
        return;
    std::vector<FMOD::DSP*> filters;
    GetFilterComponents(filters, true);
    for (FMOD::DSP* dsp : filters)
    {
        // This DSP is the source's own sound at the moment; removing it and adding it to the group
        // would take it off its channel.
        if (dsp == m_CustomFilterDSP)
            continue;
        // Removed before it is added, so calling this again for a filter already in the group does
        // not attach it twice.
        LogFMODError(dsp->remove());
        LogFMODError(m_WetGroup->addDSP(dsp, nullptr));
    }
}

// ---- lifecycle -----------------------------------------------------------------------------------------

void AudioSource::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (IsActive())
        SetupGroups();
    AssignProps();
    // Without this the first update would take the jump to the loaded place for movement: 100
    // units in a 0.02 s step would read as 5000 units per second and bend the pitch.
    if (IsActive() && (mode & kTakePositionAwakeMask) != 0)
        m_LastPosition = GetPosition();
    Super::AwakeFromLoad(mode);
}

// The IsPlaying test keeps a source that is already sounding from being started over.
void AudioSource::AddToManager()
{
    if (m_PlayOnAwake && IsWorldPlaying() && !IsPlaying() && IsActive() && GetEnabled())
        Play(0.0);
}

void AudioSource::RemoveFromManager()
{
    Stop(true);
}

void AudioSource::Deactivate(DeactivateOperation operation)
{
    if (int(operation) == kKeepGroupsDeactivate)
        return;
    Super::Deactivate(operation);
    TearDownGroups();
}

// The order matters: Stop still removes the filters' DSPs from the graph, so it must run before
// the components release them, and the groups go last.
void AudioSource::Cleanup()
{
    Stop(true);
    CleanupFilterComponents(GetGameObjectPtr());
    TearDownGroups();
}

// The mode is settled at the first update and then kept. It decides whether Update or FixedUpdate
// does the work, so a source is not updated by both.
void AudioSource::Update()
{
    if (m_UpdateMode == kUpdateModeUnknown)
        m_UpdateMode = AudioManager::GetAutomaticUpdateMode(GetGameObjectPtr());
    if (m_UpdateMode == kUpdateModeFrame)
        DoUpdate();
}

void AudioSource::FixedUpdate()
{
    if (m_UpdateMode == kUpdateModeUnknown)
        m_UpdateMode = AudioManager::GetAutomaticUpdateMode(GetGameObjectPtr());
    if (m_UpdateMode == kUpdateModeFixed)
        DoUpdate();
}

void AudioSource::DoUpdate()
{
    if (!GetEnabled() || !IsActive())
        return;
    for (ListNode<OneShot>* node = m_OneShots.begin(); node != m_OneShots.end();)
    {
        OneShot* oneShot = node->GetData();
        // Taken before the record can be deleted below, because the node lies inside it.
        node = node->GetNext();
        bool playing = true;
        if (oneShot->channel->isPlaying(&playing) != FMOD_OK && playing)
            playing = true;
        if (playing && UpdateParameters(oneShot->channel, true))
            continue;
        oneShot->channel->stop();
        DeleteOneShot(oneShot);
    }
    if (m_Channel != nullptr)
    {
        bool paused = false;
        // The result tells an ended channel from a paused one. A paused channel gets no 3D values
        // until it runs again.
        const FMOD_RESULT result = m_Channel->getPaused(&paused);
        if (result == FMOD_ERR_INVALID_HANDLE)
        {
            // The sound ended and the kit let the channel go.
            m_HasScheduledStartDelay = false;
            m_HasScheduledEndDelay = false;
            m_Channel = nullptr;
        }
        else if (!paused && result == FMOD_OK)
            UpdateParameters(m_Channel, true);
        else if (!paused)
            UpdateParameters(m_Channel);
    }
}

// ---- settings ------------------------------------------------------------------------------------------

void AudioSource::AssignProps()
{
    SetOutsideConeAngle(m_OutsideConeAngle);
    SetInsideConeAngle(m_InsideConeAngle);
    SetOutsideConeVolume(m_OutsideConeVolume);
    SetupGroups();
    SetDopplerLevel(m_DopplerLevel);
    SetPitch(m_Pitch);
    SetPriority(m_Priority);
    // The inner distance goes first because SetMaxDistance raises the outer one to it.
    SetMinDistance(m_MinDistance);
    SetMaxDistance(m_MaxDistance);
    SetPan(m_Pan);
    SetVolume(m_Volume);
    SetLoop(m_Loop);
    SetMute(m_Mute);
    AudioClip* clip = GetAudioClip();
    if (clip != nullptr && m_Channel != nullptr)
        m_Channel->setMode(clip->Get3D() ? FMOD_3D : FMOD_2D);
}

// The kit takes the three cone values in one call, so each cone setter sends all of them.
void AudioSource::ApplyConeSettings()
{
    ForEachChannel([this](FMOD::Channel* channel, OneShot*) {
        channel->set3DConeSettings(m_InsideConeAngle, m_OutsideConeAngle, m_OutsideConeVolume);
    });
}

void AudioSource::SetOutsideConeAngle(float angle)
{
    m_OutsideConeAngle = angle;
    ApplyConeSettings();
}

void AudioSource::SetInsideConeAngle(float angle)
{
    m_InsideConeAngle = angle;
    ApplyConeSettings();
}

void AudioSource::SetOutsideConeVolume(float volume)
{
    m_OutsideConeVolume = Clamp01(volume);
    ApplyConeSettings();
}

void AudioSource::SetDopplerLevel(float level)
{
    m_DopplerLevel = std::clamp(level, 0.0f, 5.0f);
    ForEachChannel([this](FMOD::Channel* channel, OneShot*) { channel->set3DDopplerLevel(m_DopplerLevel); });
}

void AudioSource::SetPitch(float pitch)
{
    // An infinite or NaN pitch is refused and the old one stays, since it would otherwise be
    // multiplied into a channel's frequency.
    if (std::isinf(pitch))
    {
        ErrorString("Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!");
        return;
    }
    if (std::isnan(pitch))
    {
        ErrorString("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!");
        return;
    }
    m_Pitch = pitch;
    const bool hasClip = GetAudioClip() != nullptr;
    ForEachChannel([this, hasClip](FMOD::Channel* channel, OneShot* oneShot) {
        // Without a clip the main channel plays a filter's DSP, so there is no clip rate to scale.
        if (oneShot == nullptr && !hasClip)
            return;
        FMOD::Sound* sound = nullptr;
        float frequency = 0.0f;
        // Pitch scales the sound's own default rate, not the channel's current one, so repeated
        // calls do not add up: 0.5 on 44100 Hz gives 22050 each time.
        if (channel->getCurrentSound(&sound) == FMOD_OK && sound != nullptr &&
            sound->getDefaults(&frequency, nullptr, nullptr, nullptr) == FMOD_OK)
            channel->setFrequency(m_Pitch * frequency);
    });
}

void AudioSource::SetPriority(int priority)
{
    m_Priority = std::clamp(priority, 0, 255);
    ForEachChannel([this](FMOD::Channel* channel, OneShot*) { channel->setPriority(m_Priority); });
}

void AudioSource::ApplyMinMaxDistance()
{
    ForEachChannel(
        [this](FMOD::Channel* channel, OneShot*) { channel->set3DMinMaxDistance(m_MinDistance, m_MaxDistance); });
}

void AudioSource::SetMinDistance(float distance)
{
    m_MinDistance = std::max(distance, 0.0f);
    ApplyMinMaxDistance();
}

void AudioSource::SetMaxDistance(float distance)
{
    m_MaxDistance = std::max(distance, m_MinDistance);
    ApplyMinMaxDistance();
}

void AudioSource::SetPan(float pan)
{
    m_Pan = std::clamp(pan, -1.0f, 1.0f);
    ForEachChannel([this](FMOD::Channel* channel, OneShot*) { channel->setPan(m_Pan); });
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = Clamp01(volume);
    ForEachChannel([this](FMOD::Channel* channel, OneShot* oneShot) {
        // A source volume of 0.5 and a one-shot scale of 0.5 give 0.25. The scale itself is not
        // limited here.
        channel->setVolume(oneShot != nullptr ? m_Volume * oneShot->volumeScale : m_Volume);
    });
}

void AudioSource::SetLoop(bool loop)
{
    m_Loop = loop;
    ForEachChannel([this](FMOD::Channel* channel, OneShot* oneShot) {
        // One-shots never loop, whatever the source is set to; a looping one would not finish and
        // its record would stay in the list.
        channel->setMode(oneShot == nullptr && m_Loop ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF);
    });
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    ForEachChannel([this](FMOD::Channel* channel, OneShot*) { channel->setMute(m_Mute); });
}

// Changes only the flag and the nesting of the groups, so it takes effect on sounds that are
// already playing.
void AudioSource::SetBypassEffects(bool bypass)
{
    m_BypassEffects = bypass;
    SetupGroups();
}

void AudioSource::SetBypassListenerEffects(bool bypass)
{
    m_BypassListenerEffects = bypass;
    SetupGroups();
}

void AudioSource::SetBypassReverbZones(bool bypass)
{
    m_BypassReverbZones = bypass;
    SetupGroups();
}

// Limits the stored fields without sending anything to the channels; AssignProps does that later.
void AudioSource::CheckConsistency()
{
    Super::CheckConsistency();
    m_Volume = Clamp01(m_Volume);
    m_Priority = std::clamp(m_Priority, 0, 255);
    m_Pitch = std::clamp(m_Pitch, -3.0f, 3.0f);
    m_DopplerLevel = std::clamp(m_DopplerLevel, 0.0f, 5.0f);
    m_MinDistance = std::max(m_MinDistance, 0.0f);
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance + kMinimumMaxDistanceGap);
    // The default custom roll-off falls from full volume at the source to silence at the outer
    // distance, with flat ends.
    if (m_RolloffCustomCurve.GetKeyCount() == 0)
    {
        KeyframeTpl<float> start(0.0f, 1.0f), end(1.0f, 0.0f);
        start.inSlope = start.outSlope = end.inSlope = end.outSlope = 0.0f;
        m_RolloffCustomCurve.AddKey(start);
        m_RolloffCustomCurve.AddKey(end);
    }
    else
        LimitSingleKey(m_RolloffCustomCurve);
    if (m_PanLevelCustomCurve.GetKeyCount() == 0)
        SetupDefaultCurve(m_PanLevelCustomCurve, 1.0f);
    else
        LimitSingleKey(m_PanLevelCustomCurve);
    if (m_SpreadCustomCurve.GetKeyCount() == 0)
        SetupDefaultCurve(m_SpreadCustomCurve, 0.0f);
    else
        LimitSingleKey(m_SpreadCustomCurve);
}

void AudioSource::Reset()
{
    Super::Reset();
    m_Pitch = 1.0f;
    m_Volume = 1.0f;
    m_Priority = 128;
    m_Loop = false;
    m_Pan = 0.0f;
    m_DopplerLevel = 1.0f;
    m_MinDistance = 1.0f;
    m_MaxDistance = 500.0f;
    m_InsideConeAngle = 360.0f;
    m_OutsideConeAngle = 360.0f;
    m_OutsideConeVolume = 1.0f;
    m_RolloffMode = kRolloffLogarithmic;
    m_Mute = false;
    m_BypassEffects = false;
    m_BypassListenerEffects = false;
    m_BypassReverbZones = false;
    m_IgnoreListenerPause = false;
    m_PlayOnAwake = true;
    // The curves are only emptied here; CheckConsistency at the end fills them with their
    // defaults, so it has to stay last.
    m_RolloffCustomCurve.GetKeys().clear();
    m_PanLevelCustomCurve.GetKeys().clear();
    m_SpreadCustomCurve.GetKeys().clear();
    m_RolloffCustomCurve.InvalidateCache();
    m_PanLevelCustomCurve.InvalidateCache();
    m_SpreadCustomCurve.InvalidateCache();
    CheckConsistency();
}

// ---- 3D parameters and rolloff -----------------------------------------------------------------------

bool AudioSource::UpdateParameters(FMOD::Channel* channel, bool live)
{
    // A false result means that the channel is gone, and DoUpdate then deletes the one-shot it
    // belongs to.
    if (channel == nullptr)
        return false;
    bool playing = false;
    // With `live` set the caller has just asked the channel for its state, so the check is not
    // repeated.
    if (!live && channel->isPlaying(&playing) == FMOD_ERR_INVALID_HANDLE)
        return false;
    GameObject* go = GetGameObjectPtr();
    Transform* transform = go != nullptr ? go->GetTransformPtr() : nullptr;
    // One walk up the hierarchy gives both (the same arithmetic as the two reads apart).
    Vector3f position;
    Quaternionf rotation;
    if (transform != nullptr)
        transform->GetPositionAndRotation(position, rotation);

    // The first body and the first low-pass filter of the game object, in one pass over its
    // components (each as the component query would find it).
    Component* body = nullptr;
    Component* lowPassFound = nullptr;
    if (go != nullptr)
    {
        bool bodyMatched = false, lowPassMatched = false;
        // Stops as soon as both have been found. The flags, not the pointers, mark a match, so
        // only the first component of each kind counts.
        for (int i = 0, n = go->GetComponentCount(); i < n && !(bodyMatched && lowPassMatched); ++i)
        {
            const int classID = go->GetComponentClassIDAtIndex(i);
            if (!bodyMatched && Object::IsDerivedFromClassID(classID, ClassID(Rigidbody)))
            {
                bodyMatched = true;
                body = go->GetComponentPtrAtIndex(i);
            }
            if (!lowPassMatched && Object::IsDerivedFromClassID(classID, ClassID(AudioLowPassFilter)))
            {
                lowPassMatched = true;
                lowPassFound = go->GetComponentPtrAtIndex(i);
            }
        }
    }

    Vector3f velocity;
    // A rigid body supplies its own velocity. Otherwise it is the way moved since the last update
    // over the frame time: 0.5 units in 0.02 s gives 25 units per second.
    if (body != nullptr && GetIPhysics() != nullptr)
        velocity = GetIPhysics()->GetRigidBodyVelocity(*reinterpret_cast<Rigidbody*>(body));
    else
    {
        const TimeManager* time = GetTimeManagerPtr();
        const float inverseDelta = time != nullptr ? CalcInvDeltaTime(time->GetDeltaTime()) : 1.0f;
        velocity = (position - m_LastPosition) * inverseDelta;
    }

    Vector3f orientation;
    if (transform != nullptr)
    {
        // The same bits give the same direction (a plain == would take -0 for 0).
        if (!m_HasConeOrientation || std::memcmp(&rotation, &m_ConeRotation, sizeof rotation) != 0)
        {
            orientation = QuaternionToEuler(rotation);
            const float length = Magnitude(orientation);
            m_ConeOrientation = length > kZeroLengthVector ? orientation / length : Vector3f();
            m_ConeRotation = rotation;
            m_HasConeOrientation = true;
        }
        orientation = m_ConeOrientation;
    }
    // A value is sent unless the kit already holds it from this channel's last update (the same
    // bits: -0 and 0 are told apart, and a value the kit refused is sent again).
    SentParameters& sent = m_Sent;
    // The record covers one channel at a time. With several channels playing it starts afresh at
    // each switch, so the saving counts mainly for a source with a single channel.
    if (sent.channel != channel)
    {
        sent = SentParameters();
        sent.channel = channel;
    }
    FMOD_VECTOR cone{orientation.x, orientation.y, orientation.z};
    if (!sent.hasCone || !SameBits(cone, sent.cone))
    {
        sent.hasCone = channel->set3DConeOrientation(&cone) == FMOD_OK;
        sent.cone = cone;
    }
    const FMOD_VECTOR at{position.x, position.y, position.z};
    const FMOD_VECTOR moving{velocity.x, velocity.y, velocity.z};
    // Position and velocity go in one call, so a change in either one sends both.
    if (!sent.hasAttributes || !SameBits(at, sent.position) || !SameBits(moving, sent.velocity))
    {
        sent.hasAttributes = channel->set3DAttributes(&at, &moving) == FMOD_OK;
        sent.position = at;
        sent.velocity = moving;
    }

    AudioManager* manager = GetAudioManagerPtr();
    AudioListener* listener = manager != nullptr ? manager->GetAudioListener() : nullptr;
    if (listener != nullptr)
    {
        const float distance = Magnitude(listener->GetPosition() - position);
        // The curves run over distance as a share of the outer distance: 250 of 500 reads them at
        // 0.5. An outer distance of 0 reads them at the start instead of dividing by it.
        const float t = m_MaxDistance > 0.0f ? distance / m_MaxDistance : 0.0f;
        const float panLevel = EvaluateCurveInRange(m_PanLevelCustomCurve, t);
        if (!sent.hasPanLevel || !SameBits(panLevel, sent.panLevel))
        {
            sent.hasPanLevel = channel->set3DPanLevel(panLevel) == FMOD_OK;
            sent.panLevel = panLevel;
        }
        // Without a clip the spread is not sent; the kit then keeps the one it has, so the clip
        // is looked at only for a spread it does not hold.
        const float spread = EvaluateCurveInRange(m_SpreadCustomCurve, t) * 360.0f;
        if ((!sent.hasSpread || !SameBits(spread, sent.spread)) && GetAudioClip() != nullptr)
        {
            sent.hasSpread = channel->set3DSpread(spread) == FMOD_OK;
            sent.spread = spread;
        }
        // A low-pass filter with a level curve of two keys or more takes its cut-off from the distance.
        if (AudioLowPassFilter* lowPass = static_cast<AudioLowPassFilter*>(lowPassFound);
            lowPass != nullptr && lowPass->GetCustomLowpassLevelCurve().GetKeyCount() >= 2)
        {
            const float level = EvaluateCurveInRange(lowPass->GetCustomLowpassLevelCurve(), t);
            // Level 0 leaves the filter open at 22000 Hz, level 1 closes it to 10 Hz, and 0.5
            // gives 11005 Hz.
            lowPass->SetCutoffFrequency(22000.0f - 21990.0f * level);
            lowPass->Update();
        }
    }
    // Written last because the velocity above is measured from the previous value.
    m_LastPosition = position;
    return true;
}

// Returns the gain between 0 and 1 for a listener at `distance`; the final clamp covers distances
// inside the inner or beyond the outer one.
float AudioSource::CalculateVolumeModifierForDistance(float distance) const
{
    const AudioManager* manager = GetAudioManagerPtr();
    const float scale = manager != nullptr ? manager->GetRolloffScale() : 1.0f;
    const float minDistance = m_MinDistance;
    const float maxDistance = m_MaxDistance;
    float gain;
    switch (m_RolloffMode)
    {
        case kRolloffLogarithmic:
            // The scale stretches only the part beyond the inner distance. With an inner distance
            // of 1, a listener at 4 gets 1/4; at scale 2 the distance counts as 7 and the gain is
            // 1/7.
            if (minDistance < distance && scale != 1.0f)
                distance = minDistance + scale * (distance - minDistance);
            gain = minDistance / std::max(distance, kMinimumDistanceDivisor);
            break;
        case kRolloffLinear:
            // Between 1 and 5, a listener at 4 gets (5 - 4) / 4 = 0.25. Equal distances would
            // divide by zero, so they give full volume.
            gain = maxDistance - minDistance > 0.0f ? (maxDistance - distance) / (maxDistance - minDistance) : 1.0f;
            break;
        case kRolloffCustom:
            gain = maxDistance > 0.0f ? m_RolloffCustomCurve.Evaluate(distance / maxDistance) : 1.0f;
            break;
        default: gain = 1.0f; break;
    }
    return Clamp01(gain);
}

// The kit passes only a channel, so the source is found through the channel's user data, for
// one-shots too. A channel without a source is silent.
float AudioSource::rolloffCallback(FMOD::Channel* channel, float distance)
{
    const AudioSource* source = GetAudioSourceFromChannel(channel);
    return source != nullptr ? source->CalculateVolumeModifierForDistance(distance) : 0.0f;
}
