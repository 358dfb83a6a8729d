#pragma once
// The engine's thin layer over the file system: a file handle with a tracked position, whole-file
// helpers and directory queries. Relative paths are resolved against the current directory.
#include <cstddef>
#include <cstdio>
#include <set>
#include <string>

class File
{
public:
    enum Permission
    {
        kReadPermission = 0,      // "rb"
        kWritePermission = 1,     // "wb"
        kReadWritePermission = 2, // "r+b"
        kAppendPermission = 3,    // "ab"
    };

    enum AutoBehavior
    {
        kNormalBehavior = 0,
        kSilentReturnOnOpenFail = 1, // no log line when opening fails
        kRetryOnOpenFail = 2,        // 5 attempts, 0.2 s apart
    };

    File();
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool Open(const std::string& path, Permission permission, int behavior = kNormalBehavior);
    bool Close();
    bool IsOpen() const { return m_File != nullptr; }

    // Reads up to size bytes at the current position; 0 on a stream error.
    int Read(void* buffer, int size);
    // Reads at position (seeking when it differs from the current one); 0 and position -1 on a
    // failed seek or read.
    int Read(int position, void* buffer, int size);
    bool Write(const void* data, int size);
    bool Write(int position, const void* data, int size);

    // The byte position as the handle knows it; -1 after a failed positioned access.
    int GetPosition() const { return m_Position; }
    const std::string& GetPath() const { return m_Path; }

    // The directory relative paths are resolved against (empty: the process's own).
    static void SetCurrentDirectory(const std::string& path);
    static const std::string& GetCurrentDirectory();
    static void CleanupClass();

private:
    enum LastAccess
    {
        kNoAccess,
        kReadAccess,
        kWriteAccess,
    };
    // A stream switching between reading and writing must be repositioned in between.
    bool PrepareAccess(LastAccess access);
    bool SeekTo(int position);

    int m_Position;
    std::string m_Path;
    FILE* m_File;
    LastAccess m_LastAccess;
};

// Relative paths are appended to the current directory; absolute ones stay as they are.
std::string PathToAbsolutePath(const std::string& path);

// Reads length bytes from offset start; false when the file cannot be opened or is too short.
bool ReadFromFile(const std::string& path, void* buffer, int start, int length);
// The whole file; false (text untouched) when it cannot be opened or read.
bool ReadStringFromFile(std::string* text, const std::string& path);
bool WriteBytesToFile(const void* data, int length, const std::string& path);
// The size in bytes, 0 when the file cannot be opened.
size_t GetFileLength(const std::string& path);

bool IsFileCreated(const std::string& path);
bool IsDirectoryCreated(const std::string& path);
bool CreateDirectory(const std::string& path);
bool CreateDirectoryRecursive(const std::string& path);
// Adds AppendPathName(path, name) for every entry that ShouldIgnoreFile accepts.
bool GetFolderContentsAtPath(const std::string& path, std::set<std::string>& names);
bool ShouldIgnoreFile(const char* name, size_t length);
// Deletes a file, or a directory with everything in it.
bool DeleteFileOrDirectory(const std::string& path);
// Both paths are used as given.
bool MoveFileOrDirectory(const std::string& from, const std::string& to);
// True when the file (or any file in the directory) is locked by someone else.
bool IsFileOrDirectoryInUse(const std::string& path);
