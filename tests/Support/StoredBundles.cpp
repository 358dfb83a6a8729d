#include "tests/Support/StoredBundles.h"

#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "tools/webstream/AssetBundleWriter.h"
#include "tools/webstream/WebStreamWriter.h"

namespace testsupport
{
std::vector<uint8_t> StoredTextBundle(const std::string& file, const std::string& name, const std::string& text)
{
    auto* asset = static_cast<TextAsset*>(
        Object::Produce(ClassID(TextAsset), GetPersistentManager().GetInstanceIDFromPathAndFileID(file, 2)));
    asset->Reset();
    asset->SetName(name.c_str());
    asset->SetScript(text);
    auto* bundle = static_cast<::AssetBundle*>(Object::Produce(ClassID(AssetBundle)));
    bundle->Reset();
    bundle->SetName(name.c_str());
    const std::vector<UInt8> inner = BuildAssetBundleFile(file, bundle, {{"Assets/DB/" + name + ".xml", asset}});
    DestroySingleObject(bundle);
    DestroySingleObject(asset);
    return BuildWebStreamContainer({{file, std::vector<uint8_t>(inner.begin(), inner.end())}},
                                   WebStreamContainerOptions());
}

BundleLoading::BundleLoading()
{
    CleanupPersistentManager();
    InitPathNamePersistentManager();
    InitializeKestoWebStreams();
}

BundleLoading::~BundleLoading()
{
    ReleasePreloadManager();
    CleanupPersistentManager();
    CleanupKestoWebStreams();
}
} // namespace testsupport
