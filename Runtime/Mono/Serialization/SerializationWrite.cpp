// Binary writing of script fields: the exact mirror of SerializationRead.cpp. Every place where
// the reader aligns, the writer pads with zero bytes.
#include <cstring>
#include <string>

#include "Runtime/Mono/Serialization/BinaryFieldOperations.h"
#include "Runtime/Mono/Serialization/LinearCollectionField.h"
#include "Runtime/Mono/Serialization/SerializationCommands.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryWrite.h"
#include "scripting-api/bindings/ScriptingObjects.h"

namespace
{
using BinaryFieldOperations::ElementAddress;
using BinaryFieldOperations::FieldAddress;

typedef StreamedBinaryWrite<false> Writer;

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
        writer.GetCachedWriter().Write(ElementAddress(arrayInfo.array, args, 0), static_cast<size_t>(n) * Size);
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
        WriteScriptString(writer, *static_cast<ScriptingString**>(ElementAddress(arrayInfo.array, args, i)));
}

void Write_EngineObjectArray(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    Writer& writer = info.Transfer<Writer>();
    const ArrayInfo& arrayInfo = *info.arrayInfo;
    const SInt32 n = CountOf(arrayInfo);
    writer.GetCachedWriter().Write(n);
    for (SInt32 i = 0; i < n; ++i)
        WriteReference(writer, *static_cast<ScriptingObject**>(ElementAddress(arrayInfo.array, args, i)));
}

void Write_ManagedObjectArray(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    Writer& writer = info.Transfer<Writer>();
    SerializationCommandProvider span = info.provider->TakeSpan(args.nestedCommandCount);
    const ArrayInfo& arrayInfo = *info.arrayInfo;
    const SInt32 m = CountOf(arrayInfo);
    writer.GetCachedWriter().Write(m);
    BinaryFieldOperations::TransferManagedObjectElements(args, info, arrayInfo, span, m);
}

struct Operations
{
    template <int Size, bool Align> static constexpr SerializationOperation builtin = &Write_Builtin<Size, Align>;
    template <int Size, bool Align>
    static constexpr SerializationOperation builtinArray = &Write_BuiltinArray<Size, Align>;
    static constexpr SerializationOperation matrix = &Write_Matrix;
    static constexpr SerializationOperation matrixArray = &Write_MatrixArray;
    static constexpr SerializationOperation string = &Write_String;
    static constexpr SerializationOperation stringArray = &Write_StringArray;
    static constexpr SerializationOperation engineObject = &Write_EngineObject;
    static constexpr SerializationOperation engineObjectArray = &Write_EngineObjectArray;
    static constexpr SerializationOperation managedObjectArray = &Write_ManagedObjectArray;
    static constexpr SerializationOperation linearCollection = &Write_LinearCollection;
};
} // namespace

SerializationOperation GetWriteOperation(ScriptFieldKind kind, bool element)
{
    return BinaryFieldOperations::SelectOperation<Operations>(kind, element);
}
