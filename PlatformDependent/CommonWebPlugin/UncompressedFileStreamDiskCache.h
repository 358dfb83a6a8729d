#pragma once
// A "KestoRaw" container written straight into the bundle cache: received bytes pass through one
// 256 KiB staging buffer into the inner files, nothing more is kept in memory.
#include "PlatformDependent/CommonWebPlugin/FileStreamDiskCacheWriter.h"
#include "PlatformDependent/CommonWebPlugin/UncompressedFileStreamMemory.h"

class UncompressedFileStreamDiskCache : public UncompressedFileStream
{
public:
    UncompressedFileStreamDiskCache(const std::string& url, int version);
    ~UncompressedFileStreamDiskCache() override;

    void AddFile(const std::string& name, uint64_t start, uint64_t end) override;
    void Feed(const uint8_t* bytes, uint64_t length) override;
    void Finish() override;
    void Abort() override;
    int GetType() const override { return kUncompressedFileStreamDiskCache; }
    uint64_t GetProcessedBytes() const override { return m_Processed.load(std::memory_order_acquire); }

    const FileStreamDiskCacheWriter& GetWriter() const { return m_Writer; }
    // Bytes held by the stream itself (the staging buffer once allocated).
    uint64_t GetBufferBytes() const { return m_Buffer ? kDiskCachePieceSize : 0; }

private:
    void ProcessData(const uint8_t* piece, uint64_t length);

    FileStreamDiskCacheWriter m_Writer;
    bool m_DirectoryParsed = false;
    uint8_t* m_Buffer = nullptr;
    std::atomic<uint64_t> m_Processed{0};
};
