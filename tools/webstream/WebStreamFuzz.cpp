/*
 * Pushes the container bytes of one input through the header parser and the matching file stream
 * on the calling thread, and for selectors with bit 0x40 also through a threaded web stream. The
 * selector byte is stripped first and decides the portion size and expected CRC for both routes. A
 * route that gets far enough ends by copying out the inner files on offer, counted in one shared
 * statistics object. The remaining code supplies inputs: seeds made with the container writer, and
 * a mutator that edits an input in place from a random state the caller keeps between calls.
 */
#include "tools/webstream/WebStreamFuzz.h"

#include <algorithm>

#include "PlatformDependent/CommonWebPlugin/CompressedFileStreamMemory.h"
#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "PlatformDependent/CommonWebPlugin/UncompressedFileStreamMemory.h"
#include "tools/webstream/WebStreamWriter.h"

namespace
{
// Indexed by the selector modulo 7. Inputs are cut to 65536 bytes, so the last two sizes both
// deliver everything in one portion, while 1 and 3 are too small for a four-byte number to arrive
// whole.
const size_t kPieceSizes[] = {1, 3, 64, 1000, 4096, 131072, 1u << 30};

// Touches every byte of every offered inner file, so a range outside the blocks shows up under
// the address sanitizer.
uint32_t ReadAllFiles(const FileStream& stream)
{
    uint32_t sum = 0;
    std::vector<uint8_t> buffer;
    for (const FileStream::Data& file : stream.CopyFiles())
    {
        // Keeps the size computed below above zero; an empty file is neither read nor counted.
        if (file.blocks == nullptr || file.end <= file.start)
            continue;
        buffer.resize(size_t(file.end - file.start));
        ReadFromFileStreamBlocks(file.blocks, file.start, buffer.data(), buffer.size());
        GetWebStreamFuzzStats().filesRead++;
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
    GetWebStreamFuzzStats().parsedHeaders++;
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
        // Finish is for a stream whose processed bytes reached its total; a truncated or failed
        // one is aborted. The files are read either way, so ranges offered for broken input are
        // checked too.
        if (stream.GetProcessedBytes() == stream.GetTotalSize())
            stream.Finish();
        else
            stream.Abort();
        ReadAllFiles(stream);
    }
    else
    {
        // A version 1 header carries no complete size, and a size below the header's would wrap in
        // the subtraction that sets the total.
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

// Plays the network side: portions are fed from this thread with an update after each, and an
// empty portion with the last flag set ends the transfer. The wait comes before the progress and
// file reads, so these look at the stream after its decompression.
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
        // The level count comes from the input, so at most four levels are queried however many
        // the header lists.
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

// The caller's pointer and size move only on success. The cut applies after the selector is taken,
// so a 70000-byte input leaves 65536 container bytes.
bool TakeFuzzSelector(const uint8_t*& data, size_t& size, uint8_t& selector)
{
    if (size < 1)
        return false;
    selector = data[0];
    ++data;
    --size;
    // An LZMA stream may expand a few kilobytes a lot.
    if (size > 65536)
        size = 65536;
    return true;
}

WebStreamFuzzStats& GetWebStreamFuzzStats()
{
    static WebStreamFuzzStats stats;
    return stats;
}

void WebStreamFuzzOne(const uint8_t* data, size_t size)
{
    GetWebStreamFuzzStats().inputs++;
    uint8_t selector = 0;
    if (!TakeFuzzSelector(data, size, selector))
        return;
    // The flag bits take part in the modulo too. Selector 0xC2 is 194, and 194 % 7 = 5 picks
    // 131072 bytes; its bit 0x80 selects the non-zero CRC and its bit 0x40 the threaded route.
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
    // The directory takes 43 bytes, the files start at 44 and 644, and the data is 734 bytes long,
    // which replaces the zero. The level ends at 50 and 400 therefore both fall inside the first
    // file.
    options.levelDataEnds = {50, 400, 0};
    options.levelDataEnds.back() = uint32_t(BuildWebStreamData(files).size());
    options.levelsBeforeLoadable = 2;
    containers.push_back(BuildWebStreamContainer(files, options));
    // The options carry over from container to container, so this one keeps the three levels and
    // differs from the previous one in compression.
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

namespace
{
const uint32_t kInteresting[] = {0,       1,      0x7F,   0x80,   0xFF,       0x100,      0x7FFF,    0xFFFF,
                                 0x10000, 102399, 102400, 131072, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};

uint32_t NextRandom(uint32_t& state)
{
    // xorshift32: deterministic across platforms and standard libraries.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}
} // namespace

void MutateWebStreamFuzzInput(std::vector<uint8_t>& input, uint32_t& state)
{
    // Zero is a fixed point of xorshift: every later number would be zero as well.
    if (state == 0)
        state = 1;
    const int count = 1 + int(NextRandom(state) % 4);
    const size_t interestingCount = sizeof(kInteresting) / sizeof(kInteresting[0]);
    for (int m = 0; m < count; ++m)
    {
        // An earlier cut or deletion can leave one byte or none. Two bytes keep the modulo by size
        // - 1 below from dividing by zero.
        if (input.size() < 2)
            input.resize(2);
        // Position 0 is the selector byte; mutations land anywhere, in the header more often.
        const size_t at = (NextRandom(state) % 3 == 0) ? 1 + NextRandom(state) % std::min<size_t>(input.size() - 1, 80)
                                                       : NextRandom(state) % input.size();
        switch (NextRandom(state) % 7)
        {
            case 0: input[at] ^= uint8_t(1u << (NextRandom(state) % 8)); break;
            case 1: input[at] = uint8_t(NextRandom(state)); break;
            case 2:
            {
                const uint32_t value = kInteresting[NextRandom(state) % interestingCount];
                // A value that runs past the end is clipped and does not grow the input: at the
                // last position just its top byte is written.
                for (size_t i = 0; i < 4 && at + i < input.size(); ++i)
                    input[at + i] = uint8_t(value >> (24 - 8 * i)); // big-endian, as the header stores it
                break;
            }
            case 3:
                input.resize(at + 1); // cut short
                break;
            case 4:
            {
                const size_t n = 1 + NextRandom(state) % 16;
                // The end is clamped to the input. A deletion at position 0 takes the selector
                // with it, and the next byte then serves as selector.
                input.erase(input.begin() + at, input.begin() + std::min(input.size(), at + n));
                break;
            }
            case 5:
            {
                const size_t n = 1 + NextRandom(state) % 16;
                input.insert(input.begin() + at, n, uint8_t(NextRandom(state)));
                break;
            }
            default:
            {
                const uint32_t value = kInteresting[NextRandom(state) % interestingCount];
                for (size_t i = 0; i < 4 && at + i < input.size(); ++i)
                    input[at + i] = uint8_t(value >> (8 * i)); // little-endian, as the LZMA header stores it
                break;
            }
        }
    }
}
