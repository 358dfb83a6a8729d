/*
 * Loads numbered atlas bundles through coroutines, appends what they hold to the caller's lists,
 * and later searches or empties such lists. Walk counts up from 1 and passes each stored file to
 * Load, which builds the bundle, compares the file's MD5 with the patch list and only then
 * appends. Fetch starts a download and returns at once; its end reaches the owner through a method
 * given by name. Nothing is remembered here between calls: the lists in Target carry all results.
 */
#include "game/core/AtlasBundles.h"

#include "game/core/AssetBundleManager.h"
#include "game/core/GameActions.h" // StringAction
#include "game/core/ResourceDownLoadManager.h"
#include "game/core/Util.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Shader.h"
#include "zunda/UIAtlas.h"

namespace game::atlasbundles
{
brask::String* FileName(const char* prefix, int32_t n)
{
    return brask::String::New(std::string(prefix) + std::to_string(n));
}

void Fetch(KestoEngine::ZedaDurerurod* owner, brask::String* filename, const char* endMethod)
{
    brask::Ref<KestoEngine::GameObject> carrier =
        KestoEngine::GameObject::New(brask::String::New("DownLoadObject" + filename->ToUTF8()));
    KestoEngine::Object::DontDestroyOnLoad(reinterpret_cast<KestoEngine::Object*>(carrier.Get()));
    brask::Ref<StringAction> done = StringAction::Create(owner, endMethod);
    ResourceDownLoadManager::get_Instance()->AddResourceDownLoadComponent(carrier.Get(), filename, done.Get(), true);
}

brask::Enumerator Walk(Target target, const char* prefix, int32_t* fetchStarted)
{
    AssetBundleManager* bundles = AssetBundleManager::get_Instance();
    ResourceDownLoadManager* patchList = ResourceDownLoadManager::get_Instance();
    for (int32_t n = 1;; ++n)
    {
        brask::Ref<brask::String> name = FileName(prefix, n);
        if (bundles->HasAssetBundleBytes(name.Get()))
        {
            bool refetched = false;
            // Yielding the started coroutine holds the walk until Load has finished, so
            // `refetched`, a local written through the pointer, is settled when it is read below.
            co_yield target.owner->StartCoroutine(Load(target, name.Get(), &refetched));
            if (refetched && fetchStarted != nullptr)
                ++*fetchStarted;
            continue;
        }
        // With files 1 and 2 stored, 3 only in the patch list and 4 in neither, the walk loads 1
        // and 2, fetches 3 and stops at 4; a file 5 would not be reached.
        if (!patchList->IsPatchFile(name.Get()))
            break;
        // Not waited for: the atlas joins the list when its download ends.
        Fetch(target.owner, name.Get(), target.downloadEnd);
        if (fetchStarted != nullptr)
            ++*fetchStarted;
    }
}

brask::Enumerator Load(Target target, brask::String* filename, bool* refetched)
{
    brask::Ref<brask::String> name = filename;
    brask::Ref<AssetBundleManager::ByteArray> bytes =
        AssetBundleManager::get_Instance()->GetAssetBundleBytes(name.Get());
    if (bytes == nullptr)
        co_return;
    brask::Ref<KestoEngine::AssetBundle> bundle;
    brask::Ref<brask::CoroutineEnumerator> build = AssetBundleManager::BuildFromMemory(bytes.Get(), &bundle).Get();
    // The inner coroutine is stepped by hand and its values are passed on, so this one waits for
    // whatever the build waits for; `bundle` is read only after the last step.
    while (build->MoveNext())
        co_yield brask::Ref<brask::Object>(build->get_Current());
    if (bundle == nullptr)
        co_return;
    // No value in the patch list: the stored file is used unchecked.
    brask::String* expected = ResourceDownLoadManager::get_Instance()->GetFileHashValue(name.Get());
    if (expected != nullptr && expected->Length() != 0 && !expected->Equals(Util::GetMD5Value(bytes.Get())))
    {
        // A stale or damaged file: fetched again, and loaded (and checked) when it arrives.
        bundle->Unload(true);
        // Neither list has been touched yet, so the unload above leaves no entry pointing at
        // destroyed objects.
        Fetch(target.owner, name.Get(), target.refetchEnd);
        if (refetched != nullptr)
            *refetched = true;
        co_return;
    }
    // Listed before the atlas is looked for, so that Release also unloads a bundle without one.
    if (target.bundles != nullptr)
        target.bundles->Add(bundle.Get());
    brask::Object* main = bundle->get_mainAsset();
    zunda::UIAtlas* atlas = main != nullptr && brask_class_is_subclass_of(
                                                   main->GetClass(), brask::ClassOf<KestoEngine::GameObject>(), false)
                                ? static_cast<KestoEngine::GameObject*>(main)->GetComponent<zunda::UIAtlas>()
                                : nullptr;
    if (brask::IsAlive(atlas))
    {
        if (KestoEngine::Material* material = atlas->get_spriteMaterial(); brask::IsAlive(material))
            material->set_shader(KestoEngine::Shader::Find(brask::String::New(c_strCombineShader)));
        // An atlas without a live material is still listed; only the shader change is skipped.
        target.atlases->Add(atlas);
    }
    if (target.frameAfterLoad)
        co_yield nullptr;
}

zunda::UIAtlas* Find(AtlasList* atlases, brask::String* spriteName)
{
    for (int32_t i = 0; atlases != nullptr && i < atlases->get_Count(); ++i)
        if (zunda::UIAtlas* atlas = atlases->get_Item(i).Get();
            brask::IsAlive(atlas) && atlas->GetSprite(spriteName) != nullptr)
            return atlas;
    return nullptr;
}

void Release(AtlasList* atlases, ObjectList* bundles)
{
    // Atlases come before bundles because unloading with true destroys the objects loaded from a
    // bundle. The material is fetched while the atlas still refers to it.
    for (int32_t i = 0; atlases != nullptr && i < atlases->get_Count(); ++i)
    {
        zunda::UIAtlas* atlas = atlases->get_Item(i).Get();
        if (!brask::IsAlive(atlas))
            continue;
        atlas->set_alphaMap(nullptr);
        if (KestoEngine::Material* material = atlas->get_spriteMaterial(); brask::IsAlive(material))
            material->set_mainTexture(nullptr);
        atlas->set_spriteMaterial(nullptr);
    }
    if (atlases != nullptr)
        atlases->Clear();
    // The cast is unchecked: it relies on Load adding nothing but bundles to this list.
    for (int32_t i = 0; bundles != nullptr && i < bundles->get_Count(); ++i)
        if (auto* bundle = static_cast<KestoEngine::AssetBundle*>(bundles->get_Item(i).Get()); brask::IsAlive(bundle))
            bundle->Unload(true);
    if (bundles != nullptr)
        bundles->Clear();
}
} // namespace game::atlasbundles
