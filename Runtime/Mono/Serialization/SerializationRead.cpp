// Binary reading of script fields: each operation takes one field's value from the stream and
// stores it at the field's offset in the target. The stream carries no names or tags; the writer
// walks the same queue (SerializationWrite.cpp).
#include <cstring>
#include <string>

#include "Runtime/Mono/Serialization/BinaryFieldOperations.h"
#include "Runtime/Mono/Serialization/LinearCollectionField.h"
#include "Runtime/Mono/Serialization/SerializationCommands.h"
#include "Runtime/Mono/Serialization/TransferPPtrToMonoObject.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryRead.h"
#include "stand-ins/brask/BraskApi.h"

namespace
{
using BinaryFieldOperations::ElementAddress;
using BinaryFieldOperations::FieldAddress;

typedef StreamedBinaryRead<false> Reader;

// A new script string from UTF-8 bytes, ending at the first zero byte.
ScriptingString* NewScriptString(const char* bytes, size_t size)
{
    const size_t length = strnlen(bytes, size);
    return reinterpret_cast<ScriptingString*>(brask_string_new_len(bytes, static_cast<uint32_t>(length)));
}

// Count, bytes, align. A count that does not fit the bytes left is reported as corrupt and read as 0.
ScriptingString* ReadScriptString(Reader& reader)
{
    const SInt32 size = reader.ReadArraySize(1);
    ScriptingString* result;
    if (size == 0)
    {
        result = NewScriptString("", 0);
    }
    else
    {
        std::string bytes(static_cast<size_t>(size), '\0');
        reader.ReadDirect(bytes.data(), size);
        result = NewScriptString(bytes.data(), bytes.size());
    }
    reader.Align();
    return result;
}

ScriptingObject* ReadReference(Reader& reader, ScriptingClass* klass)
{
    const SInt32 instanceID = reader.ReadPPtrInstanceID();
    if (instanceID == 0)
        return nullptr;
    return TransferPPtrToMonoObject(instanceID, klass, nullptr,
                                    static_cast<TransferInstructionFlags>(reader.GetFlags()));
}

// Matrix4x4: 16 floats row by row in the stream, column by column in memory.
void ReadMatrix(Reader& reader, void* destination)
{
    float rows[16];
    reader.ReadDirect(rows, sizeof rows);
    float* memory = static_cast<float*>(destination);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            memory[r + 4 * c] = rows[4 * r + c];
}

// ---- single fields

template <int Size, bool Align>
void Read_Builtin(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    Reader& reader = info.Transfer<Reader>();
    reader.GetCachedReader().Read(FieldAddress(args, info), Size);
    if (Align)
        reader.Align();
}

void Read_Matrix(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    ReadMatrix(info.Transfer<Reader>(), FieldAddress(args, info));
}

void Read_String(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    *reinterpret_cast<ScriptingString**>(FieldAddress(args, info)) = ReadScriptString(info.Transfer<Reader>());
}

void Read_EngineObject(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    *reinterpret_cast<ScriptingObject**>(FieldAddress(args, info)) =
        ReadReference(info.Transfer<Reader>(), args.staticInfo.classToTransfer);
}

void Read_LinearCollection(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    LinearCollectionField collection(info.target, args);
    ArrayInfo arrayInfo;
    if (info.target.data != nullptr)
        arrayInfo = collection.GetArray();
    RuntimeSerializationCommandInfo elementInfo = info;
    elementInfo.arrayInfo = &arrayInfo;
    if (args.elementOperation != nullptr)
        args.elementOperation(args, elementInfo);
    if (arrayInfo.count != -1)
        collection.SetArray(arrayInfo);
}

// ---- collections

// Keeps the array when its count equals n (a list's item array may be longer), else makes a new one.
void ResizeCollection(ArrayInfo& arrayInfo, ScriptingClass* elementClass, int32_t n)
{
    if (arrayInfo.count == n && arrayInfo.array != nullptr)
        return;
    arrayInfo.array = NewScriptArray(elementClass, n);
    arrayInfo.count = n;
}

template <int Size, bool Align>
void Read_BuiltinArray(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    Reader& reader = info.Transfer<Reader>();
    ArrayInfo& arrayInfo = *info.arrayInfo;
    const SInt32 n = reader.ReadArraySize(Size);
    ResizeCollection(arrayInfo, args.staticInfo.classToTransfer, n);
    // Elements are stored back to back in the array, as in the stream: one bulk read.
    if (n > 0)
        reader.ReadDirect(ElementAddress(arrayInfo.array, args, 0), n * Size);
    if (Align)
        reader.Align();
}

void Read_MatrixArray(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    Reader& reader = info.Transfer<Reader>();
    ArrayInfo& arrayInfo = *info.arrayInfo;
    const SInt32 n = reader.ReadArraySize(64);
    ResizeCollection(arrayInfo, args.staticInfo.classToTransfer, n);
    for (SInt32 i = 0; i < n; ++i)
        ReadMatrix(reader, ElementAddress(arrayInfo.array, args, i));
}

void Read_StringArray(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    Reader& reader = info.Transfer<Reader>();
    ArrayInfo& arrayInfo = *info.arrayInfo;
    const SInt32 n = reader.ReadArraySize(4);
    ResizeCollection(arrayInfo, args.staticInfo.classToTransfer, n);
    for (SInt32 i = 0; i < n; ++i)
        *static_cast<ScriptingString**>(ElementAddress(arrayInfo.array, args, i)) = ReadScriptString(reader);
}

void Read_EngineObjectArray(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    Reader& reader = info.Transfer<Reader>();
    ArrayInfo& arrayInfo = *info.arrayInfo;
    const SInt32 n = reader.ReadArraySize(8);
    ResizeCollection(arrayInfo, args.staticInfo.classToTransfer, n);
    for (SInt32 i = 0; i < n; ++i)
        *static_cast<ScriptingObject**>(ElementAddress(arrayInfo.array, args, i)) =
            ReadReference(reader, args.staticInfo.classToTransfer);
}

void Read_ManagedObjectArray(const SerializationCommandArguments& args, RuntimeSerializationCommandInfo& info)
{
    Reader& reader = info.Transfer<Reader>();
    SerializationCommandProvider span = info.provider->TakeSpan(args.nestedCommandCount);
    ArrayInfo& arrayInfo = *info.arrayInfo;
    ScriptingClass* elementClass = args.staticInfo.classToTransfer;
    // Elements take at least one byte each in any stream that holds data for them; a count beyond
    // the bytes left is refused before it sizes the array.
    const SInt32 m = reader.ReadArraySize(1);
    ResizeCollection(arrayInfo, elementClass, m);
    BinaryFieldOperations::TransferManagedObjectElements(args, info, arrayInfo, span, m);
}

struct Operations
{
    template <int Size, bool Align> static constexpr SerializationOperation builtin = &Read_Builtin<Size, Align>;
    template <int Size, bool Align>
    static constexpr SerializationOperation builtinArray = &Read_BuiltinArray<Size, Align>;
    static constexpr SerializationOperation matrix = &Read_Matrix;
    static constexpr SerializationOperation matrixArray = &Read_MatrixArray;
    static constexpr SerializationOperation string = &Read_String;
    static constexpr SerializationOperation stringArray = &Read_StringArray;
    static constexpr SerializationOperation engineObject = &Read_EngineObject;
    static constexpr SerializationOperation engineObjectArray = &Read_EngineObjectArray;
    static constexpr SerializationOperation managedObjectArray = &Read_ManagedObjectArray;
    static constexpr SerializationOperation linearCollection = &Read_LinearCollection;
};
} // namespace

SerializationOperation GetReadOperation(ScriptFieldKind kind, bool element)
{
    return BinaryFieldOperations::SelectOperation<Operations>(kind, element);
}
