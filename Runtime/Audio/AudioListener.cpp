#include "Runtime/Audio/AudioListener.h"

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h" // CalcInvDeltaTime

IMPLEMENT_CLASS_HAS_INIT(AudioListener)

namespace
{
void HandleDidAddComponent(void* receiver, int, MessageData&)
{
    static_cast<AudioListener*>(receiver)->ApplyFilters();
}
} // namespace

void AudioListener::InitializeClass()
{
    GameObject::RegisterMessageHandler(ClassID(AudioListener), kDidAddComponent, &HandleDidAddComponent, 0);
}

AudioListener::~AudioListener()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioListener(this);
    m_Node.RemoveFromList();
}

Vector3f AudioListener::CurrentPosition() const
{
    const GameObject* go = GetGameObjectPtr();
    const Transform* transform = go != nullptr ? go->GetTransformPtr() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f();
}

void AudioListener::AddToManager()
{
    // The first update then measures the velocity from where the listener was registered.
    m_Position = CurrentPosition();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddAudioListener(this);
    ApplyFilters();
}

void AudioListener::ApplyFilters()
{
    AudioManager* manager = GetAudioManagerPtr();
    FMOD::ChannelGroup* group = manager != nullptr ? manager->GetChannelGroup_FX_IgnoreVolume() : nullptr;
    if (group == nullptr)
        return;
    std::vector<FMOD::DSP*> dsps;
    CollectFilterDSPs(GetGameObjectPtr(), dsps, true);
    // A failure is reported and the next unit is routed all the same.
    for (FMOD::DSP* dsp : dsps)
    {
        if (FMOD_RESULT result = dsp->remove(); result != FMOD_OK)
            ErrorString(FMOD_ErrorString(result));
        if (FMOD_RESULT result = group->addDSP(dsp, nullptr); result != FMOD_OK)
            ErrorString(FMOD_ErrorString(result));
    }
}

void AudioListener::Cleanup()
{
    CleanupFilterComponents(GetGameObjectPtr());
}

void AudioListener::RemoveFromManager()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioListener(this);
}

void AudioListener::Update()
{
    // The mode is decided once: a listener moved under a rigid body later keeps it.
    if (m_UpdateMode == 0)
        m_UpdateMode = AudioManager::GetAutomaticUpdateMode(GetGameObjectPtr());
    if (m_UpdateMode == 2)
        DoUpdate();
}

void AudioListener::FixedUpdate()
{
    if (m_UpdateMode == 0)
        m_UpdateMode = AudioManager::GetAutomaticUpdateMode(GetGameObjectPtr());
    if (m_UpdateMode == 1)
        DoUpdate();
}

void AudioListener::DoUpdate()
{
    GameObject* go = GetGameObjectPtr();
    const Transform* transform = go != nullptr ? go->GetTransformPtr() : nullptr;
    // Without a transform there is nothing to hand over; the stored position stays.
    if (transform == nullptr)
        return;
    const Vector3f position = transform->GetPosition();
    const TimeManager* time = GetTimeManagerPtr();
    const float inverseDelta = time != nullptr ? CalcInvDeltaTime(time->GetDeltaTime()) : 1.0F;
    const Vector3f velocity = (position - m_Position) * inverseDelta;
    const Vector3f up = NormalizeSafe(transform->TransformDirection(Vector3f(0.0F, 1.0F, 0.0F)));
    const Vector3f forward = NormalizeSafe(transform->TransformDirection(Vector3f(0.0F, 0.0F, 1.0F)));
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->UpdateListener(position, velocity, up, forward);
    m_Position = position;
}
