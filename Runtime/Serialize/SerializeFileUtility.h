#pragma once
// Small file-system helpers the serialization code needs: absolute paths, existence and length
// of files and whole-file reads. Paths use '/' only; letter case is never changed.
#include <cstddef>
#include <string>

namespace SerializeFileUtility
{
std::string MakeAbsolutePath(const std::string& path);
bool IsFileCreated(const std::string& path);
// -1 when the file does not exist.
long long GetFileLength(const std::string& path);
// Reads up to size bytes from the start of the file; returns the number read.
size_t ReadFileStart(const std::string& path, void* buffer, size_t size);
} // namespace SerializeFileUtility
