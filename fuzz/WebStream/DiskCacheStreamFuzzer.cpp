// Fuzz target: the disk-cache file streams (stored and LZMA-compressed stream sections written
// into the bundle cache as they arrive). Inner file names become files on disk: after every input
// nothing may exist beside the library folder. Input: one selector byte (bit 0: compressed,
// bits 1-3: the portion size the section is fed in), then the stream section.
#include <filesystem>
#include <memory>
#include <string>

#include "PlatformDependent/CommonWebPlugin/CompressedFileStreamDiskCache.h"
#include "PlatformDependent/CommonWebPlugin/UncompressedFileStreamDiskCache.h"
#include "Runtime/File/File.h"
#include "Runtime/File/PathNameUtility.h"
#include "Runtime/Misc/CachingManager.h"
#include "fuzz/Common/FuzzTarget.h"
#include "tools/webstream/WebStreamFuzz.h"
#include "tools/webstream/WebStreamWriter.h"

namespace
{
const char kURL[] = "http://content.test/bundles/fuzz.kesto";
const size_t kPortions[] = {1, 7, 100, 4096, 65536, 262144, 300000, 1u << 30};

// The library sits two folders below the scratch folder, so that a name climbing out of the cache
// lands in a folder this target watches.
std::string Outer()
{
    return FuzzScratchFolder() + "/outer";
}
std::string Library()
{
    return Outer() + "/inner/library";
}

// Anything in the outer folders besides the path down to the library escaped the cache.
void CheckNothingEscaped()
{
    for (const auto& entry : std::filesystem::directory_iterator(Outer()))
        if (entry.path().filename() != "inner")
            __builtin_trap();
    for (const auto& entry : std::filesystem::directory_iterator(Outer() + "/inner"))
        if (entry.path().filename() != "library")
            __builtin_trap();
}
} // namespace

void KestoFuzzInitialize()
{
    SilenceFuzzConsole();
    std::filesystem::create_directories(Library());
    iphone::SetLibraryDirectory(Library());
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    uint8_t selector = 0;
    if (!TakeFuzzSelector(data, size, selector))
        return;
    const bool compressed = selector & 1;
    const size_t portion = kPortions[(selector >> 1) & 7];
    GetCachingManager().GetCurrentCache()->WaitForIndex();
    {
        std::unique_ptr<FileStream> stream;
        if (compressed)
            stream = std::make_unique<CompressedFileStreamDiskCache>(kURL, 0);
        else
        {
            auto stored = std::make_unique<UncompressedFileStreamDiskCache>(kURL, 0);
            stored->SetTotalSize(size);
            stream = std::move(stored);
        }
        for (size_t at = 0; at < size && !stream->HasError(); at += portion)
            stream->Feed(data + at, std::min(portion, size - at));
        if (stream->HasError())
            stream->Abort();
        else
            stream->Finish();
    }
    CheckNothingEscaped();
    ReleaseCachingManager();
    DeleteFileOrDirectory(AppendPathName(Library(), "KestoCache"));
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    const std::vector<std::vector<WebStreamInnerFile>> containers = {
        {{"CAB-main", MakeWebStreamTestBytes(700, 1)}, {"CAB-main.resS", MakeWebStreamTestBytes(90, 2)}},
        {{"CAB-empty", {}}, {"sub/CAB-nested", MakeWebStreamTestBytes(40, 3)}},
        {{"../../escape", {1, 2, 3}}},
    };
    std::vector<std::vector<uint8_t>> seeds;
    for (const auto& files : containers)
    {
        const std::vector<uint8_t> data = BuildWebStreamData(files);
        for (bool compressed : {false, true})
        {
            std::vector<uint8_t> seed = {uint8_t((compressed ? 1 : 0) | (seeds.size() % 8) << 1)};
            const std::vector<uint8_t> section = compressed ? CompressWebStreamLZMA(data) : data;
            seed.insert(seed.end(), section.begin(), section.end());
            seeds.push_back(seed);
        }
    }
    return seeds;
}
