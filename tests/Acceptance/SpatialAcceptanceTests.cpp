// Spatial sound through the real player on the spatial play data (make-play-data --spatial): the
// "Emitter" at (3, 0, 0) loops a 10 kHz tone heard by the "Ear" at the origin facing +z. In the audio
// kit's WAV output the left channel is silent and the right holds a third of the tone (logarithmic
// rolloff from 1 at distance 3, fully to the right); enabling the Emitter's low-pass filter at
// 1,000 Hz drops that level by 20 dB or more, disabling it restores the level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "stand-ins/audio-kit/AudioKit.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"
#include "tests/stand-ins/audio-kit/KitWav.h"
#include "tools/playdata/SpeakerSound.h"

namespace accept
{
// The spatial acceptance needs no script classes of its own.
void RegisterTestScripts() {}
} // namespace accept

namespace
{
using audiotest::ReadKitWav;

struct Levels
{
    double leftPeak = 0.0, rightRMS = 0.0;
};

class SpatialAcceptance : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Output = testfolders::SuitePath("spatial.wav");
        audiokit::Configure(audiokit::Output::Realtime, s_Output.c_str());
        accept::DeviceOptions device;
        device.spatial = true;
        s_Launched = accept::LaunchPlayer(device);
    }
    template <class T> static T* Only()
    {
        std::vector<Object*> found;
        Object::FindObjectsOfType(T::GetClassIDStatic(), &found);
        return found.size() == 1 ? static_cast<T*>(found[0]) : nullptr;
    }
    // Runs `passes` passes and answers the levels of the frames mixed in the second half of them,
    // after any change made before has settled.
    static Levels RunAndMeasure(int passes)
    {
        const unsigned long long from = GetAudioManager().GetDSPClock();
        EXPECT_TRUE(accept::RunPasses(passes));
        const unsigned long long to = GetAudioManager().GetDSPClock();
        const std::vector<float> output = ReadKitWav(s_Output);
        Levels levels;
        const size_t first = size_t(from + (to - from) / 2), last = std::min(size_t(to), output.size() / 2);
        if (last <= first)
            return levels;
        double sum = 0.0;
        for (size_t f = first; f < last; ++f)
        {
            levels.leftPeak = std::max(levels.leftPeak, double(std::fabs(output[2 * f])));
            sum += double(output[2 * f + 1]) * double(output[2 * f + 1]);
        }
        levels.rightRMS = std::sqrt(sum / double(last - first));
        return levels;
    }
    static inline std::string s_Output;
    static inline bool s_Launched = false;
};

TEST_F(SpatialAcceptance, TheEmitterIsHeardOnTheRightAtAThirdAndItsLowPassCutsTheToneBy20dB)
{
    ASSERT_TRUE(s_Launched);
    ASSERT_NE(nullptr, Only<AudioListener>()) << "the Ear's listener";
    AudioSource* emitter = Only<AudioSource>();
    ASSERT_NE(nullptr, emitter);
    AudioLowPassFilter* lowPass = Only<AudioLowPassFilter>();
    ASSERT_NE(nullptr, lowPass);
    ASSERT_FALSE(lowPass->GetEnabled());
    EXPECT_TRUE(emitter->IsPlaying());

    // A sine of amplitude a has the RMS a / sqrt 2.
    const double third = playdata::kEmitterAmplitude / std::sqrt(2.0) / 3.0;
    const Levels open = RunAndMeasure(30);
    EXPECT_EQ(0.0, open.leftPeak) << "the left channel is silent";
    EXPECT_NEAR(third, open.rightRMS, 0.01 * third) << "the right channel holds a third of the tone";

    lowPass->SetEnabled(true);
    const Levels filtered = RunAndMeasure(30);
    EXPECT_EQ(0.0, filtered.leftPeak);
    const double drop = 20.0 * std::log10(open.rightRMS / filtered.rightRMS);
    EXPECT_GE(drop, 20.0) << "RMS " << open.rightRMS << " -> " << filtered.rightRMS;

    lowPass->SetEnabled(false);
    const Levels restored = RunAndMeasure(30);
    EXPECT_NEAR(open.rightRMS, restored.rightRMS, 0.01 * third) << "disabling restores the level";
}
} // namespace
