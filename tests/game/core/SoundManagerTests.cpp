// The sound manager's start (one listener and five sources on its object, with their volumes and
// loop switches) and the options' voice switch reaching its voice source.
#include <gtest/gtest.h>

#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/TimeManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/OptionManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/audio/AudioSource.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

namespace
{
using game::CSoundManager;
using game::OptionManager;
using KGameObject = KestoEngine::GameObject;

class SoundManager : public ScriptApiTest
{
protected:
    static void SetUpTestSuite()
    {
        ScriptApiTest::SetUpTestSuite();
        KestoEngine::RegisterApplicationScripting(); // Time and Random, which Awake reads and seeds
        if (GetManagerPtrFromContext(ManagerContext::kTimeManager) == nullptr)
            SetManagerPtrInContext(ManagerContext::kTimeManager, Object::Produce(ClassID(TimeManager)));
        KestoEngine::RegisterAudioInternalCalls();
        KestoEngine::RegisterAudioScriptingClasses();
    }
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        CSoundManager::ResetForTests();
        game::Singleton<OptionManager>::ResetForTests();
    }
    void TearDown() override
    {
        CSoundManager::ResetForTests();
        ScriptApiTest::TearDown();
    }
    static ::AudioSource& Engine(KestoEngine::AudioSource* handle)
    {
        return *static_cast<::AudioSource*>(EngineObject(handle));
    }
    static CSoundManager* MakeManager() { return KGameObject::New(Str("SoundManager"))->AddComponent<CSoundManager>(); }
};

TEST_F(SoundManager, StartsWithAListenerAndFiveSourcesOfItsOwn)
{
    CSoundManager* manager = MakeManager();
    ASSERT_NE(nullptr, manager);
    EXPECT_EQ(manager, CSoundManager::get_Instance());
    KGameObject* owner = manager->get_gameObject();
    EXPECT_EQ(1, static_cast<int>(owner->GetComponents<KestoEngine::AudioListener>()->Length()));
    // The listener is the audio module's real one, which the manager hears through.
    Object* listener = EngineObject(manager->m_Listener.Get());
    ASSERT_NE(nullptr, listener);
    EXPECT_EQ(ClassID(AudioListener), listener->GetClassID());
    ASSERT_NE(nullptr, dynamic_cast<::AudioListener*>(listener));
    if (AudioManager* audio = GetAudioManagerPtr())
    {
        EXPECT_EQ(listener, audio->GetAudioListener());
    }
    EXPECT_EQ(5, static_cast<int>(owner->GetComponents<KestoEngine::AudioSource>()->Length()));
    EXPECT_EQ(0.4f, manager->get_BGMVolume());
    EXPECT_EQ(1.0f, manager->get_Volume());

    struct Case
    {
        const char* name;
        KestoEngine::AudioSource* source;
        bool loop;
    };
    const Case cases[] = {
        {"effects", manager->m_Source.Get(), false},
        {"looping effects", manager->m_LoopSource.Get(), true},
        {"music fading out", manager->m_BGMSourcePrev.Get(), true},
        {"music", manager->m_BGMSourceCur.Get(), true},
        {"voices", manager->m_MentSource.Get(), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(nullptr, c.source);
        EXPECT_EQ(c.loop, Engine(c.source).GetLoop());
        EXPECT_EQ(1.0f, Engine(c.source).GetVolume());
        for (const Case& other : cases)
            if (&other != &c)
            {
                EXPECT_NE(c.source, other.source) << other.name;
            }
    }
    EXPECT_EQ(manager->m_Source.Get(), manager->GetDefaultSource());
    EXPECT_EQ(manager->m_MentSource.Get(), manager->GetMentSource());
}

TEST_F(SoundManager, TheVoiceSwitchMutesAndRestoresOnlyTheVoiceSource)
{
    CSoundManager* manager = MakeManager();
    OptionManager* options = OptionManager::get_Instance();
    ::AudioSource& voice = Engine(manager->m_MentSource.Get());

    options->set_SndMentOn(false);
    EXPECT_FALSE(options->get_SndMentOn());
    EXPECT_EQ(0.0f, voice.GetVolume());
    EXPECT_EQ(1.0f, Engine(manager->m_Source.Get()).GetVolume()) << "effects stay as they were";

    // On again: the voice plays at the manager's volume as it is now.
    manager->set_Volume(0.6f);
    options->set_SndMentOn(true);
    EXPECT_TRUE(options->get_SndMentOn());
    EXPECT_FLOAT_EQ(0.6f, voice.GetVolume());
    EXPECT_FLOAT_EQ(0.6f, manager->m_MentSource->get_volume()) << "the script handle reads the engine source";
}

TEST_F(SoundManager, WithoutAManagerTheSwitchIsOnlyKept)
{
    OptionManager* options = OptionManager::get_Instance();
    options->set_SndMentOn(false);
    EXPECT_FALSE(options->get_SndMentOn());

    // A destroyed manager counts as none.
    CSoundManager* manager = MakeManager();
    KestoEngine::Object::DestroyImmediate(manager);
    options->set_SndMentOn(true);
    EXPECT_TRUE(options->get_SndMentOn());
}

// The scene's stored music pages come before Awake: an empty array (as a scene written without
// clips holds) or a short one still gives three pages, the stored clips kept, so the login
// scene's Initialize and the page music have their slots.
TEST_F(SoundManager, AwakeGivesThreeMusicPagesWhateverTheSceneStored)
{
    for (const int stored : {0, 1})
    {
        SCOPED_TRACE(stored);
        CSoundManager::ResetForTests();
        KGameObject* owner = KGameObject::New(Str("SoundManager"));
        owner->SetActive(false);
        CSoundManager* manager = owner->AddComponent<CSoundManager>();
        ASSERT_NE(nullptr, manager);
        // Only its identity counts: a script handle without sound.
        brask::Ref<KestoEngine::AudioClip> kept = brask::NewObject<KestoEngine::AudioClip>();
        manager->m_BGM = CSoundManager::ClipArray::New(stored);
        if (stored > 0)
            (*manager->m_BGM)[0] = kept;
        owner->SetActive(true);
        ASSERT_EQ(manager, CSoundManager::get_Instance()) << "Awake ran";
        ASSERT_EQ(3, static_cast<int>(manager->m_BGM->Length()));
        EXPECT_EQ(stored > 0 ? kept.Get() : nullptr, (*manager->m_BGM)[0].Get());
        manager->bgmClipList->set_Item(Str("MainBGM_Main"), kept.Get());
        manager->Initialize();
        EXPECT_EQ(kept.Get(), (*manager->m_BGM)[1].Get()) << "the main page from the start-up music";
    }
}
} // namespace
