/*
 * Builds and reads script arrays for the native bodies and fills script lists in place. New arrays
 * mostly go through scripting_array_new, which settles the length, and object elements are written
 * through one setter that computes the slot address. No index is checked here, so callers must
 * stay within GetScriptingArraySize.
 */
#include "scripting-api/bindings/ScriptingArrays.h"

#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/BraskArrayCopy.h"

int GetScriptingArraySize(BraskArray* array)
{
    return array ? static_cast<int>(brask_array_length(array)) : 0;
}

BraskArray* scripting_array_new(BraskClass* elementClass, int, int count)
{
    // A negative count becomes 0 before the cast, since -1 as an unsigned length would ask for an
    // enormous array.
    return brask_array_new(elementClass, static_cast<uintptr_t>(count < 0 ? 0 : count));
}

namespace Scripting
{
void SetScriptingArrayObjectElementImpl(BraskArray* array, int index, BraskObject* object)
{
    *reinterpret_cast<BraskObject**>(scripting_array_element_ptr(array, index, sizeof(BraskObject*))) = object;
}

BraskString* GetScriptingArrayStringElementNoRefImpl(BraskArray* array, int index)
{
    return *reinterpret_cast<BraskString**>(scripting_array_element_ptr(array, index, sizeof(BraskObject*)));
}

BraskArray* CreateScriptingArrayFromScriptingObjects(BraskObject* const* objects, int count, BraskClass* elementClass)
{
    BraskArray* array = scripting_array_new(elementClass, sizeof(BraskObject*), count);
    for (int i = 0; i < count; ++i)
        SetScriptingArrayObjectElementImpl(array, i, objects[i]);
    return array;
}

BraskArray* CreateScriptingByteArray(const void* bytes, int size)
{
    // Written once: a downloaded body of megabytes is not cleared before it is copied in.
    if (size > 0 && bytes != nullptr)
        return brask_array_new_copy(brask::ClassOf<uint8_t>(), bytes, static_cast<uintptr_t>(size));
    // Reached for an empty or negative size, which gives a zero-length array, and for null bytes,
    // which gives `size` elements with nothing copied in.
    return scripting_array_new(brask::ClassOf<uint8_t>(), 1, size);
}

void FillResultList(BraskObject* list, BraskObject* const* objects, int count)
{
    BraskClass* listClass = brask_object_get_class(list);
    BraskClassField* itemsField = brask_class_get_field_from_name(listClass, "_items");
    BraskClassField* sizeField = brask_class_get_field_from_name(listClass, "_size");
    BraskClassField* versionField = brask_class_get_field_from_name(listClass, "_version");
    BraskArray* items = nullptr;
    brask_field_get_value(list, itemsField, &items);
    // A longer array is kept, so a list reused for similar searches does not allocate each time.
    if (items == nullptr || GetScriptingArraySize(items) < count)
    {
        BraskClass* elementClass = brask_class_get_generic_argument(listClass, 0);
        items = scripting_array_new(elementClass, sizeof(BraskObject*), count);
        brask_field_set_value(list, itemsField, &items);
    }
    const int length = GetScriptingArraySize(items);
    // Runs over the whole array, not just `count`: with 8 slots and 3 objects, slots 3 to 7 become
    // null, so the list does not keep old objects reachable for the collector.
    for (int i = 0; i < length; ++i)
        SetScriptingArrayObjectElementImpl(items, i, i < count ? objects[i] : nullptr);
    int32_t size = count;
    brask_field_set_value(list, sizeField, &size);
    int32_t version = 0;
    brask_field_get_value(list, versionField, &version);
    // List<T> enumerators compare this number, so a loop running over the list notices that its
    // content changed.
    ++version;
    brask_field_set_value(list, versionField, &version);
}
} // namespace Scripting
