/*
 * Starts audio with a fresh sound manager and reads back what was played from the one-shots its
 * engine source holds. The constructor keeps the manager's default source, which Played, Count and
 * Clear then work on, and registers a bundle holding a generated clip for each name. Stop takes
 * everything down in order of dependence, and Played is empty after it.
 */
#include "tests/Support/GameSounds.h"

#include <algorithm>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/AssetBundle.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/OptionManager.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/audio/AudioSource.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/StartedAudio.h"
#include "tests/Support/TestGameObjects.h"

namespace testsupport
{
namespace
{
::AudioSource* EngineSource(KestoEngine::AudioSource* handle)
{
    return static_cast<::AudioSource*>(Scripting::GetCachedPtrFromScriptingWrapper(handle));
}

std::vector<std::string> ShotNames(KestoEngine::AudioSource* handle, size_t from)
{
    std::vector<std::string> names;
    ::AudioSource* source = handle != nullptr ? EngineSource(handle) : nullptr;
    if (source == nullptr)
        return names;
    const std::vector<::AudioSource::OneShot*> shots = source->GetOneShots();
    for (size_t i = from; i < shots.size(); ++i)
    {
        AudioClip* clip = shots[i]->clip;
        names.push_back(clip != nullptr ? clip->GetName() : "<none>");
    }
    return names;
}
} // namespace

void RegisterSoundBundle(const char* name, double seconds)
{
    auto* bundle = static_cast<::AssetBundle*>(Object::Produce(ClassID(AssetBundle)));
    bundle->Reset();
    bundle->SetName(name);
    bundle->m_MainAsset.asset = PPtr<Object>(NewToneClip(name, seconds));
    game::AssetBundleManager::get_Instance()->AddBundle(
        game::AssetBundleManager::BundleKey(brask::String::New(name)), brask::String::New(name),
        static_cast<KestoEngine::AssetBundle*>(Scripting::ScriptingWrapperFor(bundle)), nullptr);
}

GameSounds::GameSounds(const std::vector<std::string>& names)
{
    static const bool registered = (KestoEngine::RegisterAudioInternalCalls(), true);
    (void)registered;
    KestoEngine::RegisterAudioScriptingClasses();
    // A time manager that another fixture has already installed stays in its slot.
    if (GetManagerPtrFromContext(ManagerContext::kTimeManager) == nullptr)
        SetManagerPtrInContext(ManagerContext::kTimeManager, Object::Produce(ClassID(TimeManager)));
    m_Audio = StartAudioManager();
    // Both resets come before the new instances are made, so the effects switch is set on fresh
    // options and no earlier sound manager is carried over.
    game::CSoundManager::ResetForTests();
    game::Singleton<game::OptionManager>::ResetForTests();
    game::OptionManager::get_Instance()->SndEffOn = true;
    game::CSoundManager* sound =
        KestoEngine::GameObject::New(brask::String::New("SoundManager"))->AddComponent<game::CSoundManager>();
    m_Effects = sound->GetDefaultSource();
    for (const std::string& name : names)
        RegisterSoundBundle(name.c_str());
}

std::vector<std::string> PlayedByTheSoundManager()
{
    // With no sound manager the result is an empty list.
    brask::Ref<game::CSoundManager> sound = game::CSoundManager::get_Instance();
    return sound != nullptr ? ShotNames(sound->GetDefaultSource(), 0) : std::vector<std::string>();
}

std::vector<std::string> PlayedOn(KestoEngine::AudioSource* source)
{
    return ShotNames(source, 0);
}

std::vector<std::string> GameSounds::Played() const
{
    return ShotNames(m_Effects, m_Cleared);
}

int GameSounds::Count(const std::string& name) const
{
    const std::vector<std::string> played = Played();
    return static_cast<int>(std::count(played.begin(), played.end(), name));
}

void GameSounds::Clear()
{
    // Removes nothing from the source; it only notes how many shots there are. After clearing at
    // 5, Played starts at index 5, the sixth shot, which relies on the earlier shots staying in
    // the list.
    if (m_Effects != nullptr)
        m_Cleared = EngineSource(m_Effects)->GetOneShotCount();
}

void GameSounds::Stop()
{
    // A null m_Audio marks a stopped world, so a second call does nothing.
    if (m_Audio == nullptr)
        return;
    game::AssetBundleManager::get_Instance()->DestroyBundlesExceptSome(nullptr);
    game::CSoundManager::ResetForTests();
    // Sources leave the mixer with their objects (every object of the world goes), and clips go
    // before the mixer they play on.
    DestroyAllGameObjectsAndComponents();
    // Gathered into a list first, so deleting clips doesn't disturb the search that finds them.
    std::vector<Object*> clips;
    Object::FindObjectsOfType(ClassID(AudioClip), &clips);
    for (Object* clip : clips)
        delete_object_internal(clip);
    StopAudioManager(m_Audio);
    m_Audio = nullptr;
    m_Effects = nullptr;
}
} // namespace testsupport
