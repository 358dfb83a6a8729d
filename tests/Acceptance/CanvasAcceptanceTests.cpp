// Canvas elements in the real player: rect transforms that a script builds and lays out give
// the engine's rectangles, and dimension changes reach the changed child before its parent; the
// will-render event, the vertex limit, a text generator's layout, and an event read from a scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/Acceptance/CanvasEngineSide.h"
#include "tests/Acceptance/CanvasFixtures.h"
#include "tests/Acceptance/FixtureScenes.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace
{
// Checks canvas behaviour in one launched player shared by the whole suite. The suite set-up
// starts the player and runs the rect layout once, and the first two tests only read that stored
// report. The other tests drive the player themselves, by running passes, uploading vertices,
// laying out text or loading a scene, and then compare the returned reports.
class CanvasAcceptance : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A failed assertion returns from here, so the layout never runs in a player that did not
        // start.
        ASSERT_TRUE(accept::WriteFixturesAndLaunch(KESTO_MAKE_CANVAS_FIXTURES));
        s_Report = canvasaccept::RunRectLayout();
    }
    static canvasaccept::RectLayoutReport s_Report;
};
canvasaccept::RectLayoutReport CanvasAcceptance::s_Report;

TEST_F(CanvasAcceptance, ScriptRectTransformsGiveTheEngineRectangles)
{
    ASSERT_TRUE(s_Report.built) << "a script could not add a RectTransform";
    // Position then size, with the position measured from the pivot: -50 with a size of 100 puts
    // the pivot in the middle.
    EXPECT_EQ((std::vector<float>{-50, -50, 100, 100}), s_Report.childRect);
    EXPECT_EQ((std::vector<float>{100, 50}), s_Report.childLocalPosition);
    EXPECT_FLOAT_EQ(-60.0f, s_Report.insetAnchoredX);
}

TEST_F(CanvasAcceptance, DimensionChangesReachTheChangedChildBeforeTheParent)
{
    ASSERT_TRUE(s_Report.built);
    EXPECT_EQ((std::vector<std::string>{"Child", "Parent"}), s_Report.dimensionMessages)
        << "the child anchored at a point keeps its size and hears nothing";
}
TEST_F(CanvasAcceptance, WillRenderListenersRunOncePerPassOnceInCameraRenderAndInOrderWhenForced)
{
    canvasaccept::AddWillRenderCounter();
    // Later counts are differences from this one, so calls made before it do not matter.
    const int before = canvasaccept::WillRenderCount();
    ASSERT_TRUE(accept::RunPasses(3));
    EXPECT_EQ(3, canvasaccept::WillRenderCount() - before);
    ASSERT_TRUE(canvasaccept::RenderMainCamera());
    // Three from the passes plus one from the explicit render.
    EXPECT_EQ(4, canvasaccept::WillRenderCount() - before) << "Camera.Render() prepares the canvases too";
    EXPECT_EQ((std::vector<int>{1, 2, 3}), canvasaccept::ForceUpdateOrder());
}
TEST_F(CanvasAcceptance, ARendererRefusesMoreThan65535VerticesWithTheWarning)
{
    const std::string warning = "Number of vertices set exceeds 65535, rendering of this element will be skipped";
    // The largest accepted count and the first refused one are tried as a pair, which pins the
    // limit exactly.
    const canvasaccept::VertexUpload accepted = canvasaccept::UploadVertices(65535);
    EXPECT_EQ(65535, accepted.engineVertices);
    EXPECT_EQ(-1, accept::FindLine(accept::JournalLines(), warning, 0, true));
    const canvasaccept::VertexUpload refused = canvasaccept::UploadVertices(65536);
    EXPECT_EQ(0, refused.engineVertices);
    EXPECT_EQ(0, refused.listCount);
    EXPECT_GE(accept::FindLine(accept::JournalLines(), warning, 0, true), 0);
}
TEST_F(CanvasAcceptance, TextGeneratorLaysHiOutWithTheBuiltInFontAndReusesItOnASecondPopulate)
{
    const canvasaccept::TextLayoutReport r = canvasaccept::RunTextLayout();
    ASSERT_TRUE(r.fontFound) << "the built-in \"Arial.ttf\" is missing";
    ASSERT_TRUE(r.populated);
    // Four vertices for each of the three counted characters, one more than the two letters of the
    // text.
    EXPECT_EQ(12, r.vertexCount);
    EXPECT_EQ(3, r.characterCount);
    EXPECT_EQ(1, r.lineCount);
    EXPECT_EQ(0.0f, r.firstCursorX);
    EXPECT_EQ(0.0f, r.firstCursorY) << "the line's top at the box's top";
    // The glyph lies inside its line: below the line's top, its bottom above the line's end.
    EXPECT_LT(r.firstGlyphTop, 0.0f);
    EXPECT_GT(r.firstGlyphTop, r.firstGlyphBottom);
    EXPECT_GT(r.firstGlyphBottom, -static_cast<float>(r.firstLineHeight));
    EXPECT_EQ(1, r.firstLayouts);
    EXPECT_EQ(0, r.secondLayouts) << "the same text and settings reuse the last layout";
}
TEST_F(CanvasAcceptance, AnEventReadFromASceneCallsItsPrivateBaseClassTargetNeverTheOffRecord)
{
    const canvasaccept::SceneEventReport r = canvasaccept::RunSceneEvent(
        (std::filesystem::path(accept::SuiteFixtureFolder()) / accept::kEventScene).string());
    ASSERT_TRUE(r.found) << "the scene's event holder or its event is missing";
    EXPECT_EQ((std::vector<int>{7, 7}), r.fired) << "mode Int with 7, once per Invoke";
    EXPECT_EQ(0, r.neverCalls) << "a record in state Off";
    // How many lookups the first call needs is left open; what matters is that the second needs
    // none.
    EXPECT_GT(r.firstLookups, 0) << "the first invocation looks the methods up";
    EXPECT_EQ(0, r.secondLookups) << "later invocations reuse them";
}
} // namespace
