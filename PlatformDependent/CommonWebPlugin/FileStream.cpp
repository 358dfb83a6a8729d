/*
 * Turns the decoded bytes of a container into a list of inner files, and keeps those bytes in
 * fixed-size blocks for streams that hold them in memory. ParseDirectoryHeaders passes each
 * directory entry to the virtual AddFile, where the concrete stream decides whether to list it;
 * CheckCRCIfNeeded later reads the listed files back through their block tables. Offsets count
 * from the start of the data, directory included, so an entry's start and end index the table
 * directly. One recursive mutex guards the list and the error text, so a thread already holding it
 * can still parse or set an error.
 */
#include "PlatformDependent/CommonWebPlugin/FileStream.h"

#include <algorithm>
#include <cstring>

#include "PlatformDependent/CommonWebPlugin/Verification.h"
#include "Runtime/File/PathNameUtility.h"
#include "Runtime/Utilities/LogAssert.h"

bool FileStream_Static::ReadBigEndian(const uint8_t*& cursor, const uint8_t* end, uint32_t& value)
{
    if (end - cursor < 4)
        return false;
    value =
        (uint32_t(cursor[0]) << 24) | (uint32_t(cursor[1]) << 16) | (uint32_t(cursor[2]) << 8) | uint32_t(cursor[3]);
    cursor += 4;
    return true;
}

bool FileStreamBlocks::AllocateTable(uint64_t totalSize)
{
    Free();
    // The extra slot takes the remainder: 250,000 bytes give 2 + 1 = 3 slots, a capacity of
    // 307,200. A total of 0 still gets one slot.
    const uint64_t count = totalSize / kFileStreamBlockSize + 1;
    m_Table = static_cast<uint8_t**>(KESTO_MALLOC_NULL(m_Label, count * sizeof(uint8_t*)));
    if (m_Table == nullptr)
        return false;
    // A null slot means "not written yet": Write allocates on seeing it and reads return zeros for
    // it.
    std::memset(m_Table, 0, count * sizeof(uint8_t*));
    m_Count = count;
    return true;
}

bool FileStreamBlocks::Write(uint64_t offset, const uint8_t* bytes, uint64_t length)
{
    if (length == 0)
        return true;
    // The length is compared with the room left after offset, because offset + length could wrap
    // around.
    if (m_Table == nullptr || offset > GetCapacity() || length > GetCapacity() - offset)
        return false;
    while (length > 0)
    {
        // A write may straddle blocks: 1,000 bytes at offset 102,000 put 400 at the end of block 0
        // and 600 at the start of block 1.
        const uint64_t index = offset / kFileStreamBlockSize;
        const uint64_t within = offset % kFileStreamBlockSize;
        const uint64_t piece = std::min<uint64_t>(length, kFileStreamBlockSize - within);
        if (m_Table[index] == nullptr)
        {
            m_Table[index] = static_cast<uint8_t*>(KESTO_MALLOC_NULL(m_Label, kFileStreamBlockSize));
            if (m_Table[index] == nullptr)
            {
                printf_console("Could not allocate small decompress buffer block (size %d)\n", kFileStreamBlockSize);
                return false;
            }
            // Unwritten parts of a block read as zeros, never as stale memory.
            std::memset(m_Table[index], 0, kFileStreamBlockSize);
        }
        std::memcpy(m_Table[index] + within, bytes, piece);
        bytes += piece;
        offset += piece;
        length -= piece;
    }
    return true;
}

void FileStreamBlocks::Free()
{
    if (m_Table == nullptr)
        return;
    for (uint64_t i = 0; i < m_Count; ++i)
        KESTO_FREE(m_Label, m_Table[i]);
    KESTO_FREE(m_Label, m_Table);
    m_Table = nullptr;
    m_Count = 0;
}

uint64_t FileStreamBlocks::GetAllocatedBlockCount() const
{
    uint64_t n = 0;
    for (uint64_t i = 0; i < m_Count; ++i)
        n += m_Table[i] != nullptr;
    return n;
}

// The table's size is not known here, so the caller must pass a range that the table covers.
void ReadFromFileStreamBlocks(uint8_t* const* blocks, uint64_t offset, uint8_t* out, uint64_t length)
{
    while (length > 0)
    {
        const uint64_t index = offset / kFileStreamBlockSize;
        const uint64_t within = offset % kFileStreamBlockSize;
        const uint64_t piece = std::min<uint64_t>(length, kFileStreamBlockSize - within);
        if (blocks[index] != nullptr)
            std::memcpy(out, blocks[index] + within, piece);
        else
            std::memset(out, 0, piece);
        out += piece;
        offset += piece;
        length -= piece;
    }
}

bool FileStream::ParseDirectoryHeaders(const uint8_t* data, uint64_t length)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    // Starting from an empty list lets a stream parse again as more data arrives without
    // duplicating entries. A parse that fails midway keeps the entries it had already added.
    m_Files.clear();
    m_HasRewrittenNames = false;

    const uint8_t* cursor = data;
    const uint8_t* end = data + length;
    uint32_t count = 0;
    bool ok = FileStream_Static::ReadBigEndian(cursor, end, count);
    // The count comes from the download: entries are added one by one as they parse, never
    // reserved from the count.
    for (uint32_t i = 0; ok && i < count; ++i)
    {
        // The search is bounded by the data present, so a name cut off at the end fails the parse
        // instead of being read past it.
        const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(cursor, 0, end - cursor));
        if (nul == nullptr)
        {
            ok = false;
            break;
        }
        std::string name(reinterpret_cast<const char*>(cursor), nul - cursor);
        cursor = nul + 1;
        uint32_t offset = 0, size = 0;
        if (!FileStream_Static::ReadBigEndian(cursor, end, offset) ||
            !FileStream_Static::ReadBigEndian(cursor, end, size))
        {
            ok = false;
            break;
        }
        // Inner file names are normalised like relative paths (separators, mount points, "." and "..").
        std::string flattened = FlattenRelativePathAndRemoveMountpoint(name, true);
        m_HasRewrittenNames = m_HasRewrittenNames || flattened != name;
        // Widening before the addition keeps the end from wrapping: offset 0xFFFFFFF0 with size
        // 0x20 ends at 0x100000010, not at 0x10.
        AddFile(flattened, offset, uint64_t(offset) + size);
    }
    if (!ok)
        m_Error = "Invalid Kesto Web File (Can't read Directory).";
    return ok;
}

void FileStream::CheckCRCIfNeeded()
{
    // An expected value of 0 means that no check was asked for.
    if (m_ExpectedCRC == 0)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    // One CRC runs on across the files in list order, as if their contents were joined; directory
    // bytes do not count.
    uint32_t crc = CRCBegin();
    uint8_t buffer[4096];
    for (const Data& file : m_Files)
    {
        if (file.blocks == nullptr || file.start >= file.end)
            continue;
        for (uint64_t at = file.start; at < file.end;)
        {
            // A 5,000-byte file is fed as 4,096 and then 904 bytes.
            const uint64_t piece = std::min<uint64_t>(sizeof(buffer), file.end - at);
            ReadFromFileStreamBlocks(file.blocks, at, buffer, piece);
            crc = CRCFeed(crc, buffer, piece);
            at += piece;
        }
    }
    crc = CRCDone(crc);
    if (crc != m_ExpectedCRC)
    {
        char text[160];
        std::snprintf(text, sizeof(text),
                      "CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle",
                      m_ExpectedCRC, crc);
        m_Error = text;
    }
}

std::vector<FileStream::Data> FileStream::CopyFiles() const
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    // Only the entries are copied: their block pointers still refer to the stream's own table and
    // are valid no longer than it is.
    return m_Files;
}

std::string FileStream::GetError() const
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    // Returned by value, so the text stays usable when another thread changes the error after the
    // lock is released.
    return m_Error;
}

bool FileStream::HasError() const
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    return !m_Error.empty();
}

void FileStream::SetError(const std::string& error)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_Error = error;
}

void FileStream::ClearError()
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_Error.clear();
}
