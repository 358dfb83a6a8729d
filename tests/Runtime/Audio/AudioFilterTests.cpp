// Audio filters, reverb zones and the listener's filter routing: the clamps and parameter order of
// the filters, the low-pass curve the source drives, the zone's records, and what mixed output holds.
#include "tests/Runtime/Audio/AudioTestSupport.h"

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Interfaces/IPhysics.h"
#include "tests/Support/RecordingPhysics.h"
#include "tests/Support/TestFolders.h"
#include "tools/audio/AudioFixtures.h"

namespace
{
using namespace audiotest;

// The helpers attach real components to game objects, and the tests then compare the component's
// fields with what the kit's own unit reports. Tests that need a unit or a reverb call
// StartManager first.
class AudioFxTest : public AudioTest
{
protected:
    // Reset runs before the component is attached, so its defaults are in place when the
    // attachment makes it live. Tests rely on that moment: a zone has its reverb and a listener is
    // the current one as soon as this returns. The cast is unchecked, so T::kClassID must produce
    // a T.
    template <class T> T* AddTo(GameObject* go)
    {
        T* component = static_cast<T*>(Object::Produce(T::kClassID));
        component->Reset();
        go->AddComponentInternal(component);
        return component;
    }
    // A low-pass filter whose level curve is linear from 0 to 1 over the distance range.
    AudioLowPassFilter* AddLinearLowPass(GameObject* go)
    {
        AudioLowPassFilter* lowPass = AddTo<AudioLowPassFilter>(go);
        AnimationCurve& curve = lowPass->GetCustomLowpassLevelCurve();
        // Reset has already put one key at time 0 into the curve. It has to go, or it would share
        // time 0 with the first key added here.
        curve.GetKeys().clear();
        curve.AddKey(KeyframeTpl<float>(0.0f, 0.0f));
        curve.AddKey(KeyframeTpl<float>(1.0f, 1.0f));
        // A slope of 1 on both sides makes the segment from (0, 0) to (1, 1) a straight line, so
        // the level equals the fraction of the distance range: 0.25 at a quarter of it.
        for (auto& key : curve.GetKeys())
            key.inSlope = key.outSlope = 1.0f;
        // The keys were edited directly through the reference, so results the curve has cached
        // must be dropped before it is evaluated again.
        curve.InvalidateCache();
        return lowPass;
    }
    // The value starts at -1, which no test here expects, so a read that writes nothing shows up
    // as a mismatch.
    float Param(FMOD::DSP* dsp, int index)
    {
        float value = -1.0f;
        dsp->getParameter(index, &value);
        return value;
    }
};

TEST_F(AudioFxTest, EchoClampsItsDelayAsASignedValueAndSendsItsParametersInOrder)
{
    StartManager();
    GameObject* go = NewGameObjectWithTransform("Echo");
    AudioEchoFilter* echo = AddTo<AudioEchoFilter>(go);
    struct Case
    {
        // 4294967295 is -1 when read as signed, so it is raised to the lower limit of 10. An
        // unsigned comparison would have lowered it to 5000 instead.
        unsigned stored, kept;
    } cases[] = {{3, 10}, {7000, 5000}, {4294967295u, 10}, {500, 500}};
    // The order of the cases matters: the last one leaves m_Delay at 500, which is the value
    // expected in parameter 0 below.
    for (const Case& c : cases)
    {
        echo->m_Delay = c.stored;
        echo->CheckConsistency();
        EXPECT_EQ(c.kept, echo->m_Delay) << c.stored;
    }
    // The three values differ from one another, so two parameters sent in swapped places would be
    // noticed.
    echo->m_DecayRatio = 0.25f;
    echo->m_DryMix = 0.75f;
    echo->m_WetMix = 0.5f;
    echo->Update();
    FMOD::DSP* dsp = echo->GetDSP();
    ASSERT_NE(nullptr, dsp);
    EXPECT_EQ(500.0f, Param(dsp, 0));
    EXPECT_EQ(0.25f, Param(dsp, 1));
    EXPECT_EQ(0.75f, Param(dsp, 3));
    EXPECT_EQ(0.5f, Param(dsp, 4));
    // The flag starts as the opposite of the expected answer, so a call that leaves it untouched
    // fails the check.
    bool bypass = true;
    dsp->getBypass(&bypass);
    EXPECT_FALSE(bypass) << "an enabled filter's unit runs";
    echo->SetEnabled(false);
    dsp->getBypass(&bypass);
    EXPECT_TRUE(bypass) << "disabling bypasses it";
}

// Runs without StartManager, because the curve and the clamps are plain data that need no unit.
TEST_F(AudioFxTest, LowPassResetLeavesOneKeyFromTheCutoff)
{
    AudioLowPassFilter* lowPass = static_cast<AudioLowPassFilter*>(Object::Produce(ClassID(AudioLowPassFilter)));
    EXPECT_EQ(0, lowPass->GetCustomLowpassLevelCurve().GetKeyCount()) << "no key at construction";
    lowPass->Reset();
    ASSERT_EQ(1, lowPass->GetCustomLowpassLevelCurve().GetKeyCount());
    EXPECT_EQ(0.0f, lowPass->GetCustomLowpassLevelCurve().GetKey(0).time);
    // The value matches 1 - 5000 / 22000 = 17 / 22. By the same formula a cut-off of 22000 gives
    // the 0 expected further down.
    EXPECT_FLOAT_EQ(0.77272725f, lowPass->GetCustomLowpassLevelCurve().GetKey(0).value);
    // An empty curve with a cut-off past the range gets the key of the clamped frequency.
    lowPass->GetCustomLowpassLevelCurve().GetKeys().clear();
    // The clamp has to come before the key is made: 30000 is first lowered to 22000, which gives a
    // key of 0, while the raw 30000 would give 1 - 30000 / 22000, about -0.36. The resonance of
    // 0.5 is raised to its lower limit of 1.
    lowPass->m_CutoffFrequency = 30000.0f;
    lowPass->m_LowpassResonanceQ = 0.5f;
    lowPass->CheckConsistency();
    EXPECT_EQ(22000.0f, lowPass->m_CutoffFrequency);
    EXPECT_EQ(1.0f, lowPass->m_LowpassResonanceQ);
    ASSERT_EQ(1, lowPass->GetCustomLowpassLevelCurve().GetKeyCount());
    EXPECT_EQ(0.0f, lowPass->GetCustomLowpassLevelCurve().GetKey(0).value);
    // The filter was not attached to a game object, so the test deletes it itself.
    delete_object_internal(lowPass);
}

TEST_F(AudioFxTest, ReverbFilterTakesItsPresetRowButKeepsItsOwnDryLevelAndReflectionsDelay)
{
    StartManager();
    AudioReverbFilter* reverb = AddTo<AudioReverbFilter>(NewGameObjectWithTransform("Hall"));
    reverb->CheckConsistency();
    EXPECT_EQ(0.0f, reverb->m_RoomRolloff) << "the default 10 lies outside its clamp";
    // Update copies the preset's row over the filter's fields before it sends them. The two fields
    // set next are the exceptions, so their values must survive.
    reverb->m_ReverbPreset = 2;
    reverb->m_DryLevel = -300.0f;
    reverb->m_ReflectionsDelay = 0.05f;
    reverb->Update();
    EXPECT_EQ(-1000.0f, reverb->m_Room);
    EXPECT_EQ(-6000.0f, reverb->m_RoomHF);
    EXPECT_FLOAT_EQ(0.17f, reverb->m_DecayTime);
    EXPECT_EQ(-300.0f, reverb->m_DryLevel);
    // Reads the unit and not the field, which shows that the kept delay is also the one sent, as
    // parameter 6.
    EXPECT_FLOAT_EQ(0.05f, Param(reverb->GetDSP(), 6));
    // A negative preset keeps the fields, as one past the table does.
    reverb->m_ReverbPreset = -4;
    // -20 differs from the -1000 that the preset row left in the field, so a row applied by
    // mistake would be visible.
    reverb->m_Room = -20.0f;
    reverb->Update();
    EXPECT_EQ(-20.0f, reverb->m_Room);
}

TEST_F(AudioFxTest, ZonesClampTheirRadiiAndSendThePresetOrTheirOwnRecord)
{
    StartManager();
    GameObject* go = NewGameObjectWithTransform("Zone");
    go->GetTransformPtr()->SetPosition(Vector3f(1, 2, 3));
    AudioReverbZone* zone = AddTo<AudioReverbZone>(go);
    struct Radii
    {
        // Negative radii are raised to 0, and a maximum below the minimum is raised to it: 20 and
        // 15 become 20 and 20. This last case leaves both radii at 20, which the check of the
        // outer radius further down relies on.
        float min, max, wantMin, wantMax;
    } radii[] = {{-3, -5, 0, 0}, {20, 15, 20, 20}};
    for (const Radii& r : radii)
    {
        zone->m_MinDistance = r.min;
        zone->m_MaxDistance = r.max;
        zone->VerifyValues();
        EXPECT_EQ(r.wantMin, zone->m_MinDistance);
        EXPECT_EQ(r.wantMax, zone->m_MaxDistance);
    }
    ASSERT_NE(nullptr, zone->GetReverb()) << "enabling the zone makes its reverb";
    struct Preset
    {
        int preset;
        int room;
        unsigned flags;
        float envDiffusion;
    } presets[] = {
        {27, -1000, 0x33F, 1.0f}, {0, -10000, 0x33F, 1.0f}, {5, -1000, 0x3F, 1.0f}, {-1, -1000, 0x33F, 1.0f}};
    // The cases share one zone, so their order counts. Preset -1 comes after 5, whose row has
    // filled the fields, and keeps the room of -1000, yet its flags are 0x33F and not the 0x3F of
    // row 5.
    for (const Preset& p : presets)
    {
        zone->m_ReverbPreset = p.preset;
        // Assigning the preset changes just the field. This call applies it and passes the record
        // to the kit's reverb.
        zone->AwakeFromLoad(kDefaultAwakeFromLoad);
        FMOD_REVERB_PROPERTIES sent{};
        zone->GetReverb()->getProperties(&sent);
        EXPECT_EQ(p.room, sent.Room) << p.preset;
        EXPECT_EQ(p.flags, sent.Flags) << p.preset;
        EXPECT_EQ(p.envDiffusion, sent.EnvDiffusion) << p.preset;
    }
    // Row 5 fills the fields and zeroes the rolloff factor.
    zone->m_ReverbPreset = 5;
    // A value other than 0 is needed here to show that applying the row really clears the factor.
    zone->m_RoomRolloffFactor = 3.0f;
    zone->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(-1104, zone->m_Reverb);
    EXPECT_EQ(0.0f, zone->m_RoomRolloffFactor);
    FMOD_VECTOR at{};
    float inner = -1, outer = -1;
    // The transform was placed at (1, 2, 3) before the zone was added, so a z of 3 shows that the
    // position reaches the reverb.
    zone->GetReverb()->get3DAttributes(&at, &inner, &outer);
    EXPECT_EQ(3.0f, at.z);
    EXPECT_EQ(20.0f, outer);
    bool active = false;
    zone->GetReverb()->getActive(&active);
    EXPECT_TRUE(active);
    zone->SetEnabled(false);
    zone->GetReverb()->getActive(&active);
    EXPECT_FALSE(active) << "disabling deactivates the reverb, which stays";
}

TEST_F(AudioFxTest, AFilterAddedToTheListenersObjectIsRoutedIntoTheListenerEffectGroup)
{
    StartManager();
    GameObject* ear = NewGameObjectWithTransform("Ear");
    // The listener comes first, so that it is already on the object when the chorus filter is
    // added and has to be routed.
    AudioListener* listener = AddTo<AudioListener>(ear);
    ASSERT_EQ(listener, manager->GetAudioListener());
    int before = -1, after = -1;
    // The test compares the counts before and after, because the group may hold units of its own.
    manager->GetChannelGroup_FX_IgnoreVolume()->getNumDSPs(&before);
    AudioChorusFilter* chorus = AddTo<AudioChorusFilter>(ear);
    manager->GetChannelGroup_FX_IgnoreVolume()->getNumDSPs(&after);
    EXPECT_EQ(before + 1, after);
    // PeekDSP reports the unit without making one, while GetDSP makes one when there is none.
    // After Cleanup the peek must therefore come before GetDSP, or the release could not be seen.
    ASSERT_NE(nullptr, chorus->PeekDSP());
    // Closing the kit releases the unit; the next request makes a fresh one.
    listener->Cleanup();
    EXPECT_EQ(nullptr, chorus->PeekDSP());
    EXPECT_NE(nullptr, chorus->GetDSP());
}

// The listener stands at half the maximum distance, where the linear curve gives 0.5. The cut-off
// runs from 22000 at level 0 down to 10 at level 1, so it becomes 22000 - 21990 * 0.5 = 11005, in
// the field as well as in the unit's parameter 0.
TEST_F(AudioFxTest, TheSourceDrivesTheLowPassCutoffFromTheLevelCurveAtTheListenerDistance)
{
    StartManager();
    const std::vector<int16_t> constant(44100, 16384);
    AudioSource* source = MakeSource(MakeClip(audiofixtures::Wav(constant, 1, 44100), 0, FMOD_SOUND_TYPE_WAV, true));
    AudioLowPassFilter* lowPass = AddLinearLowPass(source->GetGameObjectPtr());
    GameObject* ear = NewGameObjectWithTransform("Ear");
    ear->GetTransformPtr()->SetPosition(Vector3f(source->GetMaxDistance() / 2.0f, 0, 0));
    AddTo<AudioListener>(ear);
    source->Play();
    manager->Update();
    EXPECT_NEAR(11005.0f, lowPass->m_CutoffFrequency, 1e-2);
    EXPECT_NEAR(11005.0f, Param(lowPass->GetDSP(), 0), 1e-2);
}

// A source on a game object with a body and a low-pass filter takes both, whichever comes first
// among the components: the velocity from the body, the cut-off from the filter's curve at the
// listener's distance. A filter added after frames of playing is driven from the next update.
TEST_F(AudioFxTest, ASourceFindsItsBodyAndItsLowPassFilterInEitherOrder)
{
    RecordingPhysics physics;
    physics.velocity = Vector3f(3.0f, 0.0f, 0.0f);
    IPhysics* previous = GetIPhysics();
    SetIPhysics(&physics);
    // Each order runs with its own manager and its own objects. In the third one the pointer to
    // the filter stays null until the source has been playing for three frames.
    for (const char* order : {"body first", "filter first", "filter added later"})
    {
        SCOPED_TRACE(order);
        StartManager();
        const std::string name = order;
        GameObject* go = NewGameObjectWithTransform("Speaker");
        const std::vector<int16_t> constant(88200, 16384);
        AudioSource* source =
            MakeSource(MakeClip(audiofixtures::Wav(constant, 1, 44100), 0, FMOD_SOUND_TYPE_WAV, true), go);
        AudioLowPassFilter* lowPass = name == "filter first" ? AddLinearLowPass(go) : nullptr;
        go->AddComponentInternal(static_cast<Component*>(Object::Produce(ClassID(Rigidbody))));
        if (name == "body first")
            lowPass = AddLinearLowPass(go);
        GameObject* ear = NewGameObjectWithTransform("Ear");
        ear->GetTransformPtr()->SetPosition(Vector3f(source->GetMaxDistance() / 2.0f, 0, 0));
        AddTo<AudioListener>(ear);
        source->Play();
        // These frames let the source settle on the components it has found. A filter added
        // afterwards is then a real change to a playing source.
        for (int i = 0; i < 3; ++i)
            manager->Update(), manager->FixedUpdate();
        if (lowPass == nullptr)
            lowPass = AddLinearLowPass(go);
        // The listener moves from half to a quarter of the range, so in each order the cut-off
        // must be worked out afresh: 22000 - 21990 * 0.25 = 16502.5. A value left from the earlier
        // frames would be 11005.
        ear->GetTransformPtr()->SetPosition(Vector3f(source->GetMaxDistance() / 4.0f, 0, 0));
        manager->Update();
        manager->FixedUpdate();
        // The source is expected in the fixed update mode here, which is why the loop and the
        // final step call FixedUpdate as well as Update.
        ASSERT_EQ(AudioSource::kUpdateModeFixed, source->GetUpdateMode());
        FMOD_VECTOR velocity{};
        ASSERT_EQ(FMOD_OK, source->GetChannel()->get3DAttributes(nullptr, &velocity));
        EXPECT_EQ(3.0f, velocity.x) << "the body's velocity";
        EXPECT_NEAR(22000.0f - 21990.0f * 0.25f, lowPass->m_CutoffFrequency, 1e-2);
        StopManager();
        // Removes the speaker and the ear, so that the next order starts with one source and one
        // listener.
        DestroyAllGameObjectsAndComponents();
    }
    // The recording object lives on this function's stack, so the earlier interface has to be put
    // back before it goes away.
    SetIPhysics(previous);
}

// A 3D impulse inside a preset-7 zone leaves a tail; with BypassReverbZones nothing follows it.
TEST_F(AudioFxTest, ASourceInsideAZoneLeavesATailUnlessItBypassesTheZones)
{
    // Both runs have the same zone, listener and clip and differ in the bypass flag alone, so any
    // difference in the tail comes from that flag.
    for (bool bypass : {false, true})
    {
        SCOPED_TRACE(bypass ? "bypassing" : "in the zone");
        const std::string wav = testfolders::TestPath("zone.wav");
        StartManager(wav);
        // One full-scale sample followed by 4095 zeros: whatever sounds after the first frame was
        // added by the mix and is not part of the clip.
        std::vector<int16_t> impulse(4096, 0);
        impulse[0] = 32767;
        AudioSource* source = MakeSource(MakeClip(audiofixtures::Wav(impulse, 1, 44100), 0, FMOD_SOUND_TYPE_WAV, true));
        source->SetBypassReverbZones(bypass);
        AudioReverbZone* zone = AddTo<AudioReverbZone>(NewGameObjectWithTransform("Hall"));
        zone->m_ReverbPreset = 7;
        zone->AwakeFromLoad(kDefaultAwakeFromLoad);
        AddTo<AudioListener>(NewGameObjectWithTransform("Ear"));
        source->Play();
        for (int i = 0; i < 4; ++i)
            manager->Update();
        // The manager is stopped before the file is read, so that the output is finished by then.
        StopManager();
        const std::vector<float> out = ReadKitWav(wav);
        // The output holds interleaved stereo samples, so 4096 frames are 8192 values.
        ASSERT_GE(out.size(), size_t(2 * 4096));
        // Everything after the frame that holds the impulse.
        size_t first = 0;
        // Moves one stereo frame, or two values, at a time until either channel is not zero. The
        // test of first + 1 keeps the pair inside the vector.
        while (first + 1 < out.size() && out[first] == 0.0f && out[first + 1] == 0.0f)
            first += 2;
        first -= first % 2;
        double tail = 0.0;
        // Starting at first + 2 skips both channels of the impulse's frame. The dry sound fills
        // just that frame, so the bypassing run can expect a sum of exactly 0.
        for (size_t i = first + 2; i < out.size(); ++i)
            tail += std::fabs(out[i]);
        if (bypass)
            EXPECT_EQ(0.0, tail);
        else
            EXPECT_GT(tail, 0.01);
    }
}
} // namespace
