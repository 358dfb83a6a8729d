#pragma once
// The script class of a C++ script class (one declared with BRASK_CLASS) as the engine's scripting
// layer names it: the engine sees the runtime's classes only as opaque ScriptingClass pointers.
struct ScriptingClass;

template <class T> inline ScriptingClass* ScriptClassOf()
{
    return reinterpret_cast<ScriptingClass*>(T::StaticClass());
}
