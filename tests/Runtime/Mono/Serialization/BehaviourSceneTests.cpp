// A script behaviour read from a scene file: the engine data, then the script bound and its
// instance constructed, then the stored field values read over the constructor's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions/RemapPPtrTransfer.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Runtime/Mono/Serialization/NativeValueTestSupport.h"
#include "tests/Support/LogCapture.h"
#include "tools/serialize/SerializedFileWriter.h"
#include "tests/Support/TestFolders.h"
#include "tests/Support/HandAssembledBytes.h"

using namespace FieldProbes;

namespace
{
// The stored form of a SceneProbe behaviour, assembled by hand: no game object, enabled, the
// script asset at path id `scriptPathID` of the same file, no name, then the script fields.
// The engine data every stored behaviour here begins with: no game object, enabled, the script at
// path id `scriptPathID` of the same file, no name.
std::vector<UInt8> BehaviourHead(int32_t scriptPathID)
{
    std::vector<UInt8> body;
    PutInt(body, 0);                       // m_GameObject: file id
    PutInt(body, 0);                       //               path id
    body.insert(body.end(), {1, 0, 0, 0}); // m_Enabled, aligned
    PutInt(body, 0);                       // m_Script: file id
    PutInt(body, scriptPathID);
    PutInt(body, 0); // m_Name: empty
    return body;
}

std::vector<UInt8> BehaviourBody(int32_t scriptPathID)
{
    std::vector<UInt8> body = BehaviourHead(scriptPathID);
    PutInt(body, 7); // m_Value
    PutInt(body, 4); // m_Label "file"
    body.insert(body.end(), {'f', 'i', 'l', 'e'});
    for (int v : {1, 2, 3, 4}) // m_Offset
        PutInt(body, v);
    return body;
}

// The stored form of an active game object with one component: the behaviour at `componentPathID`.
std::vector<UInt8> GameObjectBody(int32_t componentPathID)
{
    std::vector<UInt8> body;
    PutInt(body, 1);                       // m_Component: one entry
    PutInt(body, ClassID(ZedaDurerurod));  //   its class
    PutInt(body, 0);                       //   file id
    PutInt(body, componentPathID);         //   path id
    PutInt(body, 0);                       // m_Layer
    PutInt(body, 0);                       // m_Name: empty
    body.insert(body.end(), {0, 0, 1, 0}); // m_Tag, m_IsActive, aligned
    return body;
}

class BehaviourScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUpNativeValueTests();
        CleanupPersistentManager();
        InitPathNamePersistentManager();
        m_Path = testfolders::TestPath("level.assets");
    }
    void TearDown() override
    {
        for (SInt32 pathID : {1, 2})
            if (Object* object =
                    Object::IDToPointer(GetPersistentManager().GetInstanceIDFromPathAndFileID(m_Path, pathID)))
                UnloadObject(object);
        CleanupPersistentManager();
        FinalizeScriptGarbage();
    }

    // Writes the scene: the script asset of SceneProbe at path id 1, the behaviour at path id 2,
    // referring to the script at `scriptPathID` (the two places swap with `behaviourFirst`).
    void WriteScene(int32_t scriptPathID, bool behaviourFirst = false)
    {
        MonoScript* script = static_cast<MonoScript*>(Object::Produce(ClassID(MonoScript)));
        script->Init(ScriptClassOf<SceneProbe>());
        SerializedFileWriter::ObjectData scriptData;
        scriptData.pathID = behaviourFirst ? 2 : 1;
        scriptData.classID = ClassID(MonoScript);
        scriptData.data = SerializedFileWriter::SerializeObjectBody(*script, kReadWriteFromSerializedFile);
        DestroySingleObject(script);

        SerializedFileWriter::ObjectData behaviourData;
        behaviourData.pathID = behaviourFirst ? 1 : 2;
        behaviourData.classID = ClassID(ZedaDurerurod);
        behaviourData.data = BehaviourBody(scriptPathID);
        std::vector<SerializedFileWriter::ObjectData> objects = {scriptData, behaviourData};
        if (behaviourFirst)
            std::swap(objects[0], objects[1]);
        ASSERT_TRUE(SerializedFileWriter::WriteBytesToFile(
            m_Path, SerializedFileWriter::Build(objects, SerializedFileWriter::Options())));
    }

    // Loads the file on a loading thread attached to the script runtime, then integrates it.
    void LoadThreaded(bool preallocateIDs)
    {
        const int registeredBefore = Object::GetLoadedObjectCount();
        std::thread loader([&] {
            ScriptingThread* thread = scripting_thread_attach(scripting_domain_get());
            GetPersistentManager().LoadFileCompletelyThreaded(m_Path, nullptr, nullptr, -1, preallocateIDs, nullptr);
            scripting_thread_detach(thread);
        });
        loader.join();
        // The loading thread enters nothing in the id map (the main thread reads it without a
        // lock): the objects it read, and those its references reached, are entered at integration.
        EXPECT_EQ(registeredBefore, Object::GetLoadedObjectCount());
        GetPersistentManager().IntegrateAllThreadedObjects();
    }

    ZedaDurerurod* LoadBehaviour()
    {
        const SInt32 id = GetPersistentManager().GetInstanceIDFromPathAndFileID(m_Path, 2);
        return dynamic_pptr_cast<ZedaDurerurod*>(PPtr<Object>::FromInstanceID(id).Resolve());
    }

    std::string m_Path;
};
} // namespace

TEST_F(BehaviourScene, StoredFieldValuesOverwriteTheConstructorsValues)
{
    WriteScene(1);
    ZedaDurerurod* behaviour = LoadBehaviour();
    ASSERT_NE(nullptr, behaviour);
    EXPECT_TRUE(behaviour->GetEnabled());
    ASSERT_EQ(ScriptClassOf<SceneProbe>(), behaviour->GetClass()) << "bound to the stored script";
    SceneProbe* instance = reinterpret_cast<SceneProbe*>(behaviour->GetInstance());
    ASSERT_NE(nullptr, instance);
    EXPECT_EQ(7, instance->m_Value) << "the constructor's 42 is replaced";
    ASSERT_NE(nullptr, instance->m_Label.Get());
    EXPECT_EQ("file", instance->m_Label->ToUTF8());
    ASSERT_NE(nullptr, instance->m_Offset.Get());
    EXPECT_TRUE(NativeOffset(instance->m_Offset.Get()) == (::RectOffset{1, 2, 3, 4}))
        << "the constructed offset, filled in place";

    // Its type tree: the engine data under "Base", then the fields of the bound class.
    TypeTree tree;
    GenerateTypeTree(*behaviour, &tree, 0);
    EXPECT_EQ("Base", tree.m_Name);
    EXPECT_EQ("ZedaDurerurod", tree.m_Type);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name);
    EXPECT_EQ(
        (std::vector<std::string>{"m_GameObject", "m_Enabled", "m_Script", "m_Name", "m_Value", "m_Label", "m_Offset"}),
        names);
    EXPECT_EQ("PPtr<MonoScript>", Child(tree, "m_Script").m_Type);

    // Written back as an in-memory image: the same bytes as the file's, references as instance ids.
    dynamic_array<UInt8> image(kMemTempAlloc);
    WriteObjectToVector(*behaviour, &image);
    ASSERT_EQ(BehaviourBody(1).size(), image.size());
    EXPECT_TRUE(std::equal(image.begin() + 24, image.end(), BehaviourBody(1).begin() + 24)) << "name and fields";
}

TEST_F(BehaviourScene, AMissingScriptBindsNoInstanceAndReadsNoFields)
{
    WriteScene(99);
    LogCapture reports;
    ZedaDurerurod* behaviour = LoadBehaviour();
    ASSERT_NE(nullptr, behaviour);
    EXPECT_EQ(nullptr, behaviour->GetInstance());
    EXPECT_EQ(nullptr, behaviour->GetClass());
}

TEST_F(BehaviourScene, ReadingTheBoundScriptAgainKeepsTheInstanceAndARemapRebindsOnlyWithWriteBack)
{
    WriteScene(1);
    ZedaDurerurod* behaviour = LoadBehaviour();
    ASSERT_NE(nullptr, behaviour);
    SceneProbe* instance = reinterpret_cast<SceneProbe*>(behaviour->GetInstance());
    ASSERT_NE(nullptr, instance);
    const SInt32 scriptID = behaviour->GetScript().GetInstanceID();

    // An image of the same behaviour with another value: the script equals the bound one, so the
    // instance stays and only its fields change.
    instance->m_Value = 1234;
    dynamic_array<UInt8> image(kMemTempAlloc);
    WriteObjectToVector(*behaviour, &image);
    instance->m_Value = 0;
    ReadObjectFromVector(behaviour, image);
    EXPECT_EQ(instance, reinterpret_cast<SceneProbe*>(behaviour->GetInstance()));
    EXPECT_EQ(1234, instance->m_Value);

    // The remap hands m_Script to the functor; without write-back nothing is rebound.
    struct ToNull : GenerateIDFunctor
    {
        std::vector<SInt32> seen;
        SInt32 GenerateInstanceID(SInt32 id, TransferMetaFlags) override
        {
            seen.push_back(id);
            return 0;
        }
    } functor;
    RemapPPtrTransfer visit(0, false);
    visit.SetGenerateIDFunctor(&functor);
    behaviour->VirtualRedirectTransfer(visit);
    ASSERT_FALSE(functor.seen.empty());
    EXPECT_NE(functor.seen.end(), std::find(functor.seen.begin(), functor.seen.end(), scriptID));
    EXPECT_EQ(scriptID, behaviour->GetScript().GetInstanceID());
    EXPECT_EQ(instance, reinterpret_cast<SceneProbe*>(behaviour->GetInstance()));

    // With write-back the script becomes the functor's answer (none) and the instance goes.
    RemapPPtrTransfer replace(0, true);
    replace.SetGenerateIDFunctor(&functor);
    behaviour->VirtualRedirectTransfer(replace);
    EXPECT_EQ(0, behaviour->GetScript().GetInstanceID());
    EXPECT_EQ(nullptr, behaviour->GetInstance());
}

// Reading the behaviour binds its script, which loads the script asset on the way when the file
// holds the behaviour first. The threaded load then finds the script in memory and reads it no
// second time: a second copy would be refused its id at integration and lost, holding the class's
// script cache for ever.
TEST_F(BehaviourScene, AThreadedLoadDoesNotReadAgainAScriptLoadedOnTheWay)
{
    WriteScene(2, true);
    PersistentManager& pm = GetPersistentManager();
    ZedaDurerurod* behaviour = dynamic_pptr_cast<ZedaDurerurod*>(
        PPtr<Object>::FromInstanceID(pm.GetInstanceIDFromPathAndFileID(m_Path, 1)).Resolve());
    ASSERT_NE(nullptr, behaviour);
    ASSERT_NE(nullptr, behaviour->GetScriptCache());
    // The holders of the cache after a load on the main thread: the script asset and the behaviour.
    const int holdersAfterMainLoad = behaviour->GetScriptCache()->RefCount();
    UnloadObject(behaviour->GetScriptAsset());
    UnloadObject(behaviour);

    struct Case
    {
        const char* name;
        bool preallocateIDs;
    };
    for (const Case& c : {Case{"ids from the remapper", false}, Case{"preallocated ids", true}})
    {
        SCOPED_TRACE(c.name);
        CleanupPersistentManager();
        InitPathNamePersistentManager();
        LoadThreaded(c.preallocateIDs);

        std::vector<Object*> behaviours, scripts;
        Object::FindObjectsOfType(ClassID(ZedaDurerurod), &behaviours);
        Object::FindObjectsOfType(ClassID(MonoScript), &scripts);
        ASSERT_EQ(1u, behaviours.size());
        ASSERT_EQ(1u, scripts.size());
        ZedaDurerurod* loaded = static_cast<ZedaDurerurod*>(behaviours[0]);
        EXPECT_EQ(scripts[0], loaded->GetScriptAsset());
        ASSERT_NE(nullptr, loaded->GetInstance());
        EXPECT_EQ(7, reinterpret_cast<SceneProbe*>(loaded->GetInstance())->m_Value);
        EXPECT_EQ(holdersAfterMainLoad, loaded->GetScriptCache()->RefCount()) << "no lost copy holds the cache";
        UnloadObject(scripts[0]);
        UnloadObject(loaded);
    }
}

// A damaged scene: the behaviour names as its script a game object that lists the behaviour among
// its components. Binding the "script" reads the game object on the loading thread; it is queued
// like the behaviour and awakened only at integration, on the main thread, so its look-up of its
// components never meets the half-read behaviour, and nothing reads a second copy that would take
// the behaviour's id (the copy being read would then be lost at integration; the leak checker of
// the sanitizer build sees such a lost copy).
TEST_F(BehaviourScene, AReferenceBackToAnObjectStillBeingReadOnTheLoadingThreadIsNotReadTwice)
{
    SerializedFileWriter::ObjectData behaviourData;
    behaviourData.pathID = 1;
    behaviourData.classID = ClassID(ZedaDurerurod);
    behaviourData.data = BehaviourBody(2);
    SerializedFileWriter::ObjectData gameObjectData;
    gameObjectData.pathID = 2;
    gameObjectData.classID = ClassID(GameObject);
    gameObjectData.data = GameObjectBody(1);
    ASSERT_TRUE(SerializedFileWriter::WriteBytesToFile(
        m_Path, SerializedFileWriter::Build({behaviourData, gameObjectData}, SerializedFileWriter::Options())));

    for (bool preallocateIDs : {false, true})
    {
        SCOPED_TRACE(preallocateIDs ? "preallocated ids" : "ids from the remapper");
        CleanupPersistentManager();
        InitPathNamePersistentManager();
        LogCapture reports;
        LoadThreaded(preallocateIDs);
        EXPECT_FALSE(reports.Contains("Internal thread activation error")) << reports.All();

        std::vector<Object*> behaviours, gameObjects;
        Object::FindObjectsOfType(ClassID(ZedaDurerurod), &behaviours);
        Object::FindObjectsOfType(ClassID(GameObject), &gameObjects);
        ASSERT_EQ(1u, behaviours.size());
        ASSERT_EQ(1u, gameObjects.size());
        EXPECT_EQ(nullptr, static_cast<ZedaDurerurod*>(behaviours[0])->GetInstance()) << "a game object is no script";
        UnloadObject(behaviours[0]);
        UnloadObject(gameObjects[0]);
    }
}

namespace
{
// The stored form of a LinkProbe behaviour: no game object, enabled, its script at path id 1, no
// name, the link, then the list of links (path ids in this file; 0 is none).
std::vector<UInt8> LinkBody(int32_t link, const std::vector<int32_t>& links)
{
    std::vector<UInt8> body = BehaviourHead(1);
    PutInt(body, 0);
    PutInt(body, link);
    PutInt(body, static_cast<int32_t>(links.size()));
    for (int32_t pathID : links)
    {
        PutInt(body, 0);
        PutInt(body, pathID);
    }
    return body;
}

// A screen listing two slots that each name the screen, the slots first in the file: reading the
// first slot reads the screen on the way, and the screen reads the second slot, so both the
// screen's first entry and the second slot's link point back at objects still being read. Every
// such reference is kept (they came back empty when an object was queued only after its read).
TEST_F(BehaviourScene, ReferencesBackToBehavioursStillBeingReadOnTheLoadingThreadAreKept)
{
    MonoScript* script = static_cast<MonoScript*>(Object::Produce(ClassID(MonoScript)));
    script->Init(ScriptClassOf<LinkProbe>());
    std::vector<SerializedFileWriter::ObjectData> objects(4);
    objects[0].pathID = 1;
    objects[0].classID = ClassID(MonoScript);
    objects[0].data = SerializedFileWriter::SerializeObjectBody(*script, kReadWriteFromSerializedFile);
    DestroySingleObject(script);
    const std::vector<std::vector<UInt8>> bodies = {LinkBody(4, {}), LinkBody(4, {}), LinkBody(0, {2, 3})};
    for (int i = 0; i < 3; ++i)
    {
        objects[i + 1].pathID = i + 2;
        objects[i + 1].classID = ClassID(ZedaDurerurod);
        objects[i + 1].data = bodies[i];
    }
    ASSERT_TRUE(SerializedFileWriter::WriteBytesToFile(
        m_Path, SerializedFileWriter::Build(objects, SerializedFileWriter::Options())));

    for (bool preallocateIDs : {false, true})
    {
        SCOPED_TRACE(preallocateIDs ? "preallocated ids" : "ids from the remapper");
        CleanupPersistentManager();
        InitPathNamePersistentManager();
        LogCapture reports;
        LoadThreaded(preallocateIDs);
        EXPECT_FALSE(reports.Contains("Internal thread activation error")) << reports.All();

        std::vector<Object*> behaviours, scripts;
        Object::FindObjectsOfType(ClassID(ZedaDurerurod), &behaviours);
        Object::FindObjectsOfType(ClassID(MonoScript), &scripts);
        ASSERT_EQ(3u, behaviours.size());
        // The screen is the one with the list; the other two are the slots.
        LinkProbe* screen = nullptr;
        std::vector<LinkProbe*> slots;
        for (Object* object : behaviours)
        {
            auto* probe = reinterpret_cast<LinkProbe*>(static_cast<ZedaDurerurod*>(object)->GetInstance());
            ASSERT_NE(nullptr, probe);
            if (probe->m_Links != nullptr && probe->m_Links->Length() > 0)
                screen = probe;
            else
                slots.push_back(probe);
        }
        ASSERT_NE(nullptr, screen);
        ASSERT_EQ(2u, slots.size());
        ASSERT_EQ(2, screen->m_Links->Length());
        for (LinkProbe* slot : slots)
        {
            EXPECT_EQ(static_cast<KestoEngine::ZedaDurerurod*>(screen), slot->m_Link.Get());
            EXPECT_TRUE((*screen->m_Links)[0].Get() == slot || (*screen->m_Links)[1].Get() == slot);
        }
        EXPECT_NE((*screen->m_Links)[0].Get(), (*screen->m_Links)[1].Get());
        for (Object* object : behaviours)
            UnloadObject(object);
        for (Object* object : scripts)
            UnloadObject(object);
    }
}
} // namespace
