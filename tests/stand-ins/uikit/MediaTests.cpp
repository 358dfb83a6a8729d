// The stand-in's media files (which texts are movies, their frames and colours), media times,
// and the movie player's end on the clock.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "stand-ins/uikit/CoreVideo.h"
#include "stand-ins/uikit/MediaAssets.h"
#include "stand-ins/uikit/MediaPlayer.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Support/TestFolders.h"

namespace
{
TEST(MediaFiles, OnlyWellFormedMoviesLoad)
{
    struct Case
    {
        const char* name;
        const char* text;
        bool loads;
    };
    const Case cases[] = {
        {"complete", R"({"width": 4, "height": 2, "rate": 10, "duration": 1.5, "frames": [[1, 2, 3, 4]]})", true},
        {"rate defaults", R"({"width": 4, "height": 2, "duration": 0, "frames": [[1, 2, 3, 4]]})", true},
        {"not JSON", "movie bytes", false},
        {"an array", "[1, 2]", false},
        {"no width", R"({"height": 2, "duration": 1, "frames": [[1, 2, 3, 4]]})", false},
        {"zero height", R"({"width": 4, "height": 0, "duration": 1, "frames": [[1, 2, 3, 4]]})", false},
        {"huge width", R"({"width": 100000, "height": 2, "duration": 1, "frames": [[1, 2, 3, 4]]})", false},
        {"negative rate", R"({"width": 4, "height": 2, "rate": -1, "duration": 1, "frames": [[1, 2, 3, 4]]})", false},
        {"negative duration", R"({"width": 4, "height": 2, "duration": -1, "frames": [[1, 2, 3, 4]]})", false},
        {"no colours", R"({"width": 4, "height": 2, "duration": 1, "frames": []})", false},
        {"short colour", R"({"width": 4, "height": 2, "duration": 1, "frames": [[1, 2, 3]]})", false},
        {"channel over 255", R"({"width": 4, "height": 2, "duration": 1, "frames": [[1, 2, 3, 256]]})", false},
        {"text channel", R"({"width": 4, "height": 2, "duration": 1, "frames": [[1, 2, 3, "a"]]})", false},
    };
    for (const Case& c : cases)
    {
        const std::string path = testfolders::TestPath("movie.json");
        std::ofstream(path, std::ios::trunc) << c.text;
        EXPECT_EQ(c.loads, uikit::LoadMediaAsset(path).has_value()) << c.name;
    }
    EXPECT_FALSE(uikit::LoadMediaAsset(testfolders::TestPath("missing.json")).has_value());
}

TEST(MediaFiles, FramesShareTheDurationAmongTheirColours)
{
    uikit::MediaAsset movie;
    movie.width = movie.height = 1;
    movie.rate = 10;
    movie.duration = 0.95;
    movie.colours = {{255, 0, 0, 255}, {0, 0, 255, 255}};
    EXPECT_EQ(10, movie.FrameCount()) << "0.95 s at 10 frames a second, rounded up";
    EXPECT_EQ(255, movie.ColourOfFrame(0)[0]);
    EXPECT_EQ(255, movie.ColourOfFrame(4)[0]);
    EXPECT_EQ(255, movie.ColourOfFrame(5)[2]);
    EXPECT_EQ(255, movie.ColourOfFrame(99)[2]) << "past the end: the last colour";
    movie.duration = 0;
    EXPECT_EQ(0, movie.FrameCount());

    // A written file reads back the same.
    const std::string path = testfolders::TestPath("written.json");
    movie.duration = 2;
    ASSERT_TRUE(uikit::WriteMediaAsset(path, movie));
    const std::optional<uikit::MediaAsset> read = uikit::LoadMediaAsset(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(2.0, read->duration);
    EXPECT_EQ(2u, read->colours.size());
    EXPECT_EQ("/a/b.mp4", uikit::FileURLPath("file:///a/b.mp4"));
    EXPECT_EQ("", uikit::FileURLPath("http://a/b.mp4"));
}

TEST(MediaTimes, CompareWithoutRounding)
{
    EXPECT_EQ(0, CMTimeCompare(CMTimeMake(1, 30), CMTimeMake(1000, 30000)));
    EXPECT_EQ(-1, CMTimeCompare(CMTimeMake(1, 3), CMTimeMake(333334, 1000000)));
    EXPECT_EQ(1, CMTimeCompare(CMTimeMake(2, 1), CMTimeMake(1999, 1000)));
    EXPECT_EQ(-1, CMTimeCompare(CMTime(), CMTimeMake(0, 1))) << "an invalid time sorts first";
    EXPECT_DOUBLE_EQ(0.5, CMTimeGetSeconds(CMTimeMake(300, 600)));
    EXPECT_EQ(0.0, CMTimeGetSeconds(CMTimeMake(5, 0)));
}

TEST(MoviePlayer, AFilePlaysItsDurationAndPausingHoldsTheRest)
{
    uikit::ResetShell();
    uikit::MediaAsset movie;
    movie.width = movie.height = 2;
    movie.duration = 2;
    movie.colours = {{0, 0, 0, 255}};
    const std::string path = testfolders::TestPath("two.mp4");
    uikit::WriteMediaAsset(path, movie);
    MPMoviePlayerController player("file://" + path);
    int finished = 0;
    int64_t reason = -1;
    NSNotificationCenter::defaultCenter().addObserver(
        &finished, MPMoviePlayerPlaybackDidFinishNotification, &player, [&](const NSNotification& note) {
            ++finished;
            reason = std::any_cast<int64_t>(note.userInfo.at(MPMoviePlayerPlaybackDidFinishReasonUserInfoKey));
        });
    player.play();
    uikit::RunFor(1.0);
    player.pause();
    uikit::RunFor(5.0);
    EXPECT_EQ(0, finished) << "a paused movie does not end";
    EXPECT_NEAR(1.0, player.currentPlaybackTime(), 1e-6);
    player.play();
    uikit::RunFor(0.9);
    EXPECT_EQ(0, finished);
    uikit::RunFor(0.2);
    EXPECT_EQ(1, finished);
    EXPECT_EQ(0, reason);

    MPMoviePlayerController broken("file://" + testfolders::TestPath("none.mp4"));
    NSNotificationCenter::defaultCenter().addObserver(
        &broken, MPMoviePlayerPlaybackDidFinishNotification, &broken, [&](const NSNotification& note) {
            reason = std::any_cast<int64_t>(note.userInfo.at(MPMoviePlayerPlaybackDidFinishReasonUserInfoKey));
        });
    broken.play();
    NSRunLoop::mainRunLoop().runOnce();
    EXPECT_EQ(1, reason) << "a movie that cannot be opened ends with an error on the next pass";
    uikit::ResetShell();
}
} // namespace
