#pragma once
// The object that describes one downloaded bundle: stored in the bundle's first inner file, it
// maps lower-case asset paths to the bundle's objects, lists the objects each asset needs loaded
// with it, names the main asset and carries the compatibility data the loader checks.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

class KestoWebStream;

struct AssetBundleScriptInfo
{
    std::string className;
    std::string nameSpace;
    std::string assemblyName;
    UInt32 hash = 0;
    DECLARE_SERIALIZE(AssetBundleScriptInfo)
};

class AssetBundle : public NamedObject
{
    REGISTER_DERIVED_CLASS(AssetBundle, NamedObject)
    DECLARE_OBJECT_SERIALIZE()

public:
    struct AssetInfo
    {
        int preloadIndex = 0; // first entry of its group in m_PreloadTable
        int preloadSize = 0;  // entries in the group
        PPtr<Object> asset;
        DECLARE_SERIALIZE(AssetInfo)
    };
    typedef std::multimap<std::string, AssetInfo> AssetMap;
    typedef std::pair<AssetMap::iterator, AssetMap::iterator> Range;

    AssetBundle(MemLabelId label, ObjectCreationMode mode);
    ~AssetBundle() override;

    bool ShouldIgnoreInGarbageDependencyTracking() override { return true; }

    // The entries stored under the lower-cased path (several may share it, in stored order).
    Range GetPathRange(const std::string& path);

    // The web stream the bundle's files live in; the bundle retains it.
    void SetKestoWebStream(KestoWebStream* stream);
    KestoWebStream* GetKestoWebStream() const { return m_KestoWebStream; }

    UInt32 m_RuntimeCompatibility = 1; // 0 refuses the bundle
    std::vector<AssetBundleScriptInfo> m_ScriptCompatibility;
    std::vector<std::pair<int, UInt32>> m_ClassCompatibility; // class id, serialization hash
    AssetInfo m_MainAsset;
    std::vector<PPtr<Object>> m_PreloadTable;
    AssetMap m_Container;

private:
    KestoWebStream* m_KestoWebStream = nullptr;
};

void RegisterClass_AssetBundle();
