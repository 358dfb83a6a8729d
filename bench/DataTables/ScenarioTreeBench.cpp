// Reading story scenarios through the tree handler against their size.
//  - ScenarioTreeLinear: ParseTreeXml of a generated scenario of N story events and of 10N
//    (N = 100), both timed in the same iteration; every event holds two scenes of every part, so
//    each of the nine scenario classes is met. "ratio10x" is the second time over the first
//    (goal: at most 12, the parse is linear), in the thread's CPU time; "mapsPerParse" the
//    property maps one parse builds (each class's once: 9; any other count aborts). The collected
//    heap starts collected before each parse.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "bench/DataTables/TableBenchSupport.h"
#include "bench/Support/GoalCounter.h"
#include "game/dbmanager/ExtXmlDBHandler.h"
#include "game/tables/ScenarioTables.h"
#include "bench/Support/ThreadTime.h"
#include "game/tables/GameTablesClasses.h"

namespace
{
// The calling thread's CPU time: other programs on a loaded machine do not count.
constexpr int64_t kScenarioClasses = 9;

std::string ScenarioXml(int32_t events)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Scenario ID=\"bench\" Type=\"1\">\n";
    for (int32_t i = 0; i < events; ++i)
    {
        const std::string id = std::to_string(1000 + i / 2);
        xml += "  <ScenarioMatch ID=\"" + id + "\" EventTime=\"" + std::to_string(i % 3) + "\">\n";
        for (int scene = 1; scene <= 2; ++scene)
        {
            xml += "    <Scene Order=\"" + std::to_string(scene) +
                   "\" EffScreen=\"0\">\n"
                   "      <Title ID1=\"st_" +
                   id + "_title\" ID2=\"st_" + id +
                   "_sub\"/>\n"
                   "      <Background TextureName=\"bg_story_" +
                   std::to_string(i % 7) +
                   "\" Type=\"1\"/>\n"
                   "      <SceneCard ID=\"10101\" Reverse=\"0\" Show=\"0\" Position=\"1\" EffColor=\"0\" Fx=\"1\" "
                   "Shake=\"0\" Effect=\"0\"/>\n"
                   "      <SceneCard ID=\"10102\" Reverse=\"1\" Show=\"0\" Position=\"2\" EffColor=\"0\" Fx=\"2\" "
                   "Shake=\"1\" Effect=\"0\"/>\n"
                   "      <Addition TextureName=\"fx_ball\" Position=\"3\" Fx=\"1\"/>\n"
                   "      <Caption TextID=\"st_" +
                   id +
                   "_line\" CardID=\"10101\"/>\n"
                   "      <BGM File=\"bgm_story\" Fx=\"1\"/>\n"
                   "    </Scene>\n";
        }
        xml += "  </ScenarioMatch>\n";
    }
    return xml + "</Scenario>\n";
}

// Parses the text; the seconds it took. Aborts when the tree or the map count is wrong.
double Parse(const std::string& xml, int32_t events, int64_t& maps)
{
    brask_gc_collect(0);
    const int64_t mapsBefore = game::ExtXmlDBHandler::PropertyMapsBuilt();
    const double start = ThreadSeconds();
    brask::Object* root = game::ParseTreeXml(xml, "bench");
    const double seconds = ThreadSeconds() - start;
    maps = game::ExtXmlDBHandler::PropertyMapsBuilt() - mapsBefore;
    auto* scenario = static_cast<game::Scenario*>(root);
    if (root == nullptr || root->GetClass() != game::Scenario::StaticClass() ||
        scenario->get_ScenarioMatch()->get_Count() != events || maps != kScenarioClasses)
        std::abort();
    return seconds;
}

void ScenarioTreeLinear(benchmark::State& state)
{
    tablebench::SetUpOnce();
    // The tree's classes, which the parser finds by the elements' names.
    game::RegisterGameTablesClasses();
    const int32_t events = 100;
    const std::string small = ScenarioXml(events);
    const std::string large = ScenarioXml(10 * events);
    int64_t maps = 0;
    // Once untimed: the collected heap grows to its working size on the first parses.
    Parse(small, events, maps);
    Parse(large, 10 * events, maps);
    double smallSeconds = 0.0, largeSeconds = 0.0;
    for (auto _ : state)
    {
        smallSeconds += Parse(small, events, maps);
        largeSeconds += Parse(large, 10 * events, maps);
    }
    ReportGoal(state, "ratio10x", smallSeconds > 0.0 ? largeSeconds / smallSeconds : 0.0, Goal::AtMost, 12);
    ReportGoal(state, "mapsPerParse", static_cast<double>(maps), Goal::Exactly, 9);
}
BENCHMARK(ScenarioTreeLinear)->Unit(benchmark::kMillisecond);
} // namespace
