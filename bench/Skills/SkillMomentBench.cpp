// A moment of play fired for a card none of whose skills waits for it: the three guarded steps a
// battle card takes (its timing passives, its counted active skill, the trigger actions of the
// match's cards) for a card of 4 character skills, 10 stone pairs and 2 job skills against one of
// twice as many. The tests walk every skill of the card once, so twice the skills should take
// about twice as long (ratio counter, goal: at most 2.5); a moment that fires nothing allocates
// nothing in the collected heap (goal: 0 bytes).
#include <benchmark/benchmark.h>

#include <algorithm> // std::min
#include <chrono>
#include <string>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/data/RowLoader.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/player/InvenCard.h"
#include "game/player/VornStone.h"
#include "game/skills/BattleSkillManager.h"
#include "game/skills/CardSkill.h"
#include "game/tables/TableHolders.h"
#include "tests/Support/CardTestWorld.h"

using namespace game;

namespace
{
constexpr int32_t kItem = 700;

// Passive, stone and job rows that all wait for a steal (21); the moment fired is an attack (22).
void AddRows(card_test::CardTestWorld& world)
{
    for (int32_t id = 100; id < 140; ++id)
    {
        Skill* row = world.AddSkill(id, 10.0f, 0.0f, 0.0f);
        row->set_Sk_Type(id < 110 ? eSkType::passive : (id < 130 ? eSkType::item : eSkType::job));
        row->set_Sk_condition1(static_cast<int32_t>(eSKCONDITION::SK_Con_Steal));
        row->set_Sk_Success_Per(1.0f);
    }
    Item* item = world.AddItem(kItem, 1, 1, 10);
    item->set_It_Skill_id1(110);
    item->set_It_Skill_id2(111);
    item->set_It_Skill_id3(112);
    world.Install();
    std::string options = "<O>";
    for (int i = 1; i <= 2; ++i)
        options += "<ItemAddOpt Add_ID=\"" + std::to_string(i) + "\" Add_Sk_ID=\"" + std::to_string(112 + i) + "\"/>";
    TableHolders::SetItemAddOpts(KeyRows<ItemAddOpt>(ReadXmlRows(ItemAddOpt::kRowClass, options + "</O>")));
}

// A stone of five pairs: the item's three skills and two options.
VornStone* FivePairStone(int64_t handle)
{
    BasicItem record{};
    record.sid = handle;
    record.id = kItem;
    record.level = 5;
    for (int i = 0; i < 2; ++i)
    {
        record.option_id[i] = i + 1;
        record.option_value[i] = 3;
    }
    return VornStone::New(record);
}

// A card with `scale` times 4 character skills, 10 stone pairs and 2 job skills, all learnt.
Card* CardOf(card_test::CardTestWorld& world, int32_t characterId, int scale)
{
    Character* character = world.AddCharacter(characterId, 3, 100, 300, 1.0f);
    world.Install();
    character->m_Skill_IDs = brask::Array<int32_t>::New(static_cast<uintptr_t>(4 * scale));
    for (int i = 0; i < 4 * scale; ++i)
        (*character->m_Skill_IDs)[static_cast<uintptr_t>(i)] = 100 + i;
    Card* card = Card::New();
    card->data = card_test::CardTestWorld::UserCard(card_test::CardTestWorld::Record(characterId, characterId, 10, 0));
    card->Init(Player::StaticClass());
    // A level for every character skill slot, past the four a held card has.
    RawOf(card->data)->m_SpecializeLvList = brask::Array<uint8_t>::New(static_cast<uintptr_t>(4 * scale));
    for (int i = 0; i < 4 * scale; ++i)
        card->data->SetSpecializeLv(i, 1);
    for (int s = 0; s < 2 * scale; ++s)
        card->data->get_VornStoneList()->set_Item(s, FivePairStone(characterId * 10 + s));
    card->ListJobSkillList->Clear();
    for (int j = 0; j < 2 * scale; ++j)
        card->ListJobSkillList->Add(130 + j);
    return card;
}

// The three steps of a moment of play, as a battle card takes them.
void FireMoment(BattleSkillManager* skills, Card* card, eSKCONDITION moment)
{
    if (skills->IsHavePassiveSkill(card, moment))
        skills->CreateTimingPassiveSkill(card, moment);
    if (skills->IsHaveActiveEffectCountSkill(card, moment))
        skills->ProcActiveSkillEffectCount(card, moment);
    skills->CreateTriggerActionSkill(card, moment);
}

double BestTime(BattleSkillManager* skills, Card* card, int rounds, int passes)
{
    double best = 0;
    for (int p = 0; p < passes; ++p)
    {
        const auto a = std::chrono::steady_clock::now();
        for (int r = 0; r < rounds; ++r)
            FireMoment(skills, card, eSKCONDITION::SK_Con_Attack);
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
        best = best == 0 ? t : std::min(best, t);
    }
    return best;
}

void BM_MomentWithoutMatchingSkillsOverTwiceTheSkills(benchmark::State& state)
{
    brask_init("BRASK Root Domain");
    card_test::CardTestWorld world;
    AddRows(world);
    Card* single = CardOf(world, 1001, 1);
    Card* twice = CardOf(world, 1002, 2);
    if (RawOf(single->data)->GetVornStone(0)->get_SkillLevels()->get_Count() != 5)
    {
        state.SkipWithError("a stone of the benchmark does not hold five pairs");
        return;
    }
    // Each card is the player's whole side in its own match, against an empty rival side.
    auto sideOf = [](Card* card) {
        Player* user = Player::New();
        User::CardList* cards = User::CardList::New();
        cards->Add(card);
        user->SetCardList(cards, FormationType::f433);
        return brask::Ref<Player>(user);
    };
    const brask::Ref<Player> singleSide = sideOf(single), twiceSide = sideOf(twice);
    BattleInfo::get_Instance()->set_RivalPlayer(Enemy::New());
    BattleSkillManager* skills = brask::NewObject<BattleSkillManager>();
    skills->CardActiveSkillList = BattleSkillManager::SkillList::New();
    const int rounds = IsBenchmarkSmokeRun() ? 10 : 20000;

    BattleInfo::get_Instance()->set_UserPlayer(twiceSide.Get());
    FireMoment(skills, twice, eSKCONDITION::SK_Con_Attack);
    const long bytesBefore = CollectedHeapBytes();
    for (int i = 0; i < 100; ++i)
        FireMoment(skills, twice, eSKCONDITION::SK_Con_Attack);
    const long collected = CollectedHeapBytes() - bytesBefore;

    double ratio = 0;
    for (auto _ : state)
    {
        BattleInfo::get_Instance()->set_UserPlayer(singleSide.Get());
        const double small = BestTime(skills, single, rounds, 5);
        BattleInfo::get_Instance()->set_UserPlayer(twiceSide.Get());
        const double large = BestTime(skills, twice, rounds, 5);
        ratio = small > 0 ? large / small : 0;
    }
    ReportGoal(state, "time_twice_vs_once_the_skills", ratio, Goal::AtMost, 2.5);
    ReportGoal(state, "collected_bytes_per_100_moments", static_cast<double>(collected), Goal::AtMost, 0);
}
BENCHMARK(BM_MomentWithoutMatchingSkillsOverTwiceTheSkills)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
