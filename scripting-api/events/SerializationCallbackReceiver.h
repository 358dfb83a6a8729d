#pragma once
// KestoEngine.ISerializationCallbackReceiver: the two hooks the engine's script-field
// serialization calls on an object before writing it and after reading it.
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class ISerializationCallbackReceiver : public brask::Object
{
    BRASK_CLASS(ISerializationCallbackReceiver, brask::Object)
};
} // namespace KestoEngine
