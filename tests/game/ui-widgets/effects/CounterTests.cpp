// The number counters on a label, stepped by hand in the fixed step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui-widgets/effects/NumberCounters.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"
#include "zunda/UILabel.h"

namespace
{
using Lines = std::vector<std::string>;

// Null stays null instead of becoming an empty string, so a test can pass a missing prefix or
// suffix as a case of its own.
brask::String* S(const char* s)
{
    return s == nullptr ? nullptr : brask::String::New(s);
}

// Shared helpers for running a counter placed on the same object as its label. The label outlives
// the counter, so its text can still be read after the run.
class Counters : public effectstest::EffectsWorld
{
protected:
    zunda::UILabel* NewLabel() { return NewObject("label")->AddComponent<zunda::UILabel>(); }
    static std::string Text(zunda::UILabel* label) { return label->get_text()->ToUTF8(); }
    // The number of fixed steps whose float sum reaches `total` (or passes it when `strict`).
    static int StepsToEnd(float total, bool strict)
    {
        // Adds up floats step by step because rounding can make the sum reach a total one step
        // sooner or later than a division would say. With `strict`, a sum that exactly equals the
        // total needs one more step. The loop body runs first, so even a total of 0 gives 1.
        float t = 0.0f;
        int steps = 0;
        do
        {
            t += FixedStep();
            ++steps;
        } while (strict ? !(total < t) : !(total <= t));
        return steps;
    }
    // Steps `counter` until it is gone, gathering the label's text after each step.
    template <typename T> Lines RunToEnd(T* counter, zunda::UILabel* label)
    {
        Lines shown;
        for (int i = 0; i < 10000 && brask::IsAlive(counter); ++i)
        {
            // The text is read between the step and the end of the frame, so the text of the
            // ending step is the last entry. A counter that never ends stops at the cap and fails
            // the caller's checks instead of hanging.
            counter->FixedUpdate();
            shown.push_back(Text(label));
            EndOfFrame();
        }
        return shown;
    }
};

TEST_F(Counters, AnIncreasingCountWritesItsPrefixAndSuffixAsGiven)
{
    struct Case
    {
        const char* prefix;
        const char* suffix;
        std::string last;
    };
    for (const Case& c : {Case{nullptr, nullptr, "40"}, Case{"", "", "40"}, Case{nullptr, "pt", "40pt"},
                          Case{"x", nullptr, "x40"}, Case{"x", "!", "x40!"}})
    {
        SCOPED_TRACE(c.last);
        zunda::UILabel* label = NewLabel();
        auto* counter = label->get_gameObject()->AddComponent<game::CIncreaseNum>();
        // This overload takes a goal and no start, so only the last text is compared. Null and ""
        // must both add nothing to the number.
        counter->SetIncreaseNumber(40, 0.1f, nullptr, S(c.prefix), S(c.suffix));
        const Lines shown = RunToEnd(counter, label);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(c.last, shown.back());
    }
}

TEST_F(Counters, AStartAboveTheGoalShowsTheGoalFromTheFirstStepAndStillEndsAfterItsDuration)
{
    zunda::UILabel* label = NewLabel();
    auto* counter = label->get_gameObject()->AddComponent<game::CIncreaseNum>();
    // A duration that the float sum of ten steps reaches exactly.
    float duration = 0.0f;
    for (int i = 0; i < 10; ++i)
        duration += FixedStep();
    // The start of 50 lies above the goal of 10, so there is nothing to count up, yet the run must
    // still last its whole duration before the action.
    counter->SetIncreaseNumber(50, 10, duration, Act("A"));
    const Lines shown = RunToEnd(counter, label);
    // Ten entries, not eleven: the duration equals the sum of ten steps, and reaching it is enough
    // to end this counter.
    EXPECT_EQ(Lines(10, "10"), shown);
    EXPECT_EQ(Lines{"A"}, effectstest::Calls());
}

TEST_F(Counters, ACountDownToZeroNeverShowsLessThanZero)
{
    zunda::UILabel* label = NewLabel();
    auto* counter = label->get_gameObject()->AddComponent<game::CDecreaseNum>();
    counter->SetDecreaseNumber(97, 0, 0.3f, Act("A"), S("-"));
    const Lines shown = RunToEnd(counter, label);
    ASSERT_EQ(StepsToEnd(0.3f, false), static_cast<int>(shown.size()));
    int previous = 97;
    for (const std::string& text : shown)
    {
        // The '-' is the prefix and not a sign. It is cut off before parsing, so a count that fell
        // to -1 would read "--1", parse as -1 and fail the check against 0. Stopping here on an
        // empty text also keeps substr(1) from throwing.
        ASSERT_EQ('-', text[0]) << text;
        const int value = std::stoi(text.substr(1));
        EXPECT_GE(value, 0) << text;
        EXPECT_LE(value, previous) << text;
        previous = value;
    }
    EXPECT_EQ("-0", shown.back());
    EXPECT_EQ(Lines{"A"}, effectstest::Calls());
}

TEST_F(Counters, ADelayedCountShowsTheBareStartDuringItsDelayThenThePrefixedNumber)
{
    zunda::UILabel* label = NewLabel();
    auto* up = label->get_gameObject()->AddComponent<game::CGraduallyIncreaseNum>();
    // The delay is part of the duration: the whole run takes 0.2 s, of which the first 0.1 s is
    // waiting, leaving 0.1 s to count from 10 to 20.
    up->SetIncreaseNumber(10, 20, 0.2f, 0.1f, Act("A"), S("+"));
    const Lines shown = RunToEnd(up, label);
    // The step that passes the delay already shows a prefixed number, so it is not one of the
    // delay steps; hence the minus one.
    const int delaySteps = StepsToEnd(0.1f, true) - 1;
    ASSERT_EQ(StepsToEnd(0.2f, true), static_cast<int>(shown.size()));
    for (int i = 0; i < static_cast<int>(shown.size()); ++i)
        if (i < delaySteps)
            EXPECT_EQ("10", shown[i]) << i;
        else
            EXPECT_EQ('+', shown[i][0]) << i << " " << shown[i];
    EXPECT_EQ("+20", shown.back());

    zunda::UILabel* other = NewLabel();
    auto* down = other->get_gameObject()->AddComponent<game::CGraduallyDecreaseNum>();
    down->SetDecreaseNumber(20, 5, 0.2f, 0.1f, Act("B"), S("="));
    const Lines fell = RunToEnd(down, other);
    EXPECT_EQ("20", fell.front());
    EXPECT_EQ("=5", fell.back());
    // The log is not cleared between the two runs, so it holds both actions in the order the runs
    // ended.
    EXPECT_EQ((Lines{"A", "B"}), effectstest::Calls());
}

TEST_F(Counters, TheEndActionRunsOnceOnTheLastStepAndTheCounterIsGoneTheNextFrame)
{
    zunda::UILabel* label = NewLabel();
    auto* counter = label->get_gameObject()->AddComponent<game::CIncreaseNum>();
    // 0.05 s ends between two steps: the last step shows the goal.
    counter->SetIncreaseNumber(0, 7, 0.05f, Act("A"));
    // Steps of 0.02 s add up to 0.02, 0.04 and 0.06, so the third is the first to reach 0.05 and
    // is the last step of the run.
    const int steps = StepsToEnd(0.05f, false);
    for (int i = 0; i < steps - 1; ++i)
        counter->FixedUpdate();
    EXPECT_TRUE(effectstest::Calls().empty());
    counter->FixedUpdate();
    EXPECT_EQ("7", Text(label));
    EXPECT_EQ(Lines{"A"}, effectstest::Calls());
    EndOfFrame();
    EXPECT_FALSE(brask::IsAlive(counter));
    EXPECT_EQ(nullptr, label->get_gameObject()->GetComponent<game::CIncreaseNum>());
    EXPECT_EQ("7", Text(label)) << "the label keeps its last text";
}

TEST_F(Counters, AKeptCountDownRunsAgainOnItsLabelAsANewOneWouldAndAddsNoComponent)
{
    // The texts of a new count down over its whole run, for comparison.
    zunda::UILabel* plain = NewLabel();
    auto* fresh = plain->get_gameObject()->AddComponent<game::CGraduallyDecreaseNum>();
    fresh->SetDecreaseNumber(90, 30, 0.25f, 0.05f, Act("A"));
    const Lines expected = RunToEnd(fresh, plain);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ("30", expected.back());

    zunda::UILabel* label = NewLabel();
    game::CGraduallyDecreaseNum* first = nullptr;
    for (const char* run : {"A", "B", "C"})
    {
        SCOPED_TRACE(run);
        // Also drops the "A" left by the comparison run, so each round sees only its own end
        // action.
        effectstest::Calls().clear();
        game::CGraduallyDecreaseNum* count = game::CGraduallyDecreaseNum::KeptOn(label->get_gameObject());
        // KeptOn itself has to enable the count again, since an ended one is left disabled; this
        // is asked before SetDecreaseNumber gets a chance to.
        ASSERT_TRUE(count->get_enabled());
        if (first == nullptr)
            first = count;
        EXPECT_EQ(first, count) << "the count kept on the label runs again";
        count->SetDecreaseNumber(90, 30, 0.25f, 0.05f, Act(run));
        Lines shown;
        // Watches the enabled flag and not liveness, because a kept count survives its end.
        // RunToEnd would go on stepping it up to the cap.
        for (int i = 0; i < 10000 && count->get_enabled(); ++i)
        {
            count->FixedUpdate();
            shown.push_back(Text(label));
            EndOfFrame();
        }
        EXPECT_EQ(expected, shown);
        EXPECT_EQ(Lines{run}, effectstest::Calls()) << "its end action once, at its end";
        EXPECT_TRUE(brask::IsAlive(count)) << "an ended kept count stays, disabled";
        EXPECT_EQ(label->get_gameObject()->GetComponents<game::CGraduallyDecreaseNum>()->Length(), 1u);
    }
}

// The count sets its label only when the text differs from the one shown: a label written by
// something else meanwhile shows the count's number again at the count's next step, and a count
// run twice shows the same texts both times.
TEST_F(Counters, ALabelWrittenElsewhereMidCountShowsTheCountsNumberAtItsNextStep)
{
    zunda::UILabel* plain = NewLabel();
    auto* fresh = plain->get_gameObject()->AddComponent<game::CDecreaseNum>();
    fresh->SetDecreaseNumber(500, 0, 0.5f, nullptr, S("HP "));
    const Lines expected = RunToEnd(fresh, plain);
    // The foreign texts are written after the second and third steps, so there must be later steps
    // in which the count can replace them.
    ASSERT_GT(expected.size(), 4u);

    zunda::UILabel* label = NewLabel();
    auto* count = label->get_gameObject()->AddComponent<game::CDecreaseNum>();
    count->SetDecreaseNumber(500, 0, 0.5f, nullptr, S("HP "));
    Lines shown;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        count->FixedUpdate();
        shown.push_back(Text(label));
        // Written after the text was recorded, so "other" gets into `shown` only if the next step
        // fails to put the count's own text back.
        if (i == 1 || i == 2)
            label->set_text(S("other"));
        EndOfFrame();
    }
    EXPECT_EQ(expected, shown);
}

TEST_F(Counters, ASixtyFourBitCountWithCommasEndsOnItsGoal)
{
    zunda::UILabel* label = NewLabel();
    auto* counter = label->get_gameObject()->AddComponent<game::CGraduallyIncreaseNum>();
    // The goal is above 2,147,483,647, the largest 32-bit signed value, so a count that went
    // through an int anywhere could not end on it.
    counter->SetIncreaseNumber64(0, 5000000000LL, 0.5f, 0.0f, Act("A"));
    counter->SetComma(true);
    const Lines shown = RunToEnd(counter, label);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ("5,000,000,000", shown.back());
    // The commas must be there during the count too and not just on the goal; the text halfway
    // through the run stands for the rest.
    EXPECT_NE(std::string::npos, shown[shown.size() / 2].find(',')) << shown[shown.size() / 2];
    EXPECT_EQ(Lines{"A"}, effectstest::Calls());
    // A prefixed text is no plain number: it stays as written.
    zunda::UILabel* prefixed = NewLabel();
    auto* other = prefixed->get_gameObject()->AddComponent<game::CGraduallyIncreaseNum>();
    other->SetIncreaseNumber(0, 4000, 0.1f, 0.0f, nullptr, S("G"));
    other->SetComma(true);
    EXPECT_EQ("G4000", RunToEnd(other, prefixed).back());
}

TEST_F(Counters, ACountWithNoCountingTimeShowsItsGoalOnItsFirstStepAndEnds)
{
    zunda::UILabel* a = NewLabel();
    auto* now = a->get_gameObject()->AddComponent<game::CIncreaseNum>();
    now->SetIncreaseNumber(3, 9, 0.0f, Act("A"));
    // One entry only: the start of 3 is never shown, and the goal and the end come in the same
    // step.
    EXPECT_EQ(Lines{"9"}, RunToEnd(now, a));
    zunda::UILabel* b = NewLabel();
    auto* delayed = b->get_gameObject()->AddComponent<game::CGraduallyDecreaseNum>();
    // The delay uses up the whole 0.04 s, so the time left for counting is 0, and the count must
    // still arrive at its goal and run its action.
    delayed->SetDecreaseNumber(9, 3, 0.04f, 0.04f, Act("B"));
    const Lines shown = RunToEnd(delayed, b);
    EXPECT_EQ("3", shown.back());
    EXPECT_EQ((Lines{"A", "B"}), effectstest::Calls());
}
} // namespace
