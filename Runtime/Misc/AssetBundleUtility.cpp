/*
 * Opens the files of a downloaded bundle, finds or creates its bundle object, checks that it suits
 * the running program, loads assets from it and unloads it again. Extraction goes from stream to
 * inner files, then to the bundle object and the compatibility test, and a refused bundle is
 * unloaded before null is returned. Asset loading looks up a path, resolves the object and then
 * its preload group. AssetBundleCreateRequest wraps the same route for bytes in memory: the
 * constructor feeds the stream, Perform waits for decompression and IntegrateMainThread extracts.
 */
#include "Runtime/Misc/AssetBundleUtility.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "Runtime/Export/WWW/WWW.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PreloadLevelOperation.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptManager.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
void UnloadAssetBundleFiles(AssetBundle& bundle, bool unloadAllLoadedObjects);

// A text shorter than the prefix gives false: compare then sees only the characters that exist,
// and these cannot equal the whole prefix.
bool BeginsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// snprintf cuts the message to fit the buffer, so a very long name costs the end of the text but
// never overruns it.
void ReportWithName(const char* format, const char* name)
{
    char text[1024];
    std::snprintf(text, sizeof(text), format, name);
    ErrorString(text);
}
} // namespace

// Recognises a bundle by the names of its inner files alone. The first name normally decides;
// failing that, a second file starting with BuildPlayer- is enough, so a single file with another
// name is refused.
bool IsAssetBundleFileList(const std::vector<FileStream::Data>& files)
{
    if (files.empty())
        return false;
    const std::string& first = files[0].name;
    if (BeginsWith(first, "BuildPlayer-") || BeginsWith(first, "CustomAssetBundle") || BeginsWith(first, "CAB"))
        return true;
    return files.size() >= 2 && BeginsWith(files[1].name, "BuildPlayer-");
}

// Opens either all inner files or none. firstPath is written only on success, so callers must not
// use it after a false result.
bool LoadAssetBundleStreamFiles(KestoWebStream* stream, const char* name, std::string& firstPath)
{
    if (stream == nullptr || stream->GetFileStream() == nullptr)
        return false;
    if (name == nullptr)
        name = "<unknown>";
    // A download whose CRC did not match is never loaded.
    if (stream->IsBroken() && BeginsWith(stream->GetError(), "CRC Mismatch."))
        return false;

    const std::vector<FileStream::Data> files = stream->GetFileStream()->CopyFiles();
    if (!IsAssetBundleFileList(files))
    {
        ErrorString("The kesto3d file is not a valid asset bundle.");
        return false;
    }

    PersistentManager& manager = GetPersistentManager();
    // Held across both loops, so that the check for loaded names still holds while the files are
    // opened. Each return from here on has to unlock first.
    manager.Lock();
    // All names are checked before any file is opened, so a clash leaves nothing to undo.
    for (const FileStream::Data& file : files)
    {
        if (manager.IsStreamLoaded(file.name))
        {
            manager.Unlock();
            ReportWithName("The asset bundle '%s' can't be loaded because another asset bundle with the same files are "
                           "already loaded",
                           name);
            return false;
        }
    }
    // On failure, i equals the number of files already opened: if the third fails, i is 2 and
    // files 0 and 1 are closed.
    for (size_t i = 0; i < files.size(); ++i)
    {
        const FileStream::Data& file = files[i];
        // Inner files are read straight out of the stream's blocks; memory files take offsets as
        // ints, which fails cleanly for the (never built) files beyond 2 GiB.
        if (file.blocks == nullptr ||
            !manager.LoadMemoryBlockStream(file.name, file.blocks, int(file.start), int(file.end), name))
        {
            // The files opened before are closed again: they read from blocks that go away with
            // the stream, and no bundle will unload them.
            for (size_t j = 0; j < i; ++j)
                manager.UnloadStream(files[j].name);
            manager.Unlock();
            ReportWithName("The asset bundle '%s' can't be loaded because it was not built with the right version or "
                           "build target.",
                           name);
            return false;
        }
    }
    manager.Unlock();
    firstPath = files[0].name;
    return true;
}

// Returns null straight away when the download is unfinished and may not be waited for; otherwise
// it waits, then extracts with the compatibility test on.
AssetBundle* ExtractAssetBundle(WWW& www)
{
    if (!www.HasDownloadedOrMayBlock())
        return nullptr;
    www.BlockUntilDone();
    // The local string keeps the characters behind url.c_str() alive for the whole call below.
    const std::string url = www.GetUrl();
    return ExtractAssetBundle(www.GetKestoWebStream(), url.c_str(), true);
}

AssetBundle* ExtractAssetBundle(KestoWebStream* stream, const char* name, bool testCompatibility)
{
    if (stream == nullptr || stream->GetFileStream() == nullptr)
        return nullptr;
    if (name == nullptr)
        name = "<unknown>";
    // A stream is extracted once; later calls get the same bundle.
    if (!stream->GetFileStream()->CopyFiles().empty() && stream->GetAssetBundleInstanceID() != 0)
    {
        // The stored ID may no longer lead to a bundle, for instance after it was unloaded. The
        // code then carries on and loads the files again.
        Object* existing = PPtr<Object>::FromInstanceID(stream->GetAssetBundleInstanceID()).Resolve();
        if (AssetBundle* bundle = dynamic_pptr_cast<AssetBundle*>(existing))
            return bundle;
    }
    std::string firstPath;
    if (!LoadAssetBundleStreamFiles(stream, name, firstPath))
        return nullptr;
    return InitializeAssetBundle(name, firstPath, stream, testCompatibility);
}

AssetBundle* InitializeAssetBundle(const char* name, const std::string& firstPath, KestoWebStream* stream,
                                   bool testCompatibility)
{
    PersistentManager& manager = GetPersistentManager();
    AssetBundle* bundle = nullptr;
    // Looks for the bundle object at path ID 1, then 2, and stops at the first whose class
    // matches. If that object does not resolve to a bundle, the other ID is not tried and an empty
    // one is created.
    for (SInt32 pathID : {1, 2})
    {
        if (manager.GetClassIDFromPathAndFileID(firstPath, pathID) != ClassID(AssetBundle))
            continue;
        const SInt32 id = manager.GetInstanceIDFromPathAndFileID(firstPath, pathID);
        bundle = dynamic_pptr_cast<AssetBundle*>(PPtr<Object>::FromInstanceID(id).Resolve());
        break;
    }
    if (bundle == nullptr)
    {
        // No bundle object: an empty one, which the run-time test refuses.
        bundle = static_cast<AssetBundle*>(AssetBundle::PRODUCE(kMemBaseObject, kCreateObjectDefault));
        Object::AllocateAndAssignInstanceID(bundle);
        bundle->Reset();
        bundle->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // Set after Reset and AwakeFromLoad, so that neither can overwrite the 0 that makes the
        // test fail.
        bundle->m_RuntimeCompatibility = 0;
    }
    if (stream != nullptr)
    {
        // Must come before the test: UnloadAssetBundle learns from the bundle's stream which files
        // to close. The ID stored in the stream lets a later ExtractAssetBundle call find this
        // bundle.
        bundle->SetKestoWebStream(stream);
        stream->SetAssetBundleInstanceID(bundle->GetInstanceID());
    }
    if (testCompatibility)
    {
        std::string error;
        if (!TestAssetBundleCompatibility(*bundle, name != nullptr ? name : "<unknown>", error))
        {
            ErrorString(error);
            UnloadAssetBundle(*bundle, true);
            return nullptr;
        }
    }
    return bundle;
}

namespace
{
// While this is null, TestAssetBundleCompatibility skips the script check altogether.
AssetBundleScriptHashLookup* gScriptHashLookup = nullptr;

std::string FormatWithName(const char* format, const std::string& name)
{
    char text[1024];
    std::snprintf(text, sizeof(text), format, name.c_str());
    return text;
}

void WarnHashMismatch(const char* kind, const std::string& what, UInt32 runtimeHash, UInt32 storedHash)
{
    char text[1024];
    std::snprintf(text, sizeof(text),
                  "AssetBundle loading failed because the %s %s serialization hash does not match. Supported: %08x, "
                  "loading: %08x\n",
                  what.c_str(), kind, runtimeHash, storedHash);
    WarningString(text);
}
} // namespace

void SetAssetBundleScriptHashLookup(AssetBundleScriptHashLookup* lookup)
{
    gScriptHashLookup = lookup;
}

AssetBundleScriptHashLookup* GetAssetBundleScriptHashLookup()
{
    return gScriptHashLookup;
}

// Has the parameters that the call through gScriptHashLookup passes. On false, hash and fullName
// are left untouched, so the caller must not read them as results.
bool FindRuntimeScriptPropertiesHash(const AssetBundleScriptInfo& info, UInt32& hash, std::string& fullName)
{
    ScriptingManager* manager = GetScriptingManager();
    MonoScript* script =
        manager != nullptr
            ? manager->GetMonoScriptManager().FindRuntimeScript(info.className, info.nameSpace, info.assemblyName)
            : nullptr;
    if (script == nullptr)
        return false;
    hash = script->GetPropertiesHash();
    fullName = script->GetScriptFullClassName();
    return true;
}

// Checks scripts, then classes, then the run-time number, and stops after the first group that
// fails, so error describes just that group. It is cleared at the start and stays empty when the
// bundle passes.
bool TestAssetBundleCompatibility(AssetBundle& bundle, const std::string& name, std::string& error)
{
    error.clear();

    // Every script is checked (and warned about) before deciding.
    bool scriptMismatch = false;
    if (gScriptHashLookup != nullptr)
    {
        for (const AssetBundleScriptInfo& info : bundle.m_ScriptCompatibility)
        {
            UInt32 runtimeHash = 0;
            std::string fullName;
            // A script the lookup cannot find is passed over and does not count against the
            // bundle.
            if (!gScriptHashLookup(info, runtimeHash, fullName))
                continue;
            if (runtimeHash != info.hash)
            {
                WarnHashMismatch("script", fullName, runtimeHash, info.hash);
                scriptMismatch = true;
            }
        }
    }
    if (scriptMismatch)
    {
        error = FormatWithName("The asset bundle '%s' could not be loaded because it references scripts that are not "
                               "compatible with the currently loaded ones. Rebuild the AssetBundle to fix this error.",
                               name);
        return false;
    }

    // A class the run-time has no hash for (0, or no build settings) is accepted.
    bool classMismatch = false;
    if (BuildSettings* settings = GetBuildSettingsPtr())
    {
        for (const std::pair<int, UInt32>& entry : bundle.m_ClassCompatibility)
        {
            const UInt32 runtimeHash = settings->GetHashOfClass(entry.first);
            if (runtimeHash != 0 && runtimeHash != entry.second)
            {
                WarnHashMismatch("class", Object::ClassIDToString(entry.first), runtimeHash, entry.second);
                classMismatch = true;
            }
        }
    }
    if (classMismatch)
    {
        error = FormatWithName("The asset bundle '%s' could not be loaded because it contains run-time classes of "
                               "incompatible version. Rebuild the AssetBundle to fix this error.",
                               name);
        return false;
    }

    if (bundle.m_RuntimeCompatibility == 0)
    {
        error = FormatWithName("The asset bundle '%s' could not be loaded because it is not compatible with this newer "
                               "version of the Kesto runtime. Rebuild the AssetBundle to fix this error.",
                               name);
        return false;
    }
    return true;
}

// Resolves the objects in one asset's group of the preload table, clamped to the table. With 10
// entries, index 8 and size 5 visit 8 and 9; index -2 and size 5 visit 0 to 2. A size of 0 or less
// visits nothing.
void ForcePreload(AssetBundle& bundle, const AssetBundle::AssetInfo& info)
{
    const long long tableSize = (long long)bundle.m_PreloadTable.size();
    const long long begin = std::max<long long>(info.preloadIndex, 0);
    // Added as long long, because the sum of two stored ints could overflow an int.
    const long long end = std::min<long long>((long long)info.preloadIndex + info.preloadSize, tableSize);
    for (long long index = begin; index < end; ++index)
        bundle.m_PreloadTable[size_t(index)].Resolve();
}

// Derived classes match too, so asking for a base class accepts an object of a class derived from
// it.
bool AssetBundleClassType::IsOfType(Object& object) const
{
    return Object::IsDerivedFromClassID(object.GetClassID(), m_ClassID);
}

Object* AssetBundleClassType::GetComponentOfType(GameObject& gameObject) const
{
    return gameObject.QueryComponentImplementation(m_ClassID);
}

// Goes through the entries sharing the path in stored order and returns the first that fits,
// either the object itself or a component of it. Asking for a component class on a path that holds
// a GameObject therefore yields the component. Null means that no entry fitted.
Object* LoadNamedObjectFromAssetBundle(AssetBundle& bundle, const std::string& name, const AssetBundleAssetType& type)
{
    AssetBundle::Range range = bundle.GetPathRange(name);
    for (AssetBundle::AssetMap::iterator it = range.first; it != range.second; ++it)
    {
        Object* object = it->second.asset.Resolve();
        // An entry that does not resolve is skipped, so a later one under the same path can still
        // match.
        if (object == nullptr)
            continue;
        if (type.IsOfType(*object))
        {
            ForcePreload(bundle, it->second);
            return object;
        }
        if (GameObject* gameObject = dynamic_pptr_cast<GameObject*>(object))
        {
            if (Object* component = type.GetComponentOfType(*gameObject))
            {
                // The group belongs to the map entry, so the GameObject's whole group is preloaded
                // even though one component is returned.
                ForcePreload(bundle, it->second);
                return component;
            }
        }
    }
    return nullptr;
}

Object* LoadNamedObjectFromAssetBundle(AssetBundle& bundle, const std::string& name, int classID)
{
    return LoadNamedObjectFromAssetBundle(bundle, name, AssetBundleClassType(classID));
}

Object* LoadMainObjectFromAssetBundle(AssetBundle& bundle)
{
    // The empty name selects m_MainAsset rather than a path. Preloading comes first, because
    // PreloadBundleSync skips the group once the asset itself is in memory.
    PreloadLevelOperation::PreloadBundleSync(bundle, "");
    return bundle.m_MainAsset.asset.Resolve();
}

void PreloadLevelOperation::PreloadBundleSync(AssetBundle& bundle, const std::string& assetName)
{
    const AssetBundle::AssetInfo* info = &bundle.m_MainAsset;
    if (!assetName.empty())
    {
        AssetBundle::Range range = bundle.GetPathRange(assetName);
        // An unknown path is ignored silently: nothing is loaded or reported.
        if (range.first == range.second)
            return;
        // Only the first entry under the path is preloaded, even if several share it. The pointer
        // stays valid because the map is not changed here.
        info = &range.first->second;
    }
    // Already in memory: its dependencies came with it.
    if (Object::IDToPointer(info->asset.GetInstanceID()) != nullptr)
        return;
    ForcePreload(bundle, *info);
}

void UnloadAssetBundle(AssetBundle& bundle, bool unloadAllLoadedObjects)
{
    // The loading thread must not read the bundle's data while it goes.
    PreloadManager& preload = GetPreloadManager();
    // Has to be paired with UnlockPreloading; an early return added between the two would leave
    // preloading locked.
    preload.LockPreloading();
    UnloadAssetBundleFiles(bundle, unloadAllLoadedObjects);
    preload.UnlockPreloading();
}

namespace
{
// Works in a fixed order: collect the names, deal with the objects of each path, destroy the
// bundle object, then close the files. The caller holds the preload lock throughout.
void UnloadAssetBundleFiles(AssetBundle& bundle, bool unloadAllLoadedObjects)
{
    KestoWebStream* stream = bundle.GetKestoWebStream();
    // Names are copied out first, because destroying the bundle releases its reference to the
    // stream, which may go with it.
    std::vector<std::string> paths;
    if (stream != nullptr && stream->GetFileStream() != nullptr)
    {
        for (const FileStream::Data& file : stream->GetFileStream()->CopyFiles())
            paths.push_back(file.name);
    }
    // Taken now because the bundle may be destroyed along with its files' objects; from the loop
    // below onwards, bundle must not be touched.
    const SInt32 bundleID = bundle.GetInstanceID();
    // Without file names there is nothing to close, so only the bundle object is destroyed.
    if (paths.empty())
    {
        ErrorString("Resource file has already been unloaded.");
        DestroyWithoutLoadingButDontDestroyFromFile(bundleID);
        return;
    }
    PersistentManager& manager = GetPersistentManager();
    for (const std::string& path : paths)
    {
        if (unloadAllLoadedObjects)
            DestroyAllAtPath(path);
        else
            manager.RemoveObjectsFromPath(path);
    }
    // The bundle object is destroyed with the files' objects or on its own (a created one).
    DestroyWithoutLoadingButDontDestroyFromFile(bundleID);
    // A separate loop, so that no file is closed until the objects of all paths have been dealt
    // with.
    for (const std::string& path : paths)
        manager.UnloadStream(path);
}
} // namespace

// Returns a request even for bad input. Such a request is already marked done and is not queued,
// so callers learn of the failure from GetAssetBundle.
AssetBundleCreateRequest* AssetBundleCreateRequest::Create(const UInt8* bytes, int length)
{
    AssetBundleCreateRequest* request = new AssetBundleCreateRequest(bytes, length);
    if (request->m_Stream != nullptr)
        GetPreloadManager().AddToQueue(request);
    return request;
}

// Reads the header first and creates a stream only if it is complete, so bad input is reported
// here rather than later by the loader.
AssetBundleCreateRequest::AssetBundleCreateRequest(const UInt8* bytes, int length)
{
    KestoWebStreamHeader header;
    // Null or empty input never reaches the parser; it is treated as a header that needs more data
    // and reported as incomplete.
    const int parsed =
        (bytes == nullptr || length <= 0) ? kParseHeaderNeedMoreData : ParseStreamHeader(header, bytes, bytes + length);
    if (parsed != kParseHeaderComplete)
    {
        ErrorString(parsed == kParseHeaderInvalid ? "Error parsing asset bundle" : "Asset bundle is incomplete");
        // Progress and the done state are set here because a request without a stream is never
        // queued, and anyone waiting on it would otherwise wait forever.
        SetProgress(1.0f);
        SetDone();
        return;
    }
    m_Stream = KestoWebStream::Create(nullptr, 0, 0);
    m_Stream->SetThreadPriority(int(GetPreloadManager().GetThreadPriority()));
    // The request's own reference, given back in its destructor.
    m_Stream->Retain();
    // The stream copies the bytes: the caller's buffer may go.
    m_Stream->FeedDownloadData(bytes, length, true);
}

// Gives up only the request's reference. An extracted bundle has retained the stream itself and
// can outlive the request.
AssetBundleCreateRequest::~AssetBundleCreateRequest()
{
    if (m_Stream != nullptr)
        m_Stream->Release();
}

// Refreshes the stream's figure on each call and stores it in the request as well; without a
// stream it reports 1, as there is nothing to wait for.
float AssetBundleCreateRequest::GetProgress()
{
    if (m_Stream == nullptr)
        return 1.0f;
    m_Stream->UpdateProgress();
    const float progress = m_Stream->GetProgressUntilLoadable();
    SetProgress(progress);
    return progress;
}

// Only waits for decompression to finish; no bundle object is created until IntegrateMainThread.
void AssetBundleCreateRequest::Perform()
{
    if (m_Stream != nullptr)
        m_Stream->WaitForThreadDecompression();
}

void AssetBundleCreateRequest::IntegrateMainThread()
{
    AssetBundle* bundle = ExtractAssetBundle(m_Stream, "<unknown>", m_TestCompatibility);
    // 0 records a failed extraction. The ID is stored before SetDone, so a request that reads as
    // done already has its result.
    m_AssetBundleInstanceID = bundle != nullptr ? bundle->GetInstanceID() : 0;
    SetDone();
}

// The request keeps an instance ID rather than a pointer, so it is not left with a dangling
// pointer when the bundle is unloaded; the object is looked up anew on each call.
AssetBundle* AssetBundleCreateRequest::GetAssetBundle() const
{
    return dynamic_pptr_cast<AssetBundle*>(Object::IDToPointer(m_AssetBundleInstanceID));
}
