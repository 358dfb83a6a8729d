#pragma once
// A "KestoRaw" stream: the stream section is the data itself, kept in 102,400-byte blocks.
#include <atomic>

#include "PlatformDependent/CommonWebPlugin/FileStream.h"

class UncompressedFileStream : public FileStream
{
public:
    UncompressedFileStream();
    ~UncompressedFileStream() override;

    void AddFile(const std::string& name, uint64_t start, uint64_t end) override;
    void Finish() override;
    void Abort() override {}
    void Feed(const uint8_t* bytes, uint64_t length) override;
    int GetType() const override { return kUncompressedFileStream; }
    uint64_t GetTotalSize() const override { return m_TotalSize; }
    uint64_t GetProcessedBytes() const override { return m_ProcessedBytes.load(std::memory_order_acquire); }

    // Set before the first Feed.
    void SetTotalSize(uint64_t size) { m_TotalSize = size; }
    bool LoadFiles(bool tentative);

    const FileStreamBlocks& GetBlocks() const { return m_Blocks; }

private:
    uint64_t m_TotalSize = 0;
    std::atomic<uint64_t> m_ProcessedBytes{0};
    FileStreamBlocks m_Blocks;
};
