// Fuzz target: the program binary cache on disk as the GLES device reads it before it compiles a
// program: a cache file of any content for a vertex and fragment text pair (the pair's texts are
// taken from the input too, so the file names vary), read back into a format and a binary, then
// kept again and read once more. Seeds: files of the cache's own writer for binaries of several
// sizes and formats.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Runtime/GfxDevice/opengles/ShaderCacheGLES.h"
#include "fuzz/Common/FuzzTarget.h"

namespace
{
size_t g_Read = 0;    // files read into a format and binary
size_t g_Refused = 0; // files too short for their format

std::string g_Folder; // the cache folder, with its trailing slash

// The input: a byte n, then n bytes of vertex text (the fragment text is the vertex text
// reversed), then the cache file's content.
void Split(const uint8_t* data, size_t size, std::string& vertex, std::string& fragment, std::string& file)
{
    const size_t textLength = size == 0 ? 0 : std::min<size_t>(data[0], size - 1);
    vertex.assign(reinterpret_cast<const char*>(data) + (size == 0 ? 0 : 1), textLength);
    fragment.assign(vertex.rbegin(), vertex.rend());
    const size_t at = size == 0 ? 0 : 1 + textLength;
    file.assign(reinterpret_cast<const char*>(data) + at, size - at);
}
} // namespace

void KestoFuzzInitialize()
{
    SilenceFuzzConsole();
    g_Folder = FuzzScratchFolder() + "/KestoShaderCache/";
    std::error_code error;
    std::filesystem::create_directories(g_Folder, error);
    g_ShaderCachePathGLES = g_Folder.c_str();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    std::string vertex, fragment, file;
    Split(data, size, vertex, fragment, file);
    const std::string name = GetShaderCacheFileNameGLES(vertex, fragment);
    if (name.size() != 32 || name.find_first_not_of("0123456789abcdef") != std::string::npos)
        __builtin_trap(); // a file name is 32 hexadecimal characters
    const std::string path = g_Folder + name;
    if (!WriteFuzzFile(path, reinterpret_cast<const uint8_t*>(file.data()), file.size()))
        return;
    unsigned format = 0;
    std::string binary;
    if (!ReadShaderCacheFileGLES(vertex, fragment, format, binary))
    {
        if (file.size() >= 4)
            __builtin_trap(); // a file that holds a format is read
        ++g_Refused;
        std::remove(path.c_str());
        return;
    }
    ++g_Read;
    uint32_t stored = 0;
    std::memcpy(&stored, file.data(), sizeof(stored));
    if (file.size() < 4 || format != stored || binary != file.substr(4))
        __builtin_trap(); // the format and binary are the file's
    // Kept again (as after a fresh compile) and read once more: the same.
    WriteShaderCacheFileGLES(vertex, fragment, format ^ 1u, binary);
    unsigned again = 0;
    std::string againBinary;
    if (!ReadShaderCacheFileGLES(vertex, fragment, again, againBinary) || again != (format ^ 1u) ||
        againBinary != binary)
        __builtin_trap();
    std::remove(path.c_str());
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    const std::string vertex = "attribute vec4 _glesVertex;\nvoid main() { gl_Position = _glesVertex; }\n";
    const std::string fragment(vertex.rbegin(), vertex.rend());
    const unsigned formats[] = {0x8741u, 1u, 0xFFFFFFFFu};
    const size_t sizes[] = {0, 7, 300};
    for (size_t i = 0; i < 3; ++i)
    {
        std::string binary(sizes[i], '\0');
        for (size_t b = 0; b < binary.size(); ++b)
            binary[b] = static_cast<char>(b * 29 + i);
        WriteShaderCacheFileGLES(vertex, fragment, formats[i], binary);
        std::ifstream in(g_Folder + GetShaderCacheFileNameGLES(vertex, fragment), std::ios::binary);
        std::vector<uint8_t> seed = {static_cast<uint8_t>(vertex.size())};
        seed.insert(seed.end(), vertex.begin(), vertex.end());
        seed.insert(seed.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        seeds.push_back(seed);
    }
    return seeds;
}

bool KestoFuzzReplayReached()
{
    if (g_Read > 0 && g_Refused > 0)
        return true;
    std::fprintf(stderr, "%zu cache files read, %zu refused\n", g_Read, g_Refused);
    return false;
}
