#pragma once
// Base of the readers that receive the stream section of a web-stream container and offer its
// inner files. The data (the decompressed or stored stream section) starts with a directory:
// a big-endian file count, then per file a NUL-terminated name, a big-endian offset and size.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "Runtime/Allocator/MemoryMacros.h"

// Memory streams keep their data in blocks of this many bytes, never in one growing buffer.
enum
{
    kFileStreamBlockSize = 102400
};

enum FileStreamType
{
    kCompressedFileStreamMemory = 0,
    kCompressedFileStreamDiskCache = 1,
    kUncompressedFileStream = 2,
    kUncompressedFileStreamDiskCache = 3,
};

// Error text of a memory stream that could not allocate a data block: the block's bytes are lost,
// so the stream breaks instead of offering files with holes.
inline constexpr const char* kFileStreamBlockAllocationError = "Invalid Kesto Web File (Out of memory for data block).";

namespace FileStream_Static
{
// Reads a big-endian u32 at the cursor; false (cursor unchanged) when fewer than 4 bytes remain.
bool ReadBigEndian(const uint8_t*& cursor, const uint8_t* end, uint32_t& value);
} // namespace FileStream_Static

// The fixed-size block table of a memory stream. The table is sized once from the stream's total
// size and never moves, so directory entries can point at it; blocks are allocated only when data
// for them arrives, so an announced size never reserves memory the download does not deliver.
class FileStreamBlocks
{
public:
    explicit FileStreamBlocks(MemLabelId label) : m_Label(label) {}
    ~FileStreamBlocks() { Free(); }
    FileStreamBlocks(const FileStreamBlocks&) = delete;
    FileStreamBlocks& operator=(const FileStreamBlocks&) = delete;

    // total / 102,400 + 1 block slots. False when the table itself cannot be allocated.
    bool AllocateTable(uint64_t totalSize);
    // Copies bytes to data offset `offset`, allocating blocks on the way. False (after the console
    // message) when a block cannot be allocated or the bytes lie outside the table.
    bool Write(uint64_t offset, const uint8_t* bytes, uint64_t length);
    void Free();

    uint8_t** GetTable() const { return m_Table; }
    MemLabelId GetLabel() const { return m_Label; }
    uint64_t GetBlockCount() const { return m_Count; }
    uint64_t GetCapacity() const { return m_Count * kFileStreamBlockSize; }
    // Number of blocks that hold memory right now (the rest were never written).
    uint64_t GetAllocatedBlockCount() const;

private:
    MemLabelId m_Label;
    uint8_t** m_Table = nullptr;
    uint64_t m_Count = 0;
};

// Copies [offset, offset + length) of the data out of a block table. Blocks that were never
// written read as zeros.
void ReadFromFileStreamBlocks(uint8_t* const* blocks, uint64_t offset, uint8_t* out, uint64_t length);

class FileStream
{
public:
    // One inner file: its bytes are [start, end) of the data, read through `blocks`.
    struct Data
    {
        std::string name;
        uint64_t end = 0;
        uint8_t** blocks = nullptr; // none for disk-cache streams
        uint64_t start = 0;
    };

    FileStream() = default;
    virtual void AddFile(const std::string& name, uint64_t start, uint64_t end) = 0;
    virtual ~FileStream() = default;
    virtual void Finish() = 0;
    virtual void Abort() = 0;
    virtual void Feed(const uint8_t* bytes, uint64_t length) = 0;
    virtual int GetType() const = 0;
    virtual uint64_t GetTotalSize() const = 0;
    virtual uint64_t GetProcessedBytes() const = 0;

    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Rebuilds the entry list from the directory in the first `length` bytes of the data.
    bool ParseDirectoryHeaders(const uint8_t* data, uint64_t length);
    // Compares the CRC-32 of the inner files (in list order) with the expected value.
    void CheckCRCIfNeeded();

    // The entry list and the mutex that guards it; hold the mutex while reading the list.
    std::recursive_mutex& GetMutex() const { return m_Mutex; }
    const std::vector<Data>& GetFiles() const { return m_Files; }
    // A copy of the entry list taken under the mutex.
    std::vector<Data> CopyFiles() const;
    // Whether the last parsed directory listed a name that normalising changed (a "..", ".", mount
    // point, absolute path, doubled or backslash separator): such a name is not the file's own.
    bool HasRewrittenNames() const { return m_HasRewrittenNames; }

    std::string GetError() const;
    bool HasError() const;
    void SetError(const std::string& error);
    void ClearError();

    uint32_t GetExpectedCRC() const { return m_ExpectedCRC; }
    void SetExpectedCRC(uint32_t crc) { m_ExpectedCRC = crc; }

protected:
    // Appends an entry to the file list; memory streams pass their block table.
    void AppendFile(const std::string& name, uint64_t start, uint64_t end, uint8_t** blocks = nullptr)
    {
        m_Files.push_back(Data{name, end, blocks, start});
    }

    std::vector<Data> m_Files;
    mutable std::recursive_mutex m_Mutex;
    // Written on the decompression thread, cleared by a tentative parse on the main thread:
    // always accessed under m_Mutex.
    std::string m_Error;
    uint32_t m_ExpectedCRC = 0;
    bool m_HasRewrittenNames = false;
};
