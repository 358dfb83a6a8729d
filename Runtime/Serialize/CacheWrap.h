#pragma once
// Byte cursors over the block caches. A cursor keeps one block locked and copies small values
// out of it with a pointer bump; only values that cross the block end take the out-of-line path.
// The reader also guards the byte range of the object being read: the first position outside it
// is reported once as a corrupt file, and every later read that needs the slow path yields zeros.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Serialize/FileCache.h"

// A side file whose bytes some objects reference instead of storing them inline.
class ResourceImage
{
public:
    // A streamed image records only its path; any other image is read completely into memory.
    ResourceImage(const std::string& path, bool streamed);
    ~ResourceImage();
    ResourceImage(const ResourceImage&) = delete;
    ResourceImage& operator=(const ResourceImage&) = delete;

    UInt8* GetData() const { return m_Data; }
    UInt32 GetSize() const { return m_Size; }
    const std::string& GetPath() const { return m_Path; }

private:
    UInt8* m_Data;
    UInt32 m_Size;
    std::string m_Path;
};

enum ResourceImageIndex
{
    kResourceImageGPU = 0,      // "resG"
    kResourceImageDefault = 1,  // "res"
    kResourceImageStreamed = 2, // "resS", path only
    kResourceImageCount = 3
};

struct ResourceImageGroup
{
    ResourceImage* resourceImages[kResourceImageCount] = {nullptr, nullptr, nullptr};
};

// Where a streamed field's bytes lie.
struct StreamingInfo
{
    UInt64 offset = 0;
    UInt64 size = 0;
    std::string path;
};

class CachedReader
{
public:
    CachedReader();
    ~CachedReader();

    void InitRead(CacheReaderBase& source, size_t position, size_t size, MemLabelId label = kMemSerialization);
    void InitResourceImages(ResourceImageGroup& group);

    // Fixed-size values: one comparison, one copy, one increment at the call site.
    template <class T> inline void Read(T& data)
    {
        if (Fits(sizeof(T)))
        {
            std::memcpy(&data, m_Cursor, sizeof(T));
            m_Cursor += sizeof(T);
        }
        else
            UpdateReadCache(&data, sizeof(T));
    }

    // A stored byte other than 0 and 1 reads as true: copied as it stands it would be a bool the
    // compiler may assume never holds such a value.
    inline void Read(bool& data)
    {
        UInt8 byte = 0;
        Read(byte);
        data = byte != 0;
    }

    inline void Read(void* dst, size_t size)
    {
        if (Fits(size))
        {
            std::memcpy(dst, m_Cursor, size);
            m_Cursor += size;
        }
        else
            ReadSlow(dst, size);
    }

    // Reads at most one block size of bytes, switching blocks as needed (out of line).
    void UpdateReadCache(void* dst, size_t size);
    void Skip(int bytes);
    void SetPosition(size_t position);
    size_t GetPosition() const { return (size_t)m_Block * m_CacheSize + (size_t)(m_Cursor - m_CacheStart); }
    // Rounds the position in the file up to a multiple of four (the offset in the block differs
    // from it when the block size is not a multiple of four). The cursor may end past the block;
    // the next read switches blocks from the position.
    inline void Align4Read()
    {
        const size_t position = GetPosition();
        m_Cursor += ((position + 3) & ~(size_t)3) - position;
    }
    // Checks the final position, releases the block and returns the position.
    size_t End();

    // Bytes the current object may still occupy; 0 once the cursor is past the range end.
    size_t GetBytesLeftInRange() const;
    // Reports a read of size bytes at position that leaves the file or the object's range.
    // Returns true (and sets the out-of-bounds flag) when it does; silent once the flag is set.
    bool OutOfBoundsError(size_t position, size_t size);
    bool IsOutOfBounds() const { return m_OutOfBounds; }
    // Reports, once, data of size bytes at position that cannot fit before the end of the
    // object (a count read from the file that is too large); sets the out-of-bounds flag.
    void ReportOverrun(size_t position, size_t size);

    // Resource images of the file being read.
    void SetActiveResourceImage(ResourceImageIndex index)
    {
        m_ActiveResourceImage = m_ResourceImageGroup.resourceImages[index];
    }
    void SetActiveResourceImagePointer(ResourceImage* image) { m_ActiveResourceImage = image; }
    ResourceImage* GetActiveResourceImage() const { return m_ActiveResourceImage; }
    void ClearActiveResourceImage() { m_ActiveResourceImage = nullptr; }
    UInt8* FetchResourceImageData(size_t offset, size_t size);
    void GetStreamingInfo(size_t offset, size_t size, StreamingInfo* info);

    CacheReaderBase* GetCacheReader() const { return m_Source; }

private:
    // Whether size bytes fit between the cursor and the end of the cached block. Compared as a
    // distance: before the first block is cached both pointers are null, and adding an offset to a
    // null pointer is undefined.
    bool Fits(size_t size) const
    {
        return m_Cursor <= m_CacheEnd && size <= static_cast<size_t>(m_CacheEnd - m_Cursor);
    }

    void ReadSlow(void* dst, size_t size);
    void LockBlock(int block);
    void UnlockBlock();

    UInt8* m_Cursor;
    UInt8* m_CacheStart;
    UInt8* m_CacheEnd;
    CacheReaderBase* m_Source;
    int m_Block;
    size_t m_CacheSize;
    size_t m_RangeStart;
    size_t m_RangeEnd;
    bool m_OutOfBounds;
    ResourceImage* m_ActiveResourceImage;
    ResourceImageGroup m_ResourceImageGroup;
};

class CachedWriter
{
public:
    CachedWriter();

    void InitWrite(CacheWriterBase& destination);

    template <class T> inline void Write(const T& data)
    {
        if (Fits(sizeof(T)))
        {
            std::memcpy(m_Cursor, &data, sizeof(T));
            m_Cursor += sizeof(T);
        }
        else
            Write(&data, sizeof(T));
    }
    void Write(const void* src, size_t size);
    void UpdateWriteCache(const void* src, size_t size);
    size_t GetPosition() const
    {
        return (size_t)m_Block * m_Destination->GetCacheSize() + (size_t)(m_Cursor - m_CacheStart);
    }
    void SetPosition(size_t position);
    void Align4Write();
    bool CompleteWriting();

    CacheWriterBase* GetCacheWriter() const { return m_Destination; }

private:
    // Whether size bytes fit between the cursor and the end of the cached block. Compared as a
    // distance: before the first block is cached both pointers are null, and adding an offset to a
    // null pointer is undefined.
    bool Fits(size_t size) const
    {
        return m_Cursor <= m_CacheEnd && size <= static_cast<size_t>(m_CacheEnd - m_Cursor);
    }

    void LockBlock(int block);

    UInt8* m_Cursor;
    UInt8* m_CacheStart;
    UInt8* m_CacheEnd;
    int m_Block;
    CacheWriterBase* m_Destination;
};
