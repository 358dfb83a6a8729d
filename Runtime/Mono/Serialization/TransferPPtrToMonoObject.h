#pragma once
// Turns a stored engine-object reference (an instance id) into the script object that stands for
// the referenced engine object, as script fields receive it when they are read or remapped.
#include "Runtime/Scripting/Backend/Brask/ScriptingBackendApi_Brask.h"
#include "Runtime/Serialize/SerializationMetaFlags.h"

// Data to create a null wrapper for a missing reference; script-field collections pass none.
struct DataToCreateNullWrapper;

// The script object of the engine object with that id, or null. When `klass` is given, an object
// whose script class is neither `klass` nor derived from it is refused (null): a field's declared
// class bounds what it may hold.
ScriptingObject* TransferPPtrToMonoObject(int instanceID, ScriptingClass* klass,
                                          DataToCreateNullWrapper* nullWrapperData, TransferInstructionFlags flags);

// Without the loading-thread flag: the script object of the id through the registry (null for 0).
// With it: null for 0; else the object is looked up under the object-creation lock, read on the
// loading thread when it is not loaded yet, and its script object is returned (null when neither
// found nor read).
ScriptingObject* TransferPPtrToMonoObjectUnChecked(int instanceID, TransferInstructionFlags flags);
