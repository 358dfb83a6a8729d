#include "Runtime/Misc/AssetBundleUtility.h"

#include <cstdio>

#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
bool BeginsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

void ReportWithName(const char* format, const char* name)
{
    char text[1024];
    std::snprintf(text, sizeof(text), format, name);
    ErrorString(text);
}
} // namespace

bool IsAssetBundleFileList(const std::vector<FileStream::Data>& files)
{
    if (files.empty())
        return false;
    const std::string& first = files[0].name;
    if (BeginsWith(first, "BuildPlayer-") || BeginsWith(first, "CustomAssetBundle") || BeginsWith(first, "CAB"))
        return true;
    return files.size() >= 2 && BeginsWith(files[1].name, "BuildPlayer-");
}

bool LoadAssetBundleStreamFiles(KestoWebStream* stream, const char* name, std::string& firstPath)
{
    if (stream == nullptr || stream->GetFileStream() == nullptr)
        return false;
    if (name == nullptr)
        name = "<unknown>";
    // A download whose CRC did not match is never loaded.
    if (stream->IsBroken() && BeginsWith(stream->GetError(), "CRC Mismatch."))
        return false;

    const std::vector<FileStream::Data> files = stream->GetFileStream()->CopyFiles();
    if (!IsAssetBundleFileList(files))
    {
        ErrorString("The kesto3d file is not a valid asset bundle.");
        return false;
    }

    PersistentManager& manager = GetPersistentManager();
    manager.Lock();
    for (const FileStream::Data& file : files)
    {
        if (manager.IsStreamLoaded(file.name))
        {
            manager.Unlock();
            ReportWithName("The asset bundle '%s' can't be loaded because another asset bundle with the same files are "
                           "already loaded",
                           name);
            return false;
        }
    }
    for (const FileStream::Data& file : files)
    {
        // Inner files are read straight out of the stream's blocks; memory files hold offsets as
        // 32-bit values, which the container's 32-bit offsets always fit.
        if (file.blocks == nullptr ||
            !manager.LoadMemoryBlockStream(file.name, file.blocks, int(file.start), int(file.end), name))
        {
            manager.Unlock();
            ReportWithName("The asset bundle '%s' can't be loaded because it was not built with the right version or "
                           "build target.",
                           name);
            return false;
        }
    }
    manager.Unlock();
    firstPath = files[0].name;
    return true;
}
