// The audio manager: start-up steps and their reports, the channel-group tree, the speaker mode and
// audio-session choices, the memory labels, global pause and scheduled starts on the DSP clock.
#include "tests/Runtime/Audio/AudioTestSupport.h"

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestFolders.h"
#include "tools/audio/AudioFixtures.h"

// Declared at global scope on purpose: inside the unnamed namespace below, this would name a
// different function, local to this file, and the call would not link to the real one.
FMOD_RESULT AudioManagerSystemCallbackForTests(FMOD::System* system, int type);

namespace
{
using namespace audiotest;

// The kit hands out its 64-bit clock value as two 32-bit halves. The high half is widened before
// the shift, because shifting a 32-bit value by 32 is undefined. All bits set means no channel or
// a failed query, which differs from 0, the answer for a channel without a delay.
unsigned long long StartDelay(AudioSource* source)
{
    unsigned hi = 0, lo = 0;
    if (source->GetChannel() == nullptr ||
        source->GetChannel()->getDelay(FMOD_DELAYTYPE_DSPCLOCK_START, &hi, &lo) != FMOD_OK)
        return ~0ull;
    return ((unsigned long long)hi << 32) | lo;
}

// A DSP buffer of 441 frames: 2 s of clock are exactly 88,200 frames.
const int kScheduleBuffer = 441;

class AudioManagerTest : public AudioTest
{
protected:
    // The clip lasts 4 s (4 * 44100 frames), longer than the clock steps of these tests. The
    // source comes back unplayed, so each test chooses when and with what time it calls Play.
    AudioSource* ScheduledSource()
    {
        AudioClip* clip = MakeClip(audiofixtures::Wav(audiofixtures::Tone(440, 44100, 1, 4 * 44100), 1, 44100), 0,
                                   FMOD_SOUND_TYPE_WAV, false);
        return MakeSource(clip);
    }
};

TEST_F(AudioManagerTest, StartBuildsTheChannelGroupTreeAndKeepsTheStereoNoSoundOutput)
{
    StartManager();
    ASSERT_NE(nullptr, manager->GetFMODSystem());
    // There is room for 8 entries although 5 are expected, so extra groups would show in the
    // count.
    audiokit::GroupInfo groups[8];
    ASSERT_EQ(5, audiokit::GetGroups(manager->GetFMODSystem(), groups, 8));
    // Each row is a group and its parent, compared by index, so the order in which the kit lists
    // the groups is checked too. The two UseVol groups sit inside their IgnoreVol groups, and the
    // root has no parent.
    const char* expected[][2] = {{"ChannelGroup", ""},
                                 {"FX_IgnoreVol", "ChannelGroup"},
                                 {"FX_UseVol", "FX_IgnoreVol"},
                                 {"NoFX_IgnoreVol", "ChannelGroup"},
                                 {"NoFX_UseVol", "NoFX_IgnoreVol"}};
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_STREQ(expected[i][0], groups[i].name);
        EXPECT_STREQ(expected[i][1], groups[i].parent);
    }
    FMOD_OUTPUTTYPE output;
    manager->GetFMODSystem()->getOutput(&output);
    EXPECT_EQ(FMOD_OUTPUTTYPE_NOSOUND, output) << "no driver without a WAV file";
    EXPECT_EQ(FMOD_SPEAKERMODE_STEREO, manager->GetActiveSpeakerMode());
}

// Reports that end in "... " check just the prefix, while the others include the kit's own text
// for the result. The second init case uses a result the kit has no text for, which comes out as
// "Unknown error."
TEST_F(AudioManagerTest, EachFailedStartStepLogsItsPrefixWithTheKitTextAndLeavesNoGroups)
{
    struct Case
    {
        const char* operation;
        FMOD_RESULT result;
        const char* report;
    };
    const Case cases[] = {
        {"System_Create", FMOD_ERR_MEMORY, "FMOD failed to initialize ... Not enough memory."},
        {"getNumDrivers", FMOD_ERR_INTERNAL, "FMOD failed to get number of drivers ... "},
        {"setOutput", FMOD_ERR_INTERNAL, "FMOD failed to initialize nosound device ... "},
        {"getDriverCaps", FMOD_ERR_INTERNAL, "FMOD failed to get driver capabilities ... "},
        {"init", FMOD_ERR_OUTPUT_INIT, "FMOD failed to initialize ... The output could not be started."},
        {"setStreamBufferSize", FMOD_ERR_INVALID_PARAM, "FMOD failed to initialize ... "},
        {"setCallback", FMOD_ERR_INTERNAL, "FMOD failed to setup system callbacks ... "},
        {"set3DRolloffCallback", FMOD_ERR_INTERNAL, "FMOD failed to setup channel callbacks ... "},
        {"createChannelGroup", FMOD_ERR_MEMORY, "FMOD failed to setup channel groups ... "},
        {"ChannelGroup::addGroup", FMOD_ERR_INTERNAL, "FMOD failed to setup channel groups ... "},
        {"init", FMOD_RESULT(200), "FMOD failed to initialize ... Unknown error."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.operation);
        // The failure is set up before StartManager, since the calls it concerns are made during
        // the start.
        audiokit::ForceResult(c.operation, c.result);
        LogCapture log;
        StartManager();
        EXPECT_EQ(1, LogCapture::Count(c.report)) << LogCapture::All();
        EXPECT_EQ(int(c.result), manager->GetLastErrorCode());
        // The groups must be null even when a late step fails, such as addGroup, when some of them
        // may have been created already.
        EXPECT_EQ(nullptr, manager->GetChannelGroup_FX_IgnoreVolume());
        EXPECT_EQ(nullptr, manager->GetChannelGroup_NoFX_UseVolume());
        // Nothing plays: sources get no channel.
        AudioClip* clip = MakeClip(audiofixtures::Wav(audiofixtures::Tone(440, 8000, 1, 800), 1, 8000), 0,
                                   FMOD_SOUND_TYPE_WAV, false);
        AudioSource* source = MakeSource(clip);
        source->Play();
        EXPECT_EQ(nullptr, source->GetChannel());
        StopManager();
        // Clears the forced result, which would otherwise carry over into the next case and make
        // an earlier or different step fail.
        audiokit::ResetForTests();
    }
}

TEST_F(AudioManagerTest, SpeakerModeSevenPassesUnchangedAndOthersAreLoweredToTheDriver)
{
    struct Case
    {
        int requested;
        int passed;
    };
    // The driver is stereo, so a request above 2 is lowered to it (5 becomes 2) and a smaller one
    // stays (1 remains 1). Mode 7 is the exception and passes through, although it is the larger
    // number.
    const Case cases[] = {{7, 7}, {5, 2}, {2, 2}, {1, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.requested);
        audiokit::Configure(audiokit::Output::NonRealtime, nullptr);
        manager = static_cast<AudioManager*>(Object::Produce(ClassID(AudioManager)));
        // StartManager is not used here, because the mode has to be set between the creation of
        // the manager and AwakeFromLoad, which starts the kit with it.
        manager->SetDefaultSpeakerMode(c.requested);
        SetManagerPtrInContext(ManagerContext::kAudioManager, manager);
        manager->AwakeFromLoad(kDidLoadFromDisk);
        // -1 is none of the expected modes, so a query that writes nothing would fail the
        // comparison.
        FMOD_SPEAKERMODE mode = -1;
        manager->GetFMODSystem()->getSpeakerMode(&mode);
        EXPECT_EQ(c.passed, mode);
        StopManager();
    }
}

TEST_F(AudioManagerTest, RefusedSpeakerModeFallsBackToStereoWithOneReport)
{
    // The refusal has to concern the requested mode 7 and leave the stereo request alone, or the
    // fallback would fail as well.
    audiokit::ForceResult("setSpeakerMode", FMOD_RESULT(39), 7);
    LogCapture log;
    audiokit::Configure(audiokit::Output::NonRealtime, nullptr);
    manager = static_cast<AudioManager*>(Object::Produce(ClassID(AudioManager)));
    manager->SetDefaultSpeakerMode(7);
    SetManagerPtrInContext(ManagerContext::kAudioManager, manager);
    manager->AwakeFromLoad(kDidLoadFromDisk);
    // A second awake must not repeat the report: the count below covers both calls and still has
    // to be 1.
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(1, LogCapture::Count("FMOD could not set speaker mode to the one specified in the project settings. "
                                   "Falling back to stereo."));
    FMOD_SPEAKERMODE mode = -1;
    manager->GetFMODSystem()->getSpeakerMode(&mode);
    EXPECT_EQ(FMOD_SPEAKERMODE_STEREO, mode);
    EXPECT_NE(nullptr, manager->GetChannelGroup_FX_UseVolume()) << "the system runs";
}

TEST_F(AudioManagerTest, AudioSessionCategoryComesFromThePlayerSettings)
{
    struct Case
    {
        bool recording;
        bool overrideIPod;
        unsigned category;
        bool mixWithOthers;
    };
    // Recording decides first and gives category 4 whatever the other setting is. Without it,
    // overriding the music gives 2 and not overriding gives 1. Mixing with others is the opposite
    // of the override in all four rows.
    const Case cases[] = {
        {true, true, 4, false}, {true, false, 4, true}, {false, true, 2, false}, {false, false, 1, true}};
    PlayerSettings* settings = static_cast<PlayerSettings*>(Object::Produce(ClassID(PlayerSettings)));
    // The settings go into the context before any manager starts, because the start reads them
    // from there.
    SetManagerPtrInContext(ManagerContext::kPlayerSettings, settings);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.recording << c.overrideIPod);
        settings->prepareIOSForRecording = c.recording;
        settings->overrideIPodMusic = c.overrideIPod;
        // The session record is filled in when the kit starts, so each combination of settings
        // needs a start of its own.
        StartManager();
        FMOD_IPHONE_EXTRADRIVERDATA session{};
        ASSERT_TRUE(audiokit::LastSessionRecord(&session));
        EXPECT_EQ(c.category, session.sessionCategory);
        EXPECT_EQ(c.mixWithOthers, session.forceMixWithOthers);
        EXPECT_FALSE(session.forceSpeakerOutput);
        StopManager();
    }
    // The context is cleared before the object is destroyed, so it does not keep a pointer to
    // freed settings.
    SetManagerPtrInContext(ManagerContext::kPlayerSettings, nullptr);
    DestroySingleObject(settings);
}

TEST_F(AudioManagerTest, DSPBufferSizeZeroKeepsTheKitDefault)
{
    const int sizes[] = {0, 512};
    for (int size : sizes)
    {
        SCOPED_TRACE(size);
        StartManager("", audiokit::Output::NonRealtime, size);
        unsigned length = 0;
        int buffers = 0;
        manager->GetFMODSystem()->getDSPBufferSize(&length, &buffers);
        // A size of 0 means that no size is asked for and the kit's default length stays, while
        // 512 is taken as it is. The number of buffers is 4 either way.
        EXPECT_EQ(size == 0 ? kAudioKitDefaultBufferLength : unsigned(size), length);
        EXPECT_EQ(4, buffers);
        StopManager();
    }
}

TEST_F(AudioManagerTest, KitMemoryTypesMapToTheirLabels)
{
    struct Case
    {
        FMOD_MEMORY_TYPE type;
        MemLabelId label;
    };
    // The low part of the type is compared as a whole and not bit by bit: 1 and 2 are stream
    // types, yet 3 gets the general label. High bits are ignored, so 0x10004 maps like 4 and
    // 0x200000 like 0.
    const Case cases[] = {{0, kMemFMOD},         {1, kMemFMODStream}, {2, kMemFMODStream},
                          {3, kMemFMOD},         {4, kMemFMODSample}, {5, kMemFMOD},
                          {8, kMemFMODExtraDSP}, {9, kMemFMOD},       {0x10004, kMemFMODSample},
                          {0x200000, kMemFMOD}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        EXPECT_TRUE(c.label == FMODMemoryLabel(c.type));
    }
    void* block = FMODMemoryAlloc(100, FMOD_MEMORY_SAMPLEDATA, nullptr);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(block) % 16);
    // Growing from 100 to 5000 bytes may move the block, so the 16-byte alignment has to be
    // checked again for the new address.
    block = FMODMemoryRealloc(block, 5000, FMOD_MEMORY_SAMPLEDATA, nullptr);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(block) % 16);
    FMODMemoryFree(block, FMOD_MEMORY_SAMPLEDATA, nullptr);
}

TEST_F(AudioManagerTest, SystemCallbackHandlesOnlyTheDeviceListChange)
{
    StartManager();
    LogCapture log;
    EXPECT_EQ(FMOD_OK, AudioManagerSystemCallbackForTests(manager->GetFMODSystem(), 1));
    EXPECT_EQ(FMOD_OK, AudioManagerSystemCallbackForTests(manager->GetFMODSystem(), 0)) << "no driver: nothing to do";
    // This is forced after StartManager, which asks for the number of drivers itself and would
    // fail. The callback then hands the kit's error back to its caller and logs nothing.
    audiokit::ForceResult("getNumDrivers", FMOD_ERR_INTERNAL);
    EXPECT_EQ(FMOD_ERR_INTERNAL, AudioManagerSystemCallbackForTests(manager->GetFMODSystem(), 0));
    EXPECT_EQ(0u, LogCapture::Size());
}

TEST_F(AudioManagerTest, PausedStretchesAreCutFromThePositiveTimeline)
{
    StartManager("", audiokit::Output::Realtime, kScheduleBuffer);
    AudioSource* source = ScheduledSource();
    manager->SetPause(true);
    gNow = 1.0;
    // Were the pause start moved to 1.0 here, the total below would be 44100 frames instead of 2 s
    // * 44100 = 88200.
    manager->SetPause(true); // a second pause keeps the first pause start
    gNow = 2.0;
    manager->SetPause(false);
    EXPECT_EQ(88200u, manager->GetPausedDSPTotal());
    // A positive time counts on the timeline without the pauses. 1.5 s are 66150 frames, and the
    // 88200 paused frames are added to reach the kit's clock, so the start lies at 154350.
    source->Play(1.5);
    EXPECT_FALSE(source->HasScheduledStartDelay()) << "the delay is set by the next update";
    EXPECT_EQ(1u, manager->CountScheduledSources());
    // Until an update runs, the source waits in the scheduled list. This update gives it a channel
    // with the delay and takes it off the list.
    Advance(0.1);
    EXPECT_EQ(0u, manager->CountScheduledSources());
    EXPECT_TRUE(source->HasScheduledStartDelay());
    EXPECT_EQ(66150u + 88200u, StartDelay(source));
}

TEST_F(AudioManagerTest, NegativeTimesCountFromTheUpdateThatProcessesThem)
{
    StartManager("", audiokit::Output::Realtime, kScheduleBuffer);
    AudioSource* later = ScheduledSource();
    AudioSource* now = ScheduledSource();
    gNow = 1.0;
    // The 0.5 s count from the update and not from this call. Play is called at 1 s but handled at
    // 2 s, so the start is 22050 + 88200 = 110250 and not 22050 + 44100 = 66150.
    later->Play(-0.5);
    now->Play(0.0);
    Advance(1.0); // clock 88,200 at the update
    EXPECT_EQ(22050u + 88200u, StartDelay(later));
    EXPECT_EQ(0u, StartDelay(now)) << "time 0 sets no delay";
    EXPECT_FALSE(now->HasScheduledStartDelay());
    bool paused = true;
    later->GetChannel()->getPaused(&paused);
    EXPECT_FALSE(paused);
    EXPECT_EQ(2u, manager->CountActiveSources());
}

TEST_F(AudioManagerTest, ADelayedPlayDuringAGlobalPauseStaysPausedAndMovesByThePausedTime)
{
    StartManager("", audiokit::Output::Realtime, kScheduleBuffer);
    AudioSource* source = ScheduledSource();
    manager->SetPause(true);
    gNow = 0.5;
    source->Play(-2.0);
    Advance(0.5); // clock 44,100
    // The global pause does not stop the update from handling the request. The source gets its
    // channel and delay, but the channel stays paused and the source is counted in the paused
    // list.
    EXPECT_EQ(88200u + 44100u, StartDelay(source));
    bool paused = false;
    source->GetChannel()->getPaused(&paused);
    EXPECT_TRUE(paused);
    EXPECT_EQ(1u, manager->CountPausedSources());
    gNow = 3.0;
    manager->SetPause(false); // 3 s paused: 132,300 frames
    // Ending the pause moves the start by its full length, to 264600 frames, or 6 s on the kit's
    // clock. The source then passes from the paused list to the active one.
    EXPECT_EQ(88200u + 44100u + 132300u, StartDelay(source));
    source->GetChannel()->getPaused(&paused);
    EXPECT_FALSE(paused);
    EXPECT_EQ(1u, manager->CountActiveSources());
    EXPECT_EQ(0u, manager->CountPausedSources());
}

TEST_F(AudioManagerTest, PauseMovesPlayingSourcesToThePausedListAndResumesThem)
{
    StartManager();
    AudioSource* playing = ScheduledSource();
    AudioSource* stopped = ScheduledSource();
    playing->Play();
    stopped->Play();
    stopped->Stop(true);
    // The update has to run before the count, so that the stopped source is no longer among the
    // active ones and the pause picks up just the playing one.
    manager->Update();
    ASSERT_EQ(1u, manager->CountActiveSources());
    manager->SetPause(true);
    EXPECT_EQ(0u, manager->CountActiveSources());
    EXPECT_EQ(1u, manager->CountPausedSources());
    EXPECT_FALSE(playing->IsPlaying());
    manager->SetPause(false);
    EXPECT_TRUE(playing->IsPlaying());
    EXPECT_EQ(1u, manager->CountActiveSources());
    // Resuming brings back the sources that the pause had set aside. A source stopped before the
    // pause stays stopped.
    EXPECT_FALSE(stopped->IsPlaying());
}

TEST_F(AudioManagerTest, TheLastListenerAddedIsCurrent)
{
    StartManager();
    AudioListener* listeners[3];
    // The loop variable is a reference to the pointer, so the assignment in the body fills the
    // array.
    for (AudioListener*& listener : listeners)
    {
        listener = static_cast<AudioListener*>(Object::Produce(ClassID(AudioListener)));
        manager->AddAudioListener(listener);
    }
    EXPECT_EQ(listeners[2], manager->GetAudioListener());
    // Removing the current listener makes the one added before it current again, as with a stack.
    manager->RemoveAudioListener(listeners[2]);
    EXPECT_EQ(listeners[1], manager->GetAudioListener());
    // The listeners belong to no game object, so the test deletes them. Deleting also takes the
    // two that are still registered out of the manager, which is why it ends up with none.
    for (AudioListener* listener : listeners)
        delete_object_internal(listener);
    EXPECT_EQ(nullptr, manager->GetAudioListener());
}

TEST_F(AudioManagerTest, DisabledAudioRunsOnTheNoSoundOutputAndSourcesStaySilent)
{
    // A WAV path is configured on purpose: disabled audio must win over it and still choose the
    // output without sound.
    audiokit::Configure(audiokit::Output::NonRealtime, testfolders::TestPath("never.wav").c_str());
    manager = static_cast<AudioManager*>(Object::Produce(ClassID(AudioManager)));
    // This must be set before AwakeFromLoad, which picks the output.
    manager->SetDisableAudio(true);
    SetManagerPtrInContext(ManagerContext::kAudioManager, manager);
    manager->AwakeFromLoad(kDidLoadFromDisk);
    FMOD_OUTPUTTYPE output;
    manager->GetFMODSystem()->getOutput(&output);
    EXPECT_EQ(FMOD_OUTPUTTYPE_NOSOUND, output);
    AudioSource* source = ScheduledSource();
    source->Play();
    EXPECT_EQ(nullptr, source->GetChannel());
    // Both counts are unsigned, so a sum of 0 means that the source is in neither list: the Play
    // call was dropped and not put off.
    EXPECT_EQ(0u, manager->CountActiveSources() + manager->CountScheduledSources());
}
} // namespace
