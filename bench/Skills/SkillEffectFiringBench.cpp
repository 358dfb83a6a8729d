// One firing of a passive skill with five raising rate effects (attack, defence, action speed,
// critical chance and counter chance), over 5 and over 20 target cards that already hold its
// entries, so each firing refreshes them as a match's repeated passive does. The members walk
// their targets once, so four times the targets should take about four times as long (ratio
// counter, goal: at most 4.4); each member writes one log line per firing whatever the number of
// targets (counter of lines per firing, goal: 5 for both sizes).
#include <benchmark/benchmark.h>

#include <algorithm> // std::min
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Runtime/Utilities/LogAssert.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/player/InvenCard.h"
#include "game/skills/BattleSkillManager.h"
#include "game/skills/CardSkill.h"
#include "scripting-api/bindings/DebugBindings.h"
#include "tests/Support/CardTestWorld.h"

using namespace game;

namespace
{
constexpr int32_t kCharacter = 1001;
constexpr int32_t kSkill = 900;
// The five raising rate members.
constexpr int32_t kEffects[] = {4, 8, 20, 22, 24};
constexpr int kMembers = static_cast<int>(std::size(kEffects));

long s_EffectLines = 0;
bool CountEffectLines(LogType, const char* format, va_list args)
{
    char line[256];
    std::vsnprintf(line, sizeof(line), format, args);
    if (std::strncmp(line, "SkillEffect ", 12) == 0)
        s_EffectLines++;
    return false;
}

Skill* AddRow(card_test::CardTestWorld& world)
{
    Skill* row = world.AddSkill(kSkill, 10.0f, 0.0f, 0.0f);
    row->set_Sk_Type(eSkType::passive);
    row->set_Sk_icon(brask::String::New("skill_icon_0"));
    row->set_Sk_sustainment_time(10);
    row->set_Sk_Success_Per(1.0f);
    for (int i = 0; i < kMembers; ++i)
    {
        SkEffectInfo* slot = (*row->get_SkEffectInfoList())[static_cast<uintptr_t>(i)];
        slot->set_Sk_Effect(kEffects[i]);
        slot->set_Sk_Effect_Value(10.0f + static_cast<float>(i));
    }
    return row;
}

Card* NewCard(int64_t handle)
{
    Card* card = Card::New();
    card->data = card_test::CardTestWorld::UserCard(card_test::CardTestWorld::Record(handle, kCharacter, 10, 0));
    card->Init(Player::StaticClass());
    return card;
}

double BestTime(CardSkill* skill, BattleSkillManager::CardList* targets, int rounds, int passes)
{
    double best = 0;
    for (int p = 0; p < passes; ++p)
    {
        const auto a = std::chrono::steady_clock::now();
        for (int r = 0; r < rounds; ++r)
            BattleSkillManager::FireSkill(skill, 1, targets);
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
        best = best == 0 ? t : std::min(best, t);
    }
    return best;
}

// Lines per firing of the skill over the targets.
double LinesPerFiring(CardSkill* skill, BattleSkillManager::CardList* targets)
{
    constexpr int kFirings = 10;
    s_EffectLines = 0;
    for (int i = 0; i < kFirings; ++i)
        BattleSkillManager::FireSkill(skill, 1, targets);
    return static_cast<double>(s_EffectLines) / kFirings;
}

void BM_FiringOfFiveRateMembersOverFourTimesTheTargets(benchmark::State& state)
{
    brask_init("BRASK Root Domain");
    // The members' lines go through the script log.
    RegisterDebugInternalCalls();
    card_test::CardTestWorld world;
    world.AddCharacter(kCharacter, 3, 100, 300, 1.0f);
    Skill* row = AddRow(world);
    world.Install();
    const LogEntryHandler previous = GetLogEntryHandler();
    SetLogEntryHandler(&CountEffectLines);

    // The skill's own card is the player's whole side; the targets are cards of that side too.
    Card* owner = NewCard(1);
    Player* user = Player::New();
    User::CardList* cards = User::CardList::New();
    cards->Add(owner);
    user->SetCardList(cards, FormationType::f433);
    const brask::Ref<Player> side(user);
    BattleInfo::get_Instance()->set_UserPlayer(user);
    BattleInfo::get_Instance()->set_RivalPlayer(Enemy::New());

    CardSkill* skill = CardSkill::New();
    skill->CreatePassiveSkill(owner, row, user);
    const brask::Ref<CardSkill> held(skill);
    BattleSkillManager::CardList* few = BattleSkillManager::CardList::New();
    BattleSkillManager::CardList* many = BattleSkillManager::CardList::New();
    const brask::Ref<BattleSkillManager::CardList> keepFew(few), keepMany(many);
    for (int i = 0; i < 20; ++i)
    {
        Card* card = NewCard(100 + i);
        many->Add(card);
        if (i < 5)
            few->Add(card);
    }
    // The first firing places the entries; the measured ones refresh them.
    BattleSkillManager::FireSkill(skill, 1, many);
    if (many->get_Item(19)->ListSKEffect->get_Count() != kMembers)
    {
        SetLogEntryHandler(previous);
        state.SkipWithError("a target does not hold one entry per member");
        return;
    }
    const double linesFew = LinesPerFiring(skill, few);
    const double linesMany = LinesPerFiring(skill, many);
    const int rounds = IsBenchmarkSmokeRun() ? 10 : 20000;

    double ratio = 0;
    for (auto _ : state)
    {
        const double small = BestTime(skill, few, rounds, 5);
        const double large = BestTime(skill, many, rounds, 5);
        ratio = small > 0 ? large / small : 0;
    }
    SetLogEntryHandler(previous);
    ReportGoal(state, "time_20_vs_5_targets", ratio, Goal::AtMost, 4.4);
    ReportGoal(state, "log_lines_per_firing_5", linesFew, Goal::Exactly, 5);
    ReportGoal(state, "log_lines_per_firing_20", linesMany, Goal::Exactly, 5);
}
BENCHMARK(BM_FiringOfFiveRateMembersOverFourTimesTheTargets)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
