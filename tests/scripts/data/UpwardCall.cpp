// A call from the graphics library up into the engine start-up (Misc, which builds on graphics),
// added to the graphics library by the symbol check's own test (the object is never linked into
// anything).
#include "Runtime/Misc/EngineInitialization.h"

bool KestoUpwardCallFixture()
{
    return InitializeEngineGraphics();
}
