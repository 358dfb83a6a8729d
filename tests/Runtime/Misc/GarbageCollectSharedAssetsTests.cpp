// The unused-asset collection: what keeps assets alive, what is deleted, and its report.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "Runtime/Misc/GarbageCollectSharedAssets.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "tests/Runtime/Serialize/SerializeTestSupport.h"

namespace
{
// Catches the engine's console output in memory for as long as it lives. The destructor puts back
// stdout and not whatever stream was set before, so two of these must not overlap.
class ConsoleText
{
public:
    ConsoleText()
    {
        m_File = open_memstream(&m_Buffer, &m_Size);
        SetConsoleFile(m_File);
    }
    ~ConsoleText()
    {
        // The engine has to let go of the stream before it is closed, and the buffer may be freed
        // only after the close, which can still write to it.
        SetConsoleFile(stdout);
        fclose(m_File);
        free(m_Buffer);
    }
    std::string Text()
    {
        // The buffer pointer and size are brought up to date only by a flush or close, and the
        // buffer may move as it grows. The text is therefore flushed first and returned as a copy.
        fflush(m_File);
        return std::string(m_Buffer, m_Size);
    }

private:
    FILE* m_File = nullptr;
    char* m_Buffer = nullptr;
    size_t m_Size = 0;
};

// A run-time asset whose reference visit dereferences its second reference, loading that asset
// from its file in the middle of a collection.
class LoadsWhileVisited : public SerializeTestAsset
{
public:
    LoadsWhileVisited(MemLabelId label, ObjectCreationMode mode) : SerializeTestAsset(label, mode) {}
    void VirtualRedirectTransfer(RemapPPtrTransfer& transfer) override
    {
        m_Second.Resolve();
        // The base visit still passes the references on, so once the second asset is loaded before
        // a run starts, this object keeps it alive.
        SerializeTestAsset::VirtualRedirectTransfer(transfer);
    }
};

class GarbageCollectTest : public PersistentManagerTest
{
protected:
    void TearDown() override
    {
        // Everything still loaded is destroyed one by one, before the base class takes down the
        // persistent manager.
        std::vector<Object*> objects;
        Object::FindObjectsOfType(ClassID(Object), &objects);
        for (Object* object : objects)
            DestroySingleObject(object);
        PersistentManagerTest::TearDown();
    }

    // Asset A (path 1) refers to asset B (path 2); both loaded from a file.
    void LoadChain(const char* name, bool largeIDs = false)
    {
        m_Path = m_Folder.File(name);
        PersistentManager& pm = GetPersistentManager();
        auto* a = static_cast<SerializeTestAsset*>(Object::Produce(ClassID_SerializeTestAsset));
        auto* b = static_cast<SerializeTestAsset*>(Object::Produce(ClassID_SerializeTestAsset));
        // The reference names file id 2 of the path, which is where B is written, and not the live
        // object b.
        a->m_First = PPtr<Object>::FromInstanceID(pm.GetInstanceIDFromPathAndFileID(m_Path, 2));
        ASSERT_TRUE(SerializedFileWriter::WriteObjectsToFile(m_Path, {{1, a}, {2, b}}));
        // The originals are destroyed and the manager is replaced, so the objects resolved below
        // can come only from the file.
        DestroySingleObject(a);
        DestroySingleObject(b);
        FreshManager();
        if (largeIDs)
        {
            // Push the next file ids past 64000.
            PersistentManager& fresh = GetPersistentManager();
            const std::string filler = m_Folder.File("filler");
            // Nothing is written at the filler path; only ids are asked for. Each round names a
            // file id not used before, so a new instance id is generated and the highest one
            // grows. A and B ask for theirs after the loop and so land past the limit.
            while (fresh.GetHighestGeneratedID() < 64000)
                fresh.GetInstanceIDFromPathAndFileID(filler, fresh.GetHighestGeneratedID() + 1);
        }
        m_A = GetPersistentManager().GetInstanceIDFromPathAndFileID(m_Path, 1);
        m_B = GetPersistentManager().GetInstanceIDFromPathAndFileID(m_Path, 2);
        // Resolve loads the object from its file when it is not in memory.
        ASSERT_NE(PPtr<Object>::FromInstanceID(m_A).Resolve(), nullptr);
        ASSERT_NE(PPtr<Object>::FromInstanceID(m_B).Resolve(), nullptr);
    }
    // Only looks the id up and never loads, so an unloaded asset counts as gone even though its
    // file could bring it back.
    bool Alive(int id) { return Object::IDToPointer(id) != nullptr; }

    std::string m_Path;
    int m_A = 0, m_B = 0;
};
} // namespace

TEST_F(GarbageCollectTest, AssetChainLivesWhileAComponentHoldsItAndIsUnloadedAfter)
{
    LoadChain("chain.assets");
    auto* component = static_cast<SerializeTestComponent*>(Object::Produce(ClassID_SerializeTestComponent));
    // The component refers to A alone. B has to survive through A's own reference, so the marking
    // must follow links from asset to asset.
    component->m_Target = PPtr<Object>::FromInstanceID(m_A);

    {
        ConsoleText console;
        GarbageCollectSharedAssets(true);
        EXPECT_NE(console.Text().find("Unloading 0 unused Assets to reduce memory usage."), std::string::npos)
            << console.Text();
    }
    EXPECT_TRUE(Alive(m_A));
    EXPECT_TRUE(Alive(m_B));

    DestroySingleObject(component);
    ConsoleText console;
    GarbageCollectSharedAssets(true);
    EXPECT_FALSE(Alive(m_A));
    EXPECT_FALSE(Alive(m_B));
    const std::string text = console.Text();
    // The two unloaded assets are A and B. With the component destroyed beforehand nothing else is
    // loaded, which is why the remaining count is 0.
    EXPECT_NE(text.find("\nUnloading 2 unused Assets to reduce memory usage. Loaded Objects now: 0.\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("ms  DeleteObjects: "), std::string::npos);

    // Unloaded assets load again from their file when asked for.
    EXPECT_NE(PPtr<Object>::FromInstanceID(m_A).Resolve(), nullptr);
}

TEST_F(GarbageCollectTest, DontSaveAndRunTimeObjects)
{
    Object* dropped = Object::Produce(ClassID_SerializeTestAsset);
    Object* kept = Object::Produce(ClassID_SerializeTestAsset);
    kept->SetHideFlags(kDontSave);
    // This component has neither a flag nor anything referring to it, yet the asset it points to
    // must survive: components count as starting points by themselves.
    auto* keptComponent = static_cast<SerializeTestComponent*>(Object::Produce(ClassID_SerializeTestComponent));
    Object* heldByComponent = Object::Produce(ClassID_SerializeTestAsset);
    keptComponent->m_Target = heldByComponent;
    const int droppedID = dropped->GetInstanceID();
    GarbageCollectSharedAssets(true);
    EXPECT_FALSE(Alive(droppedID));
    EXPECT_TRUE(Alive(kept->GetInstanceID()));
    EXPECT_TRUE(Alive(heldByComponent->GetInstanceID()));
}

// The collection walks the objects in memory order, whatever order they were made and freed in:
// each of thousands, made in turns with holes freed between them, is judged on its own.
TEST_F(GarbageCollectTest, EveryOneOfThousandsIsJudgedOnItsOwnWhateverItsPlaceInMemory)
{
    // Every third of the 600 is freed below, leaving 200 holes and 400 live objects. The list
    // keeps all 600 ids, so the last loop can check that none of them is alive.
    std::vector<int> filler;
    for (int i = 0; i < 600; ++i)
        filler.push_back(Object::Produce(ClassID_SerializeTestAsset)->GetInstanceID());
    // Holes for the next objects to land in, out of their order of making.
    for (size_t i = 0; i < filler.size(); i += 3)
        DestroySingleObject(Object::IDToPointer(filler[i]));
    std::vector<int> kept, heldByComponent, dropped;
    std::vector<SerializeTestComponent*> holders;
    for (int i = 0; i < 3000; ++i)
    {
        Object* asset = Object::Produce(ClassID_SerializeTestAsset);
        // The remainder deals the 3000 assets out in turn, 1000 to each group: marked DontSave,
        // held by a component of its own, or referenced by nothing. Neighbours in order of making
        // therefore have different fates.
        switch (i % 3)
        {
            case 0:
                asset->SetHideFlags(kDontSave);
                kept.push_back(asset->GetInstanceID());
                break;
            case 1:
            {
                auto* holder = static_cast<SerializeTestComponent*>(Object::Produce(ClassID_SerializeTestComponent));
                holder->m_Target = asset;
                holders.push_back(holder);
                heldByComponent.push_back(asset->GetInstanceID());
                break;
            }
            default: dropped.push_back(asset->GetInstanceID()); break;
        }
    }
    GarbageCollectSharedAssets(true);
    for (int id : kept)
        ASSERT_TRUE(Alive(id)) << id;
    for (int id : heldByComponent)
        ASSERT_TRUE(Alive(id)) << id;
    for (int id : dropped)
        ASSERT_FALSE(Alive(id)) << id;
    // Nothing refers to the holders themselves, and they must still be there after the run.
    for (SerializeTestComponent* holder : holders)
        ASSERT_TRUE(Alive(holder->GetInstanceID()));
    // The filler left standing was referenced by nothing either.
    for (int id : filler)
        EXPECT_FALSE(Alive(id)) << id;
}

// The collection orders the objects by the megabyte region each lies in and its place there: assets
// spread over several regions, every other one kept, are each judged on their own, the first and
// last of each region too.
TEST_F(GarbageCollectTest, AssetsSpreadOverManyMegabyteRegionsAreEachJudgedOnTheirOwn)
{
    std::vector<int> kept, dropped;
    std::set<uintptr_t> regions;
    while (regions.size() < 6)
    {
        Object* asset = Object::Produce(ClassID_SerializeTestAsset);
        // Shifting by 20 bits divides the address by 1048576, which numbers its megabyte:
        // 0x12345678 becomes 0x123. The loop goes on until six different numbers have been seen,
        // however many assets that takes.
        regions.insert(reinterpret_cast<uintptr_t>(asset) >> 20);
        // Equal sizes mean it is a kept asset's turn. The first makes the counts 1 and 0, the next
        // goes to the dropped list and makes them 1 and 1, and so on in turn.
        if (kept.size() == dropped.size())
        {
            asset->SetHideFlags(kDontSave);
            kept.push_back(asset->GetInstanceID());
        }
        else
            dropped.push_back(asset->GetInstanceID());
    }
    GarbageCollectSharedAssets(true);
    for (int id : kept)
        ASSERT_TRUE(Alive(id)) << id;
    for (int id : dropped)
        ASSERT_FALSE(Alive(id)) << id;
}

TEST_F(GarbageCollectTest, LargeFileIdsGoThroughTheHashMapWithTheSameResult)
{
    LoadChain("large.assets", true);
    // A condition of the test and not a result: with lower ids the run would only repeat the plain
    // chain test.
    ASSERT_GE(m_B, 64000);
    auto* component = static_cast<SerializeTestComponent*>(Object::Produce(ClassID_SerializeTestComponent));
    component->m_Target = PPtr<Object>::FromInstanceID(m_A);
    // An unreferenced asset without a file goes through the same run, so the high ids are judged
    // side by side with a run-time one.
    Object* unused = Object::Produce(ClassID_SerializeTestAsset);
    const int unusedID = unused->GetInstanceID();
    GarbageCollectSharedAssets(true);
    EXPECT_TRUE(Alive(m_A));
    EXPECT_TRUE(Alive(m_B));
    EXPECT_FALSE(Alive(unusedID));
    DestroySingleObject(component);
    GarbageCollectSharedAssets(true);
    EXPECT_FALSE(Alive(m_A));
    EXPECT_FALSE(Alive(m_B));
}

TEST_F(GarbageCollectTest, ObjectsLoadedDuringARunAreReportedAndNeitherMarkedNorDeleted)
{
    LoadChain("loads-during-run.assets");
    // Only A is loaded when the run starts; B loads when the probe's references are visited.
    UnloadObject(Object::IDToPointer(m_B));
    ASSERT_FALSE(Alive(m_B));
    auto* probe = KESTO_NEW_ALIGNED(LoadsWhileVisited, kMemBaseObject, 16)(kMemBaseObject, kCreateObjectDefault);
    // The object is built directly and not through Object::Produce, so its instance id is assigned
    // by hand before anything looks it up by id.
    Object::AllocateAndAssignInstanceID(probe);
    probe->SetHideFlags(kDontSave); // a root, so its references are visited
    probe->m_Second = PPtr<Object>::FromInstanceID(m_B);

    LogCapture log;
    // The probe is a root, so its references are visited, and that visit resolves B and loads it.
    // The run has to report this once and still finish, deleting A and leaving B alone.
    GarbageCollectSharedAssets(true);
    EXPECT_EQ(log.Count("UnloadUnusedAssets incorrect caused some assets to load. This can easily cause deadlocks or "
                        "crashes."),
              1)
        << log.All();
    EXPECT_TRUE(Alive(m_B)) << "loaded during the run: not among the entries, so not deleted";
    EXPECT_FALSE(Alive(m_A)) << "the run completes: the unreferenced asset goes";
    EXPECT_TRUE(Alive(probe->GetInstanceID()));
    EXPECT_EQ(log.Count("unused Assets to reduce memory usage."), 1) << log.All();

    // A run that loads nothing reports nothing.
    LogCapture quiet;
    // B is in memory when this run starts, so resolving it loads nothing. It is now judged like
    // any other asset and lives because the probe refers to it.
    GarbageCollectSharedAssets(true);
    EXPECT_EQ(quiet.Count("UnloadUnusedAssets incorrect"), 0) << quiet.All();
    EXPECT_TRUE(Alive(m_B)) << "now held by the probe";
}

TEST_F(GarbageCollectTest, QueuedRequestRunsTheCollectionOnTheMainThread)
{
    Object* dropped = Object::Produce(ClassID_SerializeTestAsset);
    const int droppedID = dropped->GetInstanceID();
    // The request is queued and carried out when the preload manager is told to wait for its
    // operations. The operation is read before it is released, and the manager is released last.
    UnloadUnusedAssetsOperation* op = UnloadUnusedAssetsOperation::UnloadUnusedAssets();
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->GetProgress(), 1.0f);
    EXPECT_FALSE(Alive(droppedID));
    op->Release();
    ReleasePreloadManager();
}

TEST_F(GarbageCollectTest, DestroyAllAtPathDeletesTheFilesObjectsAndForgetsThem)
{
    LoadChain("bundle-file.assets");
    // An asset that does not come from the file, to show that only the objects of the given path
    // are destroyed.
    Object* other = Object::Produce(ClassID_SerializeTestAsset);
    DestroyAllAtPath(m_Path);
    EXPECT_FALSE(Alive(m_A));
    EXPECT_FALSE(Alive(m_B));
    EXPECT_TRUE(Alive(other->GetInstanceID()));
    // Apart from the objects being gone, the persistent manager must no longer list any loaded id
    // for the path.
    std::set<SInt32> loaded;
    GetPersistentManager().GetLoadedInstanceIDsAtPath(m_Path, &loaded);
    EXPECT_TRUE(loaded.empty());
}
