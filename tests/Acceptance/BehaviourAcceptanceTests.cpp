// Script behaviours in the real player: the probe of the first scene through the load and the
// first passes, its WaitForSeconds coroutine, messages that other threads send by object path,
// and coroutines that end in their first step. The suite launches one player; each test finds
// what it checks in the journal, whatever ran before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Acceptance/BehaviourScripts.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace
{
using accept::FindLine;
using accept::JournalLines;
using accept::PassOfLine;
using Lines = std::vector<std::string>;

std::string Dump(const Lines& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Each expected line is found after the one before it; answers their indices.
std::vector<int> InOrder(const Lines& lines, const std::vector<std::string>& expected)
{
    std::vector<int> found;
    int from = 0;
    for (const std::string& line : expected)
    {
        const int at = FindLine(lines, line, from);
        EXPECT_GE(at, 0) << "missing, in this order: " << line << "\n" << Dump(lines);
        if (at < 0)
            return found;
        found.push_back(at);
        from = at + 1;
    }
    return found;
}

class BehaviourAcceptance : public ::testing::Test
{
protected:
    // The player, and the driver behaviour added after the first scene's passes: its Start, run by
    // the next pass, builds Root/Child with its receiver and starts coroutines that end at once.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(accept::LaunchPlayer());
        accept::PrepareTestScripts();
        ASSERT_TRUE(accept::AddBehaviourDriver());
        s_DriverAddedAfterPass = accept::PassCount();
        ASSERT_TRUE(accept::RunPasses(1));
    }
    static int s_DriverAddedAfterPass;
};
int BehaviourAcceptance::s_DriverAddedAfterPass = 0;

TEST_F(BehaviourAcceptance, ProbeLogsItsLifecycleThroughTheLoadAndTheFirstPass)
{
    const Lines lines = JournalLines();
    const std::vector<int> at =
        InOrder(lines, {"PlayProbe: Awake", "PlayProbe: OnEnable", "== pass 1", "PlayProbe: Start",
                        "PlayProbe: FixedUpdate 1", "-- before Update", "PlayProbe: Update 1", "-- after Update",
                        "PlayProbe: LateUpdate 1", "-- after LateUpdate", "== pass 2"});
    ASSERT_EQ(11u, at.size());
    EXPECT_EQ(0, PassOfLine(lines, at[1])) << "Awake and OnEnable during the load, before any pass";
    // Start is the first delayed-call run of pass 1 (mask 4), before its time marker and the
    // fixed step.
    const int time = FindLine(lines, "-- time ", at[2], true);
    EXPECT_LT(at[3], time) << Dump(lines);
    EXPECT_LT(time, at[4]);
    EXPECT_EQ(1, PassOfLine(lines, at[4])) << "the free fixed step after the time reset belongs to the first pass";
    EXPECT_EQ(-1, FindLine(lines, "PlayProbe: Start", at[3] + 1)) << "Start runs once";
}

TEST_F(BehaviourAcceptance, WaitForSecondsResumesAfterUpdateInTheFirstPassAtLeastThatLater)
{
    ASSERT_TRUE(accept::RunPasses(10));
    const Lines lines = JournalLines();
    const int nullResume = FindLine(lines, "PlayProbe: coroutine resumed after a null yield");
    const int waitResume = FindLine(lines, "PlayProbe: coroutine resumed after WaitForSeconds(0.1)");
    ASSERT_GE(nullResume, 0) << Dump(lines);
    ASSERT_GE(waitResume, 0) << Dump(lines);

    // The null yield of Start (pass 1) resumes in pass 2, after Update.
    const int nullPass = PassOfLine(lines, nullResume);
    EXPECT_EQ(2, nullPass);
    const int waitPass = PassOfLine(lines, waitResume);
    // The wait is the float32 0.1 the script passed, counted from the time of the yielding pass.
    const double due = accept::TimeOfPass(lines, nullPass) + static_cast<double>(0.1F);
    EXPECT_GE(accept::TimeOfPass(lines, waitPass), due) << Dump(lines);
    EXPECT_LT(accept::TimeOfPass(lines, waitPass - 1), due) << "not a pass later than needed\n" << Dump(lines);
    for (int resume : {nullResume, waitResume})
    {
        const int pass = PassOfLine(lines, resume);
        const int passBegin = FindLine(lines, "== pass " + std::to_string(pass));
        // Between the scripts' Update and the end of the delayed calls that follow it.
        EXPECT_LT(FindLine(lines, "-- before Update", passBegin), resume) << Dump(lines);
        const int scriptUpdate = FindLine(lines, "PlayProbe: Update", passBegin, true);
        const int update = FindLine(lines, "-- after Update", passBegin);
        if (scriptUpdate >= 0 && scriptUpdate < update)
        {
            EXPECT_LT(scriptUpdate, resume) << Dump(lines);
        }
        EXPECT_LT(resume, update) << Dump(lines);
    }
}

TEST_F(BehaviourAcceptance, CoroutinesEndingInTheirFirstStepLeaveNoRecord)
{
    const accept::QuickStartReport report = accept::GetQuickStartReport();
    ASSERT_TRUE(report.ran) << "the driver's Start ran in the next pass\n" << Dump(JournalLines());
    EXPECT_EQ(s_DriverAddedAfterPass + 1,
              PassOfLine(JournalLines(), FindLine(JournalLines(), "BehaviourDriver: Start")));
    EXPECT_TRUE(report.enumeratorStartGaveNull);
    EXPECT_TRUE(report.nameStartGaveNull);
    EXPECT_EQ(2, report.bodiesRun);
    EXPECT_EQ(report.liveRecordsBefore, report.liveRecordsAfter);
    EXPECT_EQ(0, report.recordsInTheBehaviourList);
}

TEST_F(BehaviourAcceptance, MessagesFromAnotherThreadArriveInTheNextPass)
{
    // Root/Child with its receiver was built by the driver's Start.
    const int sentAfterPass = accept::PassCount();
    accept::SendFromThread("Root/Child", "OnMsg", "hi");
    accept::SendFromThread("Nope", "OnMsg", "lost");
    EXPECT_EQ(-1, FindLine(JournalLines(), "MessageReceiver: OnMsg(hi)")) << "nothing is delivered off the loop";
    ASSERT_TRUE(accept::RunPasses(2));
    const Lines lines = JournalLines();
    const int received = FindLine(lines, "MessageReceiver: OnMsg(hi)");
    ASSERT_GE(received, 0) << Dump(lines);
    EXPECT_EQ(sentAfterPass + 1, PassOfLine(lines, received));
    EXPECT_EQ(-1, FindLine(lines, "MessageReceiver: OnMsg(hi)", received + 1)) << "delivered once";
    const int notFound = FindLine(lines, "SendMessage: object Nope not found!");
    ASSERT_GE(notFound, 0) << Dump(lines);
    EXPECT_EQ(sentAfterPass + 1, PassOfLine(lines, notFound));
    EXPECT_EQ(-1, FindLine(lines, "MessageReceiver: OnMsg(lost)"));
}
} // namespace
