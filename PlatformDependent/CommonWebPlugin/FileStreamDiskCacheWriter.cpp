/*
 * Writes the inner files of a download into a temporary cache folder, piece by piece, and then
 * moves that folder into place as the cache entry. CheckSpace and CheckNames belong before the
 * first WritePiece, the pieces must follow one another in ascending order without gaps, and Finish
 * comes last. Failures are reported through the stream's error, which Finish tests before it
 * touches the cache. The cache itself is reached only through the installed hooks. A temporary
 * folder that was not moved is deleted by the destructor.
 */
#include "PlatformDependent/CommonWebPlugin/FileStreamDiskCacheWriter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <set>

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h" // iphone::SetNoBackupFlag
#include "Runtime/File/PathNameUtility.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Read from the loading threads that write downloads.
std::atomic<const DiskCacheHooks*> gDiskCacheHooks{nullptr};

// Null both when no hooks are installed and when no cache is set. Callers therefore take a
// non-null result as proof that the hooks can be used too.
Cache* CurrentCache()
{
    const DiskCacheHooks* hooks = GetDiskCacheHooks();
    return hooks != nullptr ? hooks->getCurrentCache() : nullptr;
}

const char kNoSpace[] = "Not enough space in cache to write file.";
const char kCantWrite[] = "Couldn't write to cache file!";
const char kCantWriteHeader[] = "Couldn't write cache header file.";
const char kCantRemove[] = "Couldn't remove existing cached file.";
const char kCantMove[] = "Couldn't move cache data into place.";
} // namespace

void SetDiskCacheHooks(const DiskCacheHooks* hooks)
{
    // The release store pairs with the acquire load in GetDiskCacheHooks, so a thread that sees
    // the pointer also sees the filled-in table. Only the pointer is kept: the table must outlive
    // its use.
    gDiskCacheHooks.store(hooks, std::memory_order_release);
}

const DiskCacheHooks* GetDiskCacheHooks()
{
    return gDiskCacheHooks.load(std::memory_order_acquire);
}

FileStreamDiskCacheWriter::FileStreamDiskCacheWriter(const std::string& url, int version)
    : m_URL(url), m_Version(version)
{
    if (const DiskCacheHooks* hooks = GetDiskCacheHooks())
        m_TempFolder = hooks->getTempFolder();
    // Without a folder the writer stays idle: CheckSpace refuses the stream and the destructor has
    // nothing to delete.
    if (m_TempFolder.empty())
        return;
    // Held open and locked until the entry is moved into place, so that clearing the temporary
    // folders (another player starting) sees the folder as in use.
    std::string lock = AppendPathName(m_TempFolder, "__lock");
    m_LockFd = ::open(PathToAbsolutePath(lock).c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
    // A failed open is logged and does not stop the writer. LOCK_NB makes the lock call return at
    // once instead of waiting for another holder.
    if (m_LockFd < 0)
        ErrorString("Failed to open file at path: " + lock);
    else
        ::flock(m_LockFd, LOCK_EX | LOCK_NB);
}

FileStreamDiskCacheWriter::~FileStreamDiskCacheWriter()
{
    // After a successful Finish the folder is gone from this path, so this branch serves downloads
    // that failed or were given up. The open files are closed before their folder is deleted.
    if (!m_TempFolder.empty() && IsDirectoryCreated(m_TempFolder))
    {
        m_Output.Close();
        CloseLock();
        DeleteFileOrDirectory(m_TempFolder);
    }
    CloseLock();
}

void FileStreamDiskCacheWriter::CloseLock()
{
    if (m_LockFd >= 0)
    {
        ::close(m_LockFd);
        // Resetting the descriptor makes repeated calls harmless; Finish and the destructor both
        // close the lock.
        m_LockFd = -1;
    }
}

std::string FileStreamDiskCacheWriter::GetTargetFolder() const
{
    Cache* cache = CurrentCache();
    if (cache == nullptr)
        return std::string();
    return GetDiskCacheHooks()->getEntryFolder(*cache, m_URL, m_Version);
}

bool FileStreamDiskCacheWriter::CheckSpace(FileStream& stream, uint64_t totalSize)
{
    Cache* cache = CurrentCache();
    // A missing cache or temporary folder is reported as lack of space.
    if (cache == nullptr || m_TempFolder.empty())
    {
        stream.SetError(kNoSpace);
        return false;
    }
    if (!GetDiskCacheHooks()->makeRoom(*cache, totalSize))
    {
        stream.SetError(kNoSpace);
        return false;
    }
    return true;
}

bool IsPlainCacheFileName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.back() == '/' || name == "__info" || name == "__lock")
        return false;
    // The explicit length of 3 keeps the NUL in the searched set; without it the string would end
    // after the colon.
    if (name.find_first_of(std::string("\\:\0", 3)) != std::string::npos || name.find("//") != std::string::npos)
        return false;
    for (size_t start = 0; start <= name.size();)
    {
        // The last component has no slash after it, so npos is cut to the name's size. "a/../b"
        // yields "a" and then "..", which is refused; a name such as "..a" passes, since whole
        // components are compared.
        const size_t slash = std::min(name.find('/', start), name.size());
        const std::string component = name.substr(start, slash - start);
        if (component == "." || component == "..")
            return false;
        start = slash + 1;
    }
    return true;
}

bool FileStreamDiskCacheWriter::CheckNames(FileStream& stream, const std::vector<FileStream::Data>& files)
{
    // Inner names become files under the entry folder: a name the directory parser had to rewrite
    // (a "..", an absolute path, a mount point or another separator) is refused instead of being
    // written under another name, and so is anything but a plain relative path.
    if (stream.HasRewrittenNames())
    {
        stream.SetError(kCantWrite);
        return false;
    }
    std::set<std::string> seen;
    for (const FileStream::Data& file : files)
    {
        // The entry's own files and repeated names would overwrite each other.
        if (!IsPlainCacheFileName(file.name) || !seen.insert(file.name).second)
        {
            stream.SetError(kCantWrite);
            return false;
        }
    }
    return true;
}

void FileStreamDiskCacheWriter::WritePiece(FileStream& stream, const std::vector<FileStream::Data>& files,
                                           uint64_t processed, const uint8_t* piece, uint64_t length)
{
    const uint64_t P = processed;
    const uint64_t n = length;
    for (const FileStream::Data& file : files)
    {
        // The <= also admits a file starting exactly at the piece's end, which is how an empty
        // file gets created: with P = 100 and n = 50, a file [150, 150) is opened, receives 0
        // bytes and is closed as complete. A non-empty file starting at 150 is opened now and
        // filled by the next piece.
        if (!(file.start <= P + n && P < file.end))
            continue;
        if (!m_WritingName.empty() && m_WritingName != file.name)
        {
            // Inner files must follow one another without overlap; one that starts while another is
            // still open cannot be written one file at a time.
            stream.SetError(kCantWrite);
            return;
        }
        if (m_WritingName.empty())
        {
            std::string path = AppendPathName(m_TempFolder, file.name);
            std::string parent = DeleteLastPathNameComponent(path);
            if (file.name.find('/') != std::string::npos && !IsDirectoryCreated(parent))
                CreateDirectoryRecursive(parent);
            // A file that does not open leaves m_WritingName empty, so the loop can still try the
            // others; the error makes Finish return early.
            if (!m_Output.Open(path, File::kWritePermission))
            {
                stream.SetError(kCantWrite);
                continue;
            }
            // The name stays set between calls, so the next piece continues the open file instead
            // of opening it again.
            m_WritingName = file.name;
        }
        // For a file [100, 400), the piece P = 0, n = 256 skips 100 bytes and writes 156 at file
        // offset 0. The next piece, P = 256, writes min(256, 300 - 156) = 144 at offset 156, which
        // completes the 300 bytes and closes the file.
        const uint64_t size = file.end - file.start;
        const uint64_t fileOffset = P > file.start ? P - file.start : 0;
        const uint64_t pieceOffset = file.start > P ? file.start - P : 0;
        const uint64_t part = std::min(n - pieceOffset, size - fileOffset);
        if (part > 0 && !m_Output.Write(int(fileOffset), piece + pieceOffset, int(part)))
        {
            stream.SetError(kCantWrite);
            m_Output.Close();
            m_WritingName.clear();
            return;
        }
        m_WrittenBytes += part;
        if (fileOffset + part == size)
        {
            m_Output.Close();
            m_WritingName.clear();
        }
    }
}

void FileStreamDiskCacheWriter::Finish(FileStream& stream, const std::vector<FileStream::Data>& files,
                                       uint64_t totalSize)
{
    if (stream.HasError())
        return;
    // An open file is one whose last bytes never came. A file starting beyond the data was never
    // opened, so the range check below is needed to catch it.
    bool complete = m_WritingName.empty();
    for (const FileStream::Data& file : files)
        complete = complete && file.start <= file.end && file.end <= totalSize;
    if (!complete)
    {
        stream.SetError(kCantWrite);
        return;
    }
    Cache* cache = CurrentCache();
    const DiskCacheHooks* hooks = GetDiskCacheHooks();
    if (cache == nullptr || !hooks->createCacheFolder(*cache))
    {
        stream.SetError(kCantWriteHeader);
        return;
    }
    std::vector<std::string> names;
    names.reserve(files.size());
    for (const FileStream::Data& file : files)
        names.push_back(file.name);
    // Written into the temporary folder so that it moves into place together with the files it
    // names.
    const int infoBytes = hooks->writeInfoFile(m_TempFolder, names);
    if (infoBytes == 0)
    {
        stream.SetError(kCantWriteHeader);
        return;
    }
    m_WrittenBytes += uint64_t(infoBytes);

    // An older entry is removed only once the new folder is complete, so an earlier failure in
    // this method leaves it untouched.
    const std::string target = GetTargetFolder();
    if (IsDirectoryCreated(target) && !DeleteFileOrDirectory(target))
    {
        stream.SetError(kCantRemove);
        return;
    }
    // The lock is closed and its file deleted before the move; otherwise "__lock" would become
    // part of the finished entry.
    CloseLock();
    DeleteFileOrDirectory(AppendPathName(m_TempFolder, "__lock"));
    if (!hooks->moveTempFolder(m_TempFolder, target))
    {
        stream.SetError(kCantMove);
        return;
    }
    // The flag is set after the move, on the files' final paths.
    for (const std::string& name : names)
        iphone::SetNoBackupFlag(AppendPathName(target, name));
    printf_console("%s cached to %s\n", m_URL.c_str(), target.c_str());
    // The size covers the inner files and the info file: files of 300 and 50 bytes with 40 bytes
    // of info count as 390.
    hooks->addToCache(*cache, target, m_WrittenBytes);
}

// Removes an entry already cached for the same URL and version. The temporary folder is left to
// the destructor.
void FileStreamDiskCacheWriter::Abort(FileStream& stream)
{
    const std::string target = GetTargetFolder();
    if (!target.empty() && IsDirectoryCreated(target) && !DeleteFileOrDirectory(target))
        stream.SetError(kCantRemove);
}
