// The main page's heroine (a body sprite with a face over it; a tap plays her next voice line with
// its face, which returns to the plain body when the line ends) and the background's day and night
// versions (a night sprite is named like the day one with "_pm" after it).
#include <string>

#include "game/core/CSoundManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/lobby/MenuMain.h"
#include "game/player/PlayerState.h"
#include "game/resources/ResourceManager.h"
#include "game/ui-widgets/scenes/HeroineAtlasManager.h"
#include "scripting-api/audio/AudioSource.h" // AudioClip
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
constexpr const char kNightSuffix[] = "_pm";

void Draw(zunda::UISprite* sprite, brask::String* name)
{
    sprite->set_atlas(HeroineAtlasManager::get_Instance()->GetAtlasByHeroineSprName(name));
    sprite->set_spriteName(name);
    sprite->MakePixelPerfect();
}

std::string WithoutNightSuffix(std::string name)
{
    for (size_t at = name.find(kNightSuffix); at != std::string::npos; at = name.find(kNightSuffix))
        name.erase(at, sizeof(kNightSuffix) - 1);
    return name;
}
} // namespace

void MenuMain::SetMainHeroinSprite(brask::String* DefSprFaceName)
{
    ResourceManager* resources = ResourceManager::get_Instance();
    resources->SetHeroinBodySelenaInfo();
    brask::Ref<brask::String> body = resources->GetHeroineBodySprName();
    if (brask::IsAlive(MainHeroine.Get()))
        Draw(MainHeroine.Get(), body.Get());
    if (!brask::IsAlive(MainHeroineFace.Get()))
        return;
    brask::Ref<KestoEngine::GameObject> faceObj = MainHeroineFace->get_gameObject();
    if (DefSprFaceName == nullptr || DefSprFaceName->ToUTF8().empty())
    {
        faceObj->SetActive(false);
        return;
    }
    faceObj->SetActive(true);
    brask::Ref<brask::String> face = DefSprFaceName;
    if (!resources->IsBaseHeroinBodySelenaInfo())
    {
        // A special body brings its own face.
        Selena* presentation = PlayerState::Instance().managers.get_MainHeroinBodySelenaInfo();
        if (presentation != nullptr)
            face = presentation->get_Sn_Face();
    }
    Draw(MainHeroineFace.Get(), face.Get());
}

void MenuMain::OnClickHeroine()
{
    DBManager* db = DBManager::get_Instance();
    if (!brask::IsAlive(db))
        return;
    brask::Ref<Heroin> heroine = db->GetHeroineByIdx(m_HeroineClickIdx);
    if (heroine == nullptr)
        return;
    SetMainHeroinSprite(heroine->get_mc_illust_face());
    CSoundManager* sound = CSoundManager::get_Instance();
    brask::Ref<KestoEngine::AudioClip> clip =
        brask::IsAlive(sound) ? sound->GetMentSoundAudioClip(heroine->get_snd_voice()) : nullptr;
    StopCoroutine(brask::String::New("ReturnHeroineFaceRoutine"));
    // A line without its clip plays nothing, and the face returns at once.
    float seconds = 0.0f;
    if (clip != nullptr)
    {
        sound->PlayMentSound(clip.Get());
        seconds = clip->get_length();
    }
    StartCoroutine(brask::String::New("ReturnHeroineFaceRoutine"),
                   static_cast<brask::Object*>(brask::detail::Box(brask::ValueClassOf<float>(), &seconds)));
    ++m_HeroineClickIdx;
}

brask::Enumerator MenuMain::ReturnHeroineFaceRoutine(float sec)
{
    co_yield KestoEngine::WaitForSeconds::New(sec);
    SetMainHeroinSprite(nullptr);
}

void MenuMain::RefreshMainBackground()
{
    const bool night = ResourceManager::get_Instance()->IsNight();
    const int32_t state = night ? 2 : 1;
    if (m_IsNight == state)
        return;
    m_IsNight = state;
    if (MainBackgroundSprs == nullptr)
        return;
    for (uintptr_t i = 0; i < MainBackgroundSprs->Length(); ++i)
    {
        zunda::UISprite* sprite = (*MainBackgroundSprs)[i].Get();
        if (!brask::IsAlive(sprite) || sprite->get_spriteName() == nullptr)
            continue;
        std::string name = WithoutNightSuffix(sprite->get_spriteName()->ToUTF8());
        if (night)
            name += kNightSuffix;
        sprite->set_spriteName(brask::String::New(name));
    }
}
} // namespace game
