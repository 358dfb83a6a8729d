// Sound through the real player: the play data's "Speaker" (an audio source playing a 2D stereo
// 16-bit WAV clip on awake, written by make-play-data --sound) is heard in the audio kit's WAV
// output exactly, from a block boundary on; after Stop the next block is silent.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "stand-ins/audio-kit/AudioKit.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"
#include "tests/stand-ins/audio-kit/KitWav.h"
#include "tools/playdata/SpeakerSound.h"

namespace
{
using audiotest::ReadKitWav;

class AudioAcceptanceTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Output = testfolders::SuitePath("player.wav");
        audiokit::Configure(audiokit::Output::Realtime, s_Output.c_str());
        accept::DeviceOptions device;
        device.sound = true;
        s_Launched = accept::LaunchPlayer(device);
    }
    static AudioSource* Speaker()
    {
        std::vector<Object*> sources;
        Object::FindObjectsOfType(ClassID(AudioSource), &sources);
        return sources.size() == 1 ? static_cast<AudioSource*>(sources[0]) : nullptr;
    }
    static inline std::string s_Output;
    static inline bool s_Launched = false;
};

TEST_F(AudioAcceptanceTest, TheSpeakerIsHeardExactlyFromABlockBoundaryAndStopSilencesTheNextBlock)
{
    ASSERT_TRUE(s_Launched);
    ASSERT_NE(nullptr, GetAudioManagerPtr());
    AudioSource* speaker = Speaker();
    ASSERT_NE(nullptr, speaker);
    // 0.5 s of clip; a pass is a sixtieth of a second.
    ASSERT_TRUE(accept::RunPasses(45));
    const std::vector<int16_t> clip = playdata::SpeakerSamples();
    std::vector<float> output = ReadKitWav(s_Output);
    // The clip's first frame is silent (both tones start at phase 0): its second frame is the
    // first sound in the output.
    size_t firstSound = 0;
    while (firstSound < output.size() && output[firstSound] == 0.0f)
        ++firstSound;
    ASSERT_LT(firstSound, output.size()) << "nothing was heard";
    const size_t start = firstSound / 2 - 1;
    unsigned blockLength = 0;
    GetAudioManager().GetFMODSystem()->getDSPBufferSize(&blockLength, nullptr);
    EXPECT_EQ(0u, start % blockLength) << "the source starts on a block boundary";
    ASSERT_GE(output.size(), 2 * start + clip.size());
    for (size_t i = 0; i < clip.size(); ++i)
        ASSERT_EQ(float(clip[i]) / 32768.0f, output[2 * start + i]) << "sample " << i;
    for (size_t i = 2 * start + clip.size(); i < output.size(); ++i)
        ASSERT_EQ(0.0f, output[i]) << "silence after the clip, sample " << i;

    speaker->Play();
    ASSERT_TRUE(accept::RunPasses(6));
    const unsigned long long stopClock = GetAudioManager().GetDSPClock();
    speaker->Stop(true);
    ASSERT_TRUE(accept::RunPasses(6));
    output = ReadKitWav(s_Output);
    ASSERT_GT(output.size(), 2 * stopClock + 2 * blockLength);
    bool heardBeforeStop = false;
    for (size_t i = 2 * (stopClock - blockLength); i < 2 * stopClock; ++i)
        heardBeforeStop = heardBeforeStop || output[i] != 0.0f;
    EXPECT_TRUE(heardBeforeStop);
    for (size_t i = 2 * stopClock; i < output.size(); ++i)
        ASSERT_EQ(0.0f, output[i]) << "silence after Stop, sample " << i;
}
} // namespace

namespace accept
{
// The audio acceptance needs no script classes of its own.
void RegisterTestScripts() {}
} // namespace accept
