// The video player over the stand-in's media files: loading and readiness, frames read into
// textures at the player's time (and only when it moved), the end of the reader, seeking on whole
// seconds, streamed assets without frames, a second video in the same player, route changes, the
// audio mix and the reported errors.
#include <gtest/gtest.h>

#include <string>

#include "Classes/VideoPlayer.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/CVTextureCache.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/MediaPlayer.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Support/TestFolders.h"

namespace
{
// Counts the delegate's calls instead of keeping flags, so a test can tell one notice from two.
// The counts are not reset within a test: they cover every load made since the fixture was built.
struct Heard : VideoPlayerDelegate
{
    int ready = 0;
    int finished = 0;
    void onPlayerReady() override { ++ready; }
    void onPlayerDidFinishPlayingVideo() override { ++finished; }
};

// Gives a test a fresh shell, a current OpenGL ES 3 context to make textures in, and a player
// reporting to m_Heard. The steps of TearDown are ordered: the player goes first, then the frame
// count is read, then the context is dropped.
class VideoPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uikit::ResetShell();
        m_Context = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
        ASSERT_NE(nullptr, m_Context);
        EAGLContext::setCurrentContext(m_Context);
        SetVideoTextureCacheServices(VideoTextureCacheServices());
        // The flag belongs to the process, not to a player, so a value left by an earlier test
        // would reach the player made below.
        _AudioRouteWasChanged = false;
        m_Player = std::make_shared<VideoPlayer>();
        m_Player->delegate = &m_Heard;
    }
    void TearDown() override
    {
        // The fixture's reference to the player has to go before the count is read, because a live
        // player may still hold the frame it sampled last. The context is still current here, so
        // textures can be released in it.
        m_Player.reset();
        EXPECT_EQ(0, CVPixelBufferLiveCount()) << "the player releases every frame";
        // The route change test turns this on. Clearing it here rather than there also covers a
        // test that stopped early at a failed ASSERT.
        ios60orNewer = false;
        EAGLContext::setCurrentContext(nullptr);
        m_Context.reset();
        uikit::ResetShell();
    }
    // A file of `seconds` at 10 frames per second whose frames go red, green, blue in thirds.
    static std::string Movie(const char* name, double seconds, bool audio = true)
    {
        // Frames follow from duration times rate: 3.0 seconds at 10 per second make 30 frames, ten
        // of each colour. The result is a file URL, since loadVideo takes a URL and not a path.
        uikit::MediaAsset movie;
        movie.width = 8;
        movie.height = 4;
        movie.rate = 10;
        movie.duration = seconds;
        movie.audio = audio;
        movie.colours = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
        const std::string path = testfolders::TestPath(name);
        uikit::WriteMediaAsset(path, movie);
        return "file://" + path;
    }
    // Lets the asset's loading finish and its preparation and readiness run.
    static void Settle()
    {
        // Loading passes between the background queue and the main loop, so the two are served in
        // turn: the queue is drained first, then one pass of the main loop picks up what it
        // posted. Several rounds are needed because a main loop step may start further background
        // work.
        for (int i = 0; i < 4; ++i)
        {
            GlobalDispatchQueue().waitUntilAllOperationsAreFinished();
            NSRunLoop::mainRunLoop().runOnce();
        }
    }
    bool LoadReady(const std::string& url)
    {
        // True from loadVideo means that loading has begun, not that the media is usable. A
        // missing file also gets true and shows up as readyToPlay() staying false after Settle.
        if (!m_Player->loadVideo(url))
            return false;
        Settle();
        return m_Player->readyToPlay();
    }
    std::shared_ptr<EAGLContext> m_Context;
    // Declared before m_Player because the player's delegate points at it, and members are
    // destroyed in reverse order.
    Heard m_Heard;
    std::shared_ptr<VideoPlayer> m_Player;
};

TEST_F(VideoPlayerTest, AFileGetsReadyAndPlaysItsFramesIntoTexturesAtThePlayersTime)
{
    // No media is written for either URL: the answer rests on the URL itself, before anything is
    // loaded.
    EXPECT_TRUE(VideoPlayer::CanPlayToTexture("file:///a.mp4"));
    EXPECT_FALSE(VideoPlayer::CanPlayToTexture("http://example.invalid/a.mp4"));
    EXPECT_FALSE(m_Player->playToTexture()) << "not ready yet";
    EXPECT_FALSE(m_Player->loadVideo(""));
    ASSERT_TRUE(LoadReady(Movie("three.mp4", 3.0)));
    EXPECT_EQ(1, m_Heard.ready);
    EXPECT_EQ(8, m_Player->videoSize().width);
    EXPECT_DOUBLE_EQ(3.0, m_Player->durationSeconds());
    EXPECT_FALSE(m_Player->player()->allowsExternalPlayback());

    ASSERT_TRUE(m_Player->playToTexture());
    EXPECT_TRUE(m_Player->isPlaying());
    ASSERT_NE(nullptr, m_Player->videoOutput());
    EXPECT_FALSE(m_Player->videoOutput()->alwaysCopiesSampleData());

    // Half of a frame's 0.1 seconds: the player's time has left zero but still lies within the
    // first frame.
    uikit::AdvanceClock(0.05);
    const intptr_t first = m_Player->curFrameTexture();
    EXPECT_NE(0, first);
    // Kept as a baseline, so the later checks compare differences and do not depend on how many
    // samples the first read took.
    const int read = m_Player->videoOutput()->copiedCount();
    EXPECT_EQ(first, m_Player->curFrameTexture()) << "the same time answers the same texture";
    EXPECT_EQ(read, m_Player->videoOutput()->copiedCount()) << "and reads no sample";

    // A second later the reader has moved on by ten frames.
    uikit::AdvanceClock(1.0);
    // The time went from 0.05 to 1.05 seconds, which at 10 frames per second is ten more samples.
    // The ones passed over are read too, as the reader moves forward sample by sample.
    EXPECT_NE(0, m_Player->curFrameTexture());
    EXPECT_EQ(read + 10, m_Player->videoOutput()->copiedCount());

    // Past the last frame the reader runs out: no texture, the sampling's texture dropped.
    uikit::AdvanceClock(1.0);
    // At 2.05 seconds the 3 second movie still has frames; the next step, to 3.55, goes past its
    // end.
    EXPECT_NE(0, m_Player->curFrameTexture());
    uikit::AdvanceClock(1.5);
    EXPECT_EQ(0, m_Player->curFrameTexture());
    EXPECT_EQ(nullptr, m_Player->videoSampling().cvTextureCacheTexture);
    // One pass of the main loop comes before the count is checked, so that a notice queued there
    // has been delivered.
    NSRunLoop::mainRunLoop().runOnce();
    EXPECT_EQ(1, m_Heard.finished) << "the delegate hears of the end";

    // Unloading empties the player but leaves the object usable for questions: size, duration and
    // texture answer zero, and the inner player is null.
    m_Player->unloadPlayer();
    EXPECT_FALSE(m_Player->readyToPlay());
    EXPECT_EQ(0, m_Player->videoSize().width);
    EXPECT_EQ(0.0, m_Player->durationSeconds());
    EXPECT_EQ(nullptr, m_Player->player());
    EXPECT_EQ(0, m_Player->curFrameTexture());
}

TEST_F(VideoPlayerTest, SeekingTakesWholeSecondsAndMovesBothTimestamps)
{
    ASSERT_TRUE(LoadReady(Movie("seek.mp4", 5.0)));
    // The conversion cuts the fraction off and does not round: 2.7 becomes 2, 0.4 becomes 0 and
    // 4.99 becomes 4, not 5. The second value also makes the player go backwards.
    for (const float seconds : {2.7F, 0.4F, 4.99F})
    {
        m_Player->seekTo(seconds);
        EXPECT_EQ(0, CMTimeCompare(CMTimeMake(int64_t(seconds), 1), m_Player->player()->currentTime())) << seconds;
    }
    // The last seek left the player at 4 seconds, so reaching zero shows that rewind really moved
    // it.
    m_Player->rewind();
    EXPECT_EQ(0, CMTimeCompare(kCMTimeZero(), m_Player->player()->currentTime()));
}

TEST_F(VideoPlayerTest, AStreamedAssetPlaysWithoutFrames)
{
    uikit::MediaAsset stream;
    stream.width = 16;
    stream.height = 16;
    stream.duration = 10;
    stream.colours = {{1, 2, 3, 255}};
    uikit::RegisterStreamedMedia("http://example.invalid/live.mp4", stream);
    ASSERT_TRUE(LoadReady("http://example.invalid/live.mp4"));
    // Captured around this one call because the printed text is compared whole. The refused reader
    // costs the frames, not the playback: the call still answers true and the player runs.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(m_Player->playToTexture());
    EXPECT_EQ("[prepareReader]Error: non-file url. no video to texture.\n", testing::internal::GetCapturedStdout());
    EXPECT_TRUE(m_Player->isPlaying());
    uikit::AdvanceClock(0.5);
    EXPECT_EQ(0, m_Player->curFrameTexture());

    // A view player takes the player into its layer.
    auto view = std::make_shared<VideoPlayerView>();
    EXPECT_TRUE(m_Player->playToView(view.get()));
    EXPECT_EQ(m_Player->player(), view->player());
}

TEST_F(VideoPlayerTest, ASecondVideoBecomesThePlayersCurrentItem)
{
    ASSERT_TRUE(LoadReady(Movie("first.mp4", 2.0)));
    // Both pointers are borrowed and serve for comparison only; the first item may be gone once
    // the second video is loaded.
    AVPlayer* player = m_Player->player();
    AVPlayerItem* firstItem = m_Player->playerItem();
    ASSERT_TRUE(m_Player->loadVideo(Movie("second.mp4", 4.0)));
    Settle();
    EXPECT_EQ(player, m_Player->player()) << "the same player";
    EXPECT_NE(firstItem, m_Player->playerItem());
    EXPECT_EQ(m_Player->playerItem(), m_Player->player()->currentItem());
    // The first video lasts 2 seconds, so 4.0 can come only from the new item.
    EXPECT_DOUBLE_EQ(4.0, m_Player->durationSeconds());
}

TEST_F(VideoPlayerTest, ARouteChangeThatPausedResumesOnceAndALaterPauseHolds)
{
    ios60orNewer = true;
    ASSERT_TRUE(LoadReady(Movie("route.mp4", 5.0)));
    EXPECT_TRUE(AVAudioSession::sharedInstance().isActive());
    ASSERT_TRUE(m_Player->playToTexture());
    uikit::AdvanceClock(0.2);
    m_Player->curFrameTexture();
    uikit::SimulateAudioRouteChange(); // the platform pauses the player
    EXPECT_FALSE(m_Player->isPlaying());
    EXPECT_TRUE(_AudioRouteWasChanged);
    // Asking for a frame is what resumes playback: the call finds the flag set, starts the player
    // again and clears the flag. The texture it returns does not matter here.
    m_Player->curFrameTexture();
    EXPECT_TRUE(m_Player->isPlaying()) << "playback goes on";
    EXPECT_FALSE(_AudioRouteWasChanged);
    // With the flag cleared above, the next frame request has no route change to answer for and
    // leaves this pause alone.
    m_Player->pause();
    uikit::AdvanceClock(0.2);
    m_Player->curFrameTexture();
    EXPECT_FALSE(m_Player->isPlaying()) << "a pause of the player's own holds";
    m_Player->resume();
    EXPECT_TRUE(m_Player->isPlaying());
}

TEST_F(VideoPlayerTest, TheAudioMixSetsEveryAudioTrack)
{
    EXPECT_FALSE(m_Player->setAudioVolume(0.5F)) << "not ready";
    ASSERT_TRUE(LoadReady(Movie("mix.mp4", 1.0)));
    ASSERT_TRUE(m_Player->setAudioVolume(0.25F));
    ASSERT_TRUE(m_Player->playerItem()->audioMix().has_value());
    const AVAudioMix& mix = *m_Player->playerItem()->audioMix();
    // Movie writes an audio track by default, hence one set of parameters. The volume applies from
    // time zero, so no part of the item plays at the old level. 0.25 is exact in binary, which
    // lets it be compared with plain equality.
    ASSERT_EQ(1u, mix.inputParameters.size());
    EXPECT_EQ(0.25F, mix.inputParameters[0].volume);
    EXPECT_EQ(0, CMTimeCompare(kCMTimeZero(), mix.inputParameters[0].at));
}

TEST_F(VideoPlayerTest, FailuresArePrintedWithTheirCategory)
{
    struct Case
    {
        const char* name;
        std::string url;
        const char* printed;
    };
    // The text after the category is a description and a reason, each ended by a line break. The
    // stream's failure has an empty reason, so two breaks follow each other.
    const Case cases[] = {
        {"missing file", "file://" + testfolders::TestPath("missing.mp4"),
         "[prepareAsset]Error: Cannot Open\nThis media may be damaged.\n"},
        {"unknown stream", "http://example.invalid/none.mp4",
         "[prepareAsset]Error: Could not connect to the server.\n\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new player per case keeps a failed load from affecting the next case, and leaves the
        // fixture's player unused for the refused reader below.
        auto player = std::make_shared<VideoPlayer>();
        testing::internal::CaptureStdout();
        ASSERT_TRUE(player->loadVideo(c.url));
        Settle();
        EXPECT_EQ(c.printed, testing::internal::GetCapturedStdout());
        EXPECT_FALSE(player->readyToPlay());
    }
    ASSERT_TRUE(LoadReady(Movie("refused.mp4", 1.0)));
    // Set after the item is ready, so that loading succeeds and the failure falls in preparing the
    // reader. As with a stream, playToTexture still answers true and there is no texture.
    uikit::SetReaderRefusesOutputs(true);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(m_Player->playToTexture());
    EXPECT_EQ("[prepareReader]Error: canAddOutput returned false\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ(0, m_Player->curFrameTexture());
}
} // namespace
