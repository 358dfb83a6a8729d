#pragma once
// KestoEngine.AudioSource and KestoEngine.AudioListener: the script handles of the engine's audio
// source and listener. The source's members so far are its volume and its loop switch; their
// bodies are the engine source's (a volume is clamped to 0..1 and reaches every playing channel).
#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class AudioSource : public Behaviour
{
    BRASK_CLASS(AudioSource, Behaviour)
public:
    float get_volume();
    void set_volume(float value);
    bool get_loop();
    void set_loop(bool value);
};

class AudioListener : public Behaviour
{
    BRASK_CLASS(AudioListener, Behaviour)
};

// The native bodies of the internal calls (before the runtime starts), and the classes above under
// their engine class ids (once it runs). The player's scripting start-up calls both.
void RegisterAudioInternalCalls();
void RegisterAudioScriptingClasses();
} // namespace KestoEngine
