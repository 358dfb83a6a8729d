#include "game/ui-widgets/scenes/HeroineAtlasManager.h"

#include <string>

#include "game/core/AssetBundleManager.h"
#include "game/core/GameActions.h" // StringAction
#include "game/core/ResourceDownLoadManager.h"
#include "game/core/Util.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/rendering/Graphics.h" // Material
#include "scripting-api/rendering/Shader.h"
#include "zunda/UIAtlas.h"

namespace game
{
namespace
{
// The shader that draws an atlas shipped as a colour texture and an alpha map.
constexpr const char* kCombineShader = "Custom/Combine RGB and Alpha";

brask::String* BundleName(int32_t index)
{
    return brask::String::New("HeroineAtlas" + std::to_string(index));
}
} // namespace

void HeroineAtlasManager::StartLoadAtlas()
{
    if (m_IsLoaded || m_IsScanning)
        return;
    m_IsScanning = true;
    StartCoroutine(LoadHeroineAltas());
}

zunda::UIAtlas* HeroineAtlasManager::GetAtlasByHeroineSprName(brask::String* SprBaseFaceName)
{
    for (int32_t i = 0; i < HeroineAtlasList->get_Count(); ++i)
        if (zunda::UIAtlas* atlas = HeroineAtlasList->get_Item(i).Get();
            brask::IsAlive(atlas) && atlas->GetSprite(SprBaseFaceName) != nullptr)
            return atlas;
    return nullptr;
}

void HeroineAtlasManager::EndHeroineAtlasDownLoad(brask::String* filename)
{
    StartCoroutine(LoadDownLoaded(filename));
}

brask::Enumerator HeroineAtlasManager::LoadDownLoaded(brask::String* filename)
{
    brask::Ref<brask::String> name = filename;
    co_yield StartCoroutine(LoadHeroineAtlas(name.Get()));
    // Counted down once its atlas is in the list (or the bundle was skipped or fetched again).
    if (m_PendingDownLoads > 0)
        --m_PendingDownLoads;
}

void HeroineAtlasManager::StartDownLoad(brask::String* filename)
{
    brask::Ref<KestoEngine::GameObject> holder =
        KestoEngine::GameObject::New(brask::String::New("DownLoadObject" + filename->ToUTF8()));
    KestoEngine::Object::DontDestroyOnLoad(reinterpret_cast<KestoEngine::Object*>(holder.Get()));
    brask::Ref<StringAction> done = StringAction::Create(this, "EndHeroineAtlasDownLoad");
    ++m_PendingDownLoads;
    ResourceDownLoadManager::get_Instance()->AddResourceDownLoadComponent(holder.Get(), filename, done.Get(), true);
}

brask::Enumerator HeroineAtlasManager::LoadHeroineAltas()
{
    AssetBundleManager* bundles = AssetBundleManager::get_Instance();
    ResourceDownLoadManager* patchList = ResourceDownLoadManager::get_Instance();
    for (int32_t index = 1;; ++index)
    {
        brask::Ref<brask::String> name = BundleName(index);
        if (bundles->HasAssetBundleBytes(name.Get()))
        {
            co_yield StartCoroutine(LoadHeroineAtlas(name.Get()));
            continue;
        }
        if (patchList->IsPatchFile(name.Get()))
        {
            // Not waited for: the atlas joins the list when its download ends.
            StartDownLoad(name.Get());
            continue;
        }
        break;
    }
    m_IsScanning = false;
    m_IsLoaded = true;
}

brask::Enumerator HeroineAtlasManager::LoadHeroineAtlas(brask::String* filename)
{
    brask::Ref<brask::String> name = filename;
    brask::Ref<AssetBundleManager::ByteArray> bytes =
        AssetBundleManager::get_Instance()->GetAssetBundleBytes(name.Get());
    if (bytes == nullptr)
        co_return;
    brask::Ref<KestoEngine::AssetBundleCreateRequest> request = KestoEngine::AssetBundle::CreateFromMemory(bytes.Get());
    while (!request->get_isDone())
        co_yield nullptr;
    brask::Ref<KestoEngine::AssetBundle> bundle = request->get_assetBundle();
    if (bundle == nullptr || bundle->get_mainAsset() == nullptr)
        co_return;
    brask::String* expected = ResourceDownLoadManager::get_Instance()->GetFileHashValue(name.Get());
    if (expected->Length() != 0 && !expected->Equals(Util::GetMD5Value(bytes.Get())))
    {
        // A stale or damaged file: fetched again, and loaded when it arrives.
        bundle->Unload(true);
        StartDownLoad(name.Get());
        co_return;
    }
    brask::Object* main = bundle->get_mainAsset();
    if (!brask_class_is_subclass_of(main->GetClass(), brask::ClassOf<KestoEngine::GameObject>(), false))
        co_return;
    zunda::UIAtlas* atlas = static_cast<KestoEngine::GameObject*>(main)->GetComponent<zunda::UIAtlas>();
    if (!brask::IsAlive(atlas))
        co_return;
    if (KestoEngine::Material* material = atlas->get_spriteMaterial(); brask::IsAlive(material))
        material->set_shader(KestoEngine::Shader::Find(brask::String::New(kCombineShader)));
    HeroineAtlasList->Add(atlas);
}

void HeroineAtlasManager::Register(brask::ClassBuilder<HeroineAtlasManager>& c)
{
    using Self = HeroineAtlasManager;
    c.Name("", "HeroineAtlasManager")
        .Field("HeroineAtlasList", &Self::HeroineAtlasList)
        .Field("m_IsLoaded", &Self::m_IsLoaded, BRASK_FIELD_PRIVATE)
        .Field("m_IsScanning", &Self::m_IsScanning, BRASK_FIELD_PRIVATE)
        .Field("m_PendingDownLoads", &Self::m_PendingDownLoads, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_IsLoaded", &Self::get_IsLoaded)
        .Method("StartLoadAtlas", &Self::StartLoadAtlas)
        .Method("GetAtlasByHeroineSprName", &Self::GetAtlasByHeroineSprName)
        .Method("EndHeroineAtlasDownLoad", &Self::EndHeroineAtlasDownLoad);
}
BRASK_REGISTER_AT_STARTUP(HeroineAtlasManager)
} // namespace game
