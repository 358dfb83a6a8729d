#include "Runtime/Serialize/Blobification/BlobWrite.h"

#include <algorithm>

bool IsBuildTarget64BitBlob(int targetPlatform)
{
    switch (targetPlatform)
    {
        case -2:
        case 19:
        case 22:
        case 24:
        case 25: return true;
        default: return false;
    }
}

BlobWrite::BlobWrite(BlobContainer& blob, int flags, int targetPlatform)
    : m_Blob(blob), m_TargetPlatform(targetPlatform), m_PushNext(true), m_ReduceCopy(false),
      m_Use64Ptr(IsBuildTarget64BitBlob(targetPlatform)), m_SwapEndianess((flags & kSwapEndianessFlag) != 0)
{
    SetFlags(flags);
}

void BlobWrite::Push(std::uint64_t size, const void* data, std::uint64_t alignment)
{
    TypeContext context;
    context.m_Offset = BlobDetail::AlignUp(m_Blob.size(), alignment);
    context.m_Cursor = 0;
    context.m_Data = data;
    context.m_Size = size;
    m_Blob.resize_initialized(size_t(context.m_Offset + size), 0);
    m_Context.push_back(context);
    m_PushNext = false;
}

void BlobWrite::AlignCursor(std::uint64_t alignment)
{
    TypeContext& top = m_Context.back();
    top.m_Cursor = BlobDetail::AlignUp(top.m_Offset + top.m_Cursor, alignment) - top.m_Offset;
}

void BlobWrite::WriteBytes(std::uint64_t position, const void* bytes, size_t size)
{
    // Contexts are sized by the same rules that write them; growing here keeps a type whose
    // layout visitors disagree from ever writing outside the blob.
    if (position + size > m_Blob.size())
        m_Blob.resize_initialized(size_t(position + size), 0);
    std::uint8_t* out = m_Blob.data() + position;
    const std::uint8_t* in = static_cast<const std::uint8_t*>(bytes);
    if (m_SwapEndianess)
    {
        for (size_t i = 0; i < size; ++i)
            out[i] = in[size - 1 - i];
    }
    else
        std::memcpy(out, in, size);
}

void BlobWrite::WritePtrValueAtLocation(std::uint64_t location, std::int64_t value)
{
    if (m_Use64Ptr)
        WriteBytes(location, &value, 8);
    else
    {
        const std::int32_t low = std::int32_t(value);
        WriteBytes(location, &low, 4);
    }
}

void BlobWrite::TransferPtrImpl(bool hasTarget, ReduceCopyData* reduceCopyData, std::uint64_t alignment)
{
    m_PushNext = hasTarget;
    const std::uint64_t targetPosition = BlobDetail::AlignUp(m_Blob.size(), alignment);
    const std::uint64_t pointerLocation = Position();
    const std::int64_t value = hasTarget ? std::int64_t(targetPosition) - std::int64_t(pointerLocation) : 0;
    WritePtrValueAtLocation(pointerLocation, value);
    if (reduceCopyData)
    {
        if (hasTarget)
        {
            reduceCopyData->ptrPosition = pointerLocation;
            reduceCopyData->dataStart = targetPosition;
            reduceCopyData->blobSize = m_Blob.size();
        }
        else
            reduceCopyData->ptrPosition = reduceCopyData->dataStart = reduceCopyData->blobSize = 0xfffff;
    }
    m_Context.back().m_Cursor += m_Use64Ptr ? 8 : 4;
    if (HasOffsetPtrWithDebugPtr())
        m_Context.back().m_Cursor += 8;
}

void BlobWrite::ReduceCopyImpl(ReduceCopyData*, std::uint64_t)
{
    // Sharing identical targets is never switched on: every pointer keeps its own copy.
    if (!m_ReduceCopy)
        return;
}
