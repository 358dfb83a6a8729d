#pragma once
// The start-up scenes' test world: the patch scene's world without its own scene, where a test
// writes a scene that tools/content builds to a file and reads it back as a level load does (on a
// loading thread, then integrated and awakened on the main thread). The managers that live across
// scenes start afresh for each test.
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Misc/PreloadLevelOperation.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/NeighbourServices.h"
#include "game/dbmanager/DBManager.h"
#include "game/subscenes/SubSceneManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/TestFolders.h"
#include "tests/game/patch/PatchSceneWorld.h"
#include "tools/content/ContentScenes.h"

class BuiltScenes : public PatchSceneTest
{
protected:
    void SetUp() override
    {
        PatchSceneTest::SetUp();
        // The builders set colliders (touch boxes built disabled) as the play-data tool does.
        static const bool physicsCalls = [] {
            KestoEngine::RegisterPhysicsInternalCalls();
            KestoEngine::RegisterPhysicsScriptingClasses();
            return true;
        }();
        (void)physicsCalls;
        // The test world's own scene goes: the built one replaces it.
        scene->StopAllCoroutines();
        DestroyAll();
        scene = nullptr;
        notice = nullptr;
        game::AppBackButtonManager::ResetForTests();
        game::CSoundManager::ResetForTests();
        game::DBManager::ResetForTests();
        game::SubSceneManager::ResetForTests();
        game::services::ResetForTests();
        // Scene files are read through the persistent manager, as the player reads them.
        if (GetPersistentManagerPtr() == nullptr)
            InitPathNamePersistentManager();
        SkipInstanceIDsInUse();
    }
    void TearDown() override
    {
        if (scene != nullptr)
            scene->StopAllCoroutines();
        DestroyAll();
        scene = nullptr;
        for (const std::string& path : m_Files)
            DestroyAllAtPath(path);
        // The scenes' script assets and tables (read under ids the path no longer lists).
        for (int id : m_LoadedAssets)
            if (Object* asset = Object::IDToPointer(id))
                DestroySingleObject(asset);
        game::AppBackButtonManager::ResetForTests();
        game::CSoundManager::ResetForTests();
        game::DBManager::ResetForTests();
        // A built lobby's sub-scene manager goes with its objects, which the world destroys without
        // a message: the next test's sub-scene cards must not find it and show themselves.
        game::SubSceneManager::ResetForTests();
        PatchSceneTest::TearDown();
    }

    // Earlier tests may have replaced the persistent manager while objects read by the old one
    // stayed alive; the new one counts file ids from the start again. Ids up to the highest live
    // one are taken first, so the scene's objects get ids of their own.
    static void SkipInstanceIDsInUse()
    {
        std::vector<int> live;
        Object::FindAllDerivedObjects(ClassID(Object), &live);
        const int highest = live.empty() ? 0 : *std::max_element(live.begin(), live.end());
        for (SInt32 n = 1; GetPersistentManager().GetHighestGeneratedID() < highest; ++n)
            GetPersistentManager().GetInstanceIDFromPathAndFileID("ids in use", n);
    }

    // Writes the scene and reads it as a level load does.
    void LoadBuiltScene(const std::function<void(builders::FileBuild&)>& build, const std::string& name)
    {
        const std::string path = testfolders::TestPath(name);
        m_Files.push_back(path);
        // Built under a path of its own: the builder's objects and their script handles outlive
        // the build a while, and the loaded objects must not take their instance ids.
        const std::vector<UInt8> bytes = content::SceneFileBytes(build, "built/" + name);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // The scene joins the running one as an additive level load does: read on the loading
        // thread, then integrated and awakened by the preload queue on the main thread.
        std::vector<int> before;
        Object::FindAllDerivedObjects(ClassID(TextAsset), &before, true);
        PreloadLevelOperation* operation =
            PreloadLevelOperation::LoadLevel(path, "", 1, PreloadLevelOperation::kLoadLevelAdditive, true);
        GetPreloadManager().WaitForAllAsyncOperationsToComplete();
        ASSERT_NE(operation, nullptr);
        operation->Release();
        std::vector<int> after;
        Object::FindAllDerivedObjects(ClassID(TextAsset), &after, true);
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                            std::back_inserter(m_LoadedAssets));
    }
    template <class T> static T* Found(const char* objectName)
    {
        KestoEngine::GameObject* go = KestoEngine::GameObject::Find(brask::String::New(objectName));
        return go != nullptr ? go->GetComponent<T>() : nullptr;
    }
    static std::string ObjectOf(KestoEngine::Component* component)
    {
        return component != nullptr ? component->get_gameObject()->get_name()->ToUTF8() : "<none>";
    }

    std::vector<std::string> m_Files;
    std::vector<int> m_LoadedAssets;
};
