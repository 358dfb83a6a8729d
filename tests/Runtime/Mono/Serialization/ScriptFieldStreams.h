#pragma once
// Writing and reading the script fields of one object to and from an in-memory image.
#include <cstdint>
#include <vector>

#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/Serialization/SerializationCommands.h"
#include "Runtime/Serialize/SerializationCaching.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryRead.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryWrite.h"
#include "stand-ins/brask/BraskApi.h"

namespace FieldTest
{
// A script class cache of its own (not registered). The cache owns the serialization record the
// first transfer publishes into it and frees it when it goes: nobody else deletes that record.
struct OwnCache
{
    MonoScriptCache cache;
    explicit OwnCache(BraskClass* klass) { cache.klass = reinterpret_cast<ScriptingClass*>(klass); }
};

// Runs `body` on a streamed writer (no build target) over an in-memory image; returns the image.
template <class Body> std::vector<uint8_t> WriteImage(Body&& body)
{
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    MemoryCacheWriter memory(bytes);
    StreamedBinaryWrite<false> write;
    CachedWriter& writer = write.Init(0, BuildTargetSelection::NoTarget());
    writer.InitWrite(memory);
    body(write);
    writer.CompleteWriting();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Runs `body` on a streamed reader over a copy of the image.
template <class Body> void ReadImage(const std::vector<uint8_t>& image, Body&& body)
{
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    bytes.assign(image.begin(), image.end());
    MemoryCacheReader memory(bytes);
    StreamedBinaryRead<false> read;
    CachedReader& reader = read.Init(0);
    reader.InitRead(memory, 0, bytes.size());
    body(read);
    reader.End();
}

inline std::vector<uint8_t> WriteFields(void* object, BraskClass* klass, MonoScriptCache* cache = nullptr)
{
    return WriteImage([&](StreamedBinaryWrite<false>& write) {
        TransferScriptingObject(write, static_cast<ScriptingObject*>(object), reinterpret_cast<ScriptingClass*>(klass),
                                cache);
    });
}

inline void ReadFields(void* object, BraskClass* klass, const std::vector<uint8_t>& image,
                       MonoScriptCache* cache = nullptr)
{
    ReadImage(image, [&](StreamedBinaryRead<false>& read) {
        TransferScriptingObject(read, static_cast<ScriptingObject*>(object), reinterpret_cast<ScriptingClass*>(klass),
                                cache);
    });
}
} // namespace FieldTest
