// The resource directory (paths, dependencies, its stored form) and the built-in resource table.
#include <gtest/gtest.h>

#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/core/Object.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/BraskApi.h"
#include "Runtime/Misc/ResourceManager.h"
#include "tests/Runtime/Serialize/SerializeTestSupport.h"

// Stand-ins registered under the ids and names of the texture and material classes, so the
// built-in table resolves their names without the graphics classes.
constexpr int ClassID_BuiltinTestTexture = 28;
constexpr int ClassID_BuiltinTestMaterial = 128; // the font class

class BuiltinTestTexture : public Object
{
    SERIALIZE_TEST_CLASS_BODY(BuiltinTestTexture)
};
class BuiltinTestMaterial : public Object
{
    SERIALIZE_TEST_CLASS_BODY(BuiltinTestMaterial)
};
// The class has no fields of its own, so its stored form is just what the base class writes.
template <class TransferFunction> void BuiltinTestTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
template <class TransferFunction> void BuiltinTestMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
IMPLEMENT_OBJECT_SERIALIZE(BuiltinTestTexture)
IMPLEMENT_OBJECT_SERIALIZE(BuiltinTestMaterial)

namespace
{
class ResourceManagerTest : public PersistentManagerTest
{
protected:
    void SetUp() override
    {
        PersistentManagerTest::SetUp();
        // The class table outlives a single test, so a registered ResourceManager means that an
        // earlier test has already done this work. The classes are initialized only after all
        // three are registered.
        if (Object::ClassIDToRTTI(ClassID(ResourceManager)) == nullptr)
        {
            ResourceManager::RegisterClass();
            Object::RegisterClass(28, 18, "Texture2D", sizeof(BuiltinTestTexture), &BuiltinTestTexture::PRODUCE, false);
            Object::RegisterClass(128, 18, "Font", sizeof(BuiltinTestMaterial), &BuiltinTestMaterial::PRODUCE, false);
            Object::InitializeAllClasses();
        }
    }

    template <class T> T* Make() { return static_cast<T*>(Object::Produce(T::kClassID)); }

    // Looks only among the objects in memory. Asking does not load anything, so a false answer is
    // proof that the asset is still only in its file.
    bool Loaded(int instanceID) { return Object::IDToPointer(instanceID) != nullptr; }
};

// Needs only an id. The object may still be unloaded, and Resolve brings it in later.
PPtr<Object> Ref(int id)
{
    return PPtr<Object>::FromInstanceID(id);
}
Object* ProduceTestObjectForResources()
{
    return Object::Produce(ClassID_SerializeTestAsset);
}
} // namespace

// The lookup lower-cases the path it is asked for but leaves the stored keys as they are.
// "TEXTURES/Hero" therefore finds "textures/hero", while "Textures/Upper" is missed even when
// asked for in exactly its stored spelling.
TEST_F(ResourceManagerTest, PathsAreLookedUpInLowerCaseAndEqualKeysKeepFileOrder)
{
    ResourceManager* manager = Make<ResourceManager>();
    Object* hero = ProduceTestObjectForResources();
    Object* heroSprite = ProduceTestObjectForResources();
    // Through the stored form, the order of equal keys must survive.
    const std::string path = m_Folder.File("resources.assets");
    // Instance ids are taken for file ids 2 and 3 before the file exists. The write below has to
    // store the hero as 2 and the sprite as 3, or the container's references would lead to the
    // wrong objects.
    const int heroFileID = GetPersistentManager().GetInstanceIDFromPathAndFileID(path, 2);
    const int spriteFileID = GetPersistentManager().GetInstanceIDFromPathAndFileID(path, 3);
    // Inserted as a read would: in file order (the sprite, stored later in the file, first).
    manager->GetContainer().insert({"textures/hero", Ref(spriteFileID)});
    manager->GetContainer().insert({"textures/hero", Ref(heroFileID)});
    manager->GetContainer().insert({"Textures/Upper", Ref(heroFileID)});

    ASSERT_TRUE(SerializedFileWriter::WriteObjectsToFile(path, {{1, manager}, {2, hero}, {3, heroSprite}}));
    // The originals go and the manager is replaced, so what is resolved next has to come from the
    // file and not from memory.
    DestroySingleObject(manager);
    DestroySingleObject(hero);
    DestroySingleObject(heroSprite);
    FreshManager();
    auto* loaded = dynamic_pptr_cast<ResourceManager*>(
        Ref(GetPersistentManager().GetInstanceIDFromPathAndFileID(path, 1)).Resolve());
    ASSERT_NE(loaded, nullptr);

    // The result is a half-open pair of iterators: equal ends mean that nothing was found, and
    // several entries under one path are all inside it.
    ResourceManager::Range range = loaded->GetPathRange("TEXTURES/Hero");
    std::vector<int> ids;
    for (auto it = range.first; it != range.second; ++it)
        ids.push_back(it->second.GetInstanceID());
    // Asked again from the fresh manager, since heroFileID and spriteFileID were handed out before
    // it.
    const int heroID = GetPersistentManager().GetInstanceIDFromPathAndFileID(path, 2);
    const int spriteID = GetPersistentManager().GetInstanceIDFromPathAndFileID(path, 3);
    EXPECT_EQ(ids, (std::vector<int>{spriteID, heroID})) << "entries of one key keep their order";

    range = loaded->GetPathRange("Textures/Upper");
    EXPECT_EQ(range.first, range.second) << "a key stored with upper-case letters is never found";
    range = loaded->GetPathRange("textures/none");
    EXPECT_EQ(range.first, range.second);
}

// The records form a cycle with a branch: A needs B, and B needs A and C. D is stored in the same
// file but no record names it, so it shows whether more is loaded than was asked for.
TEST_F(ResourceManagerTest, DependenciesLoadThroughChainsAndCyclesOnce)
{
    const std::string path = m_Folder.File("assets.assets");
    std::vector<std::pair<SInt32, Object*>> assets;
    for (int i = 1; i <= 4; i++)
        assets.push_back({i, ProduceTestObjectForResources()});
    ASSERT_TRUE(SerializedFileWriter::WriteObjectsToFile(path, assets));
    // With the originals gone, an asset can be in memory again only if the preload reads it from
    // the file.
    for (auto& entry : assets)
        DestroySingleObject(entry.second);
    FreshManager();
    PersistentManager& pm = GetPersistentManager();
    const int a = pm.GetInstanceIDFromPathAndFileID(path, 1);
    const int b = pm.GetInstanceIDFromPathAndFileID(path, 2);
    const int c = pm.GetInstanceIDFromPathAndFileID(path, 3);
    const int d = pm.GetInstanceIDFromPathAndFileID(path, 4);

    ResourceManager* manager = Make<ResourceManager>();
    // Out of order on purpose: the search needs them sorted by the asset's id.
    manager->GetDependentAssets().push_back({Ref(b), {Ref(a), Ref(c)}});
    manager->GetDependentAssets().push_back({Ref(a), {Ref(b)}});
    manager->SortDependentAssets();

    // From A the search reaches B, and from B's record it reaches C and A. A's own record then
    // leads back to B, which has been handled already, so the walk ends.
    manager->PreloadDependencies(a);
    EXPECT_TRUE(Loaded(b));
    EXPECT_TRUE(Loaded(c));
    EXPECT_TRUE(Loaded(a)) << "B needs A, and the cycle stops after loading it once";
    // Loading goes object by object: D stays out although its neighbours in the file were read.
    EXPECT_FALSE(Loaded(d));

    // An asset without a record preloads nothing.
    manager->PreloadDependencies(d);
    // The call loads what an asset needs, not the asset itself. A came into memory above only
    // because B lists it.
    EXPECT_FALSE(Loaded(d));
    DestroySingleObject(manager);
}

// Resources are found by name and class id together, so one name can stand for several objects. A
// pair that is not in the table is a silent miss, while a listed resource that the file cannot
// deliver is logged.
TEST_F(ResourceManagerTest, BuiltinTableFindsByExactNameAndClass)
{
    const std::string file = m_Folder.File("default resources");
    Object* arialTexture = Object::Produce(28);
    Object* arialMaterial = Object::Produce(128);
    // Stored at 10001 with the font's class id, so that asking for it as a texture finds an object
    // of the wrong class.
    Object* notATexture = Object::Produce(128);
    ASSERT_TRUE(SerializedFileWriter::WriteObjectsToFile(
        file, {{10103, arialTexture}, {10102, arialMaterial}, {10001, notATexture}}));
    for (Object* o : std::initializer_list<Object*>{arialTexture, arialMaterial, notATexture})
        DestroySingleObject(o);
    FreshManager();
    // The table always names its file by this fixed path. The remap sends the reads to the file in
    // the test's own folder.
    GetPersistentManager().SetPathRemap("Library/kesto default resources", file);

    BuiltinResourceManager table;
    table.InitializeResources();
    EXPECT_EQ(table.GetResourcePath(), "Library/kesto default resources");
    EXPECT_EQ(table.GetResources().size(), 44u + 26u);
    // The order must be strictly increasing, by name and then by class id, so no pair of name and
    // class occurs twice. The two "Arial.ttf" entries are told apart by 28 and 128.
    for (size_t i = 1; i < table.GetResources().size(); i++)
    {
        const auto& previous = table.GetResources()[i - 1];
        const auto& current = table.GetResources()[i];
        // strcmp compares bytes, so case matters in the order just as it does in the lookup, where
        // "arial.ttf" is not found.
        const int order = std::strcmp(previous.name, current.name);
        EXPECT_TRUE(order < 0 || (order == 0 && previous.classID < current.classID))
            << previous.name << " " << previous.classID << " / " << current.name << " " << current.classID;
    }

    LogCapture log;
    Object* texture = table.GetResource(28, "Arial.ttf");
    Object* material = table.GetResource(128, "Arial.ttf");
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(material, nullptr);
    EXPECT_NE(texture, material);
    EXPECT_EQ(texture->GetClassID(), 28);
    // The name exists but not with class 43, which counts as an unknown resource and not as a
    // failed load.
    EXPECT_EQ(table.GetResource(43, "Arial.ttf"), nullptr);
    EXPECT_EQ(table.GetResource(128, "arial.ttf"), nullptr);
    EXPECT_EQ(log.Size(), 0u) << "misses are silent";

    // Registered but of another class in the file, and registered but missing.
    EXPECT_EQ(table.GetResource(28, "Soft.psd"), nullptr);
    EXPECT_EQ(table.GetResource(28, "GameSkin/slidert humb hover.png"), nullptr);
    EXPECT_EQ(log.Count("The resource Soft.psd could not be loaded from the resource file!"), 1);
    EXPECT_EQ(log.Count("The resource GameSkin/slidert humb hover.png could not be loaded from the resource file!"), 1);
    // The id comes from the table alone. It is available here although the file written above
    // holds no object 11012.
    EXPECT_EQ(table.GetResourceInstanceID(28, "GameSkin/slidert humb hover.png"),
              GetPersistentManager().GetInstanceIDFromPathAndFileID("Library/kesto default resources", 11012));
    GetPersistentManager().SetPathRemap("Library/kesto default resources", "");
}

namespace BuiltinProbes
{
// Script classes standing for the test texture and font classes.
class Texture2D : public KestoEngine::Object
{
    BRASK_CLASS(Texture2D, KestoEngine::Object)
};
void Texture2D::Register(brask::ClassBuilder<Texture2D>& c)
{
    c.Name("KestoEngine", "Texture2D", brask::kEngineImage);
}
class Font : public KestoEngine::Object
{
    BRASK_CLASS(Font, KestoEngine::Object)
};
void Font::Register(brask::ClassBuilder<Font>& c)
{
    c.Name("KestoEngine", "Font", brask::kEngineImage);
}
} // namespace BuiltinProbes

// A script passes a type object, which has to be traced back to a class id before the table can be
// searched. Only types tied to an id by RegisterScriptClassForClassID can give a result.
TEST_F(ResourceManagerTest, ScriptsGetBuiltinResourcesOfTheirTypeOnly)
{
    // The script runtime and its core classes come first, since the two probe classes derive from
    // KestoEngine::Object and are registered against them.
    brask_init("BRASK Root Domain");
    KestoEngine::RegisterCoreScriptingClasses();
    Scripting::RegisterScriptClassForClassID(28, BuiltinProbes::Texture2D::StaticClass());
    Scripting::RegisterScriptClassForClassID(128, BuiltinProbes::Font::StaticClass());
    // Makes the type object that typeof would give a script. The cast only changes the name under
    // which the same class pointer is known.
    auto typeOf = [](BraskClass* klass) {
        return scripting_class_get_object(reinterpret_cast<ScriptingClass*>(klass));
    };

    const std::string file = m_Folder.File("default resources");
    Object* arialTexture = Object::Produce(28);
    Object* arialFont = Object::Produce(128);
    ASSERT_TRUE(SerializedFileWriter::WriteObjectsToFile(file, {{10103, arialTexture}, {10102, arialFont}}));
    DestroySingleObject(arialTexture);
    DestroySingleObject(arialFont);
    FreshManager();
    GetPersistentManager().SetPathRemap("Library/kesto default resources", file);
    // The script entry point takes no table as an argument, so the shared one has to be filled and
    // not a local one as in the test before.
    GetBuiltinResourceManager().InitializeResources();

    ScriptingObject* font = GetScriptingBuiltinResource(typeOf(BuiltinProbes::Font::StaticClass()), "Arial.ttf");
    ASSERT_NE(nullptr, font);
    // The script object handed back is of the class that was asked for, not of the general Object
    // class.
    EXPECT_EQ(reinterpret_cast<ScriptingClass*>(BuiltinProbes::Font::StaticClass()), scripting_object_get_class(font));
    ScriptingObject* texture =
        GetScriptingBuiltinResource(typeOf(BuiltinProbes::Texture2D::StaticClass()), "Arial.ttf");
    ASSERT_NE(nullptr, texture);
    EXPECT_NE(font, texture);
    EXPECT_EQ(nullptr, GetScriptingBuiltinResource(typeOf(BuiltinProbes::Font::StaticClass()), "Missing.ttf"));
    EXPECT_EQ(nullptr, GetScriptingBuiltinResource(typeOf(KestoEngine::Object::StaticClass()), "Arial.ttf"))
        << "nothing is registered for the base class itself";
    // A null type is answered with null, like a missing name; of the bad requests tried here, only
    // the empty path throws.
    EXPECT_EQ(nullptr, GetScriptingBuiltinResource(nullptr, "Arial.ttf"));
    EXPECT_ANY_THROW(GetScriptingBuiltinResource(typeOf(BuiltinProbes::Font::StaticClass()), ""))
        << "an empty path raises the script argument exception";
    GetPersistentManager().SetPathRemap("Library/kesto default resources", "");
}
