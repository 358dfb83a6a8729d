#pragma once
// Script arrays crossing the boundary: sizes, element addresses, new arrays, object elements,
// string elements, and result lists (System.Collections.Generic.List<T> filled in place).
#include <cstdint>
#include <string>

#include "stand-ins/brask/BraskApi.h"

int GetScriptingArraySize(BraskArray* array);
inline char* scripting_array_element_ptr(BraskArray* array, int index, int elementSize)
{
    return brask_array_addr_with_size(array, elementSize, static_cast<uintptr_t>(index));
}
BraskArray* scripting_array_new(BraskClass* elementClass, int elementSize, int count);

namespace Scripting
{
void SetScriptingArrayObjectElementImpl(BraskArray* array, int index, BraskObject* object);
BraskString* GetScriptingArrayStringElementNoRefImpl(BraskArray* array, int index);
BraskArray* CreateScriptingArrayFromScriptingObjects(BraskObject* const* objects, int count, BraskClass* elementClass);
// A byte array of System.Byte holding a copy of `size` bytes.
BraskArray* CreateScriptingByteArray(const void* bytes, int size);

// Writes `count` objects into a result list (a List<T> passed as object): its item array is
// reused when long enough (elements behind the result become null), else replaced by a new
// array of exactly `count` elements of the list's element type; then its count is set to `count`
// and its version incremented.
void FillResultList(BraskObject* list, BraskObject* const* objects, int count);
} // namespace Scripting
