#pragma once
// A benchmark's figures beside their goals: each figure is a counter, its goal a counter named
// after it with "_goal", and, when the benchmark ends, goal_met is 1 if every figure of this run met
// its goal and 0 if one did not.
#include <benchmark/benchmark.h>

#include <string>

class BenchGoals
{
public:
    explicit BenchGoals(benchmark::State& state) : m_State(state) {}
    ~BenchGoals() { m_State.counters["goal_met"] = m_Met ? 1 : 0; }
    BenchGoals(const BenchGoals&) = delete;
    BenchGoals& operator=(const BenchGoals&) = delete;

    void AtMost(const std::string& name, double figure, double goal) { Report(name, figure, goal, figure <= goal); }
    void AtLeast(const std::string& name, double figure, double goal) { Report(name, figure, goal, figure >= goal); }

private:
    void Report(const std::string& name, double figure, double goal, bool met)
    {
        m_State.counters[name] = figure;
        m_State.counters[name + "_goal"] = goal;
        m_Met = m_Met && met;
    }

    benchmark::State& m_State;
    bool m_Met = true;
};
