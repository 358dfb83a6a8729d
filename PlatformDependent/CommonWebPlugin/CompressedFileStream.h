#pragma once
// LZMA decoding base of the streams that read a "KestoWeb" container: the stream section starts
// with the 13-byte LZMA header (5 property bytes, 64-bit little-endian uncompressed size), then
// the compressed data. Subclasses receive the decoded bytes through ProcessDecompressedData.
#include <atomic>
#include <cstddef>

#include "PlatformDependent/CommonWebPlugin/FileStream.h"

enum
{
    kLZMAHeaderSize = 13,
    kLZMAOutputBufferSize = 0x40000,     // 256 KiB
    kLZMASharedBufferSize = 0x800000,    // the dictionary of an 8 MiB-dictionary stream
    kLZMAMaxDictionarySize = 0x10000000, // 256 MiB: larger dictionaries are refused
};

// The decoder's allocator. A request of exactly 8 MiB takes the process-wide shared buffer when
// it is free; everything else is an ordinary kMemFile allocation.
void* SzAlloc(void* context, size_t size);
void SzFree(void* context, void* address);
// Frees the shared buffer (run-time clean-up); must not run while a decoder holds it.
void CleanupLZMASharedBuffer();
// Whether the shared buffer is currently handed out (tests).
bool IsLZMASharedBufferInUse();

class CompressedFileStream : public FileStream
{
public:
    CompressedFileStream();
    ~CompressedFileStream() override;

    void Feed(const uint8_t* bytes, uint64_t length) override;
    uint64_t GetTotalSize() const override { return m_TotalSize; }
    uint64_t GetProcessedBytes() const override { return m_ProcessedBytes.load(std::memory_order_acquire); }
    virtual void ProcessDecompressedData(uint64_t count) = 0;

    bool IsInitialized() const { return m_Initialized; }

protected:
    void Decompress(const uint8_t* bytes, uint64_t length);
    // Releases the decoder and the output buffer.
    void FreeDecoder();
    const uint8_t* GetOutputBuffer() const { return m_Output; }

private:
    bool InitializeDecoder(const uint8_t* bytes, uint64_t length);

    struct Decoder; // the LZMA SDK state, kept out of this header
    Decoder* m_Decoder = nullptr;
    uint8_t* m_Output = nullptr;
    bool m_Initialized = false;
    uint64_t m_TotalSize = 0;
    // Grows on the decompression thread; the main thread reads it without a lock.
    std::atomic<uint64_t> m_ProcessedBytes{0};
};
