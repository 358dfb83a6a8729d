#include "Runtime/File/File.h"

#include "Runtime/File/PathNameUtility.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string s_CurrentDirectory;

const char* const kOpenModes[] = {"rb", "wb", "r+b", "ab"};
const int kOpenRetries = 4;
const double kOpenRetryDelay = 0.2;

void ReportFileError(const std::string& message)
{
    DebugStringToFile(message, 0, "", __LINE__, kError);
}
} // namespace

std::string PathToAbsolutePath(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    return AppendPathName(s_CurrentDirectory, path);
}

File::File() : m_Position(0), m_File(nullptr), m_LastAccess(kNoAccess) {}

File::~File()
{
    Close();
}

void File::SetCurrentDirectory(const std::string& path)
{
    s_CurrentDirectory = path;
}

const std::string& File::GetCurrentDirectory()
{
    return s_CurrentDirectory;
}

void File::CleanupClass()
{
    s_CurrentDirectory.clear();
}

bool File::Open(const std::string& path, Permission permission, int behavior)
{
    Close();
    m_Path = path;
    const char* mode = kOpenModes[(permission >= kReadPermission && permission <= kAppendPermission) ? permission : 0];
    std::string absolute = PathToAbsolutePath(path);
    int attempts = (behavior & kRetryOnOpenFail) ? 1 + kOpenRetries : 1;
    for (int attempt = 0; attempt < attempts && m_File == nullptr; ++attempt)
    {
        if (attempt > 0)
            Thread::Sleep(kOpenRetryDelay);
        m_File = fopen(absolute.c_str(), mode);
    }
    if (m_File == nullptr)
    {
        if (!(behavior & kSilentReturnOnOpenFail))
            ReportFileError("Failed to open file at path: " + path);
        return false;
    }
    m_LastAccess = kNoAccess;
    m_Position = 0;
    if (permission == kAppendPermission)
    {
        long position = ftell(m_File);
        m_Position = position < 0 ? 0 : static_cast<int>(position);
    }
    return true;
}

bool File::Close()
{
    if (m_File != nullptr)
    {
        if (fclose(m_File) != 0)
            ReportFileError("Closing file " + m_Path);
        m_File = nullptr;
    }
    m_Path.clear();
    m_LastAccess = kNoAccess;
    return true;
}

bool File::PrepareAccess(LastAccess access)
{
    if (m_LastAccess != kNoAccess && m_LastAccess != access)
    {
        if (fseeko(m_File, 0, SEEK_CUR) != 0)
            return false;
    }
    m_LastAccess = access;
    return true;
}

bool File::SeekTo(int position)
{
    if (position < 0 || fseeko(m_File, static_cast<off_t>(position), SEEK_SET) != 0)
        return false;
    m_LastAccess = kNoAccess;
    m_Position = position;
    return true;
}

int File::Read(void* buffer, int size)
{
    if (m_File == nullptr)
    {
        ReportFileError("Reading failed because the file was not opened");
        return 0;
    }
    if (size <= 0 || !PrepareAccess(kReadAccess))
        return 0;
    size_t got = fread(buffer, 1, static_cast<size_t>(size), m_File);
    if (got != static_cast<size_t>(size) && ferror(m_File))
    {
        clearerr(m_File);
        return 0;
    }
    m_Position += static_cast<int>(got);
    return static_cast<int>(got);
}

int File::Read(int position, void* buffer, int size)
{
    if (m_File == nullptr)
    {
        ReportFileError("Reading failed because the file was not opened");
        return 0;
    }
    if (position != m_Position && !SeekTo(position))
    {
        m_Position = -1;
        return 0;
    }
    if (size <= 0)
        return 0;
    if (!PrepareAccess(kReadAccess))
    {
        m_Position = -1;
        return 0;
    }
    size_t got = fread(buffer, 1, static_cast<size_t>(size), m_File);
    if (got != static_cast<size_t>(size) && ferror(m_File))
    {
        clearerr(m_File);
        m_Position = -1;
        return 0;
    }
    m_Position += static_cast<int>(got);
    return static_cast<int>(got);
}

bool File::Write(const void* data, int size)
{
    if (m_File == nullptr)
    {
        ReportFileError("Writing failed because the file was not opened");
        return false;
    }
    if (size < 0 || !PrepareAccess(kWriteAccess))
        return false;
    if (fwrite(data, 1, static_cast<size_t>(size), m_File) != static_cast<size_t>(size))
        return false;
    m_Position += size;
    return true;
}

bool File::Write(int position, const void* data, int size)
{
    if (m_File == nullptr)
    {
        ReportFileError("Writing failed because the file was not opened");
        return false;
    }
    if ((position != m_Position && !SeekTo(position)) || size < 0 || !PrepareAccess(kWriteAccess) ||
        fwrite(data, 1, static_cast<size_t>(size), m_File) != static_cast<size_t>(size))
    {
        m_Position = -1;
        return false;
    }
    m_Position += size;
    return true;
}

namespace
{
// The size of a regular file, -1 when it cannot be examined.
long long QueryFileLength(const std::string& absolute)
{
    struct stat info;
    if (stat(absolute.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return static_cast<long long>(info.st_size);
}
} // namespace

bool ReadFromFile(const std::string& path, void* buffer, int start, int length)
{
    File file;
    if (!file.Open(path, File::kReadPermission, File::kSilentReturnOnOpenFail))
        return false;
    long long fileLength = QueryFileLength(PathToAbsolutePath(path));
    if (start < 0 || length < 0 || fileLength < static_cast<long long>(start) + length)
        return false;
    return file.Read(start, buffer, length) == length;
}

bool ReadStringFromFile(std::string* text, const std::string& path)
{
    File file;
    if (!file.Open(path, File::kReadPermission, File::kSilentReturnOnOpenFail))
        return false;
    long long length = QueryFileLength(PathToAbsolutePath(path));
    if (length < 0 || length > 0x7FFFFFFF)
        return false;
    std::string contents(static_cast<size_t>(length), '\0');
    int got = file.Read(contents.data(), static_cast<int>(length));
    if (got != static_cast<int>(length))
    {
        text->clear();
        return false;
    }
    *text = std::move(contents);
    return true;
}

bool WriteBytesToFile(const void* data, int length, const std::string& path)
{
    File file;
    if (!file.Open(path, File::kWritePermission))
        return false;
    bool written = file.Write(data, length);
    file.Close();
    return written;
}

size_t GetFileLength(const std::string& path)
{
    long long length = QueryFileLength(PathToAbsolutePath(path));
    return length < 0 ? 0 : static_cast<size_t>(length);
}

bool IsFileCreated(const std::string& path)
{
    struct stat info;
    return stat(PathToAbsolutePath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsDirectoryCreated(const std::string& path)
{
    struct stat info;
    return stat(PathToAbsolutePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateDirectory(const std::string& path)
{
    if (IsFileCreated(path))
        return false;
    if (IsDirectoryCreated(path))
        return true;
    return mkdir(PathToAbsolutePath(path).c_str(), 0755) == 0;
}

bool CreateDirectoryRecursive(const std::string& path)
{
    // The parent of a top-level absolute path ("/name") is the root.
    bool topLevel = path.size() > 1 && path[0] == '/' && path.find('/', 1) == std::string::npos;
    std::string parent = topLevel ? std::string(1, '/') : DeleteLastPathNameComponent(path);
    if (IsDirectoryCreated(parent))
    {
        if (IsDirectoryCreated(path))
            return true;
        if (IsFileCreated(path))
            return false;
        return CreateDirectory(path);
    }
    size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return false;
    if (!CreateDirectoryRecursive(path.substr(0, slash)))
        return false;
    return CreateDirectoryRecursive(path);
}

bool ShouldIgnoreFile(const char* name, size_t length)
{
    if (length == 0 || name[0] == '.')
        return true;
    if (length == 3 && strncasecmp(name, "cvs", 3) == 0)
        return true;
    if (name[length - 1] == '~')
        return true;
    if (length >= 4 && strncasecmp(name + length - 4, ".tmp", 4) == 0)
        return true;
    return false;
}

bool GetFolderContentsAtPath(const std::string& path, std::set<std::string>& names)
{
    DIR* dir = opendir(PathToAbsolutePath(path).c_str());
    if (dir == nullptr)
        return false;
    while (dirent* entry = readdir(dir))
    {
        const char* name = entry->d_name;
        if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0 || ShouldIgnoreFile(name, strlen(name)))
            continue;
        names.insert(AppendPathName(path, name));
    }
    closedir(dir);
    return true;
}

namespace
{
// 0 on success, else the failing call's error (-1 when a directory cannot be opened).
int DeleteRecursive(const std::string& path)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode))
        return unlink(path.c_str()) == 0 ? 0 : errno;
    DIR* dir = opendir(path.c_str());
    if (dir == nullptr)
        return -1;
    while (dirent* entry = readdir(dir))
    {
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
            continue;
        int error = DeleteRecursive(AppendPathName(path, entry->d_name));
        if (error != 0)
        {
            closedir(dir);
            return error;
        }
    }
    closedir(dir);
    return rmdir(path.c_str()) == 0 ? 0 : errno;
}
} // namespace

bool DeleteFileOrDirectory(const std::string& path)
{
    // An empty path would resolve to the current directory itself.
    if (path.empty())
        return false;
    return DeleteRecursive(PathToAbsolutePath(path)) == 0;
}

bool MoveFileOrDirectory(const std::string& from, const std::string& to)
{
    return rename(from.c_str(), to.c_str()) == 0;
}

bool IsFileOrDirectoryInUse(const std::string& path)
{
    if (IsDirectoryCreated(path))
    {
        std::set<std::string> entries;
        if (!GetFolderContentsAtPath(path, entries))
            return false;
        for (const std::string& entry : entries)
            if (IsFileOrDirectoryInUse(entry))
                return true;
        return false;
    }
    if (!IsFileCreated(path))
        return false;

    std::string absolute = PathToAbsolutePath(path);
    FILE* stream = fopen(absolute.c_str(), "rb");
    if (stream == nullptr)
    {
        ReportFileError("Failed to open file at path: " + path);
        return true;
    }
    bool inUse = flock(fileno(stream), LOCK_EX | LOCK_NB) != 0;
    if (!inUse)
        flock(fileno(stream), LOCK_UN);
    fclose(stream);
    return inUse;
}
