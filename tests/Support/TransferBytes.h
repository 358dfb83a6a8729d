#pragma once
// The stored form of a value or an object, written through the streamed binary writer into
// memory, and read back into one from bytes: engine objects through their
// VirtualRedirectTransfer, anything else through Transfer. Blob records take their allocator
// through the transfer's user-data slot (userData).
#include <type_traits>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryRead.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryWrite.h"
#include "tools/serialize/SerializedFileWriter.h"

namespace torvel
{
namespace memory
{
class Allocator;
}
} // namespace torvel

template <class T> std::vector<UInt8> WriteToBytes(T& value, int flags = 0, void* userData = nullptr)
{
    BlockListCacheWriter memory(64);
    StreamedBinaryWrite<false> write;
    CachedWriter& cache = write.Init(flags, BuildTargetSelection());
    cache.InitWrite(memory);
    write.SetUserData(userData);
    if constexpr (std::is_base_of_v<Object, T>)
        value.VirtualRedirectTransfer(write);
    else
        value.Transfer(write);
    cache.CompleteWriting();
    return memory.GetBytes();
}

// Reads the bytes as the whole stored form (the reader sees exactly their count; a little spare
// room behind them keeps the block reader in bounds).
template <class T> void ReadBackFromBytes(T& value, std::vector<UInt8> bytes, void* userData = nullptr)
{
    const size_t size = bytes.size();
    bytes.resize(size + 64, 0);
    UInt8* block = bytes.data();
    MemoryCacherReadBlocks blocks(&block, bytes.size(), bytes.size());
    StreamedBinaryRead<false> read;
    read.Init(0).InitRead(blocks, 0, size);
    read.SetUserData(userData);
    if constexpr (std::is_base_of_v<Object, T>)
        value.VirtualRedirectTransfer(read);
    else
        value.Transfer(read);
}

// A blob record's stored form, and reading one, with its allocator in the slot.
template <class T> std::vector<UInt8> WriteBlob(T& value, torvel::memory::Allocator& allocator)
{
    return WriteToBytes(value, 0, &allocator);
}
template <class T> void ReadBlob(T& value, std::vector<UInt8> bytes, torvel::memory::Allocator& allocator)
{
    ReadBackFromBytes(value, std::move(bytes), &allocator);
}
