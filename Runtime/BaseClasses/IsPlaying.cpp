/*
 * Answers that the world is playing, unconditionally and without reading any state.
 */
#include "Runtime/BaseClasses/IsPlaying.h"

bool IsWorldPlaying()
{
    return true;
}
