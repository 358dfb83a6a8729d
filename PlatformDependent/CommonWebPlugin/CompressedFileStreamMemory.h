#pragma once
// A "KestoWeb" stream whose decoded data stays in memory, in 102,400-byte blocks under kMemFile.
#include "PlatformDependent/CommonWebPlugin/CompressedFileStream.h"

class CompressedFileStreamMemory : public CompressedFileStream
{
public:
    CompressedFileStreamMemory();
    ~CompressedFileStreamMemory() override;

    void AddFile(const std::string& name, uint64_t start, uint64_t end) override;
    void Finish() override;
    void Abort() override;
    int GetType() const override { return kCompressedFileStreamMemory; }
    void ProcessDecompressedData(uint64_t count) override;

    // Parses the directory from the data received so far. A tentative parse leaves no error behind.
    bool LoadFiles(bool tentative);

    const FileStreamBlocks& GetBlocks() const { return m_Blocks; }

private:
    FileStreamBlocks m_Blocks;
};

// Shared by both memory streams: parse the directory from block 0.
bool LoadFilesFromBlocks(FileStream& stream, const FileStreamBlocks& blocks, uint64_t processed, bool tentative);
