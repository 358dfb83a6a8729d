/*
 * Loads sprite atlases out of stored asset bundles and hands them out: a numbered run of thumbnail
 * atlases and one atlas each for the boss, skill and event box icons. The load routine opens each
 * stored bundle through LoadAtlas, or starts a download whose completion leads back to LoadAtlas.
 * There the bytes are checked against the expected hash, and a mismatch starts another download,
 * up to a limit. Awake makes the lists the other methods use, so it has to run first. The battle
 * atlas takes no part in this: it is handed in from outside and destroyed here.
 */
#include "game/core/ThumbnailAtlasManager.h"

#include <string>
#include <utility>

#include "game/core/AssetBundleManager.h"
#include "game/core/GameActions.h"
#include "game/core/ResourceDownLoadManager.h"
#include "game/core/Util.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Shader.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/services/Debug.h"
#include "zunda/UIAtlas.h"

namespace game
{
namespace
{
brask::String* Str(const std::string& text)
{
    return brask::String::New(text);
}
brask::String* Named(const char* format, const std::string& value)
{
    // Only the first "{0}" is replaced, and the format must contain one: without it find returns
    // npos and replace throws.
    std::string text = format;
    text.replace(text.find("{0}"), 3, value);
    return Str(text);
}
KestoEngine::Object* AsObject(KestoEngine::GameObject* gameObject)
{
    return reinterpret_cast<KestoEngine::Object*>(gameObject);
}
// The length of the run of decimal digits that ends the name.
int32_t TrailingDigits(brask::String* name)
{
    // Counts back from the end of the name: "Atlas12" gives 2, a name of digits alone gives its
    // whole length, and null gives 0.
    int32_t n = 0;
    const int32_t length = name != nullptr ? name->Length() : 0;
    while (n < length && name->Chars()[length - 1 - n] >= u'0' && name->Chars()[length - 1 - n] <= u'9')
        ++n;
    return n;
}
// The value of the digits [from, from + count) of the name, compared without leading zeros.
int32_t CompareNumbers(brask::String* a, int32_t fromA, int32_t countA, brask::String* b, int32_t fromB, int32_t countB)
{
    // Leading zeros are skipped but the last digit always stays, so "000" still compares as "0".
    // After that the longer run is the larger number: "007" against "12" becomes "7" against "12"
    // and gives -1. Nothing is converted to an integer, so a long run of digits cannot overflow.
    while (countA > 1 && a->Chars()[fromA] == u'0')
        ++fromA, --countA;
    while (countB > 1 && b->Chars()[fromB] == u'0')
        ++fromB, --countB;
    if (countA != countB)
        return countA < countB ? -1 : 1;
    for (int32_t i = 0; i < countA; ++i)
        if (a->Chars()[fromA + i] != b->Chars()[fromB + i])
            return a->Chars()[fromA + i] < b->Chars()[fromB + i] ? -1 : 1;
    return 0;
}
} // namespace

void ThumbnailAtlasManager::Awake()
{
    // The base Awake is not virtual and this one hides it, so it has to be called by name; it
    // keeps the game object alive across scene loads.
    SingletonBehaviour<ThumbnailAtlasManager>::Awake();
    m_ThumbnailAtlasList = AtlasList::New();
    m_ThumbnailAtlaAssetBundles = BundleList::New();
    m_HashDownloads = DownloadCounts::New();
}

void ThumbnailAtlasManager::StartLoadAtlas()
{
    // Does nothing once the flag is set, which LoadAtlasRoutine does as its last step.
    if (!m_IsLoaded)
        StartCoroutine(LoadAtlasRoutine());
}

zunda::UIAtlas* ThumbnailAtlasManager::GetThumbnailAtlas(int32_t season)
{
    // Seasons count from 1: with three atlases in the list, 1 to 3 read items 0 to 2, while 0 and
    // 4 give null. The number is a position in the sorted list, not one read from the atlas's
    // name.
    if (season < 1 || m_ThumbnailAtlasList->get_Count() < season)
        return nullptr;
    return m_ThumbnailAtlasList->get_Item(season - 1).Get();
}

void ThumbnailAtlasManager::SetBattleAtlas(zunda::UIAtlas* atlas)
{
    // The old atlas has to go before the assignment, because DestroyBattleAtlas works on the field
    // and would otherwise destroy the new one. Passing null just removes the current atlas.
    if (m_BattleAtlas != nullptr)
        DestroyBattleAtlas();
    m_BattleAtlas = atlas;
    // Under this object's transform the atlas stays alive across scene loads along with the
    // manager.
    if (atlas != nullptr)
        atlas->get_transform()->set_parent(get_transform());
}

void ThumbnailAtlasManager::DestroyBattleAtlas()
{
    if (m_BattleAtlas == nullptr)
        return;
    // The material is reached through the atlas, so its texture is cleared before the atlas lets
    // go of the material.
    if (KestoEngine::Material* material = m_BattleAtlas->get_spriteMaterial())
        material->set_mainTexture(nullptr);
    m_BattleAtlas->set_spriteMaterial(nullptr);
    // The owner is read while the component is still there, since the game object is destroyed
    // after it.
    brask::Ref<KestoEngine::GameObject> owner = m_BattleAtlas->get_gameObject();
    KestoEngine::Object::Destroy(reinterpret_cast<KestoEngine::Object*>(m_BattleAtlas.Get()));
    KestoEngine::Object::Destroy(AsObject(owner.Get()));
    m_BattleAtlas = nullptr;
}

void ThumbnailAtlasManager::DestroyThumbnailAtlas()
{
    // The listed atlases come out of these bundles, so both lists are emptied together.
    // ReloadThumbnailAtlas also starts a reload only when both are empty. The icon atlases and the
    // battle atlas are not touched.
    for (int32_t i = 0; i < m_ThumbnailAtlaAssetBundles->get_Count(); ++i)
        if (KestoEngine::AssetBundle* bundle = m_ThumbnailAtlaAssetBundles->get_Item(i).Get())
            bundle->Unload(true);
    m_ThumbnailAtlaAssetBundles->Clear();
    m_ThumbnailAtlasList->Clear();
}

void ThumbnailAtlasManager::ReloadThumbnailAtlas()
{
    // A reload starts only after the first load has finished and DestroyThumbnailAtlas has emptied
    // both lists. In any other state no routine is started and the flag reads true at once.
    if (!m_IsLoaded || m_ThumbnailAtlasList->get_Count() != 0 || m_ThumbnailAtlaAssetBundles->get_Count() != 0)
    {
        m_IsReloaded = true;
        return;
    }
    // Stays false while the routine runs; ReloadThumbnailRoutine sets it at its end.
    m_IsReloaded = false;
    StartCoroutine(ReloadThumbnailRoutine());
}

// This and the next three methods are the download completions, called by the names CompletionOf
// gives. Each sends the file that arrived down the same LoadAtlas path as a bundle that was
// already stored.
void ThumbnailAtlasManager::EndThumbnailDownLoad(brask::String* filename)
{
    StartCoroutine(LoadThumbnail(filename));
}
void ThumbnailAtlasManager::EndBossIcon(brask::String* filename)
{
    StartCoroutine(LoadBossIcon(filename));
}
void ThumbnailAtlasManager::EndSkillIcon(brask::String* filename)
{
    StartCoroutine(LoadSkillIcon(filename));
}
void ThumbnailAtlasManager::EndEventBoxIcon(brask::String* filename)
{
    StartCoroutine(LoadEventBoxIcon(filename));
}

// Names with the same stem and a number at the end are ordered by that number, so "S2" comes
// before "S10", which plain text order would reverse. Equal numbers such as "S2" and "S02",
// different stems and names without a final number are left to Util::SortByName.
int32_t ThumbnailAtlasManager::SortByName(zunda::UIAtlas* A, zunda::UIAtlas* B)
{
    brask::Ref<brask::String> a = A->get_transform()->get_name();
    brask::Ref<brask::String> b = B->get_transform()->get_name();
    const int32_t digitsA = TrailingDigits(a.Get()), digitsB = TrailingDigits(b.Get());
    if (digitsA > 0 && digitsB > 0)
    {
        const int32_t stemA = a->Length() - digitsA, stemB = b->Length() - digitsB;
        bool sameStem = stemA == stemB;
        for (int32_t i = 0; sameStem && i < stemA; ++i)
            sameStem = a->Chars()[i] == b->Chars()[i];
        if (sameStem)
            if (const int32_t byNumber = CompareNumbers(a.Get(), stemA, digitsA, b.Get(), stemB, digitsB))
                return byNumber;
    }
    return Util::SortByName(A->get_transform(), B->get_transform());
}

// ---- Loading

const char* ThumbnailAtlasManager::CompletionOf(AtlasSet set)
{
    // The texts must match the names entered in Register, because the download's action is created
    // from the name alone; renaming a method means changing both places.
    switch (set)
    {
        case AtlasSet::Thumbnail: return "EndThumbnailDownLoad";
        case AtlasSet::Boss: return "EndBossIcon";
        case AtlasSet::Skill: return "EndSkillIcon";
        case AtlasSet::EventBox: return "EndEventBoxIcon";
    }
    return "";
}

brask::Enumerator ThumbnailAtlasManager::LoadAtlasRoutine()
{
    // The thumbnail routine is waited for before the icon sets are looked at.
    co_yield StartCoroutine(LoadAllThumbnailRoutine());
    const std::pair<const char*, AtlasSet> sets[] = {
        {c_BossIconName, AtlasSet::Boss}, {c_SkillIconName, AtlasSet::Skill}, {c_EventBoxIconName, AtlasSet::EventBox}};
    for (const auto& [fileName, set] : sets)
    {
        brask::Ref<brask::String> name = Str(fileName);
        if (AssetBundleManager::get_Instance()->HasAssetBundleBytes(name.Get()))
            co_yield StartCoroutine(LoadAtlas(name.Get(), set));
        else
            DownLoad(name.Get(), CompletionOf(set));
    }
    // Stored bundles were waited for above, but downloads were only started. The flag can
    // therefore be true while an icon atlas is still null or thumbnails are still to come.
    m_IsLoaded = true;
}

brask::Enumerator ThumbnailAtlasManager::LoadAllThumbnailRoutine()
{
    m_ThumbnailAtlasList->Clear();
    // The loop has no fixed upper end: it stops at the first number that is neither stored nor a
    // patch file. With 1 and 2 stored, 3 only a patch file and 4 neither, it loads 1 and 2, starts
    // the download of 3 and stops at 4. Stored bytes are asked for first, so a stored bundle loads
    // even when it is no patch file.
    for (int32_t n = 1;; ++n)
    {
        brask::Ref<brask::String> name = Named(c_ThumbnailName, std::to_string(n));
        if (AssetBundleManager::get_Instance()->HasAssetBundleBytes(name.Get()))
            co_yield StartCoroutine(LoadThumbnail(name.Get()));
        else if (!ResourceDownLoadManager::get_Instance()->IsPatchFile(name.Get()))
            break;
        else
            DownLoad(name.Get(), CompletionOf(AtlasSet::Thumbnail));
    }
}

brask::Enumerator ThumbnailAtlasManager::ReloadThumbnailRoutine()
{
    co_yield StartCoroutine(LoadAllThumbnailRoutine());
    // As with the first load, thumbnails whose download was only started may still join the list
    // after this.
    m_IsReloaded = true;
}

brask::Enumerator ThumbnailAtlasManager::LoadThumbnail(brask::String* filename)
{
    co_yield StartCoroutine(LoadAtlas(filename, AtlasSet::Thumbnail));
}
brask::Enumerator ThumbnailAtlasManager::LoadBossIcon(brask::String* filename)
{
    co_yield StartCoroutine(LoadAtlas(filename, AtlasSet::Boss));
}
brask::Enumerator ThumbnailAtlasManager::LoadSkillIcon(brask::String* filename)
{
    co_yield StartCoroutine(LoadAtlas(filename, AtlasSet::Skill));
}
brask::Enumerator ThumbnailAtlasManager::LoadEventBoxIcon(brask::String* filename)
{
    co_yield StartCoroutine(LoadAtlas(filename, AtlasSet::EventBox));
}

brask::Enumerator ThumbnailAtlasManager::LoadAtlas(brask::String* filename, AtlasSet set)
{
    // The name is needed again after the yields below, so it is held in a Ref and not just as the
    // bare parameter.
    brask::Ref<brask::String> name = filename;
    brask::Ref<AssetBundleManager::ByteArray> bytes;
    brask::Ref<KestoEngine::AssetBundleCreateRequest> request = OpenStored(name.Get(), bytes);
    // Waits until the bundle is open. Without stored bytes the request is null, the wait is
    // skipped and the routine ends quietly just below.
    while (request != nullptr && !request->get_isDone())
        co_yield nullptr;
    brask::Ref<KestoEngine::AssetBundle> bundle = request != nullptr ? request->get_assetBundle() : nullptr;
    if (bundle == nullptr)
        co_return;
    const bool thumbnail = set == AtlasSet::Thumbnail;
    // A thumbnail bundle is kept from here, even one without an atlas; an icon bundle is in no list.
    if (thumbnail)
    {
        m_ThumbnailAtlaAssetBundles->Add(bundle);
        // A thumbnail bundle without a main asset ends here, before its hash is looked at. An icon
        // bundle without one goes on to the hash check and may be downloaded again.
        if (bundle->get_mainAsset() == nullptr)
            co_return;
    }
    if (!HashMatches(name.Get(), bytes.Get()))
    {
        // Taken out of the list before unloading, so that DestroyThumbnailAtlas does not find an
        // unloaded bundle there. The replacement is listed by its own run of LoadAtlas.
        if (thumbnail)
            m_ThumbnailAtlaAssetBundles->Remove(bundle);
        bundle->Unload(true);
        DownLoadAfterMismatch(name.Get(), CompletionOf(set));
        co_return;
    }
    if (bundle->get_mainAsset() == nullptr)
    {
        co_yield nullptr;
        co_return;
    }
    zunda::UIAtlas* atlas = AtlasOf(bundle.Get());
    if (atlas != nullptr)
        UseAtlasShader(atlas);
    if (thumbnail)
    {
        if (atlas == nullptr)
            co_return;
        // Downloads end in any order: the list is kept sorted as each atlas arrives.
        int32_t at = m_ThumbnailAtlasList->get_Count();
        // Walks back from the end past the atlases that sort after the new one: with 1, 2 and 4
        // listed, 3 passes 4 and is inserted at index 2. An equal name stops the walk, so the
        // later arrival goes behind it.
        while (at > 0 && SortByName(m_ThumbnailAtlasList->get_Item(at - 1).Get(), atlas) > 0)
            --at;
        m_ThumbnailAtlasList->Insert(at, atlas);
        co_return;
    }
    // A bundle without an atlas leaves the field as it was; otherwise the new atlas takes the
    // place of the earlier one.
    if (atlas == nullptr)
        KestoEngine::Debug::LogError(Str("The icon bundle " + name->ToUTF8() + " carries no atlas"));
    else if (set == AtlasSet::Boss)
        m_BossIconAtlas = atlas;
    else if (set == AtlasSet::Skill)
        m_SkillIconAtlas = atlas;
    else
        m_EventBoxIconAtlas = atlas;
    co_yield nullptr;
}

void ThumbnailAtlasManager::DownLoad(brask::String* filename, const char* completion)
{
    // Each download gets a game object of its own, kept across scene loads so that a scene change
    // does not take the download component with it.
    brask::Ref<KestoEngine::GameObject> attach =
        KestoEngine::GameObject::New(Named(c_DownLoadObjectName, filename->ToUTF8()));
    KestoEngine::Object::DontDestroyOnLoad(AsObject(attach.Get()));
    ResourceDownLoadManager::get_Instance()->AddResourceDownLoadComponent(attach.Get(), filename,
                                                                          StringAction::Create(this, completion), true);
}

void ThumbnailAtlasManager::DownLoadAfterMismatch(brask::String* filename, const char* completion)
{
    // A name not counted yet reads as 0. The limit breaks a circle: a download's completion runs
    // LoadAtlas, which on another mismatch comes back here. With a limit of 2, the first two
    // mismatches would each start a download and the third would only log the error. The first
    // fetch of a missing bundle goes straight to DownLoad and is not counted.
    int32_t fetched = 0;
    m_HashDownloads->TryGetValue(filename, fetched);
    if (fetched >= c_MaxHashDownloads)
    {
        KestoEngine::Debug::LogError(Str("The atlas bundle " + filename->ToUTF8() +
                                         " still differs from the patch list after " + std::to_string(fetched) +
                                         " downloads; it is left out"));
        return;
    }
    m_HashDownloads->set_Item(filename, fetched + 1);
    DownLoad(filename, completion);
}

KestoEngine::AssetBundleCreateRequest* ThumbnailAtlasManager::OpenStored(brask::String* filename,
                                                                         brask::Ref<brask::Array<uint8_t>>& bytes)
{
    // The bytes go back to the caller along with the request, because HashMatches needs them once
    // the bundle is open.
    bytes = AssetBundleManager::get_Instance()->GetAssetBundleBytes(filename);
    return bytes != nullptr ? KestoEngine::AssetBundle::CreateFromMemory(bytes.Get()) : nullptr;
}

bool ThumbnailAtlasManager::HashMatches(brask::String* filename, brask::Array<uint8_t>* bytes)
{
    brask::String* expected = ResourceDownLoadManager::get_Instance()->GetFileHashValue(filename);
    // A null or empty expected hash counts as a match, so a file with no hash to compare is
    // accepted as it is.
    return expected == nullptr || expected->Length() == 0 || expected->Equals(Util::GetMD5Value(bytes));
}

void ThumbnailAtlasManager::UseAtlasShader(zunda::UIAtlas* atlas)
{
    // An atlas without a material is left unchanged.
    if (KestoEngine::Material* material = atlas->get_spriteMaterial())
        material->set_shader(KestoEngine::Shader::Find(Str(c_AtlasShader)));
}

zunda::UIAtlas* ThumbnailAtlasManager::AtlasOf(KestoEngine::AssetBundle* bundle)
{
    brask::Object* main = bundle->get_mainAsset();
    // The static_cast below checks nothing, so the asset's class is tested first; a main asset of
    // another type gives null, just like a missing one.
    if (main == nullptr ||
        !brask_class_is_subclass_of(main->GetClass(), brask::ClassOf<KestoEngine::GameObject>(), true))
        return nullptr;
    return static_cast<KestoEngine::GameObject*>(main)->GetComponent<zunda::UIAtlas>();
}

void ThumbnailAtlasManager::Register(brask::ClassBuilder<ThumbnailAtlasManager>& c)
{
    using Self = ThumbnailAtlasManager;
    // The four End methods must stay entered under exactly these names, since downloads refer to
    // them by text.
    c.Name("", "ThumbnailAtlasManager")
        .Field("m_ThumbnailAtlasList", &Self::m_ThumbnailAtlasList)
        .Field("m_ThumbnailAtlaAssetBundles", &Self::m_ThumbnailAtlaAssetBundles)
        .Field("m_BossIconAtlas", &Self::m_BossIconAtlas)
        .Field("m_SkillIconAtlas", &Self::m_SkillIconAtlas)
        .Field("m_BattleAtlas", &Self::m_BattleAtlas)
        .Field("m_EventBoxIconAtlas", &Self::m_EventBoxIconAtlas)
        .Field("m_IsLoaded", &Self::m_IsLoaded)
        .Field("m_IsReloaded", &Self::m_IsReloaded)
        .Field("m_HashDownloads", &Self::m_HashDownloads)
        .Method("Awake", &Self::Awake)
        .Method("StartLoadAtlas", &Self::StartLoadAtlas)
        .Method("GetThumbnailAtlas", &Self::GetThumbnailAtlas)
        .Method("GetBossIconAtlas", &Self::GetBossIconAtlas)
        .Method("GetSkillIconAtlas", &Self::GetSkillIconAtlas)
        .Method("GetBattleAtlas", &Self::GetBattleAtlas)
        .Method("GetEventBoxIconAtlas", &Self::GetEventBoxIconAtlas)
        .Method("SetBattleAtlas", &Self::SetBattleAtlas)
        .Method("DestroyBattleAtlas", &Self::DestroyBattleAtlas)
        .Method("DestroyThumbnailAtlas", &Self::DestroyThumbnailAtlas)
        .Method("ReloadThumbnailAtlas", &Self::ReloadThumbnailAtlas)
        .Method("EndThumbnailDownLoad", &Self::EndThumbnailDownLoad)
        .Method("EndBossIcon", &Self::EndBossIcon)
        .Method("EndSkillIcon", &Self::EndSkillIcon)
        .Method("EndEventBoxIcon", &Self::EndEventBoxIcon)
        .Method("SortByName", &Self::SortByName)
        .Method("get_IsLoaded", &Self::get_IsLoaded)
        .Method("set_IsLoaded", &Self::set_IsLoaded)
        .Method("get_IsReloaded", &Self::get_IsReloaded)
        .Method("set_IsReloaded", &Self::set_IsReloaded);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterThumbnailAtlasManagerClasses()
{
    brask::ClassOf<ThumbnailAtlasManager>();
}
} // namespace game
