// Audio sources: playing, resuming, restarting, one-shots, stopping, start positions, the stream
// cache of overlapping plays, the update mode, the setters' limits, the consistency rules and the
// distance rolloff; and what the mixed output holds.
#include "tests/Runtime/Audio/AudioTestSupport.h"

#include <cmath>
#include <functional>
#include <limits>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Allocator/RecordFreeList.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Interfaces/IPhysics.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "tests/Support/RecordingPhysics.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestFolders.h"
#include "tools/audio/AudioFixtures.h"

namespace
{
using namespace audiotest;
using audiofixtures::Tone;

// The result code of getVolume is dropped. The -1 start matches no volume these tests expect, so a
// call that writes nothing shows up as a failed comparison.
float ChannelVolume(FMOD::Channel* channel)
{
    float volume = -1.0f;
    channel->getVolume(&volume);
    return volume;
}

// Counts in PCM sample frames, the unit of GetStartSample, so the two can be compared directly.
// The all-ones start value again makes an unwritten result fail the comparison.
unsigned ChannelPosition(FMOD::Channel* channel)
{
    unsigned position = ~0u;
    channel->getPosition(&position, FMOD_TIMEUNIT_PCM);
    return position;
}

class AudioSourceTest : public AudioTest
{
protected:
    // The defaults give two seconds of mono tone (88,200 / 44,100), which outlasts a mix of ten
    // 1,024-frame blocks. Tests that need a sound to end soon ask for 2,000 frames, which is over
    // within two blocks.
    AudioClip* WavClip(int frames = 88200, int rate = 44100, bool threeD = false)
    {
        return MakeClip(audiofixtures::Wav(Tone(440, rate, 1, frames), 1, rate), 0, FMOD_SOUND_TYPE_WAV, threeD);
    }
    // Runs the kit's mixer without the manager's update. A channel can therefore end here while
    // its source still holds it; the source lets go at the next manager->Update(), which is why
    // tests pair the two calls.
    void Mix(unsigned blocks) { audiokit::MixBlocks(manager->GetFMODSystem(), blocks); }
};

TEST_F(AudioSourceTest, PlayStartsAtTheStartSampleAndStopUnregisters)
{
    StartManager();
    AudioSource* source = MakeSource(WavClip());
    // 1.5 s at the clip's 44,100 Hz is sample 66,150. Reading the time back converts that sample
    // to seconds again.
    source->SetSecPosition(1.5f);
    EXPECT_EQ(66150u, source->GetStartSample());
    EXPECT_FLOAT_EQ(1.5f, source->GetSecPosition());
    source->Play();
    ASSERT_NE(nullptr, source->GetChannel());
    EXPECT_EQ(66150u, ChannelPosition(source->GetChannel()));
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source, AudioSource::GetAudioSourceFromChannel(source->GetChannel()));
    source->Stop(true);
    EXPECT_EQ(nullptr, source->GetChannel());
    // The counts are added so that a source left in either of the manager's lists fails the check.
    EXPECT_EQ(0u, manager->CountActiveSources() + manager->CountScheduledSources());
    EXPECT_EQ(66150u, source->GetStartSample()) << "Stop keeps the start sample";
    source->SetSecPosition(-2.0f);
    EXPECT_EQ(0u, source->GetStartSample()) << "a negative time starts at the beginning";
}

TEST_F(AudioSourceTest, PlayOnAPausedSourceResumesAndASecondPlayRestartsWhileOneShotsGoOn)
{
    StartManager();
    AudioClip* clip = WavClip();
    AudioSource* source = MakeSource(clip);
    source->Play();
    manager->Update(); // the non-realtime output mixes one block per update
    Mix(10);
    FMOD::Channel* first = source->GetChannel();
    const unsigned position = ChannelPosition(first);
    // One block from the update and ten from Mix make 11,264 frames, well inside the clip's
    // 88,200, so the channel is still running when it is paused.
    EXPECT_EQ(11u * 1024u, position);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_EQ(first, source->GetChannel()) << "resumed, not restarted";
    EXPECT_EQ(position, ChannelPosition(first));
    EXPECT_TRUE(source->IsPlaying());

    // From here the source is playing, not paused, so the next Play takes the restart path. The
    // one-shot has a channel of its own and must survive it.
    source->PlayOneShot(*clip, 1.0f);
    FMOD::Channel* oneShot = source->GetOneShots().at(0)->channel;
    source->Play();
    EXPECT_NE(first, source->GetChannel());
    bool playing = true;
    // The old handle has to be dead, not merely replaced in the source; a channel left running
    // would sound alongside the new one.
    EXPECT_EQ(FMOD_ERR_INVALID_HANDLE, first->isPlaying(&playing));
    // Nothing is mixed between Play and this line, so the new channel still stands at frame 0.
    EXPECT_EQ(0u, ChannelPosition(source->GetChannel()));
    EXPECT_EQ(FMOD_OK, oneShot->isPlaying(&playing));
    EXPECT_EQ(source, AudioSource::GetAudioSourceFromChannel(oneShot));
}

TEST_F(AudioSourceTest, OneShotVolumeScalesWithTheSourceVolumeAndNeverLoops)
{
    StartManager();
    AudioClip* clip = WavClip();
    AudioSource* source = MakeSource(clip);
    source->SetVolume(0.8f);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(*clip, 0.5f);
    ASSERT_EQ(1u, source->GetOneShots().size());
    FMOD::Channel* oneShot = source->GetOneShots()[0]->channel;
    // Source volume times the one-shot's own scale: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(0.4f, ChannelVolume(oneShot));
    // A later volume change must rescale one-shots already playing: 1.0 * 0.5 = 0.5, while the
    // main channel has no scale and goes to 1.0.
    source->SetVolume(1.0f);
    EXPECT_FLOAT_EQ(0.5f, ChannelVolume(oneShot));
    EXPECT_FLOAT_EQ(1.0f, ChannelVolume(source->GetChannel()));
    FMOD_MODE mode = 0;
    oneShot->getMode(&mode);
    // The mask keeps just the two loop bits, so other flags in the channel's mode cannot upset the
    // comparison.
    EXPECT_EQ(FMOD_LOOP_OFF, mode & (FMOD_LOOP_OFF | FMOD_LOOP_NORMAL));
    source->GetChannel()->getMode(&mode);
    EXPECT_EQ(FMOD_LOOP_NORMAL, mode & (FMOD_LOOP_OFF | FMOD_LOOP_NORMAL));
}

TEST_F(AudioSourceTest, StopWithoutOneShotsKeepsThemPlayingAndTheSourceRegistered)
{
    StartManager();
    AudioClip* clip = WavClip();
    AudioSource* source = MakeSource(clip);
    source->Play();
    source->PlayOneShot(*clip, 1.0f);
    manager->Update();
    // Passing false stops the main channel alone. The source stays registered because the
    // manager's update still has to notice the end of its one-shot.
    source->Stop(false);
    EXPECT_EQ(nullptr, source->GetChannel());
    EXPECT_EQ(1u, source->GetOneShots().size());
    EXPECT_EQ(1u, manager->CountActiveSources());
    // The one-shot ends with its sound; the update forgets it.
    Mix(100);
    // The clip lasts 88,200 / 1,024, or a little over 86 blocks, so the hundred blocks before this
    // line run past its end. The record leaves the list in this update, not at the moment the
    // sound ends.
    manager->Update();
    EXPECT_TRUE(source->GetOneShots().empty());
}

// One-shot records come from a free list: an ended one's block serves the next play, which holds
// only its own clip, scale and channel; records of a source destroyed while they play all go back.
TEST_F(AudioSourceTest, OneShotRecordsAreReusedWithNoStaleStateAndComeBackWhenTheirSourceGoes)
{
    StartManager();
    AudioClip* shortClip = WavClip(2000);
    AudioClip* longClip = WavClip();
    AudioSource* source = MakeSource(shortClip);
    // The count is static, shared by all sources, so the test compares against this baseline
    // instead of zero.
    const int inUse = AudioSource::GetOneShotRecordsInUse();
    source->PlayOneShot(*shortClip, 0.25f);
    ASSERT_EQ(1u, source->GetOneShots().size());
    // Kept as a bare address to compare with the next record. It must not be read through after
    // the update below, when the record has gone back to the free list.
    const AudioSource::OneShot* ended = source->GetOneShots()[0];
    EXPECT_EQ(inUse + 1, AudioSource::GetOneShotRecordsInUse());
    Mix(100);
    manager->Update();
    ASSERT_TRUE(source->GetOneShots().empty());
    EXPECT_EQ(inUse, AudioSource::GetOneShotRecordsInUse());

    source->PlayOneShot(*longClip, 1.0f);
    ASSERT_EQ(1u, source->GetOneShots().size());
    const AudioSource::OneShot* next = source->GetOneShots()[0];
    // Whether a freed block is handed out again is a compile-time property of the list. Where it
    // is off, the address says nothing, but the field checks that follow still apply.
    if (RecordFreeList<AudioSource::OneShot>::kReusesBlocks)
    {
        EXPECT_EQ(ended, next) << "the ended record's block serves the next play";
    }
    // These fields would reveal leftovers of the ended record: it had the short clip, a scale of
    // 0.25 and a channel that no longer exists.
    EXPECT_EQ(longClip->GetInstanceID(), next->clip.GetInstanceID());
    EXPECT_EQ(1.0f, next->volumeScale);
    EXPECT_EQ(source, next->audioSource);
    EXPECT_EQ(source, AudioSource::GetAudioSourceFromChannel(next->channel));
    EXPECT_FLOAT_EQ(1.0f, ChannelVolume(next->channel)) << "not the ended one's scale";
    Mix(10);
    manager->Update();
    EXPECT_EQ(1u, source->GetOneShots().size()) << "the long one plays on";

    // More than one block of the list at once, then the source goes while they play.
    for (int i = 0; i < 80; ++i)
        source->PlayOneShot(*longClip, 0.5f);
    // The long one-shot from before plus the eighty just played.
    EXPECT_EQ(inUse + 81, AudioSource::GetOneShotRecordsInUse());
    // The source goes with its game object while all 81 channels are playing, so its destruction
    // has to return the records; no update has seen any of them end.
    DestroyObjectHighLevel(source->GetGameObjectPtr());
    EXPECT_EQ(inUse, AudioSource::GetOneShotRecordsInUse());
    // Mixing and updating after the destruction checks that neither the kit nor the manager still
    // reaches the source through a channel or a list entry.
    Mix(10);
    manager->Update();
    EXPECT_EQ(0u, manager->CountActiveSources());
}

// A source's one-shots are a list of their records: ones that end, or are stopped by their
// channel, leave it from wherever they are, and the rest stay in the order they were played.
TEST_F(AudioSourceTest, OneShotsLeaveTheirListFromAnyPlaceAndTheRestKeepTheirOrder)
{
    StartManager();
    AudioClip* shortClip = WavClip(2000);
    AudioClip* longClip = WavClip();
    AudioSource* source = MakeSource(longClip);
    const int inUse = AudioSource::GetOneShotRecordsInUse();
    // Every play in the first part has a different scale, so the list of scales tells which
    // records are left and in what order.
    auto scales = [&] {
        std::vector<float> out;
        for (const AudioSource::OneShot* oneShot : source->GetOneShots())
            out.push_back(oneShot->volumeScale);
        return out;
    };
    // The short clips sit at places 0, 2 and 4, so a single update has to unlink the head, a
    // middle record and the tail.
    const struct
    {
        AudioClip* clip;
        float scale;
    } plays[] = {{shortClip, 0.1f}, {longClip, 0.2f}, {shortClip, 0.3f}, {longClip, 0.4f}, {shortClip, 0.5f}};
    for (const auto& play : plays)
        source->PlayOneShot(*play.clip, play.scale);
    EXPECT_EQ(scales(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f}));
    EXPECT_EQ(source->GetOneShotCount(), 5u);

    // Ten blocks are 10,240 frames: past the 2,000 of the short clip, far short of the 88,200 of
    // the long one.
    Mix(10);
    manager->Update();
    EXPECT_EQ(scales(), (std::vector<float>{0.2f, 0.4f})) << "the short ones ended, first, middle and last";

    source->PlayOneShot(*longClip, 0.6f);
    // The list now reads 0.2, 0.4, 0.6, so index 1 is the 0.4 record, the middle one. Stopping by
    // channel removes it at once, with no update in between.
    source->Stop(source->GetOneShots()[1]->channel);
    EXPECT_EQ(scales(), (std::vector<float>{0.2f, 0.6f})) << "stopped by its channel";
    EXPECT_EQ(inUse + 2, AudioSource::GetOneShotRecordsInUse());

    // Once the records' blocks are there, playing and ending one-shots asks the heap for nothing
    // on the source's side, however many it plays at once.
    source->Stop(true);
    // Read after the warm-up plays and the stop, so what the first plays had to allocate is not
    // counted against the rounds below.
    const uint64_t before = GetMemoryManager().GetAllocationCallCount();
    for (int round = 0; round < 3; ++round)
    {
        for (int i = 0; i < 20; ++i)
            source->PlayOneShot(*shortClip, 1.0f);
        // The short clip is over within two blocks, so each round's twenty records are back before
        // the next round takes its own.
        Mix(10);
        manager->Update();
    }
    EXPECT_EQ(GetMemoryManager().GetAllocationCallCount() - before, 0u);
    EXPECT_EQ(source->GetOneShotCount(), 0u);
    EXPECT_EQ(inUse, AudioSource::GetOneShotRecordsInUse());
}

TEST_F(AudioSourceTest, EndedChannelIsForgottenByTheUpdateAndTheSourceStaysRegistered)
{
    StartManager();
    AudioSource* source = MakeSource(WavClip(2000));
    source->Play();
    manager->Update();
    Mix(3);
    // The update and Mix(3) make four blocks, 4,096 frames, against a clip of 2,000. IsPlaying
    // asks about a channel that has ended, while the source's own pointer is still set.
    EXPECT_FALSE(source->IsPlaying()) << "the kit no longer knows the channel";
    EXPECT_NE(nullptr, source->GetChannel());
    manager->Update();
    EXPECT_EQ(nullptr, source->GetChannel());
    // Losing its channel does not unregister a source; in the first test that took a Stop.
    EXPECT_EQ(1u, manager->CountActiveSources());
}

TEST_F(AudioSourceTest, OverlappingPlaysOfAStreamedClipShareAGrowingCache)
{
    StartManager();
    // 0.3 s of Ogg, streamed from memory.
    AudioClip* clip =
        MakeClip(audiofixtures::Ogg(Tone(440, 44100, 1, 13230), 1, 44100), 1, FMOD_SOUND_TYPE_OGGVORBIS, false);
    // A single streamed sound has one read position, so plays that overlap need a cache entry
    // each. The cache starts with one and grows on demand.
    ASSERT_EQ(1u, clip->GetStreamCacheSize());
    AudioSource* first = MakeSource(clip);
    AudioSource* second = MakeSource(clip);
    AudioSource* third = MakeSource(clip);
    first->Play();
    manager->Update();
    Mix(4); // 0.09 s
    second->Play();
    manager->Update();
    EXPECT_EQ(2u, clip->GetStreamCacheSize());
    // By the end of this mix the first play has had 1 + 4 + 1 + 10 = 16 blocks, 16,384 frames,
    // more than its 13,230. The second has had 11 blocks, 11,264 frames, and is still going.
    Mix(10); // the first ends at 0.3 s, the second plays on
    third->Play();
    EXPECT_EQ(2u, clip->GetStreamCacheSize()) << "the ended entry is reused";
    FMOD::Sound* sound = nullptr;
    third->GetChannel()->getCurrentSound(&sound);
    // Entry 0 was the first source's. Getting it back shows that the ended entry was picked, not
    // the one the second source is still reading.
    EXPECT_EQ(clip->GetCachedSound(0), sound);
    EXPECT_TRUE(second->IsPlaying());
    manager->Update();
    // The third source now plays the sound the first one used, so the first must drop its old
    // channel without disturbing the new play.
    EXPECT_EQ(nullptr, first->GetChannel()) << "the first source let its ended channel go";
}

TEST_F(AudioSourceTest, DisabledSourcesReportAndAClipLessSourceWithoutFiltersPlaysNothing)
{
    StartManager();
    AudioClip* clip = WavClip();
    AudioSource* source = MakeSource(clip);
    source->SetEnabled(false);
    {
        // Limited to this block so that the capture further down starts empty and can show that
        // the clipless source logs nothing.
        LogCapture log;
        source->Play();
        source->PlayOneShot(*clip, 1.0f);
        // Play and PlayOneShot each refuse with the same message, hence two.
        EXPECT_EQ(2, LogCapture::Count("Can not play a disabled audio source"));
    }
    EXPECT_EQ(nullptr, source->GetChannel());
    // No clip and no filter beside it: Play finds nothing to sound and returns without a channel
    // or a log entry, unlike the disabled source above.
    AudioSource* empty = MakeSource(nullptr);
    LogCapture log;
    empty->Play();
    EXPECT_EQ(nullptr, empty->GetChannel());
    EXPECT_EQ(0u, LogCapture::Size());
}

TEST_F(AudioSourceTest, ARigidbodyOnTheParentMakesTheSourceUpdateInFixedStepsWithTheBodyVelocity)
{
    StartManager();
    RecordingPhysics physics;
    physics.velocity = Vector3f(3.0f, 0.0f, 0.0f);
    // The physics interface is global, so the previous one is kept to be put back at the end.
    IPhysics* previous = GetIPhysics();
    SetIPhysics(&physics);
    GameObject* parent = NewGameObjectWithTransform("Body");
    parent->AddComponentInternal(static_cast<Component*>(Object::Produce(ClassID(Rigidbody))));
    GameObject* child = NewGameObjectWithTransform("Speaker", true, parent);
    // Three placings of a source: below a body, on the body itself, and with no body at all. The
    // first two must follow the fixed step, the third the frame.
    AudioSource* source = MakeSource(WavClip(), child);
    AudioSource* onBody = MakeSource(WavClip(), parent);
    AudioSource* plain = MakeSource(WavClip());
    for (AudioSource* s : {source, onBody, plain})
        s->Play();
    manager->Update();
    EXPECT_EQ(AudioSource::kUpdateModeFixed, source->GetUpdateMode());
    EXPECT_EQ(AudioSource::kUpdateModeFixed, onBody->GetUpdateMode());
    EXPECT_EQ(AudioSource::kUpdateModeFrame, plain->GetUpdateMode());
    // Moves the child after its update mode is settled. The frame update must leave the channel at
    // y = 0, and the fixed update then brings it to y = 2.
    child->GetTransformPtr()->SetPosition(Vector3f(0, 2, 0));
    manager->Update();
    FMOD_VECTOR at{};
    source->GetChannel()->get3DAttributes(&at, nullptr);
    EXPECT_EQ(0.0f, at.y) << "no parameter update in the frame update";
    manager->FixedUpdate();
    FMOD_VECTOR velocity{};
    source->GetChannel()->get3DAttributes(&at, &velocity);
    EXPECT_EQ(2.0f, at.y);
    // The update mode looks up the parents for a body, but the velocity does not: the stub's 3 may
    // appear just on the source that shares the body's game object.
    EXPECT_NE(3.0f, velocity.x) << "the body is the parent's: the child moves by its own positions";
    onBody->GetChannel()->get3DAttributes(nullptr, &velocity);
    EXPECT_EQ(3.0f, velocity.x) << "the body's velocity from the physics module";
    // The stub is a local of this test; leaving it installed would give later tests a dangling
    // pointer.
    SetIPhysics(previous);
}

TEST_F(AudioSourceTest, SettersLimitTheirValuesAndReachEveryChannel)
{
    StartManager();
    AudioClip* clip = WavClip();
    AudioSource* source = MakeSource(clip);
    source->Play();
    source->PlayOneShot(*clip, 1.0f);
    // Each value lies outside its range and is pulled to the nearest limit: 2 to 1, -4 to -1, 300
    // to 255, 9 to 5 and -1 to 0.
    source->SetVolume(2.0f);
    source->SetPan(-4.0f);
    source->SetPriority(300);
    source->SetDopplerLevel(9.0f);
    source->SetMinDistance(-1.0f);
    EXPECT_EQ(1.0f, source->GetVolume());
    EXPECT_EQ(-1.0f, source->GetPan());
    EXPECT_EQ(255, source->GetPriority());
    EXPECT_EQ(5.0f, source->GetDopplerLevel());
    EXPECT_EQ(0.0f, source->GetMinDistance());
    // The source's own getters are not proof enough: the limited values must also have reached the
    // kit, on the main channel and on the one-shot.
    for (FMOD::Channel* channel : {source->GetChannel(), source->GetOneShots()[0]->channel})
    {
        float pan = 0;
        int priority = 0;
        channel->getPan(&pan);
        channel->getPriority(&priority);
        EXPECT_EQ(-1.0f, pan);
        EXPECT_EQ(255, priority);
    }
    source->SetMinDistance(1.0f);
    // A maximum below the minimum is raised to it, here from 0.5 to 1. CheckConsistency goes a
    // step further and keeps the maximum just above the minimum, so that the range is never empty.
    source->SetMaxDistance(0.5f);
    EXPECT_EQ(1.0f, source->GetMaxDistance());
    source->CheckConsistency();
    EXPECT_EQ(1.000001f, source->GetMaxDistance());

    // Pitch multiplies the clip's rate: 44,100 * 2 = 88,200 Hz.
    source->SetPitch(2.0f);
    float frequency = 0;
    source->GetChannel()->getFrequency(&frequency);
    EXPECT_EQ(88200.0f, frequency);
    LogCapture log;
    // Infinity and NaN are refused rather than limited: the pitch keeps its 2.0, and each case
    // logs its own message.
    source->SetPitch(std::numeric_limits<float>::infinity());
    source->SetPitch(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(2.0f, source->GetPitch());
    EXPECT_EQ(1, LogCapture::Count("Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!"));
    EXPECT_EQ(1, LogCapture::Count("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!"));
    source->SetPitch(7.0f);
    // CheckConsistency brings the pitch down to its upper limit of 3.
    source->CheckConsistency();
    EXPECT_EQ(3.0f, source->GetPitch());
}

TEST_F(AudioSourceTest, ResetGivesTheDefaultsAndCurves)
{
    StartManager();
    AudioSource* source = MakeSource(nullptr);
    source->SetVolume(0.2f);
    // Emptied on purpose: Reset must rebuild the curve, not just leave existing keys alone.
    source->GetCustomRolloffCurve().GetKeys().clear();
    source->Reset();
    EXPECT_EQ(1.0f, source->GetVolume());
    EXPECT_EQ(128, source->GetPriority());
    EXPECT_EQ(500.0f, source->GetMaxDistance());
    EXPECT_TRUE(source->GetPlayOnAwake());
    // The default rolloff falls from 1 to 0 over two keys. The pan level and spread curves have
    // one key each, which makes them constant at 1 and 0.
    ASSERT_EQ(2, source->GetCustomRolloffCurve().GetKeyCount());
    EXPECT_EQ(1.0f, source->GetCustomRolloffCurve().GetKey(0).value);
    EXPECT_EQ(0.0f, source->GetCustomRolloffCurve().GetKey(1).value);
    ASSERT_EQ(1, source->GetCustomPanLevelCurve().GetKeyCount());
    EXPECT_EQ(1.0f, source->GetCustomPanLevelCurve().GetKey(0).value);
    ASSERT_EQ(1, source->GetCustomSpreadCurve().GetKeyCount());
    EXPECT_EQ(0.0f, source->GetCustomSpreadCurve().GetKey(0).value);
}

TEST_F(AudioSourceTest, DistanceRolloffByMode)
{
    StartManager();
    AudioSource* source = MakeSource(nullptr);
    struct Case
    {
        const char* name;
        int mode;
        float minDistance, maxDistance, rolloffScale, distance, gain;
    };
    // The logarithmic gains fit min / (min + scale * (distance - min)), held to at most 1: 1 / (1
    // + 1) = 0.5, with scale 2 it is 1 / (1 + 2), and at distance 0.5 it is 1 / 0.5 = 2, limited
    // to 1. Linear is (max - distance) / (max - min): 5 / 10 = 0.5. The custom curve is read at
    // distance / max: 250 / 500.
    const Case cases[] = {
        {"logarithmic at twice the minimum", 0, 1, 500, 1, 2, 0.5f},
        {"logarithmic inside the minimum is limited", 0, 1, 500, 1, 0.5f, 1.0f},
        {"logarithmic with rolloff scale 2", 0, 1, 500, 2, 2, 1.0f / 3.0f},
        {"logarithmic with minimum 0", 0, 0, 500, 1, 3, 0.0f},
        {"logarithmic with minimum 0 at 0", 0, 0, 500, 1, 0, 0.0f},
        {"linear halfway", 1, 1, 11, 1, 6, 0.5f},
        {"linear beyond the maximum is limited", 1, 1, 11, 1, 20, 0.0f},
        {"linear with minimum equal to maximum", 1, 4, 4, 1, 20, 1.0f},
        {"custom default curve halfway", 2, 1, 500, 1, 250, 0.5f},
        {"custom default curve at 0", 2, 1, 500, 1, 0, 1.0f},
        {"no attenuation for other modes", 7, 1, 500, 1, 400, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        source->SetRolloffMode(c.mode);
        // The minimum goes first, because SetMaxDistance raises a smaller value to the minimum
        // then in force.
        source->SetMinDistance(c.minDistance);
        source->SetMaxDistance(c.maxDistance);
        manager->SetRolloffScale(c.rolloffScale);
        // The gain is computed from the settings alone, so a source with no clip and no channel
        // will do.
        EXPECT_NEAR(c.gain, source->CalculateVolumeModifierForDistance(c.distance), 1e-6);
    }
    EXPECT_EQ(0.0f, AudioSource::rolloffCallback(nullptr, 1.0f)) << "a channel without a source is silent";
}

TEST_F(AudioSourceTest, PanLevelAndSpreadFollowTheListenerDistance)
{
    StartManager();
    AudioSource* source = MakeSource(WavClip(88200, 44100, true));
    AudioListener* listener = static_cast<AudioListener*>(Object::Produce(ClassID(AudioListener)));
    manager->AddAudioListener(listener);
    // With the source at the origin and the default maximum of 500, this puts the listener at 250
    // / 500 = 0.5 on the curve.
    listener->SetPosition(Vector3f(250, 0, 0));
    AnimationCurve& pan = source->GetCustomPanLevelCurve();
    pan.GetKeys().clear();
    pan.AddKey(KeyframeTpl<float>(0.0f, 0.0f));
    pan.AddKey(KeyframeTpl<float>(1.0f, 1.0f));
    // Slopes of 1 at both ends turn the cubic between the keys into a straight line, so the value
    // at t is t itself.
    for (auto& key : pan.GetKeys())
        key.inSlope = key.outSlope = 1.0f;
    // The keys were changed through a reference, which the curve cannot notice. Without this call
    // Evaluate could answer from a segment cached earlier.
    pan.InvalidateCache();
    source->Play();
    manager->Update();
    float level = -1, spread = -1;
    source->GetChannel()->get3DPanLevel(&level);
    source->GetChannel()->get3DSpread(&spread);
    EXPECT_NEAR(0.5f, level, 1e-5);
    EXPECT_EQ(0.0f, spread);
    // This listener was never added to a game object, so no object's destruction takes it along
    // and the test deletes it itself.
    delete_object_internal(listener);
}

// The cone points along the source's rotation as Euler angles, made a unit vector (none for no
// rotation). A source that keeps its rotation sends the same direction again; each turn, back to
// an earlier rotation too, sends the direction of the rotation it now has. One-shots share it.
TEST_F(AudioSourceTest, TheConeFollowsEachRotationTheSourceTakes)
{
    StartManager();
    AudioSource* source = MakeSource(WavClip(88200, 44100, true));
    Transform* transform = source->GetGameObject().GetTransformPtr();
    source->Play();
    const Quaternionf turned = AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.5f);
    const Quaternionf tilted = EulerToQuaternion(Vector3f(0.3f, -1.2f, 0.25f));
    const Quaternionf none = Quaternionf();
    // Covers a repeat, a change, no rotation, a return to an earlier rotation and a repeat at the
    // end. A source that remembers what it last sent must still get each of these right.
    for (const Quaternionf& rotation : {turned, turned, tilted, none, turned, tilted, tilted})
    {
        transform->SetRotation(rotation);
        // Taken from the transform after the set, not from the loop value, so that the exact
        // comparison below uses the rotation the source itself reads.
        const Vector3f euler = QuaternionToEuler(transform->GetRotation());
        const float length = Magnitude(euler);
        // With no rotation the Euler vector has zero length. The threshold avoids dividing by it,
        // and the expected direction is then the zero vector.
        const Vector3f expected = length > 0.00001f ? euler / length : Vector3f();
        manager->Update();
        // Preset to 9 so that an expected zero cannot pass merely because nothing was written.
        FMOD_VECTOR cone{9, 9, 9};
        ASSERT_EQ(FMOD_OK, source->GetChannel()->get3DConeOrientation(&cone));
        EXPECT_EQ(expected.x, cone.x);
        EXPECT_EQ(expected.y, cone.y);
        EXPECT_EQ(expected.z, cone.z);
    }
}

// A playing 3D source that stands still gives the kit the same values frame after frame; after
// three still frames each change must still reach the channel in that frame: a move (with its
// velocity, and none again in the next still frame), a move of the listener, a turn, curves edited
// in place, a shorter maximum distance, a new pitch, and a restart on a new channel, which starts
// from the kit's defaults and must be given everything again.
TEST_F(AudioSourceTest, AStillSourceChangedAfterStillFramesIsHeardSoInThatFrame)
{
    StartManager();
    AudioSource* source = MakeSource(WavClip(88200, 44100, true));
    Transform* transform = source->GetGameObject().GetTransformPtr();
    transform->SetPosition(Vector3f(30, 0, 0));
    AudioListener* listener = static_cast<AudioListener*>(Object::Produce(ClassID(AudioListener)));
    manager->AddAudioListener(listener);
    listener->SetPosition(Vector3f(250, 0, 0));
    // Linear curves: the pan level is the distance over the maximum, the spread 360 times that.
    for (AnimationCurve* curve : {&source->GetCustomPanLevelCurve(), &source->GetCustomSpreadCurve()})
    {
        curve->GetKeys().clear();
        curve->AddKey(KeyframeTpl<float>(0.0f, 0.0f));
        curve->AddKey(KeyframeTpl<float>(1.0f, 1.0f));
        for (auto& key : curve->GetKeys())
            key.inSlope = key.outSlope = 1.0f;
        curve->InvalidateCache();
    }
    source->Play();
    manager->Update();

    // One change and its name for the trace. The flag marks a move of the source itself, after
    // which a nonzero velocity is expected; a move of the listener does not count.
    struct Step
    {
        const char* name;
        std::function<void()> change;
        bool moves;
    };
    // The factor expected on the pan level. The pan curve step lowers it to 0.5, and it stays so
    // for the steps after it.
    float panScale = 1.0f;
    // The steps add up: each runs on the state the earlier ones left, so reordering them changes
    // what the later ones check. For example, the shorter maximum counts because the listener is
    // by then about 50.2 from the source, which moves t from 0.1 to 0.5.
    const Step steps[] = {
        {"moved", [&] { transform->SetPosition(Vector3f(10, 4, -2)); }, true},
        {"the listener moved", [&] { listener->SetPosition(Vector3f(60, 0, 0)); }, false},
        {"turned", [&] { transform->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.7f)); }, false},
        {"pan curve edited in place",
         [&] {
             // Halving the values and setting the slopes to 0.5 keeps the curve a straight line,
             // now 0.5 * t.
             AnimationCurve& pan = source->GetCustomPanLevelCurve();
             for (auto& key : pan.GetKeys())
                 key.value *= 0.5f, key.inSlope = key.outSlope = 0.5f;
             pan.InvalidateCache();
             panScale = 0.5f;
         },
         false},
        {"spread curve edited in place",
         [&] {
             AnimationCurve& spread = source->GetCustomSpreadCurve();
             // The first key is already 0, so lowering the second to 0.5 halves the whole line
             // once the slopes match.
             spread.GetKeys()[1].value = 0.5f;
             for (auto& key : spread.GetKeys())
                 key.inSlope = key.outSlope = 0.5f;
             spread.InvalidateCache();
         },
         false},
        {"a shorter maximum distance", [&] { source->SetMaxDistance(100.0f); }, false},
        {"re-pitched", [&] { source->SetPitch(1.5f); }, false},
        {"restarted", [&] { source->Play(); }, false},
    };
    FMOD_VECTOR before{};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        // Lets the source settle, so that a change has to get past any shortcut for values that
        // have not moved.
        for (int i = 0; i < 3; ++i)
            manager->Update();
        // The position the kit holds before the change, from which the expected velocity is worked
        // out.
        source->GetChannel()->get3DAttributes(&before, nullptr);
        step.change();
        for (int frame = 0; frame < 2; ++frame)
        {
            SCOPED_TRACE(frame == 0 ? "the frame of the change" : "the still frame after it");
            manager->Update();
            // Fetched anew in each frame, because the restart step replaces the channel.
            FMOD::Channel* channel = source->GetChannel();
            ASSERT_NE(nullptr, channel);
            const Vector3f position = transform->GetPosition();
            FMOD_VECTOR at{}, velocity{}, cone{};
            float level = -1.0f, spread = -1.0f, frequency = 0.0f;
            channel->get3DAttributes(&at, &velocity);
            channel->get3DConeOrientation(&cone);
            channel->get3DPanLevel(&level);
            channel->get3DSpread(&spread);
            channel->getFrequency(&frequency);
            EXPECT_EQ(position.x, at.x);
            EXPECT_EQ(position.y, at.y);
            EXPECT_EQ(position.z, at.z);
            const TimeManager* time = GetTimeManagerPtr();
            // The same scale the source needs to turn a move into a velocity; 1 when there is no
            // time manager.
            const float inverse = time != nullptr ? CalcInvDeltaTime(time->GetDeltaTime()) : 1.0f;
            const bool moving = step.moves && frame == 0;
            // The first step goes from x = 30 to x = 10, so -20 times the inverse frame time is
            // expected in its first frame. The second frame expects 0: a velocity left standing
            // would keep the Doppler shift going.
            EXPECT_EQ(moving ? (position.x - before.x) * inverse : 0.0f, velocity.x);
            EXPECT_EQ(moving ? (position.z - before.z) * inverse : 0.0f, velocity.z);
            const Vector3f euler = QuaternionToEuler(transform->GetRotation());
            const Vector3f direction = Magnitude(euler) > 0.00001f ? euler / Magnitude(euler) : Vector3f();
            EXPECT_EQ(direction.x, cone.x);
            EXPECT_EQ(direction.z, cone.z);
            // The curves are read at distance / maximum, held to 1. After the first step the
            // distance is about 240, giving t of about 0.48.
            const float t = std::min(1.0f, Magnitude(listener->GetPosition() - position) / source->GetMaxDistance());
            EXPECT_NEAR(panScale * t, level, 1e-5);
            const AnimationCurve& spreadCurve = source->GetCustomSpreadCurve();
            // Evaluated on the live curve, so the edited spread needs no factor of its own; a
            // curve value of 1 stands for 360 degrees.
            EXPECT_NEAR(spreadCurve.Evaluate(t) * 360.0f, spread, 1e-3);
            EXPECT_NEAR(44100.0f * source->GetPitch(), frequency, 1e-2);
        }
    }
    delete_object_internal(listener);
}

// What the kit's WAV output holds after a run.
class MixedOutputTest : public AudioSourceTest
{
};

// A listener on a game object hands the kit its transform every frame: position, a velocity of
// zero until it moves, and forward before up; a 3D source at the origin is then mixed with the
// gain of its linear rolloff at the distance to wherever the listener's transform was moved.
TEST_F(MixedOutputTest, AListenersTransformReachesTheKitAndSetsTheGainOfA3DSource)
{
    const std::string wav = testfolders::TestPath("listener.wav");
    StartManager(wav);
    // One second of a constant level, so an output sample depends on the gain alone and not on
    // where in the clip it falls. 16,384 / 32,768 = 0.5.
    const std::vector<int16_t> constant(44100, 16384); // 0.5 throughout
    AudioSource* source = MakeSource(MakeClip(audiofixtures::Wav(constant, 1, 44100), 0, FMOD_SOUND_TYPE_WAV, true));
    // With a minimum of 0 and a maximum of 10, the gain is 1 - distance / 10, held to zero beyond
    // 10.
    source->SetRolloffMode(AudioSource::kRolloffLinear);
    source->SetMinDistance(0.0f);
    source->SetMaxDistance(10.0f);

    GameObject* ear = NewGameObjectWithTransform("Ear");
    ear->GetTransformPtr()->SetPosition(Vector3f(2, 0, 0));
    AudioListener* listener = static_cast<AudioListener*>(Object::Produce(ClassID(AudioListener)));
    listener->Reset();
    ear->AddComponentInternal(listener);
    listener->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    ASSERT_EQ(listener, manager->GetAudioListener()) << "enabling the listener registers it";

    // A quarter turn about x: up becomes +z, forward becomes -y.
    ear->GetTransformPtr()->SetRotation(AxisAngleToQuaternion(Vector3f(1, 0, 0), float(M_PI / 2)));
    source->Play();
    // Mixes the first block with the listener at distance 2, which becomes the first entry of the
    // gains below.
    manager->Update();
    FMOD_VECTOR position{}, velocity{}, forward{}, up{};
    ASSERT_EQ(FMOD_OK, manager->GetFMODSystem()->get3DListenerAttributes(0, &position, &velocity, &forward, &up));
    EXPECT_EQ(2.0f, position.x);
    EXPECT_EQ(0.0f, velocity.x) << "not moved since it was registered";
    EXPECT_NEAR(0.0f, forward.x, 1e-6);
    EXPECT_NEAR(-1.0f, forward.y, 1e-6);
    EXPECT_NEAR(0.0f, forward.z, 1e-6);
    EXPECT_NEAR(0.0f, up.x, 1e-6);
    EXPECT_NEAR(0.0f, up.y, 1e-6);
    EXPECT_NEAR(1.0f, up.z, 1e-6);

    // Each frame's block is mixed with the listener where that frame put it.
    const float distances[] = {5.0f, 8.0f, 0.0f, 12.0f};
    // Each pass moves the listener and mixes one block, so the block number in the file tells
    // which distance was in force.
    for (float distance : distances)
    {
        ear->GetTransformPtr()->SetPosition(Vector3f(0, distance, 0));
        manager->Update();
        EXPECT_EQ(distance, listener->GetPosition().y);
    }
    // The kit has to close the file before it can be read back.
    StopManager();

    const std::vector<float> output = ReadKitWav(wav);
    // 1 - distance / 10 for 2, 5, 8, 0 and 12; the last would be negative and is held to 0.
    const float gains[] = {0.8f, 0.5f, 0.2f, 1.0f, 0.0f};
    const size_t block = kAudioKitDefaultBufferLength;
    ASSERT_GE(output.size(), 2 * block * std::size(gains));
    for (size_t i = 0; i < std::size(gains); ++i)
    {
        SCOPED_TRACE("frame " + std::to_string(i));
        // In the first frame the source lies straight to the listener's left (its right is
        // up x forward = +x, the source at -x from it): the right side is silent. Later the
        // source lies along the listener's forward axis and both sides hear it alike.
        for (size_t side = 0; side < 2; ++side)
        {
            // The first block expects 0.5 * 0.8 = 0.4 on the left and silence on the right; the
            // second expects 0.5 * 0.5 = 0.25 on both sides.
            const float expected = i == 0 && side == 1 ? 0.0f : 0.5f * gains[i];
            // Reads one sample from the middle of the block, away from the edges where the gain
            // changes. Frames are interleaved, hence the factor 2 and the side added at the end.
            EXPECT_NEAR(expected, output[2 * (i * block + block / 2) + side], 1e-4);
        }
    }
}

// The magnitude of one frequency in `count` left-channel frames from `first` on.
double ToneMagnitude(const std::vector<float>& stereo, size_t first, size_t count, double frequency)
{
    // Correlates the samples with a cosine and a sine of the wanted frequency. Using both makes
    // the result independent of the phase at which the window starts.
    double re = 0.0, im = 0.0;
    for (size_t i = 0; i < count; ++i)
    {
        const double phase = 2.0 * M_PI * frequency * double(i) / 44100.0;
        re += stereo[2 * (first + i)] * std::cos(phase);
        im += stereo[2 * (first + i)] * std::sin(phase);
    }
    // Dividing by the count makes windows of different lengths comparable. A steady sine of
    // amplitude A comes out near A / 2, so the 0.5 tone gives about 0.25.
    return std::sqrt(re * re + im * im) / double(count);
}

TEST_F(MixedOutputTest, AnOggToneScheduledAfterAGlobalPauseStartsAtItsTimeOnThePauseFreeTimeline)
{
    const std::string wav = testfolders::TestPath("scheduled.wav");
    // Realtime output follows the test's clock, so the two seconds that pass during the pause also
    // count in the file.
    StartManager(wav, audiokit::Output::Realtime);
    AudioClip* clip =
        MakeClip(audiofixtures::Ogg(Tone(440, 44100, 1, 2 * 44100), 1, 44100), 1, FMOD_SOUND_TYPE_OGGVORBIS, false);
    AudioSource* source = MakeSource(clip);
    manager->SetPause(true);
    gNow = 2.0;
    manager->SetPause(false);
    // Asked for half a second ahead, right after a pause of two seconds. The pause must neither
    // swallow the delay nor add to it.
    source->Play(0.5);
    manager->Update(); // the same frame's audio update sets the start on the DSP clock
    // Four more seconds in steps of 0.1, enough to go well beyond the start of the tone.
    for (int i = 0; i < 40; ++i)
        Advance(0.1);
    StopManager();
    const std::vector<float> output = ReadKitWav(wav);
    // 2 s of pause and 0.5 s of delay at 44,100 Hz: 2.5 * 44,100.
    const size_t expectedStart = 110250;
    const size_t block = kAudioKitDefaultBufferLength;
    ASSERT_GT(output.size(), 2 * (expectedStart + 44100));
    size_t firstSound = 0;
    while (firstSound < output.size() && output[firstSound] == 0.0f)
        ++firstSound;
    // The scan counts interleaved floats; halving gives frames.
    firstSound /= 2;
    // One block is added on both sides of the two checks to avoid an unsigned subtraction.
    // Together they allow a start from one block before the expected frame to one block after it.
    EXPECT_LE(firstSound + block, expectedStart + 2 * block) << "silence until about frame 110,250";
    EXPECT_GE(firstSound + block, expectedStart) << "within one block of frame 110,250";
    // Begins one block late, so the whole window lies in the tone even if it started at the end of
    // the allowed range.
    const double tone = ToneMagnitude(output, expectedStart + block, 8192, 440.0);
    EXPECT_GT(tone, 0.2) << "a 440 Hz tone of amplitude 0.5";
    // A second frequency shows that the energy is at 440 Hz, not spread out as noise or a click
    // would be.
    EXPECT_LT(ToneMagnitude(output, expectedStart + block, 8192, 660.0), tone / 20);
    // The window covers two blocks and ends one block before the expected start, outside the range
    // in which the tone may begin.
    EXPECT_LT(ToneMagnitude(output, expectedStart - 3 * block, 2 * block, 440.0), 1e-6) << "silence before";
}

// Mixed output of a run: the sum of sources playing the streamed MP3 clip at the given times.
TEST_F(MixedOutputTest, TwoPlaysOfAStreamedMp3HalfASecondApartSumTheSinglePlays)
{
    const auto mp3 = audiofixtures::Mp3(Tone(330, 44100, 2, 66150, 0.3), 2, 44100);
    const std::string resource = testfolders::TestPath("sounds.resS");
    {
        std::FILE* file = std::fopen(resource.c_str(), "wb");
        // Puts the sound at a nonzero offset in the resource file, so a clip that ignored its
        // offset would read zeros instead of MP3 data.
        const std::vector<uint8_t> padding(4096, 0);
        std::fwrite(padding.data(), 1, padding.size(), file);
        std::fwrite(mp3.data(), 1, mp3.size(), file);
        std::fclose(file);
    }
    // Both sources are made and the same blocks mixed whichever of them plays, so the three files
    // have equal length and line up sample by sample.
    auto run = [&](bool first, bool second, const std::string& wav, size_t* cacheSize) {
        StartManager(wav, audiokit::Output::NonRealtime);
        AudioClip* clip = static_cast<AudioClip*>(Object::Produce(ClassID(AudioClip)));
        clip->Reset();
        clip->SetStreamingInfo(4096, mp3.size(), resource);
        // No bytes are passed: the clip reads its data from the file range set just before, which
        // is why SetStreamingInfo comes first.
        clip->SetAudioData(nullptr, 0, false, false, AudioClip::kStreamed, false, FMOD_SOUND_TYPE_MPEG,
                           FMOD_SOUND_FORMAT_NONE);
        // An MP3 holds whole frames of 1,152 samples plus encoder padding, so the length is
        // allowed to differ by two frames, 2,304 samples.
        EXPECT_NEAR(66150.0, double(clip->GetSampleCount()), 2304.0);
        AudioSource* a = MakeSource(clip);
        AudioSource* b = MakeSource(clip);
        if (first)
            a->Play();
        manager->Update();
        Mix(21); // 21,504 frames: the second starts on the next block
        if (second)
            b->Play();
        manager->Update();
        // 80 blocks are 81,920 frames, more than the clip's 66,150, so the second play also
        // reaches its end.
        Mix(80);
        *cacheSize = clip->GetStreamCacheSize();
        StopManager();
        return ReadKitWav(wav);
    };
    size_t cacheA = 0, cacheB = 0, cacheBoth = 0;
    const auto onlyFirst = run(true, false, testfolders::TestPath("a.wav"), &cacheA);
    const auto onlySecond = run(false, true, testfolders::TestPath("b.wav"), &cacheB);
    const auto both = run(true, true, testfolders::TestPath("both.wav"), &cacheBoth);
    // The plays overlap, so the run with both needs a second stream; sharing one would make them
    // fight over its read position.
    EXPECT_EQ(2u, cacheBoth);
    ASSERT_EQ(onlyFirst.size(), both.size());
    ASSERT_EQ(onlySecond.size(), both.size());
    size_t overlapping = 0;
    for (size_t i = 0; i < both.size(); ++i)
    {
        // Mixing is a plain sum, so any disturbance of one stream by the other shows as a
        // difference here.
        ASSERT_NEAR(onlyFirst[i] + onlySecond[i], both[i], 1e-4) << i;
        overlapping += std::fabs(onlyFirst[i]) > 0.01f && std::fabs(onlySecond[i]) > 0.01f ? 1 : 0;
    }
    // Without this the sums would also match if one run were silent or the plays never met. The
    // threshold is 30,000 stereo frames, about 0.68 s; samples near a zero crossing of either tone
    // are not counted.
    EXPECT_GT(overlapping, size_t(2 * 30000)) << "the plays overlap for most of a second";
}
} // namespace
