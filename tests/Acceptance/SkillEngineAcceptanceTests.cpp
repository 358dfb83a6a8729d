// The skill engine in the running player on the game's build (make-play-data --game): in the
// build's "Battle" scene, over two sides made in code on the virtual clock, the attack command of
// a card with an absorbing passive takes HP from every rival card and shows the gain on its view; an entry's life
// and a tick passive's period run on the player's fixed step; and the standing skills made in the
// opening's order from one seed come out the same twice, draw for draw with the saved stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Input/TimeManager.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattleLogManager.h"
#include "game/battle-ui/CardSkillEffectHP.h"
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/CardPanelManager.h"
#include "game/match/User.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerAssetManager.h"
#include "game/skills/BattleSkillManager.h"
#include "game/skills/CardSkill.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/game/match/BattleHudWorld.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
using namespace game;

int CountLines(const std::string& text)
{
    const std::vector<std::string> lines = accept::JournalLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

class SkillsInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Launched = battleaccept::LaunchOnTheGameBuild();
        if (!s_Launched)
            return;
        s_World = new card_test::CardTestWorld();
        // The match's sides are in BattleInfo before its scene is asked for; the opening hands the
        // match on, which then waits while the tests arrange their own.
        BattleInfo* info = BattleInfo::get_Instance();
        info->set_UserPlayer(Side<Player>(FormationType::f433));
        info->set_RivalPlayer(Side<Enemy>(FormationType::f343));
        Match* match = Match::New();
        match->set_match_score(1000);
        info->set_BattleMatch(match);
        // The loading screen may draw a tip character from the data-table manager, whose tables then
        // stand in the world's place: the world's go back in at every pass of the load, before the
        // scene's first state opens the match over them.
        if (!battleaccept::LoadBattleScene([] { s_World->Install(); }) || !battleaccept::RunOpening())
            return;
        s_Loaded = true;
    }
    static void TearDownTestSuite()
    {
        delete s_World;
        s_World = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_Launched) << "the player did not start";
        ASSERT_TRUE(s_Loaded) << "the battle scene never came";
        ASSERT_NE(BattleSkillManager::get_Instance(), nullptr) << "the scene has no skill manager";
        ASSERT_NE(BattleLogManager::get_Instance(), nullptr) << "the scene has no battle log";
        GetTimeManager().SetFixedDeltaTime(0.02f);
    }

    // A side of class T: 11 cards of level 10 with an empty active slot, at 100 Vorns.
    template <class T> static T* Side(FormationType type)
    {
        T* side = T::New();
        User::CardList* cards = User::CardList::New();
        for (int i = 0; i < BattlePlayManager::c_nMaxCardCount; ++i)
        {
            const int32_t id = 5001 + s_NextCharacter++;
            s_World->AddCharacter(id, 3, 100, 300, 1.0f);
            Card* card = Card::New();
            card->data = card_test::CardTestWorld::UserCard(card_test::CardTestWorld::Record(id, id, 10, 0));
            cards->Add(card);
        }
        side->SetCardList(cards, type);
        side->set_BattleVorns(BattlePlayManager::c_nStartVorns);
        return side;
    }
    // Both sides in BattleInfo, a match row and the scene's engine initialized.
    BattlePlayManager* StartMatch()
    {
        BattleInfo* info = BattleInfo::get_Instance();
        info->set_UserPlayer(Side<Player>(FormationType::f433));
        info->set_RivalPlayer(Side<Enemy>(FormationType::f343));
        Match* match = Match::New();
        match->set_match_score(1000);
        info->set_BattleMatch(match);
        s_World->Install();
        BattlePlayManager* engine = BattlePlayManager::get_Instance();
        engine->Initialize();
        return engine;
    }
    static User* UserSide() { return BattleInfo::get_Instance()->get_UserPlayer(); }
    static User* RivalSide() { return BattleInfo::get_Instance()->get_RivalPlayer(); }
    // A skill row: type, chance, target, condition in slot 0 with its value, one effect.
    static Skill* Row(int32_t id, eSkType type, float chance, eSKTARGET target, int32_t condition,
                      int32_t conditionValue, std::vector<std::pair<int32_t, float>> effects)
    {
        Skill* row = s_World->AddSkill(id, 0.0f, 0.0f, 0.0f);
        row->set_Sk_Type(type);
        row->set_Sk_Success_Per(chance);
        row->set_Sk_sustainment_time(10);
        row->set_Sk_condition_check(2);
        row->set_Sk_Target_Section(static_cast<int32_t>(target));
        row->set_Sk_condition1(condition);
        row->set_Sk_condition_value1(conditionValue);
        row->set_Sk_icon(brask::String::New("skill_icon_0"));
        for (size_t i = 0; i < effects.size(); ++i)
        {
            (*row->get_SkEffectInfoList())[i]->set_Sk_Effect(effects[i].first);
            (*row->get_SkEffectInfoList())[i]->set_Sk_Effect_Value(effects[i].second);
        }
        return row;
    }
    static void Learn(Card* card, int32_t slot, Skill* row)
    {
        (*CharInfoOf(card->data)->m_Skill_IDs)[static_cast<uintptr_t>(slot)] = row->get_Sk_ID();
        card->data->SetSpecializeLv(slot, 1);
    }

    static inline bool s_Launched = false;
    static inline bool s_Loaded = false;
    static inline card_test::CardTestWorld* s_World = nullptr;
    static inline int32_t s_NextCharacter = 0;
};

TEST_F(SkillsInThePlayer, AnAttackersAbsorbingPassiveTakesFromEveryRivalCardAndShowsTheGain)
{
    BattlePlayManager* engine = StartMatch();
    CardPanelManager* panel = CardPanelManager::get_Instance();
    ASSERT_NE(panel, nullptr);
    User* user = UserSide();
    User* rival = RivalSide();
    user->m_CurrentPosition = eBATTLEPLAY_POSITION::POS_FW;
    rival->m_CurrentPosition = eBATTLEPLAY_POSITION::POS_DF;
    panel->Initialize();
    panel->SetPlayerCardObject(user);
    panel->SetPlayerCardObject(rival);
    ASSERT_TRUE(accept::RunPasses(2));

    CardViewList ours, theirs;
    CardPanelManager::ActiveViews(panel->GetPlayerCardsParent(user), ours);
    CardPanelManager::ActiveViews(panel->GetPlayerCardsParent(rival), theirs);
    ASSERT_FALSE(ours.empty());
    ASSERT_FALSE(theirs.empty());
    BattleCard* attacker = ours[0];
    Card* card = attacker->get_m_CardInfo();
    // The slot-1 passive: an attack absorbs 50 HP from every rival card.
    Skill* absorb = Row(7101, eSkType::passive, 1.0f, eSKTARGET::SK_Tar_Enemy,
                        static_cast<int32_t>(eSKCONDITION::SK_Con_Attack), 0, {{88, 50.0f}});
    battlehud_test::Hud::ShowLevelsInLogText(absorb);
    Learn(card, 1, absorb);
    card->set_HP(static_cast<float>(card->get_MaxHP()) - 300.0f);
    rival->GetCard(3)->set_HP(20.0f);
    std::vector<float> before;
    for (Card* c : *rival->m_CardList)
        before.push_back(c->get_HP());
    const float attackerBefore = card->get_HP();
    panel->m_BattleActionCard = attacker;
    engine->set_BallOwnCard(attacker);
    panel->m_TargetObjectList->Clear();
    panel->m_TargetObjectList->Add(theirs[0]->get_gameObject());
    const int logged = CountLines("SkillEffect SK_Eff_AbsorbHP Value is 50.");
    const size_t hpEntries = attacker->CardSkillEffectHPList->get_Count();

    // The player's attack command, given on the command panel the fight hands the card.
    ASSERT_TRUE(battleaccept::GiveCommand(attacker, &CommandPanelManager::CommandAttack))
        << "the attack command was never offered or tapped";

    EXPECT_EQ(CountLines("SkillEffect SK_Eff_AbsorbHP Value is 50."), logged + 1);
    const std::vector<std::string> log = battlehud_test::Hud::FullLogLines();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        battlehud_test::Hud::SkillLine("LOG_SkillPassive", absorb, RawOf(card->data)->get_Lv(), 1)),
              log.end())
        << "the passive's battle-log line";
    int32_t gained = 0;
    for (int32_t i = 0; i < rival->m_CardList->get_Count(); ++i)
    {
        SCOPED_TRACE(i);
        const float expected = std::max(1.0f, before[static_cast<size_t>(i)] - 50.0f);
        EXPECT_EQ(rival->GetCard(i)->get_HP(), expected);
        gained += static_cast<int32_t>(before[static_cast<size_t>(i)]) - static_cast<int32_t>(expected);
    }
    EXPECT_EQ(gained, 10 * 50 + 19);
    EXPECT_EQ(card->get_HP(), std::min(static_cast<float>(card->get_MaxHP()), attackerBefore + gained));
    ASSERT_EQ(attacker->CardSkillEffectHPList->get_Count(), hpEntries + 1) << "the gain shown on the view";
    CardSkillEffectHP* shown =
        attacker->CardSkillEffectHPList->get_Item(attacker->CardSkillEffectHPList->get_Count() - 1);
    EXPECT_EQ(shown->m_type, eSKEFFECT::SK_Eff_IncHP);
    EXPECT_EQ(shown->m_fValue, static_cast<float>(gained));
    EXPECT_TRUE(shown->get_gameObject()->get_activeInHierarchy());
}

TEST_F(SkillsInThePlayer, EntryLivesAndTickPeriodsRunOnTheFixedStep)
{
    BattlePlayManager* engine = StartMatch();
    GetTimeManager().SetFixedDeltaTime(0.025f);
    Card* card = UserSide()->GetCard(4);
    // A tick passive of period 3 leaving a keeper-attack entry, logged at every firing.
    Skill* tick = Row(7201, eSkType::passive, 1.0f, eSKTARGET::SK_Tar_Me,
                      static_cast<int32_t>(eSKCONDITION::SK_Con_IncByTick), 3, {{35, 30.0f}});
    Learn(card, 1, tick);
    // An entry of 10 ticks on another card.
    Card* holder = RivalSide()->GetCard(2);
    Skill* lived = Row(7202, eSkType::active, 1.0f, eSKTARGET::SK_Tar_Me, 0, 0, {{35, 10.0f}});
    CardSkill* skill = CardSkill::New();
    skill->CreateActiveSkill(holder, lived, RivalSide());
    skill->LivedATB = 10;
    BattleSkillManager::FireSkill(skill, 1);
    ASSERT_EQ(holder->ListSKEffect->get_Count(), 1);

    engine->SetRoundTick(true);
    const double start = GetTimeManager().GetFixedTime();
    auto steps = [&] { return static_cast<int>((GetTimeManager().GetFixedTime() - start) / 0.025 + 0.5); };
    std::vector<int32_t> fired;
    int logged = CountLines("SkillEffect SK_Eff_AddDamageToGK Value is 0.3.");
    // The steps seen with the entry and without it (a pass may run two fixed steps).
    int lastWith = -1, firstWithout = -1, tickWith = -1, tickWithout = -1;
    while (engine->m_nRoundTick < 30 || steps() < 22)
    {
        ASSERT_TRUE(accept::RunPasses(1));
        const int now = CountLines("SkillEffect SK_Eff_AddDamageToGK Value is 0.3.");
        if (now > logged)
            fired.push_back(engine->m_nRoundTick);
        logged = now;
        int32_t entries = 0;
        for (SKCardEffect* e : *holder->ListSKEffect)
            entries += e->SkillId == 7202 ? 1 : 0;
        if (entries == 1)
        {
            lastWith = steps();
            tickWith = engine->m_nRoundTick;
        }
        else if (firstWithout < 0)
        {
            firstWithout = steps();
            tickWithout = engine->m_nRoundTick;
        }
    }
    // Ten ticks of life on a tick every second step: still there after 20 steps, gone at the 22nd.
    EXPECT_GE(lastWith, 20);
    EXPECT_LE(lastWith, 21);
    EXPECT_GE(firstWithout, 22);
    EXPECT_LE(firstWithout, 23);
    EXPECT_EQ(tickWith, 10);
    EXPECT_EQ(tickWithout, 11);
    std::vector<int32_t> inFirst30;
    for (int32_t t : fired)
        if (t <= 30)
            inFirst30.push_back(t);
    EXPECT_EQ(inFirst30, (std::vector<int32_t>{15, 30}));
    engine->SetRoundTick(false);
}

// The standing skills in the opening's order (Algorithm 7), as far as these sides have them: the
// ability passives of both sides, the weather immunities and the weather, the aces, the other
// passives, the stones and the jobs, the team affections.
void CreateStandingSkills(BattleSkillManager* skills)
{
    BattleInfo* info = BattleInfo::get_Instance();
    User* user = info->get_UserPlayer();
    User* rival = info->get_RivalPlayer();
    skills->CreateBattlePassiveSkill(user, 0, true);
    skills->CreateBattlePassiveSkill(rival, 0, true);
    skills->CreateClubSkill(user, 0);
    skills->CreateWeatherImmunitySkill(user);
    skills->CreateWeatherImmunitySkill(rival);
    skills->CreateWeatherSkill(static_cast<int32_t>(info->get_Weather()));
    skills->CreateBattleAceSkill(user);
    skills->CreateBattleAceSkillByMatch(rival, info->get_BattleMatch()->get_match_player_ace_skill());
    skills->CreateBattleFriendAceSkill(user);
    skills->CreateBattlePassiveSkill(user, 0, false);
    skills->CreateBattlePassiveSkill(rival, 0, false);
    skills->CreateBattleVornStonesSkill(user);
    skills->CreateBattleVornStonesSkill(rival);
    skills->CreateBattleJobSkill(user);
    skills->CreateBattleJobSkill(rival);
    PlayerAssetManager::get_Instance().InitTeamAffection();
    skills->CreateBattleTeamAffectionSkill(user);
    skills->CreateRivalBattleTeamAffectionSkill(rival);
}

// Which cards hold entries of which skills: "side card skill" per entry.
std::vector<std::string> StandingEntries()
{
    std::vector<std::string> out;
    int side = 0;
    BattleInfo* info = BattleInfo::get_Instance();
    for (User* u : {static_cast<User*>(info->get_UserPlayer()), static_cast<User*>(info->get_RivalPlayer())})
    {
        for (int32_t i = 0; i < u->m_CardList->get_Count(); ++i)
            for (SKCardEffect* e : *u->GetCard(i)->ListSKEffect)
                out.push_back(std::to_string(side) + " " + std::to_string(i) + " " + std::to_string(e->SkillId));
        ++side;
    }
    return out;
}

TEST_F(SkillsInThePlayer, StandingSkillsFromOneSeedComeOutTheSameDrawForDraw)
{
    StartMatch();
    BattleSkillManager* skills = BattleSkillManager::get_Instance();
    // Every card: an ability passive in slot 1 and a plain passive in slot 2, each of chance 0.5.
    Skill* ability = Row(7301, eSkType::passive, 0.5f, eSKTARGET::SK_Tar_Me, 0, 0, {{77, 10.0f}, {35, 10.0f}});
    Skill* plain = Row(7302, eSkType::passive, 0.5f, eSKTARGET::SK_Tar_Me, 0, 0, {{35, 20.0f}});
    for (User* u : {UserSide(), RivalSide()})
        for (Card* c : *u->m_CardList)
        {
            Learn(c, 1, ability);
            Learn(c, 2, plain);
        }
    auto clear = [] {
        for (User* u : {UserSide(), RivalSide()})
            for (Card* c : *u->m_CardList)
                c->ListSKEffect->Clear();
    };
    KestoEngine::SeedScriptRandom(90);
    const KestoEngine::RandomState saved = KestoEngine::GetScriptRandomState();
    CreateStandingSkills(skills);
    const std::vector<std::string> first = StandingEntries();
    clear();
    KestoEngine::SeedScriptRandom(90);
    CreateStandingSkills(skills);
    EXPECT_EQ(StandingEntries(), first);

    // The replay: one draw per card and pass, the ability pass of both sides first; a created
    // skill leaves one entry per effect of its row.
    KestoEngine::GetScriptRandomState() = saved;
    std::vector<std::string> replay;
    std::vector<std::vector<std::string>> perCard(22);
    for (const auto& [id, effects] : {std::pair{7301, 2}, std::pair{7302, 1}})
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < 11; ++i)
                if (KestoEngine::Random::Range(0, 100) < 50)
                    for (int e = 0; e < effects; ++e)
                        perCard[static_cast<size_t>(side * 11 + i)].push_back(
                            std::to_string(side) + " " + std::to_string(i) + " " + std::to_string(id));
    for (const std::vector<std::string>& entries : perCard)
        replay.insert(replay.end(), entries.begin(), entries.end());
    EXPECT_EQ(first, replay);
    EXPECT_FALSE(first.empty());
    EXPECT_LT(first.size(), 66u) << "chances of 0.5 leave some out";
}
} // namespace
