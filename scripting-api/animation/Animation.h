#pragma once
// KestoEngine.Animation, as far as scripts ask it here: whether it plays.
#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class Animation : public Behaviour
{
    BRASK_CLASS(Animation, Behaviour)
public:
    bool get_isPlaying();
};

// The native bodies of the internal calls above (before the runtime starts), and the class under
// its engine class id (once it runs).
void RegisterAnimationInternalCalls();
void RegisterAnimationScriptingClasses();
} // namespace KestoEngine
