// The persistent manager end to end: files written by the project's writer (and hand-assembled
// bytes) read back through instance ids, references across files, threaded loading and
// integration.
#include "tests/Runtime/Serialize/SerializeTestSupport.h"

#include <thread>

#include "Runtime/Serialize/AwakeFromLoadQueue.h"

namespace
{
// Creates the object through the class registry, as loading does. The cast is unchecked and relies
// on T::kClassID being registered for T itself.
template <class T> T* ProduceTestObject()
{
    return static_cast<T*>(Object::Produce(T::kClassID));
}

// Counts awake records of one mode. In these tests -1 appears for objects read on a loading thread
// and 3 for those integrated or taken out of the queue on the main thread. The lock is needed
// because a loader may still add records while the main thread counts.
int CountAwakes(int mode)
{
    std::lock_guard<std::mutex> lock(GetSerializeTestAwakeLogMutex());
    int n = 0;
    for (const SerializeTestAwakeRecord& r : GetSerializeTestAwakeLog())
        n += r.mode == mode;
    return n;
}
} // namespace

class PersistentManagerFiles : public PersistentManagerTest
{
protected:
    // File A: asset A (path 1) referring to B (path 2, same file) and C (path 1 of file C).
    void WriteAcceptanceFiles()
    {
        // The references are made from instance ids of files that do not exist yet, which works
        // because an id stands for a path and a path id, not for loaded data. Those ids belong to
        // the current manager, so tests call FreshManager before reading the files back.
        m_PathA = m_Folder.File("a.assets");
        m_PathC = m_Folder.File("c.assets");
        PersistentManager& pm = GetPersistentManager();
        SerializeTestAsset* a = ProduceTestObject<SerializeTestAsset>();
        SerializeTestAsset* b = ProduceTestObject<SerializeTestAsset>();
        SerializeTestAsset* c = ProduceTestObject<SerializeTestAsset>();
        a->m_Value = 41;
        a->m_Name = "object A";
        a->m_First = PPtr<Object>::FromInstanceID(pm.GetInstanceIDFromPathAndFileID(m_PathA, 2));
        a->m_Second = PPtr<Object>::FromInstanceID(pm.GetInstanceIDFromPathAndFileID(m_PathC, 1));
        b->m_Value = 42;
        c->m_Value = 43;
        ASSERT_TRUE(SerializedFileWriter::WriteObjectsToFile(m_PathA, {{1, a}, {2, b}}));
        ASSERT_TRUE(SerializedFileWriter::WriteObjectsToFile(m_PathC, {{1, c}}));
        // The originals must be gone, so that what a test finds later can only come from the
        // files.
        DestroySingleObject(a);
        DestroySingleObject(b);
        DestroySingleObject(c);
    }

    // Components at path ids 1, 3 and 5, each holding its path id as its value.
    static void WriteComponentsAtPathIDs135(const std::string& path)
    {
        std::vector<SerializedFileWriter::ObjectData> objects;
        for (SInt32 pathID : {1, 3, 5})
        {
            SerializedFileWriter::ObjectData o;
            o.pathID = pathID;
            o.classID = ClassID_SerializeTestComponent;
            // Twelve bytes are the value followed by the file id and path id of m_Target. Left at
            // zero, the target reads as null.
            o.data.resize(12, 0);
            // Sets just the lowest byte of the little-endian value, which is enough for ids below
            // 256.
            o.data[0] = (UInt8)pathID;
            objects.push_back(o);
        }
        ASSERT_TRUE(SerializedFileWriter::WriteBytesToFile(path, SerializedFileWriter::Build(objects, {})));
    }

    std::string m_PathA, m_PathC;
};

// Acceptance 1.
TEST_F(PersistentManagerFiles, ReferencesResolveWithinTheFileAndThroughTheExternalTable)
{
    WriteAcceptanceFiles();
    FreshManager();
    LogCapture log;
    PersistentManager& pm = GetPersistentManager();

    SInt32 idA = pm.GetInstanceIDFromPathAndFileID(m_PathA, 1);
    // Ids start at 2 in a fresh manager, so this also shows that nothing was numbered before.
    EXPECT_EQ(idA, 2);
    SerializeTestAsset* a = dynamic_pptr_cast<SerializeTestAsset*>(PPtr<Object>::FromInstanceID(idA).Resolve());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_Value, 41);
    EXPECT_EQ(a->m_Name, "object A");
    EXPECT_TRUE(a->IsPersistent());
    // One record means that reading A did not load B or C: a reference only gets an id until
    // somebody resolves it.
    ASSERT_EQ(GetSerializeTestAwakeLog().size(), 1u);
    EXPECT_EQ(GetSerializeTestAwakeLog()[0].mode, kDidLoadFromDisk);

    // B was numbered while A was being read, as the next id after A's 2.
    EXPECT_EQ(a->m_First.GetInstanceID(), 4);
    SerializeTestAsset* b = dynamic_pptr_cast<SerializeTestAsset*>(a->m_First.Resolve());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_Value, 42);

    SerializeTestAsset* c = dynamic_pptr_cast<SerializeTestAsset*>(a->m_Second.Resolve());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_Value, 43);
    EXPECT_EQ(pm.GetPathName(c->GetInstanceID()), m_PathC);

    // The reference to C went through file A's external table.
    pm.Lock();
    // The file belongs to the manager and is looked at only between Lock and Unlock.
    SerializedFile* fileA = pm.GetSerializedFileInternal(m_PathA);
    ASSERT_NE(fileA, nullptr);
    // B lies in the same file and needs no entry, so C's file is the only external.
    ASSERT_EQ(fileA->GetExternalRefs().size(), 1u);
    EXPECT_EQ(fileA->GetExternalRefs()[0].pathName, m_PathC);
    pm.Unlock();
    EXPECT_EQ(log.Size(), 0u) << log.All();
}

// Acceptance 2.
TEST_F(PersistentManagerFiles, RejectedHeaderMakesEveryReferenceNull)
{
    std::string path = m_Folder.File("v10.assets");
    ASSERT_TRUE(SerializedFileWriter::WriteBytesToFile(path, FromHex("00000000 00000014 0000000a 00000014 00 000000")));
    LogCapture log;
    PersistentManager& pm = GetPersistentManager();
    // Ids are given out without looking into the file, so they are nonzero even though the file
    // cannot be used. The failure shows only when an object is resolved.
    for (SInt32 pathID : {1, 2, 100})
    {
        SInt32 id = pm.GetInstanceIDFromPathAndFileID(path, pathID);
        EXPECT_NE(id, 0);
        EXPECT_EQ(PPtr<Object>::FromInstanceID(id).Resolve(), nullptr);
        EXPECT_FALSE(pm.IsObjectAvailable(id));
    }
    EXPECT_FALSE(pm.IsStreamLoaded(path));
    // This kind of rejection is silent; a log line here would be a change in behaviour.
    EXPECT_EQ(log.Size(), 0u) << log.All();
}

// Acceptance 3.
TEST_F(PersistentManagerFiles, FileLoadedOnALoadingThreadIsIntegratedInQueueOrder)
{
    std::string path = m_Folder.File("scene.assets");
    {
        SerializeTestBehaviour* behaviour = ProduceTestObject<SerializeTestBehaviour>();
        SerializeTestComponent* component = ProduceTestObject<SerializeTestComponent>();
        SerializeTestAsset* asset = ProduceTestObject<SerializeTestAsset>();
        SerializeTestManager* manager = ProduceTestObject<SerializeTestManager>();
        // Refers to the asset at path id 3, which is written after the component, so the reference
        // points forward in the file.
        component->m_Target =
            PPtr<Object>::FromInstanceID(GetPersistentManager().GetInstanceIDFromPathAndFileID(path, 3));
        ASSERT_TRUE(
            SerializedFileWriter::WriteObjectsToFile(path, {{1, behaviour}, {2, component}, {3, asset}, {4, manager}}));
        for (Object* o : std::vector<Object*>{behaviour, component, asset, manager})
            DestroySingleObject(o);
    }
    FreshManager();
    LogCapture log;
    PersistentManager& pm = GetPersistentManager();
    // Starts outside the valid range, so a final 1.0 proves that the loader reported progress.
    float progressValue = -1;
    LoadProgress progress;
    progress.progressValue = &progressValue;
    // With no id lists and a count of -1 the whole file is read, here all four objects. The loader
    // does not wait for integration, so it can be joined before anything is integrated.
    std::thread loader([&] { pm.LoadFileCompletelyThreaded(path, nullptr, nullptr, -1, false, &progress); });
    loader.join();

    EXPECT_FLOAT_EQ(progressValue, 1.0f);
    EXPECT_TRUE(pm.HasThreadedObjectsToIntegrate());
    EXPECT_EQ(CountAwakes(-1), 4);
    EXPECT_EQ(CountAwakes(3), 0);
    SInt32 componentID = pm.GetInstanceIDFromPathAndFileID(path, 2);
    EXPECT_EQ(Object::IDToPointer(componentID), nullptr); // not registered before integration
    // Available although IDToPointer gives null: the object is known to the manager but waits in
    // the queue.
    EXPECT_TRUE(pm.IsObjectAvailable(componentID));

    // Drops the records of the loading thread, so that the ones checked below come from
    // integration alone.
    GetSerializeTestAwakeLog().clear();
    pm.IntegrateAllThreadedObjects();
    EXPECT_FALSE(pm.HasThreadedObjectsToIntegrate());
    std::vector<int> classes;
    for (const SerializeTestAwakeRecord& r : GetSerializeTestAwakeLog())
    {
        EXPECT_EQ(r.mode, 3);
        classes.push_back(r.classID);
    }
    // The order is manager, asset, component, behaviour, the reverse of the path ids in the file.
    // It follows the kind of object, not its place in the file, so that an object can find what it
    // depends on already awake.
    EXPECT_EQ(classes, std::vector<int>({ClassID_SerializeTestManager, ClassID_SerializeTestAsset,
                                         ClassID_SerializeTestComponent, ClassID_SerializeTestBehaviour}));
    SerializeTestComponent* component = dynamic_pptr_cast<SerializeTestComponent*>(Object::IDToPointer(componentID));
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->m_Target.GetInstanceID(), pm.GetInstanceIDFromPathAndFileID(path, 3));
    EXPECT_NE(component->m_Target.Resolve(), nullptr);
    EXPECT_EQ(log.Size(), 0u) << log.All();
}

TEST_F(PersistentManagerTest, InstanceIDsCountUpByTwoAndJumpAfterTheManagers)
{
    PersistentManager& pm = GetPersistentManager();
    // The counter is shared by all paths: "one" takes 2 and 4, "two" goes on with 6, and asking
    // again for a known pair returns the old id without using up a new one.
    EXPECT_EQ(pm.GetInstanceIDFromPathAndFileID("one", 1), 2);
    EXPECT_EQ(pm.GetInstanceIDFromPathAndFileID("one", 2), 4);
    EXPECT_EQ(pm.GetInstanceIDFromPathAndFileID("two", 1), 6);
    EXPECT_EQ(pm.GetInstanceIDFromPathAndFileID("one", 1), 2);
    pm.DoneLoadingManagers();
    // The highest id was 6. The call lifted the counter to 10000, so the next id is 10002.
    EXPECT_EQ(pm.GetInstanceIDFromPathAndFileID("two", 2), 10002);
    for (int i = 3; pm.GetHighestGeneratedID() < 12000; i++)
        pm.GetInstanceIDFromPathAndFileID("two", i);
    pm.DoneLoadingManagers();
    // The counter stood at 12000, already past the 10000 mark, so the second call left it alone.
    EXPECT_EQ(pm.GetInstanceIDFromPathAndFileID("three", 1), 12002);
}

TEST_F(PersistentManagerTest, PathsDifferingInCaseShareOneFileIndex)
{
    PersistentManager& pm = GetPersistentManager();
    SInt32 id = pm.GetInstanceIDFromPathAndFileID("Assets/Level.assets", 1);
    EXPECT_EQ(pm.GetInstanceIDFromPathAndFileID("assets/LEVEL.assets", 1), id);
    // The first spelling is kept as the name; later ones only find it.
    EXPECT_EQ(pm.GetPathName(id), "Assets/Level.assets");
}

TEST_F(PersistentManagerFiles, ClosedFilesReopenAndKeepTheirIDs)
{
    WriteAcceptanceFiles();
    FreshManager();
    PersistentManager& pm = GetPersistentManager();
    SInt32 idA = pm.GetInstanceIDFromPathAndFileID(m_PathA, 1);
    Object* a = ReadObjectFromPersistentManager(idA);
    ASSERT_NE(a, nullptr);
    // Taken from the reference inside A. It is compared again after the files were closed and
    // reopened.
    SInt32 idC = static_cast<SerializeTestAsset*>(a)->m_Second.GetInstanceID();
    // Loading C opens the second file, so two files on disk are open when the unused ones are
    // unloaded.
    ASSERT_NE(ReadObjectFromPersistentManager(idC), nullptr);

    // A third file held in memory.
    std::vector<UInt8> bytes;
    {
        FILE* f = std::fopen(m_PathC.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        int ch;
        while ((ch = std::fgetc(f)) != EOF)
            bytes.push_back((UInt8)ch);
        std::fclose(f);
    }
    // Reuses the bytes of file C, cut into the block size that memory files are read with.
    BlockTable table(bytes, kMemorySerializedFileBlockSize);
    ASSERT_TRUE(pm.LoadMemoryBlockStream("memory.assets", table.Blocks(), 0, (int)bytes.size()));
    EXPECT_TRUE(pm.HasMemoryOrCachedSerializedFile("memory.assets"));
    // This lookup compares the spelling exactly, unlike the one that gives out ids.
    EXPECT_FALSE(pm.HasMemoryOrCachedSerializedFile("MEMORY.assets"));

    LogCapture log;
    pm.UnloadNonDirtyStreams();
    // The two disk files go. The memory file counts as the one still loaded, since there is no
    // file on disk to reopen it from.
    EXPECT_EQ(
        log.Count("Unloading 2 Unused Serialized files (Serialized files now loaded: 1 / Dirty serialized files: 0)"),
        1)
        << log.All();
    EXPECT_FALSE(pm.IsStreamLoaded(m_PathA));
    EXPECT_TRUE(pm.IsStreamLoaded("memory.assets"));

    // Reading again reopens the file; ids stay.
    UnloadObject(a);
    // a was unloaded just before, so its pointer must not be used again and the object can only
    // come from the file. The id is what survives.
    Object* again = ReadObjectFromPersistentManager(idA);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetInstanceID(), idA);
    // The reopened external table leads to the same file index as before, otherwise C would have
    // got a new id.
    EXPECT_EQ(static_cast<SerializeTestAsset*>(again)->m_Second.GetInstanceID(), idC);

    EXPECT_TRUE(pm.UnloadStream("memory.assets"));
    EXPECT_FALSE(pm.HasMemoryOrCachedSerializedFile("memory.assets"));
}

TEST_F(PersistentManagerFiles, MissingFilesGiveIDsButNoObjects)
{
    PersistentManager& pm = GetPersistentManager();
    SInt32 id = pm.GetInstanceIDFromPathAndFileID(m_Folder.File("nothing.assets"), 1);
    EXPECT_NE(id, 0);
    EXPECT_EQ(ReadObjectFromPersistentManager(id), nullptr);
    // Without a file there is no object table to look in, and -1 stands for no class.
    EXPECT_EQ(pm.GetClassIDFromPathAndFileID(m_Folder.File("nothing.assets"), 1), -1);
}

TEST_F(PersistentManagerFiles, ReferencesTranslateThroughTheLocalTables)
{
    // A component whose m_Target is written by hand as (file id, path id).
    std::string path = m_Folder.File("refs.assets");
    SerializedFileWriter::Options options;
    FileIdentifier first, second;
    first.pathName = m_Folder.File("first.assets");
    second.pathName = m_Folder.File("second.assets");
    options.externals = {first, second};
    struct Case
    {
        SInt32 pathID, fileID, targetPathID;
        const char* targetFile; // null: the reference reads as null
    };
    // File id 0 means the file itself; from 1 on it counts the externals, so 2 is the second one
    // and 3 is past the end. An entry past the end and a path id of 0 both read as null.
    const Case cases[] = {
        {1, 0, 0, nullptr},                                   // (0, 0)
        {2, 3, 1, nullptr},                                   // external 3 of 2
        {3, 2, 5, "second.assets"}, {4, 0, 7, "refs.assets"}, // this file
        {5, 1, 0, nullptr},                                   // path id 0
    };
    std::vector<SerializedFileWriter::ObjectData> objects;
    for (const Case& c : cases)
    {
        SerializedFileWriter::ObjectData o;
        o.pathID = c.pathID;
        o.classID = ClassID_SerializeTestComponent;
        // Bytes 0 to 3 are m_Value, 4 to 7 the file id and 8 to 11 the path id of m_Target.
        o.data.resize(12, 0);
        std::memcpy(&o.data[4], &c.fileID, 4);
        std::memcpy(&o.data[8], &c.targetPathID, 4);
        objects.push_back(o);
    }
    ASSERT_TRUE(SerializedFileWriter::WriteBytesToFile(path, SerializedFileWriter::Build(objects, options)));
    PersistentManager& pm = GetPersistentManager();
    for (const Case& c : cases)
    {
        auto* component = dynamic_pptr_cast<SerializeTestComponent*>(
            ReadObjectFromPersistentManager(pm.GetInstanceIDFromPathAndFileID(path, c.pathID)));
        ASSERT_NE(component, nullptr) << c.pathID;
        // Asking the manager for the same pair returns the id that reading gave it, so the
        // expected value needs no fixed numbers. An object must also still load when its reference
        // is broken.
        SInt32 expected =
            c.targetFile ? pm.GetInstanceIDFromPathAndFileID(m_Folder.File(c.targetFile), c.targetPathID) : 0;
        EXPECT_EQ(component->m_Target.GetInstanceID(), expected) << c.pathID;
    }
    // The externals got file indexes, but their files are not opened until needed.
    EXPECT_FALSE(pm.IsStreamLoaded(second.pathName));
}

TEST_F(PersistentManagerFiles, WritingReferencesAddsExternalsOnce)
{
    PersistentManager& pm = GetPersistentManager();
    std::string path = m_Folder.File("writer.assets");
    // The file does not exist. Writing a reference needs its path, not its contents.
    SInt32 other1 = pm.GetInstanceIDFromPathAndFileID(m_Folder.File("other.assets"), 1);
    SInt32 other2 = pm.GetInstanceIDFromPathAndFileID(m_Folder.File("other.assets"), 2);
    SerializeTestAsset* asset = ProduceTestObject<SerializeTestAsset>();
    asset->m_First = PPtr<Object>::FromInstanceID(other1);
    asset->m_Second = PPtr<Object>::FromInstanceID(other2);
    asset->m_References = {PPtr<Object>::FromInstanceID(-12345)}; // unknown: written as (0, 0)
    ASSERT_TRUE(SerializedFileWriter::WriteObjectsToFile(path, {{1, asset}}));
    DestroySingleObject(asset);

    pm.Lock();
    SerializedFile* file = pm.GetSerializedFileInternal(path);
    ASSERT_NE(file, nullptr);
    // Two references into one file share one entry, and the unknown id adds none.
    EXPECT_EQ(file->GetExternalRefs().size(), 1u);
    pm.Unlock();
    auto* read = dynamic_pptr_cast<SerializeTestAsset*>(
        ReadObjectFromPersistentManager(pm.GetInstanceIDFromPathAndFileID(path, 1)));
    ASSERT_NE(read, nullptr);
    // No fresh manager is made here, so the ids must come back exactly as they were before
    // writing.
    EXPECT_EQ(read->m_First.GetInstanceID(), other1);
    EXPECT_EQ(read->m_Second.GetInstanceID(), other2);
    ASSERT_EQ(read->m_References.size(), 1u);
    EXPECT_EQ(read->m_References[0].GetInstanceID(), 0);
}

TEST_F(PersistentManagerFiles, PreallocatedRangeFollowsTheHighestGeneratedID)
{
    std::string path = m_Folder.File("prealloc.assets");
    // An ASSERT inside the helper returns from the helper only; this wrapper makes its failure end
    // the test too.
    ASSERT_NO_FATAL_FAILURE(WriteComponentsAtPathIDs135(path));
    PersistentManager& pm = GetPersistentManager();
    // Ids go up by two, so this stops at exactly 100, the base for the numbers below.
    for (int i = 1; pm.GetHighestGeneratedID() < 100; i++)
        pm.GetInstanceIDFromPathAndFileID("elsewhere", i);
    ASSERT_EQ(pm.GetHighestGeneratedID(), 100);

    SInt32 fileIDs[] = {1, 3, 5};
    // Filled by the load, one id for each entry of fileIDs.
    SInt32 instanceIDs[] = {0, 0, 0};
    pm.LoadFileCompletelyThreaded(path, fileIDs, instanceIDs, 3, true, nullptr);
    // The range is spaced by path id, not by position in the list: 102 + 2 x path id gives 104,
    // 108 and 112 for path ids 1, 3 and 5.
    EXPECT_EQ(instanceIDs[1], 108);
    // The next ordinary id follows the end of the range, so the two can never meet.
    EXPECT_EQ(pm.GetInstanceIDFromPathAndFileID("elsewhere", 1000), 114);

    pm.IntegrateAllThreadedObjects();
    auto* component = dynamic_pptr_cast<SerializeTestComponent*>(Object::IDToPointer(108));
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->m_Value, 3);
    // Objects with preallocated ids are not tied to their file, which is why the lookup below
    // finds no path for id 108.
    EXPECT_FALSE(component->IsPersistent());
    SerializedObjectIdentifier identifier;
    EXPECT_FALSE(pm.InstanceIDToSerializedObjectIdentifier(108, identifier));
}

// A level read with preallocated ids over a file one of whose objects is loaded already (an asset
// that a manager of the same file referenced): that object keeps its id and is not read again, so
// it is neither made twice nor left unowned.
TEST_F(PersistentManagerFiles, APreallocatedReadKeepsAnObjectOfTheFileLoadedBefore)
{
    std::string path = m_Folder.File("prealloc-loaded.assets");
    ASSERT_NO_FATAL_FAILURE(WriteComponentsAtPathIDs135(path));
    PersistentManager& pm = GetPersistentManager();
    const SInt32 loadedID = pm.GetInstanceIDFromPathAndFileID(path, 3);
    Object* loaded = ReadObjectFromPersistentManager(loadedID);
    ASSERT_NE(loaded, nullptr);
    // Taken after the first load, so the object already present is part of the count on both
    // sides.
    std::vector<SInt32> before;
    Object::FindAllDerivedObjects(ClassID_SerializeTestComponent, &before);

    SInt32 fileIDs[] = {1, 3, 5};
    SInt32 instanceIDs[] = {0, 0, 0};
    pm.LoadFileCompletelyThreaded(path, fileIDs, instanceIDs, 3, true, nullptr);
    pm.IntegrateAllThreadedObjects();
    EXPECT_EQ(instanceIDs[1], loadedID);
    // The same pointer, not just the same id: the object was neither replaced nor read over.
    EXPECT_EQ(Object::IDToPointer(loadedID), loaded);
    EXPECT_NE(instanceIDs[0], 0);
    EXPECT_NE(instanceIDs[2], 0);
    std::vector<SInt32> after;
    Object::FindAllDerivedObjects(ClassID_SerializeTestComponent, &after);
    EXPECT_EQ(after.size(), before.size() + 2) << "only the two objects not loaded before are read";
}

TEST_F(PersistentManagerFiles, ThreadedReadsAreQueuedUntilIntegrated)
{
    WriteAcceptanceFiles();
    FreshManager();
    PersistentManager& pm = GetPersistentManager();
    SInt32 idA = pm.GetInstanceIDFromPathAndFileID(m_PathA, 1);
    SInt32 idB = pm.GetInstanceIDFromPathAndFileID(m_PathA, 2);
    SInt32 idC = pm.GetInstanceIDFromPathAndFileID(m_PathC, 1);

    Object* threaded = nullptr;
    // Joined at once, so the checks that follow see the queue without a second thread at work.
    std::thread([&] { threaded = pm.ReadObjectThreaded(idA); }).join();
    ASSERT_NE(threaded, nullptr);
    EXPECT_EQ(Object::IDToPointer(idA), nullptr);
    // A second threaded read returns the queued object without reading again.
    Object* second = nullptr;
    std::thread([&] { second = pm.ReadObjectThreaded(idA); }).join();
    EXPECT_EQ(second, threaded);
    // Still one record, so the second call found the queued object and did not read it again.
    EXPECT_EQ(CountAwakes(-1), 1);

    // The main thread takes it out of the queue: registered and awakened with mode 3.
    Object* main = ReadObjectFromPersistentManager(idA);
    // The main thread gets the very object the loader made, which must not exist twice under one
    // id.
    EXPECT_EQ(main, threaded);
    EXPECT_EQ(Object::IDToPointer(idA), threaded);
    EXPECT_EQ(CountAwakes(3), 1);
    EXPECT_FALSE(pm.HasThreadedObjectsToIntegrate());

    // [0, loaded id, new id]: only the new one is read, three progress steps.
    LoadProgress progress;
    // LoadObjectsThreaded advances the progress but leaves the total to the caller.
    progress.totalItems = 3;
    SInt32 ids[] = {0, idA, idB};
    std::thread([&] { pm.LoadObjectsThreaded(ids, 3, &progress); }).join();
    // The null id and the object already loaded count as steps too, otherwise the bar would stop
    // at one of three.
    EXPECT_FLOAT_EQ(progress.processedItems, 3.0f);
    // A from the first thread and B from this one.
    EXPECT_EQ(CountAwakes(-1), 2);
    EXPECT_NE(pm.GetFromActivationQueue(idB), nullptr);
    EXPECT_EQ(pm.GetFromActivationQueue(idC), nullptr);
    pm.IntegrateAllThreadedObjects();
    EXPECT_NE(Object::IDToPointer(idB), nullptr);
}

namespace
{
double gFakeTime = 0;
bool gAdvanceClock = false;
// Stands in for the manager's clock. With gAdvanceClock set, each call is one second later than
// the last, so some time has passed at every check; without it the time stands still. This makes a
// time limit testable without real waiting.
double FakeClock()
{
    if (gAdvanceClock)
        gFakeTime += 1.0;
    return gFakeTime;
}
} // namespace

TEST_F(PersistentManagerFiles, IntegrationWithTimeLimitZero)
{
    std::string path = m_Folder.File("many.assets");
    std::vector<SerializedFileWriter::ObjectData> objects;
    for (SInt32 pathID = 1; pathID <= 4; pathID++)
    {
        SerializedFileWriter::ObjectData o;
        o.pathID = pathID;
        o.classID = ClassID_SerializeTestComponent;
        o.data.resize(12, 0);
        objects.push_back(o);
    }
    ASSERT_TRUE(SerializedFileWriter::WriteBytesToFile(path, SerializedFileWriter::Build(objects, {})));
    PersistentManager& pm = GetPersistentManager();
    pm.SetTimeFunction(&FakeClock);

    for (bool advance : {true, false})
    {
        FreshManager();
        PersistentManager& manager = GetPersistentManager();
        // The clock is set on the manager in use after FreshManager; the setting made before the
        // loop does not carry over to it.
        manager.SetTimeFunction(&FakeClock);
        // Set before the loader starts, so both threads see the same setting from the beginning.
        gAdvanceClock = advance;
        // Integration under a time limit is allowed only after the whole file is read, so all four
        // objects are ready before the first one is integrated. The loader then waits for the main
        // thread, so it is joined after the loop; joining it earlier would block both.
        std::thread loader([&] {
            manager.LoadFileCompletelyThreaded(path, nullptr, nullptr, -1, false, nullptr);
            manager.AllowIntegrationWithTimeoutAndWait();
        });
        // Each call integrates at least one ready object; a further one only while the clock stands still.
        std::vector<int> perCall;
        while (CountAwakes(3) < 4)
        {
            int before = CountAwakes(3);
            manager.IntegrateThreadedObjects(0.0f);
            // Calls made before the loader is ready integrate nothing and are left out, so the
            // list does not depend on how the threads are scheduled.
            if (CountAwakes(3) != before)
                perCall.push_back(CountAwakes(3) - before);
            std::this_thread::yield();
        }
        loader.join();
        if (advance)
        {
            // Time has moved on after the first object, so the limit of zero is used up and the
            // call returns. One object per call still guarantees progress.
            EXPECT_EQ(perCall, std::vector<int>({1, 1, 1, 1}));
        }
        else
        {
            // No time passes, so a limit of zero is never exceeded and one call takes all four.
            EXPECT_EQ(perCall, std::vector<int>({4}));
        }
    }
}

TEST_F(PersistentManagerFiles, MakeObjectUnpersistentForgetsTheID)
{
    WriteAcceptanceFiles();
    FreshManager();
    PersistentManager& pm = GetPersistentManager();
    SInt32 idB = pm.GetInstanceIDFromPathAndFileID(m_PathA, 2);
    Object* b = ReadObjectFromPersistentManager(idB);
    ASSERT_NE(b, nullptr);
    pm.MakeObjectUnpersistent(idB, kDestroyFromFile);
    // The object itself lives on; just its tie to the file is cut.
    EXPECT_FALSE(b->IsPersistent());
    SerializedObjectIdentifier identifier;
    EXPECT_FALSE(pm.InstanceIDToSerializedObjectIdentifier(idB, identifier));
    // Destroyed in its file: a new id for the same path id finds nothing.
    SInt32 newID = pm.GetInstanceIDFromPathAndFileID(m_PathA, 2);
    // The old id was forgotten, so the same path id is numbered anew.
    EXPECT_NE(newID, idB);
    EXPECT_FALSE(pm.IsObjectAvailable(newID));
    // The other object in the file is untouched.
    EXPECT_EQ(pm.GetClassIDFromPathAndFileID(m_PathA, 1), ClassID_SerializeTestAsset);
}

TEST_F(PersistentManagerFiles, SizeMismatchIsReportedAndTheObjectKept)
{
    std::string path = m_Folder.File("mismatch.assets");
    std::vector<SerializedFileWriter::ObjectData> objects(2);
    objects[0].pathID = 1;
    objects[0].classID = ClassID_SerializeTestBehaviour;
    // Four bytes more than are read, so the mismatch is too much data and not a read past the end.
    objects[0].data.resize(16, 0); // reads 12
    objects[1].pathID = 2;
    objects[1].classID = ClassID_SerializeTestComponent;
    objects[1].data.resize(16, 0);
    ASSERT_TRUE(SerializedFileWriter::WriteBytesToFile(path, SerializedFileWriter::Build(objects, {})));
    PersistentManager& pm = GetPersistentManager();
    LogCapture log;
    // A wrong size is reported but does not reject the object.
    EXPECT_NE(ReadObjectFromPersistentManager(pm.GetInstanceIDFromPathAndFileID(path, 1)), nullptr);
    EXPECT_TRUE(log.Contains("A script behaviour has a different serialization layout when loading. (Read 12 bytes but "
                             "expected 16 bytes)\nDid you #ifdef KESTO_EDITOR a section of your serialized properties "
                             "in any of your scripts?"))
        << log.All();
    EXPECT_NE(ReadObjectFromPersistentManager(pm.GetInstanceIDFromPathAndFileID(path, 2)), nullptr);
    // The same mismatch in a built-in class gets a message that names the class, as script layouts
    // are not to blame there.
    EXPECT_TRUE(
        log.Contains("Mismatched serialization in the builtin class 'SerializeTestComponent'. (Read 12 bytes but "
                     "expected 16 bytes)"))
        << log.All();
}

TEST_F(PersistentManagerFiles, CorruptObjectIsReportedOnceAndReadAsZeros)
{
    std::string path = m_Folder.File("corrupt.assets");
    std::vector<SerializedFileWriter::ObjectData> objects(2);
    objects[0].pathID = 1;
    objects[0].classID = ClassID_SerializeTestComponent;
    // The value takes four of the six bytes. The file id would need bytes 4 to 7 and crosses the
    // end of the object.
    objects[0].data = {9, 0, 0, 0, 1, 0}; // m_Target cut short; the next object's bytes follow
    objects[1].pathID = 2;
    objects[1].classID = ClassID_SerializeTestComponent;
    // Nonzero on purpose: if the read ran on into the next object, m_Target would not come out as
    // null.
    objects[1].data.assign(12, 0x55);
    ASSERT_TRUE(SerializedFileWriter::WriteBytesToFile(path, SerializedFileWriter::Build(objects, {})));
    PersistentManager& pm = GetPersistentManager();
    LogCapture log;
    auto* component = dynamic_pptr_cast<SerializeTestComponent*>(
        ReadObjectFromPersistentManager(pm.GetInstanceIDFromPathAndFileID(path, 1)));
    ASSERT_NE(component, nullptr);
    // What was read before the end of the range stays valid; reading goes on with zeros after it.
    EXPECT_EQ(component->m_Value, 9);
    EXPECT_EQ(component->m_Target.GetInstanceID(), 0);
    // The path id after the cut file id is refused as well, yet the damage is logged a single
    // time.
    EXPECT_EQ(log.Count("is corrupted! Remove it and launch kesto again!"), 1) << log.All();
    EXPECT_TRUE(log.Contains("[Position out of bounds! ")) << log.All();
}

TEST_F(PersistentManagerFiles, ResourceSideFilesAreAttachedToTheirFile)
{
    std::string path = m_Folder.File("images.assets");
    SerializeTestComponent* component = ProduceTestObject<SerializeTestComponent>();
    SerializedFileWriter::Options options;
    // Just two of the image kinds get data, so the group also shows what a kind without a side
    // file looks like.
    options.resourceImages[kResourceImageDefault] = {1, 2, 3, 4};
    options.resourceImages[kResourceImageStreamed] = {5, 6};
    ASSERT_TRUE(SerializedFileWriter::WriteObjectsToFile(path, {{1, component}}, options));
    DestroySingleObject(component);

    PersistentManager& pm = GetPersistentManager();
    pm.Lock();
    SerializedFile* file = pm.GetSerializedFileInternal(path);
    ASSERT_NE(file, nullptr);
    const ResourceImageGroup& group = file->GetResourceImageGroup();
    // No side file was written for this kind, and that is not an error: the entry is simply null.
    EXPECT_EQ(group.resourceImages[kResourceImageGPU], nullptr);
    ASSERT_NE(group.resourceImages[kResourceImageDefault], nullptr);
    EXPECT_EQ(group.resourceImages[kResourceImageDefault]->GetSize(), 4u);
    EXPECT_EQ(group.resourceImages[kResourceImageDefault]->GetData()[3], 4);
    ASSERT_NE(group.resourceImages[kResourceImageStreamed], nullptr);
    // A streamed image is present but holds no bytes, so code using the group has to check GetData
    // and not just the entry.
    EXPECT_EQ(group.resourceImages[kResourceImageStreamed]->GetData(), nullptr); // streamed: path only
    EXPECT_EQ(group.resourceImages[kResourceImageStreamed]->GetPath(), path + ".resS");
    pm.Unlock();
}

TEST_F(PersistentManagerFiles, ReloadFromDiskReadsIntoTheSameObject)
{
    WriteAcceptanceFiles();
    FreshManager();
    PersistentManager& pm = GetPersistentManager();
    auto* a = dynamic_pptr_cast<SerializeTestAsset*>(
        ReadObjectFromPersistentManager(pm.GetInstanceIDFromPathAndFileID(m_PathA, 1)));
    ASSERT_NE(a, nullptr);
    // Changed in memory only, so getting 41 back proves that the file was read again.
    a->m_Value = 0;
    // Returns a bool and fills the object passed in, so pointers to it stay valid.
    EXPECT_TRUE(pm.ReloadFromDisk(a));
    EXPECT_EQ(a->m_Value, 41);

    LogCapture log;
    // Produced but never written, so the manager knows no file for it and reloading has to fail
    // with a message.
    SerializeTestAsset* loose = ProduceTestObject<SerializeTestAsset>();
    EXPECT_FALSE(pm.ReloadFromDisk(loose));
    EXPECT_TRUE(log.Contains("Trying to reload asset from disk that is not stored on disk"));
    DestroySingleObject(loose);
}

TEST_F(PersistentManagerFiles, BuiltinResourcePathsAreRemappedAndHidden)
{
    // Written with another version string: built-in resource files skip the version check.
    std::string real = m_Folder.File("default_resources.bin");
    SerializedFileWriter::Options options;
    options.versionString = "other";
    std::vector<SerializedFileWriter::ObjectData> objects(1);
    objects[0].pathID = 10;
    objects[0].classID = ClassID_SerializeTestComponent;
    objects[0].data.assign(12, 0);
    // The low byte of m_Value, checked after loading through the remapped path.
    objects[0].data[0] = 5;
    ASSERT_TRUE(SerializedFileWriter::WriteBytesToFile(real, SerializedFileWriter::Build(objects, options)));

    PersistentManager& pm = GetPersistentManager();
    // The check ignores case; the remap below is set in lower case and found with capitals.
    EXPECT_TRUE(PersistentManager::IsPathBuiltinResourceFile("Library/Kesto Default Resources"));
    EXPECT_FALSE(PersistentManager::IsPathBuiltinResourceFile("library/other"));
    pm.SetPathRemap("library/kesto default resources", real);
    pm.SetPathRemap("LIBRARY/kesto default resources", "/ignored"); // the first remap stays
    EXPECT_EQ(pm.RemapToAbsolutePath("Library/Kesto Default Resources"), real);

    auto* component = dynamic_pptr_cast<SerializeTestComponent*>(
        PPtr<Object>::FromInstanceID(pm.GetInstanceIDFromPathAndFileID("Library/kesto default resources", 10))
            .Resolve());
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->m_Value, 5);
    // The twelve bytes hold only the value and the target, so the flags cannot come from the file:
    // loading from a built-in path sets them.
    EXPECT_EQ(component->GetHideFlags(), 15);

    pm.SetPathRemap("library/kesto default resources", "");
    EXPECT_EQ(pm.RemapToAbsolutePath("/abs/library/kesto default resources"), "/abs/library/kesto default resources");
}

TEST_F(PersistentManagerFiles, LoadedIDsAtAPathAndForgettingThem)
{
    WriteAcceptanceFiles();
    FreshManager();
    PersistentManager& pm = GetPersistentManager();
    SInt32 idA = pm.GetInstanceIDFromPathAndFileID(m_PathA, 1);
    SInt32 idB = pm.GetInstanceIDFromPathAndFileID(m_PathA, 2);
    ASSERT_NE(PPtr<Object>::FromInstanceID(idA).Resolve(), nullptr);
    std::set<SInt32> loaded;
    pm.GetLoadedInstanceIDsAtPath(m_PathA, &loaded);
    // Reading A also gave ids to B and C, but having an id is not being loaded, so B is missing
    // here.
    EXPECT_EQ(loaded, std::set<SInt32>({idA}));
    (void)idB;

    // Tells a path the manager has never seen from one whose objects were forgotten.
    EXPECT_FALSE(pm.RemoveObjectsFromPath(m_Folder.File("unknown.assets")));
    EXPECT_TRUE(pm.RemoveObjectsFromPath(m_PathA));
    SerializedObjectIdentifier identifier;
    EXPECT_FALSE(pm.InstanceIDToSerializedObjectIdentifier(idA, identifier));
    // Ids are not given out twice, so an old id kept somewhere cannot come to mean another object.
    EXPECT_NE(pm.GetInstanceIDFromPathAndFileID(m_PathA, 1), idA);
}

TEST_F(PersistentManagerFiles, PreallocationIsRefusedWhenThePathIDsWouldOverflowTheIDs)
{
    std::string path = m_Folder.File("hugeids.assets");
    std::vector<SerializedFileWriter::ObjectData> objects(2);
    objects[0].pathID = 1;
    // The path id is 1936941414 and twice that is 3873882828, beyond the 2147483647 a signed
    // 32-bit id can hold.
    objects[1].pathID = 0x73736166; // a damaged table: 2 x path id passes the largest id
    for (auto& o : objects)
    {
        o.classID = ClassID_SerializeTestComponent;
        o.data.assign(12, 0);
    }
    ASSERT_TRUE(SerializedFileWriter::WriteBytesToFile(path, SerializedFileWriter::Build(objects, {})));
    PersistentManager& pm = GetPersistentManager();
    // Asks for preallocation. As it is refused, the file is still loaded, with ordinary ids.
    pm.LoadFileCompletelyThreaded(path, nullptr, nullptr, -1, true, nullptr);
    pm.IntegrateAllThreadedObjects();
    SInt32 id = pm.GetInstanceIDFromPathAndFileID(path, 0x73736166);
    EXPECT_GT(id, 0);
    ASSERT_NE(Object::IDToPointer(id), nullptr);
    // Persistent, unlike objects with preallocated ids, which shows that the ordinary way was
    // taken.
    EXPECT_TRUE(Object::IDToPointer(id)->IsPersistent());
}

TEST(LoadProgress, StepsAreCappedAndAnEmptyTotalReportsOne)
{
    struct Case
    {
        float total;
        int steps;
        float scale;
        float expected;
    };
    // The value is processed / total x scale: 2 of 4 at 0.9 gives 0.45. Five steps of 2 stop at
    // 1.0, and a total of zero gives 1.0 whatever the scale, avoiding a division by zero.
    const Case cases[] = {{0, 1, 0.9f, 1.0f}, {4, 1, 1.0f, 0.25f}, {4, 2, 0.9f, 0.45f}, {2, 5, 1.0f, 1.0f}};
    for (const Case& c : cases)
    {
        float value = -1;
        LoadProgress progress;
        progress.progressValue = &value;
        progress.scale = c.scale;
        progress.totalItems = c.total;
        for (int i = 0; i < c.steps; i++)
            progress.ItemProcessed();
        EXPECT_FLOAT_EQ(value, c.expected) << c.total << " " << c.steps;
        // The steps themselves are capped, not just the reported value.
        EXPECT_LE(progress.processedItems, c.total);
    }
}

TEST_F(PersistentManagerFiles, UnknownClassIsReportedAndReadsAsNull)
{
    std::string path = m_Folder.File("unknownclass.assets");
    std::vector<SerializedFileWriter::ObjectData> objects(1);
    objects[0].pathID = 1;
    objects[0].classID = 200; // registered by nobody
    objects[0].data.assign(8, 0);
    ASSERT_TRUE(SerializedFileWriter::WriteBytesToFile(path, SerializedFileWriter::Build(objects, {})));
    PersistentManager& pm = GetPersistentManager();
    LogCapture log;
    SInt32 id = pm.GetInstanceIDFromPathAndFileID(path, 1);
    // The file has an entry for the path id, but an object that cannot be produced does not count
    // as available.
    EXPECT_FALSE(pm.IsObjectAvailable(id));
    EXPECT_EQ(PPtr<Object>::FromInstanceID(id).Resolve(), nullptr);
    // One message for both calls above, so asking whether the object is available and resolving it
    // do not each report it.
    EXPECT_EQ(log.Count("Could not produce class with ID 200"), 1) << log.All();
    // The class id comes from the file's table and needs no registered class.
    EXPECT_EQ(pm.GetClassIDFromPathAndFileID(path, 1), 200);
}
