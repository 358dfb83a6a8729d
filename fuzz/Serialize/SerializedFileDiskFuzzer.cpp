// Fuzz target: the serialized-file reader on disk, through the persistent manager's own path
// (the file found by name, its "res" and "resS" resource images opened beside it, read through the
// file cache), with an asset whose byte array lives in the resource image and whose streamed field
// names a place in the streamed image. Input: the file's length and the resource image's length
// (two little-endian 32-bit numbers, taken modulo what is left), then the file, the resource image
// and the streamed image.
#include <cstdio>
#include <cstring>
#include <string>

#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/dynamic_array.h"
#include "fuzz/Common/FuzzTarget.h"
#include "fuzz/Serialize/SerializedFileFuzzEntry.h"
#include "tools/serialize/SerializeTestClasses.h"
#include "tools/serialize/SerializedFileWriter.h"

constexpr int ClassID_SerializeTestImageAsset = 16; // unused id; an asset

// An asset whose bytes are redirected to the resource images while the file is read.
class SerializeTestImageAsset : public Object
{
    SERIALIZE_TEST_CLASS_BODY(SerializeTestImageAsset)
public:
    dynamic_array<UInt8> m_ImageBytes;
    StreamingInfo m_Streaming;
    bool m_HadStreaming = false;
    SInt32 m_After = 0;
};

template <class TransferFunction> void SerializeTestImageAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (requires { transfer.ReadStreamingInfo(&m_Streaming); })
    {
        transfer.GetCachedReader().SetActiveResourceImage(kResourceImageDefault);
        transfer.Transfer(m_ImageBytes, "m_ImageBytes");
        transfer.GetCachedReader().SetActiveResourceImage(kResourceImageStreamed);
        m_HadStreaming = transfer.ReadStreamingInfo(&m_Streaming);
        transfer.GetCachedReader().ClearActiveResourceImage();
    }
    else
        transfer.Transfer(m_ImageBytes, "m_ImageBytes");
    transfer.Transfer(m_After, "m_After");
}
IMPLEMENT_OBJECT_SERIALIZE(SerializeTestImageAsset)

namespace
{
std::string FilePath()
{
    return FuzzScratchFolder() + "/disk.assets";
}

void WriteOrRemove(const std::string& path, const uint8_t* data, size_t size)
{
    if (size == 0)
        std::remove(path.c_str());
    else
        WriteFuzzFile(path, data, size);
}

uint32_t Little32(const uint8_t* at)
{
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

void AppendLittle32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}
} // namespace

void KestoFuzzInitialize()
{
    SerializedFileFuzzInitialize();
    SilenceFuzzConsole();
    Object::RegisterClass(ClassID_SerializeTestImageAsset, 18, "SerializeTestImageAsset",
                          (int)sizeof(SerializeTestImageAsset), &SerializeTestImageAsset::PRODUCE, false);
    Object::InitializeAllClasses();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    size_t fileLength = size, imageLength = 0;
    if (size >= 8)
    {
        const size_t rest = size - 8;
        fileLength = Little32(data) % (rest + 1);
        imageLength = Little32(data + 4) % (rest - fileLength + 1);
        data += 8;
        size = rest;
    }
    const std::string path = FilePath();
    WriteFuzzFile(path, data, fileLength);
    WriteOrRemove(path + ".res", data + fileLength, imageLength);
    WriteOrRemove(path + ".resS", data + fileLength + imageLength, size - fileLength - imageLength);

    CleanupPersistentManager();
    InitPathNamePersistentManager();
    PersistentManager& pm = GetPersistentManager();
    std::vector<SInt32> pathIDs;
    pm.Lock();
    if (SerializedFile* file = pm.GetSerializedFileInternal(path))
        file->GetAllFileIDs(&pathIDs);
    pm.Unlock();
    if (pathIDs.size() > 64)
        pathIDs.resize(64);
    uint32_t sum = 0;
    for (SInt32 pathID : pathIDs)
    {
        Object* object = PPtr<Object>::FromInstanceID(pm.GetInstanceIDFromPathAndFileID(path, pathID)).Resolve();
        if (auto* asset = dynamic_pptr_cast<SerializeTestImageAsset*>(object))
            for (UInt8 byte : asset->m_ImageBytes)
                sum += byte; // every byte handed out must be readable
    }
    DestroyAllFuzzObjects();
    CleanupPersistentManager();
    (void)sum;
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    using namespace SerializedFileWriter;
    std::vector<uint8_t> image(64), streamed(48);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = uint8_t(100 + i);
    // The image asset as the reader expects it: array count and offset in the image, the streamed
    // field's size and offset, then a plain value.
    ObjectData imageAsset;
    imageAsset.pathID = 1;
    imageAsset.classID = ClassID_SerializeTestImageAsset;
    for (uint32_t value : {4u, 8u, 16u, 32u, 7u})
        AppendLittle32(imageAsset.data, value);
    ObjectData plain;
    plain.pathID = 2;
    plain.classID = ClassID_SerializeTestComponent;
    AppendLittle32(plain.data, 3);
    AppendLittle32(plain.data, 0);
    AppendLittle32(plain.data, 1);

    std::vector<std::vector<uint8_t>> seeds;
    for (int variant = 0; variant < 3; ++variant)
    {
        Options options;
        options.version = variant == 2 ? 8 : kCurrentSerializedFileVersion;
        const std::vector<uint8_t> file = Build({imageAsset, plain}, options);
        const size_t imageLength = variant == 1 ? 0 : image.size();
        std::vector<uint8_t> seed;
        AppendLittle32(seed, uint32_t(file.size()));
        AppendLittle32(seed, uint32_t(imageLength));
        seed.insert(seed.end(), file.begin(), file.end());
        seed.insert(seed.end(), image.begin(), image.begin() + long(imageLength));
        seed.insert(seed.end(), streamed.begin(), streamed.end());
        seeds.push_back(seed);
    }
    return seeds;
}
