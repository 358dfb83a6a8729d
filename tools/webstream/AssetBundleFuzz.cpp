/*
 * Feeds arbitrary bytes through the web stream and asset bundle loading path, and builds valid
 * inputs to start from. AssetBundleFuzzInitialize must run before the first input;
 * MakeAssetBundleFuzzSeeds calls it itself. Each input starts with a selector byte that picks the
 * feeding piece size and a flag for the extraction, and the remaining bytes are the container.
 * Counters in one static stats object add up across inputs, while objects and streams are torn
 * down after each one.
 */
#include "tools/webstream/AssetBundleFuzz.h"

#include <algorithm>

#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "tools/serialize/SerializeTestClasses.h"
#include "tools/serialize/SerializedFileWriter.h"
#include "tools/webstream/AssetBundleWriter.h"
#include "tools/webstream/WebStreamFuzz.h"
#include "tools/webstream/WebStreamWriter.h"

namespace
{
const size_t kPieceSizes[] = {1, 100, 4096, 1u << 30};

// Everything a finished input leaves behind goes: its objects, its open inner files (which read
// from the stream's blocks, so before the stream is released), and the stream.
void Cleanup(KestoWebStream* stream)
{
    if (stream->GetFileStream() != nullptr)
    {
        for (const FileStream::Data& file : stream->GetFileStream()->CopyFiles())
        {
            // Objects go before their stream is unloaded; names never opened as a stream are
            // skipped.
            if (GetPersistentManager().IsStreamLoaded(file.name))
            {
                DestroyAllAtPath(file.name);
                GetPersistentManager().UnloadStream(file.name);
            }
        }
    }
    // Catches what is tied to no inner file: objects with a positive instance id, and asset
    // bundles whatever their id.
    std::vector<Object*> objects;
    Object::FindObjectsOfType(ClassID(Object), &objects);
    for (Object* object : objects)
        if (object->GetInstanceID() > 0 || object->GetClassID() == ClassID(AssetBundle))
            UnloadObject(object);
    stream->Release();
}
} // namespace

void AssetBundleFuzzInitialize()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterClass_AssetBundle();
    RegisterSerializeTestClasses();
    InitPathNamePersistentManager();
    InitializeKestoWebStreams();
}

AssetBundleFuzzStats& GetAssetBundleFuzzStats()
{
    static AssetBundleFuzzStats stats;
    return stats;
}

void AssetBundleFuzzOne(const uint8_t* data, size_t size)
{
    AssetBundleFuzzStats& stats = GetAssetBundleFuzzStats();
    stats.inputs++;
    uint8_t selector = 0;
    // An input without a selector still counts in `inputs`, but makes no stream.
    if (!TakeFuzzSelector(data, size, selector))
        return;
    const size_t piece = kPieceSizes[selector % (sizeof(kPieceSizes) / sizeof(kPieceSizes[0]))];

    KestoWebStream* stream = KestoWebStream::Create(nullptr, 0, 0);
    // This reference is the one Cleanup releases.
    stream->Retain();
    // With 250 bytes and a piece of 100 this feeds 100, 100 and 50. An empty body feeds nothing
    // here and goes straight to the closing call.
    for (size_t at = 0; at < size; at += piece)
        stream->FeedDownloadData(data + at, int(std::min(piece, size - at)), false);
    // The empty call marks the end of the data; the wait lets threaded decompression finish before
    // extraction looks at the stream.
    stream->FeedDownloadData(nullptr, 0, true);
    stream->WaitForThreadDecompression();

    if (AssetBundle* bundle = ExtractAssetBundle(stream, "fuzz", (selector & 0x10) != 0))
    {
        stats.bundles++;
        // Load what the bundle lists: the main asset with its group, every container entry by name
        // with its group, then the entries themselves.
        LoadMainObjectFromAssetBundle(*bundle);
        // Copied out first, so that no load runs while m_Container is being iterated.
        std::vector<std::pair<std::string, PPtr<Object>>> assets;
        for (const auto& entry : bundle->m_Container)
            assets.emplace_back(entry.first, entry.second.asset);
        for (const auto& asset : assets)
        {
            LoadNamedObjectFromAssetBundle(*bundle, asset.first, ClassID(Object));
            // Counts entries whose pointer resolves, whatever the load by name returned.
            if (asset.second.Resolve() != nullptr)
                stats.assetsLoaded++;
        }
        UnloadAssetBundle(*bundle, true);
    }
    Cleanup(stream);
}

std::vector<std::vector<uint8_t>> MakeAssetBundleFuzzSeeds()
{
    AssetBundleFuzzInitialize();
    PersistentManager& pm = GetPersistentManager();
    auto* bundle = static_cast<AssetBundle*>(Object::Produce(ClassID(AssetBundle)));
    auto* a = static_cast<SerializeTestAsset*>(Object::Produce(SerializeTestAsset::kClassID));
    auto* c = static_cast<SerializeTestAsset*>(Object::Produce(SerializeTestAsset::kClassID));
    a->m_Value = 41;
    a->m_Name = "seed";
    // Points across files: `c` is written below under id 1 of CAB-seed-shared, so loading `a`
    // exercises a reference to a second inner file.
    a->m_Second = PPtr<Object>::FromInstanceID(pm.GetInstanceIDFromPathAndFileID("CAB-seed-shared", 1));
    c->m_Value = 43;
    bundle->m_ScriptCompatibility.push_back({"Seed", "", "Assembly-CSharp.dll", 7});
    bundle->m_ClassCompatibility.emplace_back(1, 0x1234);
    const std::vector<WebStreamInnerFile> files = {
        {"CAB-seed", BuildAssetBundleFile("CAB-seed", bundle, {{"Assets/A.asset", a}})},
        {"CAB-seed-shared", SerializedFileWriter::BuildFromObjects("CAB-seed-shared", {{1, c}})}};
    DestroySingleObject(bundle);
    DestroySingleObject(a);
    DestroySingleObject(c);
    // The manager that handed out the id above is replaced, so inputs start with a new one.
    CleanupPersistentManager();
    InitPathNamePersistentManager();

    std::vector<std::vector<uint8_t>> seeds;
    WebStreamContainerOptions options;
    options.dictionarySize = 1u << 16;
    const std::vector<uint8_t> compressed = BuildWebStreamContainer(files, options);
    options.compressed = false;
    const std::vector<uint8_t> stored = BuildWebStreamContainer(files, options);
    // By selector: 0x10 is 16 % 4 = 0, 1-byte pieces with the flag set; 0x03 gives pieces of 1 <<
    // 30 with it clear; 0x11 is 17 % 4 = 1, 100-byte pieces with it set.
    const std::pair<uint8_t, const std::vector<uint8_t>*> list[] = {
        {0x10, &stored}, {0x03, &stored}, {0x11, &compressed}};
    for (const auto& entry : list)
    {
        // Sized once and copied into: GCC 12 reports a false out-of-bounds move for an insert that
        // grows a one-byte vector.
        std::vector<uint8_t> seed(1 + entry.second->size());
        seed[0] = entry.first;
        std::copy(entry.second->begin(), entry.second->end(), seed.begin() + 1);
        seeds.push_back(std::move(seed));
    }
    return seeds;
}
