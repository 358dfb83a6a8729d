// The avatar recorder: the ring of frames overwriting its oldest, lookup by time, recording resumed
// from a cursor moved back by playback, deep copies of the avatar memory, and the refused
// recording of a recorder without storage, as every animator keeps its own.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Animation/AvatarPlayback.h"
#include "Runtime/Animation/PlaceholderClasses.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/torvel/animation/avatar.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TorvelControllers.h"

using torvel::animation::AvatarMemory;

namespace
{
// The two refusal tests count this message in the log, so it has to agree with the text
// RecordFrame logs.
constexpr const char* kRefused = "Could not record Animator. Frame allocation has failed.";

// Records frames whose pivot weight is their number, each delta after the last.
void Record(AvatarPlayback& playback, const std::vector<float>& deltas)
{
    for (size_t i = 0; i < deltas.size(); ++i)
    {
        // The recorder is handed the address of a local that dies at the end of each pass, so
        // playing a frame back later relies on RecordFrame having copied it.
        AvatarMemory memory;
        memory.m_PivotWeight = float(i);
        playback.RecordFrame(deltas[i], &memory);
    }
}
// Returns the pivot weight of the frame played, or -1 when there is none; frame numbers start at
// 0, so -1 can't be mistaken for one.
float Played(AvatarPlayback& playback, float time, float* frameTime = nullptr)
{
    // No recorded time is negative, so a -7 coming back shows that PlayFrame left the time
    // unwritten.
    float at = -7;
    AvatarMemory* memory = playback.PlayFrame(time, at);
    if (frameTime != nullptr)
        *frameTime = at;
    return memory != nullptr ? memory->m_PivotWeight : -1;
}

TEST(AvatarRecorder, ARingOfThreeOverwritesItsOldestFrame)
{
    AvatarPlayback playback(kMemAnimation);
    playback.SetCapacity(3);
    // The first delta doesn't count: the first frame is at 0, the others at 0.1, 0.2 and 0.3. The
    // fourth finds the ring full and takes slot 0, so start moves to slot 1 and stop to slot 0.
    Record(playback, {0.1f, 0.1f, 0.1f, 0.1f});
    const std::vector<AvatarFrame>& frames = playback.GetFrames();
    ASSERT_EQ(3u, frames.size());
    EXPECT_FLOAT_EQ(0.3f, frames[0].m_Time);
    EXPECT_EQ(3.0f, frames[0].m_AvatarMemory->m_PivotWeight);
    EXPECT_FLOAT_EQ(0.1f, frames[1].m_Time);
    EXPECT_FLOAT_EQ(0.2f, frames[2].m_Time);
    EXPECT_EQ(1, playback.GetStartIndex());
    EXPECT_EQ(0, playback.GetStopIndex());
    float at = 0;
    EXPECT_EQ(1.0f, Played(playback, 0.05f, &at)) << "before the oldest frame: the oldest";
    EXPECT_FLOAT_EQ(0.1f, at);
}

TEST(AvatarRecorder, PlayFrameChoosesTheLastFrameNotAfterTheTime)
{
    // Times before the first frame give the first and times past the end give the last. Between
    // frames the earlier one wins, so 0.15 plays the frame at 0.1.
    const struct
    {
        float time;
        float frame; // the frame's number
        float frameTime;
    } cases[] = {
        {-1.0f, 0, 0.0f}, {0.0f, 0, 0.0f}, {0.15f, 1, 0.1f}, {0.2f, 2, 0.2f}, {5.0f, 2, 0.2f},
    };
    // Capacity 5 is a ring that three frames don't fill, and 0 is the unbounded list; both must
    // choose alike.
    for (int capacity : {5, 0})
        for (const auto& c : cases)
        {
            // PlayFrame moves the cursor, so each case starts with a fresh recorder.
            AvatarPlayback playback(kMemAnimation);
            playback.SetCapacity(capacity);
            Record(playback, {0.5f, 0.1f, 0.1f});
            float at = -7;
            EXPECT_EQ(c.frame, Played(playback, c.time, &at)) << capacity << " at " << c.time;
            EXPECT_FLOAT_EQ(c.frameTime, at);
            EXPECT_FLOAT_EQ(c.frameTime, playback.CursorTime());
            // Playing moves the cursor but leaves the stop time at the last recorded frame.
            EXPECT_FLOAT_EQ(0.2f, playback.StopTime());
        }
}

TEST(AvatarRecorder, RecordingAfterPlaybackContinuesFromTheCursor)
{
    for (int capacity : {4, 0})
    {
        AvatarPlayback playback(kMemAnimation);
        playback.SetCapacity(capacity);
        Record(playback, {0.1f, 0.1f, 0.1f});
        // Called only to move the cursor, so the result is dropped.
        Played(playback, 0.1f); // the cursor on the frame at 0.1
        AvatarMemory later;
        later.m_PivotWeight = 9;
        playback.RecordFrame(0.05f, &later);
        // The new delta is added to the cursor's time, 0.1 + 0.05, and not to the old stop time of
        // 0.2.
        EXPECT_FLOAT_EQ(0.15f, playback.StopTime()) << capacity;
        EXPECT_FLOAT_EQ(0.15f, playback.CursorTime());
        // The frame at 0.2 no longer lies between start and stop.
        EXPECT_EQ(9.0f, Played(playback, 1.0f)) << capacity;
        EXPECT_EQ(1.0f, Played(playback, 0.12f)) << capacity;
        if (capacity == 0)
        {
            // The frames left are those at 0, 0.1 and 0.15.
            EXPECT_EQ(3u, playback.GetFrames().size()) << "the unbounded list dropped the frame after the cursor";
        }
    }
}

TEST(AvatarRecorder, FramesAreDeepCopiesOfTheControllerMemory)
{
    torvel::memory::ChainedAllocator allocator(1 << 16);
    using namespace torvelcontrollers;
    StateMachineConstant* machine = BuildMachine(allocator, {StateSpec{1, {{Leaf(0), 0}}, {}}}, {});
    ControllerConstant* controller =
        BuildController(allocator, {machine}, {LayerSpec{}}, {{7, torvel::kFloatType, 0.5f}});
    Instance* instance = BuildInstance(allocator, *controller, {});
    AvatarPlayback playback(kMemAnimation);
    playback.SetCapacity(2);
    playback.RecordFrame(0, &instance->avatarMemory);
    // The live memory is changed only after recording, so a frame sharing it would show 3.0 and
    // 0.25 below instead of 0.5 and 1.0.
    instance->Float(7) = 3.0f;
    instance->memory->m_LayerWeights[0] = 0.25f;
    float at = 0;
    const AvatarMemory* copy = playback.PlayFrame(0, at);
    ASSERT_NE(nullptr, copy);
    ASSERT_FALSE(copy->m_ControllerMemory.IsNull());
    EXPECT_NE(instance->memory, copy->m_ControllerMemory.Get());
    EXPECT_EQ(0.5f, copy->m_ControllerMemory->m_Values->m_FloatValues[0]);
    EXPECT_EQ(1.0f, copy->m_ControllerMemory->m_LayerWeights[0]);
}

TEST(AvatarRecorder, WithoutStorageRecordingWarnsEachTimeAndPlaybackFindsNothing)
{
    AvatarPlayback playback(kMemAnimation);
    // Without storage the capacity is -1, which keeps it apart from 0, the unbounded list.
    EXPECT_EQ(-1, playback.GetCapacity());
    LogCapture log;
    Record(playback, {0.1f, 0.1f});
    EXPECT_EQ(2, LogCapture::Count(kRefused));
    EXPECT_TRUE(playback.GetFrames().empty());
    float at = 42;
    EXPECT_EQ(nullptr, playback.PlayFrame(0, at));
    // With no frame to play, the caller's time is left as it was.
    EXPECT_EQ(42.0f, at);
    EXPECT_EQ(-1.0f, playback.CursorTime());
    EXPECT_EQ(-1.0f, playback.StopTime());
}

TEST(AvatarRecorder, EveryAnimatorKeepsARecorderWithoutStorage)
{
    StartEngineClassesWithMessagesOnce();
    GameObject* go = NewGameObjectWithTransform("animated");
    auto* animator = static_cast<Animator*>(AddComponent(*go, ClassID(Animator)));
    ASSERT_NE(nullptr, animator);
    // This is a reference obtained from the animator, so it mustn't be used once the objects are
    // destroyed at the end.
    AvatarPlayback& playback = animator->GetAvatarPlayback();
    EXPECT_EQ(-1, playback.GetCapacity());
    LogCapture log;
    AvatarMemory memory;
    playback.RecordFrame(0.1f, &memory);
    EXPECT_EQ(1, LogCapture::Count(kRefused));
    EXPECT_EQ(-1.0f, playback.StopTime());
    DestroyAllGameObjectsAndComponents();
}
} // namespace
