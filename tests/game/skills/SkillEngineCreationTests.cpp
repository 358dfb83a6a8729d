// The skill manager's creation paths: the chance roll, the standing passives of both passes, ace,
// active and count-executed skills, the arena bonus, the lose bonus, the club skill, team affection
// and the weather targets; and the display values.
#include <algorithm>
#include <vector>

#include "game/battle-ui/BattlePanelManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/match/BattleCard.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/VornStone.h"
#include "game/skills/conditions/SK_Con_Base.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/tables/TableHolders.h"
#include "tests/game/skills/SkillEngineWorld.h"
#include "tests/game/support/TutorialRecorder.h"

namespace skillengine_test
{
TEST_F(SkillEngine, TheCreationChanceRollsTheWholePercentAtTheLevel)
{
    Skill* row = Row(400, eSkType::passive, {35});
    row->set_Sk_Success_Per(0.5f);
    row->set_Sk_Success_Per_Growth(0.1f);
    struct Case
    {
        int32_t draw;
        bool succeeds;
    };
    // Level 3 rolls against 70.
    for (const Case& c : {Case{0, true}, Case{69, true}, Case{70, false}, Case{99, false}})
    {
        SCOPED_TRACE(c.draw);
        // Seeding comes right before the call because the roll uses up the draw; without it the
        // next case would meet an arbitrary number.
        SeedForDraw(100, c.draw);
        EXPECT_EQ(skills->IsValidCreatePassiveProbability(400, 3), c.succeeds);
    }
    struct Rate
    {
        float per;
        bool always;
    };
    // Rates outside 0 to 1 act like the nearer end: -0.5 refuses even the lowest draw, and 1.5
    // accepts even the highest.
    for (const Rate& r : {Rate{0.0f, false}, Rate{-0.5f, false}, Rate{1.0f, true}, Rate{1.5f, true}})
    {
        SCOPED_TRACE(r.per);
        row->set_Sk_Success_Per(r.per);
        // With no growth the base rate is the whole chance, whatever the level.
        row->set_Sk_Success_Per_Growth(0.0f);
        for (int32_t draw : {0, 99})
        {
            SeedForDraw(100, draw);
            EXPECT_EQ(skills->IsValidCreatePassiveProbability(400, 1), r.always);
        }
    }
    EXPECT_FALSE(skills->IsValidCreatePassiveProbability(99999, 1)) << "no row";
}

// Both passes run over the same two cards, and a passive must appear in exactly the pass that its
// kind belongs to, or in neither when it waits for a moment or is not learnt.
TEST_F(SkillEngine, TheOpeningPassesCreateOnlyTheirPassives)
{
    Card* card = UserSide()->GetCard(0);
    struct Slot
    {
        int32_t id;
        std::vector<int32_t> effects;
        std::vector<std::pair<int32_t, int32_t>> conditions;
        uint8_t level;
        // True when the ability pass is the one that makes the skill. It has no bearing on a slot
        // whose created is false.
        bool ability;
        bool created;
    };
    const Slot slots[] = {
        {410, {77, 35}, {}, 1, true, true},      // an ability passive: first pass only
        {411, {35}, {{2, 0}}, 2, false, true},   // a plain passive: second pass only
        {412, {35}, {{22, 0}}, 1, false, false}, // waits for its moment (an attack)
    };
    // The passives are learnt from index 1 upwards; the tests of active skills below set their
    // level at index 0.
    for (size_t i = 0; i < std::size(slots); ++i)
        Learn(card, i + 1,
              Row(slots[i].id, eSkType::passive, slots[i].effects, eSKTARGET::SK_Tar_Me, slots[i].conditions),
              slots[i].level);
    // Neither skill of this card may be made in either pass: 413 is held back by its condition and
    // 414 by its level of zero.
    Card* other = UserSide()->GetCard(1);
    Learn(other, 1, Row(413, eSkType::passive, {35}, eSKTARGET::SK_Tar_Me, {{57, 1}}), 1); // a tick passive
    Learn(other, 2, Row(414, eSkType::passive, {35}), 0);                                  // not learnt
    for (bool ability : {true, false})
    {
        SCOPED_TRACE(ability ? "ability pass" : "other pass");
        // Entries of the first pass would otherwise be counted again in the second.
        for (Card* c : {card, other})
            c->ListSKEffect->Clear();
        skills->CreateBattlePassiveSkill(UserSide(), 0, ability);
        // For 410 the ability pass must leave two entries, one for 77 and one for 35, and the
        // other pass none.
        for (const Slot& s : slots)
            EXPECT_EQ(EntriesOf(card, s.id).size(), s.created && s.ability == ability ? s.effects.size() : 0u)
                << s.id << ": one entry per effect of a created passive";
        EXPECT_EQ(other->ListSKEffect->get_Count(), 0);
    }
    // The loop ends with the non-ability pass and nothing is cleared after it, so the entry of 411
    // is still on the card.
    ASSERT_EQ(EntriesOf(card, 411).size(), 1u);
    EXPECT_EQ(EntriesOf(card, 411)[0]->EffectSkillLevel, 2) << "fired at its level";
}

// Goes through four ways to make an ace skill: from the card's own ace id, from a row id named by
// the match, from a friend's card, and from the fixed player-versus-player row. They differ in
// whether the row's type is tested.
TEST_F(SkillEngine, AceSkillsNeedAnAceRow)
{
    Card* ace = UserSide()->GetCard(3);
    UserSide()->SetAceCard(3);
    Row(420, eSkType::ace, {35});
    CharInfoOf(ace->data)->set_Skill_Ace_ID(420);
    skills->CreateBattleAceSkill(UserSide());
    ASSERT_EQ(EntriesOf(ace, 420).size(), 1u);
    // The ace entry gets the largest int32 as its life instead of a life taken from a duration.
    EXPECT_EQ(EntriesOf(ace, 420)[0]->LivedATB, 2147483647);
    // The match's ace row for the rival, and a row that is no ace row.
    RivalSide()->SetAceCard(2);
    Row(421, eSkType::ace, {35});
    Row(422, eSkType::passive, {35});
    // 422 exists but is a passive, so it is the type test that refuses it and not a missing row.
    // The same call with 421 then succeeds.
    skills->CreateBattleAceSkillByMatch(RivalSide(), 422);
    EXPECT_TRUE(EntriesOf(RivalSide()->GetCard(2), 422).empty());
    skills->CreateBattleAceSkillByMatch(RivalSide(), 421);
    EXPECT_EQ(EntriesOf(RivalSide()->GetCard(2), 421).size(), 1u);
    // The match holds no friend: no help card's ace.
    skills->CreateBattleFriendAceSkill(UserSide());
    // The count is still the one entry made at the start, so the friend path added nothing to the
    // ace.
    EXPECT_EQ(EntriesOf(ace, 420).size(), 1u);
    // The player-versus-player ace skill of any type.
    Row(BattleSkillManager::c_nPVPSkill, eSkType::passive, {35});
    // This path takes the row although it is a passive, unlike the two ace paths above.
    skills->CreatePVPAceSkill(UserSide(), ace);
    EXPECT_EQ(EntriesOf(ace, BattleSkillManager::c_nPVPSkill).size(), 1u);
    // A null card must be accepted quietly. No check follows, since getting past the call without
    // an exception is the result.
    skills->CreatePVPAceSkill(UserSide(), nullptr);
}

// Using an active skill with a count leaves a record on the card in place of an effect. The record
// carries the id, count, level, start tick and life that later executions need.
TEST_F(SkillEngine, ACountExecutedActiveRunsNothingWhenUsedAndReplacesTheRecord)
{
    Card* card = UserSide()->GetCard(0);
    BattleCard* view = Bind(UserSide(), 0, card, eDETAILPOS::LEFT);
    Skill* active = Row(430, eSkType::active, {35}, eSKTARGET::SK_Tar_Me, {{53, 0}, {22, 0}});
    active->set_Sk_Count(3);
    CharInfoOf(card->data)->set_Skill_Main_ID(430);
    card->data->SetSpecializeLv(0, 2);
    // A record from an earlier use is already on the card. The list must still hold one record
    // afterwards, and a different object, which shows replacement and not an append or an update
    // in place.
    ActiveCountExeSkill* old = ActiveCountExeSkill::New();
    card->ListActCountExeSkill->Add(old);
    // The tick has to be set before the skill is used, because the record takes it as its creation
    // time.
    engine->m_nRoundTick = 100;
    skills->CreateBattleActiveSkill(view, active, UserSide());
    EXPECT_TRUE(EntriesOf(card, 430).empty()) << "no effect now";
    ASSERT_EQ(card->ListActCountExeSkill->get_Count(), 1);
    ActiveCountExeSkill* record = card->ListActCountExeSkill->get_Item(0);
    EXPECT_NE(record, old);
    EXPECT_EQ(record->get_SkillId(), 430);
    EXPECT_EQ(record->get_SkillCount(), 3);
    EXPECT_EQ(record->get_SkillLevel(), 2);
    EXPECT_EQ(record->get_CreateTime(), 100);
    // The life is counted in ticks, ten times the tick step of a round, and not in rounds.
    EXPECT_EQ(record->get_LiveATB(), 10 * engine->IncRoundTick);
}

// Compares the two entry points for active skills: one finds the targets from the row and insists
// on an active row, the other acts on a list handed to it and takes any type.
TEST_F(SkillEngine, AnActiveSkillActsAtItsLevelOnItsOwnOrThePickedTargets)
{
    Card* card = UserSide()->GetCard(0);
    BattleCard* view = Bind(UserSide(), 0, card, eDETAILPOS::LEFT);
    // Index 0 holds the active skill's level, which the entry must carry as 3.
    card->data->SetSpecializeLv(0, 3);
    Skill* active = Row(431, eSkType::active, {35});
    skills->CreateBattleActiveSkill(view, active, UserSide());
    ASSERT_EQ(EntriesOf(card, 431).size(), 1u);
    EXPECT_EQ(EntriesOf(card, 431)[0]->EffectSkillLevel, 3);
    skills->CreateBattleActiveSkill(view, Row(432, eSkType::passive, {35}), UserSide());
    EXPECT_TRUE(EntriesOf(card, 432).empty()) << "not an active row";
    BattleSkillManager::CardList* picked = BattleSkillManager::CardList::New();
    // Card 7 is named in the list alone, so an entry on it shows that the picked list decided the
    // target.
    picked->Add(RivalSide()->GetCard(7));
    skills->CreateBattleActiveSkillTarget(view, Row(433, eSkType::passive, {35}, eSKTARGET::SK_Tar_EnemyTarget),
                                          UserSide(), picked);
    EXPECT_EQ(EntriesOf(RivalSide()->GetCard(7), 433).size(), 1u) << "the type is not tested";
}

// The number of victories picks the bonus row with the same chain, and a longer streak uses the
// last row. No victories means no buff.
TEST_F(SkillEngine, TheArenaStreakIsCappedAtTheLastBonusRow)
{
    DBManager* db = DBManager::get_Instance();
    // The bonus rows are added after both Init and Install, so neither step can take them away
    // again.
    db->Init();
    world.Install();
    for (int32_t key = 1; key <= 10; ++key)
    {
        ArenaBonus* bonus = ArenaBonus::New();
        bonus->set_AB_chain(key);
        // The skill id is 440 plus the chain, which lets the id on the ace tell which bonus row
        // was chosen.
        bonus->set_AB_Bonus_Buff(440 + key);
        db->m_ArenaBonuses->Add(bonus);
        Row(440 + key, eSkType::passive, {35});
    }
    Card* ace = UserSide()->GetCard(0);
    UserSide()->SetAceCard(0);
    struct Case
    {
        int32_t streak;
        int32_t skill;
    };
    // A streak of 4 takes row 4 and skill 444. A streak of 12 is past the ten rows, so it falls
    // back to row 10 and skill 450.
    for (const Case& c : {Case{0, 0}, Case{4, 444}, Case{12, 450}})
    {
        SCOPED_TRACE(c.streak);
        ace->ListSKEffect->Clear();
        PVPArenaManager::Instance().Victories = c.streak;
        skills->CreateArenaBuffSkill(UserSide());
        // The whole list is counted, not just the entries of one id, so a second buff from a
        // neighbouring row would fail here too.
        ASSERT_EQ(ace->ListSKEffect->get_Count(), c.skill != 0 ? 1 : 0);
        if (c.skill != 0)
        {
            EXPECT_EQ(ace->ListSKEffect->get_Item(0)->SkillId, c.skill);
        }
    }
}

// The club's build level is a place in the row's value list counted from one, and the value found
// there, cut to a whole number, becomes the level of a skill given to every card of the side.
TEST_F(SkillEngine, TheClubLevelPicksItsValueOfTheClubRow)
{
    DBManager* db = DBManager::get_Instance();
    db->Init();
    world.Install();
    ClubSkill* club = ClubSkill::New();
    club->set_Club_skill_id(460);
    // The fraction .9 separates cutting from rounding: build 3 reads index 2, which holds 3.9 and
    // must give level 3, not 4.
    for (uintptr_t i = 0; i < club->get_Club_Skill_List()->Length(); ++i)
        (*club->get_Club_Skill_List())[i] = 1.9f + static_cast<float>(i);
    db->m_dicClubSkills->set_Item(2, club);
    Row(460, eSkType::passive, {35});
    struct Case
    {
        int32_t build;
        int32_t level;
    };
    // The first build level beyond the list. Like build 0 it has no value and must make nothing.
    const int32_t past = static_cast<int32_t>(club->get_Club_Skill_List()->Length()) + 1;
    for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{1, 1}, Case{past, 0}})
    {
        SCOPED_TRACE(c.build);
        for (Card* card : *UserSide()->m_CardList)
            card->ListSKEffect->Clear();
        skills->CreateClubSkill(UserSide(), c.build);
        for (Card* card : *UserSide()->m_CardList)
        {
            ASSERT_EQ(EntriesOf(card, 460).size(), c.level != 0 ? 1u : 0u);
            if (c.level != 0)
            {
                EXPECT_EQ(EntriesOf(card, 460)[0]->EffectSkillLevel, c.level) << "truncated";
            }
        }
    }
}

// Works out the expected result card by card from the same random sequence the engine will use,
// then compares both the entries made and the number of draws taken.
TEST_F(SkillEngine, TheLoseBonusLevelRollsOncePerCardAtThatLevel)
{
    // Special match 5101 gains a level every two losses, up to three.
    Skill* row = Row(470, eSkType::passive, {35});
    // At level 1 the chance is 30 percent, and each further level adds 20, giving 50 and 70.
    row->set_Sk_Success_Per(0.3f);
    row->set_Sk_Success_Per_Growth(0.2f);
    SMatch* special = SMatch::New();
    special->set_match_id(5101);
    special->set_match_lose_bonus_skill(470);
    special->set_match_lose_bonus_number(2);
    special->set_match_lose_bonus_accumulate(3);
    // Starts from an empty player state, so the loss count stored below is the one the skill
    // manager reads.
    PlayerState::ResetForTests();
    struct Case
    {
        uint16_t losses;
        int32_t level;
        int32_t percent; // the chance each card rolls against
    };
    // The level is the losses divided by two, cut down and limited to three: 1 gives 0, 2 gives 1,
    // 4 gives 2, and 9 would give 4 but stops at 3.
    for (const Case& c : {Case{1, 0, 0}, Case{2, 1, 30}, Case{4, 2, 50}, Case{9, 3, 70}})
    {
        SCOPED_TRACE(c.losses);
        BasicSpecialMatch info{};
        info.match.MatchId = 5101;
        info.iLose_Cnt = c.losses;
        // The record is stored under the match id, which must equal the id of the special match
        // row for the lookup to succeed.
        PlayerState::Instance().matches.SpecialMatches()[5101] = info;
        for (Card* card : *UserSide()->m_CardList)
            card->ListSKEffect->Clear();
        // The draws one roll per card would take, and the draw after them.
        const KestoEngine::RandomState before = KestoEngine::GetScriptRandomState();
        // A rehearsal of the rolls in card order. At level 0 the loop does not run, so no draw is
        // expected.
        std::vector<bool> made;
        for (size_t i = 0; c.level > 0 && i < static_cast<size_t>(UserSide()->m_CardList->get_Count()); ++i)
            made.push_back(KestoEngine::Random::Range(0, 100) < c.percent);
        const int32_t after = KestoEngine::Random::Range(0, 100);
        // Puts the random state back to where it was before the rehearsal; otherwise the engine
        // would draw different numbers and the prediction would be worthless.
        KestoEngine::GetScriptRandomState() = before;
        // With a chance of 50 percent a seed could still accept or refuse all the cards, and the
        // per-card comparison would then prove little.
        if (c.level == 2)
        {
            ASSERT_NE(std::count(made.begin(), made.end(), true), 0) << "the seed must make some";
            ASSERT_NE(std::count(made.begin(), made.end(), false), 0) << "the seed must refuse some";
        }

        skills->CreateRevisionMatchSkill(special, UserSide());
        for (int32_t i = 0; i < UserSide()->m_CardList->get_Count(); ++i)
        {
            const std::vector<SKCardEffect*> entries = EntriesOf(UserSide()->GetCard(i), 470);
            const bool expected = c.level > 0 && made[static_cast<size_t>(i)];
            ASSERT_EQ(entries.size(), expected ? 1u : 0u) << "card " << i;
            if (expected)
            {
                EXPECT_EQ(entries[0]->EffectSkillLevel, c.level);
            }
        }
        // The next number matches the rehearsal's when the engine took the same number of draws,
        // so an extra or missing roll shows up here.
        EXPECT_EQ(NextDraw(100), after) << "one roll per card, none without a level";
    }
    // Without the player's record of the match nothing is made.
    PlayerState::ResetForTests();
    for (Card* card : *UserSide()->m_CardList)
        card->ListSKEffect->Clear();
    // The match row is the same as before, so the absent player record alone accounts for the
    // empty result.
    skills->CreateRevisionMatchSkill(special, UserSide());
    for (Card* card : *UserSide()->m_CardList)
        EXPECT_TRUE(EntriesOf(card, 470).empty());
}

// The love points stored on a rival card become the level of its affection skill, 6 points giving
// level 6, and the neighbouring card gets no entry.
TEST_F(SkillEngine, TeamAffectionFiresAtTheLovePoints)
{
    Row(BattleSkillManager::c_nTeamAffectionSkill, eSkType::love, {35});
    Card* loved = RivalSide()->GetCard(4);
    RawOf(loved->data)->m_RivalCardLove = 6;
    skills->CreateRivalBattleTeamAffectionSkill(RivalSide());
    ASSERT_EQ(EntriesOf(loved, BattleSkillManager::c_nTeamAffectionSkill).size(), 1u);
    EXPECT_EQ(EntriesOf(loved, BattleSkillManager::c_nTeamAffectionSkill)[0]->EffectSkillLevel, 6);
    EXPECT_TRUE(EntriesOf(RivalSide()->GetCard(5), BattleSkillManager::c_nTeamAffectionSkill).empty());
    // Nothing while the normal tutorial runs.
    loved->ListSKEffect->Clear();
    // The list was cleared first and the points are unchanged, so the tutorial flag is the one
    // thing that can keep the skill away.
    TutorialRecorder::Instance().SetProgressTutorial(true);
    skills->CreateRivalBattleTeamAffectionSkill(RivalSide());
    EXPECT_TRUE(EntriesOf(loved, BattleSkillManager::c_nTeamAffectionSkill).empty());
}

// A weather skill goes to the whole side except for cards holding an immunity entry whose value
// names that skill's row.
TEST_F(SkillEngine, AnImmunityEntryKeepsItsCardOutOfThatWeatherSkillOnly)
{
    Skill* storm = Row(3001, eSkType::weather, {35});
    Skill* heat = Row(3002, eSkType::weather, {35});
    Card* immune = UserSide()->GetCard(2);
    // The value is a float that is cut to a row id: 3001.7 matches storm 3001, whereas rounding
    // would have matched heat 3002.
    Add(immune, eSKEFFECT::SK_Eff_WeatherImmunity, 3001.7f);
    UserSide()->GetCard(5)->SetStatus(CARDSTATUS::DIE);
    BattleSkillManager::CardList* targets = BattleSkillManager::CardList::New();
    skills->SetWeatherSkillTargetList(UserSide(), storm, 0, targets);
    // The side has eleven cards and the immune one is left out. Card 5 is down but still counted,
    // otherwise this would be nine.
    EXPECT_EQ(targets->get_Count(), 10) << "down cards stay in";
    EXPECT_FALSE(targets->Contains(immune));
    // Emptied so that the second count stands for the heat skill alone.
    targets->Clear();
    skills->SetWeatherSkillTargetList(UserSide(), heat, 0, targets);
    EXPECT_EQ(targets->get_Count(), 11);
}

// ---- Display values

TEST_F(SkillEngine, EffectValuesAreShownByTheirGroup)
{
    struct Case
    {
        int32_t kind;
        float value;
        const char* text;
    };
    // Rate kinds are shown as a percentage and amounts as a whole number, both cut toward zero:
    // 0.15 becomes +15% and -30.9 becomes -30. Kind 28 shows its sign without a number, and kind
    // 41 shows nothing.
    const Case cases[] = {
        {4, 0.15f, "+15%"}, {5, -30.9f, "-30"}, {28, 0.2f, "+"}, {2, -0.05f, "-5%"}, {1, 12.7f, "+12"}, {41, -1.0f, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(BattleSkillManager::GetEffectValue(static_cast<eSKEFFECT>(c.kind), c.value), c.text);
    }
    EXPECT_EQ(BattleSkillManager::GetEffectTypeSpriteName(eSKEFFECT::SK_Eff_DecRateHP), "txt_numSkill_hp");
    EXPECT_EQ(BattleSkillManager::GetEffectTypeSpriteName(eSKEFFECT::SK_Eff_IncMaxHP), "txt_numSkill_MaxHP");
    EXPECT_EQ(BattleSkillManager::GetEffectTypeSpriteName(eSKEFFECT::SK_Eff_IncAtk), "");
    struct Rate
    {
        int32_t kind;
        bool rate;
    };
    // Several pairs sit on either side of a boundary, such as 110 with 111 and 87 with 88, so a
    // range moved by one would be noticed.
    for (const Rate& r : {Rate{2, true}, Rate{1, false}, Rate{3, false}, Rate{38, false}, Rate{65, false},
                          Rate{110, true}, Rate{111, false}, Rate{87, true}, Rate{88, false}})
        EXPECT_EQ(BattleSkillManager::IsRateSkill(static_cast<eSKEFFECT>(r.kind)), r.rate) << r.kind;
}

// The places in the output array follow the order of the row's effects, and an entry supplies the
// value for the place of its own kind.
TEST_F(SkillEngine, TheCardInfoValuesAreRoundedToTwoDecimals)
{
    Card* card = UserSide()->GetCard(0);
    Row(470, eSkType::passive, {4, 3, 35});
    Add(card, eSKEFFECT::SK_Eff_IncRateAtk, -0.125f, 470);
    Add(card, eSKEFFECT::SK_Eff_IncAtk, 7.005f, 470);
    // A second entry of the same kind and value. Place 0 must still read 12.5, so equal entries
    // are not added up to 25.
    SKCardEffect* shown = Add(card, eSKEFFECT::SK_Eff_IncRateAtk, -0.125f, 470);
    brask::Array<float>* values = brask::Array<float>::New(5);
    (*values)[2] = 9.0f;
    // The rate -0.125 is shown as the unsigned percentage 12.5, and the amount 7.005 is rounded to
    // 7.01 without being multiplied.
    skills->SetSkillEffectValue(card, shown, values);
    EXPECT_EQ((*values)[0], 12.5f);
    EXPECT_EQ((*values)[1], 7.01f);
    EXPECT_EQ((*values)[2], 9.0f) << "no matching entry keeps its value";
}
} // namespace skillengine_test

namespace skillengine_test
{
// Prepares rows for skills that come from a stone's item or from a card's job. Each source has a
// standing row and one that waits for an attack, so the tests can follow both the opening creation
// and the later timing call.
class StoneAndJobSkills : public SkillEngine
{
protected:
    // A stone of item 700 at `level` whose item lists the rows 600, 601 and 602.
    VornStone* Stone(Card* card, uint8_t level)
    {
        Item* item = world.AddItem(700, 1, 1, 10);
        item->set_It_Skill_id1(600);
        item->set_It_Skill_id2(601);
        item->set_It_Skill_id3(602);
        BasicItem record{};
        record.sid = 77;
        record.id = 700;
        record.level = level;
        VornStone* stone = VornStone::New(record);
        // The stone's record names item 700, and through that item the card reaches the three
        // skill rows.
        card->data->get_VornStoneList()->set_Item(0, stone);
        return stone;
    }
    void SetUp() override
    {
        SkillEngine::SetUp();
        Row(600, eSkType::item, {35});
        Row(601, eSkType::passive, {35});
        // The log line of 602 is compared later, so its text must show the levels. Its condition
        // 22 makes it wait for the attack.
        battlehud_test::Hud::ShowLevelsInLogText(Row(602, eSkType::item, {35}, eSKTARGET::SK_Tar_Me, {{22, 0}}));
        Row(931, eSkType::job, {35});
        Row(932, eSkType::job, {35}, eSKTARGET::SK_Tar_Me, {{22, 0}});
    }
};

// The opening call makes the standing item skill and leaves the timing one for
// CreateTimingPassiveSkill, which must find it through the stone again.
TEST_F(StoneAndJobSkills, AStoneGivesItsItemSkillsAtItsLevelAndWaitsWithItsTimingOnes)
{
    Card* card = UserSide()->GetCard(0);
    Stone(card, 3);
    skills->CreateBattleVornStonesSkill(UserSide());
    ASSERT_EQ(EntriesOf(card, 600).size(), 1u);
    EXPECT_EQ(EntriesOf(card, 600)[0]->ItemID, 700);
    // The entry takes the stone's level, 3, and not a level learnt by the card.
    EXPECT_EQ(EntriesOf(card, 600)[0]->EffectSkillLevel, 3);
    EXPECT_TRUE(EntriesOf(card, 601).empty()) << "not an item row";
    EXPECT_TRUE(EntriesOf(card, 602).empty()) << "waits for an attack";
    // The waiting stone skill counts as a passive the card has for this condition, although no
    // entry exists yet.
    EXPECT_TRUE(skills->IsHavePassiveSkill(card, eSKCONDITION::SK_Con_Attack));
    skills->CreateTimingPassiveSkill(card, eSKCONDITION::SK_Con_Attack);
    EXPECT_EQ(EntriesOf(card, 602).size(), 1u);
    ASSERT_FALSE(battlehud_test::Hud::FullLogLines().empty());
    EXPECT_EQ(
        battlehud_test::Hud::FullLogLines().back(),
        battlehud_test::Hud::SkillLine("LOG_SkillItem", TableHolders::GetSkill(602), RawOf(card->data)->get_Lv(), 3));
}

// The same stone as before but at level zero: neither creation call makes an entry, and the query
// must agree that nothing is waiting.
TEST_F(StoneAndJobSkills, AStonePairOfLevelZeroMakesNothing)
{
    Card* card = UserSide()->GetCard(0);
    Stone(card, 0);
    skills->CreateBattleVornStonesSkill(UserSide());
    skills->CreateTimingPassiveSkill(card, eSKCONDITION::SK_Con_Attack);
    EXPECT_EQ(card->ListSKEffect->get_Count(), 0);
    EXPECT_FALSE(skills->IsHavePassiveSkill(card, eSKCONDITION::SK_Con_Attack));
}

TEST_F(StoneAndJobSkills, JobSkillsNeedNoRollAndStayOutOfTheTutorial)
{
    Card* card = UserSide()->GetCard(0);
    // Any job skills the card came with are removed, so the counts below concern 931 and 932.
    card->ListJobSkillList->Clear();
    card->ListJobSkillList->Add(931);
    card->ListJobSkillList->Add(932);
    TutorialRecorder::Instance().SetProgressTutorial(true);
    skills->CreateBattleJobSkill(UserSide());
    // The tutorial flag has to hold back the timing path as well as the opening one.
    skills->CreateTimingPassiveSkill(card, eSKCONDITION::SK_Con_Attack);
    EXPECT_EQ(card->ListSKEffect->get_Count(), 0);
    TutorialRecorder::Instance().SetProgressTutorial(false);
    // The highest draw together with a success rate of zero would fail any roll, so an entry for
    // 931 proves that none was made.
    SeedForDraw(100, 99);
    Skill* standing = TableHolders::GetSkill(931);
    standing->set_Sk_Success_Per(0.0f);
    skills->CreateBattleJobSkill(UserSide());
    ASSERT_EQ(EntriesOf(card, 931).size(), 1u) << "no roll";
    // A job skill has no learnt level here and acts at level 1.
    EXPECT_EQ(EntriesOf(card, 931)[0]->EffectSkillLevel, 1);
    EXPECT_TRUE(EntriesOf(card, 932).empty());
    skills->CreateTimingPassiveSkill(card, eSKCONDITION::SK_Con_Attack);
    EXPECT_EQ(EntriesOf(card, 932).size(), 1u);
    EXPECT_TRUE(battlehud_test::Hud::FullLogLines().empty()) << "job skills write no log line";
}

// ---- Active-skill conditions

TEST_F(SkillEngine, APlainActiveNeedsItsTargetsSideStanding)
{
    Card* card = UserSide()->GetCard(0);
    BattleCard* view = Bind(UserSide(), 0, card, eDETAILPOS::LEFT);
    Skill* row = Row(480, eSkType::active, {35}, eSKTARGET::SK_Tar_Me, {{1, 0}});
    // The row itself is fine at this point. The same call succeeds once the card's main skill id
    // is set, so a card without an active skill is refused first.
    EXPECT_FALSE(skills->IsValidActiveCondition(row, view)) << "the card has no active skill";
    CharInfoOf(card->data)->set_Skill_Main_ID(480);
    EXPECT_TRUE(skills->IsValidActiveCondition(row, view));
    row->set_Sk_Target_Section(static_cast<int32_t>(eSKTARGET::SK_Tar_OwnerTarget));
    EXPECT_FALSE(skills->IsValidActiveCondition(row, view)) << "a single card standing";
    // The skill aims at a card of the owner's side, and a second bound card turns the same row
    // from refused to valid.
    Bind(UserSide(), 1, UserSide()->GetCard(1), eDETAILPOS::CENTER);
    EXPECT_TRUE(skills->IsValidActiveCondition(row, view));
    row->set_Sk_Target_Section(static_cast<int32_t>(eSKTARGET::SK_Tar_EnemyTarget));
    EXPECT_FALSE(skills->IsValidActiveCondition(row, view)) << "no rival card standing";
    Bind(RivalSide(), 0, RivalSide()->GetCard(0), eDETAILPOS::CENTER);
    EXPECT_TRUE(skills->IsValidActiveCondition(row, view));
    // A null row is answered with false rather than an exception.
    EXPECT_FALSE(skills->IsValidActiveCondition(nullptr, view));
    // Row 481 is not the card's main skill, which is still 480, yet it passes because there is no
    // first condition to test.
    EXPECT_TRUE(skills->IsValidActiveCondition(Row(481, eSkType::active, {35}), view)) << "no first condition";
}

// The query returns the condition object that can carry on with a command, or null when the first
// condition is no command or is absent.
TEST_F(SkillEngine, OnlyCommandConditionsPlayOnAfterTheirActive)
{
    Card* card = UserSide()->GetCard(0);
    BattleCard* view = Bind(UserSide(), 0, card, eDETAILPOS::LEFT);
    EXPECT_EQ(skills->IsAutoPlayAfterActiveSkill(Row(482, eSkType::active, {35}, eSKTARGET::SK_Tar_Me, {{1, 0}}), view),
              nullptr);
    EXPECT_EQ(skills->IsAutoPlayAfterActiveSkill(Row(483, eSkType::active, {35}), view), nullptr);
    SK_Con_Base* pass =
        skills->IsAutoPlayAfterActiveSkill(Row(484, eSkType::active, {35}, eSKTARGET::SK_Tar_Me, {{44, 0}}), view);
    ASSERT_NE(pass, nullptr);
    // The class name is compared because the returned pointer is of the base type.
    EXPECT_EQ(std::string(brask_class_get_name(pass->GetClass())), "SK_Con_ActivePass");
    // The active-skill box, slid in, goes out when the command plays on.
    BattlePanelManager* battlePanel =
        KestoEngine::GameObject::New(brask::String::New("BattlePanel"))->AddComponent<BattlePanelManager>();
    KestoEngine::GameObject* box = KestoEngine::GameObject::New(brask::String::New("ActiveSkillInfo"));
    battlePanel->m_ActiveSkillInfo = box->AddComponent<CBattleActiveSkillInfo>();
    zunda::TweenPosition* slide = box->AddComponent<zunda::TweenPosition>();
    // Disabled at factor 1.0 describes a slide that has finished moving in, so an enabled slide
    // running in reverse must come from the call below.
    slide->set_enabled(false);
    slide->set_tweenFactor(1.0f);
    battlePanel->m_ActiveSkillInfo->TwPos = slide;
    // Then the card passes; with no card panel in this world to pick the receiver, the pass raises
    // the null reference, after the box has gone.
    EXPECT_THROW(pass->ExecuteAutoPlayByActiveSkill(view), brask::ScriptException);
    EXPECT_TRUE(slide->get_enabled()) << "the box slides back";
    EXPECT_EQ(slide->get_direction(), AnimationOrTween::Direction::Reverse);
}
} // namespace skillengine_test
