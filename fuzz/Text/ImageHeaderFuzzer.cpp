// Fuzz target: the shell stand-in's image reader (the launch image's PNG header: signature,
// IHDR chunk and size), over files written by the stand-in's own PNG writer.
#include <fstream>
#include <iterator>
#include <string>

#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/UIKit.h"
#include "fuzz/Common/FuzzTarget.h"

void KestoFuzzInitialize()
{
    SilenceFuzzConsole();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    const std::string path = FuzzScratchFolder() + "/image.png";
    if (!WriteFuzzFile(path, data, size))
        return;
    if (std::shared_ptr<UIImage> image = UIImage::imageWithContentsOfFile(path))
    {
        if (image->size().width < 0 || image->size().height < 0)
            __builtin_trap();
    }
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    const std::string path = FuzzScratchFolder() + "/seed.png";
    for (int side : {1, 3, 16})
    {
        // side columns, side + 1 rows: width and height differ, so a reader that swaps them shows.
        const std::vector<uint8_t> rgba(size_t(side) * (side + 1) * 4, 0x80);
        if (!uikit::WritePNG(path, side, side + 1, rgba.data()))
            continue;
        std::ifstream in(path, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}
