// The sample scenes in the player program itself: each sample's build (make-play-data --sample
// NAME) run briefly on the virtual clock through the player's own start-up, its frames read back.
// A frame a person recognises is more than one flat colour: several colours over many pixels
// each; a sample moves, so its frames a second apart differ. The data generator's list names every
// sample, and an unknown name is refused with the names.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/Support/ReadPNG.h"
#include "tests/Support/TestFolders.h"
#include "tools/content/SampleScenes.h"

namespace
{
// Frames run per sample: a second and a half, the first frames of its start left behind.
constexpr int kFrames = 90;
// A colour counts when it covers at least this many pixels (an edge's blend does not).
constexpr int kColourPixels = 50;

// The colours of the frame covering at least kColourPixels pixels each.
int ColoursOver(const PNGPixels& frame)
{
    std::map<uint32_t, int> counts;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
        {
            const uint8_t* p = frame.at(x, y);
            ++counts[(uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]];
        }
    int colours = 0;
    for (const auto& [colour, count] : counts)
        colours += count >= kColourPixels ? 1 : 0;
    return colours;
}

// The pixels within 2 of that colour in every channel.
int PixelsNear(const PNGPixels& frame, const std::array<int, 3>& colour)
{
    int near = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
        {
            const uint8_t* p = frame.at(x, y);
            near +=
                std::abs(p[0] - colour[0]) <= 2 && std::abs(p[1] - colour[1]) <= 2 && std::abs(p[2] - colour[2]) <= 2
                    ? 1
                    : 0;
        }
    return near;
}

// The pixels a person would see through: the screen's layer is opaque, so none should be.
int SeeThroughPixels(const PNGPixels& frame)
{
    int seeThrough = 0;
    if (frame.channels == 4)
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                seeThrough += frame.at(x, y)[3] != 255 ? 1 : 0;
    return seeThrough;
}

// Colours that only the sample's area makes, each to be seen over kColourPixels pixels.
const std::map<std::string, std::vector<std::array<int, 3>>>& ColoursOfTheArea()
{
    static const std::map<std::string, std::vector<std::array<int, 3>>> colours = {
        // The floor lit, and at a fifth of it where the box's shadow falls (strength 0.8).
        {"shadows", {{210, 210, 200}, {42, 42, 40}}},
    };
    return colours;
}

// Whether the pixels of that colour lie above the frame's middle (their rows' centre); false too
// when there are none.
bool ColourAboveTheMiddle(const PNGPixels& frame, const std::array<int, 3>& colour)
{
    long long rows = 0, count = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
        {
            const uint8_t* p = frame.at(x, y);
            if (p[0] == colour[0] && p[1] == colour[1] && p[2] == colour[2])
                rows += y, ++count;
        }
    return count > 0 && rows / count < frame.height / 2;
}

// A colour the sample's area moves from one half of the frame to the other: below the middle in
// the early frame, above it in the late one.
const std::map<std::string, std::array<int, 3>>& ColoursRisingOverTheSecond()
{
    static const std::map<std::string, std::array<int, 3>> colours = {
        // The animator's box: on the bottom track in its first state, on the top one in the second.
        {"animator", {250, 140, 30}},
    };
    return colours;
}

int ChangedPixels(const PNGPixels& a, const PNGPixels& b)
{
    if (a.width != b.width || a.height != b.height)
        return -1;
    int changed = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
        {
            const uint8_t* p = a.at(x, y);
            const uint8_t* q = b.at(x, y);
            changed += (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) ? 1 : 0;
        }
    return changed;
}

std::string Frame(const std::string& folder, int n)
{
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06d.png", n);
    return folder + name;
}

// The command's standard output and its exit status.
std::pair<std::string, int> Output(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {"", -1};
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        out += buffer;
    const int status = pclose(pipe);
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

class SampleInThePlayer : public ::testing::TestWithParam<std::string>
{
};

TEST_P(SampleInThePlayer, ItsFramesShowSeveralColoursAndMove)
{
    const std::string& name = GetParam();
    const std::string bundle = testfolders::TestPath("bundle-" + name);
    const std::string frames = testfolders::TestPath("frames-" + name);
    ASSERT_EQ(0, std::system((std::string(KESTO_MAKE_PLAY_DATA) + " --sample " + name + " " + bundle + " > " + bundle +
                              ".log 2>&1")
                                 .c_str()))
        << "make-play-data --sample " << name << "; log: " << bundle << ".log";
    const std::string command = "cd " + bundle + " && " + KESTO_PLAYER + " --virtual-clock --frames " +
                                std::to_string(kFrames) + " --frame-dir " + frames + " > " + frames + ".log 2>&1";
    ASSERT_EQ(0, std::system(command.c_str())) << command;

    const PNGPixels early = ReadPNGFile(Frame(frames, kFrames - 60));
    const PNGPixels late = ReadPNGFile(Frame(frames, kFrames));
    ASSERT_GT(early.width, 0) << Frame(frames, kFrames - 60);
    ASSERT_GT(late.width, 0) << Frame(frames, kFrames);
    EXPECT_GE(ColoursOver(early), 3) << "more than a flat ground: " << Frame(frames, kFrames - 60);
    EXPECT_GE(ColoursOver(late), 3) << "more than a flat ground: " << Frame(frames, kFrames);
    EXPECT_GT(ChangedPixels(early, late), kColourPixels) << "something moved over the second";
    EXPECT_EQ(0, SeeThroughPixels(late)) << "the screen shows every pixel whole: " << Frame(frames, kFrames);
    if (const auto rising = ColoursRisingOverTheSecond().find(name); rising != ColoursRisingOverTheSecond().end())
    {
        EXPECT_FALSE(ColourAboveTheMiddle(early, rising->second))
            << "below the middle: " << Frame(frames, kFrames - 60);
        EXPECT_TRUE(ColourAboveTheMiddle(late, rising->second)) << "above the middle: " << Frame(frames, kFrames);
    }
    const auto area = ColoursOfTheArea().find(name);
    const std::vector<std::array<int, 3>> seen =
        area != ColoursOfTheArea().end() ? area->second : std::vector<std::array<int, 3>>{};
    for (const std::array<int, 3>& colour : seen)
    {
        EXPECT_GE(PixelsNear(early, colour), kColourPixels)
            << "(" << colour[0] << ", " << colour[1] << ", " << colour[2] << ") in " << Frame(frames, kFrames - 60);
        EXPECT_GE(PixelsNear(late, colour), kColourPixels)
            << "(" << colour[0] << ", " << colour[1] << ", " << colour[2] << ") in " << Frame(frames, kFrames);
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleInThePlayer, ::testing::ValuesIn(content::SampleSceneNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(SampleList, NamesEverySampleAndAnUnknownNameIsRefusedWithTheNames)
{
    const auto [list, listed] = Output(std::string(KESTO_MAKE_PLAY_DATA) + " --sample list");
    EXPECT_EQ(listed, 0);
    const auto [refusal, refused] = Output(std::string(KESTO_MAKE_PLAY_DATA) + " --sample no-such-sample " +
                                           testfolders::TestPath("unknown") + " 2>&1");
    EXPECT_EQ(refused, 2);
    EXPECT_NE(refusal.find("no sample no-such-sample"), std::string::npos) << refusal;
    for (const content::SampleScene& sample : content::SampleScenes())
    {
        EXPECT_NE(list.find(std::string(sample.name) + " "), std::string::npos) << sample.name;
        EXPECT_NE(list.find(sample.area), std::string::npos) << sample.area;
        EXPECT_NE(refusal.find(std::string(" ") + sample.name), std::string::npos) << sample.name;
    }
}
} // namespace
