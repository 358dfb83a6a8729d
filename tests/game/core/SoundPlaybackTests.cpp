// The sound manager playing through the engine's audio sources and mixer: music pages that
// cross-fade in 1.5 s at any music volume (the new page starting at the old one's time), effects
// silenced by the options while voices play on, the random voice among the stored ones, and sound
// bundles loaded through the bundle manager (one load for two requests, the start-up music kept).
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/AssetBundle.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/audio/AudioSource.h"
#include "tests/Support/GameSounds.h"
#include "tests/Support/StartedAudio.h"
#include "tests/Support/StoredBundles.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/game/core/ContentTestSupport.h"

namespace contenttest
{
namespace
{
using game::AssetBundleManager;
using game::CSoundManager;
using KestoEngine::GameObject;

// Puts each test's sound manager on a mixer started for that test, with music and effects switched
// on. Tests read state twice, through the scripting handles and through the engine's own sources,
// so a value set on one side only is noticed.
class SoundPlayback : public ContentTest
{
protected:
    // Hides the base's function of the same name, so the base's has to be called by hand.
    static void SetUpTestSuite()
    {
        ContentTest::SetUpTestSuite();
        // The static local makes the registration run once per process, however often the suite is
        // set up.
        static const bool audio = (KestoEngine::RegisterAudioInternalCalls(), true);
        (void)audio;
        KestoEngine::RegisterAudioScriptingClasses();
        // A time manager already in the context is left alone; one is produced only where there is
        // none.
        if (GetManagerPtrFromContext(ManagerContext::kTimeManager) == nullptr)
            SetManagerPtrInContext(ManagerContext::kTimeManager, Object::Produce(ClassID(TimeManager)));
    }
    // The order matters: the mixer runs and the singletons are fresh before the sound manager's
    // component is added, so the component never meets leftovers of the previous test.
    void SetUp() override
    {
        ContentTest::SetUp();
        audio = testsupport::StartAudioManager();
        CSoundManager::ResetForTests();
        game::Singleton<game::OptionManager>::ResetForTests();
        game::services::ResetForTests();
        // Fetched after the reset above, so the switches are set on the instance this test will
        // use.
        game::OptionManager* options = game::OptionManager::get_Instance();
        options->SndBGMOn = true;
        options->SndEffOn = true;
        sound = GameObject::New(Str("SoundManager"))->AddComponent<CSoundManager>();
    }
    // Undoes the set-up from the outside in: hooks and bundles, then the objects, then their
    // clips, and the mixer last.
    void TearDown() override
    {
        // A test that sets the lookup may stop early at a failed assertion, so it is cleared here
        // and not in the test.
        game::services::SetCharacterSoundLookup(nullptr);
        Manager()->DestroyBundlesExceptSome(nullptr);
        CSoundManager::ResetForTests();
        // Sources and clips go before the mixer they play on.
        DestroyAllGameObjectsAndComponents();
        // The clips are gathered into a list of their own first, so deleting them does not disturb
        // the search.
        std::vector<Object*> clips;
        Object::FindObjectsOfType(ClassID(AudioClip), &clips);
        for (Object* clip : clips)
            delete_object_internal(clip);
        testsupport::StopAudioManager(audio);
        ContentTest::TearDown();
    }
    static AssetBundleManager* Manager() { return AssetBundleManager::get_Instance(); }
    // Goes from a scripting handle to the engine object behind it. The cast is unchecked, so the
    // handle must be that of a live audio source.
    static ::AudioSource& Engine(KestoEngine::AudioSource* handle)
    {
        return *static_cast<::AudioSource*>(EngineObject(handle));
    }
    static KestoEngine::AudioClip* Clip(const char* name, double seconds = 4.0)
    {
        return HandleOf<KestoEngine::AudioClip>(testsupport::NewToneClip(name, seconds));
    }
    // Registers a loaded bundle whose main asset is a clip of that name.
    static void RegisterSound(const char* name) { testsupport::RegisterSoundBundle(name); }
    // Counts the clips laid over the source by one-shot plays, which is how the tests tell a
    // played sound from a silenced one.
    static size_t OneShots(KestoEngine::AudioSource* source) { return Engine(source).GetOneShots().size(); }
    // Mixes `blocks` blocks: the sources' playback moves on.
    void Mix(int blocks)
    {
        // Each update of the audio manager stands for one mixed block; no frames run, so only
        // playback time moves.
        for (int i = 0; i < blocks; ++i)
            audio->Update();
    }

    // Valid between SetUp and TearDown only; TearDown hands it to StopAudioManager.
    AudioManager* audio = nullptr;
    // Belongs to its game object and goes with it when TearDown destroys all objects.
    CSoundManager* sound = nullptr;
    // Kept past the tear-down, which unloads the bundles still loaded.
    std::unique_ptr<testsupport::BundleLoading> loading;
};

// Drives the fade by calling FixedUpdate by hand and checks it at its start, its middle and its
// end.
TEST_F(SoundPlayback, MusicPagesCrossFadeInOneAndAHalfSecondsAtAnyVolumeThePageComingInAtTheOldOnesTime)
{
    // Read from the engine, so the step counts below follow the fixed time step in force. It is a
    // divisor further down, hence the check that it is above zero.
    const float step = KestoEngine::Time::get_fixedDeltaTime();
    ASSERT_GT(step, 0.0f);
    // Two volumes show that the fade scales with the volume: a ramp of fixed speed could fit one
    // of them but not take the same time for both.
    for (float volume : {0.4f, 0.8f})
    {
        SCOPED_TRACE(volume);
        // A new manager for each volume, so each round begins with nothing playing.
        CSoundManager* music = GameObject::New(Str("Music"))->AddComponent<CSoundManager>();
        music->set_BGMVolume(volume);
        // The clips go to positions 1 and 2 of the page array, the numbers passed to PlayBGM
        // below.
        brask::Ref<KestoEngine::AudioClip> main = Clip("main");
        brask::Ref<KestoEngine::AudioClip> manage = Clip("manage");
        (*music->m_BGM)[1] = main;
        (*music->m_BGM)[2] = manage;
        ::AudioSource& previous = Engine(music->m_BGMSourcePrev.Get());
        ::AudioSource& current = Engine(music->m_BGMSourceCur.Get());

        // Nothing plays: page 1 starts at once at the music volume.
        music->PlayBGM(1);
        // bProcBGM is true while a cross-fade runs. With no page to fade from there is none, and
        // the volume is full at once.
        EXPECT_FALSE(music->bProcBGM);
        EXPECT_EQ(music->m_BGMSourceCur->get_clip(), main.Get());
        EXPECT_FLOAT_EQ(current.GetVolume(), volume);
        EXPECT_TRUE(current.IsPlaying());
        EXPECT_EQ(music->GetBGMName()->ToUTF8(), "main");

        // Moves page 1 away from time zero; otherwise the check that page 2 starts at the same
        // time would also pass for a page starting from its beginning.
        Mix(40);
        const float played = music->m_BGMSourceCur->get_time();
        ASSERT_GT(played, 0.0f);
        music->PlayBGM(2);
        EXPECT_TRUE(music->bProcBGM);
        EXPECT_EQ(music->nPrevBGM, 1);
        EXPECT_EQ(music->nCurBGM, 2);
        // The old clip moves over to the Prev source while the two sources keep their roles, so
        // the references `previous` and `current` taken above stay right throughout.
        EXPECT_EQ(music->m_BGMSourcePrev->get_clip(), main.Get());
        EXPECT_TRUE(previous.IsPlaying());
        EXPECT_FLOAT_EQ(previous.GetVolume(), volume);
        EXPECT_EQ(music->m_BGMSourceCur->get_clip(), manage.Get());
        // The page coming in is already playing, but silent: its volume rises from exactly zero.
        EXPECT_EQ(current.GetVolume(), 0.0f);
        EXPECT_NEAR(music->m_BGMSourcePrev->get_time(), played, 0.002f);
        EXPECT_NEAR(music->m_BGMSourceCur->get_time(), played, 0.002f) << "page 2 starts at page 1's time";

        int steps = 0;
        // Truncated to whole steps. With a step of 0.02 s this is 37 steps, or 0.74 s of the 1.5
        // s, so at volume 0.8 the new page stands near 0.395 and the old one near 0.405, both
        // within 0.02 of the expected 0.4.
        const int halfway = static_cast<int>(0.75f / step);
        // The bound turns a fade that never ends into a failed check instead of a test that hangs.
        while (music->bProcBGM && steps < 1000)
        {
            music->FixedUpdate();
            if (++steps == halfway)
            {
                // Both volumes meet at half the music volume, so the two ramps are linear and run
                // over the same time.
                EXPECT_NEAR(previous.GetVolume(), volume / 2, 0.02f);
                EXPECT_NEAR(current.GetVolume(), volume / 2, 0.02f);
            }
        }
        // One step of slack either way: at 0.02 s a step the fade takes 75 steps, and 74 to 76 are
        // accepted.
        EXPECT_NEAR(steps * step, CSoundManager::c_fFadeTime, step) << steps << " steps";
        EXPECT_FLOAT_EQ(current.GetVolume(), volume);
        // The end of the fade stops the old source and lets go of its clip, leaving the source
        // free for the next page.
        EXPECT_EQ(music->m_BGMSourcePrev->get_clip(), nullptr);
        EXPECT_FALSE(previous.IsPlaying());
        EXPECT_TRUE(current.IsPlaying());

        // Stopped music fades out silent: the page coming in still starts and fades in.
        music->StopBGM();
        music->PlayBGM(1);
        EXPECT_FALSE(previous.IsPlaying());
        EXPECT_TRUE(current.IsPlaying());
        EXPECT_EQ(music->m_BGMSourceCur->get_clip(), main.Get());
        // Its sources leave the mixer with the object, as the tear-down destroys every object.
        music->get_gameObject()->SetActive(false);
    }
}

// Runs a table of calls under all four settings of the two switches and counts the one-shots on
// the source each call should use.
TEST_F(SoundPlayback, EffectsOffSilenceEffectsButVoicesPlayOnEvenMuted)
{
    // With the bundles registered beforehand the calls play at once, so the count can be taken
    // right after a call without running frames.
    for (const char* name : {"snd_match_start", "snd_match_battle2", "snd_skill_fire", "snd_7_battle2"})
        RegisterSound(name);
    KestoEngine::AudioSource* effects = sound->GetDefaultSource();
    KestoEngine::AudioSource* voices = sound->GetMentSource();
    struct Case
    {
        const char* what;
        std::function<void()> play;
        KestoEngine::AudioSource* source;
        // What is expected under each state of the effects switch. A row with false in both plays
        // nothing at all, whatever the options say.
        bool playsWithEffects;
        bool playsWithoutEffects;
    };
    // The registered names show what the numbers select: battle 2 is snd_match_battle2, element 1
    // is snd_skill_fire, and character 7 with voice 2 is snd_7_battle2. The row playing an effect
    // on the voice source shows that the kind of call decides about silence, not the source it
    // goes to.
    const Case cases[] = {
        {"PlaySound", [&] { sound->PlaySound(Str("snd_match_start"), true); }, effects, true, false},
        {"PlayMatchBattle", [&] { sound->PlayMatchBattle(2); }, effects, true, false},
        {"PlaySkillElementSound fire", [&] { sound->PlaySkillElementSound(1); }, effects, true, false},
        {"PlaySkillElementSound 0", [&] { sound->PlaySkillElementSound(0); }, effects, false, false},
        {"PlaySound on the voice source", [&] { sound->PlaySound(Str("snd_match_start"), voices); }, voices, true,
         false},
        {"a voice line", [&] { sound->PlayCharBattleSound(7, 2, false, nullptr, true); }, voices, true, true},
        // The title's logo sound belongs to the first season; the title shows the second.
        {"PlayTitleLogo", [&] { sound->PlayTitleLogo(); }, effects, false, false},
    };
    for (bool effectsOn : {true, false})
        for (bool voicesOn : {true, false})
        {
            game::OptionManager::get_Instance()->SndEffOn = effectsOn;
            // Goes through a setter, unlike the plain effects field, because the change has to
            // reach the voice source's volume.
            game::OptionManager::get_Instance()->set_SndMentOn(voicesOn);
            for (const Case& c : cases)
            {
                SCOPED_TRACE(std::string(c.what) + (effectsOn ? ", effects on" : ", effects off") +
                             (voicesOn ? ", voices on" : ", voices off"));
                // Stopping both sources clears their one-shots, so the count belongs to this call
                // alone; otherwise the second row would already find the first row's sound.
                Engine(effects).Stop(true);
                Engine(voices).Stop(true);
                c.play();
                // The voices switch has no part in the expected count: with both switches off a
                // voice line still adds its one-shot.
                EXPECT_EQ(OneShots(c.source), (effectsOn ? c.playsWithEffects : c.playsWithoutEffects) ? 1u : 0u);
            }
            // Voices are muted through the volume of their source, so a line goes on playing
            // silently.
            EXPECT_EQ(Engine(voices).GetVolume(), voicesOn ? 1.0f : 0.0f);
        }
    // Nothing was loaded for a silenced effect.
    EXPECT_EQ(Manager()->CreatingAssetBundles->get_Count(), 0);

    // Not one-shot: the clip becomes the source's and plays.
    game::OptionManager::get_Instance()->SndEffOn = true;
    sound->PlaySound(Str("snd_match_start"), false);
    EXPECT_EQ(effects->get_clip()->get_name()->ToUTF8(), "snd_match_start");
    EXPECT_TRUE(effects->get_isPlaying());
}

// First the choice among stored voices, then how a character's id becomes the id in the voice's
// name.
TEST_F(SoundPlayback, ARandomVoiceIsOneWhoseBundleIsStoredElseVoiceOne)
{
    struct Case
    {
        std::vector<int> stored;
        // The exact set of names that repeated draws must yield, no more and no fewer.
        std::set<std::string> possible;
    };
    // In the second row voice 1 is not stored and still comes up, because it is what is given in
    // place of a voice that is not stored.
    const Case cases[] = {
        {{1}, {"snd_7_battle1"}},
        {{2}, {"snd_7_battle1", "snd_7_battle2"}},
        {{1, 2, 3}, {"snd_7_battle1", "snd_7_battle2", "snd_7_battle3"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored.size());
        // All three files are written or removed for each row, so none is left over from the row
        // before. One byte is enough, since only the file's presence counts here.
        for (int n = 1; n <= 3; ++n)
        {
            const std::string file = PersistentPath("snd_7_battle" + std::to_string(n));
            if (std::find(c.stored.begin(), c.stored.end(), n) != c.stored.end())
                WriteFile(file, {1});
            else
                std::remove(file.c_str());
        }
        std::set<std::string> drawn;
        // If three voices are equally likely, the chance of missing a given one in 60 draws is
        // (2/3)^60, about 3 in 100 billion, so comparing whole sets does not make the test flaky.
        for (int draw = 0; draw < 60; ++draw)
            drawn.insert(sound->GetRandomCharSound(7, Str(CSoundManager::c_SndBattle), 1, 3)->ToUTF8());
        EXPECT_EQ(drawn, c.possible);
    }

    // A character row's sound id names its voices; asked to use the id directly, it is not looked up.
    game::services::SetCharacterSoundLookup([](int32_t id, game::services::CharacterSound& found) {
        // Only id 100 has a row; the return value tells the caller whether `found` was filled.
        if (id != 100)
            return false;
        found.soundId = 7;
        return true;
    });
    // Both candidates are registered, so a wrongly chosen name would play too, and the clip's name
    // below tells which one was taken.
    RegisterSound("snd_7_battle1");
    RegisterSound("snd_100_battle1");
    struct Voice
    {
        bool direct;
        const char* played;
    };
    // Id 100 is looked up and becomes 7 in the first round; in the second it goes into the name as
    // it is.
    for (const Voice v : {Voice{false, "snd_7_battle1"}, Voice{true, "snd_100_battle1"}})
    {
        SCOPED_TRACE(v.played);
        Engine(sound->GetMentSource()).Stop(true);
        sound->PlayCharBattleSound(100, 1, false, nullptr, v.direct);
        // Has to stop the test on failure, as the next line reads the first one-shot.
        ASSERT_EQ(OneShots(sound->GetMentSource()), 1u);
        EXPECT_EQ(Engine(sound->GetMentSource()).GetOneShots()[0]->clip->GetName(), std::string(v.played));
    }
}

// A voice's name is formatted once per pattern text, sound id and voice number and then handed out
// again; ids and numbers past the kept range are formatted each time, as rightly.
TEST_F(SoundPlayback, AVoiceNameIsMadeOncePerPatternIdAndNumber)
{
    struct Case
    {
        const char* pattern;
        int32_t id;
        int32_t number;
        const char* name;
        // Whether a second call hands out the same string object, and not merely the same text.
        bool kept;
    };
    // The second to fourth rows each differ from the first in one part of the key: pattern, id or
    // number. The last two fall outside the kept range, by a number of 64 and by a negative id.
    const Case cases[] = {
        {CSoundManager::c_SndBattle, 7, 2, "snd_7_battle2", true},
        {CSoundManager::c_SndWin, 7, 2, "snd_7_win2", true},
        {CSoundManager::c_SndBattle, 8, 2, "snd_8_battle2", true},
        {CSoundManager::c_SndBattle, 7, 3, "snd_7_battle3", true},
        {CSoundManager::c_SndBattle, 7, 64, "snd_7_battle64", false},
        {CSoundManager::c_SndBattle, -7, 2, "snd_-7_battle2", false},
    };
    // The voices must be stored, or the draw would fall back to voice 1 and give another name.
    for (const Case& c : cases)
        WriteFile(PersistentPath(c.name), {1});
    // Holds pointers, so it compares string objects and not their text.
    std::set<const brask::String*> names;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each call with a new pattern string of the same text.
        brask::String* first = sound->GetRandomCharSound(c.id, Str(c.pattern), c.number, c.number);
        // Equal ends of the range leave one number to draw, so both calls ask for the same voice.
        brask::String* again = sound->GetRandomCharSound(c.id, Str(c.pattern), c.number, c.number);
        EXPECT_EQ(first->ToUTF8(), c.name);
        EXPECT_EQ(again->ToUTF8(), c.name);
        EXPECT_EQ(first == again, c.kept);
        // Insertion fails if an earlier row was given the same object, which would mean that two
        // keys share one place.
        EXPECT_TRUE(names.insert(first).second) << "another voice's name";
    }
    // Files left behind would count as stored voices for a later draw.
    for (const Case& c : cases)
        std::remove(PersistentPath(c.name).c_str());
}

// Compares string objects, so a name formatted anew with the same text does not pass as the
// prepared one.
TEST_F(SoundPlayback, TheVoiceNamesPreparedForACardAreTheOnesItsVoicesPlayLater)
{
    // Every pattern a match plays, voices 1 to 3; past them, and other ids, are not prepared.
    struct Case
    {
        const char* pattern;
        int32_t id;
        int32_t number;
        const char* name;
        bool prepared;
    };
    const Case cases[] = {
        {CSoundManager::c_SndBattle, 7, 1, "snd_7_battle1", true},
        {CSoundManager::c_SndWin, 7, 3, "snd_7_win3", true},
        {CSoundManager::c_SndSkill, 7, 2, "snd_7_skill2", true},
        {CSoundManager::c_SndLose, 7, 1, "snd_7_lose1", true},
        {CSoundManager::c_SndAction, 7, 3, "snd_7_action3", true},
        {CSoundManager::c_SndReady, 7, 2, "snd_7_ready2", true},
        {CSoundManager::c_SndIdle, 7, 1, "snd_7_idle1", true},
        {CSoundManager::c_SndBattle, 7, 4, "snd_7_battle4", false},
        {CSoundManager::c_SndBattle, 8, 1, "snd_8_battle1", false},
    };
    for (const Case& c : cases)
        WriteFile(PersistentPath(c.name), {1});
    // Nothing is kept beforehand, so whatever is found after the next call was put there by it.
    for (const Case& c : cases)
        EXPECT_EQ(sound->KeptVoiceName(Str(c.pattern), c.id, c.number), nullptr) << c.name;
    sound->PrepareBattleVoiceNames(7);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Looked up before the voice is drawn: drawing keeps the name as well and would hide that
        // it had not been prepared.
        brask::String* prepared = sound->KeptVoiceName(Str(c.pattern), c.id, c.number);
        EXPECT_EQ(prepared != nullptr, c.prepared);
        brask::String* name = sound->GetRandomCharSound(c.id, Str(c.pattern), c.number, c.number);
        EXPECT_EQ(name->ToUTF8(), c.name);
        if (c.prepared)
        {
            EXPECT_EQ(name, prepared) << "the voice plays the prepared name";
        }
    }
    for (const Case& c : cases)
        std::remove(PersistentPath(c.name).c_str());
}

TEST_F(SoundPlayback, ASoundAskedTwiceWhileLoadingPlaysOnceAndTheStartUpMusicIsKept)
{
    // Only this test goes through real loading; the others register their bundles directly.
    loading = std::make_unique<testsupport::BundleLoading>();
    WriteFile(PersistentPath("snd_match_start"), testsupport::StoredSoundBundle("CAB-start", "snd_match_start", 2.0));
    const char* music[] = {"MainBGM_Main", "MainBGM_Manage", "MainBGM_Battle", "snd_card_background",
                           "snd_music_gacha"};
    for (const char* name : music)
        WriteFile(PersistentPath(name), testsupport::StoredSoundBundle(std::string("CAB-") + name, name, 2.0));

    sound->PlaySound(Str("snd_match_start"), true);
    sound->PlaySound(Str("snd_match_start"), true);
    // The load runs on an object named after the sound. The second request finds the first still
    // under way and adds no object of its own.
    EXPECT_EQ(CountNamed("SoundLoadObjectsnd_match_start"), 1);
    ASSERT_TRUE(FramesUntil([&] { return Manager()->GetAssetBundle(Str("snd_match_start")) != nullptr; }));
    // One frame more before counting, so that a second play following the load would show.
    Frame();
    EXPECT_EQ(OneShots(sound->GetDefaultSource()), 1u);
    EXPECT_EQ(Manager()->GetCreateingAssetBundle(Str("snd_match_start")), nullptr);
    // Registered now: the next request plays at once, without a load.
    sound->PlaySound(Str("snd_match_start"), true);
    // The first one-shot is still on the source, so the new one makes two.
    EXPECT_EQ(OneShots(sound->GetDefaultSource()), 2u);
    EXPECT_EQ(Manager()->CreatingAssetBundles->get_Count(), 0);

    sound->LoadAllBgm();
    // Loading runs over several frames; five is the number of names in `music`.
    ASSERT_TRUE(FramesUntil([&] { return sound->bgmClipList->get_Count() == 5; }));
    // Being listed under its bundle key is what spares a bundle from the unloading further down.
    for (const char* name : music)
        EXPECT_TRUE(Manager()->DontDestroyBundles->Contains(AssetBundleManager::BundleKey(Str(name)))) << name;
    sound->Initialize();
    // Initialize gives the pages an order of its own: battle is page 0, main page 1 and manage
    // page 2, unlike the order of the names above.
    const char* pages[] = {"MainBGM_Battle", "MainBGM_Main", "MainBGM_Manage"};
    for (int page = 0; page < 3; ++page)
        EXPECT_EQ((*sound->m_BGM)[page]->get_name()->ToUTF8(), pages[page]);
    EXPECT_EQ(sound->GetBGMClip(Str("snd_music_gacha")), sound->bgmClipList->get_Item(Str("snd_music_gacha")).Get());

    // The music outlives the screens' unloading, and plays by name from the kept clips.
    Manager()->DestroyAllBundles();
    sound->PlayGachaBgSound();
    EXPECT_EQ(sound->GetBGMName()->ToUTF8(), "snd_music_gacha");
    EXPECT_TRUE(sound->m_BGMSourceCur->get_isPlaying());
    // This test sets no music volume, so 0.4 comes from the sound manager itself.
    EXPECT_FLOAT_EQ(sound->m_BGMSourceCur->get_volume(), 0.4f);
}
} // namespace
} // namespace contenttest
