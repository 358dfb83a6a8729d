// Binary writing of script fields: the exact mirror of SerializationRead.cpp. Every place where
// the reader aligns, the writer pads with zero bytes.
#include <cstring>
#include <string>

#include "Runtime/Mono/Serialization/LinearCollectionField.h"
#include "Runtime/Mono/Serialization/SerializationCommands.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryWrite.h"
#include "scripting-api/bindings/ScriptingObjects.h"

namespace
{
// Element i of a collection, with the element size recorded in the command.
void* ElementAddress(ScriptingArray* array, const SerializationCommandArguments& args, int32_t index)
{
    return scripting_array_element_ptr(array, static_cast<uintptr_t>(index), args.elementSize);
}

typedef StreamedBinaryWrite<false> Writer;

char* FieldAddress(const SerializationCommandArguments& args, const RuntimeSerializationCommandInfo& info)
{
    return info.target.FieldAddress(args.staticInfo.offset);
}

// UTF-8 text up to the first zero byte: count, bytes, pad. A null string is written as count 0.
void WriteScriptString(Writer& writer, ScriptingString* string)
{
    const std::string text = scripting_cpp_string_for(string);
    const SInt32 size = static_cast<SInt32>(strnlen(text.data(), text.size()));
    CachedWriter& cache = writer.GetCachedWriter();
    cache.Write(size);
    if (size > 0)
        cache.Write(text.data(), static_cast<size_t>(size));
    writer.Align();
}

void WriteReference(Writer& writer, ScriptingObject* object)
{
    writer.WritePPtrInstanceID(Scripting::GetInstanceIDFromScriptingWrapper(reinterpret_cast<BraskObject*>(object)));
}

void WriteMatrix(Writer& writer, const void* source)
{
    const float* memory = static_cast<const float*>(source);
    float rows[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            rows[4 * r + c] = memory[r + 4 * c];
    writer.GetCachedWriter().Write(rows, sizeof rows);
}

// ---- single fields

template <int Size, bool Align>
void Write_Builtin(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    Writer& writer = info.Transfer<Writer>();
    writer.GetCachedWriter().Write(FieldAddress(args, info), Size);
    if (Align)
        writer.Align();
}

void Write_Matrix(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    WriteMatrix(info.Transfer<Writer>(), FieldAddress(args, info));
}

void Write_String(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    WriteScriptString(info.Transfer<Writer>(), *reinterpret_cast<ScriptingString**>(FieldAddress(args, info)));
}

void Write_EngineObject(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    WriteReference(info.Transfer<Writer>(), *reinterpret_cast<ScriptingObject**>(FieldAddress(args, info)));
}

void Write_ManagedObject(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    // A null class field receives a new constructed object, whose values are written.
    const GeneralMonoObject target = GeneralMonoObjectToTransferFor(args.staticInfo, info);
    SerializationCommandProvider span = info.provider->TakeSpan(args.nestedCommandCount);
    ExecuteSerializationCommands(span, info.transfer, info.transferCode, target);
}

void Write_LinearCollection(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    ArrayInfo arrayInfo;
    if (info.target.data != nullptr)
        arrayInfo = LinearCollectionField(info.target, args).GetArray();
    // An absent collection is written as count 0 and stays absent.
    if (arrayInfo.count == -1)
    {
        arrayInfo.array = nullptr;
        arrayInfo.count = 0;
    }
    RuntimeSerializationCommandInfo elementInfo = info;
    elementInfo.arrayInfo = &arrayInfo;
    if (args.elementOperation != nullptr)
        args.elementOperation(args, elementInfo);
}

// ---- collections

int32_t CountOf(const ArrayInfo& arrayInfo)
{
    return arrayInfo.array != nullptr && arrayInfo.count > 0 ? arrayInfo.count : 0;
}

template <int Size, bool Align>
void Write_BuiltinArray(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    Writer& writer = info.Transfer<Writer>();
    const ArrayInfo& arrayInfo = *info.arrayInfo;
    const SInt32 n = CountOf(arrayInfo);
    writer.GetCachedWriter().Write(n);
    if (n > 0)
        writer.GetCachedWriter().Write(ElementAddress(arrayInfo.array, args, 0),
                                       static_cast<size_t>(n) * Size);
    if (Align)
        writer.Align();
}

void Write_MatrixArray(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    Writer& writer = info.Transfer<Writer>();
    const ArrayInfo& arrayInfo = *info.arrayInfo;
    const SInt32 n = CountOf(arrayInfo);
    writer.GetCachedWriter().Write(n);
    for (SInt32 i = 0; i < n; ++i)
        WriteMatrix(writer, ElementAddress(arrayInfo.array, args, i));
}

void Write_StringArray(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    Writer& writer = info.Transfer<Writer>();
    const ArrayInfo& arrayInfo = *info.arrayInfo;
    const SInt32 n = CountOf(arrayInfo);
    writer.GetCachedWriter().Write(n);
    for (SInt32 i = 0; i < n; ++i)
        WriteScriptString(writer, *static_cast<ScriptingString**>(
                                      ElementAddress(arrayInfo.array, args, i)));
}

void Write_EngineObjectArray(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    Writer& writer = info.Transfer<Writer>();
    const ArrayInfo& arrayInfo = *info.arrayInfo;
    const SInt32 n = CountOf(arrayInfo);
    writer.GetCachedWriter().Write(n);
    for (SInt32 i = 0; i < n; ++i)
        WriteReference(writer, *static_cast<ScriptingObject**>(
                                   ElementAddress(arrayInfo.array, args, i)));
}

void Write_ManagedObjectArray(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    Writer& writer = info.Transfer<Writer>();
    SerializationCommandProvider span = info.provider->TakeSpan(args.nestedCommandCount);
    const ArrayInfo& arrayInfo = *info.arrayInfo;
    const SInt32 m = CountOf(arrayInfo);
    writer.GetCachedWriter().Write(m);
    for (SInt32 i = 0; i < m; ++i)
    {
        // A null class element receives a new constructed object, stored into the array.
        const GeneralMonoObject target = ManagedObjectElementTarget(arrayInfo, i, args);
        SerializationCommandProvider element(span.begin, span.total);
        ExecuteSerializationCommands(element, info.transfer, info.transferCode, target);
    }
}

template <bool Element> SerializationOperation BuiltinOperation(ScriptFieldKind kind)
{
    switch (ScriptFieldKindValueSize(kind))
    {
    case 1:
        return Element ? &Write_BuiltinArray<1, true> : &Write_Builtin<1, true>;
    case 2:
        return Element ? &Write_BuiltinArray<2, true> : &Write_Builtin<2, true>;
    case 4:
        return Element ? &Write_BuiltinArray<4, false> : &Write_Builtin<4, false>;
    case 8:
        return Element ? &Write_BuiltinArray<8, false> : &Write_Builtin<8, false>;
    case 12:
        return Element ? &Write_BuiltinArray<12, false> : &Write_Builtin<12, false>;
    case 16:
        return Element ? &Write_BuiltinArray<16, false> : &Write_Builtin<16, false>;
    case 24:
        return Element ? &Write_BuiltinArray<24, false> : &Write_Builtin<24, false>;
    default:
        return nullptr;
    }
}
} // namespace

SerializationOperation GetWriteOperation(ScriptFieldKind kind, bool element)
{
    switch (kind)
    {
    case kKindMatrix4x4:
        return element ? &Write_MatrixArray : &Write_Matrix;
    case kKindString:
        return element ? &Write_StringArray : &Write_String;
    case kKindEngineObject:
        return element ? &Write_EngineObjectArray : &Write_EngineObject;
    case kKindManagedObject:
        return element ? &Write_ManagedObjectArray : &Write_ManagedObject;
    case kKindLinearCollection:
        return element ? nullptr : &Write_LinearCollection;
    default:
        return element ? BuiltinOperation<true>(kind) : BuiltinOperation<false>(kind);
    }
}
