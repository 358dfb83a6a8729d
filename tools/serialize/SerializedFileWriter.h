#pragma once
// Writes serialized files for tests and for the generated game data. Object bodies go through the
// engine's own StreamedBinaryWrite over each class's Transfer (references through the persistent
// manager, so external files are added as they are met); header and metadata are laid out by
// hand: 20-byte big-endian header, version string, build target, no type trees, object table
// sorted by path id, externals with GUID, type and path.
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/SerializedFile.h"

class Object;

// A growing list of equally sized blocks to write into. Its own name keeps it apart from the
// engine's MemoryCacheWriter (Runtime/Serialize/SerializationCaching.h), which writes into one
// caller-owned array, so a file may use both.
class BlockListCacheWriter : public CacheWriterBase
{
public:
    explicit BlockListCacheWriter(size_t blockSize = 256);
    ~BlockListCacheWriter() override;

    bool CompleteWriting(size_t size) override;
    void LockCacheBlock(int block, UInt8** begin, UInt8** end) override;
    void UnlockCacheBlock(int) override {}
    size_t GetCacheSize() const override { return m_BlockSize; }
    std::string GetPathName() const override { return "memory"; }
    size_t GetFileLength() const override { return m_Size; }

    // The bytes written, [0, final size).
    std::vector<UInt8> GetBytes() const;

private:
    std::vector<UInt8*> m_Blocks;
    size_t m_BlockSize;
    size_t m_Size;
};

namespace SerializedFileWriter
{
struct ObjectData
{
    SInt32 pathID = 0;
    int classID = 0;
    SInt32 typeID = -1; // -1: the class id
    UInt16 destroyed = 0;
    std::vector<UInt8> data;
    // Size recorded in the table instead of data.size() (corrupt variants), when >= 0.
    long long recordedSize = -1;
};

struct Options
{
    UInt32 version = kCurrentSerializedFileVersion; // 9, or below 9 (metadata at the end)
    UInt8 endianess = 0;                            // byte order of metadata (and data)
    bool longIDs = false;                           // 8-byte path ids (version >= 7)
    std::string versionString = KESTO_VERSION;
    UInt32 buildTarget = kSerializedFileBuildTarget;
    UInt32 typeTreeCount = 0;
    std::vector<FileIdentifier> externals;
    // Side files written next to the file: "resG", "res", "resS" (empty: none).
    std::vector<UInt8> resourceImages[kResourceImageCount];
};

// Lays out a complete serialized file.
std::vector<UInt8> Build(std::vector<ObjectData> objects, const Options& options);

enum class Corruption
{
    kTruncatedTo19Bytes,
    kVersion10,
    kEndianess2,
    kOtherBuildTarget,
    kObjectPastBound,
    kTypeTreeCount,
    kTruncatedMetadata,
    kBadVersionString,
};
// A damaged variant of the file the objects and options make.
std::vector<UInt8> BuildCorrupt(std::vector<ObjectData> objects, Options options, Corruption corruption);

// Serializes one object's body with file-local references against the file at path (the
// persistent manager translates the references and adds externals to that file).
std::vector<UInt8> SerializeObjectBody(Object& object, int flags);

// The bodies of the objects (path id, object) as the file at path would hold them, with the
// file's external references put into options; Build lays them out.
std::vector<ObjectData> SerializeObjects(const std::string& path,
                                         const std::vector<std::pair<SInt32, Object*>>& objects, Options& options);

// Lays out the objects (path id, object) as the file at path would hold them, without writing it.
std::vector<UInt8> BuildFromObjects(const std::string& path, const std::vector<std::pair<SInt32, Object*>>& objects,
                                    Options options = Options());

// Writes the objects (path id, object) as the file at path, with its resource side files.
// References in the objects must name instance ids the persistent manager knows (for example
// from GetInstanceIDFromPathAndFileID). Returns false when the file cannot be written.
bool WriteObjectsToFile(const std::string& path, const std::vector<std::pair<SInt32, Object*>>& objects,
                        Options options = Options());

bool WriteBytesToFile(const std::string& path, const std::vector<UInt8>& bytes);
} // namespace SerializedFileWriter
