#pragma once
// The single owner of the mapping between objects in memory and objects in files. Every file the
// program hears of gets a global file index for the process's lifetime; every (file index, path
// id) gets an instance id the first time anybody asks for it. Files open lazily, references inside
// them are translated to instance ids and back, and objects are read on the main thread or on the
// loading thread (integrated later on the main thread).
#include <atomic>
#include <deque>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Serialize/SerializationMetaFlags.h"
#include "Runtime/Serialize/SerializeTypes.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Threads/Mutex.h"

class Object;
class TypeTree;
class AwakeFromLoadQueue;

struct SerializedObjectIdentifier
{
    SInt32 serializedFileIndex = -1;
    SInt32 localIdentifierInFile = 0;

    SerializedObjectIdentifier() = default;
    SerializedObjectIdentifier(SInt32 file, SInt32 pathID) : serializedFileIndex(file), localIdentifierInFile(pathID) {}
    bool operator<(const SerializedObjectIdentifier& o) const
    {
        if (serializedFileIndex != o.serializedFileIndex)
            return serializedFileIndex < o.serializedFileIndex;
        return localIdentifierInFile < o.localIdentifierInFile;
    }
    bool operator==(const SerializedObjectIdentifier& o) const
    {
        return serializedFileIndex == o.serializedFileIndex && localIdentifierInFile == o.localIdentifierInFile;
    }
};

// Instance ids of file objects: positive even numbers in order of first request.
class Remapper
{
public:
    SInt32 GetOrGenerateMemoryID(SInt32 fileIndex, SInt32 pathID);
    bool InstanceIDToSerializedObjectIdentifier(SInt32 instanceID, SerializedObjectIdentifier& identifier) const;
    void Remove(SInt32 instanceID);
    void RemoveCompletePathID(SInt32 fileIndex, std::vector<SInt32>& removedIDs);
    void GetAllLoadedObjectsAtPath(SInt32 fileIndex, std::set<SInt32>* ids) const;
    bool IsInPreallocatedRange(SInt32 instanceID) const
    {
        return m_PreallocatedFileIndex != -1 && instanceID >= m_ActivePreallocatedIDBase &&
               instanceID <= m_ActivePreallocatedIDEnd;
    }

    std::map<SerializedObjectIdentifier, SInt32> m_SerializedObjectToInstanceID;
    std::map<SInt32, SerializedObjectIdentifier> m_InstanceIDToSerializedObject;
    SInt32 m_HighestMemoryID = 0;
    SInt32 m_ActivePreallocatedIDBase = 0;
    SInt32 m_ActivePreallocatedIDEnd = 0;
    SInt32 m_PreallocatedFileIndex = -1;
};

struct StreamNameSpace
{
    SerializedFile* stream = nullptr;
    SInt32 highestID = 0;
};

// Progress of a loading batch: one step per requested object, read or skipped.
struct LoadProgress
{
    float* progressValue = nullptr;
    float scale = 1.0f;
    float totalItems = 0.0f;
    float processedItems = 0.0f;

    void ItemProcessed();
};

enum UnpersistMode
{
    kDontDestroyFromFile = 0,
    kDestroyFromFile = 1,
};

class PersistentManager
{
public:
    struct ThreadedAwakeData
    {
        SInt32 instanceID = 0;
        TypeTree* typeTree = nullptr;
        Object* object = nullptr;
        bool didTypeTreeChange = false;
        bool completed = false;
    };

    PersistentManager(int cacheCount);
    virtual ~PersistentManager();
    PersistentManager(const PersistentManager&) = delete;
    PersistentManager& operator=(const PersistentManager&) = delete;

    virtual int InsertFileIdentifierInternal(const FileIdentifier& identifier, bool create) = 0;
    virtual int InsertPathNameInternal(const std::string& path, bool create) = 0;
    virtual std::string PathIDToPathNameInternal(int fileIndex) = 0;
    virtual FileIdentifier PathIDToFileIdentifierInternal(int fileIndex) = 0;

    void Lock() { m_Mutex.Lock(); }
    void Unlock() { m_Mutex.Unlock(); }

    void DoneLoadingManagers();

    // Paths and files.
    StreamNameSpace* GetStreamNameSpaceInternal(int fileIndex);
    SerializedFile* GetSerializedFileInternal(const std::string& path);
    bool IsStreamLoaded(const std::string& path);
    void SetPathRemap(const std::string& path, const std::string& replacement);
    std::string RemapToAbsolutePath(const std::string& path);
    static bool IsPathBuiltinResourceFile(const std::string& path);
    // Opens a file held in memory as blocks of blockSize bytes (the web streams' block size unless
    // the caller's blocks are smaller).
    bool LoadMemoryBlockStream(const std::string& path, UInt8** blocks, int readOffset, int fileLength,
                               const char* name = nullptr, size_t blockSize = kMemorySerializedFileBlockSize);
    bool UnloadStream(const std::string& path);
    void UnloadNonDirtyStreams();
    bool HasMemoryOrCachedSerializedFile(const std::string& path);

    // Identifiers.
    SInt32 GetInstanceIDFromPathAndFileID(const std::string& path, SInt32 pathID);
    int GetClassIDFromPathAndFileID(const std::string& path, SInt32 pathID);
    bool RemoveObjectsFromPath(const std::string& path);
    void GetLoadedInstanceIDsAtPath(const std::string& path, std::set<SInt32>* ids);
    void MakeObjectUnpersistent(SInt32 instanceID, UnpersistMode mode);
    bool InstanceIDToSerializedObjectIdentifier(SInt32 instanceID, SerializedObjectIdentifier& identifier);
    std::string GetPathName(SInt32 instanceID);
    SInt32 GetHighestGeneratedID();

    // Translations against the file on top of the active stack (called with the lock held).
    void LocalSerializedObjectIdentifierToInstanceIDInternal(const LocalSerializedObjectIdentifier& local,
                                                             SInt32& instanceID);
    void InstanceIDToLocalSerializedObjectIdentifierInternal(SInt32 instanceID, LocalSerializedObjectIdentifier& local);
    void PushActiveFileInternal(int fileIndex) { m_ActiveNameSpace.push_back(fileIndex); }
    void PopActiveFileInternal() { m_ActiveNameSpace.pop_back(); }

    // Writing support: gives a known path an empty, writable file whose external references grow
    // as references to other files are written (called with the lock held).
    SerializedFile* CreateEmptyStreamForWritingInternal(int fileIndex);

    // Reading on the main thread.
    Object* ReadObject(SInt32 instanceID);
    bool ReloadFromDisk(Object* object);
    bool IsObjectAvailable(SInt32 instanceID);
    void IntegrateThreadedObjects(float timeLimit);
    void IntegrateAllThreadedObjects();
    bool HasThreadedObjectsToIntegrate();

    // Reading on the loading thread.
    Object* ReadObjectThreaded(SInt32 instanceID);
    void LoadObjectsThreaded(SInt32* instanceIDs, int count, LoadProgress* progress);
    void LoadFileCompletelyThreaded(const std::string& path, SInt32* fileIDs, SInt32* instanceIDs, int count,
                                    bool preallocateIDs, LoadProgress* progress);
    void AllowIntegrationWithTimeoutAndWait();
    // Whether a thread waits in AllowIntegrationWithTimeoutAndWait for objects that the main
    // thread's steps have still to integrate.
    bool ThreadAwaitsIntegration();
    void PrepareAllThreadedObjectsStep1(AwakeFromLoadQueue& queue);
    void IntegrateAllThreadedObjectsStep2(AwakeFromLoadQueue& queue);

    // Queue helpers (each under the integration mutex).
    ThreadedAwakeData* CreateThreadActivationQueueEntry(SInt32 instanceID);
    Object* GetFromActivationQueue(SInt32 instanceID);
    bool FindInActivationQueue(SInt32 instanceID);
    // Whether the object is in memory or queued for integration. The threaded loads ask it for each
    // object just before reading it: reading an earlier object may have loaded this one (through a
    // reference resolved on the way), and a second copy would be lost when integrated.
    bool IsLoadedOrQueued(SInt32 instanceID);
    void CheckInstanceIDsLoaded(SInt32* instanceIDs, int count);

    // The clock of the integration budget, in seconds (tests install their own).
    typedef double (*TimeFunction)();
    void SetTimeFunction(TimeFunction function) { m_TimeFunction = function; }

protected:
    void AddStream();
    void PostLoadStreamNameSpace(StreamNameSpace& stream, int fileIndex);
    void CloseStreamInternal(int fileIndex);
    // Takes a completed threaded read out of the queue, registered and awakened; null when there is
    // none, with `stillBeingRead` set when the id's read has not finished.
    Object* LoadFromActivationQueue(SInt32 instanceID, bool* stillBeingRead);
    void ReadAndActivateObjectThreaded(SInt32 instanceID, const SerializedObjectIdentifier& identifier,
                                       SerializedFile& file, bool isPersistent, bool onDemand);
    bool DestroyFromFileInternal(SInt32 instanceID);
    // The opened file an instance id is stored in, its place written to `identifier`; null when
    // the id is stored in no file or its file cannot be opened.
    SerializedFile* GetSerializedFileOfInstanceInternal(SInt32 instanceID, SerializedObjectIdentifier& identifier);

    // A deque: streams handed out by pointer stay put while new paths add streams.
    std::deque<StreamNameSpace> m_Streams;
    std::vector<std::map<int, int>> m_GlobalToLocalNameSpace;
    std::vector<std::map<int, int>> m_LocalToGlobalNameSpace;
    Remapper* m_Remapper;
    std::vector<std::pair<std::string, std::string>> m_PathRemap;
    int m_CacheCount;
    std::vector<int> m_ActiveNameSpace;
    std::set<std::string> m_MemoryLoadedOrCachedPaths;
    Mutex m_MemoryLoadedOrCachedPathsMutex;
    Mutex m_Mutex;

    Mutex m_IntegrationMutex;
    std::atomic<bool> m_AllowIntegrateThreadedObjectsWithTimeout;
    // Set while a thread waits in AllowIntegrationWithTimeoutAndWait (under the integration mutex).
    bool m_ThreadAwaitsIntegration = false;
    std::list<ThreadedAwakeData> m_ThreadedObjectActivationQueue;
    std::map<SInt32, std::list<ThreadedAwakeData>::iterator> m_ThreadedObjectActivationMap;
    std::set<SInt32> m_OnDemandThreadLoadedObjects;
    TimeFunction m_TimeFunction;
};

// Keys files by path name, compared ignoring the case of ASCII letters.
class PathNamePersistentManager : public PersistentManager
{
public:
    explicit PathNamePersistentManager(int cacheCount);

    int InsertFileIdentifierInternal(const FileIdentifier& identifier, bool create) override;
    int InsertPathNameInternal(const std::string& path, bool create) override;
    std::string PathIDToPathNameInternal(int fileIndex) override;
    FileIdentifier PathIDToFileIdentifierInternal(int fileIndex) override;

private:
    std::map<std::string, int> m_PathToIndex; // lower-cased path -> file index
    std::vector<std::string> m_IndexToPath;   // spelling first given
};

// The process-wide manager; creating it installs the object registry's loading hooks.
void InitPathNamePersistentManager();
void CleanupPersistentManager();
PersistentManager& GetPersistentManager();
PersistentManager* GetPersistentManagerPtr();

// Reference translations for the transfer functions, against the file being read or written.
void LocalSerializedObjectIdentifierToInstanceID(const LocalSerializedObjectIdentifier& local, SInt32& instanceID);
void InstanceIDToLocalSerializedObjectIdentifier(SInt32 instanceID, LocalSerializedObjectIdentifier& local);
