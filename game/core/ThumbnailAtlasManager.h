#pragma once
// ThumbnailAtlasManager: the downloaded atlas bundles that card thumbnails and three icon sets are
// drawn from, loaded once at the first pass through the loading scene and kept for the run:
//   "ThumbnailSeason{n}" for n = 1, 2, ... (one atlas per card season, in season order),
//   "BossIcon", "SkillIcon" and "EventBoxIcon".
// Each bundle's main asset is a game object carrying a toolkit atlas; its sprite material draws
// with the plain combining shader once loaded. A set not stored yet is downloaded on an object of
// its own and loaded when its download ends. The manager also holds the battle atlas that the
// match packs at run time.
//
// A stored file whose MD5 differs from the patch list's is fetched again, at most
// c_MaxHashDownloads times per name; after that it is logged and its atlas stays none.
#include <cstdint>

#include "game/core/Singleton.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class AssetBundle;
class AssetBundleCreateRequest;
} // namespace KestoEngine
namespace zunda
{
class UIAtlas;
}

namespace game
{
class ThumbnailAtlasManager : public SingletonBehaviour<ThumbnailAtlasManager>
{
    BRASK_CLASS(ThumbnailAtlasManager, SingletonBehaviour<ThumbnailAtlasManager>)
public:
    using AtlasList = System::Collections::Generic::List<brask::Ref<zunda::UIAtlas>>;
    using BundleList = System::Collections::Generic::List<brask::Ref<KestoEngine::AssetBundle>>;
    using DownloadCounts = System::Collections::Generic::Dictionary<brask::Ref<brask::String>, int32_t>;

    static constexpr const char* c_ThumbnailName = "ThumbnailSeason{0}";
    static constexpr const char* c_BossIconName = "BossIcon";
    static constexpr const char* c_SkillIconName = "SkillIcon";
    static constexpr const char* c_EventBoxIconName = "EventBoxIcon";
    static constexpr const char* c_DownLoadObjectName = "DownLoadObject{0}";
    static constexpr const char* c_AtlasShader = "Custom/Combine RGB and Alpha";
    // Downloads of one name after its stored bytes failed the patch list's MD5.
    static constexpr int32_t c_MaxHashDownloads = 3;

    // The thumbnail atlases in order of their object names, and the bundles they came from.
    brask::Ref<AtlasList> m_ThumbnailAtlasList;
    brask::Ref<BundleList> m_ThumbnailAtlaAssetBundles;
    brask::Ref<zunda::UIAtlas> m_BossIconAtlas;
    brask::Ref<zunda::UIAtlas> m_SkillIconAtlas;
    brask::Ref<zunda::UIAtlas> m_BattleAtlas;
    brask::Ref<zunda::UIAtlas> m_EventBoxIconAtlas;
    bool m_IsLoaded;
    bool m_IsReloaded;
    // Re-downloads after a hash mismatch, by file name.
    brask::Ref<DownloadCounts> m_HashDownloads;

    void Awake();

    // Starts the load of every set unless it has gone through them already.
    void StartLoadAtlas();
    // The atlas of season `season` (from 1); none when fewer are held.
    zunda::UIAtlas* GetThumbnailAtlas(int32_t season);
    zunda::UIAtlas* GetBossIconAtlas() { return m_BossIconAtlas.Get(); }
    zunda::UIAtlas* GetSkillIconAtlas() { return m_SkillIconAtlas.Get(); }
    zunda::UIAtlas* GetBattleAtlas() { return m_BattleAtlas.Get(); }
    zunda::UIAtlas* GetEventBoxIconAtlas() { return m_EventBoxIconAtlas.Get(); }
    // Destroys a battle atlas held, then holds this one as a child of the manager's object.
    void SetBattleAtlas(zunda::UIAtlas* atlas);
    // Clears the held battle atlas's material and texture and destroys it with its object.
    void DestroyBattleAtlas();
    // Unloads the thumbnail bundles with all their objects and empties both lists; the icon
    // atlases stay.
    void DestroyThumbnailAtlas();
    // Loads the thumbnails again once they were dropped; IsReloaded tells when that is done.
    void ReloadThumbnailAtlas();

    // Completion actions of the downloads: each loads the file it is told of.
    void EndThumbnailDownLoad(brask::String* filename);
    void EndBossIcon(brask::String* filename);
    void EndSkillIcon(brask::String* filename);
    void EndEventBoxIcon(brask::String* filename);

    // The order of the thumbnail list: the object names in the game's name order, except that
    // names that differ only in their trailing number go by that number's value, so season 10
    // follows season 9 (and not season 1).
    static int32_t SortByName(zunda::UIAtlas* A, zunda::UIAtlas* B);

    bool get_IsLoaded() { return m_IsLoaded; }
    void set_IsLoaded(bool value) { m_IsLoaded = value; }
    bool get_IsReloaded() { return m_IsReloaded; }
    void set_IsReloaded(bool value) { m_IsReloaded = value; }

    brask::Enumerator LoadAtlasRoutine();
    brask::Enumerator LoadAllThumbnailRoutine();
    brask::Enumerator ReloadThumbnailRoutine();
    brask::Enumerator LoadThumbnail(brask::String* filename);
    brask::Enumerator LoadBossIcon(brask::String* filename);
    brask::Enumerator LoadSkillIcon(brask::String* filename);
    brask::Enumerator LoadEventBoxIcon(brask::String* filename);

private:
    enum class AtlasSet
    {
        Thumbnail,
        Boss,
        Skill,
        EventBox,
    };
    // The completion action of a set's downloads.
    static const char* CompletionOf(AtlasSet set);
    // The one load of the four sets: a thumbnail joins the sorted list, an icon fills its field.
    brask::Enumerator LoadAtlas(brask::String* filename, AtlasSet set);
    // Starts a download of the name on an object of its own that survives scene loads and goes
    // when the download is done; `completion` names the method told of the file.
    void DownLoad(brask::String* filename, const char* completion);
    // The same after a hash mismatch, unless the name has been fetched again c_MaxHashDownloads
    // times already (then logged, and nothing is started).
    void DownLoadAfterMismatch(brask::String* filename, const char* completion);
    // Reads the stored file of the name and asks the engine to open it as a bundle in memory; null
    // (and no bytes) when the file is not stored.
    static KestoEngine::AssetBundleCreateRequest* OpenStored(brask::String* filename,
                                                             brask::Ref<brask::Array<uint8_t>>& bytes);
    // Whether the bytes pass the patch list's MD5 of the name (an unlisted name always does).
    static bool HashMatches(brask::String* filename, brask::Array<uint8_t>* bytes);
    // Switches the atlas's sprite material to the combining shader.
    static void UseAtlasShader(zunda::UIAtlas* atlas);
    // The atlas on the bundle's main asset, or none.
    static zunda::UIAtlas* AtlasOf(KestoEngine::AssetBundle* bundle);
};
} // namespace game
