#pragma once
// What both disk-cache file streams share: a temporary folder of the bundle cache held by a locked
// "__lock" file, the inner files written one at a time as their bytes arrive, and the move of the
// finished folder into place as the entry of the download's URL and version.
#include <cstdint>
#include <string>
#include <vector>

#include "PlatformDependent/CommonWebPlugin/FileStream.h"
#include "Runtime/File/File.h"

class Cache;

// The bundle cache as the writer uses it. The caching manager (Runtime/Misc) installs these when
// the engine starts and whenever the manager is made; until then no temporary folder is handed out
// and every disk-cache write fails for lack of space.
struct DiskCacheHooks
{
    std::string (*getTempFolder)(); // a new temporary folder; empty when none can be made
    Cache* (*getCurrentCache)();    // the cache entries go to; null when none is set
    // The entry folder of a download's URL and version in the cache (not created).
    std::string (*getEntryFolder)(Cache& cache, const std::string& url, int version);
    // Whether size more bytes fit in the cache, after evicting old entries if they do not.
    bool (*makeRoom)(Cache& cache, uint64_t size);
    bool (*createCacheFolder)(Cache& cache); // the cache's own folder; false when it cannot be made
    // The "__info" file of an entry folder naming its files; the bytes written, 0 on failure.
    int (*writeInfoFile)(const std::string& folder, const std::vector<std::string>& names);
    bool (*moveTempFolder)(const std::string& from, const std::string& to);
    void (*addToCache)(Cache& cache, const std::string& folder, uint64_t size); // account a new entry
};
void SetDiskCacheHooks(const DiskCacheHooks* hooks);
const DiskCacheHooks* GetDiskCacheHooks();

// Size of the one staging buffer of a stored disk-cache stream (decoded chunks of a compressed one
// have the same bound).
enum
{
    kDiskCachePieceSize = 0x40000 // 256 KiB
};

// Whether an inner file name can be written as a file inside an entry folder: a relative path of
// non-empty components separated by single '/', none of them "." or "..", no backslash, colon or
// NUL, and not one of the entry's own "__info" and "__lock" files.
bool IsPlainCacheFileName(const std::string& name);

class FileStreamDiskCacheWriter
{
public:
    FileStreamDiskCacheWriter(const std::string& url, int version);
    // Removes the temporary folder (and everything in it) unless it was moved into place.
    ~FileStreamDiskCacheWriter();
    FileStreamDiskCacheWriter(const FileStreamDiskCacheWriter&) = delete;
    FileStreamDiskCacheWriter& operator=(const FileStreamDiskCacheWriter&) = delete;

    // Frees space in the current cache for totalSize bytes; false (error set) when it cannot.
    bool CheckSpace(FileStream& stream, uint64_t totalSize);
    // Refuses entry names that cannot be written as files of one entry folder (rewritten by the
    // directory parser, not plain relative paths, reserved or repeated); false (error set) when the
    // directory has one.
    bool CheckNames(FileStream& stream, const std::vector<FileStream::Data>& files);
    // Writes the piece [processed, processed + length) of the data into the inner files it meets.
    void WritePiece(FileStream& stream, const std::vector<FileStream::Data>& files, uint64_t processed,
                    const uint8_t* piece, uint64_t length);
    // Refuses (error set) a directory whose files were not all written completely: an entry reaching
    // beyond the data would otherwise be cached truncated.
    void Finish(FileStream& stream, const std::vector<FileStream::Data>& files, uint64_t totalSize);
    void Abort(FileStream& stream);

    const std::string& GetTempFolder() const { return m_TempFolder; }
    uint64_t GetWrittenBytes() const { return m_WrittenBytes; }

private:
    std::string GetTargetFolder() const;
    void CloseLock();

    File m_Output;
    int m_LockFd = -1; // "__lock", held open with an advisory lock: marks the folder in use
    std::string m_WritingName;
    std::string m_TempFolder;
    std::string m_URL;
    int m_Version;
    uint64_t m_WrittenBytes = 0;
};
