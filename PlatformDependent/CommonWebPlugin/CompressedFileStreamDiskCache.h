#pragma once
// A "KestoWeb" container written straight into the bundle cache while it decodes: each decoded
// chunk (at most 256 KiB) goes into the inner files it holds, nothing is kept in memory.
#include "PlatformDependent/CommonWebPlugin/CompressedFileStream.h"
#include "PlatformDependent/CommonWebPlugin/FileStreamDiskCacheWriter.h"

class CompressedFileStreamDiskCache : public CompressedFileStream
{
public:
    CompressedFileStreamDiskCache(const std::string& url, int version);
    ~CompressedFileStreamDiskCache() override;

    void AddFile(const std::string& name, uint64_t start, uint64_t end) override;
    void ProcessDecompressedData(uint64_t count) override;
    void Finish() override;
    void Abort() override;
    int GetType() const override { return kCompressedFileStreamDiskCache; }

    const FileStreamDiskCacheWriter& GetWriter() const { return m_Writer; }

private:
    FileStreamDiskCacheWriter m_Writer;
};
