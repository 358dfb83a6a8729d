// Loading a downloaded-size text table against its row count.
//  - TextTableLinear: LoadResourceBinary of an enciphered text file of N rows and of 2N rows
//    (N = 20,000, the size of the real table) into fresh managers, timed in the same iteration:
//    reading the file, deciphering it in place and decoding every row into the text dictionary.
//    "ratio2x" is the second time over the first (goal: at most 2.2, the load is linear).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>

#include "bench/Support/BenchFolder.h"
#include "bench/DataTables/TableBenchSupport.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "game/dbmanager/DBManager.h"
#include "game/core/Cipher.h"
#include "stand-ins/brask/Brask.h"

namespace
{
using Clock = std::chrono::steady_clock;
using tablebench::SetUpOnce;

// An enciphered text table of `rows` rows with ids "text_<i>" and seven short contents.
std::string TextFile(int32_t rows)
{
    game::GrowingByteWriter w;
    for (int32_t i = 0; i < rows; ++i)
    {
        game::Text* row = game::Text::New();
        row->set_Text_ID(brask::String::New("text_" + std::to_string(i)));
        brask::String* content = brask::String::New("content of text " + std::to_string(i));
        row->set_Text_Content(content);
        row->set_Text_Content_en(content);
        row->set_Text_Content_fr(content);
        row->set_Text_Content_de(content);
        row->set_Text_Content_ja(content);
        row->set_Text_Content_zh_CN(content);
        row->set_Text_Content_zh_TW(content);
        row->Write(w);
    }
    brask::Ref<game::ByteArray> plain = game::ByteArray::New(w.Bytes().size());
    std::copy(w.Bytes().begin(), w.Bytes().end(), plain->Data());
    game::ByteArray* enciphered = game::Cipher::EncrpytAsset(plain.Get());
    const std::string path = benchfolder::Path("Texts-" + std::to_string(rows));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(enciphered->Data()), static_cast<std::streamsize>(enciphered->Length()));
    return path;
}

// Loads the file into a fresh manager; the seconds it took.
double Load(const std::string& path, int32_t rows)
{
    game::DBManager* manager = brask::NewObject<game::DBManager>();
    manager->Init();
    const auto start = Clock::now();
    manager->LoadResourceBinary(brask::String::New(path), game::eDB::TEXT, game::eDB::MAX);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (manager->m_Texts->get_Count() != rows)
        std::abort();
    return seconds;
}

void TextTableLinear(benchmark::State& state)
{
    SetUpOnce();
    const int32_t rows = IsBenchmarkSmokeRun() ? 500 : 20000;
    const std::string small = TextFile(rows);
    const std::string large = TextFile(2 * rows);
    // Once untimed: the collected heap grows to its working size on the first loads.
    Load(small, rows);
    Load(large, 2 * rows);
    double smallSeconds = 0.0, largeSeconds = 0.0;
    for (auto _ : state)
    {
        smallSeconds += Load(small, rows);
        largeSeconds += Load(large, 2 * rows);
    }
    ReportGoal(state, "ratio2x", smallSeconds > 0.0 ? largeSeconds / smallSeconds : 0.0, Goal::AtMost, 2.2);
}
BENCHMARK(TextTableLinear)->Unit(benchmark::kMillisecond);
} // namespace
