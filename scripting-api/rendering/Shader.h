#pragma once
// KestoEngine.Shader: the script handle of a shader, found by name; the global shader level of
// detail; and material property ids (the same name gives the same id within one run; ids are
// never stored).
#include "scripting-api/core/Object.h"

namespace KestoEngine
{
class Shader : public Object
{
    BRASK_CLASS(Shader, Object)
public:
    // The loaded shader of that name (a legacy name is mapped to its current one); null when none.
    static Shader* Find(brask::String* name);
    static void set_globalMaximumLOD(int32_t value);
    // The property id of the name; -1 for null.
    static int32_t PropertyToID(brask::String* name);
};
} // namespace KestoEngine
