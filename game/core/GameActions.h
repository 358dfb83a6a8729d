#pragma once
// Delegates of the game layer that carry arguments: Action<string> (a completion told the file
// name it finished), Action<string, AudioClip> (a sound load handing over its clip) and
// Action<GameObject> (a list wiring up each item object it makes) and Action<int> (a carousel
// telling its current index).
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class AudioClip;
class GameObject;
} // namespace KestoEngine

namespace game
{
// System.Action<string>.
class StringAction : public System::MulticastDelegate
{
    BRASK_CLASS(StringAction, System::MulticastDelegate)
public:
    void Invoke(brask::String* value);
    // A delegate calling the named one-argument method of `target`.
    static StringAction* Create(brask::Object* target, const char* methodName);
};

// System.Action<string, AudioClip>.
class StringAudioClipAction : public System::MulticastDelegate
{
    BRASK_CLASS(StringAudioClipAction, System::MulticastDelegate)
public:
    void Invoke(brask::String* name, KestoEngine::AudioClip* clip);
    // A delegate calling the named two-argument method of `target`.
    static StringAudioClipAction* Create(brask::Object* target, const char* methodName);
};

// System.Action<GameObject>.
class GameObjectAction : public System::MulticastDelegate
{
    BRASK_CLASS(GameObjectAction, System::MulticastDelegate)
public:
    void Invoke(KestoEngine::GameObject* go);
    // A delegate calling the named one-argument method of `target`.
    static GameObjectAction* Create(brask::Object* target, const char* methodName);
};

// System.Action<int>.
class IntAction : public System::MulticastDelegate
{
    BRASK_CLASS(IntAction, System::MulticastDelegate)
public:
    void Invoke(int32_t value);
    // A delegate calling the named one-argument method of `target`.
    static IntAction* Create(brask::Object* target, const char* methodName);
};
} // namespace game
