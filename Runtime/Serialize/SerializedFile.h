#pragma once
// A serialized file: a 20-byte big-endian header, a metadata block (format version, build
// target, object table, external files) and the objects' data in the streamed binary encoding.
// Opened from disk or from memory blocks; objects are read one at a time on request.
#include <map>
#include <string>
#include <vector>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Serialize/CacheWrap.h"
#include "Runtime/Serialize/SerializeTypes.h"

class Object;
class TypeTree;

// The engine version string that serialized files must carry (unless they are bundles); the same
// build constant the engine's downloads send as their version header.
#define KESTO_VERSION "1.0.0"
// Version strings of asset-bundle files carry this number after their first line break.
#define kAssetBundleVersionNumber "1"

enum
{
    kSerializedFileHeaderSize = 20,
    kCurrentSerializedFileVersion = 9,
    kSerializedFileBuildTarget = 9,
    // Block size of serialized files held in memory.
    kMemorySerializedFileBlockSize = 102400,
    // Block size of serialized files read from disk.
    kFileCacheBlockSize = 7168,
};

struct FileIdentifier
{
    std::string pathName;
    SInt32 type = 0;
    UInt32 guid[4] = {0, 0, 0, 0};
};

class SerializedFile
{
public:
    struct ObjectInfo
    {
        UInt32 byteStart; // relative to the read offset (data offset already added)
        UInt32 byteSize;
        SInt32 typeID;
        SInt16 classID;
        UInt16 isDestroyed;
    };
    typedef std::map<SInt32, ObjectInfo> ObjectMap;

    SerializedFile();
    ~SerializedFile();
    SerializedFile(const SerializedFile&) = delete;
    SerializedFile& operator=(const SerializedFile&) = delete;

    bool InitializeRead(const std::string& path, ResourceImageGroup& resourceImages, size_t cacheSize,
                        size_t cacheCount, int options, size_t readOffset = 0);
    bool InitializeMemoryBlocks(const std::string& path, UInt8** blocks, size_t fileLength, size_t readOffset,
                                int options, size_t blockSize = kMemorySerializedFileBlockSize);

    // Reads one object; produces it first when *object is null.
    void ReadObject(SInt32 pathID, SInt32 instanceID, int creationMode, bool isPersistent, TypeTree** typeTree,
                    bool* didTypeTreeChange, Object** object);

    bool IsAvailable(SInt32 pathID) const;
    int GetClassID(SInt32 pathID) const;
    // Path ids of entries that are not destroyed and whose class can be produced, in table order.
    void GetAllFileIDs(std::vector<SInt32>* ids) const;
    SInt32 GetHighestID() const;
    bool DestroyObject(SInt32 pathID);

    void AddExternalRef(const FileIdentifier& identifier) { m_Externals.push_back(identifier); }
    const std::vector<FileIdentifier>& GetExternalRefs() const { return m_Externals; }

    const ObjectMap& GetObjects() const { return m_Object; }
    int GetOptions() const { return m_Options; }
    int GetBuildTarget() const { return m_TargetPlatform; }
    bool IsMemoryStream() const { return m_MemoryStream; }
    UInt8 GetEndianess() const { return m_FileEndianess; }
    std::string GetPathName() const;
    CacheReaderBase* GetCacheReader() const { return m_ReadFile; }
    const ResourceImageGroup& GetResourceImageGroup() const { return m_ResourceImageGroup; }

private:
    bool ReadHeader();
    bool ReadMetadata(const UInt8* data, size_t size, UInt32 version, size_t dataOffset, size_t objectBound, bool swap);

    size_t m_ReadOffset;
    ObjectMap m_Object;
    UInt8 m_FileEndianess;
    bool m_MemoryStream;
    int m_Options;
    int m_TargetPlatform;
    std::vector<FileIdentifier> m_Externals;
    CacheReaderBase* m_ReadFile;
    ResourceImageGroup m_ResourceImageGroup;
};
