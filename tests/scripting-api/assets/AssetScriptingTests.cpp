// Resources and asset bundles from script code: paths in any letter case, the asked type or a game
// object's component of it, every loaded object including assets, built-in resources, and bundles
// opened from bytes in memory (an LZMA container from the content builders: loading through the
// loading thread and the main-thread integration, unloading, the script check and its switch-off).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Graphics/PlaceholderClasses.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Scripting/BraskLoader.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/audio/AudioSource.h" // AudioClip
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Texture.h"
#include "stand-ins/brask/Text.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestScriptBehaviours.h"
#include "tests/scripting-api/ScriptTestSupport.h"
#include "tools/builders/BuilderRegistry.h"

namespace
{
namespace KE = KestoEngine;
using KE::TypeOf;

// Exercises asset lookup from scripts against objects the tests build themselves and against
// bundles made in memory. Each test starts with a fresh persistent manager and resource manager,
// and the teardown releases the preload manager before it unloads objects. Script calls answer
// handles, which Native turns back into engine objects so that identity can be compared. Most
// bundle tests go through HeroBundle and Open: build the bytes, create the request, wait for the
// load, then read the bundle from the request.
brask::String* Str(const char* text)
{
    return brask::String::New(text);
}

// T must name its own engine class in kClassID, since the unchecked cast relies on Produce having
// made that class.
template <class T> T* Produce()
{
    T* object = static_cast<T*>(Object::Produce(T::kClassID));
    object->Reset();
    return object;
}

// The transform is added at once, because tests look for it both directly and by component type.
GameObject* NewGameObject(const char* name)
{
    auto* go = Produce<GameObject>();
    go->SetName(name);
    GameObject::AddComponentInternal(*go, *Produce<Transform>());
    return go;
}

// The engine object behind a script handle.
Object* Native(brask::Object* handle)
{
    // A null handle gives null, so a lookup that found nothing compares directly with an expected
    // nullptr.
    return handle != nullptr ? Scripting::GetCachedPtrFromScriptingWrapper(handle) : nullptr;
}

class ScriptAssets : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
        ManagerContextInitializeClasses();
        InitializeScriptingBackend();
        // Ties the engine's clip class to its script class, so a stored clip can be handed out as
        // KE::AudioClip.
        Scripting::RegisterScriptClassForClassID(ClassID(AudioClip), KE::AudioClip::StaticClass());
    }
    void SetUp() override
    {
        // Component searches by script type ask the script manager for the engine class a type stands for.
        StartEngineScriptManager();
        // Cleaned up before it is set up, so nothing from an earlier suite in this process carries
        // over.
        CleanupPersistentManager();
        InitPathNamePersistentManager();
        InitializeKestoWebStreams();
        m_Resources = Produce<ResourceManager>();
        SetManagerPtrInContext(ManagerContext::kResourceManager, m_Resources);
    }
    void TearDown() override
    {
        // The lookup is process-wide and would go on answering for bundles in later tests.
        SetAssetBundleScriptHashLookup(nullptr);
        // Released before the objects are unloaded, so no queued load still works on them.
        ReleasePreloadManager();
        SetManagerPtrInContext(ManagerContext::kResourceManager, nullptr);
        SetManagerPtrInContext(ManagerContext::kMonoManager, nullptr);
        // The list is completed before the unloading starts, since unloading changes the set being
        // searched.
        std::vector<Object*> objects;
        Object::FindObjectsOfType(ClassID(Object), &objects);
        // Takes objects with a positive instance ID, and bundles whatever their ID; other objects
        // are left.
        for (Object* object : objects)
            if (object->GetInstanceID() > 0 || object->GetClassID() == ClassID(AssetBundle))
                UnloadObject(object);
        CleanupPersistentManager();
        CleanupKestoWebStreams();
    }
    // One path can hold several objects, and the tests rely on the first one stored being found
    // first.
    void Store(const char* path, Object* object) { m_Resources->GetContainer().insert({path, PPtr<Object>(object)}); }

    ResourceManager* m_Resources = nullptr;
};

TEST_F(ScriptAssets, ResourcesLoadByLowerCasePathAndType)
{
    GameObject* hero = NewGameObject("Hero");
    auto* clip = Produce<AudioClip>();
    // Stored before the clip, which makes it the answer when any type will do.
    Store("sounds/hit", hero);
    Store("sounds/hit", clip);
    struct Case
    {
        const char* name;
        const char* path;
        System::Type* type;
        Object* expected;
    };
    // No transform is stored in the component row's path: the game object found there is searched
    // for the asked type, and its own Transform is the answer.
    const Case cases[] = {
        {"the first object of any type", "sounds/hit", TypeOf<KE::Object>(), hero},
        {"another letter case finds the same entries", "Sounds/HIT", TypeOf<KE::Object>(), hero},
        {"the clip type skips the game object", "sounds/hit", TypeOf<KE::AudioClip>(), clip},
        {"a component type gives the game object's component", "SOUNDS/hit", TypeOf<KE::Transform>(),
         hero->QueryComponentTransform()},
        {"nothing of the type", "sounds/hit", TypeOf<KE::Texture2D>(), nullptr},
        {"nothing under the path", "sounds/miss", TypeOf<KE::Object>(), nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Native(KE::Resources::Load(Str(c.path), c.type)), c.expected);
    }
    EXPECT_EQ(Native(KE::Resources::Load(Str("SOUNDS/HIT"))), hero);
    // A null path answers null, while a null type raises.
    EXPECT_EQ(KE::Resources::Load(nullptr), nullptr);
    const Raised nullType{"System.NullReferenceException", "(null)"};
    EXPECT_EQ(CatchScriptException([] { KE::Resources::Load(Str("sounds/hit"), nullptr); }), nullType);
}

TEST_F(ScriptAssets, FindObjectsOfTypeAllIncludesWhatTheSceneSearchLeavesOut)
{
    auto* scene = Produce<Texture2D>();
    auto* hidden = Produce<Texture2D>();
    // This flag is the difference between the two textures, and it is what the scene search
    // filters on.
    hidden->SetHideFlags(kDontSave);
    // Looks for one object instead of counting, as the process may hold other textures. A null
    // array counts as empty.
    auto contains = [](brask::Array<brask::Ref<KE::Object>>* found, Object* object) {
        for (size_t i = 0; found != nullptr && i < found->Length(); ++i)
            if (Native(found->Data()[i]) == object)
                return true;
        return false;
    };
    auto* all = KE::Resources::FindObjectsOfTypeAll(TypeOf<KE::Texture2D>());
    auto* sceneOnly = KE::Object::FindObjectsOfType(TypeOf<KE::Texture2D>());
    EXPECT_TRUE(contains(all, scene));
    EXPECT_TRUE(contains(all, hidden));
    EXPECT_TRUE(contains(sceneOnly, scene));
    EXPECT_FALSE(contains(sceneOnly, hidden));
}

TEST_F(ScriptAssets, BuiltinResourcesRefuseAnEmptyNameAndANullType)
{
    EXPECT_EQ(CatchScriptException([] { KE::Resources::GetBuiltinResource(TypeOf<KE::Texture2D>(), Str("")); }),
              (Raised{"System.ArgumentException", "Invalid path"}));
    // The name is not empty here, so the null type is what raises.
    EXPECT_EQ(CatchScriptException([] { KE::Resources::GetBuiltinResource(nullptr, Str("Soft.psd")); }),
              (Raised{"System.NullReferenceException", "(null)"}));
}

TEST_F(ScriptAssets, UnloadUnusedAssetsGivesAnOperationToWaitOn)
{
    brask::Ref<KE::AsyncOperation> operation = KE::Resources::UnloadUnusedAssets();
    ASSERT_NE(operation.Get(), nullptr);
    EXPECT_EQ(operation->GetClass(), KE::AsyncOperation::StaticClass());
    // Brings the queued work to its end here, as no player loop runs in the test.
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    EXPECT_TRUE(operation->get_isDone());
    // Ends the script object's hold on the engine operation by hand, as the bundle tests do with
    // their requests.
    operation->InternalDestroy();
}

// The registry's bundle "hero" ("Assets/Hero.prefab": a game object with its transform) as its
// builder makes it, under the file name "CAB-hero<tag>".
std::vector<uint8_t> HeroBundle(const std::string& tag, const std::vector<AssetBundleScriptInfo>& scripts = {})
{
    // The tag keeps file names apart when one process opens several bundles: "keep" gives
    // CAB-herokeep and "all" gives CAB-heroall.
    std::vector<uint8_t> container;
    EXPECT_TRUE(builders::BuildBundleContainer("hero", container, tag, scripts));
    return container;
}

// Opens the container through the script call and waits for the loading thread and the
// main-thread integration.
KE::AssetBundleCreateRequest* Open(const std::vector<uint8_t>& container, bool disableChecks = false)
{
    // Built from a range and not from a C string, so zero bytes in the container are kept.
    KE::ByteArray* bytes = brask::NewByteArray(std::string(container.begin(), container.end()));
    KE::AssetBundleCreateRequest* request = KE::AssetBundle::CreateFromMemory(bytes);
    // Must come before the wait, because the script check has been made by the time the wait
    // returns.
    if (request != nullptr && disableChecks)
        request->DisableCompatibilityChecks();
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    return request;
}

TEST_F(ScriptAssets, BundleFromMemoryLoadsByNameAndType)
{
    LogCapture log;
    brask::Ref<KE::AssetBundleCreateRequest> request = Open(HeroBundle("load"));
    ASSERT_NE(request.Get(), nullptr);
    EXPECT_TRUE(request->get_isDone());
    brask::Ref<KE::AssetBundle> bundle = request->get_assetBundle();
    ASSERT_NE(bundle.Get(), nullptr) << LogCapture::All();

    // dynamic_cast gives null both for a missing object and for one of another type, so one
    // assertion covers both. The path differs from the bundle's in letter case to show that case
    // does not matter.
    auto* hero = dynamic_cast<GameObject*>(Native(bundle->Load(Str("assets/HERO.prefab"), TypeOf<KE::GameObject>())));
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(std::string(hero->GetName()), "Hero");
    // A component type is answered from the game object's components, as with Resources.
    EXPECT_EQ(Native(bundle->Load(Str("Assets/Hero.prefab"), TypeOf<KE::Transform>())),
              hero->QueryComponentTransform());
    EXPECT_EQ(Native(bundle->get_mainAsset()), hero);
    EXPECT_EQ(bundle->Load(Str("Assets/Other.prefab"), TypeOf<KE::GameObject>()), nullptr);
    EXPECT_EQ(CatchScriptException([&] { bundle->Load(Str("Assets/Hero.prefab"), nullptr); }),
              (Raised{"System.NullReferenceException", "(null)"}));

    // A request's asset is read through the bundle whatever the request's state.
    brask::Ref<KE::AssetBundleRequest> byName = brask::NewObject<KE::AssetBundleRequest>();
    // The request is made by hand without starting a load; get_asset works from the three fields
    // set here, which is why clearing the bundle makes it raise.
    byName->m_AssetBundle = bundle;
    byName->m_Path = Str("assets/hero.prefab");
    byName->m_Type = TypeOf<KE::GameObject>();
    EXPECT_EQ(Native(byName->get_asset()), hero);
    byName->m_AssetBundle = nullptr;
    EXPECT_EQ(CatchScriptException([&] { byName->get_asset(); }).type, "System.NullReferenceException");
    // Comes last, because it destroys the hero that the comparisons above point to.
    bundle->Unload(true);
    request->InternalDestroy();
}

TEST_F(ScriptAssets, UnloadKeepsOrDestroysWhatWasLoaded)
{
    for (bool unloadAll : {false, true})
    {
        SCOPED_TRACE(unloadAll ? "Unload(true)" : "Unload(false)");
        brask::Ref<KE::AssetBundleCreateRequest> request = Open(HeroBundle(unloadAll ? "all" : "keep"));
        brask::Ref<KE::AssetBundle> bundle = request->get_assetBundle();
        ASSERT_NE(bundle.Get(), nullptr);
        brask::Ref<KE::GameObject> hero =
            static_cast<KE::GameObject*>(bundle->Load(Str("Assets/Hero.prefab"), TypeOf<KE::GameObject>()));
        // Get() tests the handle itself. The comparison with nullptr after the unload is also true
        // for a handle whose engine object is destroyed, so the two checks are not
        // interchangeable.
        ASSERT_NE(hero.Get(), nullptr);
        bundle->Unload(unloadAll);
        EXPECT_EQ(hero == nullptr, unloadAll);
        if (!unloadAll)
        {
            EXPECT_EQ(Utf8(hero->get_name()), "Hero");
        }
        // The bundle object itself is gone either way: its members raise with an empty message.
        EXPECT_EQ(bundle == nullptr, true);
        // The empty message belongs to a destroyed engine object; a null type argument gives
        // "(null)" instead.
        EXPECT_EQ(CatchScriptException([&] { bundle->get_mainAsset(); }),
                  (Raised{"System.NullReferenceException", ""}));
        request->InternalDestroy();
    }
}

TEST_F(ScriptAssets, ScriptHashMismatchRefusesTheBundleUnlessChecksAreOff)
{
    // Answers 0x2222 whichever script is asked about, while the bundle records 0x1111, so the
    // check finds a mismatch.
    SetAssetBundleScriptHashLookup([](const AssetBundleScriptInfo& info, UInt32& hash, std::string& fullName) {
        hash = 0x2222;
        fullName = info.nameSpace + "." + info.className;
        return true;
    });
    const std::vector<AssetBundleScriptInfo> scripts = {{"Player", "Game", "Assembly-CSharp.dll", 0x1111}};
    {
        LogCapture log;
        brask::Ref<KE::AssetBundleCreateRequest> refused = Open(HeroBundle("checked", scripts));
        // A refused bundle still completes its request; the refusal shows in the null bundle and
        // in the log.
        EXPECT_TRUE(refused->get_isDone());
        EXPECT_EQ(refused->get_assetBundle(), nullptr);
        EXPECT_FALSE(LogCapture::Lines().empty());
        refused->InternalDestroy();
    }
    // The hashes differ as before, so the bundle opens because of the switch and not because of
    // its content.
    brask::Ref<KE::AssetBundleCreateRequest> accepted = Open(HeroBundle("unchecked", scripts), true);
    ASSERT_NE(accepted->get_assetBundle(), nullptr);
    accepted->get_assetBundle()->Unload(true);
    accepted->InternalDestroy();
}

TEST_F(ScriptAssets, BytesThatAreNoBundleEndAtOnce)
{
    // No array means no request, unlike unreadable bytes, which give a finished request without a
    // bundle.
    EXPECT_EQ(KE::AssetBundle::CreateFromMemory(nullptr), nullptr);
    const std::vector<uint8_t> whole = HeroBundle("cut");
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    const Case cases[] = {
        {"cut inside the header", std::vector<uint8_t>(whole.begin(), whole.begin() + 20),
         "Asset bundle is incomplete"},
        // An error page where the bundle should be: a complete first text that names no container.
        {"not a container", {'<', 'h', 't', 'm', 'l', '>', 0, 'x', 'x', 'x'}, "Error parsing asset bundle"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        KE::ByteArray* bytes = brask::NewByteArray(std::string(c.bytes.begin(), c.bytes.end()));
        // Calls CreateFromMemory directly, as Open would wait for the load and hide whether the
        // request was finished from the start.
        brask::Ref<KE::AssetBundleCreateRequest> request = KE::AssetBundle::CreateFromMemory(bytes);
        ASSERT_NE(request.Get(), nullptr);
        // Done at once, before any loading-thread work.
        EXPECT_TRUE(request->get_isDone());
        EXPECT_EQ(request->get_progress(), 1.0f);
        EXPECT_EQ(request->get_assetBundle(), nullptr);
        EXPECT_TRUE(LogCapture::Contains(c.message)) << LogCapture::All();
        request->InternalDestroy();
    }
}
} // namespace
