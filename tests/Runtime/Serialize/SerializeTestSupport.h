#pragma once
// Shared helpers of the serialization tests: console capture, temporary folders, a reader that
// counts what is asked of the source, and a fresh persistent manager per test.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "tests/Support/FileObjects.h"
#include "tests/Support/LogCapture.h"
#include "tools/serialize/SerializeTestClasses.h"
#include "tools/serialize/SerializedFileWriter.h"
#include "tests/Support/TestFolders.h"

// A fresh folder inside the test's own folder, removed with it.
class TempFolder
{
public:
    TempFolder() : m_Path(testfolders::NewFolder("serialize")) {}
    std::string File(const std::string& name) const { return m_Path + "/" + name; }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

// Wraps a reader and counts direct reads, locks and the bytes they touch.
class CountingReader : public CacheReaderBase
{
public:
    explicit CountingReader(CacheReaderBase& inner) : m_Inner(inner) {}
    void DirectRead(void* buffer, size_t position, size_t size) override
    {
        directReads.push_back({position, size});
        m_Inner.DirectRead(buffer, position, size);
    }
    void LockCacheBlock(int block, UInt8** begin, UInt8** end) override
    {
        lockedBlocks.push_back(block);
        m_Inner.LockCacheBlock(block, begin, end);
        bytesLocked += (size_t)(*end - *begin);
    }
    void UnlockCacheBlock(int block) override { m_Inner.UnlockCacheBlock(block); }
    size_t GetCacheSize() const override { return m_Inner.GetCacheSize(); }
    std::string GetPathName() const override { return m_Inner.GetPathName(); }
    size_t GetFileLength() const override { return m_Inner.GetFileLength(); }

    struct Range
    {
        size_t position, size;
    };
    std::vector<Range> directReads;
    std::vector<int> lockedBlocks;
    size_t bytesLocked = 0;

private:
    CacheReaderBase& m_Inner;
};

// Memory blocks holding a byte vector, for MemoryCacherReadBlocks.
class BlockTable
{
public:
    BlockTable(const std::vector<UInt8>& bytes, size_t blockSize)
    {
        for (size_t i = 0; i < bytes.size() || i == 0; i += blockSize)
        {
            m_Storage.emplace_back(blockSize, 0);
            size_t n = std::min(blockSize, bytes.size() - std::min(bytes.size(), i));
            if (n)
                std::memcpy(m_Storage.back().data(), bytes.data() + i, n);
        }
        for (auto& block : m_Storage)
            m_Pointers.push_back(block.data());
    }
    UInt8** Blocks() { return m_Pointers.data(); }

private:
    std::vector<std::vector<UInt8>> m_Storage;
    std::vector<UInt8*> m_Pointers;
};

// Each test gets a fresh persistent manager and an empty awake log.
class PersistentManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSerializeTestClasses();
        CleanupPersistentManager();
        InitPathNamePersistentManager();
        GetSerializeTestAwakeLog().clear();
    }
    void TearDown() override
    {
        DestroyLoadedObjects();
        CleanupPersistentManager();
    }
    // Starts over with a new manager (the files on disk stay).
    void FreshManager()
    {
        DestroyLoadedObjects();
        CleanupPersistentManager();
        InitPathNamePersistentManager();
        GetSerializeTestAwakeLog().clear();
    }
    void DestroyLoadedObjects() { UnloadObjectsReadFromFiles(); }

    TempFolder m_Folder;
};

inline std::vector<UInt8> FromHex(const char* hex)
{
    std::vector<UInt8> bytes;
    int nibble = -1;
    for (const char* p = hex; *p; p++)
    {
        int v;
        if (*p >= '0' && *p <= '9')
            v = *p - '0';
        else if (*p >= 'a' && *p <= 'f')
            v = *p - 'a' + 10;
        else if (*p >= 'A' && *p <= 'F')
            v = *p - 'A' + 10;
        else
            continue;
        if (nibble < 0)
            nibble = v;
        else
        {
            bytes.push_back((UInt8)(nibble * 16 + v));
            nibble = -1;
        }
    }
    return bytes;
}
