// The battle atlas maker in the running player on the game's build: two teams of eleven cards and
// two reward cards, whose pictures are stored as picture bundles, make one 1024 x 1024 ARGB32
// atlas; the pixel at the centre of each sprite record has the colour of that record's picture
// (the illustration's own colour, the thumbnail's square of the thumbnail atlas), the thumbnail
// manager hands the atlas out as its battle atlas and the callback ran once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "tests/Acceptance/BattleAtlasEngineSide.h"
#include "tests/Acceptance/GameBuildSuite.h"

namespace
{
namespace aa = atlasaccept;
// A channel this close counts as the same.
constexpr int kTolerance = 6;

bool Near(const aa::Pixel& a, const aa::Pixel& b)
{
    return a.r >= 0 && std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
           std::abs(a.b - b.b) <= kTolerance;
}
std::string Text(const aa::Pixel& p)
{
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

class BattleAtlasInThePlayer : public GameBuildSuite
{
protected:
    // The splash over and the patch scene waiting at its download prompt: no level load (which
    // unloads unused assets and lets the level's data-table manager take the rows' lookups) comes
    // while the atlas is made.
    static void SetUpTestSuite()
    {
        LaunchGameBuild();
        s_Launched = s_Launched && accept::RunPassesUntil([] { return accept::LevelIndex() == 1; });
    }
    static void TearDownTestSuite() { StopContentServer(); }
    void TearDown() override
    {
        EXPECT_EQ(1, accept::LevelIndex()) << "the level changed while the atlas was made";
        aa::RemoveMaker();
    }
};

TEST_F(BattleAtlasInThePlayer, TwoTeamsAndTwoRewardsMakeOneAtlasWhoseRecordsShowTheirPictures)
{
    ASSERT_TRUE(accept::RunPasses(2));
    std::string error;
    // Characters 1..22 on the teams, 23 and 24 the rewards.
    ASSERT_TRUE(aa::BuildMaker(24, error)) << error;
    aa::StartMake(11, {23, 24});
    ASSERT_TRUE(accept::RunPassesUntil([] { return aa::Completed(); }, 60.0)) << "the atlas was never made";
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ(aa::CallbackCalls(), 1);
    EXPECT_TRUE(aa::AtlasIsTheManagers());
    EXPECT_EQ(aa::AtlasWidth(), 1024);
    EXPECT_EQ(aa::AtlasHeight(), 1024);
    EXPECT_TRUE(aa::AtlasIsARGB32());
    // 22 pictures in batches of six: a full batch at its render, never more.
    EXPECT_EQ(aa::MaxIllustrationTexturesAlive(), 6);

    // 24 thumbnails and 22 illustrations, each once.
    const std::vector<aa::Record> records = aa::Records();
    std::set<std::string> names;
    int thumbnails = 0;
    for (const aa::Record& r : records)
    {
        names.insert(r.name);
        thumbnails += r.name.find("_CI,") != std::string::npos ? 1 : 0;
        EXPECT_TRUE(Near(r.shown, r.expected))
            << r.name << ": " << Text(r.shown) << " where its picture is " << Text(r.expected);
    }
    EXPECT_EQ(names.size(), records.size());
    EXPECT_EQ(thumbnails, 24);
    EXPECT_EQ(records.size(), 46u);
}

// The maker as the loading level gives it (its widget lists empty until its first build) gathers
// its widgets; two team cards' pictures never arrive: the atlas is made all the same, each record
// drawn with its own picture and the missing ones left out.
TEST_F(BattleAtlasInThePlayer, AMakerFromALevelWithTwoPicturesMissingDrawsTheRestAtTheirRecords)
{
    ASSERT_TRUE(accept::RunPasses(2));
    std::string error;
    ASSERT_TRUE(aa::BuildMaker(24, error)) << error;
    aa::AsReadFromALevelWithout({4, 15});
    aa::StartMake(11, {23, 24});
    ASSERT_TRUE(accept::RunPassesUntil([] { return aa::Completed(); }, 60.0)) << "the atlas was never made";
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ(aa::CallbackCalls(), 1);
    EXPECT_TRUE(aa::AtlasIsTheManagers());
    std::set<std::string> names;
    int thumbnails = 0;
    for (const aa::Record& r : aa::Records())
    {
        names.insert(r.name);
        thumbnails += r.name.find("_CI,") != std::string::npos ? 1 : 0;
        EXPECT_TRUE(Near(r.shown, r.expected))
            << r.name << ": " << Text(r.shown) << " where its picture is " << Text(r.expected);
    }
    EXPECT_EQ(thumbnails, 24);
    EXPECT_EQ(names.size(), 44u) << "24 thumbnails and the 20 pictures that arrived";
    EXPECT_EQ(names.count("4_CS") + names.count("15_CS"), 0u);
}
} // namespace
