#include "game/patch/LoginDoor.h"

#include <string>
#include <utility>

#include "game/core/CSoundManager.h"
#include "game/core/ThumbnailAtlasManager.h"
#include "game/patch/PatchSceneText.h"
#include "game/ui-widgets/scenes/HeroineAtlasManager.h"
#include "scripting-api/services/Application.h"
#include "zunda/UIAtlas.h" // the heroine atlas list

namespace game
{
namespace
{
// The music the title plays, and how long the player stays at the door with it playing before it
// quits (on the clock the player runs on).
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

brask::Enumerator LoginDoor::Start()
{
    patchtext::Road("atlases", AtlasSummary(ThumbnailAtlasManager::get_Instance()));
    patchtext::Road("login seam", "reached");
    if (CSoundManager* sound = CSoundManager::get_Instance())
    {
        sound->Initialize();
        sound->PlaySeason2TitleBGM(patchtext::Str(kTitleMusic));
        patchtext::Road("title music", std::string(kTitleMusic) + " asked for");
    }
    else
        patchtext::Log("There is no sound manager to play the title music");
    // The loading screen started the heroine atlases' scan; the door stays until the atlases the
    // patch list alone announces have arrived (at most kHeroineAtlasWaitSeconds).
    brask::Ref<HeroineAtlasManager> heroines = HeroineAtlasManager::get_Instance();
    co_yield KestoEngine::WaitForSeconds::New(kTitleMusicSeconds);
    for (float waited = kTitleMusicSeconds;
         waited < kHeroineAtlasWaitSeconds && (!heroines->get_IsLoaded() || heroines->get_PendingDownLoads() > 0);
         waited += kDoorStepSeconds)
        co_yield KestoEngine::WaitForSeconds::New(kDoorStepSeconds);
    patchtext::Road("heroine atlases", AtlasCount(heroines->HeroineAtlasList->get_Count()) + " loaded");
    std::string playing = "no music playing";
    if (CSoundManager* sound = CSoundManager::get_Instance(); sound != nullptr && sound->GetBGMName()->Length() != 0)
        playing = "music " + sound->GetBGMName()->ToUTF8() + " playing";
    patchtext::Road("login seam", "the player quits; " + playing);
    KestoEngine::Application::Quit();
}

void LoginDoor::Register(brask::ClassBuilder<LoginDoor>& c)
{
    c.Name("", "LoginDoor").Method("Start", &LoginDoor::Start);
}
BRASK_REGISTER_AT_STARTUP(LoginDoor)
} // namespace game
