// The engine's whole life in one process: start-up without and with graphics, a few objects,
// shut-down. Its own executable: shut-down releases the class tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Misc/EngineInitialization.h"
#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Misc/PreloadLevelOperation.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "tests/Support/TestGameObjects.h"
#include "tools/serialize/SerializedFileWriter.h"
#include "tests/Support/TestFolders.h"

namespace
{
// A level file holding one game object with its transform.
void WriteLevel(const std::string& path, const char* name)
{
    // The two objects exist only to be written out. Their links are set as instance ids worked out
    // from the level's path and a file id, 1 for the game object and 2 for the transform, and not
    // from the ids of the live pair.
    PersistentManager& pm = GetPersistentManager();
    GameObject* go = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
    go->Reset();
    go->SetName(name);
    go->SetSelfActive(true);
    GameObject::Container& entries = go->GetComponentContainerInternal();
    // The entry starts with an empty pointer and then gets only an id, so the live transform is
    // never attached to the live game object.
    entries.push_back(GameObject::ComponentPair(ClassID(Transform), ImmediatePtr<Component>()));
    entries.back().second.SetInstanceID(pm.GetInstanceIDFromPathAndFileID(path, 2));
    Transform* t = static_cast<Transform*>(Object::Produce(ClassID(Transform)));
    t->Reset();
    t->GetGameObjectPtrInternal().SetInstanceID(pm.GetInstanceIDFromPathAndFileID(path, 1));
    // The keys must agree with the file ids used for the links above: the component entry names
    // file id 2 and the transform's owner names file id 1. ASSERT_TRUE compiles only in a function
    // that returns void.
    ASSERT_TRUE(SerializedFileWriter::WriteObjectsToFile(path, {{1, go}, {2, t}}));
    // Both links name objects of the file, not this pair, so they are dropped before the two are
    // deleted one at a time.
    go->GetComponentContainerInternal().clear();
    t->GetGameObjectPtrInternal() = ImmediatePtr<GameObject>();
    delete_object_internal(t);
    delete_object_internal(go);
}

// Searches every loaded game object by name, because the ids of objects a level brings in are not
// known to the test. Returns null when there is no match, and the first one listed when several
// share the name.
GameObject* FindGameObject(const char* name)
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(ClassID(GameObject), &objects);
    for (Object* o : objects)
        if (std::string(o->GetName()) == name)
            return static_cast<GameObject*>(o);
    return nullptr;
}
} // namespace

TEST(EngineInitialization, StartUpAndShutDownLeaveNoLiveObject)
{
    InitPathNamePersistentManager();
    char* buffer = nullptr;
    size_t size = 0;
    // The stream is installed before start-up so that the version line lands in memory. With
    // open_memstream, buffer and size hold valid values only after a flush or close, and the
    // buffer is the caller's to free.
    FILE* console = open_memstream(&buffer, &size);
    SetConsoleFile(console);

    // The class registration is handed in as a callback. The RTTI lookup on the next line shows
    // that it ran.
    EXPECT_TRUE(InitializeEngineNoGraphics(&RegisterAllClasses));
    EXPECT_NE(Object::ClassIDToRTTI(ClassID(GameObject)), nullptr);
    EXPECT_NE(GetGUIManagerPtr(), nullptr);
    EXPECT_EQ("_MainTex", std::string(GetMainTexPropertyName().GetName())) << "interned with the screen manager";
    const std::string levelPath = testfolders::TestPath("level2");
    const std::string secondLevelPath = testfolders::TestPath("level3");
    WriteLevel(levelPath, "loaded");
    WriteLevel(secondLevelPath, "second");
    // Load through a fresh persistent manager, as a player that has just started.
    CleanupPersistentManager();
    InitPathNamePersistentManager();
    EXPECT_TRUE(InitializeEngineGraphics());
    EXPECT_TRUE(InitializeEngineGraphics()); // once only
    EXPECT_EQ(GetBuiltinResourceManager().GetResourcePath(), "Library/kesto default resources");

    // A scene hierarchy, a DontSave object, a run-time asset and a manager in its slot.
    GameObject* root = NewGameObjectWithTransform();
    // This material belongs to no scene. It has to outlive the replacing load, yet be gone from
    // the loaded object count after CleanupEngine.
    Object* kept = Object::Produce(ClassID(Material));
    kept->SetHideFlags(kDontSave);
    SetManagerPtrInContext(ManagerContext::kTimeManager, Object::Produce(ClassID(TimeManager)));
    EXPECT_GT(Object::GetLoadedObjectCount(), 0);

    // A replacing load destroys the current scene (the DontSave object stays) and brings the level in.
    const int rootID = root->GetInstanceID();
    PreloadLevelOperation* load =
        PreloadLevelOperation::LoadLevel(levelPath, "", 2, PreloadLevelOperation::kLoadLevel, true);
    // A single update has to carry the whole load through, since IsDone is checked straight after
    // it. The operation is released only once it has been read.
    GetPreloadManager().UpdatePreloading();
    EXPECT_TRUE(load->IsDone());
    load->Release();
    EXPECT_EQ(Object::IDToPointer(rootID), nullptr);
    EXPECT_NE(Object::IDToPointer(kept->GetInstanceID()), nullptr);
    GameObject* loaded = FindGameObject("loaded");
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->GetTransformPtr(), nullptr);
    EXPECT_TRUE(loaded->IsActive());

    // A replacing load of a second level destroys the objects the first level brought in.
    const int loadedID = loaded->GetInstanceID(), loadedTransformID = loaded->GetTransformPtr()->GetInstanceID();
    PreloadLevelOperation* second =
        PreloadLevelOperation::LoadLevel(secondLevelPath, "", 3, PreloadLevelOperation::kLoadLevel, true);
    GetPreloadManager().UpdatePreloading();
    EXPECT_TRUE(second->IsDone());
    second->Release();
    EXPECT_EQ(Object::IDToPointer(loadedID), nullptr);
    EXPECT_EQ(Object::IDToPointer(loadedTransformID), nullptr);
    // The id checks show that the old objects are gone; the search by name also shows that no
    // other copy of the first level's object is left.
    EXPECT_EQ(FindGameObject("loaded"), nullptr);
    ASSERT_NE(FindGameObject("second"), nullptr);
    EXPECT_TRUE(FindGameObject("second")->IsActive());
    ReleasePreloadManager();

    // The shell's log handler and a preprocessor are in place until shut-down removes them.
    SetLogEntryHandler([](LogType, const char*, va_list) { return true; });
    RegisterLogPreprocessor([](const std::string&, std::string&, std::string&, int, std::string&, int*, int, int) {});
    CleanupEngine();
    // The console goes back to stdout before the stream is closed, so that nothing is written to a
    // closed file. Closing also settles buffer and size, which is why the text is copied after it
    // and the buffer freed last.
    SetConsoleFile(stdout);
    fclose(console);
    const std::string text(buffer, size);
    free(buffer);

    // The count covers what was still alive before shut-down: the second level's objects, the
    // DontSave material and the time manager.
    EXPECT_EQ(Object::GetLoadedObjectCount(), 0);
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kTimeManager), nullptr);
    EXPECT_EQ(GetGUIManagerPtr(), nullptr);
    EXPECT_EQ(GetLogEntryHandler(), nullptr);
    EXPECT_EQ(GetLogPreprocessor(), nullptr);
    size_t first = text.find("Initialize engine version: 1.0.0\n");
    EXPECT_NE(first, std::string::npos) << text;
    // Searching from one past the first hit finds only a second copy. If the first search failed,
    // npos + 1 wraps to 0 and the whole text is searched again, so this check adds no misleading
    // failure.
    EXPECT_EQ(text.find("Initialize engine version", first + 1), std::string::npos) << "printed once";
    const size_t firstUnload = text.find("UnloadTime: ");
    EXPECT_NE(firstUnload, std::string::npos) << text;
    EXPECT_NE(text.find("UnloadTime: ", firstUnload + 1), std::string::npos) << "one per replacing load: " << text;
    std::remove(levelPath.c_str());
    std::remove(secondLevelPath.c_str());
    CleanupPersistentManager();
}
