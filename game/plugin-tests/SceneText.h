#pragma once
// What the test scenes share: script texts to and from UTF-8, the log line, and the keeping of a
// component that one scene makes for the whole application (the first copy survives scene loads,
// later copies destroy themselves).
#include <string>

#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Debug.h"
#include "stand-ins/brask/Brask.h"

namespace game::scenetext
{
inline brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

inline std::string U(brask::String* text)
{
    return text != nullptr ? text->ToUTF8() : std::string();
}

inline void Log(const std::string& line)
{
    KestoEngine::Debug::Log(S(line));
}

inline const char* Flag(bool value)
{
    return value ? "True" : "False";
}

// Keeps `self` as the application's one instance in `slot`; false (and `self`'s object destroyed)
// when another is kept already.
template <class T> bool KeepFirst(brask::StaticRef<T>& slot, T* self)
{
    if (slot != nullptr && slot.Get() != self)
    {
        KestoEngine::Object::Destroy(reinterpret_cast<KestoEngine::Object*>(self->get_gameObject()));
        return false;
    }
    slot = self;
    KestoEngine::Object::DontDestroyOnLoad(reinterpret_cast<KestoEngine::Object*>(self->get_gameObject()));
    return true;
}
} // namespace game::scenetext
