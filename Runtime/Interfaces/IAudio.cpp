#include "Runtime/Interfaces/IAudio.h"

namespace
{
IAudio* gAudio = nullptr;
}

IAudio* GetIAudio()
{
    return gAudio;
}
void SetIAudio(IAudio* audio)
{
    gAudio = audio;
}
