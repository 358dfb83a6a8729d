#pragma once
// Array and List`1 fields seen alike: the script array that holds the elements, the number of
// elements that count, the element class, and storing a new or resized array back. Also the
// shared access to the object held in a class-typed field.
#include "Runtime/Mono/Serialization/SerializationCommands.h"

class LinearCollectionField
{
public:
    // The owner may have no data when only the element class is wanted. A null list field gets a
    // new constructed list object that is not stored into the field until SetArray.
    LinearCollectionField(const GeneralMonoObject& owner, ScriptingField* field);
    // From what a collection command recorded when its queue was built; makes no reflection call.
    LinearCollectionField(const GeneralMonoObject& owner, const SerializationCommandArguments& args);

    // (array, length) for an array, (item array, count) for a list; (null, -1) when the field holds
    // none. Only on an owner with data.
    ArrayInfo GetArray() const;
    // Stores the array; for a list also its count and the list object into the owner's field.
    void SetArray(const ArrayInfo& info);

    ScriptingClass* GetElementClass() const { return m_ElementClass; }
    bool IsArray() const { return m_IsArray; }
    ScriptingField* GetArrayField() const { return m_ArrayField; }

private:
    ScriptingField* m_ArrayField = nullptr;
    int32_t m_ArrayFieldOffset = 0;
    GeneralMonoObject m_ArrayOwner;
    bool m_IsArray = true;
    ScriptingField* m_ListField = nullptr;
    int32_t m_ListFieldOffset = 0;
    GeneralMonoObject m_ListOwner;
    ScriptingClass* m_ElementClass = nullptr;
};

// The object held in a class-typed field; when it is null, a new object of the field's declared
// class whose parameterless constructor has run (a thrown exception is logged), stored into the
// field when `store` is set. The result's class is the declared class. An owner without data
// gives (object, null, no class).
GeneralMonoObject GetOrCreateObjectStoredInField(ScriptingField* field, const GeneralMonoObject& owner, bool store);
// The same for a field at `offset` whose declared class is known.
GeneralMonoObject GetOrCreateObjectStoredInField(int32_t offset, ScriptingClass* declaredClass,
                                                 const GeneralMonoObject& owner, bool store);

// A new object of `klass` with its parameterless constructor run (exceptions logged).
ScriptingObject* CreateConstructedScriptObject(ScriptingClass* klass);

// Storage size of one element of an array of `elementClass` (pointer size for references).
int ScriptArrayElementSize(ScriptingClass* elementClass);
// A new script array of `count` elements of `elementClass` (zeroed).
ScriptingArray* NewScriptArray(ScriptingClass* elementClass, int32_t count);
// Address of element i (element size from the class).
void* ScriptArrayElementAddress(ScriptingArray* array, ScriptingClass* elementClass, int32_t index);
