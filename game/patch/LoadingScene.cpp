#include "game/patch/LoadingScene.h"

#include <string>
#include <utility>

#include "game/core/CSoundManager.h"
#include "game/core/SingletonBehaviourChild.h"
#include "game/core/ThumbnailAtlasManager.h"
#include "game/patch/PatchSceneText.h"
#include "game/ui-widgets/scenes/HeroineAtlasManager.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/services/Application.h"
#include "zunda/UIAtlas.h" // the heroine atlas list

namespace game
{
namespace
{
// The music the login scene's title plays, and how long the player stays at the login scene's door
// with it playing before it quits (on the clock the player runs on).
constexpr const char* kTitleMusic = "Season2Title_bgm_0";
constexpr float kTitleMusicSeconds = 2.0f;

// What the atlas manager holds: the thumbnail seasons and the icon sets by name.
std::string AtlasSummary(ThumbnailAtlasManager* atlases)
{
    int32_t seasons = 0;
    while (atlases->GetThumbnailAtlas(seasons + 1) != nullptr)
        ++seasons;
    std::string icons;
    const std::pair<const char*, zunda::UIAtlas*> sets[] = {
        {ThumbnailAtlasManager::c_BossIconName, atlases->GetBossIconAtlas()},
        {ThumbnailAtlasManager::c_SkillIconName, atlases->GetSkillIconAtlas()},
        {ThumbnailAtlasManager::c_EventBoxIconName, atlases->GetEventBoxIconAtlas()}};
    int32_t held = 0;
    for (const auto& [name, atlas] : sets)
        if (atlas != nullptr)
            icons += std::string(held++ == 0 ? "" : ", ") + name;
    return std::to_string(seasons) + " thumbnail seasons and " + std::to_string(held) + " icon atlases loaded" +
           (held != 0 ? " (" + icons + ")" : "");
}

// The longest the door waits for heroine atlases still downloading (a failed download never ends),
// and how often it looks at them.
constexpr float kHeroineAtlasWaitSeconds = 10.0f;
constexpr float kDoorStepSeconds = 0.05f;

std::string AtlasCount(int32_t count)
{
    return std::to_string(count) + (count == 1 ? " atlas" : " atlases");
}
} // namespace

brask::Enumerator LoadingScene::Start()
{
    brask::Ref<LoadSceneManager> scenes = LoadSceneManager::get_Instance();
    brask::Ref<brask::String> target = scenes->GetCurLoadSceneName();
    if (target->Length() == 0)
    {
        patchtext::Log("The loading scene has no scene to load for the scene kind " +
                       std::to_string(static_cast<int32_t>(scenes->eLoadScene)));
        co_return;
    }
    // The login scene is not part of the game's build yet: the start-up road ends at its door. What
    // the login scene does with the music first is done here: the music pages are filled from the
    // start-up music and the title music starts. The player stays a moment so it is heard, says so
    // and quits (exit code 0), so a run of the whole road has a clear end.
    if (scenes->eLoadScene == eSCENE::LOGIN)
    {
        // The login scene first needs the card thumbnails and the icon sets.
        brask::Ref<ThumbnailAtlasManager> atlases = ThumbnailAtlasManager::get_Instance();
        atlases->StartLoadAtlas();
        while (!atlases->get_IsLoaded())
            co_yield nullptr;
        patchtext::Road("atlases", AtlasSummary(atlases.Get()));
        patchtext::Road("login seam", "reached");
        if (CSoundManager* sound = CSoundManager::get_Instance())
        {
            sound->Initialize();
            sound->PlaySeason2TitleBGM(patchtext::Str(kTitleMusic));
            patchtext::Road("title music", std::string(kTitleMusic) + " asked for");
        }
        else
            patchtext::Log("There is no sound manager to play the title music");
        // The login branch starts the heroine atlases' scan; the door stays until the atlases the
        // patch list alone announces have arrived (at most kHeroineAtlasWaitSeconds).
        brask::Ref<HeroineAtlasManager> heroines = HeroineAtlasManager::get_Instance();
        heroines->StartLoadAtlas();
        StartCoroutine(LogHeroineAtlases());
        co_yield KestoEngine::WaitForSeconds::New(kTitleMusicSeconds);
        for (float waited = kTitleMusicSeconds;
             waited < kHeroineAtlasWaitSeconds && (!heroines->get_IsLoaded() || heroines->get_PendingDownLoads() > 0);
             waited += kDoorStepSeconds)
            co_yield KestoEngine::WaitForSeconds::New(kDoorStepSeconds);
        std::string playing = "no music playing";
        if (CSoundManager* sound = CSoundManager::get_Instance();
            sound != nullptr && sound->GetBGMName()->Length() != 0)
            playing = "music " + sound->GetBGMName()->ToUTF8() + " playing";
        patchtext::Road("login seam", "the player quits; " + playing);
        KestoEngine::Application::Quit();
        co_return;
    }
    patchtext::Log("Loading scene " + target->ToUTF8());
    co_yield KestoEngine::Resources::UnloadUnusedAssets();
    // The singleton children leave the scene about to go before it is replaced.
    SingletonBehaviourChildList::DetachParent();
    KestoEngine::Application::LoadLevel(target.Get());
}

brask::Enumerator LoadingScene::LogHeroineAtlases()
{
    brask::Ref<HeroineAtlasManager> heroines = HeroineAtlasManager::get_Instance();
    while (!heroines->get_IsLoaded())
        co_yield nullptr;
    int32_t logged = heroines->HeroineAtlasList->get_Count();
    patchtext::Road("heroine atlases", "scan ended with " + AtlasCount(logged));
    while (heroines->get_PendingDownLoads() > 0 || heroines->HeroineAtlasList->get_Count() != logged)
    {
        const int32_t count = heroines->HeroineAtlasList->get_Count();
        if (count != logged)
        {
            patchtext::Road("heroine atlases", AtlasCount(count) + " loaded");
            logged = count;
        }
        co_yield nullptr;
    }
}

void LoadingScene::Register(brask::ClassBuilder<LoadingScene>& c)
{
    c.Name("", "LoadingScene").Method("Start", &LoadingScene::Start);
}
BRASK_REGISTER_AT_STARTUP(LoadingScene)
} // namespace game
