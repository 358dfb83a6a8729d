#pragma once
// Block caches behind every serialized-file read: a reader asks for a numbered block, reads from
// the returned byte range and releases the block again. Files on disk keep only a few blocks in
// memory; files that already lie in memory hand out their own blocks.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "Runtime/Serialize/SerializeTypes.h"

class CacheReaderBase
{
public:
    virtual ~CacheReaderBase() {}
    // Copies bytes straight from the source, bypassing the cache.
    virtual void DirectRead(void* buffer, size_t position, size_t size) = 0;
    // Makes the block available; [begin, end) are its valid bytes.
    virtual void LockCacheBlock(int block, UInt8** begin, UInt8** end) = 0;
    virtual void UnlockCacheBlock(int block) = 0;
    virtual size_t GetCacheSize() const = 0;
    virtual std::string GetPathName() const = 0;
    virtual size_t GetFileLength() const = 0;
    virtual void* GetAddressOfMemory();
};

class CacheWriterBase
{
public:
    virtual ~CacheWriterBase() {}
    // Told the final number of bytes written; returns success.
    virtual bool CompleteWriting(size_t size) = 0;
    virtual bool WriteHeaderAndCloseFile(void* header, size_t position, size_t size);
    virtual void LockCacheBlock(int block, UInt8** begin, UInt8** end) = 0;
    virtual void UnlockCacheBlock(int block) = 0;
    virtual size_t GetCacheSize() const = 0;
    virtual std::string GetPathName() const = 0;
    virtual size_t GetFileLength() const = 0;
    virtual void* GetAddressOfMemory();
};

// Reads a file on disk in blocks of a fixed size, keeping at most maxBlocks unlocked blocks.
class FileCacherRead : public CacheReaderBase
{
public:
    struct CacheBlock
    {
        UInt8* data;
        int block;
        int lockCount;
        int lastUsed;
    };

    FileCacherRead(const std::string& path, size_t blockSize, size_t maxBlocks);
    ~FileCacherRead() override;

    void DirectRead(void* buffer, size_t position, size_t size) override;
    void LockCacheBlock(int block, UInt8** begin, UInt8** end) override;
    void UnlockCacheBlock(int block) override;
    size_t GetCacheSize() const override { return m_CacheSize; }
    std::string GetPathName() const override { return m_Path; }
    size_t GetFileLength() const override { return m_FileSize; }

    size_t GetCachedBlockCount() const { return m_Blocks.size(); }

private:
    bool FreeSingleCache();
    size_t BlockValidBytes(int block) const;

    std::map<int, CacheBlock> m_Blocks;
    std::string m_Path;
    FILE* m_File;
    size_t m_CacheSize;
    size_t m_MaxBlocks;
    int m_AccessCounter;
    size_t m_FileSize;
};

// Reads a file that lies in memory as an array of equally sized blocks it does not own.
class MemoryCacherReadBlocks : public CacheReaderBase
{
public:
    MemoryCacherReadBlocks(UInt8** blocks, size_t fileLength, size_t blockSize);

    void DirectRead(void* buffer, size_t position, size_t size) override;
    void LockCacheBlock(int block, UInt8** begin, UInt8** end) override;
    void UnlockCacheBlock(int block) override {}
    size_t GetCacheSize() const override { return m_CacheSize; }
    std::string GetPathName() const override { return "none"; }
    size_t GetFileLength() const override { return m_FileLength; }
    void* GetAddressOfMemory() override { return m_Memory[0]; }

private:
    UInt8** m_Memory;
    size_t m_FileLength;
    size_t m_CacheSize;
};

// Copies [position, position + size) of any reader into buffer, block by block.
void ReadFileCache(CacheReaderBase& reader, void* buffer, size_t position, size_t size);
