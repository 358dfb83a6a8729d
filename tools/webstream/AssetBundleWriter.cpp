/*
 * Assembles the object list for a bundle's first inner file, filling the bundle's container and
 * preload table along the way, and hands the list to the serialized file writer.
 */
#include "tools/webstream/AssetBundleWriter.h"

#include <algorithm>
#include <cctype>

#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "tools/serialize/SerializedFileWriter.h"

std::vector<UInt8> BuildAssetBundleFile(const std::string& path, AssetBundle* bundle,
                                        const std::vector<AssetBundleAsset>& assets)
{
    PersistentManager& manager = GetPersistentManager();
    std::vector<std::pair<SInt32, Object*>> objects;
    if (bundle != nullptr)
        objects.emplace_back(1, bundle);
    for (size_t i = 0; i < assets.size(); ++i)
    {
        // Path id 1 stays reserved for the bundle even when it is null, so the first asset has id
        // 2 either way.
        const SInt32 pathID = SInt32(i) + 2;
        objects.emplace_back(pathID, assets[i].object);
        if (bundle == nullptr)
            continue;
        // The stored reference must be the id the file's objects get when it is read back.
        AssetBundle::AssetInfo info;
        info.asset = PPtr<Object>::FromInstanceID(manager.GetInstanceIDFromPathAndFileID(path, pathID));
        // Taken before the push, so it is the index of the entry added next: 0 for the first asset
        // of an empty table.
        info.preloadIndex = int(bundle->m_PreloadTable.size());
        info.preloadSize = 1;
        bundle->m_PreloadTable.push_back(info.asset);
        std::string lower = assets[i].path;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        bundle->m_Container.emplace(lower, info);
        if (i == 0)
            bundle->m_MainAsset = info;
    }
    return SerializedFileWriter::BuildFromObjects(path, objects);
}
