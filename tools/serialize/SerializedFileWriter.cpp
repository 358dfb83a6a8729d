#include "tools/serialize/SerializedFileWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryWrite.h"

// ---------------------------------------------------------------------------------------------
// BlockListCacheWriter

BlockListCacheWriter::BlockListCacheWriter(size_t blockSize) : m_BlockSize(blockSize), m_Size(0) {}

BlockListCacheWriter::~BlockListCacheWriter()
{
    for (UInt8* block : m_Blocks)
        delete[] block;
}

bool BlockListCacheWriter::CompleteWriting(size_t size)
{
    m_Size = size;
    return true;
}

void BlockListCacheWriter::LockCacheBlock(int block, UInt8** begin, UInt8** end)
{
    while ((int)m_Blocks.size() <= block)
    {
        UInt8* data = new UInt8[m_BlockSize];
        std::memset(data, 0, m_BlockSize);
        m_Blocks.push_back(data);
    }
    *begin = m_Blocks[block];
    *end = *begin + m_BlockSize;
}

std::vector<UInt8> BlockListCacheWriter::GetBytes() const
{
    std::vector<UInt8> bytes(m_Size);
    for (size_t i = 0; i < m_Size; i += m_BlockSize)
        std::memcpy(bytes.data() + i, m_Blocks[i / m_BlockSize], std::min(m_BlockSize, m_Size - i));
    return bytes;
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace SerializedFileWriter
{
namespace
{
class ByteWriter
{
public:
    explicit ByteWriter(bool bigEndian) : m_BigEndian(bigEndian) {}
    void U8(UInt8 v) { m_Bytes.push_back(v); }
    void U16(UInt16 v)
    {
        if (m_BigEndian)
        {
            U8((UInt8)(v >> 8));
            U8((UInt8)v);
        }
        else
        {
            U8((UInt8)v);
            U8((UInt8)(v >> 8));
        }
    }
    void U32(UInt32 v)
    {
        for (int i = 0; i < 4; i++)
            U8((UInt8)(m_BigEndian ? v >> (24 - 8 * i) : v >> (8 * i)));
    }
    void U64(UInt64 v)
    {
        for (int i = 0; i < 8; i++)
            U8((UInt8)(m_BigEndian ? v >> (56 - 8 * i) : v >> (8 * i)));
    }
    void Str(const std::string& s)
    {
        m_Bytes.insert(m_Bytes.end(), s.begin(), s.end());
        U8(0);
    }
    std::vector<UInt8> m_Bytes;

private:
    bool m_BigEndian;
};

size_t AlignUp(size_t v, size_t a)
{
    return (v + a - 1) / a * a;
}

std::vector<UInt8> BuildMetadata(const std::vector<ObjectData>& objects, const std::vector<UInt32>& starts,
                                 const Options& options)
{
    ByteWriter w(options.endianess == 1);
    if (options.version >= 7)
        w.Str(options.versionString);
    if (options.version >= 8)
        w.U32(options.buildTarget);
    w.U32(options.typeTreeCount);
    if (options.version >= 7)
        w.U32(options.longIDs ? 1 : 0);
    w.U32((UInt32)objects.size());
    for (size_t i = 0; i < objects.size(); i++)
    {
        const ObjectData& o = objects[i];
        if (options.longIDs && options.version >= 7)
            w.U64((UInt64)(UInt32)o.pathID);
        else
            w.U32((UInt32)o.pathID);
        w.U32(starts[i]);
        w.U32((UInt32)(o.recordedSize >= 0 ? o.recordedSize : (long long)o.data.size()));
        w.U32((UInt32)(o.typeID >= 0 ? o.typeID : o.classID));
        w.U16((UInt16)o.classID);
        w.U16(o.destroyed);
    }
    w.U32((UInt32)options.externals.size());
    for (const FileIdentifier& e : options.externals)
    {
        if (options.version >= 6)
            w.Str("");
        if (options.version >= 5)
        {
            for (int k = 0; k < 4; k++)
                w.U32(e.guid[k]);
            w.U32((UInt32)e.type);
        }
        w.Str(e.pathName);
    }
    if (options.version >= 5)
        w.Str("");
    return w.m_Bytes;
}

void PutBigEndian32(std::vector<UInt8>& bytes, size_t offset, UInt32 v)
{
    for (int i = 0; i < 4; i++)
        bytes[offset + i] = (UInt8)(v >> (24 - 8 * i));
}
} // namespace

std::vector<UInt8> Build(std::vector<ObjectData> objects, const Options& options)
{
    std::stable_sort(objects.begin(), objects.end(),
                     [](const ObjectData& a, const ObjectData& b) { return a.pathID < b.pathID; });

    // Object starts relative to the data offset; every object starts 8-aligned in the file so
    // the bodies' 4-byte alignment (relative to the file start) matches the writer's.
    std::vector<UInt32> starts(objects.size());
    std::vector<UInt8> out;
    if (options.version >= 9)
    {
        // Metadata size does not depend on the starts' values, only on their count.
        std::vector<UInt8> metadata = BuildMetadata(objects, starts, options);
        size_t dataOffset = AlignUp(kSerializedFileHeaderSize + metadata.size(), 16);
        size_t position = 0, end = 0;
        for (size_t i = 0; i < objects.size(); i++)
        {
            position = AlignUp(position, 8);
            starts[i] = (UInt32)position;
            position += objects[i].data.size();
            end = position;
        }
        metadata = BuildMetadata(objects, starts, options);
        size_t fileSize = dataOffset + end;
        out.assign(fileSize, 0);
        PutBigEndian32(out, 0, (UInt32)metadata.size());
        PutBigEndian32(out, 4, (UInt32)fileSize);
        PutBigEndian32(out, 8, options.version);
        PutBigEndian32(out, 12, (UInt32)dataOffset);
        out[16] = options.endianess;
        std::memcpy(out.data() + kSerializedFileHeaderSize, metadata.data(), metadata.size());
        for (size_t i = 0; i < objects.size(); i++)
            if (!objects[i].data.empty())
                std::memcpy(out.data() + dataOffset + starts[i], objects[i].data.data(), objects[i].data.size());
    }
    else
    {
        // Below 9: data from the file start (after the header), metadata at the end with the
        // endianness byte first; the header's data offset is ignored by readers.
        size_t position = AlignUp(kSerializedFileHeaderSize, 16);
        for (size_t i = 0; i < objects.size(); i++)
        {
            starts[i] = (UInt32)position;
            position = AlignUp(position + objects[i].data.size(), 8);
        }
        std::vector<UInt8> metadata = BuildMetadata(objects, starts, options);
        size_t metadataSize = metadata.size() + 1;
        size_t fileSize = position + metadataSize;
        out.assign(fileSize, 0);
        PutBigEndian32(out, 0, (UInt32)metadataSize);
        PutBigEndian32(out, 4, (UInt32)fileSize);
        PutBigEndian32(out, 8, options.version);
        PutBigEndian32(out, 12, 0);
        out[16] = options.endianess;
        for (size_t i = 0; i < objects.size(); i++)
            if (!objects[i].data.empty())
                std::memcpy(out.data() + starts[i], objects[i].data.data(), objects[i].data.size());
        out[position] = options.endianess;
        std::memcpy(out.data() + position + 1, metadata.data(), metadata.size());
    }
    return out;
}

std::vector<UInt8> BuildCorrupt(std::vector<ObjectData> objects, Options options, Corruption corruption)
{
    switch (corruption)
    {
        case Corruption::kTruncatedTo19Bytes:
        {
            std::vector<UInt8> bytes = Build(objects, options);
            bytes.resize(19);
            return bytes;
        }
        case Corruption::kVersion10:
        {
            std::vector<UInt8> bytes = Build(objects, options);
            PutBigEndian32(bytes, 8, 10);
            return bytes;
        }
        case Corruption::kEndianess2:
        {
            std::vector<UInt8> bytes = Build(objects, options);
            bytes[16] = 2;
            return bytes;
        }
        case Corruption::kOtherBuildTarget: options.buildTarget = 5; return Build(objects, options);
        case Corruption::kObjectPastBound:
            if (!objects.empty())
                objects.back().recordedSize = (long long)objects.back().data.size() + 4096;
            return Build(objects, options);
        case Corruption::kTypeTreeCount: options.typeTreeCount = 1; return Build(objects, options);
        case Corruption::kTruncatedMetadata:
        {
            // The header keeps its metadata size while the file ends inside the metadata.
            std::vector<UInt8> bytes = Build(objects, options);
            UInt32 metadataSize =
                ((UInt32)bytes[0] << 24) | ((UInt32)bytes[1] << 16) | ((UInt32)bytes[2] << 8) | bytes[3];
            size_t keep = kSerializedFileHeaderSize + metadataSize / 2;
            bytes.resize(std::min(bytes.size(), keep));
            PutBigEndian32(bytes, 4, (UInt32)bytes.size());
            PutBigEndian32(bytes, 12, (UInt32)bytes.size());
            return bytes;
        }
        case Corruption::kBadVersionString: options.versionString = "0.0.0x0"; return Build(objects, options);
    }
    return Build(objects, options);
}

std::vector<UInt8> SerializeObjectBody(Object& object, int flags)
{
    BlockListCacheWriter memory(256);
    StreamedBinaryWrite<false> writeStream;
    CachedWriter& writer = writeStream.Init(flags, BuildTargetSelection());
    writer.InitWrite(memory);
    object.VirtualRedirectTransfer(writeStream);
    writer.CompleteWriting();
    return memory.GetBytes();
}

bool WriteBytesToFile(const std::string& path, const std::vector<UInt8>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

std::vector<ObjectData> SerializeObjects(const std::string& path,
                                         const std::vector<std::pair<SInt32, Object*>>& objects, Options& options)
{
    PersistentManager& manager = GetPersistentManager();
    std::vector<ObjectData> data;
    manager.Lock();
    int fileIndex = manager.InsertPathNameInternal(path, true);
    SerializedFile* file = manager.CreateEmptyStreamForWritingInternal(fileIndex);
    manager.PushActiveFileInternal(fileIndex);
    for (const auto& entry : objects)
    {
        ObjectData object;
        object.pathID = entry.first;
        object.classID = entry.second->GetClassID();
        object.data = SerializeObjectBody(*entry.second, kReadWriteFromSerializedFile);
        data.push_back(std::move(object));
    }
    manager.PopActiveFileInternal();
    options.externals = file->GetExternalRefs();
    manager.Unlock();
    // The writing file is closed again; the written one is opened lazily when needed.
    manager.UnloadStream(path);
    return data;
}

std::vector<UInt8> BuildFromObjects(const std::string& path, const std::vector<std::pair<SInt32, Object*>>& objects,
                                    Options options)
{
    std::vector<ObjectData> data = SerializeObjects(path, objects, options);
    return Build(std::move(data), options);
}

bool WriteObjectsToFile(const std::string& path, const std::vector<std::pair<SInt32, Object*>>& objects,
                        Options options)
{
    if (!WriteBytesToFile(path, BuildFromObjects(path, objects, options)))
        return false;
    static const char* const kExtensions[kResourceImageCount] = {"resG", "res", "resS"};
    for (int i = 0; i < kResourceImageCount; i++)
        if (!options.resourceImages[i].empty() &&
            !WriteBytesToFile(path + "." + kExtensions[i], options.resourceImages[i]))
            return false;
    return true;
}
} // namespace SerializedFileWriter
