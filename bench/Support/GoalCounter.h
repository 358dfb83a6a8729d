#pragma once
// A benchmark's figure printed beside its goal, and `goal_met` (1 or 0) judged from this run's
// figure. With several goals in one benchmark, goal_met is 1 only when every one is met.
#include <benchmark/benchmark.h>

#include <string>

enum class Goal
{
    AtMost,
    AtLeast,
    Exactly // a count that must come out as it is (one draw, one upload a frame): fewer is a fault too
};

inline void ReportGoal(benchmark::State& state, const std::string& name, double figure, Goal kind, double goal)
{
    const bool met = kind == Goal::AtMost ? figure <= goal : kind == Goal::AtLeast ? figure >= goal : figure == goal;
    state.counters[name] = figure;
    state.counters[name + (kind == Goal::AtMost ? "_goal_max" : kind == Goal::AtLeast ? "_goal_min" : "_goal")] = goal;
    const auto previous = state.counters.find("goal_met");
    const bool allMet = met && (previous == state.counters.end() || previous->second.value != 0);
    state.counters["goal_met"] = allMet ? 1 : 0;
}

// Linear growth: `ratio` is the time of the larger work over the smaller, `workRatio` how many times
// larger the work is. 10 times the work in at most 11 times the time passes.
inline void ReportLinearGrowth(benchmark::State& state, const std::string& name, double ratio, double workRatio)
{
    ReportGoal(state, name, ratio, Goal::AtMost, 1.1 * workRatio);
}

// The same reports for a benchmark body with several figures: each AtMost/AtLeast reports one, and
// a body that reported none ends with goal_met 1.
class BenchGoals
{
public:
    explicit BenchGoals(benchmark::State& state) : m_State(state) {}
    ~BenchGoals()
    {
        if (m_State.counters.find("goal_met") == m_State.counters.end())
            m_State.counters["goal_met"] = 1;
    }
    BenchGoals(const BenchGoals&) = delete;
    BenchGoals& operator=(const BenchGoals&) = delete;

    void AtMost(const std::string& name, double figure, double goal)
    {
        ReportGoal(m_State, name, figure, Goal::AtMost, goal);
    }
    void AtLeast(const std::string& name, double figure, double goal)
    {
        ReportGoal(m_State, name, figure, Goal::AtLeast, goal);
    }
    void Exactly(const std::string& name, double figure, double goal)
    {
        ReportGoal(m_State, name, figure, Goal::Exactly, goal);
    }

private:
    benchmark::State& m_State;
};
