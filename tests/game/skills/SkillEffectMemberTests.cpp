// The effect family's members fired on the skill engine's world: the value and the log line of
// every member of the match on a fresh card, the passive-type scaling, a skill level of 0, an empty
// target list, the members that gather and do nothing, and the all-ability members that have the
// card's stats computed again only for an entry that stands.
#include <string>
#include <vector>

#include "game/player/InvenCard.h"
#include "game/skills/SkillClasses.h"
#include "game/skills/effects/SK_Eff_Base.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/skills/SkillEngineWorld.h"

namespace skilleffects_test
{
using namespace game;
using skillengine_test::SkillEngine;

// Fixture for what a member stores on a card and writes to the log. It has no views, and its Fire
// takes a skill level, which the test for level 0 needs.
class EffectMembers : public SkillEngine
{
protected:
    // The rival card 0 with no entries, full HP and an empty gauge.
    Card* Fresh()
    {
        Card* card = RivalSide()->GetCard(0);
        card->ListSKEffect->Clear();
        card->HaveOneMoreAction = false;
        // The card's own maximum is used here instead of a fixed one, since these tests look at
        // entries, log lines and computed stats and not at HP amounts.
        card->set_HP(static_cast<float>(card->get_MaxHP()));
        card->set_ATB(0);
        return card;
    }
    // Fires effect 0 of a skill of the row (owned by the player's card 0) on the cards at `level`.
    void Fire(Skill* row, std::vector<Card*> cards, int32_t level = 1)
    {
        CardSkill* skill = Passive(UserSide()->GetCard(0), row);
        // A row whose effect could not be built would leave the list empty, and the check stops
        // before item 0 is read. ASSERT returns from this function only, so the calling test still
        // runs on and fails at its own checks.
        ASSERT_GT(skill->SkillEffectList->get_Count(), 0);
        SK_Eff_Base::CardList* targets = SK_Eff_Base::CardList::New();
        for (Card* card : cards)
            targets->Add(card);
        skill->SkillEffectList->get_Item(0)->ExecuteSkillEffect(skill, targets, 0, level);
    }
    // Builds the whole expected log line. The closing period ends the number, so a line for 0.2 is
    // not mistaken for one with more digits, such as 0.24.
    static std::string Line(const std::string& member, const std::string& value)
    {
        return "SkillEffect " + member + " Value is " + value + ".";
    }
};

// What one member stores for a row value of 20 on a fresh card, and the name its line carries.
struct MemberCase
{
    // The effect number goes into the row and is also expected back as the kind of the stored
    // entry.
    int32_t effect;
    float stored;
    const char* logged;
};
// These are the four forms a row value of 20 can take: kept as it is or divided by 100 for a rate,
// and negative for the lowering members. The row itself always holds a positive number, and the
// member supplies the sign.
constexpr float kFlatDown = -20.0f, kRateDown = -0.2f, kFlatUp = 20.0f, kRateUp = 0.2f;

const std::vector<MemberCase>& MemberCases()
{
    // The groups follow the stored value and not the name: 33 is called DecRateCounterEnemy but
    // stores +0.2, so it stands with the raising rates. A new member belongs in the group whose
    // sign and scale it stores. The table is built on first use and shared after that.
    static const std::vector<MemberCase> cases{
        // Lowering, flat and rate.
        {108, kFlatDown, "SK_Eff_DecALLAbility"},
        {5, kFlatDown, "SK_Eff_DecAtk"},
        {69, kFlatDown, "SK_Eff_DecAtkSteal"},
        {9, kFlatDown, "SK_Eff_DecDef"},
        {79, kFlatDown, "SK_Eff_DecHP"},
        {63, kFlatDown, "SK_Eff_DecMaxHP"},
        {65, kFlatDown, "SK_Eff_DecPass"},
        {61, kFlatDown, "SK_Eff_DecSpd"},
        {67, kFlatDown, "SK_Eff_DecSteal"},
        {78, kRateDown, "SK_Eff_DecRateALLAbility"},
        {27, kRateDown, "SK_Eff_DecRateATB"},
        {21, kRateDown, "SK_Eff_DecRateActionSpeed"},
        {6, kRateDown, "SK_Eff_DecRateAtk"},
        {58, kRateDown, "SK_Eff_DecRateATKSTEAL"},
        {93, kRateDown, "SK_Eff_DecRateByPassEffect"},
        {25, kRateDown, "SK_Eff_DecRateCounterChance"},
        {95, kRateDown, "SK_Eff_DecRateCounterResist"},
        {23, kRateDown, "SK_Eff_DecRateCriticalChance"},
        {96, kRateDown, "SK_Eff_DecRateCriticalResist"},
        {48, kRateDown, "SK_Eff_DecRateDamageBlueElement"},
        {49, kRateDown, "SK_Eff_DecRateDamageGreenElement"},
        {51, kRateDown, "SK_Eff_DecRateDamagePurpleElement"},
        {47, kRateDown, "SK_Eff_DecRateDamageRedElement"},
        {11, kRateDown, "SK_Eff_DecRateDamageToMe"},
        {50, kRateDown, "SK_Eff_DecRateDamageYellowElement"},
        {104, kRateDown, "SK_Eff_DecRateDebuffType"},
        {10, kRateDown, "SK_Eff_DecRateDef"},
        {80, kRateDown, "SK_Eff_DecRateHP"},
        {31, kRateDown, "SK_Eff_DecRateMaxHP"},
        {110, kRateDown, "SK_Eff_DecRateMaxSkillATB"},
        {17, kRateDown, "SK_Eff_DecRateMental"},
        {53, kRateDown, "SK_Eff_DecRatePass"},
        {94, kRateDown, "SK_Eff_DecRatePenetration"},
        {98, kRateDown, "SK_Eff_DecRateReceiveHP"},
        {29, kRateDown, "SK_Eff_DecRateVorns"},
        {55, kRateDown, "SK_Eff_DecRateSteal"},
        {100, kRateDown, "SK_Eff_DecRateStrengthenType"},
        {102, kRateDown, "SK_Eff_DecRateSupportType"},
        // The damage share lowered per target stores and logs the lowered rate.
        {70, kRateDown, "SK_Eff_PerPersonDecRateDamage"},
        // Raising, flat.
        {107, kFlatUp, "SK_Eff_IncALLAbility"},
        {3, kFlatUp, "SK_Eff_IncAtk"},
        {68, kFlatUp, "SK_Eff_IncAtkSteal"},
        {85, kFlatUp, "SK_Eff_IncAtkStealEveryDef"},
        {86, kFlatUp, "SK_Eff_IncAtkStealEveryMaxHP"},
        {83, kFlatUp, "SK_Eff_IncAtkStealEverySpd"},
        {7, kFlatUp, "SK_Eff_IncDef"},
        {60, kFlatUp, "SK_Eff_IncSpd"},
        {64, kFlatUp, "SK_Eff_IncPass"},
        {66, kFlatUp, "SK_Eff_IncSteal"},
        {105, kFlatUp, "SK_Eff_WeatherImmunity"},
        {1, kFlatUp, "SK_Eff_IncHP"},
        {62, kFlatUp, "SK_Eff_IncMaxHP"},
        {39, kFlatUp, "SK_Eff_OneMoreAction"},
        // Raising, rate.
        {44, kRateUp, "SK_Eff_IncATKByRatePASS"},
        {45, kRateUp, "SK_Eff_IncATKByRateTEC"},
        {4, kRateUp, "SK_Eff_IncRateAtk"},
        {8, kRateUp, "SK_Eff_IncRateDef"},
        {12, kRateUp, "SK_Eff_IncRateDamage"},
        {13, kRateUp, "SK_Eff_RecoveryHPByDamage"},
        {14, kRateUp, "SK_Eff_PlusCritical"},
        {16, kRateUp, "SK_Eff_IncRateMental"},
        {20, kRateUp, "SK_Eff_IncRateActionSpeed"},
        {22, kRateUp, "SK_Eff_IncRateCriticalChance"},
        {24, kRateUp, "SK_Eff_IncRateCounterChance"},
        {32, kRateUp, "SK_Eff_IncRatePenetration"},
        {33, kRateUp, "SK_Eff_DecRateCounterEnemy"},
        {34, kRateUp, "SK_Eff_IncRateCriticalResist"},
        {42, kRateUp, "SK_Eff_Over2IncRateATK"},
        {43, kRateUp, "SK_Eff_Over2IncRateATB"},
        {52, kRateUp, "SK_Eff_IncRatePass"},
        {54, kRateUp, "SK_Eff_IncRateSteal"},
        {56, kRateUp, "SK_Eff_IncRateByPassEffect"},
        {57, kRateUp, "SK_Eff_IncRateATKSTEAL"},
        {59, kRateUp, "SK_Eff_MinATB"},
        {71, kRateUp, "SK_Eff_IncRateDamageRedElement"},
        {72, kRateUp, "SK_Eff_IncRateDamageBlueElement"},
        {73, kRateUp, "SK_Eff_IncRateDamageGreenElement"},
        {74, kRateUp, "SK_Eff_IncRateDamageYellowElement"},
        {75, kRateUp, "SK_Eff_IncRateDamagePurpleElement"},
        {77, kRateUp, "SK_Eff_IncRateALLAbility"},
        {81, kRateUp, "SK_Eff_IncRateAtkStealEveryHPDec"},
        {82, kRateUp, "SK_Eff_IncRateAtkStealEveryHP"},
        {84, kRateUp, "SK_Eff_IncRateCriticalEverySpd"},
        {92, kRateUp, "SK_Eff_IncRateDamageToMe"},
        {97, kRateUp, "SK_Eff_IncRateReceiveHP"},
        {99, kRateUp, "SK_Eff_IncRateStrengthenType"},
        {101, kRateUp, "SK_Eff_IncRateSupportType"},
        {103, kRateUp, "SK_Eff_IncRateDebuffType"},
        {106, kRateUp, "SK_Eff_IncRateNeedVorns"},
        {109, kRateUp, "SK_Eff_IncRateMaxSkillATB"},
        {2, kRateUp, "SK_Eff_IncRateHP"},
        {26, kRateUp, "SK_Eff_IncRateATB"},
        {28, kRateUp, "SK_Eff_IncRateVorns"},
        {30, kRateUp, "SK_Eff_IncRateMaxHP"},
    };
    return cases;
}

// Uses the scripting side's own formatting so that floats read as they do in the log: 0.2f becomes
// 0.2, where std::to_string would give 0.200000 and match nothing.
std::string Text(float value)
{
    return FormatValues("{0}", value);
}

TEST_F(EffectMembers, EveryMemberStoresItsKindOfValueAndLogsItOnceUnderItsName)
{
    LogCapture log;
    int32_t id = 2000;
    for (const MemberCase& c : MemberCases())
    {
        SCOPED_TRACE(std::string(c.logged) + " (" + std::to_string(c.effect) + ")");
        Card* card = Fresh();
        // A new id for each member keeps the lookup by id to the entry of this firing, even though
        // the same card is used throughout.
        Skill* row = Row(++id, eSkType::passive, {c.effect}, eSKTARGET::SK_Tar_Enemy, {}, 20.0f);
        LogCapture::Lines().clear();
        Fire(row, {card});
        const auto entries = EntriesOf(card, id);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(static_cast<int32_t>(entries[0]->eSkillEffect), c.effect);
        // Compared with a small tolerance, because a rate such as 0.2 comes from a calculation on
        // the row value and may differ in the last bit.
        EXPECT_FLOAT_EQ(entries[0]->EffectValue, c.stored);
        // Two counts are needed: this one rules out a second effect line of any name or value, and
        // the next one checks that the single line is the right one.
        EXPECT_EQ(LogCapture::Count("SkillEffect "), 1) << LogCapture::All();
        EXPECT_EQ(LogCapture::Count(Line(c.logged, Text(c.stored))), 1) << LogCapture::All();
    }
}

TEST_F(EffectMembers, TheScaledValueIsStoredAndTheBaseValueLogged)
{
    struct Case
    {
        const char* name;
        int32_t effect;
        const char* icon; // the last digit names the passive type
        eSKEFFECT rate;   // the card's rate for that type
        float stored;
        const char* logged;
    };
    // The card's rate for the matching type scales what is stored: -20 x 1.5 = -30 and 0.2 x 1.5 =
    // 0.3. Icon 0 names no type, so the strengthen rate on the card is ignored and 20 stays 20.
    // The logged numbers are those before scaling.
    const Case cases[] = {
        {"flat lowering, strengthen 0.5", 5, "skill_icon_1", eSKEFFECT::SK_Eff_IncRateStrengthenType, -30.0f,
         "SkillEffect SK_Eff_DecAtk Value is -20."},
        {"rate raising, support 0.5", 4, "skill_icon_2", eSKEFFECT::SK_Eff_IncRateSupportType, 0.3f,
         "SkillEffect SK_Eff_IncRateAtk Value is 0.2."},
        {"rate lowering, debuff 0.5", 6, "skill_icon_3", eSKEFFECT::SK_Eff_IncRateDebuffType, -0.3f,
         "SkillEffect SK_Eff_DecRateAtk Value is -0.2."},
        {"no type: the rate is not read", 3, "skill_icon_0", eSKEFFECT::SK_Eff_IncRateStrengthenType, 20.0f,
         "SkillEffect SK_Eff_IncAtk Value is 20."},
    };
    LogCapture log;
    int32_t id = 2200;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Card* card = Fresh();
        // The rate is itself an entry on the card, so it must be added after Fresh has cleared the
        // list and before the skill fires.
        Add(card, c.rate, 0.5f);
        Skill* row = Row(++id, eSkType::passive, {c.effect}, eSKTARGET::SK_Tar_Enemy, {}, 20.0f);
        // The icon is set before Fire, because the passive type is taken from the row when the
        // effect runs.
        row->set_Sk_icon(Str(c.icon));
        LogCapture::Lines().clear();
        Fire(row, {card});
        ASSERT_EQ(EntriesOf(card, id).size(), 1u);
        EXPECT_FLOAT_EQ(EntriesOf(card, id)[0]->EffectValue, c.stored);
        EXPECT_EQ(LogCapture::Count(c.logged), 1) << LogCapture::All();
    }
}

TEST_F(EffectMembers, TheHealingShareOfDamageGrowsWithTheReceivedHealingButLogsTheRate)
{
    LogCapture log;
    Card* card = Fresh();
    // A received-healing rate of 0.5 on the target raises the stored share from 0.2 to 0.2 x 1.5 =
    // 0.3. The log line is made from the value before this step and still says 0.2.
    Add(card, eSKEFFECT::SK_Eff_IncRateReceiveHP, 0.5f);
    Skill* row = Row(2300, eSkType::passive, {13}, eSKTARGET::SK_Tar_Enemy, {}, 20.0f);
    Fire(row, {card});
    ASSERT_EQ(EntriesOf(card, 2300).size(), 1u);
    EXPECT_FLOAT_EQ(EntriesOf(card, 2300)[0]->EffectValue, 0.3f);
    EXPECT_EQ(LogCapture::Count("SkillEffect SK_Eff_RecoveryHPByDamage Value is 0.2."), 1) << LogCapture::All();
}

TEST_F(EffectMembers, ASkillLevelOfZeroStillAddsEntriesOfZero)
{
    LogCapture log;
    Card* a = Fresh();
    // Fresh prepares only the rival card 0, so the second target has its entries cleared by hand.
    Card* b = RivalSide()->GetCard(1);
    b->ListSKEffect->Clear();
    Skill* row = Row(2310, eSkType::passive, {4}, eSKTARGET::SK_Tar_Enemy, {}, 20.0f);
    // At level 0 the value works out as 0, yet each target still gets an entry. Code that walks
    // the entries must therefore expect some with a value of zero.
    Fire(row, {a, b}, 0);
    for (Card* card : {a, b})
    {
        ASSERT_EQ(EntriesOf(card, 2310).size(), 1u);
        EXPECT_EQ(EntriesOf(card, 2310)[0]->EffectValue, 0.0f);
    }
    // Two cards were hit and one line is expected, so the log line belongs to the firing and not
    // to the single card.
    EXPECT_EQ(LogCapture::Count("SkillEffect SK_Eff_IncRateAtk Value is 0."), 1) << LogCapture::All();
}

TEST_F(EffectMembers, AnEmptyListAddsNothingAndLogsOnce)
{
    LogCapture log;
    // The four effects stand for different kinds of member: a flat stat, an HP lowerer, a healer
    // and the extra action. None of them may depend on a first target being there.
    for (const auto& [effect, line] : std::vector<std::pair<int32_t, const char*>>{
             {5, "SkillEffect SK_Eff_DecAtk Value is -20."},
             {80, "SkillEffect SK_Eff_DecRateHP Value is -0.2."},
             {2, "SkillEffect SK_Eff_IncRateHP Value is 0.2."},
             {39, "SkillEffect SK_Eff_OneMoreAction Value is 20."},
         })
    {
        SCOPED_TRACE(line);
        LogCapture::Lines().clear();
        // Adding the effect number to the base gives each row its own id: 2325, 2400, 2322 and
        // 2359.
        Fire(Row(2320 + effect, eSkType::passive, {effect}, eSKTARGET::SK_Tar_Enemy, {}, 20.0f), {});
        EXPECT_EQ(LogCapture::Count(line), 1) << LogCapture::All();
        // The total is checked as well, so neither building the skill nor walking an empty list
        // may add a line of another kind, such as a warning.
        EXPECT_EQ(LogCapture::Size(), 1u) << LogCapture::All();
    }
}

TEST_F(EffectMembers, TheBallOwnershipMembersGatherTheirTargetsAndDoNothingMore)
{
    LogCapture log;
    int32_t id = 2450;
    for (int32_t effect : {18, 19})
    {
        SCOPED_TRACE(effect);
        Fresh();
        // Through the first form: the target object builds the list (the rival side).
        Skill* row = Row(++id, eSkType::passive, {effect}, eSKTARGET::SK_Tar_YourTeam, {}, 20.0f);
        // The skill belongs to the player's card 0, so the enemy team named by the row is the
        // rival side.
        CardSkill* skill = Passive(UserSide()->GetCard(0), row);
        ASSERT_EQ(skill->SkillEffectList->get_Count(), 1);
        LogCapture::Lines().clear();
        // This overload takes no card list and makes the member find its targets itself, a path
        // that the Fire helper does not cover.
        skill->SkillEffectList->get_Item(0)->ExecuteSkillEffect(skill, 0, 1);
        // Both sides are searched in full, so an entry that landed on a card of the wrong team
        // would be found too.
        for (User* side : {UserSide(), RivalSide()})
            for (Card* card : *side->m_CardList)
                EXPECT_TRUE(EntriesOf(card, id).empty());
        // Unlike the other members, which log even for an empty list, these two write no line at
        // all.
        EXPECT_EQ(LogCapture::Size(), 0u) << LogCapture::All();
    }
}

TEST_F(EffectMembers, TheAllAbilityMembersRecomputeStatsOnlyForAnEntryThatStands)
{
    // The computed value is the one for a row value of 20. The first firing uses 30 and scales it
    // by 1.5 in the check.
    struct Case
    {
        int32_t effect;
        bool rate;
        float computed;
    };
    const Case cases[] = {{107, false, 20.0f}, {108, false, -20.0f}, {77, true, 0.2f}, {78, true, -0.2f}};
    // A marker that differs from every total expected in this test. If it is still there after a
    // firing, the stats were not computed again.
    constexpr float kUntouched = 7.0f;
    int32_t id = 2500;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.effect);
        Card* card = Fresh();
        InvenCard* held = card->data.Get();
        auto computed = [&] { return c.rate ? held->get_AddRateAllAbility() : held->get_AddAllAbility(); };
        // Writes the marker into both the flat and the rate total. It works on the first card
        // only, because held points to that card's data.
        auto untouch = [&] {
            held->SetAddAllAibility(kUntouched);
            held->SetAddRateAllAibility(kUntouched);
        };
        // The row starts at 30 so that it can be lowered to 20 later and count as the weaker
        // firing.
        Skill* row = Row(++id, eSkType::passive, {c.effect}, eSKTARGET::SK_Tar_Enemy, {}, 30.0f);
        untouch();
        Fire(row, {card});
        EXPECT_FLOAT_EQ(computed(), c.computed * 1.5f) << "added: computed at once";
        // A weaker firing of the same passive is refused (the stronger entry is refreshed).
        (*row->get_SkEffectInfoList())[0]->set_Sk_Effect_Value(20.0f);
        // The first firing has replaced the marker with the real total, so it is put back.
        // Otherwise a total of 30 left from before could not be told from one computed again.
        untouch();
        Fire(row, {card});
        EXPECT_EQ(computed(), kUntouched) << "refused: not computed";
        // The refused firing must not leave a second entry beside the stronger one.
        ASSERT_EQ(EntriesOf(card, id).size(), 1u);
        // Another card in the same firing still gets its entry and its stats.
        Card* other = RivalSide()->GetCard(1);
        // This card holds no entry of the skill, so the value of 20 that the first card refuses is
        // accepted here.
        other->ListSKEffect->Clear();
        untouch();
        // The refusing card comes first in the list on purpose: a member that stopped at the first
        // refusal would never reach the second card.
        Fire(row, {card, other});
        EXPECT_EQ(computed(), kUntouched);
        // The second card's total is the plain value for 20, without the factor of 1.5, because
        // its entry comes from the lowered row. The first card keeps its marker in the same
        // firing, so the decision is made card by card.
        EXPECT_FLOAT_EQ(c.rate ? other->data->get_AddRateAllAbility() : other->data->get_AddAllAbility(), c.computed);
    }
}
} // namespace skilleffects_test
