#pragma once
// What the data-table manager asks of the content download (ResourceDownLoadManager) and of the
// asset-bundle manager: the patch list's MD5 of a file, a new download of a file, and the bundles
// of downloaded XML tables. The product's managers serve unless a test installs its own.
#include <cstdint>

#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class AssetBundle;
class GameObject;
} // namespace KestoEngine
namespace System
{
class Action;
}

namespace game
{
class DBContent
{
public:
    using ByteArray = brask::Array<uint8_t>;

    virtual ~DBContent() = default;
    // ResourceDownLoadManager.GetFileHashValue: the patch list's MD5 (32 hexadecimal digits) of the
    // file, or the empty string when the list has no such file.
    virtual brask::String* GetFileHashValue(brask::String* filename) = 0;
    // ResourceDownLoadManager.IsPatchFile: whether the patch list has an entry for the file.
    virtual bool IsPatchFile(brask::String* filename) = 0;
    // ResourceDownLoadManager.AddResourceDownLoadComponent: fetches the file again into the
    // persistent data folder and calls EndDownLoad when it is stored. A file the patch list does
    // not name is never downloaded and EndDownLoad never called.
    virtual void AddResourceDownLoadComponent(KestoEngine::GameObject* AttachObject, brask::String* filename,
                                              System::Action* EndDownLoad, bool bCompleteDestoryObject) = 0;
    // AssetBundleManager: the stored bytes of a downloaded bundle (null when none), the loaded bundle
    // under a key (null when none), registering one, and unloading one by name.
    virtual ByteArray* GetAssetBundleBytes(brask::String* FileName) = 0;
    virtual KestoEngine::AssetBundle* GetAssetBundle(int32_t bundleKey) = 0;
    virtual void AddBundle(int32_t bundleKey, brask::String* bundleName, KestoEngine::AssetBundle* assetBundle) = 0;
    virtual void DestroyAssetBundle(brask::String* bundleName) = 0;
};

// The installed content (null puts the product's managers back). The caller keeps the object
// alive while it is installed.
void SetDBContent(DBContent* content);
DBContent* GetDBContent();
// The product's content: ResourceDownLoadManager and AssetBundleManager.
DBContent& PatchDBContent();
} // namespace game
