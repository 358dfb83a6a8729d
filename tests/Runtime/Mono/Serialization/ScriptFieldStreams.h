#pragma once
// Writing and reading the script fields of one object to and from an in-memory image.
#include <cstdint>
#include <vector>

#include "Runtime/Mono/Serialization/SerializationCommands.h"
#include "Runtime/Serialize/SerializationCaching.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryRead.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryWrite.h"
#include "stand-ins/brask/BraskApi.h"

namespace FieldTest
{
inline std::vector<uint8_t> WriteFields(void* object, BraskClass* klass, MonoScriptCache* cache = nullptr)
{
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    MemoryCacheWriter memory(bytes);
    StreamedBinaryWrite<false> write;
    CachedWriter& writer = write.Init(0, BuildTargetSelection::NoTarget());
    writer.InitWrite(memory);
    TransferScriptingObject(write, static_cast<ScriptingObject*>(object), reinterpret_cast<ScriptingClass*>(klass),
                            cache);
    writer.CompleteWriting();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

inline void ReadFields(void* object, BraskClass* klass, const std::vector<uint8_t>& image,
                       MonoScriptCache* cache = nullptr)
{
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    bytes.assign(image.begin(), image.end());
    MemoryCacheReader memory(bytes);
    StreamedBinaryRead<false> read;
    CachedReader& reader = read.Init(0);
    reader.InitRead(memory, 0, bytes.size());
    TransferScriptingObject(read, static_cast<ScriptingObject*>(object), reinterpret_cast<ScriptingClass*>(klass),
                            cache);
    reader.End();
}
} // namespace FieldTest
