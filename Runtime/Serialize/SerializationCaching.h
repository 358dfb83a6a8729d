#pragma once
// In-memory backing stores for the cached reader and writer: a byte array the caller owns, read
// or grown in blocks of 256 bytes.
#include <string>

#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Utilities/dynamic_array.h"

class MemoryCacheReader : public CacheReaderBase
{
public:
    enum
    {
        kCacheSize = 256
    };
    explicit MemoryCacheReader(const dynamic_array<UInt8>& bytes) : m_Bytes(bytes), m_LockCount(0) {}
    ~MemoryCacheReader() override;

    void DirectRead(void* buffer, size_t position, size_t size) override;
    void LockCacheBlock(int block, UInt8** begin, UInt8** end) override;
    void UnlockCacheBlock(int block) override;
    size_t GetCacheSize() const override { return kCacheSize; }
    std::string GetPathName() const override { return "MemoryStream"; }
    size_t GetFileLength() const override { return m_Bytes.size(); }
    void* GetAddressOfMemory() override { return const_cast<UInt8*>(m_Bytes.data()); }

    int GetLockCount() const { return m_LockCount; }

private:
    const dynamic_array<UInt8>& m_Bytes;
    int m_LockCount;
};

class MemoryCacheWriter : public CacheWriterBase
{
public:
    enum
    {
        kCacheSize = 256
    };
    explicit MemoryCacheWriter(dynamic_array<UInt8>& bytes) : m_Bytes(bytes), m_LockCount(0) {}
    ~MemoryCacheWriter() override;

    // Cuts the array to the final size and trims its capacity to it.
    bool CompleteWriting(size_t size) override;
    // Grows the array to hold the whole block.
    void LockCacheBlock(int block, UInt8** begin, UInt8** end) override;
    void UnlockCacheBlock(int block) override;
    size_t GetCacheSize() const override { return kCacheSize; }
    std::string GetPathName() const override { return "MemoryStream"; }
    size_t GetFileLength() const override { return m_Bytes.size(); }

    int GetLockCount() const { return m_LockCount; }

private:
    dynamic_array<UInt8>& m_Bytes;
    int m_LockCount;
};
