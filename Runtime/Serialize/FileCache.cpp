/*
 * Serves file bytes in numbered blocks of a fixed size and copies byte ranges out of them. The
 * disk reader loads a block on its first lock, counts the locks and, at its block limit, drops the
 * least recently used block that is not locked; the in-memory reader just computes pointers into
 * blocks it was given. A lock needs a matching unlock, and the range it returns may be used only
 * in between. Bytes past the end of the source are copied out as zeros.
 */
#include "Runtime/Serialize/FileCache.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Serialize/SerializeFileUtility.h"
#include "Runtime/Utilities/LogAssert.h"

void* CacheReaderBase::GetAddressOfMemory()
{
    ErrorString("GetAddressOfMemory called on CacheReaderBase which does not support it");
    return nullptr;
}

bool CacheWriterBase::WriteHeaderAndCloseFile(void*, size_t, size_t)
{
    return false;
}

void* CacheWriterBase::GetAddressOfMemory()
{
    ErrorString("GetAddressOfMemory called on CacheWriterBase which does not support it");
    return nullptr;
}

FileCacherRead::FileCacherRead(const std::string& path, size_t blockSize, size_t maxBlocks)
    : m_Path(SerializeFileUtility::MakeAbsolutePath(path)), m_File(nullptr), m_CacheSize(blockSize),
      m_MaxBlocks(maxBlocks), m_AccessCounter(0), m_FileSize(0)
{
    struct stat st;
    if (::stat(m_Path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        m_FileSize = (size_t)st.st_size;
    m_File = std::fopen(m_Path.c_str(), "rb");
    if (m_File == nullptr)
    {
        std::string msg = "Could not open file " + m_Path + " for read";
        ErrorString(msg);
    }
}

FileCacherRead::~FileCacherRead()
{
    // Blocks are freed whatever their lock count, so no range from LockCacheBlock may still be in
    // use here.
    for (auto& entry : m_Blocks)
        KESTO_FREE(kMemFile, entry.second.data);
    m_Blocks.clear();
    if (m_File)
        std::fclose(m_File);
}

size_t FileCacherRead::BlockValidBytes(int block) const
{
    // With 4096-byte blocks and a 10000-byte file, block 2 starts at 8192 and has 1808 valid
    // bytes, while block 3 starts past the end and has none. The early return also keeps the
    // subtraction from wrapping.
    size_t start = (size_t)block * m_CacheSize;
    if (start >= m_FileSize)
        return 0;
    return std::min(m_CacheSize, m_FileSize - start);
}

// Reads what the file holds at [position, position + size); bytes the file does not deliver are zero.
static void ReadFromFile(FILE* file, void* buffer, size_t position, size_t size)
{
    size_t got = 0;
    if (file != nullptr && std::fseek(file, (long)position, SEEK_SET) == 0)
        got = std::fread(buffer, 1, size, file);
    if (got < size)
        std::memset((UInt8*)buffer + got, 0, size - got);
}

void FileCacherRead::LockCacheBlock(int block, UInt8** begin, UInt8** end)
{
    auto it = m_Blocks.find(block);
    if (it == m_Blocks.end())
    {
        // Makes room before the new block enters the map, so the new block cannot be the one
        // dropped. If all blocks are locked, nothing is freed and the map grows past m_MaxBlocks.
        if (m_Blocks.size() >= m_MaxBlocks)
            FreeSingleCache();
        CacheBlock cb;
        cb.data = (UInt8*)KESTO_MALLOC(kMemFile, m_CacheSize);
        cb.block = block;
        cb.lockCount = 0;
        cb.lastUsed = 0;
        // Blocks never expose stale memory: what the file cannot fill stays zero.
        size_t n = BlockValidBytes(block);
        if (n > 0)
            ReadFromFile(m_File, cb.data, (size_t)block * m_CacheSize, n);
        if (n < m_CacheSize)
            std::memset(cb.data + n, 0, m_CacheSize - n);
        it = m_Blocks.insert(std::make_pair(block, cb)).first;
    }
    m_AccessCounter++;
    it->second.lastUsed = m_AccessCounter;
    it->second.lockCount++;
    *begin = it->second.data;
    *end = it->second.data + BlockValidBytes(block);
}

void FileCacherRead::UnlockCacheBlock(int block)
{
    auto it = m_Blocks.find(block);
    if (it == m_Blocks.end())
        return;
    it->second.lockCount--;
    // Trims a map that grew past the limit while its blocks were locked. The block dropped is the
    // least recently used unlocked one, not necessarily this one.
    if (it->second.lockCount == 0 && m_Blocks.size() > m_MaxBlocks)
        FreeSingleCache();
}

bool FileCacherRead::FreeSingleCache()
{
    auto best = m_Blocks.end();
    for (auto it = m_Blocks.begin(); it != m_Blocks.end(); ++it)
    {
        if (it->second.lockCount != 0)
            continue;
        if (best == m_Blocks.end() || (unsigned)it->second.lastUsed < (unsigned)best->second.lastUsed)
            best = it;
    }
    if (best == m_Blocks.end())
        return false;
    KESTO_FREE(kMemFile, best->second.data);
    m_Blocks.erase(best);
    return true;
}

void FileCacherRead::DirectRead(void* buffer, size_t position, size_t size)
{
    // A range past the end is logged but still read; ReadFromFile fills the missing bytes with
    // zeros.
    if (position > m_FileSize || m_FileSize - position < size)
        ErrorString("m_FileSize - position < size");
    ReadFromFile(m_File, buffer, position, size);
}

MemoryCacherReadBlocks::MemoryCacherReadBlocks(UInt8** blocks, size_t fileLength, size_t blockSize)
    : m_Memory(blocks), m_FileLength(fileLength), m_CacheSize(blockSize)
{
}

void MemoryCacherReadBlocks::LockCacheBlock(int block, UInt8** begin, UInt8** end)
{
    size_t start = (size_t)block * m_CacheSize;
    if (block < 0 || start >= m_FileLength)
    {
        // Past the last block there is no block pointer to hand out: an empty range.
        static UInt8 s_Empty[4];
        *begin = *end = s_Empty;
        return;
    }
    *begin = m_Memory[block];
    *end = *begin + std::min(m_CacheSize, m_FileLength - start);
}

void MemoryCacherReadBlocks::DirectRead(void* buffer, size_t position, size_t size)
{
    ReadFileCache(*this, buffer, position, size);
}

void ReadFileCache(CacheReaderBase& reader, void* buffer, size_t position, size_t size)
{
    if (size == 0)
        return;
    size_t blockSize = reader.GetCacheSize();
    size_t first = position / blockSize;
    // The block of the last byte wanted. With 4096-byte blocks, 200 bytes at 4000 touch blocks 0
    // and 1, which give 96 and 104 bytes. For size 0 the subtraction could wrap, hence the early
    // return.
    size_t last = (position + size - 1) / blockSize;
    UInt8* out = (UInt8*)buffer;
    for (size_t block = first; block <= last; block++)
    {
        UInt8* begin;
        UInt8* end;
        reader.LockCacheBlock((int)block, &begin, &end);
        size_t blockStart = block * blockSize;
        size_t from = std::max(position, blockStart);
        size_t to = std::min(position + size, blockStart + (size_t)(end - begin));
        if (to > from)
            std::memcpy(out + (from - position), begin + (from - blockStart), to - from);
        // Bytes the block cannot deliver (past the end of the source) read as zero.
        size_t wantTo = std::min(position + size, blockStart + blockSize);
        // If block 1 in that example held just 50 valid bytes, to would be 4146 and the 54 bytes
        // up to 4200 would be cleared. When the valid bytes end before position, to is below from
        // and clearing starts at from.
        size_t zeroFrom = std::max(from, to);
        if (wantTo > zeroFrom)
            std::memset(out + (zeroFrom - position), 0, wantTo - zeroFrom);
        reader.UnlockCacheBlock((int)block);
    }
}
