#pragma once
// Type trees of script fields: the ProxyTransfer operations that describe each field kind (see
// GetTypeTreeOperation in SerializationCommands.h) and the type name of engine-object references.
#include <string>

#include "Runtime/Scripting/Backend/Brask/ScriptingBackendApi_Brask.h"

// "PPtr<$" + the class's name + ">". The text is built at its full length: a class name of any
// length is neither cut nor written past a buffer.
std::string CalculateMonoPPtrTypeString(ScriptingClass* klass);
