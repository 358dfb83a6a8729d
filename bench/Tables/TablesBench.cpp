// The core tables' binary loading, each figure against the same load of a tenth of the rows in
// the same run:
//  - 20,000 generated text rows read within 12 times the time of 2,000;
//  - 3,000 generated character rows read within 12 times the time of 300.
// The counters are the ratios (goal: at most 12). A smoke run uses a tenth of each size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "game/data/RowLoader.h"
#include "game/tables/CharactersRows.gen.h"
#include "game/tables/TextsRows.gen.h"

using namespace game;

namespace
{
void Start()
{
    brask_init("BRASK Root Domain");
}

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

// `count` text rows with an id and seven contents of typical lengths, as binary rows.
std::vector<uint8_t> TextRows(int count)
{
    RowList* rows = RowList::New();
    brask::GCHandle keep(rows);
    for (int i = 0; i < count; ++i)
    {
        Text* t = Text::New();
        const std::string n = std::to_string(i);
        t->set_Text_ID(S("ui_text_key_" + n));
        t->set_Text_Content(S("The default text of row " + n));
        t->set_Text_Content_en(S("English text of row " + n));
        t->set_Text_Content_fr(S("Texte fran\xC3\xA7"
                                 "ais de la ligne " +
                                 n));
        t->set_Text_Content_de(S("Deutscher Text der Zeile " + n));
        t->set_Text_Content_ja(S("\xE8\xA1\x8C " + n));
        t->set_Text_Content_zh_CN(S("\xE8\xA1\x8C " + n));
        t->set_Text_Content_zh_TW(S("\xE8\xA1\x8C " + n));
        rows->Add(t);
    }
    return WriteBinaryRows(Text::kRowClass, rows);
}

// `count` character rows with their lists, text ids and skills filled, as binary rows.
std::vector<uint8_t> CharacterRows(int count)
{
    RowList* rows = RowList::New();
    brask::GCHandle keep(rows);
    for (int i = 0; i < count; ++i)
    {
        Character* c = Character::New();
        c->set_Ch_ID(10101 + i);
        c->set_Ch_Number(10101 + i);
        c->set_Ch_Name_ID(S("ch_name_" + std::to_string(i)));
        c->set_Ch_Element(eChElement::fire);
        c->set_Ch_Suelectric_Element1(eChElement::wind);
        c->set_Ch_PositionM(static_cast<eChExpertPosition>(1 + i % 17));
        c->set_Ch_Evolution1(i);
        c->set_Ch_Weather_immune1(2);
        c->set_Skill_Main_ID(1000 + i);
        c->set_Ch_Illust(S("illust_" + std::to_string(i)));
        c->set_Ch_acquire(S("1,2,3"));
        c->set_Ch_Skin1(500 + i);
        rows->Add(c);
    }
    return WriteBinaryRows(Character::kRowClass, rows);
}

double SecondsToRead(const RowClass& rowClass, const std::vector<uint8_t>& bytes, int rounds)
{
    const auto a = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        benchmark::DoNotOptimize(ReadBinaryRows(rowClass, bytes.data(), bytes.size()));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

void ReadTenfold(benchmark::State& state, const RowClass& rowClass, std::vector<uint8_t> (*make)(int), int rows,
                 const char* counter)
{
    Start();
    const int large = IsBenchmarkSmokeRun() ? rows / 10 : rows;
    const std::vector<uint8_t> smallRows = make(large / 10), largeRows = make(large);
    // Ten reads of the tenth against one of the whole: the same rows read either way. The best
    // time of each over the iterations keeps a collection that happens to fall into one read
    // from deciding the figure.
    double bestSmall = 1e30, bestWhole = 1e30;
    for (auto _ : state)
    {
        bestSmall = std::min(bestSmall, SecondsToRead(rowClass, smallRows, 10));
        bestWhole = std::min(bestWhole, SecondsToRead(rowClass, largeRows, 1));
    }
    ReportGoal(state, counter, bestWhole / bestSmall * 10.0, Goal::AtMost, 12);
}

void BM_TextRowsReadLinearly(benchmark::State& state)
{
    ReadTenfold(state, Text::kRowClass, &TextRows, 20000, "time_20000_vs_2000");
}
BENCHMARK(BM_TextRowsReadLinearly)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_CharacterRowsReadLinearly(benchmark::State& state)
{
    ReadTenfold(state, Character::kRowClass, &CharacterRows, 3000, "time_3000_vs_300");
}
BENCHMARK(BM_CharacterRowsReadLinearly)->Iterations(10)->Unit(benchmark::kMillisecond);
} // namespace
