// The bundle registry and texture requests of AssetBundleManager, and the loads it starts: a
// registered bundle dresses at once without its file, waiters of one load share it, and a stored
// file whose MD5 differs from the patch list is fetched again before the bundle is registered.
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Graphics/PlaceholderClasses.h" // Texture2D
#include "Runtime/Misc/AssetBundle.h"
#include "tests/Support/RegisteredShaders.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/ResourceDownLoadManager.h"
#include "game/core/ResourceLoadAssetCheck.h"
#include "game/core/ResourceLoadAssetCompo.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/rendering/Graphics.h" // Material, Shader
#include "tests/Support/StoredBundles.h"
#include "tests/game/core/ContentTestSupport.h"
#include "tools/content/ContentBuilder.h"
#include "tools/content/ContentBundles.h"
#include "tests/Support/AppInfoSetting.h"
#include "tools/servers/LoopbackContentServer.h"
#include "zunda/UIAtlas.h"
#include "zunda/UITexture.h"

namespace contenttest
{
namespace
{
using game::AssetBundleManager;
using game::eASSETSHADER;
using KestoEngine::GameObject;

// Common ground for the tests: widgets without a picture, atlas bundles made in memory and the
// shaders the manager looks up by name. With these, registry and dressing can be tested without a
// file or a server.
class AssetBundleManagerTest : public ContentTest
{
protected:
    AssetBundleManager* Manager() { return AssetBundleManager::get_Instance(); }
    static System::Type* TextureType() { return KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()); }
    // A widget object with a texture widget.
    GameObject* Widget(const char* name)
    {
        // The texture widget starts disabled, so finding it enabled later shows that the manager
        // has dressed it.
        GameObject* widget = GameObject::New(Str(name));
        widget->AddComponent<zunda::UITexture>()->set_enabled(false);
        return widget;
    }
    // A loaded bundle whose main asset is a game object carrying an atlas.
    KestoEngine::AssetBundle* AtlasBundle(const char* name)
    {
        GameObject* atlasObject = GameObject::New(Str(name));
        atlasObject->AddComponent<zunda::UIAtlas>();
        // The bundle is made as a native engine object. Reset gives it its default state before
        // the name and the main asset are set, and the caller gets the script-side handle of the
        // same object.
        auto* bundle = static_cast<::AssetBundle*>(Object::Produce(ClassID(AssetBundle)));
        bundle->Reset();
        bundle->SetName(name);
        // The main asset refers to the native object behind the script handle, and that object
        // carries the atlas component which dressing needs.
        bundle->m_MainAsset.asset = PPtr<Object>(EngineObject(atlasObject));
        return HandleOf<KestoEngine::AssetBundle>(bundle);
    }
    static zunda::UITexture* TextureOf(GameObject* widget) { return widget->GetComponent<zunda::UITexture>(); }
    // The name of the shader the texture widget draws with; "" for none.
    static std::string ShaderOf(GameObject* widget)
    {
        KestoEngine::Shader* shader = TextureOf(widget)->get_shader();
        return shader != nullptr ? TextOf(shader->get_name()) : std::string();
    }
    // The app's combining shaders, and an atlas's own, loaded while the test holds them.
    struct Shaders
    {
        // The native shaders this holder answers for; its destructor destroys them when the test's
        // scope ends.
        std::vector<Object*> made;
        Shaders()
        {
            // The manager picks a shader by its name, so one must be registered under each of
            // these names before a widget is dressed.
            for (const char* name : {"Atlas", "Custom/Combine RGB and Alpha", "Custom/Combine RGB and Alpha (White)",
                                     "Custom/Combine RGB and Alpha (Black)", "Custom/Combine RGB and Alpha (Blur)"})
            {
                made.push_back(FindOrMakeRegisteredShader(name));
            }
        }
        ~Shaders()
        {
            for (Object* shader : made)
                DestroySingleObject(shader);
        }
    };
};

TEST_F(AssetBundleManagerTest, ARegisteredBundleDressesAtOnceWithoutItsFileAndLeavesTheMarkAlone)
{
    Shaders shaders;
    brask::Ref<GameObject> widget = Widget("card");
    // Registered under the key computed from the name, the same key a later request for "ABC"
    // arrives at.
    Manager()->AddBundle(AssetBundleManager::BundleKey(Str("ABC")), Str("ABC"), AtlasBundle("ABC"), nullptr);
    // No stored file: the registry serves it from memory.
    ASSERT_FALSE(std::filesystem::exists(PersistentPath("ABC")));
    struct Case
    {
        eASSETSHADER tint;
        const char* shader;
    };
    // The three tints run on one and the same widget, so each call also has to replace the shader
    // left by the call before it.
    const Case cases[] = {
        {eASSETSHADER::WHITE, "Custom/Combine RGB and Alpha (White)"},
        {eASSETSHADER::NONE, "Custom/Combine RGB and Alpha"},
        {eASSETSHADER::BLUR, "Custom/Combine RGB and Alpha (Blur)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shader);
        // No frame runs between this call and the checks, so the widget must be dressed within the
        // call itself.
        Manager()->ExecutePlayTextureAssetLoad(widget.Get(), Str("ABC"), TextureType(), c.tint);
        zunda::UITexture* texture = TextureOf(widget.Get());
        EXPECT_TRUE(texture->get_enabled());
        EXPECT_EQ(ShaderOf(widget.Get()), c.shader);
    }
    // The check component notes which file a widget is waiting for. A request served from the
    // registry waits for nothing, so none is added.
    EXPECT_EQ(widget->GetComponent<game::ResourceLoadAssetCheck>(), nullptr);
    // MAX closes the enumeration and is not a tint, so it has no shader.
    EXPECT_EQ(AssetBundleManager::GetShader(eASSETSHADER::MAX), nullptr);
    EXPECT_EQ(CountNamed("TextureLoadObjectABC"), 0);
}

// Four widgets ask for A while it loads. Two stay, each with its own tint, one changes its mind
// and one is destroyed; completing the load must dress just the first two.
TEST_F(AssetBundleManagerTest, WaitersOfOneLoadShareItEachInItsTintAndAWidgetThatAskedForAnotherIsPassedBy)
{
    Shaders shaders;
    brask::Ref<GameObject> first = Widget("first");
    brask::Ref<GameObject> second = Widget("second");
    brask::Ref<GameObject> switched = Widget("switched");
    brask::Ref<GameObject> gone = Widget("gone");
    Manager()->ExecutePlayTextureAssetLoad(first.Get(), Str("A"), TextureType(), eASSETSHADER::WHITE);
    Manager()->ExecutePlayTextureAssetLoad(second.Get(), Str("A"), TextureType(), eASSETSHADER::BLACK);
    Manager()->ExecutePlayTextureAssetLoad(switched.Get(), Str("A"), TextureType(), eASSETSHADER::NONE);
    // The second request overwrites the file name noted on the widget. When A completes, the note
    // says B, and the widget is passed by although it still stands among A's waiters.
    Manager()->ExecutePlayTextureAssetLoad(switched.Get(), Str("B"), TextureType(), eASSETSHADER::NONE);
    Manager()->ExecutePlayTextureAssetLoad(gone.Get(), Str("A"), TextureType(), eASSETSHADER::NONE);
    // Destroyed at once and not at the end of a frame, so the completion below meets a waiter
    // whose object is already gone.
    KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(gone.Get()), false);
    // The four requests for A share one loader object; only the first of them creates it.
    EXPECT_EQ(CountNamed("TextureLoadObjectA"), 1);
    EXPECT_EQ(CountNamed("TextureLoadObjectB"), 1);
    EXPECT_EQ(TextOf(switched->GetComponent<game::ResourceLoadAssetCheck>()->get_LoadFileName()), "B");

    // The load of A completes as the load component completes it.
    Manager()->AddBundle(AssetBundleManager::BundleKey(Str("A")), Str("A"), AtlasBundle("A"), nullptr);
    // Removing the record dresses the waiters from the registry, so the bundle has to be added
    // first. Each waiter gets the tint of its own request: the NONE passed here does not replace
    // the WHITE and BLACK asked for above.
    Manager()->RemoveCreatingAssetBundle(Str("A"), eASSETSHADER::NONE);
    EXPECT_EQ(ShaderOf(first.Get()), "Custom/Combine RGB and Alpha (White)");
    EXPECT_EQ(ShaderOf(second.Get()), "Custom/Combine RGB and Alpha (Black)");
    EXPECT_FALSE(TextureOf(switched.Get())->get_enabled()); // never dressed
    EXPECT_EQ(Manager()->GetCreateingAssetBundle(Str("A")), nullptr);
    // Completing A must not touch the record of B, which is still loading.
    EXPECT_NE(Manager()->GetCreateingAssetBundle(Str("B")), nullptr);
}

// The two ways of unloading spare different things. DestroyAllBundles goes by the kept keys but
// empties the whole registry, while DestroyBundlesExceptSome goes by the list of names and leaves
// those registered.
TEST_F(AssetBundleManagerTest, DestroyingAllKeepsTheKeptBundlesLoadedButForgetsThemAndTheExceptListSparesByName)
{
    brask::Ref<KestoEngine::AssetBundle> music = AtlasBundle("MainBGM_Main");
    brask::Ref<KestoEngine::AssetBundle> card = AtlasBundle("card_001");
    const int32_t musicKey = AssetBundleManager::BundleKey(Str("MainBGM_Main"));
    Manager()->AddBundle(musicKey, Str("MainBGM_Main"), music.Get(), nullptr);
    Manager()->AddBundle(AssetBundleManager::BundleKey(Str("card_001")), Str("card_001"), card.Get(), nullptr);
    Manager()->AddDontDestroyBundle(musicKey);
    Manager()->DestroyAllBundles();
    EXPECT_EQ(Manager()->GetAssetBundle(Str("MainBGM_Main")), nullptr);
    // A Ref compares equal to null once its engine object is destroyed, so these two checks tell
    // an unloaded bundle from one that was merely forgotten.
    EXPECT_FALSE(music == nullptr); // still loaded
    EXPECT_TRUE(card == nullptr);

    brask::Ref<KestoEngine::AssetBundle> win = AtlasBundle("snd_match_win");
    brask::Ref<KestoEngine::AssetBundle> other = AtlasBundle("other");
    Manager()->AddBundle(AssetBundleManager::BundleKey(Str("snd_match_win")), Str("snd_match_win"), win.Get(), nullptr);
    Manager()->AddBundle(AssetBundleManager::BundleKey(Str("other")), Str("other"), other.Get(), nullptr);
    // Marked as kept on purpose: the bundle is unloaded below all the same, because its name is
    // not in the list.
    Manager()->AddDontDestroyBundle(AssetBundleManager::BundleKey(Str("other")));
    // The list holds names, not keys, unlike AddDontDestroyBundle, which takes a key.
    auto* keep = System::Collections::Generic::List<brask::Ref<brask::String>>::New();
    keep->Add(Str("snd_match_win"));
    Manager()->DestroyBundlesExceptSome(keep);
    EXPECT_NE(Manager()->GetAssetBundle(Str("snd_match_win")), nullptr);
    EXPECT_EQ(Manager()->GetAssetBundle(Str("other")), nullptr); // kept keys are not consulted here
    EXPECT_TRUE(other == nullptr);
}

// A material key is the key of the name followed by the tint's member name, as the bundle key of
// that joined text.
TEST_F(AssetBundleManagerTest, AMaterialKeyIsTheKeyOfTheNameFollowedByTheTintsName)
{
    struct Case
    {
        const char* name; // null: no name
        eASSETSHADER tint;
        const char* joined;
    };
    // The rows include the edges: a value outside the enumeration, here 9, is named MAX, and a
    // null name counts as no text at all, so null with BLUR gives the key of "BLUR". One name has
    // bytes beyond ASCII, for which both ways to the key must agree as well.
    const Case cases[] = {
        {"ABC", eASSETSHADER::WHITE, "ABCWHITE"},
        {"ABC", eASSETSHADER::BLACK, "ABCBLACK"},
        {"ABC", eASSETSHADER::BLUR, "ABCBLUR"},
        {"ABC", eASSETSHADER::NONE, "ABCNONE"},
        {"ABC", static_cast<eASSETSHADER>(9), "ABCMAX"},
        {"", eASSETSHADER::WHITE, "WHITE"},
        {nullptr, eASSETSHADER::BLUR, "BLUR"},
        {"\xE3\x82\xAB\xE3\x83\xBC\xE3\x83\x89_Atlas", eASSETSHADER::WHITE,
         "\xE3\x82\xAB\xE3\x83\xBC\xE3\x83\x89_AtlasWHITE"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.joined);
        EXPECT_EQ(AssetBundleManager::MaterialKey(c.name != nullptr ? Str(c.name) : nullptr, c.tint),
                  AssetBundleManager::BundleKey(Str(c.joined)));
    }
    // Names that differ in their last letter alone must not share a material.
    EXPECT_NE(AssetBundleManager::MaterialKey(Str("ABC"), eASSETSHADER::WHITE),
              AssetBundleManager::MaterialKey(Str("ABD"), eASSETSHADER::WHITE));
}

// Calls ApplyAssetBundle directly with an atlas made here, so neither the registry nor a load
// takes part. Only the choice and the caching of materials are under test.
TEST_F(AssetBundleManagerTest, ATintCopiesTheAtlasMaterialOnceAndNoneDrawsWithTheAtlasOwn)
{
    Shaders shaders;
    std::vector<Object*> assets;
    auto* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
    texture->Reset();
    assets.push_back(texture);
    // The atlas's own material starts with the "Atlas" shader. The checks on tinted widgets
    // compare against this name to see that the original was left alone.
    brask::Ref<KestoEngine::Material> atlasMaterial =
        KestoEngine::Material::New(KestoEngine::Shader::Find(Str("Atlas")));
    // Gives the material a picture, so the test can see that the copies draw the same texture as
    // the original.
    atlasMaterial->set_mainTexture(HandleOf<KestoEngine::Texture>(texture));
    brask::Ref<GameObject> atlasObject = GameObject::New(Str("ABC"));
    brask::Ref<zunda::UIAtlas> atlas = atlasObject->AddComponent<zunda::UIAtlas>();
    atlas->set_spriteMaterial(atlasMaterial.Get());

    struct Case
    {
        const char* widget;
        eASSETSHADER tint;
        const char* shader;
        int copies; // copied materials after this call
    };
    // The count grows only when a new pair of name and tint appears: WHITE makes the first copy,
    // the second WHITE reuses it, BLACK makes another, and NONE needs none. NONE must stay last,
    // because it puts the combining shader on the atlas's own material, and a tinted row after it
    // would no longer find "Atlas" there.
    const Case cases[] = {
        {"first", eASSETSHADER::WHITE, "Custom/Combine RGB and Alpha (White)", 1},
        {"second", eASSETSHADER::WHITE, "Custom/Combine RGB and Alpha (White)", 1},
        {"dark", eASSETSHADER::BLACK, "Custom/Combine RGB and Alpha (Black)", 2},
        {"plain", eASSETSHADER::NONE, "Custom/Combine RGB and Alpha", 2},
    };
    // Keeps the widgets beyond their turn in the loop, since the first two are compared after it.
    std::vector<brask::Ref<GameObject>> widgets;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.widget);
        widgets.push_back(Widget(c.widget));
        Manager()->ApplyAssetBundle(Str("ABC"), widgets.back().Get(), atlas.Get(), c.tint);
        zunda::UITexture* drawn = TextureOf(widgets.back().Get());
        EXPECT_TRUE(drawn->get_enabled());
        EXPECT_EQ(Manager()->CopyAlphaMaterials->get_Count(), c.copies);
        KestoEngine::Material* material = drawn->get_material();
        ASSERT_NE(material, nullptr);
        ASSERT_NE(material->get_shader(), nullptr);
        EXPECT_EQ(TextOf(material->get_shader()->get_name()), c.shader);
        EXPECT_EQ(ShaderOf(widgets.back().Get()), c.shader);
        EXPECT_EQ(material->get_mainTexture(), atlasMaterial->get_mainTexture());
        EXPECT_EQ(texture->GetSettings().m_FilterMode, 2) << "trilinear";
        // Without a tint the widget draws with the very material of the atlas, so the checks on
        // copies do not apply.
        if (c.tint == eASSETSHADER::NONE)
        {
            EXPECT_EQ(material, atlasMaterial.Get());
            continue;
        }
        EXPECT_NE(material, atlasMaterial.Get());
        // The copy is stored under the material key of atlas name and tint, which is how a later
        // widget finds it.
        EXPECT_EQ(material, Manager()->GetCopyAlphaMaterial(AssetBundleManager::MaterialKey(Str("ABC"), c.tint)));
        EXPECT_EQ(EngineObject(material)->GetHideFlags(), static_cast<int>(KestoEngine::HideFlags::DontSave));
        EXPECT_EQ(TextOf(atlasMaterial->get_shader()->get_name()), "Atlas") << "the atlas's own is not touched";
    }
    EXPECT_EQ(TextureOf(widgets[0].Get())->get_material(), TextureOf(widgets[1].Get())->get_material())
        << "a tint's copy is made once per atlas name";

    // Unloading everything destroys the copies, not the atlas's own material.
    brask::Ref<KestoEngine::Material> copy = TextureOf(widgets[0].Get())->get_material();
    // The copies belong to the manager, so it has to destroy them itself; emptying the table alone
    // would leave them in memory.
    Manager()->DestroyAllBundles();
    EXPECT_EQ(Manager()->CopyAlphaMaterials->get_Count(), 0);
    // The destruction takes effect at the end of a frame, so the reference turns null only after
    // one has run.
    Frame();
    EXPECT_TRUE(copy == nullptr);
    EXPECT_FALSE(atlasMaterial == nullptr);
    // This material and the texture were made by the test, and the manager leaves them alone, so
    // the test destroys them.
    KestoEngine::Object::DestroyImmediate(atlasMaterial.Get());
    for (Object* asset : assets)
        DestroySingleObject(asset);
}

// Adds real downloads: a local content server, to which the game's update address is pointed, and
// the support for loading bundles. Tests put a file on the server and its entry in the patch list
// before they ask for the name.
class BundleLoadTest : public AssetBundleManagerTest
{
protected:
    void SetUp() override
    {
        AssetBundleManagerTest::SetUp();
        // Without a listening server the tests would run into their waits, so setup stops here
        // instead.
        ASSERT_TRUE(server.Listening());
        // The game's addresses lead to this test's server, on a port of its own.
        testsupport::SetAppInfoText("UpdateURL", server.BaseUrl());
    }
    void TearDown() override
    {
        // The address lives outside the fixture. It is taken back here, while the server still
        // exists, as members are destroyed only after TearDown.
        testsupport::SetAppInfoText("UpdateURL", "");
        AssetBundleManagerTest::TearDown();
    }
    // Port 0 lets the system pick a free port, so the address must be read from the server and
    // cannot be written down in advance.
    servers::LoopbackContentServer server{0};
    // Declared after the server and so destroyed before it.
    testsupport::BundleLoading loading;
};

TEST_F(BundleLoadTest, AStoredTextureWhoseDigestDiffersIsFetchedAgainBeforeItIsRegistered)
{
    // The two bundles carry different bytes, which gives them different MD5 digests. Only the
    // digest of this one goes into the patch list.
    const content::Bytes good = testsupport::StoredTextBundle("CAB-good", "Frame", "listed bytes");
    const content::Bytes stale = testsupport::StoredTextBundle("CAB-stale", "Frame", "older bytes");
    // The version in the path is written as a number: the entry's "1.50" below turns into ver1.5.
    const std::string path = "/iOS/Live/ver1.5/Texture/Frame.scab";
    server.PutFile(path, good);
    game::ResourceDownLoadManager::get_Instance()->AddPatchFileInfo(
        Entry("Texture", "Frame", "1.50", content::Md5Hex(good)));
    // The outdated file must lie in storage before the request, so that the load finds it and
    // compares its digest.
    WriteFile(PersistentPath("Frame"), stale);

    brask::Ref<GameObject> widget = Widget("frame");
    Manager()->ExecutePlayTextureAssetLoad(widget.Get(), Str("Frame"), TextureType(), eASSETSHADER::NONE);
    // The record of a name exists while its load runs, so its absence means the load has ended,
    // well or badly. The checks below tell which.
    ASSERT_TRUE(FramesUntil([&] { return Manager()->GetCreateingAssetBundle(Str("Frame")) == nullptr; }));
    // The second fetch came before the bundle was registered: what is registered is the listed file.
    EXPECT_EQ(server.RequestCount(path), 1);
    EXPECT_EQ(ReadFile(PersistentPath("Frame")), good);
    ASSERT_NE(Manager()->GetAssetBundle(Str("Frame")), nullptr);
    // The load removes its object at the next fixed update.
    GameObject* loader = GameObject::Find(Str("TextureLoadObjectFrame"));
    ASSERT_NE(loader, nullptr);
    // The fixed step is called by hand so the test need not wait for one. It asks for the object's
    // removal, which the following frame carries out.
    loader->GetComponent<game::ResourceLoadAssetCompo>()->FixedUpdate();
    Frame();
    EXPECT_EQ(CountNamed("TextureLoadObjectFrame"), 0);
}

// The loader object outlives its load for a short while. If its removal cleared the record by name
// alone, it would also wipe out a newer load of the same name, and the widget waiting for that one
// would stay undressed.
TEST_F(BundleLoadTest, AFinishedLoadRemovedAfterTheNameWasAskedForAgainLeavesTheLaterLoadInFlight)
{
    const content::Bytes bytes = testsupport::StoredTextBundle("CAB-card", "Card", "card bytes");
    server.PutFile("/iOS/Live/ver1/Texture/Card.scab", bytes);
    game::ResourceDownLoadManager::get_Instance()->AddPatchFileInfo(
        Entry("Texture", "Card", "1", content::Md5Hex(bytes)));
    brask::Ref<GameObject> first = Widget("first");
    Manager()->ExecutePlayTextureAssetLoad(first.Get(), Str("Card"), TextureType(), eASSETSHADER::NONE);
    // Waits for the bundle itself and stops there, before the finished loader has gone, since that
    // gap is what the test needs.
    ASSERT_TRUE(FramesUntil([&] { return Manager()->GetAssetBundle(Str("Card")) != nullptr; }));
    // Held by reference from here on: the second request makes another object with the same name,
    // and a later search by name could return either.
    brask::Ref<GameObject> loader = GameObject::Find(Str("TextureLoadObjectCard"));
    ASSERT_NE(loader.Get(), nullptr);

    // Before the finished load's object goes, the bundle is unloaded (as the battle atlas does between
    // its batches) and another widget asks for the name: a new load is in flight.
    Manager()->DestroyBundlesExceptSome(nullptr);
    brask::Ref<GameObject> second = Widget("second");
    Manager()->ExecutePlayTextureAssetLoad(second.Get(), Str("Card"), TextureType(), eASSETSHADER::NONE);
    ASSERT_TRUE(Manager()->IsLoadInFlight(second.Get()));
    // Steps the first loader only; the second load must still be running when the first object
    // goes.
    loader->GetComponent<game::ResourceLoadAssetCompo>()->FixedUpdate();
    Frame();
    EXPECT_TRUE(loader == nullptr) << "the finished load's object is gone";
    EXPECT_TRUE(Manager()->IsLoadInFlight(second.Get())) << "the later load keeps its record";
    ASSERT_TRUE(FramesUntil([&] { return Manager()->GetAssetBundle(Str("Card")) != nullptr; }));
    EXPECT_FALSE(Manager()->IsLoadInFlight(second.Get()));
}

// The patch list asks for a digest other than that of the served file, so each download is
// rejected. The load must stop at its limit instead of fetching for ever, and must leave the name
// free.
TEST_F(BundleLoadTest, ALoadThatCannotSucceedGivesUpAndFreesTheNameForALaterRequest)
{
    const content::Bytes served = testsupport::StoredTextBundle("CAB-served", "Badge", "never matches");
    const std::string path = "/iOS/Live/ver1/Texture/Badge.scab";
    server.PutFile(path, served);
    game::ResourceDownLoadManager::get_Instance()->AddPatchFileInfo(
        Entry("Texture", "Badge", "1", std::string(32, '0')));
    brask::Ref<GameObject> widget = Widget("badge");
    Manager()->ExecutePlayTextureAssetLoad(widget.Get(), Str("Badge"), TextureType(), eASSETSHADER::NONE);
    ASSERT_TRUE(FramesUntil([&] { return Manager()->GetCreateingAssetBundle(Str("Badge")) == nullptr; }));
    // The limit comes from the constant, but the log text below spells out 3, so changing the
    // default means changing that text too.
    EXPECT_EQ(server.RequestCount(path), AssetBundleManager::c_DefaultMaxBundleDownloads);
    EXPECT_TRUE(LogCapture::Contains("The bundle Badge did not load after 3 downloads; it is given up"));
    // A file that failed its check must not end up in the registry.
    EXPECT_EQ(Manager()->GetAssetBundle(Str("Badge")), nullptr);

    // An unlisted name ends its load at once and leaves no record behind either.
    Manager()->ExecutePlayTextureAssetLoad(widget.Get(), Str("Unlisted"), TextureType(), eASSETSHADER::NONE);
    ASSERT_TRUE(FramesUntil([&] { return Manager()->GetCreateingAssetBundle(Str("Unlisted")) == nullptr; }));
    EXPECT_EQ(CountNamed("TextureLoadObjectUnlisted"), 0);
}
// Runs bundles made by the content builder through the whole path of download, digest check, load
// and registration. This ties the builder's output to what the game's loader accepts, for both
// container kinds and for three kinds of damage.
TEST_F(BundleLoadTest, TheContentBuildersBundlesLoadWithTheirMainAssetAndItsFaultsLoadNothing)
{
    using content::BundleAsset;
    using content::BundleContainer;
    using content::BundleFault;
    struct Case
    {
        const char* name;
        BundleAsset asset;
        BundleContainer container;
        BundleFault fault;
        int mainClass; // the main asset's class, 0: nothing registered
        bool dressed;  // the widget was dressed from an atlas (and so enabled)
    };
    // A registered bundle need not dress its widget: only a game object with an atlas does. The
    // texture, clip and text rows therefore expect a main asset but a widget that stays disabled,
    // while the damaged rows expect neither.
    const Case cases[] = {
        {"AtlasWeb", BundleAsset::Atlas, BundleContainer::Web, BundleFault::None, ClassID(GameObject), true},
        {"AtlasRaw", BundleAsset::Atlas, BundleContainer::Raw, BundleFault::None, ClassID(GameObject), true},
        {"TextureWeb", BundleAsset::Texture, BundleContainer::Web, BundleFault::None, ClassID(Texture2D), false},
        {"ClipRaw", BundleAsset::AudioClip, BundleContainer::Raw, BundleFault::None, ClassID(AudioClip), false},
        {"TextWeb", BundleAsset::Text, BundleContainer::Web, BundleFault::None, ClassID(TextAsset), false},
        {"CutAtlas", BundleAsset::Atlas, BundleContainer::Web, BundleFault::Cut, 0, false},
        {"NoContainer", BundleAsset::Atlas, BundleContainer::Raw, BundleFault::NotAContainer, 0, false},
        {"NoBundleObject", BundleAsset::Atlas, BundleContainer::Raw, BundleFault::NoBundleObject, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The digest in the patch list is computed from these very bytes, damaged or not. A faulty
        // bundle thus passes the digest check and has to be refused when it is opened.
        const content::Bytes bytes = content::BuildBundle({c.name, c.asset, c.container, c.fault, "rows"});
        // The server path is derived from the same type, name and version as the patch entry
        // below; if the two differed, the game would ask for a file the server does not have.
        const content::PatchRecord record{std::nullopt, "1.0", "Texture", c.name, std::nullopt};
        server.PutFile(content::ContentTree::PatchFilePath(record), bytes);
        game::ResourceDownLoadManager::get_Instance()->AddPatchFileInfo(
            Entry("Texture", c.name, "1.0", content::Md5Hex(bytes)));

        brask::Ref<GameObject> widget = Widget(c.name);
        Manager()->ExecutePlayTextureAssetLoad(widget.Get(), Str(c.name), TextureType(), eASSETSHADER::NONE);
        // The player's fixed step notices a download that ended in an error.
        const std::string loaderName = std::string("TextureLoadObject") + c.name;
        // The condition also drives the load, stepping the loader on each try. Both lookups are
        // tested for null because the loader may already have removed itself. The wait ends when
        // the record is gone, which holds for success and failure alike.
        ASSERT_TRUE(FramesUntil([&] {
            if (GameObject* loader = GameObject::Find(Str(loaderName.c_str())))
                if (auto* load = loader->GetComponent<game::ResourceLoadAssetCompo>())
                    load->FixedUpdate();
            return Manager()->GetCreateingAssetBundle(Str(c.name)) == nullptr;
        }));

        game::AssetBundleBase* registered = Manager()->GetAssetBundle(Str(c.name));
        // A damaged bundle leaves nothing behind: the load has ended, no bundle is registered and
        // the widget is still disabled.
        if (c.mainClass == 0)
        {
            EXPECT_EQ(registered, nullptr);
            EXPECT_FALSE(TextureOf(widget.Get())->get_enabled());
            continue;
        }
        ASSERT_NE(registered, nullptr);
        brask::Object* main = registered->get_ThisAssetBundle()->get_mainAsset();
        ASSERT_NE(main, nullptr);
        // The class is read from the native object, so the script-side handle has to be turned
        // into the engine object behind it first.
        Object* engineMain = EngineObject(reinterpret_cast<KestoEngine::Object*>(main));
        ASSERT_NE(engineMain, nullptr);
        EXPECT_EQ(engineMain->GetClassID(), c.mainClass);
        // The builder gives the main asset the name of its bundle.
        EXPECT_EQ(std::string(engineMain->GetName()), c.name);
        EXPECT_EQ(TextureOf(widget.Get())->get_enabled(), c.dressed);
    }
}
} // namespace
} // namespace contenttest
