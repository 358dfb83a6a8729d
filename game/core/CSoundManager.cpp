#include "game/core/CSoundManager.h"

#include "scripting-api/application/TimeAndRandom.h" // Time, Random
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
void CSoundManager::Awake()
{
    s_Instance = this;
    brask::Ref<KestoEngine::GameObject> owner = get_gameObject();
    KestoEngine::Object::DontDestroyOnLoad(reinterpret_cast<KestoEngine::Object*>(owner.Get()));
    KestoEngine::Random::set_seed(static_cast<int32_t>(KestoEngine::Time::get_realtimeSinceStartup() * 1000.0f));
    m_transform = get_transform();
    m_Listener = owner->AddComponent<KestoEngine::AudioListener>();
    m_Source = owner->AddComponent<KestoEngine::AudioSource>();
    m_LoopSource = owner->AddComponent<KestoEngine::AudioSource>();
    m_BGMSourcePrev = owner->AddComponent<KestoEngine::AudioSource>();
    m_BGMSourceCur = owner->AddComponent<KestoEngine::AudioSource>();
    m_MentSource = owner->AddComponent<KestoEngine::AudioSource>();
    BGMVolume = 0.4f;
    Volume = 1.0f;
    m_LoopSource->set_loop(true);
    m_BGMSourcePrev->set_loop(true);
    m_BGMSourceCur->set_loop(true);
    m_Source->set_volume(Volume);
    m_LoopSource->set_volume(Volume);
    m_MentSource->set_volume(Volume);
}

void CSoundManager::MentSoundOnOff(bool bOn)
{
    m_MentSource->set_volume(bOn ? Volume : 0.0f);
}

void CSoundManager::Register(brask::ClassBuilder<CSoundManager>& c)
{
    using Self = CSoundManager;
    c.Name("", "CSoundManager")
        .Field("m_transform", &Self::m_transform)
        .Field("m_Listener", &Self::m_Listener)
        .Field("m_Source", &Self::m_Source)
        .Field("m_LoopSource", &Self::m_LoopSource)
        .Field("m_BGMSourcePrev", &Self::m_BGMSourcePrev)
        .Field("m_BGMSourceCur", &Self::m_BGMSourceCur)
        .Field("m_MentSource", &Self::m_MentSource)
        .Field("BGMVolume", &Self::BGMVolume)
        .Field("Volume", &Self::Volume)
        .Method("Awake", &Self::Awake)
        .Method("MentSoundOnOff", &Self::MentSoundOnOff);
}
BRASK_REGISTER_AT_STARTUP(CSoundManager)
} // namespace game
