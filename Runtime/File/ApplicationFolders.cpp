#include "Runtime/File/ApplicationFolders.h"

#include "Runtime/File/File.h"
#include "Runtime/File/PathNameUtility.h"
#include "Runtime/File/PlatformFolders.h"

std::string GetAppDataPath()
{
    return AppendPathName(GetApplicationFolder(), "Data");
}

static std::string EnsureFolder(const std::string& folder)
{
    if (folder.empty())
        return std::string();
    if (!IsDirectoryCreated(folder) && !CreateDirectoryRecursive(folder))
        return std::string();
    return folder;
}

std::string GetPersistentDataPathApplicationSpecific()
{
    return EnsureFolder(systeminfo::GetPersistentDataPath());
}

std::string GetTemporaryCachePathApplicationSpecific()
{
    return EnsureFolder(systeminfo::GetTemporaryCachePath());
}
