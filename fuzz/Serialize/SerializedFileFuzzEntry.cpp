#include "fuzz/Serialize/SerializedFileFuzzEntry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Runtime/Serialize/PersistentManager.h"
#include "fuzz/Common/FuzzTarget.h"
#include "Runtime/Utilities/LogAssert.h"
#include "tools/serialize/SerializeTestClasses.h"
#include "tools/serialize/SerializedFileWriter.h"

namespace
{
const char* const kFuzzPath = "fuzz/input.assets";

bool DiscardLog(LogType, const char*, va_list)
{
    return false;
}
} // namespace

void DestroyAllFuzzObjects()
{
    // Looked up again by id at each step: destroying one object can take others with it (a text
    // mesh its mesh, a game object its components).
    std::vector<int> ids;
    Object::FindAllDerivedObjects(ClassID(Object), &ids);
    for (int id : ids)
        if (Object* object = Object::IDToPointer(id))
            UnloadObject(object);
}

const char* SerializedFileFuzzPath()
{
    return kFuzzPath;
}

SerializedFileFuzzStats& GetSerializedFileFuzzStats()
{
    static SerializedFileFuzzStats stats;
    return stats;
}

bool SerializedFileFuzzReachedObjects()
{
    const SerializedFileFuzzStats& stats = GetSerializedFileFuzzStats();
    if (stats.openedFiles > stats.inputs / 10 && stats.objectsRead > stats.inputs / 10)
        return true;
    std::fprintf(stderr, "the inputs did not reach the object reader: %llu inputs, %llu opened, %llu objects read\n",
                 (unsigned long long)stats.inputs, (unsigned long long)stats.openedFiles,
                 (unsigned long long)stats.objectsRead);
    return false;
}

void MutateSerializedFileFuzzInput(std::vector<uint8_t>& input, uint32_t& state, size_t maxLength)
{
    // The header's fourth big-endian word is where the objects' data begins.
    const size_t dataOffset = input.size() >= 16 ? (size_t(input[12]) << 24) | (size_t(input[13]) << 16) |
                                                       (size_t(input[14]) << 8) | input[15]
                                                 : 0;
    if ((state >> 7) & 1 || dataOffset == 0 || dataOffset >= input.size() || dataOffset >= maxLength)
    {
        MutateFuzzInput(input, state, maxLength);
        return;
    }
    std::vector<uint8_t> data(input.begin() + long(dataOffset), input.end());
    MutateFuzzInput(data, state, maxLength - dataOffset);
    input.resize(dataOffset);
    input.insert(input.end(), data.begin(), data.end());
}

void SerializedFileFuzzInitialize()
{
    RegisterSerializeTestClasses();
    SetLogEntryHandler(&DiscardLog);
}

int SerializedFileFuzzOne(const uint8_t* data, size_t size)
{
    SerializedFileFuzzInitialize();
    SerializedFileFuzzLoad(data, size);
    return 0;
}

void SerializedFileFuzzLoad(const uint8_t* data, size_t size, void (*unload)())
{
    CleanupPersistentManager();
    InitPathNamePersistentManager();
    PersistentManager& pm = GetPersistentManager();

    // The input as the blocks of a file held in memory. Blocks far smaller than the web streams'
    // make the header, the metadata and the object reads cross block boundaries; bits 2-3 of the
    // last byte choose the size.
    const size_t kBlockSizes[] = {7, 64, 1000, kMemorySerializedFileBlockSize};
    const size_t blockSize = kBlockSizes[size > 0 ? (data[size - 1] >> 2) & 3 : 0];
    std::vector<std::vector<UInt8>> storage;
    std::vector<UInt8*> blocks;
    for (size_t offset = 0; offset < size || offset == 0; offset += blockSize)
    {
        // The last block ends where the input does, so a read past the file shows as an overflow.
        storage.emplace_back(offset < size ? std::min(blockSize, size - offset) : 1, 0);
        if (offset < size)
            std::memcpy(storage.back().data(), data + offset, storage.back().size());
        blocks.push_back(storage.back().data());
    }

    GetSerializedFileFuzzStats().inputs++;
    if (pm.LoadMemoryBlockStream(kFuzzPath, blocks.data(), 0, (int)size, nullptr, blockSize))
    {
        GetSerializedFileFuzzStats().openedFiles++;
        std::vector<SInt32> pathIDs;
        pm.Lock();
        if (SerializedFile* file = pm.GetSerializedFileInternal(kFuzzPath))
            file->GetAllFileIDs(&pathIDs);
        pm.Unlock();
        if (pathIDs.size() > 64)
            pathIDs.resize(64);

        const bool threaded = size > 0 && (data[size - 1] & 1);
        if (threaded)
        {
            const bool preallocate = (data[size - 1] & 2) != 0;
            pm.LoadFileCompletelyThreaded(kFuzzPath, nullptr, nullptr, -1, preallocate, nullptr);
            pm.IntegrateAllThreadedObjects();
        }
        else
        {
            for (SInt32 pathID : pathIDs)
            {
                // Through the reference, as engine code does: an object already loaded (by an
                // earlier reference) is found in memory instead of being read a second time.
                Object* object =
                    PPtr<Object>::FromInstanceID(pm.GetInstanceIDFromPathAndFileID(kFuzzPath, pathID)).Resolve();
                // Follow the references an object holds (they may read further objects).
                if (SerializeTestAsset* asset = dynamic_pptr_cast<SerializeTestAsset*>(object))
                {
                    asset->m_First.Resolve();
                    asset->m_Second.Resolve();
                    for (size_t i = 0; i < asset->m_References.size() && i < 8; i++)
                        asset->m_References[i].Resolve();
                }
                else if (SerializeTestComponent* component = dynamic_pptr_cast<SerializeTestComponent*>(object))
                    component->m_Target.Resolve();
            }
        }
        pm.UnloadNonDirtyStreams();
    }
    std::vector<Object*> objects;
    Object::FindObjectsOfType(ClassID(Object), &objects);
    GetSerializedFileFuzzStats().objectsRead += objects.size();
    unload();
    CleanupPersistentManager();
}

std::vector<std::vector<uint8_t>> BuildSerializedFileFuzzSeeds()
{
    using namespace SerializedFileWriter;
    SerializedFileFuzzInitialize();
    CleanupPersistentManager();
    InitPathNamePersistentManager();
    PersistentManager& pm = GetPersistentManager();

    SerializeTestAsset* asset = static_cast<SerializeTestAsset*>(Object::Produce(ClassID_SerializeTestAsset));
    asset->m_Value = 7;
    asset->m_Float = 1.5f;
    asset->m_Flag = true;
    asset->m_Name = "seed asset";
    asset->m_Position.y = 2;
    asset->m_Numbers = {1, 2, 3};
    asset->m_Words = {"a", "bc", "def"};
    asset->m_Table = {{"one", 1}, {"two", 2}};
    asset->m_Keys = {4, 5};
    asset->m_First = PPtr<Object>::FromInstanceID(pm.GetInstanceIDFromPathAndFileID(kFuzzPath, 2));
    asset->m_Second = PPtr<Object>::FromInstanceID(pm.GetInstanceIDFromPathAndFileID("fuzz/other.assets", 1));
    asset->m_References = {asset->m_First,
                           PPtr<Object>::FromInstanceID(pm.GetInstanceIDFromPathAndFileID(kFuzzPath, 3))};
    asset->m_Bytes = {1, 2, 3, 4, 5};
    SerializeTestComponent* component =
        static_cast<SerializeTestComponent*>(Object::Produce(ClassID_SerializeTestComponent));
    component->m_Value = 3;
    component->m_Target = asset->m_First;
    SerializeTestBehaviour* behaviour =
        static_cast<SerializeTestBehaviour*>(Object::Produce(ClassID_SerializeTestBehaviour));
    SerializeTestManager* manager = static_cast<SerializeTestManager*>(Object::Produce(ClassID_SerializeTestManager));

    std::vector<std::pair<SInt32, Object*>> objects = {{1, asset}, {2, component}, {3, behaviour}, {4, manager}};
    std::vector<std::vector<uint8_t>> seeds;
    Options options;
    seeds.push_back(BuildFromObjects(kFuzzPath, objects, options));
    options.longIDs = true;
    seeds.push_back(BuildFromObjects(kFuzzPath, objects, options));
    options.longIDs = false;
    options.version = 8;
    seeds.push_back(BuildFromObjects(kFuzzPath, objects, options));
    options.version = 6;
    seeds.push_back(BuildFromObjects(kFuzzPath, objects, options));
    options.version = 9;
    options.versionString = "bundle\n1";
    seeds.push_back(BuildFromObjects(kFuzzPath, {{1, component}, {5, asset}}, options));

    // The corrupt variants, from plain object data.
    std::vector<ObjectData> data(2);
    data[0].pathID = 1;
    data[0].classID = ClassID_SerializeTestComponent;
    data[0].data = SerializeObjectBody(*component, 0);
    data[1].pathID = 2;
    data[1].classID = ClassID_SerializeTestAsset;
    data[1].data = SerializeObjectBody(*asset, 0);
    for (Corruption c : {Corruption::kTruncatedTo19Bytes, Corruption::kVersion10, Corruption::kEndianess2,
                         Corruption::kOtherBuildTarget, Corruption::kObjectPastBound, Corruption::kTypeTreeCount,
                         Corruption::kTruncatedMetadata, Corruption::kBadVersionString})
        seeds.push_back(BuildCorrupt(data, Options(), c));
    Options bigEndian;
    bigEndian.endianess = 1;
    seeds.push_back(Build(data, bigEndian));

    DestroyAllFuzzObjects();
    CleanupPersistentManager();
    return seeds;
}
