#include "tools/webstream/WebStreamFuzz.h"

#include <algorithm>

#include "PlatformDependent/CommonWebPlugin/CompressedFileStreamMemory.h"
#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "PlatformDependent/CommonWebPlugin/UncompressedFileStreamMemory.h"
#include "tools/webstream/WebStreamWriter.h"

namespace
{
const size_t kPieceSizes[] = {1, 3, 64, 1000, 4096, 131072, 1u << 30};

// Touches every byte of every offered inner file, so a range outside the blocks shows up under
// the address sanitizer.
uint32_t ReadAllFiles(const FileStream& stream)
{
    uint32_t sum = 0;
    std::vector<uint8_t> buffer;
    for (const FileStream::Data& file : stream.CopyFiles())
    {
        if (file.blocks == nullptr || file.end <= file.start)
            continue;
        buffer.resize(size_t(file.end - file.start));
        ReadFromFileStreamBlocks(file.blocks, file.start, buffer.data(), buffer.size());
        for (uint8_t byte : buffer)
            sum += byte;
    }
    return sum;
}

// The file streams driven directly, the way the decompression thread drives them.
void FeedFileStreamDirectly(const uint8_t* data, size_t size, size_t piece, uint32_t crc)
{
    KestoWebStreamHeader header;
    if (ParseStreamHeader(header, data, data + size) != kParseHeaderComplete)
        return;
    const uint8_t* section = data + header.headerSize;
    const size_t length = size - header.headerSize;
    if (header.compressed)
    {
        CompressedFileStreamMemory stream;
        stream.SetExpectedCRC(crc);
        for (size_t at = 0; at < length && !stream.HasError(); at += piece)
        {
            stream.Feed(section + at, std::min(piece, length - at));
            stream.LoadFiles(true);
        }
        if (stream.GetProcessedBytes() == stream.GetTotalSize())
            stream.Finish();
        else
            stream.Abort();
        ReadAllFiles(stream);
    }
    else
    {
        if (header.streamVersion < 2 || header.completeFileSize < header.headerSize)
            return;
        UncompressedFileStream stream;
        stream.SetExpectedCRC(crc);
        stream.SetTotalSize(uint64_t(header.completeFileSize) - header.headerSize);
        for (size_t at = 0; at < length; at += piece)
        {
            stream.Feed(section + at, std::min(piece, length - at));
            stream.LoadFiles(true);
        }
        stream.Finish();
        ReadAllFiles(stream);
    }
}

void FeedWebStream(const uint8_t* data, size_t size, size_t piece, uint32_t crc)
{
    KestoWebStream* stream = KestoWebStream::Create(nullptr, 0, crc);
    stream->Retain();
    for (size_t at = 0; at < size; at += piece)
    {
        stream->FeedDownloadData(data + at, int(std::min(piece, size - at)), false);
        KestoWebStream::UpdateAllKestoWebStreams();
    }
    stream->FeedDownloadData(nullptr, 0, true);
    stream->WaitForThreadDecompression();
    stream->IsFinished();
    if (stream->IsHeaderParsed())
    {
        const int levels = int(stream->GetHeader().levels.size());
        for (int level = 0; level < std::min(levels, 4); ++level)
            stream->GetProgressForLevel(level);
        if (stream->GetHeader().levelsBeforeLoadable > 0)
            stream->GetProgressUntilLoadable();
    }
    if (!stream->IsBroken() && stream->GetFileStream() != nullptr)
        ReadAllFiles(*stream->GetFileStream());
    stream->Release();
}
} // namespace

void WebStreamFuzzOne(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    const uint8_t selector = data[0];
    ++data;
    --size;
    // Keeps one input's decoded output small: an LZMA stream may expand a few kilobytes a lot.
    if (size > 65536)
        size = 65536;
    const size_t piece = kPieceSizes[selector % (sizeof(kPieceSizes) / sizeof(kPieceSizes[0]))];
    const uint32_t crc = (selector & 0x80) ? 0x1234567u : 0;

    FeedFileStreamDirectly(data, size, piece, crc);
    // The threaded reader costs a thread per input; half of the selectors take it.
    if (selector & 0x40)
        FeedWebStream(data, size, piece, crc);
}

std::vector<std::vector<uint8_t>> MakeWebStreamFuzzSeeds()
{
    const std::vector<WebStreamInnerFile> files = {{"CAB-seed", MakeWebStreamTestBytes(600, 1)},
                                                   {"CAB-seed.resS", MakeWebStreamTestBytes(90, 2)}};
    std::vector<std::vector<uint8_t>> containers;
    WebStreamContainerOptions options;
    options.dictionarySize = 1u << 16;
    containers.push_back(BuildWebStreamContainer(files, options));
    options.compressed = false;
    containers.push_back(BuildWebStreamContainer(files, options));
    options.levelDataEnds = {50, 400, 0};
    options.levelDataEnds.back() = uint32_t(BuildWebStreamData(files).size());
    options.levelsBeforeLoadable = 2;
    containers.push_back(BuildWebStreamContainer(files, options));
    options.compressed = true;
    containers.push_back(BuildWebStreamContainer(files, options));
    WebStreamContainerOptions empty;
    empty.streamVersion = 1;
    empty.dictionarySize = 1u << 12;
    containers.push_back(BuildWebStreamContainer(std::vector<WebStreamInnerFile>{}, empty));

    std::vector<std::vector<uint8_t>> seeds;
    const uint8_t selectors[] = {0x00, 0x41, 0xC2, 0x44, 0x05};
    for (size_t i = 0; i < containers.size(); ++i)
    {
        std::vector<uint8_t> seed;
        seed.push_back(selectors[i % sizeof(selectors)]);
        seed.insert(seed.end(), containers[i].begin(), containers[i].end());
        seeds.push_back(std::move(seed));
    }
    return seeds;
}
