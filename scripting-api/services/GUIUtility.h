#pragma once
// KestoEngine.GUIUtility, as far as scripts reach it here: the system copy buffer, a non-public
// static property that the toolkit finds by name. Its accessors are internal calls whose bodies
// live with the engine's copy buffer (scripting-api/application).
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GUIUtility : public brask::Object
{
    BRASK_CLASS(GUIUtility, brask::Object)
public:
    static brask::String* get_systemCopyBuffer();
    static void set_systemCopyBuffer(brask::String* value);
};
} // namespace KestoEngine
