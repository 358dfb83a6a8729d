/*
 * Puts the engine's audio calls behind one module object that holds no state in the code here.
 * Pause, frame, fixed-step and load calls go on to the audio manager and do nothing while there is
 * none, and video texture calls go to static functions of the texture class. Clips for downloads
 * are built here and handed out only once their data has been accepted. Script behaviours reach
 * their custom filters through a table of callbacks, which looks the module up again on each call.
 */
#include "Runtime/Audio/AudioModule.h"

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Export/WWW/WWW.h"
#include "Runtime/File/PathNameUtility.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Video/BaseVideoTexture.h"

AudioModule* CreateAudioModule()
{
    return KESTO_NEW(AudioModule, kMemAudio)();
}

void AudioModule::SetPause(bool pause)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetPause(pause);
}

void AudioModule::FixedUpdate()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->FixedUpdate();
}

void AudioModule::Update()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->Update();
}

void AudioModule::StopVideoTextures()
{
    BaseVideoTexture::StopVideoTextures();
}

void AudioModule::UpdateVideoTextures()
{
    BaseVideoTexture::UpdateVideoTextures();
}

void AudioModule::PauseVideoTextures()
{
    BaseVideoTexture::PauseVideoTextures();
}

namespace
{
AudioClip* NewClip()
{
    AudioClip* clip = static_cast<AudioClip*>(Object::Produce(ClassID(AudioClip)));
    clip->Reset();
    return clip;
}
} // namespace

AudioClip* AudioModule::CreateAudioClipFromWWW(WWW& www, bool threeD, bool stream, bool compressed,
                                               FMOD_SOUND_TYPE type)
{
    // The 3D flag is set before the stream is opened. If opening fails, the half-built clip is
    // destroyed here, so the caller gets either an initialised clip or null and has nothing to
    // clean up.
    AudioClip* clip = NewClip();
    clip->Set3D(threeD);
    if (!clip->InitStream(&www, nullptr, stream, compressed, type))
    {
        DestroySingleObject(clip);
        return nullptr;
    }
    return clip;
}

AudioClip* AudioModule::CreateAudioClipOGGFromWWW(WWW& www)
{
    AudioClip* clip = NewClip();
    // The clip is named after the end of the URL: one ending in music/theme.ogg gives theme.ogg.
    clip->SetName(GetLastPathNameComponent(www.GetUrl()).c_str());
    if (!clip->SetAudioData(www.GetData(), www.GetSize(), false, false, AudioClip::kCompressedInMemory, false,
                            FMOD_SOUND_TYPE_OGGVORBIS, FMOD_SOUND_FORMAT_PCM16))
    {
        DestroySingleObject(clip);
        return nullptr;
    }
    return clip;
}

bool AudioModule::IsFormatSupportedByPlatform(const char* type)
{
    // The null test must come first; a null type counts as unsupported and is not passed on.
    return type != nullptr && AudioClip::IsFormatSupportedByPlatform(type);
}

AudioCustomFilter* AudioModule::CreateAudioCustomFilter(ZedaDurerurod* behaviour)
{
    return KESTO_NEW(AudioCustomFilter, kMemAudio)(behaviour);
}

FMOD::DSP* AudioModule::GetOrCreateDSPFromCustomFilter(AudioCustomFilter* filter)
{
    return filter != nullptr ? filter->GetOrCreateDSP() : nullptr;
}

FMOD::DSP* AudioModule::GetDSPFromAudioCustomFilter(AudioCustomFilter* filter)
{
    return filter != nullptr ? filter->GetDSP() : nullptr;
}

namespace
{
IAudio* Module()
{
    return GetIAudio();
}
// AudioDSP is the script side's name for the kit's DSP pointer. These two casts only relabel the
// address, so null stays null, and a pointer must come back through the matching cast before use.
FMOD::DSP* AsDSP(AudioDSP* dsp)
{
    return reinterpret_cast<FMOD::DSP*>(dsp);
}
AudioDSP* FromDSP(FMOD::DSP* dsp)
{
    return reinterpret_cast<AudioDSP*>(dsp);
}
} // namespace

void InstallAudioScriptServices()
{
    // Works on a copy of the current table, so entries not assigned below keep their values when
    // it is written back.
    ZedaDurerurodServices services = GetZedaDurerurodServices();
    services.createAudioCustomFilter = [](ZedaDurerurod& behaviour) {
        return Module() != nullptr ? Module()->CreateAudioCustomFilter(&behaviour) : nullptr;
    };
    // Needs no module, so a filter can still be deleted when there is none. The label must match
    // the one used in CreateAudioCustomFilter.
    services.deleteAudioCustomFilter = [](AudioCustomFilter* filter) { KESTO_DELETE(filter, kMemAudio); };
    services.getOrCreateDSPFromCustomFilter = [](AudioCustomFilter* filter) {
        return Module() != nullptr ? FromDSP(Module()->GetOrCreateDSPFromCustomFilter(filter)) : nullptr;
    };
    services.getDSPFromCustomFilter = [](AudioCustomFilter* filter) {
        return Module() != nullptr ? FromDSP(Module()->GetDSPFromAudioCustomFilter(filter)) : nullptr;
    };
    services.setBypassOnDSP = [](AudioDSP* dsp, bool bypass) {
        if (Module() != nullptr)
            Module()->SetBypassOnDSP(AsDSP(dsp), bypass);
    };
    SetZedaDurerurodServices(&services);
}

void AudioModule::SetBypassOnDSP(FMOD::DSP* dsp, bool bypass)
{
    if (dsp != nullptr)
        dsp->setBypass(bypass);
}

void AudioModule::AudioManagerAwakeFromLoad(AwakeFromLoadMode mode)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AwakeFromLoad(mode);
}
