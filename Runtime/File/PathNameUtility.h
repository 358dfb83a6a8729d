#pragma once
// Path strings: '/' is the only separator and letter case is never changed. None of these
// functions touches the file system.
#include <cstddef>
#include <string>
#include <vector>

// a and b joined by exactly one '/'; an empty part yields the other unchanged.
std::string AppendPathName(const std::string& a, const std::string& b);
// path + "." + extension, or path when the extension is empty.
std::string AppendPathNameExtension(const std::string& path, const std::string& extension);
// The text after the last '.' of the last component, or empty.
std::string GetPathNameExtension(const std::string& path);
// The path without its extension (unchanged when the last component has none).
std::string DeletePathNameExtension(const std::string& path);
// The text after the last '/' (the whole path when there is none).
std::string GetLastPathNameComponent(const std::string& path);
// The text before the last '/' (empty when there is none).
std::string DeleteLastPathNameComponent(const std::string& path);

// The non-empty pieces between separators, in order.
std::vector<std::string> FindSeparatedPathComponents(const char* data, size_t length, char separator);

// Replaces every '\' by '/'.
void ConvertSeparatorsToKesto(std::string& path);
// Strips drive letters, "\\?\" and "\\.\" prefixes and UNC server/share parts.
std::string RemoveMountpoint(const std::string& path);
// Removes the mount point, "." components and ".." with the component before it. With
// makeRelative, leading ".." and a leading '/' are dropped as well.
std::string FlattenRelativePathAndRemoveMountpoint(const std::string& path, bool makeRelative);
