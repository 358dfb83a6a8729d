/*
 * Sends the decoded bytes of a container to a disk cache writer. The first chunk checks space and
 * parses the directory into m_Files, each chunk is then written at its offset, and Finish closes
 * the writing and releases the decoder.
 */
#include "PlatformDependent/CommonWebPlugin/CompressedFileStreamDiskCache.h"

#include <algorithm>
#include <mutex>

CompressedFileStreamDiskCache::CompressedFileStreamDiskCache(const std::string& url, int version)
    : m_Writer(url, version)
{
}

CompressedFileStreamDiskCache::~CompressedFileStreamDiskCache() = default;

void CompressedFileStreamDiskCache::AddFile(const std::string& name, uint64_t start, uint64_t end)
{
    // Every entry is kept, whether or not its bytes have arrived: they go to disk, not to blocks.
    AppendFile(name, start, end);
}

void CompressedFileStreamDiskCache::ProcessDecompressedData(uint64_t count)
{
    // The base class advances this count after the call, so it is the chunk's offset in the
    // decoded data, and zero marks the first chunk.
    const uint64_t processed = GetProcessedBytes();
    const uint64_t total = GetTotalSize();
    const uint64_t length = std::min<uint64_t>(count, total > processed ? total - processed : 0);
    const uint8_t* chunk = GetOutputBuffer();
    std::lock_guard<std::recursive_mutex> lock(GetMutex());
    if (processed == 0)
    {
        if (!m_Writer.CheckSpace(*this, total))
            return;
        // The directory must lie within the first decoded chunk.
        if (!ParseDirectoryHeaders(chunk, length) || !m_Writer.CheckNames(*this, m_Files))
            return;
    }
    m_Writer.WritePiece(*this, m_Files, processed, chunk, length);
}

void CompressedFileStreamDiskCache::Finish()
{
    {
        std::lock_guard<std::recursive_mutex> lock(GetMutex());
        m_Writer.Finish(*this, m_Files, GetTotalSize());
    }
    // The lock covers only the writer and the file list and has been released by now.
    FreeDecoder();
}

void CompressedFileStreamDiskCache::Abort()
{
    m_Writer.Abort(*this);
    FreeDecoder();
}
