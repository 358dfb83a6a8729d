#pragma once
// Delegates of the game layer that carry arguments: Action<string> (a completion told the file
// name it finished).
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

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
} // namespace game
