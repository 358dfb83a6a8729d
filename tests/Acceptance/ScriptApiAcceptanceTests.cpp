// The scripting interface in the real player: a behaviour's coroutine resuming after a null
// yield, WaitForSeconds(0.5) and a finished Coroutine in the passes and phases they are due;
// objects, components, preferences and the platform from script code run by the loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScriptApiScripts.h"

namespace
{
using accept::FindLine;
using accept::PassOfLine;
using Lines = std::vector<std::string>;

std::string Dump(const Lines& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class ScriptApiAcceptance : public ::testing::Test
{
protected:
    // One player for the suite; the driver is added after the first scene's passes and its Start
    // runs in the next pass, then the player runs a second of passes.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(accept::LaunchPlayer());
        accept::PrepareTestScripts();
        ASSERT_TRUE(accept::AddScriptApiDriver());
        gAddedAfterPass = accept::PassCount();
        ASSERT_TRUE(accept::RunPasses(30));
    }
    static int gAddedAfterPass;
};
int ScriptApiAcceptance::gAddedAfterPass = 0;

// Whether the line lies between the scripts' Update and the end of the delayed calls after it.
void ExpectAfterUpdate(const Lines& lines, int index)
{
    const int pass = PassOfLine(lines, index);
    const int begin = FindLine(lines, "== pass " + std::to_string(pass));
    const int scriptUpdate = FindLine(lines, "ScriptApiDriver: Update", begin);
    EXPECT_LT(FindLine(lines, "-- before Update", begin), scriptUpdate);
    EXPECT_LT(scriptUpdate, index) << lines[index] << "\n" << Dump(lines);
    EXPECT_LT(index, FindLine(lines, "-- after Update", begin)) << lines[index] << "\n" << Dump(lines);
}

TEST_F(ScriptApiAcceptance, CoroutineResumesInTheFrameAndPhaseEachYieldGives)
{
    const Lines lines = accept::JournalLines();
    const int start = FindLine(lines, "ScriptApiDriver: Start");
    ASSERT_GE(start, 0) << Dump(lines);
    const int startPass = PassOfLine(lines, start);
    EXPECT_EQ(gAddedAfterPass + 1, startPass);
    EXPECT_EQ(start + 1, FindLine(lines, "Timeline: begins")) << "the first step runs inside StartCoroutine";
    EXPECT_EQ(start + 2, FindLine(lines, "Inner: first step"));

    // null: the next pass, after Update; the inner coroutine was scheduled first and finishes first.
    const int innerDone = FindLine(lines, "Inner: finished");
    const int afterNull = FindLine(lines, "Timeline: after null");
    ASSERT_GE(afterNull, 0) << Dump(lines);
    EXPECT_EQ(startPass + 1, PassOfLine(lines, afterNull));
    EXPECT_EQ(startPass + 1, PassOfLine(lines, innerDone));
    EXPECT_LT(innerDone, afterNull);
    ExpectAfterUpdate(lines, afterNull);

    // WaitForSeconds(0.5): the first pass whose time is at least the float 0.5 later, after Update.
    const int afterWait = FindLine(lines, "Timeline: after WaitForSeconds(0.5)");
    ASSERT_GE(afterWait, 0) << Dump(lines);
    const int waitPass = PassOfLine(lines, afterWait);
    const double due = accept::TimeOfPass(lines, startPass + 1) + static_cast<double>(0.5F);
    EXPECT_GE(accept::TimeOfPass(lines, waitPass), due) << Dump(lines);
    EXPECT_LT(accept::TimeOfPass(lines, waitPass - 1), due) << Dump(lines);
    ExpectAfterUpdate(lines, afterWait);

    // A finished Coroutine: continues at once, in the same step.
    EXPECT_EQ(afterWait + 1, FindLine(lines, "Timeline: after the finished coroutine")) << Dump(lines);
}

TEST_F(ScriptApiAcceptance, ObjectsComponentsPreferencesAndPlatformFromScriptCode)
{
    const accept::ScriptApiReport report = accept::GetScriptApiReport();
    ASSERT_TRUE(report.ran);
    EXPECT_EQ("New Game Object", report.newObjectName);
    EXPECT_TRUE(report.newObjectHasTransform);
    EXPECT_TRUE(report.addedWithEnginePrefix);
    EXPECT_TRUE(report.addedWithoutPrefix);
    EXPECT_EQ(2, report.boxColliders);
    EXPECT_EQ(7, report.getIntOnAString) << "a key holding a string answers the default";
    EXPECT_EQ(8, report.platform);
}

// The player's start-up gives script references the engine's object rules.
TEST_F(ScriptApiAcceptance, ReferencesToADestroyedBehaviourFollowTheObjectRules)
{
    const accept::ScriptApiReport report = accept::GetScriptApiReport();
    ASSERT_TRUE(report.ran);
    EXPECT_TRUE(report.destroyedEqualsNull);
    EXPECT_EQ(7, report.destroyedFieldRead);
    EXPECT_EQ(8, report.destroyedFieldWritten);
    EXPECT_TRUE(report.destroyedKeptItsId);
    EXPECT_EQ("null", report.destroyedText);
    EXPECT_EQ("System.NullReferenceException: ", report.destroyedNameRaised);
    EXPECT_TRUE(report.gameObjectTwinEqualsIt);
    EXPECT_TRUE(report.behaviourTwinEqualsNull);
}
} // namespace
