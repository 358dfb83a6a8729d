/*
 * Declares the native side of KestoEngine.Object: comparing, copying, destroying, finding and
 * naming engine objects on behalf of script. Objects, strings and arrays cross as Brask pointers,
 * and vectors and rotations by address, so forward declarations are enough here.
 * RegisterObjectInternalCalls ties the functions to their script names, which script calls depend
 * on.
 */
#pragma once
// Native bodies of KestoEngine.Object (registered by RegisterObjectInternalCalls).
#include "stand-ins/brask/BraskApi.h"

class Vector3f;
class Quaternionf;

bool Object_CUSTOM_CompareBaseObjectsInternal(BraskObject* lhs, BraskObject* rhs);
BraskObject* Object_CUSTOM_Internal_CloneSingle(BraskObject* data);
BraskObject* Object_CUSTOM_INTERNAL_CALL_Internal_InstantiateSingle(BraskObject* data, const Vector3f* position,
                                                                    const Quaternionf* rotation);
void Object_CUSTOM_Destroy(BraskObject* object, float delay);
void Object_CUSTOM_DestroyImmediate(BraskObject* object, bool allowDestroyingAssets);
BraskArray* Object_CUSTOM_FindObjectsOfType(BraskObject* type);
BraskString* Object_Get_Custom_PropName(BraskObject* self);
void Object_Set_Custom_PropName(BraskObject* self, BraskString* value);
void Object_CUSTOM_DontDestroyOnLoad(BraskObject* target);
void Object_Set_Custom_PropHideFlags(BraskObject* self, int value);
BraskString* Object_CUSTOM_ToString(BraskObject* self);

void RegisterObjectInternalCalls();
