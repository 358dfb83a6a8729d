/*
 * Builds containers from the inside out: inner files become one data block led by a directory, the
 * block is compressed or kept as the stream section, and a header describing that section goes in
 * front. The overload taking files runs the whole path, while the one taking raw data accepts a
 * block the caller laid out. Directory and header numbers are big-endian; the size in front of the
 * LZMA bytes is little-endian.
 */
#include "tools/webstream/WebStreamWriter.h"

#include <cstdlib>
#include <stdexcept>

#include "LzmaEnc.h"

namespace
{
void PutBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value >> 24));
    out.push_back(uint8_t(value >> 16));
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

// No length is written, so the zero byte is what ends the text for a reader.
void PutString(std::vector<uint8_t>& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

void* EncoderAlloc(void*, size_t size)
{
    return std::malloc(size);
}
void EncoderFree(void*, void* address)
{
    std::free(address);
}
ISzAlloc gEncoderAllocator = {&EncoderAlloc, &EncoderFree};
} // namespace

std::vector<uint8_t> BuildWebStreamData(const std::vector<WebStreamInnerFile>& files, uint32_t alignment)
{
    // The rounding below divides by the alignment, so zero is treated as no alignment.
    if (alignment == 0)
        alignment = 1;
    auto aligned = [alignment](size_t at) { return (at + alignment - 1) / alignment * alignment; };
    // Offsets count from the start of the data, so the directory's full length must be known
    // before the first one is fixed. One file named "a" gives 4 + 1 + 1 + 8 = 14, and with
    // alignment 4 its bytes start at 16.
    size_t directorySize = 4;
    for (const auto& file : files)
        directorySize += file.name.size() + 1 + 8;
    std::vector<size_t> offsets;
    size_t offset = directorySize;
    for (const auto& file : files)
    {
        offset = aligned(offset);
        offsets.push_back(offset);
        offset += file.bytes.size();
    }
    std::vector<uint8_t> data;
    PutBigEndian(data, uint32_t(files.size()));
    for (size_t i = 0; i < files.size(); ++i)
    {
        PutString(data, files[i].name);
        PutBigEndian(data, uint32_t(offsets[i]));
        PutBigEndian(data, uint32_t(files[i].bytes.size()));
    }
    for (size_t i = 0; i < files.size(); ++i)
    {
        // Fills the gap before an aligned start with zeros. The offsets follow the same running
        // total, so this does not cut off bytes already written.
        data.resize(offsets[i], 0);
        data.insert(data.end(), files[i].bytes.begin(), files[i].bytes.end());
    }
    return data;
}

std::vector<uint8_t> CompressWebStreamLZMA(const std::vector<uint8_t>& data, uint32_t dictionarySize)
{
    CLzmaEncProps props;
    LzmaEncProps_Init(&props);
    props.level = 5;
    props.dictSize = dictionarySize;
    props.numThreads = 1;
    // The SDK's single-call encoder needs a destination bound; LZMA never grows data by more than
    // a small fraction.
    SizeT destLength = data.size() + data.size() / 3 + 1024;
    // 13 is the 5 property bytes plus the 8-byte size. destLength goes in as the room behind them
    // and comes back as the length written, which the last resize uses to trim the buffer.
    std::vector<uint8_t> out(13 + destLength);
    SizeT propsSize = 5;
    // The zero after propsSize asks for no end mark, so the size field is what tells a reader
    // where the data stops.
    const SRes result = LzmaEncode(out.data() + 13, &destLength, data.data(), data.size(), &props, out.data(),
                                   &propsSize, 0, nullptr, &gEncoderAllocator, &gEncoderAllocator);
    if (result != SZ_OK || propsSize != 5)
        throw std::runtime_error("LZMA encoding failed");
    const uint64_t size = data.size();
    for (int i = 0; i < 8; ++i)
        out[5 + i] = uint8_t(size >> (8 * i));
    out.resize(13 + destLength);
    return out;
}

std::vector<uint8_t> BuildWebStreamHeader(const WebStreamContainerOptions& options,
                                          const std::vector<std::pair<uint32_t, uint32_t>>& levels,
                                          uint32_t completeFileSize)
{
    std::vector<uint8_t> header;
    PutString(header, options.compressed ? "KestoWeb" : "KestoRaw");
    PutBigEndian(header, options.streamVersion);
    PutString(header, options.firstText);
    PutString(header, options.secondText);
    PutBigEndian(header, options.reservedValue);
    // The size is known once the rest is written, so a zero holds its place. With the default
    // texts that is offset 9 + 4 + 11 + 6 + 4 = 34.
    const size_t headerSizeAt = header.size();
    PutBigEndian(header, 0);
    PutBigEndian(header, options.levelsBeforeLoadable);
    PutBigEndian(header, uint32_t(levels.size()));
    for (const auto& level : levels)
    {
        PutBigEndian(header, level.first);
        PutBigEndian(header, level.second);
    }
    // The version decides the tail: version 1 has neither of these two numbers, version 2 has the
    // complete size alone.
    if (options.streamVersion >= 2)
        PutBigEndian(header, completeFileSize);
    if (options.streamVersion >= 3)
        PutBigEndian(header, 0);
    header.resize(header.size() + options.headerPadding, 0);
    // Measured after the padding, so the stored size leads straight to the stream section.
    const uint32_t headerSize = uint32_t(header.size());
    for (int i = 0; i < 4; ++i)
        header[headerSizeAt + i] = uint8_t(headerSize >> (24 - 8 * i));
    return header;
}

std::vector<uint8_t> BuildWebStreamContainer(const std::vector<uint8_t>& data, const WebStreamContainerOptions& options)
{
    const std::vector<uint8_t> section =
        options.compressed ? CompressWebStreamLZMA(data, options.dictionarySize) : data;

    std::vector<std::pair<uint32_t, uint32_t>> levels = options.levels;
    if (!options.explicitLevels)
    {
        std::vector<uint32_t> ends = options.levelDataEnds;
        if (ends.empty())
            ends.push_back(uint32_t(data.size()));
        levels.clear();
        for (size_t i = 0; i < ends.size(); ++i)
        {
            // Stream-section ends of inner levels are estimated in proportion; the last is exact.
            const bool last = i + 1 == ends.size();
            // The 64-bit product cannot overflow here. With a 300-byte section for 734 bytes of
            // data, the end 50 maps to 300 * 50 / 734 = 20.
            const uint32_t streamEnd =
                last ? uint32_t(section.size())
                     : uint32_t(data.empty() ? 0 : uint64_t(section.size()) * ends[i] / data.size());
            levels.emplace_back(streamEnd, ends[i]);
        }
    }

    // The header size does not depend on completeFileSize's value, so build once to measure.
    const size_t headerSize = BuildWebStreamHeader(options, levels, 0).size();
    // With default options the header is 62 bytes, so a 300-byte section gives 362. A non-zero
    // override is stored as is, even when it disagrees with the real size.
    const uint32_t complete = options.completeFileSizeOverride != 0 ? options.completeFileSizeOverride
                                                                    : uint32_t(headerSize + section.size());
    std::vector<uint8_t> container = BuildWebStreamHeader(options, levels, complete);
    container.insert(container.end(), section.begin(), section.end());
    return container;
}

std::vector<uint8_t> BuildWebStreamContainer(const std::vector<WebStreamInnerFile>& files,
                                             const WebStreamContainerOptions& options)
{
    return BuildWebStreamContainer(BuildWebStreamData(files), options);
}

std::vector<uint8_t> MakeWebStreamTestBytes(size_t size, uint32_t seed)
{
    // Size and seed alone decide the bytes. The top byte of the state is used because the low bits
    // of such a generator repeat after short cycles; 255 % 23 = 2 gives 'c', and results stay
    // within 'a' to 'w'.
    std::vector<uint8_t> bytes(size);
    uint32_t state = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i)
    {
        state = state * 1664525u + 1013904223u;
        // Small alphabet: compressible like real serialized data, never trivially.
        bytes[i] = uint8_t((state >> 24) % 23 + 'a');
    }
    return bytes;
}
