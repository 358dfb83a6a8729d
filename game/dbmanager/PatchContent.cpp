// The product's content for the data tables: the patch list and downloads of
// ResourceDownLoadManager and the bundle registry and stored files of AssetBundleManager.
#include "game/core/AssetBundleManager.h"
#include "game/core/ResourceDownLoadManager.h"
#include "game/dbmanager/DBContent.h"
#include "scripting-api/assets/AssetBundle.h"

namespace game
{
namespace
{
// Stateless adapter: each override fetches the manager singleton at the moment of the call, so
// making this object touches neither manager, and no manager pointer is kept that could go stale.
class PatchContent final : public DBContent
{
public:
    brask::String* GetFileHashValue(brask::String* filename) override
    {
        return ResourceDownLoadManager::get_Instance()->GetFileHashValue(filename);
    }
    bool IsPatchFile(brask::String* filename) override
    {
        return ResourceDownLoadManager::get_Instance()->IsPatchFile(filename);
    }
    void AddResourceDownLoadComponent(KestoEngine::GameObject* AttachObject, brask::String* filename,
                                      System::Action* EndDownLoad, bool bCompleteDestoryObject) override
    {
        ResourceDownLoadManager::get_Instance()->AddResourceDownLoadComponent(AttachObject, filename, EndDownLoad,
                                                                              bCompleteDestoryObject);
    }
    ByteArray* GetAssetBundleBytes(brask::String* FileName) override
    {
        return AssetBundleManager::get_Instance()->GetAssetBundleBytes(FileName);
    }
    // The registry answers with its own entry, while the tables want the engine bundle inside it.
    // A key without an entry yields null, so callers must test the result.
    KestoEngine::AssetBundle* GetAssetBundle(int32_t bundleKey) override
    {
        AssetBundleBase* entry = AssetBundleManager::get_Instance()->GetAssetBundle(bundleKey);
        return entry != nullptr ? entry->get_ThisAssetBundle() : nullptr;
    }
    // The data tables have nothing to give for the manager's fourth argument, so it is passed as
    // null.
    void AddBundle(int32_t bundleKey, brask::String* bundleName, KestoEngine::AssetBundle* assetBundle) override
    {
        AssetBundleManager::get_Instance()->AddBundle(bundleKey, bundleName, assetBundle, nullptr);
    }
    void DestroyAssetBundle(brask::String* bundleName) override
    {
        AssetBundleManager::get_Instance()->DestroyAssetBundle(bundleName);
    }
};
} // namespace

// The object is built on the first call and every later call returns the same one, so the
// reference may be kept.
DBContent& PatchDBContent()
{
    static PatchContent content;
    return content;
}
} // namespace game
