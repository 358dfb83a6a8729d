#include "PlatformDependent/CommonWebPlugin/CompressedFileStreamMemory.h"

#include <algorithm>

bool LoadFilesFromBlocks(FileStream& stream, const FileStreamBlocks& blocks, uint64_t processed, bool tentative)
{
    // `processed` was read (acquire) before the table: both streams publish the count only after
    // the bytes it covers are in their blocks, so a non-zero count guarantees the table and block 0
    // are written, even when the main thread parses while the thread decodes.
    if (processed == 0 || blocks.GetTable() == nullptr || blocks.GetTable()[0] == nullptr)
        return true;
    std::lock_guard<std::recursive_mutex> lock(stream.GetMutex());
    const bool hadError = stream.HasError();
    // The directory must lie within the first block.
    const bool ok =
        stream.ParseDirectoryHeaders(blocks.GetTable()[0], std::min<uint64_t>(processed, kFileStreamBlockSize));
    if (tentative && !hadError)
        stream.ClearError();
    return ok;
}

CompressedFileStreamMemory::CompressedFileStreamMemory() : m_Blocks(kMemFile) {}

CompressedFileStreamMemory::~CompressedFileStreamMemory() = default;

void CompressedFileStreamMemory::AddFile(const std::string& name, uint64_t start, uint64_t end)
{
    // Only files whose last byte has been decoded are offered; the others come back at a later parse.
    if (GetProcessedBytes() < end)
        return;
    AppendFile(name, start, end, m_Blocks.GetTable());
}

void CompressedFileStreamMemory::ProcessDecompressedData(uint64_t count)
{
    if (m_Blocks.GetTable() == nullptr && !m_Blocks.AllocateTable(GetTotalSize()))
    {
        SetError(kFileStreamBlockAllocationError);
        return;
    }
    // The decoder never produces more than the total size, which the table covers.
    if (!m_Blocks.Write(GetProcessedBytes(), GetOutputBuffer(), count))
        SetError(kFileStreamBlockAllocationError);
}

bool CompressedFileStreamMemory::LoadFiles(bool tentative)
{
    return LoadFilesFromBlocks(*this, m_Blocks, GetProcessedBytes(), tentative);
}

void CompressedFileStreamMemory::Finish()
{
    LoadFiles(false);
    CheckCRCIfNeeded();
    FreeDecoder();
}

void CompressedFileStreamMemory::Abort()
{
    FreeDecoder();
}
