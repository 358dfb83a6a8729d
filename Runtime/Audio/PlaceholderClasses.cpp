/*
 * Enters the audio module in the module table and puts its module object in place.
 * RegisterModule_Audio stores two callbacks in a record and passes that record to
 * RegisterModuleInfo; the class registrations run when the class callback is called, not at that
 * point. After that it swaps the module object and installs the script services.
 */
#include "Runtime/Audio/PlaceholderClasses.h"
#include "PlatformDependent/iPhonePlayer/ModuleSupport/WebCamTexture.h"
#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Modules/ModuleRegistration.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioSource.h"

IMPLEMENT_ABSTRACT_CLASS(AudioBehaviour)

void RegisterAudioClasses(ClassRegistrationContext&)
{
    RegisterClass_AudioManager();
    RegisterClass_AudioListener();
    RegisterClass_AudioSource();
    RegisterClass_AudioClip();
    RegisterClass_AudioBehaviour();
    RegisterClass_AudioReverbFilter();
    RegisterClass_AudioHighPassFilter();
    RegisterClass_AudioChorusFilter();
    RegisterClass_AudioReverbZone();
    RegisterClass_AudioEchoFilter();
    RegisterClass_AudioLowPassFilter();
    RegisterClass_AudioDistortionFilter();
    RegisterClass_AudioFilter();
    RegisterClass_WebCamTexture();
}

void RegisterAudioICallModule() {}

void RegisterModule_Audio()
{
    ModuleRegistrationInfo info;
    info.registerClassesCallback = &RegisterAudioClasses;
    info.registerIcallsCallback = &RegisterAudioICallModule;
    RegisterModuleInfo(info);
    // A second registration (tests re-registering the modules) replaces the earlier module object.
    AudioModule* previous = static_cast<AudioModule*>(GetIAudio());
    // The new module is set before the earlier one is deleted, so GetIAudio() does not hand out a
    // deleted object in between.
    SetIAudio(CreateAudioModule());
    KESTO_DELETE(previous, kMemAudio);
    InstallAudioScriptServices();
}
