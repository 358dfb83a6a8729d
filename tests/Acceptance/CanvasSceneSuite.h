#pragma once
// The test fixture of the acceptance suites on canvas scenes: the suite writes its fixture scenes
// with its writer and starts one player; each test loads a scene of the folder, takes its canvas
// and puts the pixel camera behind it; a failed test leaves its frame as a PNG file in the test
// folder, named with the suite's prefix; every test removes its canvas again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/Acceptance/FixtureScenes.h" // the fixture folder, written before the launch
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/UIGraphicsEngineSide.h"

namespace accept
{
// Scenes names the writer program (kWriter) and the prefix of failed tests' frames (kFramePrefix).
template <class Scenes> class CanvasSceneSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_Launched = WriteFixturesAndLaunch(Scenes::kWriter); }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the fixtures were not written or the player did not start"; }
    void TearDown() override
    {
        if (HasFailure())
            uigraphicsaccept::SaveFrame(::testing::TempDir() + Scenes::kFramePrefix +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
        uigraphicsaccept::RemoveCanvas();
        RunPasses(1);
    }
    static void Load(const char* scene)
    {
        LoadScene((std::filesystem::path(SuiteFixtureFolder()) / scene).string());
        std::string error;
        ASSERT_TRUE(uigraphicsaccept::UseLoadedCanvas(error)) << error;
    }
    static inline bool s_Launched = false;
};
} // namespace accept
