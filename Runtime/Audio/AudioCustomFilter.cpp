/*
 * Passes blocks of audio from an FMOD unit through a script method and back. Init makes the unit
 * with this object as its user data, which is how the static read callback finds the filter and
 * its owner. The callback copies the block into a script array, invokes the owner's method and
 * copies the array out again. It can run off the main thread, so it joins that thread to the
 * script runtime for the call.
 */
#include "Runtime/Audio/AudioCustomFilter.h"

#include <cstring>

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"

AudioCustomFilter::AudioCustomFilter(ZedaDurerurod* owner) : m_Owner(owner)
{
    Init();
}

AudioCustomFilter::~AudioCustomFilter()
{
    Cleanup();
}

void AudioCustomFilter::Init()
{
    if (m_DSP == nullptr)
    {
        AudioManager* manager = GetAudioManagerPtr();
        FMOD::System* system = manager != nullptr ? manager->GetFMODSystem() : nullptr;
        if (system != nullptr)
        {
            FMOD_DSP_DESCRIPTION description;
            // Zeroed first, so each callback that is not set below is null and FMOD skips it.
            std::memset(&description, 0, sizeof description);
            description.read = &AudioCustomFilter::readCallback;
            description.userdata = this;
            FMOD::DSP* dsp = nullptr;
            if (FMOD_RESULT result = system->createDSP(&description, &dsp); result != FMOD_OK)
                ErrorString(FMOD_ErrorString(result));
            else
            {
                m_DSP = dsp;
                m_DSP->setBypass(true);
            }
        }
    }
    // Fetched here for the read callback, which needs the domain to attach a foreign thread.
    m_Domain = scripting_domain_get();
}

FMOD::DSP* AudioCustomFilter::GetOrCreateDSP()
{
    if (m_DSP == nullptr)
        Init();
    return m_DSP;
}

void AudioCustomFilter::Cleanup()
{
    if (m_DSP == nullptr)
        return;
    // The source must stop before the release, or it would go on playing a unit that no longer
    // exists.
    if (m_PlayingSource != nullptr)
        m_PlayingSource->Stop(true);
    m_PlayingSource = nullptr;
    if (FMOD_RESULT result = m_DSP->release(); result != FMOD_OK)
        ErrorString(FMOD_ErrorString(result));
    m_DSP = nullptr;
}

FMOD_RESULT AudioCustomFilter::readCallback(FMOD_DSP_STATE* state, float* inBuffer, float* outBuffer, unsigned length,
                                            int inChannels, int)
{
    void* userData = nullptr;
    if (state == nullptr || state->instance == nullptr || state->instance->getUserData(&userData) != FMOD_OK)
        return FMOD_OK;
    AudioCustomFilter* filter = static_cast<AudioCustomFilter*>(userData);
    if (filter == nullptr || filter->m_Owner == nullptr || !filter->m_Owner->GetEnabled())
        return FMOD_OK;
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return FMOD_OK;

    // The kit runs callbacks in the thread that updates it; another thread joins the script
    // runtime for the call.
    ScriptingThread* attached =
        Thread::CurrentThreadIsMainThread() ? nullptr : scripting_thread_attach(filter->m_Domain);

    // The length counts samples per channel, and the channels are interleaved: 1024 samples in 2
    // channels make 2048 floats. A channel count of 0 or less gives 0, and nothing is copied.
    const unsigned n = length * unsigned(inChannels > 0 ? inChannels : 0);
    ScriptingArray* array = nullptr;
    manager->GetScriptBufferManager().GetDSPFilterArray(n, array);
    ZedaDurerurod& owner = *filter->m_Owner;
    if (array != nullptr)
    {
        float* samples = static_cast<float*>(scripting_array_element_ptr(array, 0, sizeof(float)));
        if (n > 0)
            std::memcpy(samples, inBuffer, n * sizeof(float));
        if (ScriptingObject* instance = owner.GetInstance())
        {
            ScriptingInvocation invocation(owner.GetMethod(MonoScriptCache::kAudioFilterRead));
            invocation.object = instance;
            invocation.logContext = owner.GetInstanceID();
            invocation.AddArray(array);
            invocation.AddInt(inChannels);
            ScriptingException* exception = nullptr;
            invocation.Invoke(&exception);
            // A raising method leaves the block as the kit handed it.
            if (exception == nullptr && n > 0)
                std::memcpy(outBuffer, samples, n * sizeof(float));
        }
    }
    // Undoes just an attach made by this call. Code added after the attach must reach this point
    // rather than return early, or the thread would stay attached.
    if (attached != nullptr)
        scripting_thread_detach(attached);
    return FMOD_OK;
}
