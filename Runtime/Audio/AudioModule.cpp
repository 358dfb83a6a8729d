#include "Runtime/Audio/AudioModule.h"

#include "Runtime/Allocator/MemoryMacros.h"

AudioModule* CreateAudioModule()
{
    return KESTO_NEW(AudioModule, kMemAudio)();
}
