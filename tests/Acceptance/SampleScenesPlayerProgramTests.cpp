// The sample scenes in the player program itself: each sample's build (make-play-data --sample
// NAME) run briefly on the virtual clock through the player's own start-up, its frames read back.
// A frame a person recognises is more than one flat colour: several colours over many pixels
// each; a sample moves, so its frames a second apart differ. The data generator's list names every
// sample, and an unknown name is refused with the names.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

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
