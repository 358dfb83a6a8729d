// Text assets, script assets and the runtime script registry.
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/File/PathNameUtility.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "tools/serialize/SerializedFileWriter.h"
#include "tests/Runtime/Mono/ScriptDoubles.h"
#include "tests/Support/ScriptClassOf.h"
#include "tests/Support/TransferBytes.h"

namespace AssetProbes
{
class Player : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Player, KestoEngine::ZedaDurerurod)
public:
    void Update() {}
};
void Player::Register(brask::ClassBuilder<Player>& c)
{
    c.Name("", "Player").Method("Update", &Player::Update);
}

class Panel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Panel, KestoEngine::ZedaDurerurod)
};
void Panel::Register(brask::ClassBuilder<Panel>& c)
{
    c.Name("Game.UI", "Panel");
}
} // namespace AssetProbes

namespace
{

void Read(Object& object, std::vector<UInt8> bytes)
{
    const size_t size = bytes.size();
    bytes.resize(size + 64, 0);
    UInt8* block = bytes.data();
    MemoryCacherReadBlocks blocks(&block, bytes.size(), bytes.size());
    StreamedBinaryRead<false> read;
    CachedReader& reader = read.Init(0);
    reader.InitRead(blocks, 0, size);
    object.VirtualRedirectTransfer(read);
}

template <class T> T* Make()
{
    return static_cast<T*>(Object::Produce(T::kClassID));
}

class ScriptAssets : public ::testing::Test
{
protected:
    void SetUp() override { m_Manager = MakeScriptManager(); }
    void TearDown() override { DestroyScriptManager(m_Manager); }
    MonoManager* m_Manager = nullptr;
};
} // namespace

TEST_F(ScriptAssets, TextContentsKeepEveryByteWithPaddingAfterEachString)
{
    TextAsset* asset = Make<TextAsset>();
    EXPECT_EQ("", asset->GetScript());
    EXPECT_EQ("", asset->GetPathName());
    EXPECT_EQ("", asset->GetScriptClassName());
    asset->SetScript(std::string("ab\0cd", 5));
    asset->SetPathName("p");
    const std::vector<UInt8> bytes = WriteToBytes(*asset);
    const std::vector<UInt8> expected = {0, 0, 0, 0,                                 // m_Name, empty
                                         5, 0, 0, 0, 'a', 'b', 0, 'c', 'd', 0, 0, 0, // m_Script, 3 padding bytes
                                         1, 0, 0, 0, 'p', 0,   0, 0};                // m_PathName
    EXPECT_EQ(expected, bytes);

    TextAsset* copy = Make<TextAsset>();
    Read(*copy, bytes);
    EXPECT_EQ(std::string("ab\0cd", 5), copy->GetScript());
    EXPECT_EQ("p", copy->GetPathName());
    DestroySingleObject(asset);
    DestroySingleObject(copy);
}

TEST_F(ScriptAssets, ScriptAssetStoresItsNamesAfterTheName)
{
    ScriptingClass* player = ScriptClassOf<AssetProbes::Player>(); // script classes register on first use
    MonoScript* script = Make<MonoScript>();
    script->Init("", "Player", "", "Assembly-CSharp.dll", false);
    script->SetExecutionOrder(-3);
    std::vector<UInt8> bytes = WriteToBytes(*script);
    // name, order, hash, "Player" padded, empty namespace, 19-byte assembly padded, one bool byte
    ASSERT_EQ(4u + 4 + 4 + 12 + 4 + 24 + 1, bytes.size());
    EXPECT_EQ(0xFD, bytes[4]) << "execution order -3";
    EXPECT_EQ(0, bytes.back()) << "m_IsEditorScript, no padding";

    MonoScript* copy = Make<MonoScript>();
    Read(*copy, bytes);
    EXPECT_EQ("Player", copy->GetScriptClassName());
    EXPECT_EQ("Assembly-CSharp.dll", copy->GetAssemblyName());
    EXPECT_EQ(-3, copy->GetExecutionOrder());
    copy->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(player, copy->GetClass());
    EXPECT_EQ(kScriptTypeMonoBehaviourDerived, copy->GetScriptType());
    DestroySingleObject(script);
    DestroySingleObject(copy);
}

TEST_F(ScriptAssets, NamesAndClassIdTexts)
{
    MonoScript* bare = Make<MonoScript>();
    bare->Init("", "Player", "", "Game.dll", false);
    MonoScript* nested = Make<MonoScript>();
    nested->Init("", "Panel", "Game.UI", "Game.dll", false);
    EXPECT_EQ("Player", bare->GetScriptFullClassName());
    EXPECT_EQ("Game.UI.Panel", nested->GetScriptFullClassName());
    const std::string assembly = scripting_class_get_assemblyname(ScriptClassOf<AssetProbes::Player>());
    EXPECT_EQ(assembly + "::Player", BuildScriptClassId(ScriptClassOf<AssetProbes::Player>()));
    DestroySingleObject(bare);
    DestroySingleObject(nested);
}

TEST_F(ScriptAssets, MissingClassGetsTheSharedNoClassCache)
{
    MonoScript* script = Make<MonoScript>();
    script->Init("", "Gone", "", "Assembly-CSharp.dll", false);
    script->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(nullptr, script->GetClass());
    EXPECT_EQ(kScriptTypeNothingAssigned, script->GetScriptType());
    MonoScript* other = Make<MonoScript>();
    other->Init("", "AlsoGone", "", "Assembly-CSharp.dll", false);
    other->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(script->GetScriptCache(), other->GetScriptCache()) << "all missing classes share one cache";
    DestroySingleObject(script);
    DestroySingleObject(other);
}

TEST_F(ScriptAssets, ThreadedLoadBuildsTheCacheOnce)
{
    ScriptClassOf<AssetProbes::Player>();
    MonoScript* script = Make<MonoScript>();
    script->Init("", "Player", "", "Assembly-CSharp.dll", false);
    script->AwakeFromLoadThreaded();
    MonoScriptCache* cache = script->GetScriptCache();
    ASSERT_NE(nullptr, cache);
    script->AwakeFromLoad(static_cast<AwakeFromLoadMode>(kDidLoadFromDisk | kDidLoadThreaded));
    EXPECT_EQ(cache, script->GetScriptCache());
    EXPECT_EQ(2, cache->RefCount()) << "the registry and the script";
    const unsigned key = cache->classKey; // the cache goes with its last user
    DestroySingleObject(script);
    EXPECT_EQ(nullptr, m_Manager->GetMonoScriptCache(key)) << "the last user went";
}

TEST_F(ScriptAssets, RegistryFindsTheLowestIdAndForgetsDestroyedAssets)
{
    MonoScriptManager& registry = m_Manager->GetMonoScriptManager();
    MonoScript* first = CreateMonoScriptFromScriptingType(ScriptClassOf<AssetProbes::Player>());
    MonoScript* second = CreateMonoScriptFromScriptingType(ScriptClassOf<AssetProbes::Player>());
    MonoScript* panel = CreateMonoScriptFromScriptingType(ScriptClassOf<AssetProbes::Panel>());
    if (second->GetInstanceID() < first->GetInstanceID())
        std::swap(first, second); // the registry orders by instance id, not by creation
    EXPECT_EQ(ScriptClassOf<AssetProbes::Player>(), first->GetClass());
    const std::string assembly =
        AppendPathNameExtension(scripting_class_get_assemblyname(ScriptClassOf<AssetProbes::Panel>()), "dll");
    EXPECT_EQ(assembly, panel->GetAssemblyName());

    EXPECT_EQ(first, registry.FindRuntimeScript("Player"));
    EXPECT_EQ(first, registry.FindRuntimeScript(ScriptClassOf<AssetProbes::Player>()));
    EXPECT_EQ(panel, registry.FindRuntimeScript("Panel", "Game.UI", assembly));
    EXPECT_EQ(nullptr, registry.FindRuntimeScript("Panel", "Game", assembly));
    EXPECT_EQ(nullptr, registry.FindRuntimeScript(static_cast<ScriptingClass*>(nullptr)));

    const size_t before = registry.GetInstanceIDs().size();
    DestroySingleObject(first);
    EXPECT_EQ(second, registry.FindRuntimeScript("Player"));
    EXPECT_EQ(before - 1, registry.GetInstanceIDs().size()) << "dropped during the walk";
    DestroySingleObject(panel);
    EXPECT_EQ(nullptr, registry.FindRuntimeScript(ScriptClassOf<AssetProbes::Panel>()));
    DestroySingleObject(second);
}
