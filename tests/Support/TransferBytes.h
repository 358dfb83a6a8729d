#pragma once
// The stored form of a value or an object, written through the streamed binary writer into
// memory: engine objects through their VirtualRedirectTransfer, anything else through Transfer.
#include <type_traits>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryWrite.h"
#include "tools/serialize/SerializedFileWriter.h"

template <class T> std::vector<UInt8> WriteToBytes(T& value, int flags = 0)
{
    BlockListCacheWriter memory(64);
    StreamedBinaryWrite<false> write;
    CachedWriter& cache = write.Init(flags, BuildTargetSelection());
    cache.InitWrite(memory);
    if constexpr (std::is_base_of_v<Object, T>)
        value.VirtualRedirectTransfer(write);
    else
        value.Transfer(write);
    cache.CompleteWriting();
    return memory.GetBytes();
}
