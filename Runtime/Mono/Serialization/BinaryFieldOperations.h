#pragma once
// What the binary reader (SerializationRead.cpp) and writer (SerializationWrite.cpp) of script
// fields share: field and element addresses, running the commands of nested objects, and the table
// that picks an operation by field kind. The two differ only in the operations they plug in.
#include "Runtime/Mono/Serialization/SerializationCommands.h"
#include "Runtime/Scripting/Scripting_Brask.h"

namespace BinaryFieldOperations
{
// The field of the running command in its target.
inline char* FieldAddress(const SerializationCommandArguments& args, const RuntimeSerializationCommandInfo& info)
{
    return info.target.FieldAddress(args.staticInfo.offset);
}

// Element i of a collection, with the element size recorded in the command.
inline void* ElementAddress(ScriptingArray* array, const SerializationCommandArguments& args, int32_t index)
{
    return scripting_array_element_ptr(array, static_cast<uintptr_t>(index), args.elementSize);
}

// A nested-object field: its span of commands runs on the field's object (a null class field
// receives a new constructed object first).
inline void TransferManagedObject(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    const GeneralMonoObject target = GeneralMonoObjectToTransferFor(args.staticInfo, info);
    SerializationCommandProvider span = info.provider->TakeSpan(args.nestedCommandCount);
    ExecuteSerializationCommands(span, info.transfer, info.transferCode, target);
}

// A collection of nested objects: the element span (taken from the provider before the count was
// transferred) runs once for each of the first `count` elements (a null class element receives a
// new constructed object, stored into the array).
inline void TransferManagedObjectElements(const SerializationCommandArguments& args,
                                          const RuntimeSerializationCommandInfo& info, const ArrayInfo& arrayInfo,
                                          const SerializationCommandProvider& span, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
    {
        const GeneralMonoObject target = ManagedObjectElementTarget(arrayInfo, i, args);
        SerializationCommandProvider element(span.begin, span.total);
        ExecuteSerializationCommands(element, info.transfer, info.transferCode, target);
    }
}

// The plain kinds by their byte size; 1- and 2-byte values are followed by an alignment.
template <class Ops, bool Element, int Size, bool Align> constexpr SerializationOperation BuiltinOperation()
{
    if constexpr (Element)
        return Ops::template builtinArray<Size, Align>;
    else
        return Ops::template builtin<Size, Align>;
}

template <class Ops, bool Element> SerializationOperation BuiltinOperationFor(ScriptFieldKind kind)
{
    switch (ScriptFieldKindValueSize(kind))
    {
        case 1: return BuiltinOperation<Ops, Element, 1, true>();
        case 2: return BuiltinOperation<Ops, Element, 2, true>();
        case 4: return BuiltinOperation<Ops, Element, 4, false>();
        case 8: return BuiltinOperation<Ops, Element, 8, false>();
        case 12: return BuiltinOperation<Ops, Element, 12, false>();
        case 16: return BuiltinOperation<Ops, Element, 16, false>();
        case 24: return BuiltinOperation<Ops, Element, 24, false>();
        default: return nullptr;
    }
}

// The operation of `kind` (its collection variant when `element`); null for a kind the binary
// transfers do not serve. Ops names the operations of one direction:
//   builtin<Size, Align>, builtinArray<Size, Align>, matrix, matrixArray, string, stringArray,
//   engineObject, engineObjectArray, managedObjectArray, linearCollection.
template <class Ops> SerializationOperation SelectOperation(ScriptFieldKind kind, bool element)
{
    switch (kind)
    {
        case kKindMatrix4x4: return element ? Ops::matrixArray : Ops::matrix;
        case kKindString: return element ? Ops::stringArray : Ops::string;
        case kKindEngineObject: return element ? Ops::engineObjectArray : Ops::engineObject;
        case kKindManagedObject: return element ? Ops::managedObjectArray : &TransferManagedObject;
        case kKindLinearCollection: return element ? nullptr : Ops::linearCollection;
        default: return element ? BuiltinOperationFor<Ops, true>(kind) : BuiltinOperationFor<Ops, false>(kind);
    }
}
} // namespace BinaryFieldOperations
