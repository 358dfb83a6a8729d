/*
 * Maps instance ids to objects in serialized files, opens those files on demand and turns stored
 * objects into live ones. A path gets an index into parallel stream and name-space tables, and the
 * remapper pairs that index and a path id with an instance id. ReadObject reads and awakes at
 * once; threaded reads fill an activation queue that the integration methods later register and
 * awake. m_Mutex guards files and ids and is retaken by the same thread in nested reads;
 * m_IntegrationMutex guards the queue and, where both are needed, is taken second. Methods ending
 * in Internal expect the caller to hold m_Mutex.
 */
#include "Runtime/Serialize/PersistentManager.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/Serialize/SerializeFileUtility.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const AwakeFromLoadMode kAwakeFromLoadThreaded = (AwakeFromLoadMode)(kDidLoadFromDisk | kDidLoadThreaded);

PersistentManager* gPersistentManager = nullptr;

double DefaultTimeSinceStartup()
{
    // The clock starts at the first call, so the result is in seconds and useful for differences,
    // as IntegrateThreadedObjects uses it.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string ToLowerASCII(const std::string& s)
{
    std::string r = s;
    // Changes the letters A to Z and nothing else, so the result does not depend on the locale and
    // the bytes of non-ASCII characters pass through unchanged.
    for (char& c : r)
        if (c >= 'A' && c <= 'Z')
            c = (char)(c - 'A' + 'a');
    return r;
}

bool EqualsIgnoreCaseASCII(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && ToLowerASCII(a) == ToLowerASCII(b);
}

Object* HookReadObject(int instanceID)
{
    // The hooks let object code reach the manager without knowing its type. With no manager they
    // answer as if nothing were stored: null or false.
    return gPersistentManager ? gPersistentManager->ReadObject(instanceID) : nullptr;
}
Object* HookReadObjectThreaded(int instanceID)
{
    return gPersistentManager ? gPersistentManager->ReadObjectThreaded(instanceID) : nullptr;
}
bool HookIsInstanceIDLoadable(int instanceID)
{
    return gPersistentManager ? gPersistentManager->IsObjectAvailable(instanceID) : false;
}
void HookMakeObjectUnpersistent(int instanceID, bool destroyFromFile)
{
    if (gPersistentManager)
        gPersistentManager->MakeObjectUnpersistent(instanceID,
                                                   destroyFromFile ? kDestroyFromFile : kDontDestroyFromFile);
}
const PersistentManagerHooks gHooks = {&HookReadObject, &HookReadObjectThreaded, &HookIsInstanceIDLoadable,
                                       &HookMakeObjectUnpersistent};
} // namespace

// ---------------------------------------------------------------------------------------------
// LoadProgress

void LoadProgress::ItemProcessed()
{
    // Clamped so that extra calls cannot push the value past scale. With 10 items and a scale of
    // 0.9, the fifth call stores 0.45. A total of zero stores 1 instead of dividing by zero.
    processedItems = std::min(processedItems + 1.0f, totalItems);
    // The loading thread writes the value while the main thread polls it (an operation's progress),
    // so the store is atomic.
    if (progressValue != nullptr)
        std::atomic_ref<float>(*progressValue)
            .store(totalItems == 0.0f ? 1.0f : processedItems * scale / totalItems, std::memory_order_release);
}

// ---------------------------------------------------------------------------------------------
// Remapper

SInt32 Remapper::GetOrGenerateMemoryID(SInt32 fileIndex, SInt32 pathID)
{
    if (fileIndex == -1)
        return 0;
    // Inside the preallocated range ids are arithmetic; a path id outside the file's range (only
    // possible in a damaged file) gets an ordinary id instead of one that could name another object.
    SerializedObjectIdentifier identifier(fileIndex, pathID);
    auto it = m_SerializedObjectToInstanceID.find(identifier);
    if (m_PreallocatedFileIndex == fileIndex && pathID > 0 &&
        pathID <= (m_ActivePreallocatedIDEnd - m_ActivePreallocatedIDBase) / 2)
    {
        // An object of the file loaded before (an asset that a manager of the same file
        // referenced) keeps its id: the level's objects refer to it, and it is not read again.
        if (it != m_SerializedObjectToInstanceID.end() && Object::IDToPointerThreadSafe(it->second) != nullptr)
            return it->second;
        // With a base of 10002 and an end of 10012, the limit above is path id 5, and path ids 1
        // to 5 become 10004 to 10012. Nothing is entered into the maps, so such an id can be
        // traced back to its file only while the range is open.
        return m_ActivePreallocatedIDBase + 2 * pathID;
    }
    if (it != m_SerializedObjectToInstanceID.end())
        return it->second;
    // Ordinary ids advance in steps of two from the highest id handed out. Both maps receive the
    // pair together; Remove and RemoveCompletePathID rely on the two mirroring each other.
    m_HighestMemoryID += 2;
    m_SerializedObjectToInstanceID.insert(std::make_pair(identifier, m_HighestMemoryID));
    m_InstanceIDToSerializedObject.insert(std::make_pair(m_HighestMemoryID, identifier));
    return m_HighestMemoryID;
}

bool Remapper::InstanceIDToSerializedObjectIdentifier(SInt32 instanceID, SerializedObjectIdentifier& identifier) const
{
    if (IsInPreallocatedRange(instanceID))
    {
        // Inverts the arithmetic of GetOrGenerateMemoryID: with a base of 10002, id 10008 gives
        // path id 3. The range is tried first because its ids are not in the map.
        identifier = SerializedObjectIdentifier(m_PreallocatedFileIndex, (instanceID - m_ActivePreallocatedIDBase) / 2);
        return true;
    }
    auto it = m_InstanceIDToSerializedObject.find(instanceID);
    if (it == m_InstanceIDToSerializedObject.end())
    {
        identifier = SerializedObjectIdentifier(-1, 0);
        return false;
    }
    identifier = it->second;
    return true;
}

void Remapper::Remove(SInt32 instanceID)
{
    auto it = m_InstanceIDToSerializedObject.find(instanceID);
    if (it == m_InstanceIDToSerializedObject.end())
        return;
    // The forward entry goes first, because its key is read through the iterator that the next
    // line invalidates.
    m_SerializedObjectToInstanceID.erase(it->second);
    m_InstanceIDToSerializedObject.erase(it);
}

void Remapper::RemoveCompletePathID(SInt32 fileIndex, std::vector<SInt32>& removedIDs)
{
    // The map is ordered by file index and then by path id, so searching with the smallest
    // possible path id lands on the file's first entry and the file's entries follow without a
    // gap.
    auto begin = m_SerializedObjectToInstanceID.lower_bound(SerializedObjectIdentifier(fileIndex, INT32_MIN));
    auto it = begin;
    while (it != m_SerializedObjectToInstanceID.end() && it->first.serializedFileIndex == fileIndex)
    {
        removedIDs.push_back(it->second);
        m_InstanceIDToSerializedObject.erase(it->second);
        ++it;
    }
    // The forward entries are erased in one step after the walk, so the iterators stay valid
    // during it. The ids were appended to removedIDs, which is not cleared first.
    m_SerializedObjectToInstanceID.erase(begin, it);
}

void Remapper::GetAllLoadedObjectsAtPath(SInt32 fileIndex, std::set<SInt32>* ids) const
{
    // Walks the same gapless run of entries as RemoveCompletePathID, but keeps just the ids that
    // have a live object. Ids that were assigned and not loaded are left out.
    auto it = m_SerializedObjectToInstanceID.lower_bound(SerializedObjectIdentifier(fileIndex, INT32_MIN));
    for (; it != m_SerializedObjectToInstanceID.end() && it->first.serializedFileIndex == fileIndex; ++it)
        if (Object::IDToPointer(it->second) != nullptr)
            ids->insert(it->second);
}

// ---------------------------------------------------------------------------------------------
// PersistentManager: files and identifiers

PersistentManager::PersistentManager(int cacheCount)
    : m_Remapper(KESTO_NEW(Remapper, kMemSerialization)()), m_CacheCount(cacheCount),
      m_AllowIntegrateThreadedObjectsWithTimeout(false), m_TimeFunction(&DefaultTimeSinceStartup)
{
}

PersistentManager::~PersistentManager()
{
    Mutex::AutoLock lock(m_Mutex);
    // Streams without an open file are normal: a path gets its slot when it is first named, and
    // the file is opened when it is first needed.
    for (StreamNameSpace& stream : m_Streams)
        if (stream.stream)
            KESTO_DELETE(stream.stream, kMemSerialization);
    KESTO_DELETE(m_Remapper, kMemSerialization);
}

void PersistentManager::AddStream()
{
    // The three tables are indexed by the same file index and must grow together. Growing may move
    // their elements, so references and pointers into them do not outlive a call that can add a
    // path.
    m_Streams.push_back(StreamNameSpace());
    m_GlobalToLocalNameSpace.emplace_back();
    m_LocalToGlobalNameSpace.emplace_back();
}

void PersistentManager::DoneLoadingManagers()
{
    Mutex::AutoLock lock(m_Mutex);
    // Keeps the ids up to 10000 apart for what was loaded before this call. A highest id of 340 is
    // raised to 10000, so the next generated id is 10002; a highest id of 10450 stays as it is.
    if (m_Remapper->m_HighestMemoryID <= 9999)
        m_Remapper->m_HighestMemoryID = 10000;
    Object::DoneLoadingManagers();
}

bool PersistentManager::IsPathBuiltinResourceFile(const std::string& path)
{
    // Compares the whole path as it was registered. An absolute path to the same file does not
    // match, which is why GetStreamNameSpaceInternal passes the path from before remapping.
    return EqualsIgnoreCaseASCII(path, "library/kesto default resources") ||
           EqualsIgnoreCaseASCII(path, "library/kesto_web_old") ||
           EqualsIgnoreCaseASCII(path, "library/kesto editor resources");
}

void PersistentManager::SetPathRemap(const std::string& path, const std::string& replacement)
{
    for (auto it = m_PathRemap.begin(); it != m_PathRemap.end(); ++it)
    {
        if (!EqualsIgnoreCaseASCII(it->first, path))
            continue;
        if (replacement.empty())
            m_PathRemap.erase(it);
        return;
    }
    // Removing a path that has no mapping does nothing, so an empty replacement does not enter the
    // table.
    if (replacement.empty())
        return;
    m_PathRemap.push_back(std::make_pair(path, replacement));
    std::sort(m_PathRemap.begin(), m_PathRemap.end(),
              [](const auto& a, const auto& b) { return ToLowerASCII(a.first) < ToLowerASCII(b.first); });
}

std::string PersistentManager::RemapToAbsolutePath(const std::string& path)
{
    // A replacement is returned exactly as it was set; just a path without a mapping is made
    // absolute.
    for (const auto& remap : m_PathRemap)
        if (EqualsIgnoreCaseASCII(remap.first, path))
            return remap.second;
    return SerializeFileUtility::MakeAbsolutePath(path);
}

void PersistentManager::PostLoadStreamNameSpace(StreamNameSpace& stream, int fileIndex)
{
    stream.highestID = std::max(stream.highestID, stream.stream->GetHighestID());
    // Copy first: inserting new paths may grow the stream table that holds the file.
    std::vector<FileIdentifier> externals = stream.stream->GetExternalRefs();
    for (size_t n = 0; n < externals.size(); n++)
    {
        // May add a stream and move the table that the stream parameter refers to. From here on
        // the code goes through fileIndex and no longer touches that parameter.
        int global = InsertFileIdentifierInternal(externals[n], true);
        // Local indices start at 1 because 0 stands for the file itself. If file 3 lists two
        // externals with the global indices 7 and 1, its table reads 0 to 3, 1 to 7 and 2 to 1.
        int local = (int)n + 1;
        m_GlobalToLocalNameSpace[fileIndex][global] = local;
        m_LocalToGlobalNameSpace[fileIndex][local] = global;
    }
    // Written after the loop so that a file listing itself among its externals still maps back to
    // local index 0.
    m_GlobalToLocalNameSpace[fileIndex][fileIndex] = 0;
    m_LocalToGlobalNameSpace[fileIndex][0] = fileIndex;
}

StreamNameSpace* PersistentManager::GetStreamNameSpaceInternal(int fileIndex)
{
    if (fileIndex < 0 || fileIndex >= (int)m_Streams.size())
        return nullptr;
    // An open file is returned at once. Null is returned just for an index outside the table; a
    // file that cannot be opened gives a slot whose stream is null, so callers have to test both.
    if (m_Streams[fileIndex].stream != nullptr)
        return &m_Streams[fileIndex];

    std::string path = PathIDToPathNameInternal(fileIndex);
    if (path.empty())
        return &m_Streams[fileIndex];
    std::string absolutePath = RemapToAbsolutePath(path);
    // The slot stays empty after a failure here or below, so the next request for the file tries
    // to open it again.
    if (!SerializeFileUtility::IsFileCreated(absolutePath))
        return &m_Streams[fileIndex];
    int options = IsPathBuiltinResourceFile(path) ? kIsBuiltinResourcesFile : 0;

    SerializedFile* file = KESTO_NEW(SerializedFile, kMemSerialization)();
    ResourceImageGroup images;
    static const char* const kExtensions[kResourceImageCount] = {"resG", "res", "resS"};
    for (int i = 0; i < kResourceImageCount; i++)
    {
        // Side files lie next to the main file and carry its full name plus an extension. Those
        // that do not exist leave a null entry in the group.
        std::string imagePath = absolutePath + "." + kExtensions[i];
        if (SerializeFileUtility::IsFileCreated(imagePath))
            images.resourceImages[i] = KESTO_NEW(ResourceImage, kMemResource)(imagePath, i == kResourceImageStreamed);
    }
    if (!file->InitializeRead(absolutePath, images, kFileCacheBlockSize, (size_t)m_CacheCount, options, 0))
    {
        KESTO_DELETE(file, kMemSerialization);
        return &m_Streams[fileIndex];
    }
    // The stream is stored before its externals are registered, because PostLoadStreamNameSpace
    // reads it through the slot. The slot is looked up again for the return, since registering the
    // externals may have moved the table.
    m_Streams[fileIndex].stream = file;
    PostLoadStreamNameSpace(m_Streams[fileIndex], fileIndex);
    return &m_Streams[fileIndex];
}

SerializedFile* PersistentManager::GetSerializedFileInternal(const std::string& path)
{
    // Registers the path if it is new, so asking for a file that does not exist still uses up an
    // index.
    int index = InsertPathNameInternal(path, true);
    StreamNameSpace* stream = GetStreamNameSpaceInternal(index);
    return stream ? stream->stream : nullptr;
}

SerializedFile* PersistentManager::CreateEmptyStreamForWritingInternal(int fileIndex)
{
    if (fileIndex < 0 || fileIndex >= (int)m_Streams.size())
        return nullptr;
    // Whatever was open under this index is closed and its name-space maps are emptied before the
    // new file takes the slot.
    CloseStreamInternal(fileIndex);
    m_Streams[fileIndex].stream = KESTO_NEW(SerializedFile, kMemSerialization)();
    // Enters local index 0 for the file itself, which references between objects of the same file
    // need.
    PostLoadStreamNameSpace(m_Streams[fileIndex], fileIndex);
    return m_Streams[fileIndex].stream;
}

bool PersistentManager::IsStreamLoaded(const std::string& path)
{
    Mutex::AutoLock lock(m_Mutex);
    // Looks the path up without registering it and does not open the file, so the query changes
    // nothing.
    int index = InsertPathNameInternal(path, false);
    return index != -1 && m_Streams[index].stream != nullptr;
}

void PersistentManager::CloseStreamInternal(int fileIndex)
{
    StreamNameSpace& stream = m_Streams[fileIndex];
    if (stream.stream)
        KESTO_DELETE(stream.stream, kMemSerialization);
    // Local indices come from the file's own list of externals and mean nothing once it is closed.
    // The slot, its path and the instance ids remain, so the file can be reopened under the same
    // index.
    m_GlobalToLocalNameSpace[fileIndex].clear();
    m_LocalToGlobalNameSpace[fileIndex].clear();
}

bool PersistentManager::LoadMemoryBlockStream(const std::string& path, UInt8** blocks, int readOffset, int fileLength,
                                              const char*, size_t blockSize)
{
    Mutex::AutoLock lock(m_Mutex);
    int index = InsertPathNameInternal(path, true);
    if (index == -1)
        return false;
    // A file still open under this path is closed first; its ids stay assigned.
    CloseStreamInternal(index);
    int options =
        IsPathBuiltinResourceFile(path) ? (kIsBuiltinResourcesFile | kSerializedFileOptions) : kSerializedFileOptions;
    SerializedFile* file = KESTO_NEW(SerializedFile, kMemSerialization)();
    // Both values are tested as signed integers before the casts, where a negative offset would
    // turn into a huge size. The test stands first so that InitializeMemoryBlocks is not called
    // with such values.
    if (readOffset < 0 || fileLength < readOffset ||
        !file->InitializeMemoryBlocks(RemapToAbsolutePath(path), blocks, (size_t)fileLength, (size_t)readOffset,
                                      options, blockSize))
    {
        KESTO_DELETE(file, kMemSerialization);
        return false;
    }
    m_Streams[index].stream = file;
    PostLoadStreamNameSpace(m_Streams[index], index);
    // A second, narrower mutex guards the set of names, so HasMemoryOrCachedSerializedFile can
    // answer without waiting for a load that holds m_Mutex. It is taken after m_Mutex, here and in
    // UnloadStream.
    Mutex::AutoLock nameLock(m_MemoryLoadedOrCachedPathsMutex);
    m_MemoryLoadedOrCachedPaths.insert(path);
    return true;
}

bool PersistentManager::UnloadStream(const std::string& path)
{
    Mutex::AutoLock lock(m_Mutex);
    int index = InsertPathNameInternal(path, false);
    if (index == -1 || m_Streams[index].stream == nullptr)
        return false;
    CloseStreamInternal(index);
    Mutex::AutoLock nameLock(m_MemoryLoadedOrCachedPathsMutex);
    m_MemoryLoadedOrCachedPaths.erase(path);
    return true;
}

void PersistentManager::UnloadNonDirtyStreams()
{
    Mutex::AutoLock lock(m_Mutex);
    int closed = 0, open = 0;
    for (size_t i = 0; i < m_Streams.size(); i++)
    {
        SerializedFile* file = m_Streams[i].stream;
        if (file == nullptr)
            continue;
        // A file on disk is reopened by its path when it is next needed. A memory stream has no
        // such way back, so it is kept and counted as still loaded.
        if (file->IsMemoryStream())
        {
            open++;
            continue;
        }
        CloseStreamInternal((int)i);
        closed++;
    }
    printf_console(
        "Unloading %d Unused Serialized files (Serialized files now loaded: %d / Dirty serialized files: %d)\n", closed,
        open, 0);
}

bool PersistentManager::HasMemoryOrCachedSerializedFile(const std::string& path)
{
    Mutex::AutoLock nameLock(m_MemoryLoadedOrCachedPathsMutex);
    return m_MemoryLoadedOrCachedPaths.count(path) != 0;
}

SInt32 PersistentManager::GetInstanceIDFromPathAndFileID(const std::string& path, SInt32 pathID)
{
    Mutex::AutoLock lock(m_Mutex);
    int index = InsertPathNameInternal(path, true);
    // Hands out an id without opening the file or checking that the object exists; a wrong path id
    // shows up when the object is read.
    return m_Remapper->GetOrGenerateMemoryID(index, pathID);
}

int PersistentManager::GetClassIDFromPathAndFileID(const std::string& path, SInt32 pathID)
{
    Mutex::AutoLock lock(m_Mutex);
    SerializedFile* file = GetSerializedFileInternal(path);
    // IsAvailable comes before GetClassID, so -1 covers both a file that cannot be opened and a
    // path id the file does not have.
    if (file == nullptr || !file->IsAvailable(pathID))
        return -1;
    return file->GetClassID(pathID);
}

bool PersistentManager::RemoveObjectsFromPath(const std::string& path)
{
    Mutex::AutoLock lock(m_Mutex);
    int index = InsertPathNameInternal(path, false);
    if (index == -1)
        return false;
    std::vector<SInt32> removed;
    // Forgets the ids but leaves live objects and the open file alone. The list of removed ids is
    // not used, and the result is true even when the path had none.
    m_Remapper->RemoveCompletePathID(index, removed);
    return true;
}

void PersistentManager::GetLoadedInstanceIDsAtPath(const std::string& path, std::set<SInt32>* ids)
{
    Mutex::AutoLock lock(m_Mutex);
    int index = InsertPathNameInternal(path, false);
    if (index != -1)
        m_Remapper->GetAllLoadedObjectsAtPath(index, ids);
}

SerializedFile* PersistentManager::GetSerializedFileOfInstanceInternal(SInt32 instanceID,
                                                                       SerializedObjectIdentifier& identifier)
{
    if (!m_Remapper->InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        return nullptr;
    // A file index of -1 (no file) finds no stream.
    StreamNameSpace* stream = GetStreamNameSpaceInternal(identifier.serializedFileIndex);
    return stream != nullptr ? stream->stream : nullptr;
}

bool PersistentManager::DestroyFromFileInternal(SInt32 instanceID)
{
    SerializedObjectIdentifier identifier;
    SerializedFile* file = GetSerializedFileOfInstanceInternal(instanceID, identifier);
    // The lookup opens the file if it is closed, and it needs the id's remapper entry, so this has
    // to run before that entry is removed.
    return file != nullptr && file->DestroyObject(identifier.localIdentifierInFile);
}

void PersistentManager::MakeObjectUnpersistent(SInt32 instanceID, UnpersistMode mode)
{
    Object* object = Object::IDToPointer(instanceID);
    // A live object that is not persistent has nothing to undo. An id without a live object still
    // goes on, because its remapper entry and stored data may exist.
    if (object != nullptr && !object->IsPersistent())
        return;
    {
        Mutex::AutoLock lock(m_Mutex);
        // The stored object is destroyed first: once Remove has dropped the entry, the file can no
        // longer be found from the id.
        if (mode == kDestroyFromFile)
            DestroyFromFileInternal(instanceID);
        m_Remapper->Remove(instanceID);
    }
    if (object != nullptr)
        object->SetIsPersistent(false);
}

bool PersistentManager::InstanceIDToSerializedObjectIdentifier(SInt32 instanceID,
                                                               SerializedObjectIdentifier& identifier)
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Remapper->InstanceIDToSerializedObjectIdentifier(instanceID, identifier);
}

std::string PersistentManager::GetPathName(SInt32 instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    SerializedObjectIdentifier identifier;
    if (!m_Remapper->InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        return std::string();
    return PathIDToPathNameInternal(identifier.serializedFileIndex);
}

SInt32 PersistentManager::GetHighestGeneratedID()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Remapper->m_HighestMemoryID;
}

void PersistentManager::LocalSerializedObjectIdentifierToInstanceIDInternal(
    const LocalSerializedObjectIdentifier& local, SInt32& instanceID)
{
    instanceID = 0;
    // Path id 0 is the null reference. A local index has meaning just relative to the file being
    // read, so with no active file the result stays 0.
    if (local.localIdentifierInFile == 0 || m_ActiveNameSpace.empty())
        return;
    int activeFile = m_ActiveNameSpace.back();
    int globalFile;
    if (local.localSerializedFileIndex == 0)
        globalFile = activeFile;
    else
    {
        const std::map<int, int>& localToGlobal = m_LocalToGlobalNameSpace[activeFile];
        // An index that the file's externals do not cover, as a damaged file may contain, leaves
        // the reference at 0.
        auto it = localToGlobal.find(local.localSerializedFileIndex);
        if (it == localToGlobal.end())
            return;
        globalFile = it->second;
    }
    // Creates an id on first sight without loading the target. If file 3 is active and its local
    // index 1 stands for file 7, the reference (1, 12) becomes the id of path id 12 in file 7.
    instanceID = m_Remapper->GetOrGenerateMemoryID(globalFile, local.localIdentifierInFile);
}

void PersistentManager::InstanceIDToLocalSerializedObjectIdentifierInternal(SInt32 instanceID,
                                                                            LocalSerializedObjectIdentifier& local)
{
    local.localSerializedFileIndex = 0;
    local.localIdentifierInFile = 0;
    SerializedObjectIdentifier identifier;
    if (instanceID == 0 || m_ActiveNameSpace.empty() ||
        !m_Remapper->InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        return;
    int activeFile = m_ActiveNameSpace.back();
    int globalFile = identifier.serializedFileIndex;
    std::map<int, int>& globalToLocal = m_GlobalToLocalNameSpace[activeFile];
    auto it = globalToLocal.find(globalFile);
    int localFile;
    if (it != globalToLocal.end())
        localFile = it->second;
    else
    {
        // Reached when the active file has not referred to the target file before. Opening the
        // active file here may grow the name-space tables, so the new entries are written through
        // the index and not through the reference taken above.
        StreamNameSpace* stream = GetStreamNameSpaceInternal(activeFile);
        if (stream == nullptr || stream->stream == nullptr)
            return;
        stream->stream->AddExternalRef(PathIDToFileIdentifierInternal(globalFile));
        // The count after adding is the new local index, which matches the numbering of
        // PostLoadStreamNameSpace: a file with two externals gives the third the index 3.
        localFile = (int)stream->stream->GetExternalRefs().size();
        m_GlobalToLocalNameSpace[activeFile][globalFile] = localFile;
        m_LocalToGlobalNameSpace[activeFile][localFile] = globalFile;
    }
    local.localSerializedFileIndex = localFile;
    local.localIdentifierInFile = identifier.localIdentifierInFile;
}

// ---------------------------------------------------------------------------------------------
// Reading objects

PersistentManager::ThreadedAwakeData* PersistentManager::CreateThreadActivationQueueEntry(SInt32 instanceID)
{
    Mutex::AutoLock lock(m_IntegrationMutex);
    ThreadedAwakeData data;
    data.instanceID = instanceID;
    m_ThreadedObjectActivationQueue.push_back(data);
    auto it = std::prev(m_ThreadedObjectActivationQueue.end());
    // The map holds iterators into the queue, and the caller keeps a pointer to the entry. Both
    // rely on queue entries staying in place while others are added or removed. If the id is
    // queued twice, the map points to the newer entry.
    m_ThreadedObjectActivationMap[instanceID] = it;
    return &*it;
}

Object* PersistentManager::GetFromActivationQueue(SInt32 instanceID)
{
    Mutex::AutoLock lock(m_IntegrationMutex);
    auto it = m_ThreadedObjectActivationMap.find(instanceID);
    // Null can mean that the id is not queued or that its object has not been produced yet.
    return it == m_ThreadedObjectActivationMap.end() ? nullptr : it->second->object;
}

bool PersistentManager::FindInActivationQueue(SInt32 instanceID)
{
    Mutex::AutoLock lock(m_IntegrationMutex);
    // The second set keeps the ids read on demand during the current batch, so they still count as
    // found after integration has taken them off the queue. The batch loaders clear it when they
    // finish.
    return m_ThreadedObjectActivationMap.count(instanceID) != 0 || m_OnDemandThreadLoadedObjects.count(instanceID) != 0;
}

bool PersistentManager::IsLoadedOrQueued(SInt32 instanceID)
{
    // The queue is checked before the object table. LoadFromActivationQueue and
    // IntegrateThreadedObjects take an entry off the queue and register its object under one lock,
    // so an id they have just removed is found by the second test. In the reverse order an object
    // integrated between the two tests could be missed and read twice.
    return FindInActivationQueue(instanceID) || Object::IDToPointerThreadSafe(instanceID) != nullptr;
}

void PersistentManager::CheckInstanceIDsLoaded(SInt32* instanceIDs, int count)
{
    {
        Mutex::AutoLock lock(m_IntegrationMutex);
        // Overwrites the caller's array: an id that is already queued becomes 0, which the batch
        // loaders skip.
        for (int i = 0; i < count; i++)
            if (m_ThreadedObjectActivationMap.count(instanceIDs[i]))
                instanceIDs[i] = 0;
    }
    // The integration mutex has been released by now, so the object creation lock is not taken
    // while it is held.
    LockObjectCreation();
    Object::CheckInstanceIDsLoaded(instanceIDs, count);
    UnlockObjectCreation();
}

bool PersistentManager::HasThreadedObjectsToIntegrate()
{
    Mutex::AutoLock lock(m_IntegrationMutex);
    return !m_ThreadedObjectActivationQueue.empty();
}

Object* PersistentManager::LoadFromActivationQueue(SInt32 instanceID, bool* stillBeingRead)
{
    *stillBeingRead = false;
    m_IntegrationMutex.Lock();
    auto it = m_ThreadedObjectActivationMap.find(instanceID);
    if (it == m_ThreadedObjectActivationMap.end())
    {
        m_IntegrationMutex.Unlock();
        return nullptr;
    }
    // An incomplete entry must stay queued, because ReadAndActivateObjectThreaded still writes
    // through its pointer to it. The flag lets the caller tell this null from an id that is not
    // queued.
    if (!it->second->completed)
    {
        ErrorString("Internal thread activation error. Activating object that has not been fully thread loaded.");
        *stillBeingRead = true;
        m_IntegrationMutex.Unlock();
        return nullptr;
    }
    Object* object = it->second->object;
    m_ThreadedObjectActivationQueue.erase(it->second);
    m_ThreadedObjectActivationMap.erase(it);
    // Registered before the mutex is released, so no other thread sees the id missing from both
    // the queue and the object table.
    if (object)
        Object::RegisterInstanceID(object);
    m_IntegrationMutex.Unlock();
    // Runs without the integration mutex, because awaking may load further objects and needs the
    // queue for that.
    if (object)
        object->AwakeFromLoad(kAwakeFromLoadThreaded);
    return object;
}

Object* PersistentManager::ReadObject(SInt32 instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    bool stillBeingRead = false;
    // An object that the loading thread has finished is integrated now, ahead of its turn, instead
    // of being read a second time.
    if (Object* queued = LoadFromActivationQueue(instanceID, &stillBeingRead))
        return queued;
    // The loading thread is still reading this object further up its own stack (a reference back
    // to it, resolved while it is read). A second copy would take its id and the threaded one would
    // be lost at integration, so the reference stays empty until the object is integrated.
    if (stillBeingRead)
        return nullptr;

    SerializedObjectIdentifier identifier;
    SerializedFile* file = GetSerializedFileOfInstanceInternal(instanceID, identifier);
    if (file == nullptr)
        return nullptr;

    Object* object = nullptr;
    TypeTree* typeTree = nullptr;
    bool didChange = false;
    // References in the object's fields are resolved against the file on top of this stack. Nested
    // reads push their own file, so each push needs its pop before control returns to the outer
    // read.
    PushActiveFileInternal(identifier.serializedFileIndex);
    // Ids from the preallocated range are read as not persistent: their link to the file ends when
    // the range is closed.
    file->ReadObject(identifier.localIdentifierInFile, instanceID, kCreateObjectDefault,
                     !m_Remapper->IsInPreallocatedRange(instanceID), &typeTree, &didChange, &object);
    PopActiveFileInternal();
    // Awakes after the active file has been popped, so a local reference resolved while awaking
    // does not use this file. m_Mutex is still held.
    if (object)
        AwakeFromLoadQueue::PersistentManagerAwakeSingleObject(*object, typeTree, kDidLoadFromDisk, didChange);
    return object;
}

bool PersistentManager::ReloadFromDisk(Object* object)
{
    Mutex::AutoLock lock(m_Mutex);
    SerializedObjectIdentifier identifier;
    // The lookup needs the object's instance id, so the null test has to come first.
    if (object == nullptr || !m_Remapper->InstanceIDToSerializedObjectIdentifier(object->GetInstanceID(), identifier))
    {
        ErrorString("Trying to reload asset from disk that is not stored on disk");
        return false;
    }
    StreamNameSpace* stream =
        identifier.serializedFileIndex == -1 ? nullptr : GetStreamNameSpaceInternal(identifier.serializedFileIndex);
    if (stream == nullptr || stream->stream == nullptr)
    {
        ErrorString("Trying to reload asset but can't find object on disk");
        return false;
    }
    TypeTree* typeTree = nullptr;
    bool didChange = false;
    PushActiveFileInternal(identifier.serializedFileIndex);
    // The object pointer goes in already set, unlike in ReadObject where it starts as null, so the
    // call receives the live object with its present id.
    stream->stream->ReadObject(identifier.localIdentifierInFile, object->GetInstanceID(), kCreateObjectDefault, true,
                               &typeTree, &didChange, &object);
    PopActiveFileInternal();
    object->AwakeFromLoad(kDidLoadFromDisk);
    return true;
}

bool PersistentManager::IsObjectAvailable(SInt32 instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    // A queued object counts as available even though it is not registered yet, and no file has to
    // be opened to answer.
    if (FindInActivationQueue(instanceID))
        return true;
    SerializedObjectIdentifier identifier;
    SerializedFile* file = GetSerializedFileOfInstanceInternal(instanceID, identifier);
    if (file == nullptr || !file->IsAvailable(identifier.localIdentifierInFile))
        return false;
    // A stored object whose class is unknown or abstract cannot be created, so it is reported as
    // not available although the file holds its data.
    Object::RTTI* rtti = Object::ClassIDToRTTI(file->GetClassID(identifier.localIdentifierInFile));
    return rtti != nullptr && !rtti->isAbstract;
}

void PersistentManager::ReadAndActivateObjectThreaded(SInt32 instanceID, const SerializedObjectIdentifier& identifier,
                                                      SerializedFile& file, bool isPersistent, bool onDemand)
{
    // The entry is used through this pointer until the end of the method. That works because
    // LoadFromActivationQueue and IntegrateThreadedObjects leave incomplete entries in the queue.
    ThreadedAwakeData* entry = CreateThreadActivationQueueEntry(instanceID);
    if (onDemand)
    {
        Mutex::AutoLock lock(m_IntegrationMutex);
        m_OnDemandThreadLoadedObjects.insert(instanceID);
    }
    // The object is made and queued before its fields are read: a reference back to it from an
    // object its fields read (a screen listing its slots, each naming the screen) then finds it,
    // where an object not yet queued would leave the reference empty.
    Object* object = nullptr;
    const SInt32 pathID = identifier.localIdentifierInFile;
    // For a path id the file does not have, no object is produced here. The entry is still
    // completed at the end, because one that stayed incomplete would stop integration at the head
    // of the queue.
    if (file.IsAvailable(pathID))
    {
        object = Object::Produce(file.GetClassID(pathID), instanceID, kMemBaseObject, kCreateObjectFromLoadingThread);
        Mutex::AutoLock lock(m_IntegrationMutex);
        entry->object = object;
    }
    TypeTree* typeTree = nullptr;
    bool didChange = false;
    // Runs without the integration mutex, since the fields may load other objects that enter the
    // same queue. Those land behind this entry, so the outer object is integrated first.
    file.ReadObject(pathID, instanceID, kCreateObjectFromLoadingThread, isPersistent, &typeTree, &didChange, &object);
    {
        Mutex::AutoLock lock(m_IntegrationMutex);
        entry->object = object;
        entry->typeTree = typeTree;
        entry->didTypeTreeChange = didChange;
    }
    if (object)
        object->AwakeFromLoadThreaded();
    // Set last, after the threaded awake: once completed is true, another thread may take the
    // entry off the queue and awake the object. The entry must not be touched after this lock is
    // released.
    Mutex::AutoLock lock(m_IntegrationMutex);
    entry->completed = true;
}

Object* PersistentManager::ReadObjectThreaded(SInt32 instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    {
        // An object already queued is returned even if its fields are still being read, which is
        // how a reference back to an object under construction is resolved without reading it
        // again.
        Mutex::AutoLock integrationLock(m_IntegrationMutex);
        auto it = m_ThreadedObjectActivationMap.find(instanceID);
        if (it != m_ThreadedObjectActivationMap.end())
            return it->second->object;
    }
    SerializedObjectIdentifier identifier;
    SerializedFile* file = GetSerializedFileOfInstanceInternal(instanceID, identifier);
    if (file == nullptr)
        return nullptr;
    PushActiveFileInternal(identifier.serializedFileIndex);
    // Marked as on demand, so the batch loader running above this call does not read the object
    // again when it reaches the same id.
    ReadAndActivateObjectThreaded(instanceID, identifier, *file, !m_Remapper->IsInPreallocatedRange(instanceID), true);
    PopActiveFileInternal();
    return GetFromActivationQueue(instanceID);
}

void PersistentManager::LoadObjectsThreaded(SInt32* instanceIDs, int count, LoadProgress* progress)
{
    if (count <= 0)
        return;
    Mutex::AutoLock lock(m_Mutex);
    // Works on a copy, because CheckInstanceIDsLoaded overwrites ids with 0 and the caller's array
    // must stay unchanged.
    std::vector<SInt32> ids(instanceIDs, instanceIDs + count);
    CheckInstanceIDsLoaded(ids.data(), count);
    for (SInt32 id : ids)
    {
        SerializedObjectIdentifier identifier;
        SerializedFile* file = nullptr;
        // Tested again for each id, since an object read earlier in this loop may have pulled this
        // one in through a reference.
        if (id != 0 && !IsLoadedOrQueued(id))
            file = GetSerializedFileOfInstanceInternal(id, identifier);
        if (file != nullptr)
        {
            PushActiveFileInternal(identifier.serializedFileIndex);
            ReadAndActivateObjectThreaded(id, identifier, *file, true, false);
            PopActiveFileInternal();
        }
        // Skipped and missing objects count as well, so the progress reaches its total.
        if (progress)
            progress->ItemProcessed();
    }
    Mutex::AutoLock integrationLock(m_IntegrationMutex);
    m_OnDemandThreadLoadedObjects.clear();
}

void PersistentManager::LoadFileCompletelyThreaded(const std::string& path, SInt32* fileIDs, SInt32* instanceIDs,
                                                   int count, bool preallocateIDs, LoadProgress* progress)
{
    Mutex::AutoLock lock(m_Mutex);
    int fileIndex = InsertPathNameInternal(path, true);
    StreamNameSpace* stream = GetStreamNameSpaceInternal(fileIndex);
    if (stream == nullptr || stream->stream == nullptr)
        return;
    // The file is allocated on its own, so this reference survives growth of the stream table
    // during the load, while the stream pointer may not. The file has to stay open until the
    // method ends.
    SerializedFile& file = *stream->stream;

    std::vector<SInt32> allFileIDs, allInstanceIDs;
    // A count of -1 asks for the whole file. The ids then go into local arrays, the pointers
    // passed in are ignored, and the total grows by the number of objects found.
    if (count == -1)
    {
        file.GetAllFileIDs(&allFileIDs);
        count = (int)allFileIDs.size();
        if (progress)
            progress->totalItems += (float)count;
        allInstanceIDs.resize(allFileIDs.size());
        fileIDs = allFileIDs.data();
        instanceIDs = allInstanceIDs.data();
    }

    if (preallocateIDs)
    {
        SInt32 highest = 0;
        // Computed in 64 bits so that the test itself cannot overflow. With a highest id of 10000
        // and a path id of 2000000000, the range would end at 4000010002, so it is refused.
        for (int i = 0; i < count; i++)
            highest = std::max(highest, fileIDs[i]);
        // A range that would run past the largest instance id (path ids of a damaged file) is not
        // opened: the objects then get ordinary ids.
        if ((long long)m_Remapper->m_HighestMemoryID + 2 + 2 * (long long)highest > (long long)INT32_MAX - 2)
            preallocateIDs = false;
    }
    if (preallocateIDs)
    {
        SInt32 highest = 0;
        for (int i = 0; i < count; i++)
            highest = std::max(highest, fileIDs[i]);
        // If the highest id is 10000 and the file's largest path id is 5, the range runs from
        // 10002 to 10012 and the next ordinary id is 10014. The fields must be set before the loop
        // below, because GetOrGenerateMemoryID reads them.
        m_Remapper->m_ActivePreallocatedIDBase = m_Remapper->m_HighestMemoryID + 2;
        m_Remapper->m_ActivePreallocatedIDEnd = m_Remapper->m_ActivePreallocatedIDBase + highest * 2;
        m_Remapper->m_HighestMemoryID = m_Remapper->m_ActivePreallocatedIDEnd;
        m_Remapper->m_PreallocatedFileIndex = fileIndex;
        // Path ids below 1 have no place in the range (damaged files): they are skipped.
        for (int i = 0; i < count; i++)
            instanceIDs[i] = fileIDs[i] > 0 ? m_Remapper->GetOrGenerateMemoryID(fileIndex, fileIDs[i]) : 0;
    }
    else
    {
        // Ordinary ids may belong to objects that are already in memory, so the check afterwards
        // turns those that are queued into 0. It writes into the caller's array when one was
        // passed.
        for (int i = 0; i < count; i++)
            instanceIDs[i] = m_Remapper->GetOrGenerateMemoryID(fileIndex, fileIDs[i]);
        CheckInstanceIDsLoaded(instanceIDs, count);
    }

    PushActiveFileInternal(fileIndex);
    for (int i = 0; i < count; i++)
    {
        SInt32 id = instanceIDs[i];
        // Covers objects that an earlier one in this loop loaded on demand and, with a
        // preallocated range, objects that kept the id of an earlier load.
        if (id != 0 && !IsLoadedOrQueued(id))
            ReadAndActivateObjectThreaded(id, SerializedObjectIdentifier(fileIndex, fileIDs[i]), file, !preallocateIDs,
                                          false);
        if (progress)
            progress->ItemProcessed();
    }
    PopActiveFileInternal();
    {
        Mutex::AutoLock integrationLock(m_IntegrationMutex);
        m_OnDemandThreadLoadedObjects.clear();
    }
    // Closes the range now that the file's references have been resolved. Left open, it would keep
    // turning this file's path ids into arithmetic ids, and its own ids would still lead back to
    // the file.
    if (preallocateIDs)
    {
        m_Remapper->m_ActivePreallocatedIDBase = 0;
        m_Remapper->m_ActivePreallocatedIDEnd = 0;
        m_Remapper->m_PreallocatedFileIndex = -1;
    }
}

void PersistentManager::IntegrateThreadedObjects(float timeLimit)
{
    // Does not wait: if the loading thread holds the mutex, the call returns and a later one
    // continues. The flag is tested again under the lock, because it may have changed in between.
    if (!m_AllowIntegrateThreadedObjectsWithTimeout || !m_IntegrationMutex.TryLock())
        return;
    if (m_ThreadedObjectActivationQueue.empty() || !m_AllowIntegrateThreadedObjectsWithTimeout)
    {
        m_IntegrationMutex.Unlock();
        return;
    }
    double start = m_TimeFunction();
    while (true)
    {
        ThreadedAwakeData& head = m_ThreadedObjectActivationQueue.front();
        // Objects are integrated strictly in queue order, so an unfinished head stops the call
        // even if later entries are ready.
        if (!head.completed)
        {
            ErrorString("Stalling Integration because ThreadAwake for object is not completed");
            m_IntegrationMutex.Unlock();
            return;
        }
        Object* object = head.object;
        // If the same id was queued again, the map already points to the newer entry. That mapping
        // has to survive, so it is erased just when it refers to this head.
        auto mapped = m_ThreadedObjectActivationMap.find(head.instanceID);
        if (mapped != m_ThreadedObjectActivationMap.end() && &*mapped->second == &head)
            m_ThreadedObjectActivationMap.erase(mapped);
        // Destroys the entry that head refers to, which is why the object pointer was copied out
        // before.
        m_ThreadedObjectActivationQueue.pop_front();
        if (object)
            Object::RegisterInstanceID(object);
        // Awaking may read further objects, so it runs without the integration mutex.
        m_IntegrationMutex.Unlock();
        if (object)
            object->AwakeFromLoad(kAwakeFromLoadThreaded);

        if (!m_AllowIntegrateThreadedObjectsWithTimeout || !m_IntegrationMutex.TryLock())
            return;
        // The time is checked after an object has been awoken, so a call that gets this far
        // integrates at least one, even with a limit of 0. With a limit of 0.01 it stops after the
        // first object that ends more than 10 ms after the start.
        if (m_ThreadedObjectActivationQueue.empty() || m_TimeFunction() - start > (double)timeLimit)
        {
            m_IntegrationMutex.Unlock();
            return;
        }
    }
}

void PersistentManager::AllowIntegrationWithTimeoutAndWait()
{
    {
        // For the loading thread: another thread has to call IntegrateThreadedObjects to empty the
        // queue. The caller must not hold m_Mutex, since awaking an object may read others, which
        // would then wait for it.
        Mutex::AutoLock lock(m_IntegrationMutex);
        m_AllowIntegrateThreadedObjectsWithTimeout = true;
        m_ThreadAwaitsIntegration = true;
    }
    while (true)
    {
        {
            Mutex::AutoLock lock(m_IntegrationMutex);
            // An empty queue means that the entries have been taken out. The last object leaves
            // the queue before its AwakeFromLoad runs, so that call may still be in progress.
            if (m_ThreadedObjectActivationQueue.empty())
            {
                m_ThreadAwaitsIntegration = false;
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    m_AllowIntegrateThreadedObjectsWithTimeout = false;
}

bool PersistentManager::ThreadAwaitsIntegration()
{
    Mutex::AutoLock lock(m_IntegrationMutex);
    // The wait flag stays set until the waiting thread next polls, up to about 100 ms after the
    // queue has emptied, so the queue is tested as well.
    return m_ThreadAwaitsIntegration && !m_ThreadedObjectActivationQueue.empty();
}

void PersistentManager::PrepareAllThreadedObjectsStep1(AwakeFromLoadQueue& queue)
{
    // Call this once the threaded load has finished. Entries are taken without a look at
    // completed, and a read still in progress would be left with a pointer to a cleared entry.
    Mutex::AutoLock lock(m_IntegrationMutex);
    queue.Reserve((unsigned)m_ThreadedObjectActivationQueue.size());
    for (ThreadedAwakeData& data : m_ThreadedObjectActivationQueue)
        if (data.object)
            queue.Add(*data.object, data.typeTree, data.didTypeTreeChange);
    m_ThreadedObjectActivationQueue.clear();
    m_ThreadedObjectActivationMap.clear();
}

void PersistentManager::IntegrateAllThreadedObjectsStep2(AwakeFromLoadQueue& queue)
{
    // Awakes and nothing more. Registering the instance ids is a separate call on the queue, made
    // before awaking, as IntegrateAllThreadedObjects shows.
    queue.PersistentManagerAwakeFromLoad(kAwakeFromLoadThreaded);
}

void PersistentManager::IntegrateAllThreadedObjects()
{
    AwakeFromLoadQueue queue(kMemTempAlloc);
    PrepareAllThreadedObjectsStep1(queue);
    // The ids of the whole batch are registered before the first object is awoken, so an object
    // can find the others by id whatever their order. There is no time limit here.
    queue.RegisterObjectInstanceIDs();
    queue.PersistentManagerAwakeFromLoad(kAwakeFromLoadThreaded);
}

// ---------------------------------------------------------------------------------------------
// PathNamePersistentManager

PathNamePersistentManager::PathNamePersistentManager(int cacheCount) : PersistentManager(cacheCount) {}

int PathNamePersistentManager::InsertPathNameInternal(const std::string& path, bool create)
{
    // Paths that differ just in ASCII case share an index. The spelling of the first insertion is
    // kept in m_IndexToPath and is what later opens the file.
    std::string key = ToLowerASCII(path);
    auto it = m_PathToIndex.find(key);
    if (it != m_PathToIndex.end())
        return it->second;
    if (!create)
        return -1;
    // The new index must equal the one AddStream gives the new slot, so the path list and the
    // stream tables have to grow together, one entry at a time.
    int index = (int)m_IndexToPath.size();
    m_IndexToPath.push_back(path);
    m_PathToIndex.insert(std::make_pair(key, index));
    AddStream();
    return index;
}

int PathNamePersistentManager::InsertFileIdentifierInternal(const FileIdentifier& identifier, bool create)
{
    // Just the path name decides the index; whatever else the identifier carries is ignored here,
    // and PathIDToFileIdentifierInternal fills in nothing but the path.
    return InsertPathNameInternal(identifier.pathName, create);
}

std::string PathNamePersistentManager::PathIDToPathNameInternal(int fileIndex)
{
    // An index without a path gives an empty string, which GetStreamNameSpaceInternal takes as
    // nothing to open.
    if (fileIndex < 0 || fileIndex >= (int)m_IndexToPath.size())
        return std::string();
    return m_IndexToPath[fileIndex];
}

FileIdentifier PathNamePersistentManager::PathIDToFileIdentifierInternal(int fileIndex)
{
    FileIdentifier identifier;
    identifier.pathName = PathIDToPathNameInternal(fileIndex);
    return identifier;
}

// ---------------------------------------------------------------------------------------------
// Global instance

void InitPathNamePersistentManager()
{
    if (gPersistentManager != nullptr)
        return;
    // The argument is the cache count that GetStreamNameSpaceInternal passes to InitializeRead for
    // files on disk. The hooks are installed after the manager exists, and a second call changes
    // nothing.
    gPersistentManager = KESTO_NEW(PathNamePersistentManager, kMemManager)(2);
    SetPersistentManagerHooks(&gHooks);
}

void CleanupPersistentManager()
{
    if (gPersistentManager == nullptr)
        return;
    // The hooks are withdrawn first, so objects no longer reach the manager through them while it
    // is being destroyed.
    SetPersistentManagerHooks(nullptr);
    KESTO_DELETE(gPersistentManager, kMemManager);
}

PersistentManager& GetPersistentManager()
{
    // Needs InitPathNamePersistentManager to have run, as there is no null test. Code that may run
    // without a manager uses GetPersistentManagerPtr.
    return *gPersistentManager;
}

PersistentManager* GetPersistentManagerPtr()
{
    return gPersistentManager;
}

void LocalSerializedObjectIdentifierToInstanceID(const LocalSerializedObjectIdentifier& local, SInt32& instanceID)
{
    instanceID = 0;
    if (gPersistentManager == nullptr)
        return;
    // The Internal method takes no lock, so it is taken here. On a thread that is already reading
    // an object this is a nested lock of the same mutex.
    gPersistentManager->Lock();
    gPersistentManager->LocalSerializedObjectIdentifierToInstanceIDInternal(local, instanceID);
    gPersistentManager->Unlock();
}

void InstanceIDToLocalSerializedObjectIdentifier(SInt32 instanceID, LocalSerializedObjectIdentifier& local)
{
    // Without a manager the result is a default identifier. With one, writing a reference may add
    // an external file to the active file, so this call can change that file and not just look
    // something up.
    local = LocalSerializedObjectIdentifier();
    if (gPersistentManager == nullptr)
        return;
    gPersistentManager->Lock();
    gPersistentManager->InstanceIDToLocalSerializedObjectIdentifierInternal(instanceID, local);
    gPersistentManager->Unlock();
}
