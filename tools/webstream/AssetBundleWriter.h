#pragma once
// Test support: the first inner file of an asset bundle, written the way the build pipeline lays
// it out: the AssetBundle object at path id 1, the bundle's assets from path id 2 on.
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Serialize/SerializeTypes.h"

class AssetBundle;
class Object;

struct AssetBundleAsset
{
    std::string path; // as the user named it; stored lower-cased
    Object* object;
};

// `bundle` (may be null: the file then has no bundle object) is filled with one container entry
// per asset (preload group: the asset itself) and the first asset as main asset. References in
// the assets must name instance ids the persistent manager knows.
std::vector<UInt8> BuildAssetBundleFile(const std::string& path, AssetBundle* bundle,
                                        const std::vector<AssetBundleAsset>& assets);
