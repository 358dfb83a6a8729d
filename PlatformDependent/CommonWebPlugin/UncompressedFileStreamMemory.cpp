#include "PlatformDependent/CommonWebPlugin/UncompressedFileStreamMemory.h"

#include <cstdio>

#include "PlatformDependent/CommonWebPlugin/CompressedFileStreamMemory.h"
#include "Runtime/Utilities/LogAssert.h"

// The blocks are file memory, as those of a compressed stream are.
UncompressedFileStream::UncompressedFileStream() : m_Blocks(kMemFile) {}

UncompressedFileStream::~UncompressedFileStream() = default;

void UncompressedFileStream::AddFile(const std::string& name, uint64_t start, uint64_t end)
{
    if (GetProcessedBytes() < end)
        return;
    AppendFile(name, start, end, m_Blocks.GetTable());
}

void UncompressedFileStream::Feed(const uint8_t* bytes, uint64_t length)
{
    if (m_Blocks.GetTable() == nullptr && !m_Blocks.AllocateTable(m_TotalSize))
    {
        SetError(kFileStreamBlockAllocationError);
        return;
    }
    const uint64_t before = GetProcessedBytes();
    const uint64_t after = before + length;
    if (after > m_TotalSize)
    {
        // The count includes refused bytes, so the web stream's length check reports the overrun.
        m_ProcessedBytes.store(after, std::memory_order_release);
        char text[128];
        std::snprintf(text, sizeof(text), "Processing more than expected, %d < %d", int(after), int(m_TotalSize));
        DebugStringToFile(text, 0, "PlatformDependent/CommonWebPlugin/UncompressedFileStreamMemory", __LINE__, kError);
        return;
    }
    // The bytes are in their blocks before the count is published: the main thread reads the blocks
    // up to the count it sees while this (decoding) thread goes on feeding. Bytes that could not be
    // stored are never counted, so no file is offered over a missing block.
    if (!m_Blocks.Write(before, bytes, length))
    {
        SetError(kFileStreamBlockAllocationError);
        return;
    }
    m_ProcessedBytes.store(after, std::memory_order_release);
}

bool UncompressedFileStream::LoadFiles(bool tentative)
{
    return LoadFilesFromBlocks(*this, m_Blocks, GetProcessedBytes(), tentative);
}

void UncompressedFileStream::Finish()
{
    LoadFiles(false);
    CheckCRCIfNeeded();
}
