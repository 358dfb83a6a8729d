#pragma once
// Turning a finished web stream into the files of an asset bundle: the container must name its
// inner files like a bundle, and they are opened with the persistent manager as files in memory,
// read straight out of the web stream's blocks.
#include <string>
#include <vector>

#include "PlatformDependent/CommonWebPlugin/FileStream.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/PreloadManager.h"

class GameObject;
class Object;
class KestoWebStream;
class WWW;

// Whether the inner file names make the container an asset bundle: the first begins with
// "BuildPlayer-", "CustomAssetBundle" or "CAB", or the second with "BuildPlayer-".
bool IsAssetBundleFileList(const std::vector<FileStream::Data>& files);

// The file part of extracting a bundle from a web stream: refuses a stream whose CRC check
// failed, a container that is not a bundle ("The kesto3d file is not a valid asset bundle.") and
// one whose files are already open ("... same files are already loaded"), then opens every inner
// file as a memory file ("... not built with the right version or build target." when one fails;
// the files opened before are closed again, since they would read from blocks that go away with
// the stream). `name` is used in messages. On success `firstPath` is the first inner file, where
// the bundle object is stored.
bool LoadAssetBundleStreamFiles(KestoWebStream* stream, const char* name, std::string& firstPath);

// The asset bundle of a finished download (waits for its stream), or none.
AssetBundle* ExtractAssetBundle(WWW& www);
// The asset bundle of a web stream: the same bundle for every call once extracted; none when the
// stream is not a usable bundle (reported). `name` is used in messages ("<unknown>" when null).
AssetBundle* ExtractAssetBundle(KestoWebStream* stream, const char* name, bool testCompatibility);
// Finds the bundle object in the first inner file (path id 1, else 2, of class 142) or creates an
// empty one that fails the run-time test, ties it to the stream and, when asked, tests it.
AssetBundle* InitializeAssetBundle(const char* name, const std::string& firstPath, KestoWebStream* stream,
                                   bool testCompatibility);
// How the compatibility test reaches the running scripts: finds the run-time script of the class
// named by `info` and gives its serialization (properties) hash and full class name; false when
// the run-time has no such script. The script manager installs it; without one every script is
// accepted, as a script the run-time does not have is.
typedef bool AssetBundleScriptHashLookup(const AssetBundleScriptInfo& info, UInt32& hash, std::string& fullName);
void SetAssetBundleScriptHashLookup(AssetBundleScriptHashLookup* lookup);
AssetBundleScriptHashLookup* GetAssetBundleScriptHashLookup();
// The lookup through the script manager's running scripts (MonoScriptManager::FindRuntimeScript by
// class name, namespace and assembly; MonoScript::GetPropertiesHash); the player's start-up
// installs it.
bool FindRuntimeScriptPropertiesHash(const AssetBundleScriptInfo& info, UInt32& hash, std::string& fullName);

// True when the bundle may be used; otherwise false with the reason in `error`. Script and class
// serialization hashes that differ from the run-time's are each reported as a warning first.
bool TestAssetBundleCompatibility(AssetBundle& bundle, const std::string& name, std::string& error);
// The type a bundle asset is asked for. Native engine classes compare class ids through the class
// tree (AssetBundleClassType); the script layer supplies its own for script types.
class AssetBundleAssetType
{
public:
    virtual ~AssetBundleAssetType() = default;
    // Whether the object is of the type or derives from it.
    virtual bool IsOfType(Object& object) const = 0;
    // The first component of the type on the game object, or none.
    virtual Object* GetComponentOfType(GameObject& gameObject) const = 0;
};

class AssetBundleClassType : public AssetBundleAssetType
{
public:
    explicit AssetBundleClassType(int classID) : m_ClassID(classID) {}
    bool IsOfType(Object& object) const override;
    Object* GetComponentOfType(GameObject& gameObject) const override;

private:
    int m_ClassID;
};

// Resolves, in order, the entries of the asset's preload group (loading what is not in memory).
// Index and size come from the bundle file: the group is cut to the table.
void ForcePreload(AssetBundle& bundle, const AssetBundle::AssetInfo& info);
// The first object stored under `name` (any letter case) that is of `type`, or the first component
// of `type` on a game object stored there; its preload group is loaded first. None when nothing
// matches; entries whose object does not resolve are skipped.
Object* LoadNamedObjectFromAssetBundle(AssetBundle& bundle, const std::string& name, const AssetBundleAssetType& type);
Object* LoadNamedObjectFromAssetBundle(AssetBundle& bundle, const std::string& name, int classID);
// Loads the main asset's preload group, then the main asset.
Object* LoadMainObjectFromAssetBundle(AssetBundle& bundle);
// Unloads the bundle's files (and with unloadAllLoadedObjects every object loaded from them) and
// destroys the bundle object.
void UnloadAssetBundle(AssetBundle& bundle, bool unloadAllLoadedObjects);

// Builds an asset bundle from container bytes already in memory: the bytes are copied into a web
// stream that decompresses on its own thread; the loading thread waits for it and the main thread
// extracts the bundle ("<unknown>" in messages). A header that is invalid ("Error parsing asset
// bundle") or incomplete ("Asset bundle is incomplete") ends the request at once without a bundle.
class AssetBundleCreateRequest : public PreloadManagerOperation
{
public:
    // Creates the request and queues it when the header is usable; the caller owns the returned
    // reference.
    static AssetBundleCreateRequest* Create(const UInt8* bytes, int length);

    AssetBundleCreateRequest(const UInt8* bytes, int length);
    ~AssetBundleCreateRequest() override;

    float GetProgress() override;
    void Perform() override;
    void IntegrateMainThread() override;
    bool HasIntegrateMainThread() override { return true; }
    // Perform only waits for the stream's decompression of the bytes it copied.
    bool PerformsOnItsOwn() override { return true; }

    // The bundle once integrated (none before, or when extraction failed).
    AssetBundle* GetAssetBundle() const;
    int GetAssetBundleInstanceID() const { return m_AssetBundleInstanceID; }
    void SetTestCompatibility(bool test) { m_TestCompatibility = test; }
    bool IsQueued() const { return m_Stream != nullptr; }

private:
    KestoWebStream* m_Stream = nullptr;
    int m_AssetBundleInstanceID = 0;
    bool m_TestCompatibility = true;
};
