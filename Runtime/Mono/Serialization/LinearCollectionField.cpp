/*
 * Locates the script array behind a collection field and reads or replaces it. A constructor
 * settles which object holds the array slot: the field's owner for an array, the list object for a
 * list. GetArray and SetArray then use that object and offset in the same way and differ only in
 * where the count lives. Changes to a list end with SetArray, since a list constructed for a null
 * field stays unreachable from the owner until then.
 */
#include "Runtime/Mono/Serialization/LinearCollectionField.h"

#include "Runtime/Scripting/BraskUtility.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "stand-ins/brask/BraskApi.h"

namespace
{
// Returns a reference, so callers can both read the field and assign to it. The owner must have
// data; the callers here test that first.
ScriptingObject*& ObjectSlot(const GeneralMonoObject& owner, int32_t offset)
{
    return *reinterpret_cast<ScriptingObject**>(owner.FieldAddress(offset));
}
} // namespace

ScriptingObject* CreateConstructedScriptObject(ScriptingClass* klass)
{
    ScriptingObject* object =
        reinterpret_cast<ScriptingObject*>(brask_object_new(reinterpret_cast<BraskClass*>(klass)));
    Scripting::RuntimeObjectInitLogException(object);
    return object;
}

GeneralMonoObject GetOrCreateObjectStoredInField(ScriptingField* field, const GeneralMonoObject& owner, bool store)
{
    CountSerializationReflectionCall();
    return GetOrCreateObjectStoredInField(scripting_field_get_offset(field),
                                          scripting_class_from_type(scripting_field_get_type(field)), owner, store);
}

GeneralMonoObject GetOrCreateObjectStoredInField(int32_t offset, ScriptingClass* declaredClass,
                                                 const GeneralMonoObject& owner, bool store)
{
    GeneralMonoObject result;
    result.isObject = true;
    if (owner.data == nullptr)
        return result;
    ScriptingObject*& slot = ObjectSlot(owner, offset);
    ScriptingObject* object = slot;
    if (object == nullptr)
    {
        object = CreateConstructedScriptObject(declaredClass);
        if (store)
            slot = object;
    }
    result.data = object;
    result.klass = declaredClass;
    return result;
}

LinearCollectionField::LinearCollectionField(const GeneralMonoObject& owner, ScriptingField* field)
{
    CountSerializationReflectionCall();
    ScriptingType* type = scripting_field_get_type(field);
    m_IsArray = scripting_type_get_type(type) == kScriptTypeSZArray;
    if (m_IsArray)
    {
        m_ArrayField = field;
        m_ArrayOwner = owner;
    }
    else
    {
        // Two offsets are in play for a list: m_ArrayFieldOffset counts from the list object,
        // m_ListFieldOffset from the object that owns the list.
        ScriptingClass* listClass = scripting_class_from_type(type);
        m_ArrayField = Scripting::BackingArrayFieldForListOfT(listClass);
        m_ArrayOwner = GetOrCreateObjectStoredInField(field, owner, false);
        m_ListField = field;
        m_ListFieldOffset = scripting_field_get_offset(field);
        m_ListOwner = owner;
    }
    // A list class without a backing array field leaves the element class null; GetArray then
    // reports no array and SetArray does nothing.
    if (m_ArrayField != nullptr)
    {
        m_ArrayFieldOffset = scripting_field_get_offset(m_ArrayField);
        // Both kinds take the element class from the array field: an int[] field and the item
        // array of a List<int> both give int.
        m_ElementClass = scripting_type_get_class_or_element_class(scripting_field_get_type(m_ArrayField));
    }
}

LinearCollectionField::LinearCollectionField(const GeneralMonoObject& owner, const SerializationCommandArguments& args)
{
    m_IsArray = args.isArray;
    m_ArrayField = args.arrayField;
    m_ArrayFieldOffset = args.arrayFieldOffset;
    m_ElementClass = args.staticInfo.classToTransfer;
    if (m_IsArray)
    {
        m_ArrayOwner = owner;
    }
    else
    {
        m_ArrayOwner = GetOrCreateObjectStoredInField(args.staticInfo.offset, args.staticInfo.fieldClass, owner, false);
        m_ListField = args.staticInfo.field;
        m_ListFieldOffset = args.staticInfo.offset;
        m_ListOwner = owner;
    }
}

ArrayInfo LinearCollectionField::GetArray() const
{
    ArrayInfo info;
    if (m_ArrayField == nullptr || m_ArrayOwner.data == nullptr)
        return info;
    ScriptingArray* array = reinterpret_cast<ScriptingArray*>(ObjectSlot(m_ArrayOwner, m_ArrayFieldOffset));
    if (array == nullptr)
        return info;
    info.array = array;
    if (m_IsArray)
    {
        info.count = static_cast<int32_t>(scripting_array_length(array));
    }
    else
    {
        // The list's count directly follows its item-array reference. A count outside the item
        // array (a corrupted list) is clipped so that no element past the array is touched.
        int32_t count = *reinterpret_cast<int32_t*>(m_ArrayOwner.FieldAddress(m_ArrayFieldOffset) + sizeof(void*));
        int32_t length = static_cast<int32_t>(scripting_array_length(array));
        // With an item array of length 4, a count of 3 stays 3, 6 becomes 4 and -2 becomes 0.
        info.count = count < 0 ? 0 : (count > length ? length : count);
    }
    return info;
}

void LinearCollectionField::SetArray(const ArrayInfo& info)
{
    if (m_ArrayField == nullptr || m_ArrayOwner.data == nullptr)
        return;
    char* arrayAddress = m_ArrayOwner.FieldAddress(m_ArrayFieldOffset);
    *reinterpret_cast<ScriptingArray**>(arrayAddress) = info.array;
    // An array carries its own length, so it needs nothing more. For a list the count goes right
    // behind the reference, and the -1 of an absent array is stored as 0.
    if (m_IsArray)
        return;
    *reinterpret_cast<int32_t*>(arrayAddress + sizeof(void*)) = info.count < 0 ? 0 : info.count;
    // Comes last, so the owner's field receives a list whose array and count are already set; a
    // list that was there before is stored over itself.
    if (m_ListOwner.data != nullptr)
        ObjectSlot(m_ListOwner, m_ListFieldOffset) = static_cast<ScriptingObject*>(m_ArrayOwner.data);
}

int ScriptArrayElementSize(ScriptingClass* elementClass)
{
    return scripting_class_array_element_size(elementClass);
}

ScriptingArray* NewScriptArray(ScriptingClass* elementClass, int32_t count)
{
    // A negative count gives an empty array; cast as it is, -1 would become the largest uintptr_t.
    return scripting_array_new(elementClass, ScriptArrayElementSize(elementClass),
                               static_cast<uintptr_t>(count < 0 ? 0 : count));
}

void* ScriptArrayElementAddress(ScriptingArray* array, ScriptingClass* elementClass, int32_t index)
{
    return scripting_array_element_ptr(array, static_cast<uintptr_t>(index), ScriptArrayElementSize(elementClass));
}
