/*
 * Decodes an LZMA stream piece by piece as its bytes arrive. The first Feed reads the header and
 * sets up the decoder; that call and later ones run Decompress, which fills one output buffer,
 * hands each chunk to the subclass and then advances the processed count. An error stops all
 * further decoding. The decoder takes its memory through SzAlloc and SzFree, which lend one
 * process-wide buffer to a single holder at a time, under a mutex.
 */
#include "PlatformDependent/CommonWebPlugin/CompressedFileStream.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "LzmaDec.h"

namespace
{
std::mutex gSharedBufferMutex;
void* gSharedBuffer = nullptr;
// Kept apart from the pointer because the buffer stays allocated between uses.
bool gSharedBufferInUse = false;

ISzAlloc gLZMAAllocator = {&SzAlloc, &SzFree};
} // namespace

void* SzAlloc(void* /*context*/, size_t size)
{
    if (size == kLZMASharedBufferSize)
    {
        std::lock_guard<std::mutex> lock(gSharedBufferMutex);
        // While one decoder holds the buffer, a second request of the same size falls through to
        // an ordinary allocation, as does a failed first allocation.
        if (!gSharedBufferInUse)
        {
            if (gSharedBuffer == nullptr)
                gSharedBuffer = KESTO_MALLOC_NULL(kMemFile, kLZMASharedBufferSize);
            if (gSharedBuffer != nullptr)
            {
                gSharedBufferInUse = true;
                return gSharedBuffer;
            }
        }
    }
    return KESTO_MALLOC_NULL(kMemFile, size);
}

void SzFree(void* /*context*/, void* address)
{
    if (address == nullptr)
        return;
    {
        std::lock_guard<std::mutex> lock(gSharedBufferMutex);
        // The address alone tells the shared buffer from ordinary memory; it is marked free for
        // the next decoder and not released.
        if (address == gSharedBuffer)
        {
            gSharedBufferInUse = false;
            return;
        }
    }
    KESTO_FREE(kMemFile, address);
}

void CleanupLZMASharedBuffer()
{
    std::lock_guard<std::mutex> lock(gSharedBufferMutex);
    if (gSharedBufferInUse)
        return;
    KESTO_FREE(kMemFile, gSharedBuffer);
    gSharedBuffer = nullptr;
}

bool IsLZMASharedBufferInUse()
{
    std::lock_guard<std::mutex> lock(gSharedBufferMutex);
    return gSharedBufferInUse;
}

struct CompressedFileStream::Decoder
{
    CLzmaDec state;
};

CompressedFileStream::CompressedFileStream() = default;

CompressedFileStream::~CompressedFileStream()
{
    FreeDecoder();
}

void CompressedFileStream::FreeDecoder()
{
    if (m_Decoder != nullptr)
    {
        // The dictionary and probability tables hang off the state, so they are released before
        // the object that holds their pointers.
        LzmaDec_Free(&m_Decoder->state, &gLZMAAllocator);
        KESTO_DELETE(m_Decoder, kMemFile);
    }
    if (m_Output != nullptr)
    {
        KESTO_FREE(kMemFile, m_Output);
        m_Output = nullptr;
    }
}

bool CompressedFileStream::InitializeDecoder(const uint8_t* bytes, uint64_t length)
{
    char text[160];
    // Nothing is carried over between calls, so the first Feed must bring the whole header.
    if (length < kLZMAHeaderSize)
    {
        std::snprintf(text, sizeof(text), "Invalid Kesto Web File (LZMA header to short, got %d, needed %d).",
                      int(length), int(kLZMAHeaderSize));
        SetError(text);
        return false;
    }
    // Only the low half of the 64-bit size is used: container data stays below 4 GiB.
    const uint32_t totalSize =
        uint32_t(bytes[5]) | (uint32_t(bytes[6]) << 8) | (uint32_t(bytes[7]) << 16) | (uint32_t(bytes[8]) << 24);

    // The dictionary is allocated up front from the stream's own property bytes. A dictionary
    // larger than the data is never used, so it is cut to the data's size (an exact 8 MiB request
    // stays, it is served by the shared buffer); beyond kLZMAMaxDictionarySize the stream is
    // refused as if the allocation had failed, so 13 bytes of download cannot reserve gigabytes.
    uint8_t props[LZMA_PROPS_SIZE];
    std::memcpy(props, bytes, LZMA_PROPS_SIZE);
    uint32_t dictionarySize =
        uint32_t(props[1]) | (uint32_t(props[2]) << 8) | (uint32_t(props[3]) << 16) | (uint32_t(props[4]) << 24);
    // A 64 MiB dictionary for 1 MiB of data becomes 0x00100000, written back below as the bytes 00
    // 00 10 00.
    if (dictionarySize > totalSize && dictionarySize != kLZMASharedBufferSize)
        dictionarySize = totalSize;
    for (int i = 0; i < 4; ++i)
        props[1 + i] = uint8_t(dictionarySize >> (8 * i));

    m_Decoder = KESTO_NEW(Decoder, kMemFile);
    // LzmaDec_Allocate may free the pointers it finds in the state, so they must be nulled first.
    LzmaDec_Construct(&m_Decoder->state);
    const SRes result = dictionarySize > kLZMAMaxDictionarySize
                            ? SZ_ERROR_MEM
                            : LzmaDec_Allocate(&m_Decoder->state, props, LZMA_PROPS_SIZE, &gLZMAAllocator);
    if (result != SZ_OK)
    {
        // Prints the stream's own property bytes, not the reduced dictionary size in props.
        std::snprintf(text, sizeof(text),
                      "Invalid Kesto Web File (Couldn't Decode LZMA Header, Error %d, props: %02x%02x%02x%02x%02x)",
                      int(result), bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]);
        SetError(text);
        KESTO_DELETE(m_Decoder, kMemFile);
        return false;
    }
    LzmaDec_Init(&m_Decoder->state);
    m_TotalSize = totalSize;
    m_Output = static_cast<uint8_t*>(KESTO_MALLOC_NULL(kMemFile, kLZMAOutputBufferSize));
    if (m_Output == nullptr)
    {
        SetError("Invalid Kesto Web File (Decompression Failure).");
        FreeDecoder();
        return false;
    }
    m_Initialized = true;
    return true;
}

void CompressedFileStream::Feed(const uint8_t* bytes, uint64_t length)
{
    if (HasError())
        return;
    if (!m_Initialized)
    {
        if (!InitializeDecoder(bytes, length))
            return;
        bytes += kLZMAHeaderSize;
        length -= kLZMAHeaderSize;
    }
    Decompress(bytes, length);
}

void CompressedFileStream::Decompress(const uint8_t* bytes, uint64_t length)
{
    if (m_Decoder == nullptr || m_Output == nullptr)
        return;
    for (;;)
    {
        const uint64_t processed = GetProcessedBytes();
        const uint64_t remaining = m_TotalSize > processed ? m_TotalSize - processed : 0;
        SizeT room = kLZMAOutputBufferSize;
        ELzmaFinishMode finishMode = LZMA_FINISH_ANY;
        // Near the end the room shrinks to what the header still promises, and LZMA_FINISH_END
        // makes the decoder check that the stream can end there. With 300000 bytes in total, the
        // first full chunk of 262144 leaves room for 37856.
        if (remaining < kLZMAOutputBufferSize)
        {
            room = SizeT(remaining);
            finishMode = LZMA_FINISH_END;
        }
        SizeT consumed = SizeT(length);
        ELzmaStatus status;
        const SRes result =
            LzmaDec_DecodeToBuf(&m_Decoder->state, m_Output, &room, bytes, &consumed, finishMode, &status);
        if (result != SZ_OK)
        {
            SetError("Invalid Kesto Web File (Decompression Failure).");
            return;
        }
        // No output means that the input is used up or the declared size is reached. The decoder
        // keeps an incomplete symbol's bytes itself, so the next Feed simply continues.
        if (room == 0)
            return;
        ProcessDecompressedData(room);
        if (HasError())
            return;
        // Advanced only after the subclass has handled the chunk, so during that call
        // GetProcessedBytes is the chunk's starting offset, and a reader never counts bytes still
        // being handled.
        m_ProcessedBytes.store(processed + room, std::memory_order_release);
        bytes += consumed;
        length -= consumed;
    }
}
