/*
 * Opens a serialized file from disk or from memory blocks, builds tables of its objects and
 * external files, and reads single objects out of it. An initialize call sets the source, offset
 * and options, then runs ReadHeader and ReadMetadata, which check sizes, counts and ranges before
 * the tables take them in. Lookups and ReadObject then work from m_Object, keyed by path id, where
 * a destroyed object stays as a marked entry.
 */
#include "Runtime/Serialize/SerializedFile.h"

#include <cstdio>
#include <cstring>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/SerializationMetaFlags.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryRead.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Reverses the bytes: 0x11223344 becomes 0x44332211.
inline UInt32 SwapUInt32(UInt32 v)
{
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}
inline UInt16 SwapUInt16(UInt16 v)
{
    return (UInt16)((v >> 8) | (v << 8));
}

// Reads the metadata block; every read is checked against the block's end, and a field that
// would lie beyond it fails the file instead of reading past the buffer.
class MetadataReader
{
public:
    // The bytes are not copied, so data must outlive the reader.
    MetadataReader(const UInt8* data, size_t size, bool swap)
        : m_Data(data), m_Size(size), m_Pos(0), m_Swap(swap), m_Failed(false)
    {
    }

    // Failure sticks, and number reads after it give 0, so a caller can read several fields in a
    // row and test once.
    bool Failed() const { return m_Failed; }
    size_t Remaining() const { return m_Size - m_Pos; }

    UInt32 ReadUInt32()
    {
        UInt32 v = 0;
        if (!Take(&v, 4))
            return 0;
        return m_Swap ? SwapUInt32(v) : v;
    }
    UInt16 ReadUInt16()
    {
        UInt16 v = 0;
        if (!Take(&v, 2))
            return 0;
        return m_Swap ? SwapUInt16(v) : v;
    }
    UInt64 ReadUInt64()
    {
        // The halves are already swapped when they arrive, which leaves their order: a swapped
        // file stores the high half first.
        UInt32 a = ReadUInt32();
        UInt32 b = ReadUInt32();
        // The stored order follows the file's byte order.
        return m_Swap ? ((UInt64)a << 32) | b : ((UInt64)b << 32) | a;
    }
    // Bytes up to a NUL (consumed) or to the end of the block, whichever comes first.
    std::string ReadString()
    {
        // A missing terminator is no failure: the string then ends with the block, and at the
        // block's very end it is empty.
        size_t start = m_Pos;
        while (m_Pos < m_Size && m_Data[m_Pos] != 0)
            m_Pos++;
        std::string s((const char*)m_Data + start, m_Pos - start);
        if (m_Pos < m_Size)
            m_Pos++;
        return s;
    }

private:
    bool Take(void* dst, size_t n)
    {
        // m_Pos stays within m_Size, so the subtraction cannot wrap. With 2 bytes left, a 4-byte
        // read fails, hands back zeros and leaves m_Pos where it was.
        if (m_Failed || m_Size - m_Pos < n)
        {
            m_Failed = true;
            std::memset(dst, 0, n);
            return false;
        }
        std::memcpy(dst, m_Data + m_Pos, n);
        m_Pos += n;
        return true;
    }

    const UInt8* m_Data;
    size_t m_Size;
    size_t m_Pos;
    bool m_Swap;
    bool m_Failed;
};
} // namespace

SerializedFile::SerializedFile()
    : m_ReadOffset(0), m_FileEndianess(0), m_MemoryStream(false), m_Options(0), m_TargetPlatform(-2),
      m_ReadFile(nullptr)
{
}

SerializedFile::~SerializedFile()
{
    // There is no reader before an initialize call, and image slots may be null.
    if (m_ReadFile)
        KESTO_DELETE(m_ReadFile, kMemFile);
    for (ResourceImage*& image : m_ResourceImageGroup.resourceImages)
    {
        if (image)
            KESTO_DELETE(image, kMemResource);
    }
}

std::string SerializedFile::GetPathName() const
{
    return m_ReadFile ? m_ReadFile->GetPathName() : std::string();
}

bool SerializedFile::InitializeRead(const std::string& path, ResourceImageGroup& resourceImages, size_t cacheSize,
                                    size_t cacheCount, int options, size_t readOffset)
{
    m_ReadOffset = readOffset;
    m_ReadFile = KESTO_NEW(FileCacherRead, kMemFile)(path, cacheSize, cacheCount);
    // The file owns its images from here on, whether or not it opens.
    m_ResourceImageGroup = resourceImages;
    // Emptying the caller's group leaves the image pointers with one owner, whose destructor
    // deletes them.
    resourceImages = ResourceImageGroup();
    // Must be set before ReadHeader, since ReadMetadata looks at kIsBuiltinResourcesFile.
    m_Options = options | kSerializedFileOptions;
    return ReadHeader();
}

bool SerializedFile::InitializeMemoryBlocks(const std::string&, UInt8** blocks, size_t fileLength, size_t readOffset,
                                            int options, size_t blockSize)
{
    m_MemoryStream = true;
    m_ReadOffset = readOffset;
    m_ReadFile = KESTO_NEW(MemoryCacherReadBlocks, kMemFile)(blocks, fileLength, blockSize);
    m_Options = options | kSerializedFileOptions;
    return ReadHeader();
}

bool SerializedFile::ReadHeader()
{
    size_t sourceLength = m_ReadFile->GetFileLength();
    // The first comparison keeps the subtraction in the second from wrapping.
    if (sourceLength < m_ReadOffset || sourceLength - m_ReadOffset < kSerializedFileHeaderSize)
        return false;

    UInt8 header[kSerializedFileHeaderSize];
    ReadFileCache(*m_ReadFile, header, m_ReadOffset, kSerializedFileHeaderSize);
    UInt32 fields[4];
    std::memcpy(fields, header, 16);
    // These four fields are swapped in every file; the endianness byte decides for the metadata
    // alone.
    UInt32 metadataSize = SwapUInt32(fields[0]);
    UInt32 fileSize = SwapUInt32(fields[1]);
    UInt32 version = SwapUInt32(fields[2]);
    UInt32 dataOffset = SwapUInt32(fields[3]);

    if (metadataSize == 0xFFFFFFFFu || version == 1 || version > kCurrentSerializedFileVersion)
        return false;

    size_t metadataStart, objectBound;
    size_t metadataLength;
    UInt8 endianess;
    if (version < 9)
    {
        if (metadataSize == 0 || sourceLength < m_ReadOffset + (size_t)fileSize || metadataSize > fileSize)
            return false;
        // Before version 9 the metadata sits at the end, led by its endianness byte, which
        // metadataSize counts; hence a size of 0 is refused above. With fileSize 1000 and
        // metadataSize 200 that byte is at 800, the metadata takes the 199 bytes from 801, and
        // objects must end by 800.
        size_t endianPos = m_ReadOffset + fileSize - metadataSize;
        ReadFileCache(*m_ReadFile, &endianess, endianPos, 1);
        metadataStart = endianPos + 1;
        metadataLength = metadataSize - 1;
        dataOffset = 0;
        objectBound = fileSize - metadataSize;
    }
    else
    {
        if (sourceLength < m_ReadOffset + (size_t)fileSize || fileSize < dataOffset)
            return false;
        // From version 9 the endianness byte is part of the header, the metadata follows the
        // header directly, and objects may reach up to fileSize.
        endianess = header[16];
        metadataStart = m_ReadOffset + kSerializedFileHeaderSize;
        metadataLength = metadataSize;
        objectBound = fileSize;
    }
    if (endianess >= 2)
        return false;
    // Metadata that reaches past the end of the source cannot be parsed: the file is corrupt.
    if (metadataLength > sourceLength - metadataStart)
    {
        ErrorString("Failed to read file '" + m_ReadFile->GetPathName() + "' because it is corrupted.");
        return false;
    }
    m_FileEndianess = endianess;

    // Asks for at least one byte, so empty metadata does not lead to a zero-size allocation.
    UInt8* buffer = (UInt8*)KESTO_MALLOC(kMemSerialization, metadataLength > 0 ? metadataLength : 1);
    ReadFileCache(*m_ReadFile, buffer, metadataStart, metadataLength);
    bool ok = ReadMetadata(buffer, metadataLength, version, dataOffset, objectBound, endianess == 1);
    KESTO_FREE(kMemSerialization, buffer);
    if (!ok)
        ErrorString("Failed to read file '" + m_ReadFile->GetPathName() + "' because it is corrupted.");
    return ok;
}

bool SerializedFile::ReadMetadata(const UInt8* data, size_t size, UInt32 version, size_t dataOffset, size_t objectBound,
                                  bool swap)
{
    // The fields carry no tags: they must be read in stored order, minus those the version lacks,
    // because one read too many or too few shifts everything after it.
    MetadataReader reader(data, size, swap);

    std::string versionString;
    if (version >= 7)
        versionString = reader.ReadString();
    if (version >= 8)
    {
        // Files below version 8 carry no target and skip this check.
        m_TargetPlatform = (int)reader.ReadUInt32();
        if (reader.Failed())
            return false;
        if (m_TargetPlatform != kSerializedFileBuildTarget)
        {
            char buffer[512];
            std::snprintf(buffer, sizeof(buffer),
                          "The file can not be loaded because it was created for another build target that is not "
                          "compatible with this platform.\nPlease make sure to build asset bundles using the build "
                          "target platform that it is used by.\nFile's Build target is: %d\n",
                          m_TargetPlatform);
            ErrorString(buffer);
            return false;
        }
    }

    UInt32 typeTreeCount = reader.ReadUInt32();
    if (reader.Failed())
        return false;
    if (typeTreeCount != 0)
        ErrorString("Serialized file contains typetrees but the target can't use them. Will ignore typetrees.");

    bool longIDs = false;
    if (version >= 7)
        longIDs = reader.ReadUInt32() != 0;

    UInt32 objectCount = reader.ReadUInt32();
    if (reader.Failed())
        return false;
    // The count comes from the file: it must fit in what is left before anything is inserted.
    size_t entrySize = longIDs ? 24 : 20;
    // An entry is the id, three 32-bit and two 16-bit fields: 8 + 12 + 4 = 24 bytes with long ids,
    // 4 + 12 + 4 = 20 without. Dividing what remains avoids a product that could overflow.
    if ((size_t)objectCount > reader.Remaining() / entrySize)
        return false;
    for (UInt32 i = 0; i < objectCount; i++)
    {
        SInt32 pathID = longIDs ? (SInt32)(UInt32)reader.ReadUInt64() : (SInt32)reader.ReadUInt32();
        ObjectInfo info;
        UInt32 byteStart = reader.ReadUInt32();
        info.byteSize = reader.ReadUInt32();
        info.typeID = (SInt32)reader.ReadUInt32();
        info.classID = (SInt16)reader.ReadUInt16();
        info.isDestroyed = reader.ReadUInt16();
        if (reader.Failed())
            return false;
        // Class 1012 becomes 1011 in the table, so GetClassID and Object::Produce see one id for
        // both.
        if (info.typeID == 1012)
            info.typeID = 1011;
        if (info.classID == 1012)
            info.classID = 1011;

        // The sum is taken in 32 bits and read as signed, so a start of 2^31 or more turns
        // negative and is refused; the end is added up in 64 bits, where it cannot wrap. With
        // dataOffset 4096, byteStart 100 and size 50, the object spans 4196 to 4246, and
        // objectBound must be at least 4246.
        long long start = (long long)(SInt32)(byteStart + (UInt32)dataOffset);
        long long bytes = (long long)(SInt32)info.byteSize;
        if (start < 0 || bytes < 0 || start + bytes > (long long)objectBound)
            return false;
        info.byteStart = (UInt32)start;
        m_Object.insert(std::make_pair(pathID, info));
    }

    UInt32 externalCount = reader.ReadUInt32();
    if (reader.Failed())
        return false;
    // Every external takes at least one byte (its path's terminator or the block's end).
    size_t minimumExternal = version >= 5 ? 20 : 1;
    if ((size_t)externalCount > reader.Remaining() / minimumExternal)
        return false;
    for (UInt32 i = 0; i < externalCount; i++)
    {
        FileIdentifier identifier;
        // From version 6 a string comes before the guid; it is read just to get past it.
        if (version >= 6)
            reader.ReadString();
        if (version >= 5)
        {
            for (int k = 0; k < 4; k++)
                identifier.guid[k] = reader.ReadUInt32();
            identifier.type = (SInt32)reader.ReadUInt32();
        }
        identifier.pathName = reader.ReadString();
        if (reader.Failed())
            return false;
        // The order must stay as stored, since references name external files by index: 0 is the
        // file itself, so the first entry here answers to 1.
        m_Externals.push_back(identifier);
    }
    if (version >= 5)
        reader.ReadString();

    if (typeTreeCount == 0 && !m_Object.empty() && !(m_Options & kIsBuiltinResourcesFile))
    {
        // A version string with a line break is judged by the part after the first break, against
        // kAssetBundleVersionNumber; one without a break must equal KESTO_VERSION. Files without
        // objects and built-in resource files skip the check.
        size_t lineBreak = versionString.find('\n');
        bool match = lineBreak != std::string::npos ? versionString.substr(lineBreak + 1) == kAssetBundleVersionNumber
                                                    : versionString == KESTO_VERSION;
        if (!match)
        {
            std::string message = "Invalid serialized file version. File: \"" + m_ReadFile->GetPathName() +
                                  "\". Expected version: " KESTO_VERSION ". Actual version: " + versionString + ".";
            ErrorString(message);
            return false;
        }
    }
    return true;
}

bool SerializedFile::IsAvailable(SInt32 pathID) const
{
    auto it = m_Object.find(pathID);
    return it != m_Object.end() && !it->second.isDestroyed;
}

int SerializedFile::GetClassID(SInt32 pathID) const
{
    // A destroyed object still reports the class in its entry; -1 means that the id has no entry.
    auto it = m_Object.find(pathID);
    return it == m_Object.end() ? -1 : it->second.classID;
}

void SerializedFile::GetAllFileIDs(std::vector<SInt32>* ids) const
{
    for (const auto& entry : m_Object)
    {
        if (entry.second.isDestroyed)
            continue;
        // A class that is unknown or has no factory is left out. Ids are appended, and what the
        // vector held before stays.
        Object::RTTI* rtti = Object::ClassIDToRTTI(entry.second.classID);
        if (rtti == nullptr || rtti->factory == nullptr)
            continue;
        ids->push_back(entry.first);
    }
}

SInt32 SerializedFile::GetHighestID() const
{
    // Destroyed entries count too.
    return m_Object.empty() ? 0 : m_Object.rbegin()->first;
}

bool SerializedFile::DestroyObject(SInt32 pathID)
{
    auto it = m_Object.find(pathID);
    if (it != m_Object.end())
    {
        it->second.isDestroyed = 1;
        return true;
    }
    // An unknown id gets an entry already marked destroyed, so IsAvailable and ReadObject turn it
    // down from now on; false tells the caller that there was no entry before.
    ObjectInfo info = {0, 0, 0, 0, 1};
    m_Object.insert(std::make_pair(pathID, info));
    return false;
}

void SerializedFile::ReadObject(SInt32 pathID, SInt32 instanceID, int creationMode, bool isPersistent,
                                TypeTree** typeTree, bool* didTypeTreeChange, Object** outObject)
{
    // For a missing or destroyed object *outObject keeps the caller's value, so null stays null.
    auto it = m_Object.find(pathID);
    if (it == m_Object.end() || it->second.isDestroyed)
        return;
    const ObjectInfo& info = it->second;

    Object* object = *outObject;
    // An object passed in is filled in place; a new one is handed out through outObject before its
    // data is read.
    if (object == nullptr)
    {
        object = Object::Produce(info.classID, instanceID, kMemBaseObject, (ObjectCreationMode)creationMode);
        *outObject = object;
        if (object == nullptr)
        {
            ErrorString("Could not produce class with ID " + std::to_string(info.classID));
            return;
        }
    }
    object->SetIsPersistent(isPersistent);
    if (typeTree)
        *typeTree = nullptr;

    if (m_FileEndianess == 0)
    {
        int flags = m_Options | kReadWriteFromSerializedFile;
        if (creationMode == kCreateObjectFromLoadingThread)
            flags |= kThreadedSerialization;
        StreamedBinaryRead<false> readStream;
        CachedReader& cache = readStream.Init(flags);
        // The cache needs its source, range and images before the transfer, which pulls the
        // object's fields through it.
        cache.InitRead(*m_ReadFile, m_ReadOffset + info.byteStart, info.byteSize);
        cache.InitResourceImages(m_ResourceImageGroup);
        object->VirtualRedirectTransfer(readStream);
        size_t position = cache.End();
        // End gives a position in the whole source, so both offsets come off: with m_ReadOffset
        // 1000, byteStart 200 and an end at 1250, 50 bytes were read. A mismatch is reported, but
        // the object is kept as read.
        long long bytesRead = (long long)position - (long long)info.byteStart - (long long)m_ReadOffset;
        if (bytesRead != (long long)info.byteSize)
        {
            char buffer[1024];
            if (info.classID == 114)
                std::snprintf(buffer, sizeof(buffer),
                              "A script behaviour has a different serialization layout when loading. (Read %d bytes "
                              "but expected %d bytes)\nDid you #ifdef KESTO_EDITOR a section of your serialized "
                              "properties in any of your scripts?",
                              (int)bytesRead, (int)info.byteSize);
            else
                std::snprintf(
                    buffer, sizeof(buffer),
                    "Mismatched serialization in the builtin class '%s'. (Read %d bytes but expected %d bytes)",
                    Object::ClassIDToString(info.classID).c_str(), (int)bytesRead, (int)info.byteSize);
            ErrorString(buffer);
        }
        if (didTypeTreeChange)
            *didTypeTreeChange = false;
    }

    // Comes after the transfer, so these flags replace any that the stream has set.
    if (m_Options & kIsBuiltinResourcesFile)
        object->SetHideFlags(15);
}
