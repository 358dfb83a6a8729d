/*
 * Keeps three folder paths in static strings guarded by one mutex; the public getters return
 * copies made while the lock is held. Only the application folder has a default, worked out on the
 * first request from the link to the running executable.
 */
#include "Runtime/File/PlatformFolders.h"

#include "Runtime/File/PathNameUtility.h"

#include <climits>
#include <mutex>
#include <unistd.h>

namespace
{
std::mutex s_FoldersMutex;
bool s_ApplicationFolderSet = false;
std::string s_ApplicationFolder;
std::string s_PersistentDataPath;
std::string s_TemporaryCachePath;

std::string ExecutableFolder()
{
    char buffer[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned length.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return std::string();
    return DeleteLastPathNameComponent(std::string(buffer, static_cast<size_t>(length)));
}
} // namespace

std::string GetApplicationFolder()
{
    std::lock_guard<std::mutex> lock(s_FoldersMutex);
    // The flag, not an empty string, marks the folder as known: a failed lookup is remembered, and
    // an empty path set by a caller is kept.
    if (!s_ApplicationFolderSet)
    {
        s_ApplicationFolder = ExecutableFolder();
        s_ApplicationFolderSet = true;
    }
    return s_ApplicationFolder;
}

void SetApplicationFolder(const std::string& path)
{
    std::lock_guard<std::mutex> lock(s_FoldersMutex);
    s_ApplicationFolder = path;
    s_ApplicationFolderSet = true;
}

namespace systeminfo
{
std::string GetPersistentDataPath()
{
    std::lock_guard<std::mutex> lock(s_FoldersMutex);
    return s_PersistentDataPath;
}

void SetPersistentDataPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(s_FoldersMutex);
    s_PersistentDataPath = path;
}

std::string GetTemporaryCachePath()
{
    std::lock_guard<std::mutex> lock(s_FoldersMutex);
    return s_TemporaryCachePath;
}

void SetTemporaryCachePath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(s_FoldersMutex);
    s_TemporaryCachePath = path;
}
} // namespace systeminfo
