/*
 * Reads and writes serialized bytes through a window onto one locked cache block at a time, and
 * holds separate resource images in memory. A reader is started with InitRead on a byte range,
 * moves its cursor inside the locked block, and swaps blocks when a position falls outside it; End
 * hands back the final position and releases the block. A failed bounds check sets a flag that
 * makes later slow reads deliver zeros until the next InitRead. A writer follows the same block
 * scheme from InitWrite to CompleteWriting, but has no range to check.
 */
#include "Runtime/Serialize/CacheWrap.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "Runtime/Serialize/SerializeFileUtility.h"
#include "Runtime/Utilities/LogAssert.h"

// ---------------------------------------------------------------------------------------------
// ResourceImage

ResourceImage::ResourceImage(const std::string& path, bool streamed) : m_Data(nullptr), m_Size(0), m_Path(path)
{
    // A streamed image keeps just its path: data stays null and the size 0, so
    // FetchResourceImageData refuses it while GetStreamingInfo can still name it.
    if (streamed)
        return;
    long long length = SerializeFileUtility::GetFileLength(path);
    if (length < 0)
        length = 0;
    // The size is held in 32 bits, so a longer file is cut to UINT32_MAX bytes rather than
    // wrapping to a small number.
    if (length > (long long)UINT32_MAX)
        length = UINT32_MAX;
    m_Size = (UInt32)length;
    // At least one byte is requested, so that an empty file doesn't ask for a zero-byte block.
    m_Data = (UInt8*)KESTO_MALLOC(kMemResource, m_Size > 0 ? m_Size : 1);
    size_t got = m_Data ? SerializeFileUtility::ReadFileStart(path, m_Data, m_Size) : 0;
    if (got != m_Size)
    {
        // A failed allocation also lands here when the size isn't 0, since got is then 0. After a
        // short read the tail is zeroed, so users of the image don't see uninitialised memory.
        ErrorString("Resource image couldn't be loaded completely");
        if (m_Data)
            std::memset(m_Data + got, 0, m_Size - got);
    }
}

ResourceImage::~ResourceImage()
{
    if (m_Data)
        KESTO_FREE(kMemResource, m_Data);
}

// ---------------------------------------------------------------------------------------------
// CachedReader

CachedReader::CachedReader()
    : m_Cursor(nullptr), m_CacheStart(nullptr), m_CacheEnd(nullptr), m_Source(nullptr), m_Block(-1), m_CacheSize(0),
      m_RangeStart(0), m_RangeEnd(0), m_OutOfBounds(false), m_ActiveResourceImage(nullptr)
{
}

CachedReader::~CachedReader()
{
    if (m_Block != -1)
        UnlockBlock();
}

void CachedReader::LockBlock(int block)
{
    m_Block = block;
    m_Source->LockCacheBlock(block, &m_CacheStart, &m_CacheEnd);
    // Every locked block is clipped to the object's range, so a fast-path read can never take
    // bytes that belong to the next object; the slow path reports the overrun instead.
    size_t blockStart = (size_t)block * m_CacheSize;
    size_t blockEnd = blockStart + (size_t)(m_CacheEnd - m_CacheStart);
    // With a cache size of 256 and a range ending at 300, block 1 starts at 256 and keeps 44
    // bytes. A block that starts at or past the range end keeps none.
    if (blockEnd > m_RangeEnd)
        m_CacheEnd = m_CacheStart + (m_RangeEnd > blockStart ? m_RangeEnd - blockStart : 0);
}

void CachedReader::UnlockBlock()
{
    m_Source->UnlockCacheBlock(m_Block);
    // -1 marks that no block is held; the destructor and InitRead test it to avoid unlocking
    // twice.
    m_Block = -1;
}

void CachedReader::InitRead(CacheReaderBase& source, size_t position, size_t size, MemLabelId)
{
    if (m_Block != -1)
        UnlockBlock();
    m_Source = &source;
    m_CacheSize = source.GetCacheSize();
    m_RangeStart = position;
    m_RangeEnd = position + size;
    m_OutOfBounds = false;
    // The cache size and range must be set before this call, because LockBlock clips the block
    // with them.
    LockBlock((int)(position / m_CacheSize));
    m_Cursor = m_CacheStart + (position - (size_t)m_Block * m_CacheSize);
}

void CachedReader::InitResourceImages(ResourceImageGroup& group)
{
    m_ResourceImageGroup = group;
}

bool CachedReader::OutOfBoundsError(size_t position, size_t size)
{
    // After the first failure the answer stays true without another message, so one corrupted
    // object doesn't flood the log.
    if (m_OutOfBounds)
        return true;
    size_t end = position + size;
    size_t fileLength = m_Source->GetFileLength();
    const char* fmt =
        "The file '%s' is corrupted! Remove it and launch kesto again!\n[Position out of bounds! %zu %s %zu]";
    std::string path = m_Source->GetPathName();
    char buffer[4096];
    if (end > fileLength)
    {
        std::snprintf(buffer, sizeof(buffer), fmt, path.c_str(), end, ">", fileLength);
        ErrorString(buffer);
        m_OutOfBounds = true;
    }
    // An end equal to the range end passes, which lets SetPosition and End accept the position
    // just behind the last byte.
    if (end > m_RangeEnd)
    {
        std::snprintf(buffer, sizeof(buffer), fmt, path.c_str(), end, ">", m_RangeEnd);
        ErrorString(buffer);
        m_OutOfBounds = true;
    }
    if (position < m_RangeStart)
    {
        std::snprintf(buffer, sizeof(buffer), fmt, path.c_str(), position, "<", m_RangeStart);
        ErrorString(buffer);
        m_OutOfBounds = true;
    }
    return m_OutOfBounds;
}

// Makes no check of its own: the caller has already found that the read doesn't fit. The end is
// capped at SIZE_MAX so that a huge size can't wrap round and be printed as a small position.
void CachedReader::ReportOverrun(size_t position, size_t size)
{
    if (m_OutOfBounds)
        return;
    size_t limit = std::min(m_RangeEnd, m_Source->GetFileLength());
    size_t end = size > SIZE_MAX - position ? SIZE_MAX : position + size;
    char buffer[4096];
    std::snprintf(buffer, sizeof(buffer),
                  "The file '%s' is corrupted! Remove it and launch kesto again!\n[Position out of bounds! %zu %s %zu]",
                  m_Source->GetPathName().c_str(), end, ">", limit);
    ErrorString(buffer);
    m_OutOfBounds = true;
}

size_t CachedReader::GetBytesLeftInRange() const
{
    if (m_Block == -1)
        return 0;
    size_t position = GetPosition();
    size_t limit = std::min(m_RangeEnd, m_Source->GetFileLength());
    return position < limit ? limit - position : 0;
}

// A position out of bounds leaves the cursor and the locked block as they were. The old block is
// released before the next is locked, so the reader holds one at a time.
void CachedReader::SetPosition(size_t position)
{
    if (OutOfBoundsError(position, 0))
        return;
    int block = (int)(position / m_CacheSize);
    if (block != m_Block)
    {
        UnlockBlock();
        LockBlock(block);
    }
    m_Cursor = m_CacheStart + (position - (size_t)block * m_CacheSize);
}

void CachedReader::Skip(int bytes)
{
    // The count may be negative, hence the test against both ends of the block. Landing exactly on
    // the block's end is allowed; the next read then goes on to the following block.
    if (m_Cursor + bytes <= m_CacheEnd && m_Cursor + bytes >= m_CacheStart)
        m_Cursor += bytes;
    else
        SetPosition((size_t)((long long)GetPosition() + bytes));
}

void CachedReader::UpdateReadCache(void* dst, size_t size)
{
    UInt8* out = (UInt8*)dst;
    size_t position = GetPosition();
    if (OutOfBoundsError(position, size))
    {
        std::memset(dst, 0, size);
        return;
    }
    // Locks the block that really holds the position: the cursor may stand at the end of the
    // current block, or beyond it after a direct read in ReadSlow.
    SetPosition(position);
    // The bounds check above guarantees that every block touched here holds the bytes asked for.
    while (size > 0)
    {
        size_t available = m_CacheEnd > m_Cursor ? (size_t)(m_CacheEnd - m_Cursor) : 0;
        size_t n = std::min(size, available);
        std::memcpy(out, m_Cursor, n);
        out += n;
        size -= n;
        position += n;
        if (size == 0)
        {
            m_Cursor += n;
            return;
        }
        if (n == 0 && m_Block == (int)(position / m_CacheSize))
        {
            // Nothing more can be delivered (cannot happen after a passed bounds check).
            std::memset(out, 0, size);
            return;
        }
        SetPosition(position);
    }
}

// Splits a read into a head up to the next block boundary, whole blocks read straight into the
// destination, and a tail through the cache. With 256-byte blocks, 700 bytes from position 200
// become 56, 512 and 132. The whole request is checked first, so a bad one gives zeros throughout
// and doesn't move the cursor.
void CachedReader::ReadSlow(void* dst, size_t size)
{
    size_t position = GetPosition();
    if (OutOfBoundsError(position, size))
    {
        std::memset(dst, 0, size);
        return;
    }
    UInt8* out = (UInt8*)dst;
    size_t remaining = size;
    size_t inBlock = position % m_CacheSize;
    if (inBlock != 0)
    {
        size_t n = std::min(remaining, m_CacheSize - inBlock);
        UpdateReadCache(out, n);
        out += n;
        position += n;
        remaining -= n;
    }
    if (remaining > 0)
    {
        size_t fileLength = m_Source->GetFileLength();
        size_t limit = std::min(fileLength, position + remaining);
        size_t count = limit > position ? (limit - position) / m_CacheSize : 0;
        if (count > 0)
        {
            size_t bytes = count * m_CacheSize;
            m_Source->DirectRead(out, position, bytes);
            // The cursor now points outside the locked block and serves just to carry the
            // position; it must not be dereferenced until SetPosition has locked the right block.
            m_Cursor += bytes;
            out += bytes;
            position += bytes;
            remaining -= bytes;
        }
    }
    while (remaining > 0)
    {
        size_t n = std::min(remaining, m_CacheSize);
        UpdateReadCache(out, n);
        out += n;
        remaining -= n;
    }
}

size_t CachedReader::End()
{
    size_t position = GetPosition();
    // The result is ignored on purpose of reporting: an object that ran past its range is logged,
    // yet its position is still returned.
    OutOfBoundsError(position, 0);
    UnlockBlock();
    return position;
}

UInt8* CachedReader::FetchResourceImageData(size_t offset, size_t size)
{
    if (m_ActiveResourceImage == nullptr)
    {
        ErrorString("Resource image for '" + m_Source->GetPathName() + "' couldn't be loaded!");
        return nullptr;
    }
    // The offset and size come from the file: both must lie inside the image.
    ResourceImage& image = *m_ActiveResourceImage;
    // The offset is tested first so that the subtraction can't wrap. For an image of 100 bytes,
    // offset 90 and size 20 fail because 20 is more than the 10 left.
    if (image.GetData() == nullptr || offset > image.GetSize() || size > image.GetSize() - offset)
    {
        char buffer[1024];
        std::snprintf(
            buffer, sizeof(buffer),
            "Resource image '%s' is too small for the data it should hold (offset %zu, size %zu, image size %u)",
            image.GetPath().c_str(), offset, size, (unsigned)image.GetSize());
        ErrorString(buffer);
        return nullptr;
    }
    return image.GetData() + offset;
}

// Describes where the data lies without reading or checking it; without an active image the path
// is empty and no error is raised.
void CachedReader::GetStreamingInfo(size_t offset, size_t size, StreamingInfo* info)
{
    info->offset = offset;
    info->size = size;
    info->path = m_ActiveResourceImage ? m_ActiveResourceImage->GetPath() : std::string();
}

// ---------------------------------------------------------------------------------------------
// CachedWriter

CachedWriter::CachedWriter()
    : m_Cursor(nullptr), m_CacheStart(nullptr), m_CacheEnd(nullptr), m_Block(-1), m_Destination(nullptr)
{
}

void CachedWriter::LockBlock(int block)
{
    m_Block = block;
    m_Destination->LockCacheBlock(block, &m_CacheStart, &m_CacheEnd);
}

void CachedWriter::InitWrite(CacheWriterBase& destination)
{
    m_Destination = &destination;
    LockBlock(0);
    m_Cursor = m_CacheStart;
}

void CachedWriter::Write(const void* src, size_t size)
{
    if (m_Cursor + size <= m_CacheEnd)
    {
        std::memcpy(m_Cursor, src, size);
        m_Cursor += size;
        return;
    }
    const UInt8* in = (const UInt8*)src;
    size_t blockSize = m_Destination->GetCacheSize();
    while (size > 0)
    {
        // Pieces are at most one block long because UpdateWriteCache crosses at most one block
        // boundary per call.
        size_t n = std::min(size, blockSize);
        UpdateWriteCache(in, n);
        in += n;
        size -= n;
    }
}

void CachedWriter::UpdateWriteCache(const void* src, size_t size)
{
    const UInt8* in = (const UInt8*)src;
    size_t position = GetPosition();
    size_t available = m_CacheEnd > m_Cursor ? (size_t)(m_CacheEnd - m_Cursor) : 0;
    size_t n = std::min(size, available);
    std::memcpy(m_Cursor, in, n);
    if (n == size)
    {
        m_Cursor += n;
        return;
    }
    // With 256-byte blocks, 100 bytes at position 200 put 56 in this block, then block 1 is locked
    // for the other 44. If the cursor already stood at the block's end, n is 0 and this step
    // simply moves on to the next block.
    SetPosition(position + n);
    std::memcpy(m_Cursor, in + n, size - n);
    m_Cursor += size - n;
}

void CachedWriter::SetPosition(size_t position)
{
    size_t blockSize = m_Destination->GetCacheSize();
    int block = (int)(position / blockSize);
    if (block != m_Block)
    {
        m_Destination->UnlockCacheBlock(m_Block);
        LockBlock(block);
    }
    m_Cursor = m_CacheStart + (position - (size_t)block * blockSize);
}

void CachedWriter::Align4Write()
{
    static const UInt8 zeros[4] = {0, 0, 0, 0};
    // Position 13 leaves 1, so three zero bytes bring it to 16; a multiple of 4 writes nothing.
    size_t misalign = GetPosition() & 3;
    if (misalign != 0)
        Write(zeros, 4 - misalign);
}

bool CachedWriter::CompleteWriting()
{
    // Taken before the block is released. The destination receives the cursor's current position,
    // not the furthest byte written, so a caller that moved back must return to the end first.
    size_t position = GetPosition();
    m_Destination->UnlockCacheBlock(m_Block);
    m_Block = -1;
    return m_Destination->CompleteWriting(position);
}
