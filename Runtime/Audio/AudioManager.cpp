#include "Runtime/Audio/AudioManager.h"

#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Mono/ZedaDurerurod.h"

#include <cstring>
#include <vector>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/PlaceholderClasses.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Export/WWW/WWW.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Utilities/Argv.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_CLASS(AudioManager)
IMPLEMENT_OBJECT_SERIALIZE(AudioManager)

namespace
{
// Settings shown as plain values in the settings editor.
const TransferMetaFlags kSimpleEditorMask = TransferMetaFlags(1 << 11);
// Build targets whose streams leave out the four middle settings.
const int kCompactSettingsPlatformA = 18;
const int kCompactSettingsPlatformB = 20;
// The DSP speaker mode that is always passed as it is, whatever the driver reports.
const int kSpeakerModePassedUnchanged = 7;
// Channels the kit mixes at once.
const int kMaxVirtualChannels = 100;
// Stream file buffer, in raw bytes.
const unsigned kStreamBufferBytes = 64000;
// Audio-session categories of the iOS driver record.
const unsigned kSessionAmbient = 1;
const unsigned kSessionSoloAmbient = 2;
const unsigned kSessionPlayAndRecord = 4;
// The length of the PCM-read script array.
const unsigned kScriptPCMReadLength = 4096;
// Channel indices the kit picks itself.
const int kFreeChannel = FMOD_CHANNEL_FREE;
// Bytes FMOD decodes per step from a download.
const unsigned kDownloadDecodeBufferSize = 16384;

const char* const kInitializePrefix = "FMOD failed to initialize ... ";
const char* const kChannelGroupsPrefix = "FMOD failed to setup channel groups ... ";

unsigned long long JoinClock(unsigned hi, unsigned lo)
{
    return ((unsigned long long)hi << 32) | lo;
}

template <class T, class Function> void ForEachLoaded(int classID, Function function)
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(classID, &objects);
    for (Object* object : objects)
        function(*static_cast<T*>(object));
}

FMOD_RESULT F_SystemCallback(FMOD::System* system, FMOD_SYSTEM_CALLBACKTYPE type, void*, void*);
} // namespace

// ---- memory callbacks --------------------------------------------------------------------------

MemLabelId FMODMemoryLabel(FMOD_MEMORY_TYPE type)
{
    switch (type & 0xffff)
    {
        case FMOD_MEMORY_STREAM_FILE:
        case FMOD_MEMORY_STREAM_DECODE: return kMemFMODStream;
        case FMOD_MEMORY_SAMPLEDATA: return kMemFMODSample;
        case FMOD_MEMORY_DSP_OUTPUTBUFFER: return kMemFMODExtraDSP;
        default: return kMemFMOD;
    }
}

void* FMODMemoryAlloc(unsigned int size, FMOD_MEMORY_TYPE type, const char*)
{
    return KESTO_MALLOC_ALIGNED(FMODMemoryLabel(type), size, 16);
}

void* FMODMemoryRealloc(void* pointer, unsigned int size, FMOD_MEMORY_TYPE type, const char*)
{
    return KESTO_REALLOC_ALIGNED(FMODMemoryLabel(type), pointer, size, 16);
}

void FMODMemoryFree(void* pointer, FMOD_MEMORY_TYPE type, const char*)
{
    KESTO_FREE(FMODMemoryLabel(type), pointer);
}

// ---- construction and settings -----------------------------------------------------------------

AudioManager::AudioManager(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

AudioManager::~AudioManager()
{
    CloseFMOD();
    if (m_FMODSystem != nullptr)
        m_FMODSystem->release();
    m_FMODSystem = nullptr;
    m_Sources.clear();
    m_PausedSources.clear();
    m_Listeners.clear();
    m_ScheduledSources.clear();
    m_ReverbZones.clear();
}

template <class TransferFunction> void AudioManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Volume, "m_Volume", kSimpleEditorMask);
    transfer.Transfer(m_RolloffScale, "Rolloff Scale");
    bool middleSettings = true;
    if constexpr (requires { transfer.GetBuildTarget(); })
    {
        const int platform = transfer.GetBuildTarget().platform;
        middleSettings = platform != kCompactSettingsPlatformA && platform != kCompactSettingsPlatformB;
    }
    if (middleSettings)
    {
        transfer.Transfer(m_SpeedOfSound, "m_SpeedOfSound");
        transfer.Transfer(m_DopplerFactor, "Doppler Factor");
        transfer.Transfer(m_DefaultSpeakerMode, "Default Speaker Mode");
        transfer.Transfer(m_DSPBufferSize, "m_DSPBufferSize");
    }
    transfer.Transfer(m_DisableAudio, "m_DisableAudio");
}

void AudioManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (m_FMODSystem == nullptr)
    {
        InitFMOD();
        m_IsPaused = false;
        if (m_FMODSystem == nullptr)
            return;
    }
    if (m_ActiveSpeakerMode != m_DefaultSpeakerMode)
    {
        ReloadFMODSounds();
        if (m_FMODSystem == nullptr)
            return;
    }
    SetVolume(m_Volume);
    m_FMODSystem->set3DSettings(m_DopplerFactor, 1.0f, m_RolloffScale);
}

void AudioManager::SetVolume(float volume)
{
    m_Volume = volume;
    m_AppliedVolume = volume;
    if (m_ChannelGroup_FX_UseVolume != nullptr)
        m_ChannelGroup_FX_UseVolume->setVolume(volume);
    if (m_ChannelGroup_NoFX_UseVolume != nullptr)
        m_ChannelGroup_NoFX_UseVolume->setVolume(volume);
}

// ---- errors ------------------------------------------------------------------------------------

void AudioManager::StoreLastError(FMOD_RESULT result)
{
    std::lock_guard<std::mutex> guard(m_LastErrorLock);
    m_LastErrorText = FMOD_ErrorString(result);
    m_LastFMODErrorResult = result;
}

std::string AudioManager::GetLastError() const
{
    std::lock_guard<std::mutex> guard(m_LastErrorLock);
    return m_LastErrorText;
}

int AudioManager::GetLastErrorCode() const
{
    std::lock_guard<std::mutex> guard(m_LastErrorLock);
    return m_LastFMODErrorResult;
}

bool AudioManager::ValidateFMODResult(FMOD_RESULT result, const char* prefix)
{
    if (result == FMOD_OK)
        return true;
    StoreLastError(result);
    ErrorString(std::string(prefix) + FMOD_ErrorString(result));
    return false;
}

// ---- start-up ----------------------------------------------------------------------------------

bool AudioManager::InitFMOD()
{
    if (StartFMOD())
        return true;
    // A failed start leaves no groups and a closed kit, so sources and clips get nothing to play.
    ReleaseChannelGroups();
    if (m_FMODSystem != nullptr)
        m_FMODSystem->close();
    return false;
}

void AudioManager::ReleaseChannelGroups()
{
    FMOD::ChannelGroup** groups[] = {&m_ChannelGroup_FX_IgnoreVolume, &m_ChannelGroup_NoFX_IgnoreVolume,
                                     &m_ChannelGroup_FX_UseVolume, &m_ChannelGroup_NoFX_UseVolume};
    for (FMOD::ChannelGroup** group : groups)
    {
        if (*group != nullptr)
            (*group)->release();
        *group = nullptr;
    }
    m_ChannelGroup_FMODMaster = nullptr;
}

bool AudioManager::StartFMOD()
{
    const std::string debugLevel = GetFirstValueForARGV("fmoddebuglevel");
    FMOD::Debug_SetLevel(unsigned(std::atoi(debugLevel.c_str())));
    if (m_FMODSystem == nullptr)
    {
        FMOD::Memory_Initialize(nullptr, 0, &FMODMemoryAlloc, &FMODMemoryRealloc, &FMODMemoryFree, FMOD_MEMORY_ALL);
        if (!ValidateFMODResult(FMOD::System_Create(&m_FMODSystem), kInitializePrefix))
            return false;
    }
    if (!InitNormal())
        return false;
    if (!ValidateFMODResult(m_FMODSystem->setStreamBufferSize(kStreamBufferBytes, FMOD_TIMEUNIT_RAWBYTES),
                            kInitializePrefix))
        return false;
    if (!ValidateFMODResult(m_FMODSystem->setCallback(&F_SystemCallback), "FMOD failed to setup system callbacks ... "))
        return false;
    if (!ValidateFMODResult(m_FMODSystem->set3DRolloffCallback(&AudioSource::rolloffCallback),
                            "FMOD failed to setup channel callbacks ... "))
        return false;

    if (!ValidateFMODResult(m_FMODSystem->getMasterChannelGroup(&m_ChannelGroup_FMODMaster), kChannelGroupsPrefix))
        return false;
    FMOD::ChannelGroup** created[] = {&m_ChannelGroup_FX_IgnoreVolume, &m_ChannelGroup_FX_UseVolume,
                                      &m_ChannelGroup_NoFX_IgnoreVolume, &m_ChannelGroup_NoFX_UseVolume};
    const char* const names[] = {"FX_IgnoreVol", "FX_UseVol", "NoFX_IgnoreVol", "NoFX_UseVol"};
    for (int i = 0; i < 4; ++i)
        if (!ValidateFMODResult(m_FMODSystem->createChannelGroup(names[i], created[i]), kChannelGroupsPrefix))
            return false;
    if (!ValidateFMODResult(m_ChannelGroup_FMODMaster->addGroup(m_ChannelGroup_FX_IgnoreVolume),
                            kChannelGroupsPrefix) ||
        !ValidateFMODResult(m_ChannelGroup_FX_IgnoreVolume->addGroup(m_ChannelGroup_FX_UseVolume),
                            kChannelGroupsPrefix) ||
        !ValidateFMODResult(m_ChannelGroup_FMODMaster->addGroup(m_ChannelGroup_NoFX_IgnoreVolume),
                            kChannelGroupsPrefix) ||
        !ValidateFMODResult(m_ChannelGroup_NoFX_IgnoreVolume->addGroup(m_ChannelGroup_NoFX_UseVolume),
                            kChannelGroupsPrefix))
        return false;
    m_ActiveSpeakerMode = m_DefaultSpeakerMode;
    return true;
}

bool AudioManager::InitNormal()
{
    int drivers = 0;
    if (!ValidateFMODResult(m_FMODSystem->getNumDrivers(&drivers), "FMOD failed to get number of drivers ... "))
        return false;
    if (drivers == 0 || m_DisableAudio)
    {
        if (!ValidateFMODResult(m_FMODSystem->setOutput(FMOD_OUTPUTTYPE_NOSOUND),
                                "FMOD failed to initialize nosound device ... "))
            return false;
    }
    int driver = 0;
    m_FMODSystem->getDriver(&driver);
    FMOD_SPEAKERMODE driverMode = FMOD_SPEAKERMODE_STEREO;
    if (!ValidateFMODResult(m_FMODSystem->getDriverCaps(driver, &m_DriverCaps, nullptr, &driverMode),
                            "FMOD failed to get driver capabilities ... "))
        return false;
    m_DriverSpeakerMode = driverMode;

    // Mode 7 goes to the kit as it is; any other mode above the driver's is lowered to it.
    const int requested = m_DefaultSpeakerMode;
    m_ActiveSpeakerMode =
        (m_DriverSpeakerMode < requested && requested != kSpeakerModePassedUnchanged) ? m_DriverSpeakerMode : requested;
    FMOD_RESULT result = m_FMODSystem->setSpeakerMode(m_ActiveSpeakerMode);
    if (result != FMOD_OK)
    {
        ErrorString("FMOD could not set speaker mode to the one specified in the project settings. Falling back to "
                    "stereo.");
        result = m_FMODSystem->setSpeakerMode(FMOD_SPEAKERMODE_STEREO);
    }
    if (!ValidateFMODResult(result, "FMOD failed to set speaker mode ... "))
        return false;

    const FMOD_INITFLAGS flags = HasARGV("fmodprofiler") ? FMOD_INIT_ENABLE_PROFILE : 0;

    FMOD_IPHONE_EXTRADRIVERDATA session{};
    const PlayerSettings* settings =
        static_cast<const PlayerSettings*>(GetManagerPtrFromContext(ManagerContext::kPlayerSettings));
    const bool recording = settings != nullptr && settings->prepareIOSForRecording;
    const bool overrideIPod = settings != nullptr && settings->overrideIPodMusic;
    session.sessionCategory = recording ? kSessionPlayAndRecord : overrideIPod ? kSessionSoloAmbient : kSessionAmbient;
    session.forceSpeakerOutput = false;
    session.forceMixWithOthers = !overrideIPod;

    if (m_DSPBufferSize != 0 && !ValidateFMODResult(m_FMODSystem->setDSPBufferSize(unsigned(m_DSPBufferSize), 4),
                                                    "FMOD failed to set DSP Buffer size ... "))
        return false;
    return ValidateFMODResult(m_FMODSystem->init(kMaxVirtualChannels, flags, &session), kInitializePrefix);
}

void AudioManager::CloseFMOD()
{
    if (m_FMODSystem != nullptr)
    {
        ForEachLoaded<AudioSource>(ClassID(AudioSource), [](AudioSource& source) { source.Cleanup(); });
        ForEachLoaded<AudioListener>(ClassID(AudioListener), [](AudioListener& listener) { listener.Cleanup(); });
        ForEachLoaded<AudioReverbZone>(ClassID(AudioReverbZone), [](AudioReverbZone& zone) { zone.Cleanup(); });
        ReleaseChannelGroups();
        ForEachLoaded<AudioClip>(ClassID(AudioClip), [](AudioClip& clip) { clip.Cleanup(); });
        m_FMODSystem->close();
    }
    if (m_ScriptBufferManager != nullptr)
        KESTO_DELETE(m_ScriptBufferManager, kMemAudio);
    m_ScriptBufferManager = nullptr;
}

void AudioManager::ReloadFMODSounds()
{
    CloseFMOD();
    InitFMOD();
    ForEachLoaded<AudioClip>(ClassID(AudioClip), [](AudioClip& clip) { clip.Reload(); });
    ForEachLoaded<AudioSource>(ClassID(AudioSource),
                               [](AudioSource& source) { source.AwakeFromLoad(kDefaultAwakeFromLoad); });
    for (ListenerList::Node* node = m_Listeners.begin(); node != m_Listeners.end(); node = node->GetNext())
        node->GetData()->ApplyFilters();
    for (ReverbZoneList::Node* node = m_ReverbZones.begin(); node != m_ReverbZones.end(); node = node->GetNext())
        node->GetData()->Init();
    // The script filters' new units follow their behaviours' enabled flags.
    ForEachLoaded<ZedaDurerurod>(ClassID(ZedaDurerurod), [](ZedaDurerurod& script) {
        if (AudioCustomFilter* filter = script.GetAudioCustomFilter())
            if (FMOD::DSP* dsp = filter->GetOrCreateDSP())
                dsp->setBypass(!script.GetEnabled());
    });
}

// ---- per frame -----------------------------------------------------------------------------------

unsigned long long AudioManager::GetDSPClock() const
{
    if (m_FMODSystem == nullptr)
        return 0;
    unsigned hi = 0, lo = 0;
    m_FMODSystem->getDSPClock(&hi, &lo);
    return JoinClock(hi, lo);
}

void AudioManager::ProcessScheduledSources()
{
    const unsigned long long clock = GetDSPClock();
    for (SourceList::Node* node = m_ScheduledSources.begin(); node != m_ScheduledSources.end();)
    {
        SourceList::Node* next = node->GetNext();
        AudioSource* source = node->GetData();
        const double time = static_cast<AudioScheduledNode*>(node)->time;
        FMOD::Channel* channel = source->GetChannel();
        if (time != 0.0 && channel != nullptr)
        {
            int rate = 0;
            m_FMODSystem->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr);
            // Positive times run on the timeline without the paused stretches; negative ones
            // count from now.
            const unsigned long long start = time > 0.0 ? (unsigned long long)(time * rate) + m_PausedDSPTotal
                                                        : (unsigned long long)(-time * rate) + clock;
            channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, unsigned(start >> 32), unsigned(start & 0xffffffffu));
            source->SetHasScheduledStartDelay(true);
        }
        const bool paused = source->GetPausedFlag() || (m_IsPaused && !source->GetIgnoreListenerPause());
        if (channel != nullptr)
            channel->setPaused(paused);
        AddAudioSource(source, paused);
        node = next;
    }
    m_ScheduledSources.clear();
}

void AudioManager::Update()
{
    if (m_FMODSystem == nullptr)
        return;
    ProcessScheduledSources();
    for (ListenerList::Node* node = m_Listeners.begin(); node != m_Listeners.end(); node = node->GetNext())
        node->GetData()->Update();
    for (SourceList::Node* node = m_Sources.begin(); node != m_Sources.end(); node = node->GetNext())
        node->GetData()->Update();
    for (ReverbZoneList::Node* node = m_ReverbZones.begin(); node != m_ReverbZones.end(); node = node->GetNext())
        node->GetData()->Update();
    m_FMODSystem->update();
}

void AudioManager::FixedUpdate()
{
    if (m_FMODSystem == nullptr)
        return;
    for (ListenerList::Node* node = m_Listeners.begin(); node != m_Listeners.end(); node = node->GetNext())
        node->GetData()->FixedUpdate();
    for (SourceList::Node* node = m_Sources.begin(); node != m_Sources.end(); node = node->GetNext())
        node->GetData()->FixedUpdate();
}

void AudioManager::SetPause(bool pause)
{
    if (m_IsPaused == pause)
        return;
    m_IsPaused = pause;
    const unsigned long long clock = GetDSPClock();
    if (pause)
    {
        m_PauseStartTicks = clock;
        // Each visit may move the source to the paused list: read the next link first.
        for (SourceList::Node* node = m_Sources.begin(); node != m_Sources.end();)
        {
            SourceList::Node* next = node->GetNext();
            AudioSource* source = node->GetData();
            if (source->IsPlaying())
            {
                source->Pause();
                m_PausedSources.push_back(*node);
            }
            source->PauseOneShots();
            node = next;
        }
    }
    else
    {
        const unsigned long long delta = clock - m_PauseStartTicks;
        m_PausedDSPTotal += delta;
        for (SourceList::Node* node = m_PausedSources.begin(); node != m_PausedSources.end();)
        {
            SourceList::Node* next = node->GetNext();
            AudioSource* source = node->GetData();
            source->Play(0.0);
            if (source->HasScheduledStartDelay() || source->HasScheduledEndDelay())
                source->CorrectScheduledTimeAfterUnpause(delta);
            node = next;
        }
        for (SourceList::Node* node = m_Sources.begin(); node != m_Sources.end(); node = node->GetNext())
            node->GetData()->ResumeOneShots();
    }
}

int AudioManager::GetAutomaticUpdateMode(GameObject* go)
{
    const int kFixedStep = 1;
    const int kFrame = 2;
    if (go == nullptr)
        return kFrame;
    for (Transform* t = go->GetTransformPtr(); t != nullptr; t = t->GetParent())
    {
        GameObject* owner = t->GetGameObjectPtr();
        if (owner != nullptr && owner->QueryComponentImplementation(ClassID(Rigidbody)) != nullptr)
            return kFixedStep;
    }
    if (go->GetTransformPtr() == nullptr && go->QueryComponentImplementation(ClassID(Rigidbody)) != nullptr)
        return kFixedStep;
    return kFrame;
}

// ---- registries ----------------------------------------------------------------------------------

void AudioManager::AddAudioSource(AudioSource* source, bool paused)
{
    (paused ? m_PausedSources : m_Sources).push_back(source->GetManagerNode());
}

void AudioManager::RemoveAudioSource(AudioSource* source)
{
    source->GetManagerNode().RemoveFromList();
    source->GetScheduledNode().RemoveFromList();
}

void AudioManager::ScheduleSource(AudioSource* source, double time)
{
    source->GetScheduledNode().time = time;
    m_ScheduledSources.push_back(source->GetScheduledNode());
}

void AudioManager::AddAudioListener(AudioListener* listener)
{
    m_Listeners.push_back(listener->GetNode());
}

void AudioManager::RemoveAudioListener(AudioListener* listener)
{
    listener->GetNode().RemoveFromList();
}

AudioListener* AudioManager::GetAudioListener() const
{
    ListenerList& listeners = const_cast<ListenerList&>(m_Listeners);
    return listeners.empty() ? nullptr : listeners.end()->GetPrev()->GetData();
}

void AudioManager::AddAudioReverbZone(AudioReverbZone* zone)
{
    m_ReverbZones.push_back(zone->GetNode());
}

void AudioManager::RemoveAudioReverbZone(AudioReverbZone* zone)
{
    zone->GetNode().RemoveFromList();
}

void AudioManager::UpdateListener(const Vector3f& position, const Vector3f& velocity, const Vector3f& up,
                                  const Vector3f& forward)
{
    if (m_FMODSystem == nullptr)
        return;
    const FMOD_VECTOR p{position.x, position.y, position.z};
    const FMOD_VECTOR v{velocity.x, velocity.y, velocity.z};
    const FMOD_VECTOR u{up.x, up.y, up.z};
    const FMOD_VECTOR f{forward.x, forward.y, forward.z};
    // The kit takes forward before up; the third argument here is the up vector.
    m_FMODSystem->set3DListenerAttributes(0, &p, &v, &f, &u);
}

// ---- sounds and channels -------------------------------------------------------------------------

FMOD::Sound* AudioManager::CreateFMODSound(const void* nameOrData, FMOD_CREATESOUNDEXINFO exinfo, FMOD_MODE mode,
                                           bool useHardware)
{
    if (m_FMODSystem == nullptr)
        return nullptr;
    const char* name = static_cast<const char*>(nameOrData);
    std::vector<uint16_t> wide;
    if ((mode & (FMOD_OPENUSER | FMOD_OPENMEMORY | FMOD_UNICODE | FMOD_OPENMEMORY_POINT)) == 0)
    {
        // A file path: the kit takes it as UTF-16.
        const std::string utf8(name);
        for (size_t i = 0; i < utf8.size();)
        {
            unsigned char c = (unsigned char)utf8[i];
            uint32_t code;
            int extra;
            if (c < 0x80)
                code = c, extra = 0;
            else if ((c & 0xe0) == 0xc0)
                code = c & 0x1f, extra = 1;
            else if ((c & 0xf0) == 0xe0)
                code = c & 0x0f, extra = 2;
            else
                code = c & 0x07, extra = 3;
            ++i;
            for (int k = 0; k < extra && i < utf8.size(); ++k, ++i)
                code = (code << 6) | ((unsigned char)utf8[i] & 0x3f);
            if (code >= 0x10000)
            {
                code -= 0x10000;
                wide.push_back(uint16_t(0xd800 + (code >> 10)));
                wide.push_back(uint16_t(0xdc00 + (code & 0x3ff)));
            }
            else
                wide.push_back(uint16_t(code));
        }
        wide.push_back(0);
        name = reinterpret_cast<const char*>(wide.data());
        mode |= FMOD_UNICODE;
    }
    if ((mode & FMOD_CREATESTREAM) != 0)
    {
        if (exinfo.suggestedsoundtype == FMOD_SOUND_TYPE_MPEG)
            exinfo.suggestedsoundtype = FMOD_SOUND_TYPE_AUDIOQUEUE;
        exinfo.audioqueuepolicy =
            useHardware ? FMOD_AUDIOQUEUE_CODECPOLICY_DEFAULT : FMOD_AUDIOQUEUE_CODECPOLICY_SOFTWAREONLY;
    }
    FMOD::Sound* sound = nullptr;
    FMOD_RESULT result = m_FMODSystem->createSound(name, mode, &exinfo, &sound);
    if (result == FMOD_ERR_FORMAT)
    {
        exinfo.suggestedsoundtype = FMOD_SOUND_TYPE_MPEG;
        result = m_FMODSystem->createSound(name, mode, &exinfo, &sound);
    }
    if (result != FMOD_OK)
    {
        StoreLastError(result);
        return nullptr;
    }
    sound->setMode(FMOD_LOOP_OFF);
    return sound;
}

FMOD::Sound* AudioManager::CreateFMODSoundFromWWW(WWW* www, bool threeD, FMOD_SOUND_TYPE type, FMOD_SOUND_FORMAT format,
                                                  unsigned frequency, unsigned channels, bool stream, bool compressed,
                                                  AudioClip* owner)
{
    if (m_FMODSystem == nullptr)
        return nullptr;
    FMOD_CREATESOUNDEXINFO exinfo{};
    exinfo.cbsize = sizeof exinfo;
    exinfo.decodebuffersize = kDownloadDecodeBufferSize;
    exinfo.suggestedsoundtype = type;
    exinfo.defaultfrequency = int(frequency);
    exinfo.format = format;
    exinfo.numchannels = int(channels);
    exinfo.userdata = www;
    exinfo.useropen = &AudioClip::WWWOpen;
    exinfo.userclose = &AudioClip::WWWClose;
    exinfo.userread = &AudioClip::WWWRead;
    exinfo.userseek = &AudioClip::WWWSeek;
    (void)owner;
    FMOD_MODE mode = FMOD_SOFTWARE | (threeD ? FMOD_3D : FMOD_2D) |
                     (type == FMOD_SOUND_TYPE_MPEG ? FMOD_MPEGSEARCH : FMOD_IGNORETAGS) | FMOD_3D_CUSTOMROLLOFF |
                     FMOD_LOOP_NORMAL;
    if (type == FMOD_SOUND_TYPE_RAW)
        mode |= FMOD_OPENRAW;
    mode |= stream ? FMOD_CREATESTREAM : compressed ? FMOD_CREATECOMPRESSEDSAMPLE : FMOD_CREATESAMPLE;
    if (type == FMOD_SOUND_TYPE_MPEG && !stream)
        mode |= FMOD_ACCURATETIME;
    FMOD::Sound* sound = nullptr;
    // The download stands for the file name; the file callbacks read from it.
    const FMOD_RESULT result = m_FMODSystem->createSound(reinterpret_cast<const char*>(www), mode, &exinfo, &sound);
    if (result != FMOD_OK)
    {
        StoreLastError(result);
        return nullptr;
    }
    sound->setMode(FMOD_LOOP_OFF);
    return sound;
}

FMOD::Channel* AudioManager::GetFreeFMODChannel(FMOD::Sound* sound, bool paused)
{
    if (m_FMODSystem == nullptr)
        return nullptr;
    FMOD::Channel* channel = nullptr;
    const FMOD_RESULT result =
        m_FMODSystem->playSound(FMOD_CHANNELINDEX(kFreeChannel), sound, paused || m_IsPaused, &channel);
    if (result != FMOD_OK)
    {
        StoreLastError(result);
        return nullptr;
    }
    return channel;
}

// ---- script buffers --------------------------------------------------------------------------------

AudioScriptBufferManager& AudioManager::GetScriptBufferManager()
{
    InitScriptBufferManager();
    return *m_ScriptBufferManager;
}

void AudioManager::InitScriptBufferManager()
{
    if (m_ScriptBufferManager != nullptr)
        return;
    unsigned bufferLength = kAudioKitDefaultBufferLength;
    int outputChannels = 2, maxInputChannels = 2;
    if (m_FMODSystem != nullptr)
    {
        m_FMODSystem->getDSPBufferSize(&bufferLength, nullptr);
        m_FMODSystem->getSoftwareFormat(nullptr, nullptr, &outputChannels, &maxInputChannels, nullptr);
    }
    const unsigned channels = unsigned(std::max(outputChannels, maxInputChannels));
    m_ScriptBufferManager =
        KESTO_NEW(AudioScriptBufferManager, kMemAudio)(kScriptPCMReadLength, bufferLength * channels);
}

AudioScriptBufferManager::AudioScriptBufferManager(unsigned pcmLength, unsigned filterLength)
{
    Init(pcmLength, filterLength);
}

AudioScriptBufferManager::~AudioScriptBufferManager()
{
    if (m_PCMReadHandle != 0)
        scripting_gchandle_free(m_PCMReadHandle);
    if (m_DSPFilterHandle != 0)
        scripting_gchandle_free(m_DSPFilterHandle);
}

namespace
{
ScriptingArray* NewFloatArray(unsigned length)
{
    return scripting_array_new(GetCommonScriptingClasses().floatSingle, sizeof(float), length);
}

void HandOut(ScriptingArray* cached, unsigned cachedLength, unsigned length, ScriptingArray*& out)
{
    if (cached != nullptr && cachedLength == length)
    {
        out = cached;
        return;
    }
    out = NewFloatArray(length);
    if (out == nullptr || cached == nullptr)
        return;
    const unsigned copied = std::min(cachedLength, length);
    if (copied > 0)
        std::memcpy(scripting_array_element_ptr(out, 0, sizeof(float)),
                    scripting_array_element_ptr(cached, 0, sizeof(float)), copied * sizeof(float));
}
} // namespace

void AudioScriptBufferManager::Init(unsigned pcmLength, unsigned filterLength)
{
    if (GetCommonScriptingClasses().floatSingle == nullptr)
        return; // no script runtime loaded: nothing can ask for the arrays
    m_PCMReadArray = NewFloatArray(pcmLength);
    m_PCMReadLength = pcmLength;
    m_PCMReadHandle = scripting_gchandle_new(reinterpret_cast<ScriptingObject*>(m_PCMReadArray));
    m_DSPFilterArray = NewFloatArray(filterLength);
    m_DSPFilterLength = filterLength;
    m_DSPFilterHandle = scripting_gchandle_new(reinterpret_cast<ScriptingObject*>(m_DSPFilterArray));
}

void AudioScriptBufferManager::GetPCMReadArray(unsigned length, ScriptingArray*& array)
{
    HandOut(m_PCMReadArray, m_PCMReadLength, length, array);
}

void AudioScriptBufferManager::GetDSPFilterArray(unsigned length, ScriptingArray*& array)
{
    HandOut(m_DSPFilterArray, m_DSPFilterLength, length, array);
}

// ---- system callback -------------------------------------------------------------------------------

namespace
{
FMOD_RESULT F_SystemCallback(FMOD::System* system, FMOD_SYSTEM_CALLBACKTYPE type, void*, void*)
{
    if (type != FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED)
        return FMOD_OK;
    int drivers = 0;
    FMOD_RESULT result = system->getNumDrivers(&drivers);
    if (result != FMOD_OK)
        return result;
    if (drivers == 0)
        return FMOD_OK;
    result = system->setDriver(0);
    if (result == FMOD_OK)
        return FMOD_OK;
    char message[1024];
    std::snprintf(message, sizeof message,
                  "Default audio device was changed, but the audio system failed to initialize it (%s). This may be "
                  "because the audio device that Kesto was started on and the device switched to have different "
                  "sampling rates or speaker configurations. To get sound back you can either adjust the sampling "
                  "rate on the new device (on Windows using the control panel, on Mac via the Audio MIDI Setup "
                  "application), switch back to the old device or restart Kesto.",
                  FMOD_ErrorString(result));
    ErrorString(message);
    return result;
}
} // namespace

FMOD_RESULT AudioManagerSystemCallbackForTests(FMOD::System* system, int type)
{
    return F_SystemCallback(system, FMOD_SYSTEM_CALLBACKTYPE(type), nullptr, nullptr);
}

AudioManager& GetAudioManager()
{
    return *GetAudioManagerPtr();
}

AudioManager* GetAudioManagerPtr()
{
    return static_cast<AudioManager*>(GetManagerPtrFromContext(ManagerContext::kAudioManager));
}
