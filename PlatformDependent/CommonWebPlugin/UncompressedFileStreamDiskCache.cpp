/*
 * Streams a container to disk in pieces: each piece is copied into one staging buffer and handed
 * to the writer at the running byte offset. The first piece must also yield the directory and pass
 * the name and space checks before anything is written. An error ends feeding, and later calls
 * return at once.
 */
#include "PlatformDependent/CommonWebPlugin/UncompressedFileStreamDiskCache.h"

#include <algorithm>
#include <cstring>
#include <mutex>

UncompressedFileStreamDiskCache::UncompressedFileStreamDiskCache(const std::string& url, int version)
    : m_Writer(url, version)
{
}

UncompressedFileStreamDiskCache::~UncompressedFileStreamDiskCache()
{
    KESTO_FREE(kMemFile, m_Buffer);
}

void UncompressedFileStreamDiskCache::AddFile(const std::string& name, uint64_t start, uint64_t end)
{
    // Unlike the memory stream, takes an entry without waiting for its bytes and passes no block
    // table.
    AppendFile(name, start, end);
}

void UncompressedFileStreamDiskCache::Feed(const uint8_t* bytes, uint64_t length)
{
    if (HasError())
        return;
    if (m_Buffer == nullptr)
    {
        // Allocated on the first call, even an empty one, then reused until destruction.
        m_Buffer = static_cast<uint8_t*>(KESTO_MALLOC_NULL(kMemFile, kDiskCachePieceSize));
        if (m_Buffer == nullptr)
        {
            SetError(kFileStreamBlockAllocationError);
            return;
        }
    }
    if (length == 0 || GetProcessedBytes() > GetTotalSize())
        return;
    while (length > 0 && !HasError())
    {
        // With 256 KiB pieces, 300 KiB arrives as 262144 bytes at offset 0, then 45056 at offset
        // 262144.
        const uint64_t piece = std::min<uint64_t>(length, kDiskCachePieceSize);
        std::memcpy(m_Buffer, bytes, size_t(piece));
        ProcessData(m_Buffer, piece);
        if (HasError())
            return;
        // Advanced only after the write, because ProcessData uses the old count as the piece's
        // offset.
        m_Processed.store(GetProcessedBytes() + piece, std::memory_order_release);
        bytes += piece;
        length -= piece;
    }
}

void UncompressedFileStreamDiskCache::ProcessData(const uint8_t* piece, uint64_t length)
{
    std::lock_guard<std::recursive_mutex> lock(GetMutex());
    if (!m_DirectoryParsed)
    {
        // The directory must lie within the first piece.
        if (!ParseDirectoryHeaders(piece, length) || !m_Writer.CheckNames(*this, m_Files))
            return;
        if (!m_Writer.CheckSpace(*this, GetTotalSize()))
            return;
        m_DirectoryParsed = true;
    }
    m_Writer.WritePiece(*this, m_Files, GetProcessedBytes(), piece, length);
}

void UncompressedFileStreamDiskCache::Finish()
{
    std::lock_guard<std::recursive_mutex> lock(GetMutex());
    m_Writer.Finish(*this, m_Files, GetTotalSize());
}

void UncompressedFileStreamDiskCache::Abort()
{
    m_Writer.Abort(*this);
}
