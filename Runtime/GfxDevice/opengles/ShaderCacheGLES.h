#pragma once
// The program binary cache: whether linked programs are kept as driver binaries, the folder they
// are kept in (the application's temporary cache folder, then "/KestoShaderCache/"), and the files:
// one per vertex and fragment text, the binary's 32-bit format followed by the binary, in host
// byte order.
#include <string>

// The cache folder with its trailing slash; null until the cache is on.
extern const char* g_ShaderCachePathGLES;

// On when the driver can hand out program binaries (a renderer known to break them, a missing
// entry point, no binary format or no temporary cache folder keep it off); then builds the folder
// path and creates the folder.
bool InitBinaryShadersSupportGLES();

// The file name of a vertex and fragment text pair: the 32 hexadecimal characters of a 128-bit
// hash of both texts (each hashed with its length, so no two pairs run together).
std::string GetShaderCacheFileNameGLES(const std::string& vertex, const std::string& fragment);

// The format and binary kept for the pair; false when the cache is off or the file is missing,
// unreadable or shorter than its format.
bool ReadShaderCacheFileGLES(const std::string& vertex, const std::string& fragment, unsigned& format,
                             std::string& binary);
// Keeps the binary of the current pair, replacing an earlier file; a file that cannot be written
// is skipped.
void WriteShaderCacheFileGLES(const std::string& vertex, const std::string& fragment, unsigned format,
                              const std::string& binary);
