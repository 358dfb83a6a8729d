// The skill engine's objects: the families made by class name, the card skill's fill, and the
// effect entries' conditions, life and uses.

#include "game/skills/SkillClasses.h"
#include "game/skills/conditions/SK_Con_Base.h"
#include "game/skills/effects/SK_Eff_Base.h"
#include "game/skills/targets/SK_Tar_Base.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/skills/SkillEngineWorld.h"

namespace skillengine_test
{
namespace
{
std::string ClassName(brask::Object* o)
{
    return o != nullptr ? brask_class_get_name(o->GetClass()) : "<none>";
}

// Every declared member of a family's enumeration from `from` to `to`, by name.
template <class Enum> std::vector<std::pair<int32_t, std::string>> Members(int32_t from, int32_t to)
{
    // Both ends are included, and a value without a name is left out. For the effects, a range
    // from 1 to 20 would lack 15, which has no member.
    std::vector<std::pair<int32_t, std::string>> out;
    for (int32_t v = from; v <= to; ++v)
        if (const char* name = EnumName(static_cast<Enum>(v)))
            out.emplace_back(v, name);
    return out;
}
} // namespace

// ---- Names

TEST_F(SkillEngine, EveryDeclaredTargetAndConditionMakesAnObjectOfItsOwnName)
{
    LogCapture log;
    const auto targets = Members<eSKTARGET>(1, 17);
    // Gaps are skipped silently, so the size is checked first. 17 names for the values 1 to 17
    // mean that the loop leaves no target out.
    ASSERT_EQ(targets.size(), 17u);
    for (const auto& [value, name] : targets)
    {
        SCOPED_TRACE(name);
        SK_Tar_Base* o = SkillClasses::NewTarget(value);
        EXPECT_EQ(ClassName(o), name);
        ASSERT_NE(o, nullptr);
        // The factory returns a base pointer whatever it made, so the runtime class is checked
        // against the family's base as well as by name.
        EXPECT_TRUE(brask_class_is_subclass_of(o->GetClass(), SK_Tar_Base::StaticClass(), false));
    }
    const auto conditions = Members<eSKCONDITION>(1, 65);
    ASSERT_EQ(conditions.size(), 65u);
    for (const auto& [value, name] : conditions)
    {
        SCOPED_TRACE(name);
        SK_Con_Base* o = SkillClasses::NewCondition(value);
        EXPECT_EQ(ClassName(o), name);
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(brask_class_is_subclass_of(o->GetClass(), SK_Con_Base::StaticClass(), false));
    }
    // The capture was opened before the first object was made, so an empty log covers both
    // families: a value without a class would have left a line.
    EXPECT_EQ(LogCapture::Size(), 0u) << LogCapture::All();
}

TEST_F(SkillEngine, TheEffectsBuiltHereMakeObjectsAndEveryOtherValueLogsOneLine)
{
    LogCapture log;
    // Every member of the match has a class; of the effects outside the match only the gain of
    // experience has one.
    for (const auto& [value, name] : Members<eSKEFFECT>(1, 1153))
    {
        SCOPED_TRACE(name);
        SK_Eff_Base* o = SkillClasses::NewEffect(value);
        // Up to 1100 each declared member must give an object. Above that 1121 is the one
        // exception, so 1101 goes to the other branch and must give null.
        if (value < 1101 || value == 1121)
        {
            EXPECT_EQ(ClassName(o), name);
            ASSERT_NE(o, nullptr);
            EXPECT_TRUE(brask_class_is_subclass_of(o->GetClass(), SK_Eff_Base::StaticClass(), false));
        }
        else
        {
            EXPECT_EQ(o, nullptr);
        }
    }
    struct Case
    {
        const char* name;
        brask::Object* made;
        const char* logged;
    };
    // The loop above has logged a line for each effect without a class, 1101 among them. The log
    // has to be emptied before the table, because the factory calls run while the table is being
    // filled.
    LogCapture::Lines().clear();
    const Case cases[] = {
        {"target NOTHING", SkillClasses::NewTarget(0), "eSKTARGET 0 (NOTHING)"},
        {"target MAX", SkillClasses::NewTarget(18), "eSKTARGET 18 (MAX)"},
        {"target past the members", SkillClasses::NewTarget(40), "eSKTARGET 40 (no member)"},
        {"condition NOTHING", SkillClasses::NewCondition(0), "eSKCONDITION 0 (NOTHING)"},
        {"effect NOTHING", SkillClasses::NewEffect(0), "eSKEFFECT 0 (NOTHING)"},
        {"effect outside the match", SkillClasses::NewEffect(1101), "eSKEFFECT 1101 (SK_Eff_GainGold)"},
        {"effect 15 is no member", SkillClasses::NewEffect(15), "eSKEFFECT 15 (no member)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.made, nullptr);
        EXPECT_EQ(LogCapture::Count(c.logged), 1) << LogCapture::All();
    }
    // Seven failed calls must leave seven lines in total. Together with the count of 1 per text
    // this rules out doubled or extra lines.
    EXPECT_EQ(LogCapture::Size(), std::size(cases));
}

TEST_F(SkillEngine, ARowNamingNoClassKeepsItsOtherObjectsAndWithoutATargetReachesNoCard)
{
    LogCapture log;
    Skill* row = Row(110, eSkType::passive, {35, 1101, 41}, eSKTARGET::NOTHING);
    Card* card = UserSide()->GetCard(0);
    CardSkill* skill = Passive(card, row);
    EXPECT_EQ(skill->SkillTarget, nullptr);
    // Effect 1101 has no class and is dropped without leaving a gap: 35 stays at index 0 and 41
    // moves from the third slot to index 1. The type list shifts in the same way, so both lists
    // can be read with one index.
    ASSERT_EQ(skill->SkillEffectList->get_Count(), 2);
    EXPECT_EQ(skill->eEffectTypeList->get_Item(1), eSKEFFECT::SK_Eff_BlackOut);
    EXPECT_EQ(LogCapture::Count("eSKTARGET 0 (NOTHING)"), 1) << LogCapture::All();
    EXPECT_EQ(LogCapture::Count("eSKEFFECT 1101 (SK_Eff_GainGold)"), 1) << LogCapture::All();
    // Firing without a target object must end quietly. Both sides are searched in full, since an
    // entry on an unexpected card would be just as wrong as one on the owner.
    BattleSkillManager::FireSkill(skill, 1);
    for (User* side : {UserSide(), RivalSide()})
        for (Card* c : *side->m_CardList)
            EXPECT_TRUE(EntriesOf(c, 110).empty());
    // A skill without a card reaches nothing through the targets that read the card's line.
    for (eSKTARGET target : {eSKTARGET::SK_Tar_Me, eSKTARGET::SK_Tar_MyTeam, eSKTARGET::SK_Tar_YourTeam,
                             eSKTARGET::SK_Tar_AliveYourTeam, eSKTARGET::SK_Tar_EnemyDetailPos})
    {
        // The weather fill takes neither a card nor an owner, so these targets have no line to
        // start from. Each of them must cope with the missing card and choose nobody.
        CardSkill* weather = CardSkill::New();
        weather->CreateWeatherSkill(Row(111, eSkType::weather, {35}, target));
        BattleSkillManager::FireSkill(weather, 1);
    }
    for (User* side : {UserSide(), RivalSide()})
        for (Card* c : *side->m_CardList)
            EXPECT_TRUE(EntriesOf(c, 111).empty());
}

TEST_F(SkillEngine, EveryUseMakesAFreshObject)
{
    Skill* row = Row(100, eSkType::passive, {35, 41});
    Card* card = UserSide()->GetCard(0);
    CardSkill* a = Passive(card, row);
    CardSkill* b = Passive(card, row);
    // Objects must not be shared between uses, because they carry state. An entry writes its card,
    // user and value into its conditions, so a shared one would be overwritten by the next entry.
    EXPECT_NE(a->SkillTarget.Get(), b->SkillTarget.Get());
    EXPECT_NE(a->SkillEffectList->get_Item(0), b->SkillEffectList->get_Item(0));
    EXPECT_NE(SkillClasses::NewCondition(22), SkillClasses::NewCondition(22));
}

// ---- The card skill

TEST_F(SkillEngine, EffectObjectsFollowTheNonEmptySlotsInOrder)
{
    // The empty slot lies between two filled ones, which shows that a list index is not a slot
    // number: 35 stands in the third slot but at index 1.
    Skill* row = Row(101, eSkType::passive, {41, 0, 35});
    CardSkill* skill = Passive(UserSide()->GetCard(0), row);
    ASSERT_EQ(skill->SkillEffectList->get_Count(), 2);
    EXPECT_EQ(ClassName(skill->SkillEffectList->get_Item(0)), "SK_Eff_BlackOut");
    EXPECT_EQ(ClassName(skill->SkillEffectList->get_Item(1)), "SK_Eff_AddIncRateATKToGK");
    ASSERT_EQ(skill->eEffectTypeList->get_Count(), 2);
    EXPECT_EQ(skill->eEffectTypeList->get_Item(0), eSKEFFECT::SK_Eff_BlackOut);
    EXPECT_EQ(skill->eEffectTypeList->get_Item(1), eSKEFFECT::SK_Eff_AddIncRateATKToGK);
    // No target is passed to Row in this test, so SK_Tar_Me is the helper's default.
    EXPECT_EQ(ClassName(skill->SkillTarget.Get()), "SK_Tar_Me");
}

TEST_F(SkillEngine, LifeAndUsesComeFromTheRowInClockTicks)
{
    struct Case
    {
        const char* name;
        eSkType type;
        int32_t minutes;
        int32_t count;
        bool ace;
        bool inMatch;
        int32_t lived;
        int32_t uses;
    };
    // A minute is 5 ticks in a match and 15 outside, so 3 minutes give 15 or 45. A time of -1 and
    // a count of 0 both mean no limit, held as the largest int32. Only the row's ace type removes
    // the time limit: the ace fill with a passive row still gives 15.
    const Case cases[] = {
        {"3 minutes in a match", eSkType::passive, 3, 0, false, true, 15, 2147483647},
        {"without end", eSkType::passive, -1, 0, false, true, 2147483647, 2147483647},
        {"an ace skill lives on", eSkType::ace, 3, 0, true, true, 2147483647, 2147483647},
        {"an ace fill of another type keeps its time", eSkType::passive, 3, 0, true, true, 15, 2147483647},
        // Last: the match engine goes away.
        {"3 minutes outside a match", eSkType::passive, 3, 2, false, false, 45, 2},
    };
    Card* card = UserSide()->GetCard(0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Skill* row = Row(102, c.type, {35});
        row->set_Sk_sustainment_time(c.minutes);
        row->set_Sk_Count(c.count);
        // The reset is not undone inside the loop, so a case placed after this one would also be
        // measured at 15 ticks a minute.
        if (!c.inMatch)
            BattlePlayManager::ResetForTests();
        CardSkill* skill = CardSkill::New();
        if (c.ace)
            skill->CreateAceSkill(card, row, UserSide());
        else
            skill->CreatePassiveSkill(card, row, UserSide());
        EXPECT_EQ(skill->LivedATB, c.lived);
        EXPECT_EQ(skill->EffectCount, c.uses);
    }
}

TEST_F(SkillEngine, TheFillsSetTheirOwnDifferences)
{
    Skill* row = Row(103, eSkType::weather, {35});
    row->set_Sk_sustainment_time(3);
    row->set_Sk_Count(4);
    Card* card = UserSide()->GetCard(0);

    CardSkill* weather = CardSkill::New();
    weather->CreateWeatherSkill(row);
    EXPECT_EQ(weather->get_CardInfo(), nullptr);
    EXPECT_EQ(weather->get_Owner(), nullptr);
    EXPECT_EQ(weather->get_CardLevel(), 1);
    EXPECT_FALSE(weather->IsSkillOwnerUserPlayer());

    // The flag starts as true so that the immunity fill's false is a visible change. The stone
    // fill then has to turn it back to true, so the order of the two fills matters.
    card->IsSkillCreate = true;
    CardSkill* immunity = CardSkill::New();
    immunity->CreateWeatherImmunitySkill(card, row, UserSide());
    EXPECT_FALSE(card->IsSkillCreate);
    CardSkill* stone = CardSkill::New();
    stone->CreateVornStoneSkill(card, row, UserSide(), 4242);
    EXPECT_TRUE(card->IsSkillCreate);
    EXPECT_EQ(stone->ItemID, 4242);
    EXPECT_TRUE(stone->IsSkillOwnerUserPlayer());
    // The stone skill takes its level from the card, while the weather skill, having no card,
    // falls back to 1.
    EXPECT_EQ(stone->get_CardLevel(), static_cast<int32_t>(RawOf(card->data)->get_Lv()));

    CardSkill* counted = CardSkill::New();
    counted->CreateActiveEffectCountExecuteSkill(card, row, UserSide(), ActiveCountExeSkill::New());
    // This fill ignores the row's 3 minutes and 4 uses and sets a life of 0 with unlimited uses. A
    // life of 0 is not yet over for an entry, which goes at the next tick.
    EXPECT_EQ(counted->LivedATB, 0);
    EXPECT_EQ(counted->EffectCount, 2147483647);
}

// ---- Entries

TEST_F(SkillEngine, EveryConditionOfAnEntryTakesTheSecondSlotsValue)
{
    // The slot values 3 and 7 differ on purpose: both conditions must end up with 7, and the first
    // slot's 3 is not used.
    Skill* row = Row(104, eSkType::passive, {35}, eSKTARGET::SK_Tar_Me, {{22, 3}, {2, 7}});
    Card* card = UserSide()->GetCard(0);
    SKCardEffect* e = SKCardEffect::New();
    e->SetSKCardEffect(Passive(card, row), eSKEFFECT::SK_Eff_AddIncRateATKToGK, 0.5f, 2, card, UserSide());
    ASSERT_EQ(e->ConditionList->get_Count(), 2);
    EXPECT_EQ(ClassName(e->ConditionList->get_Item(0)), "SK_Con_Attack");
    EXPECT_EQ(ClassName(e->ConditionList->get_Item(1)), "SK_Con_Passive");
    for (SK_Con_Base* c : *e->ConditionList)
    {
        EXPECT_EQ(c->ConditionValue, 7);
        EXPECT_EQ(c->Target.Get(), card);
        EXPECT_EQ(c->TargetUser.Get(), static_cast<User*>(UserSide()));
        EXPECT_NE(c->OwnerSkill, nullptr);
    }
    EXPECT_EQ(e->SkillType, eSkType::passive);
    // A new entry starts as a stack of one. Its level is the 2 passed to SetSKCardEffect.
    EXPECT_EQ(e->AddOnCount, 1);
    EXPECT_EQ(e->EffectSkillLevel, 2);
    EXPECT_EQ(e->EffectOwnCard.Get(), card);
}

TEST_F(SkillEngine, TheConditionCheckDecidesWhetherAnEntryCounts)
{
    struct Case
    {
        const char* name;
        int32_t check;
        std::vector<std::pair<int32_t, int32_t>> conditions;
        bool counts;
    };
    // Condition 5 holds only for a fire card; the card here has no element.
    const Case cases[] = {
        {"check 0 without conditions", 0, {}, false},
        {"check 1 without conditions", 1, {}, true},
        {"check 0, one of two holds", 0, {{5, 0}, {2, 0}}, true},
        {"check 1, one of two fails", 1, {{5, 0}, {2, 0}}, false},
        {"check 0, none holds", 0, {{5, 0}}, false},
        {"another check always counts", 3, {{5, 0}}, true},
    };
    Card* card = UserSide()->GetCard(0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Skill* row = Row(105, eSkType::passive, {35}, eSKTARGET::SK_Tar_Me, c.conditions);
        row->set_Sk_condition_check(c.check);
        SKCardEffect* e = SKCardEffect::New();
        e->SetSKCardEffect(Passive(card, row), eSKEFFECT::SK_Eff_AddIncRateATKToGK, 0.5f, 1, card, nullptr);
        EXPECT_EQ(e->IsValidConditionList(), c.counts);
    }
}

TEST_F(SkillEngine, AnEntryLivesItsTicksAndItsUses)
{
    Card* card = UserSide()->GetCard(0);
    Skill* row = Row(106, eSkType::passive, {35});
    CardSkill* skill = Passive(card, row);
    // The life is set on the skill before the entry is made, because the entry copies it at that
    // point.
    skill->LivedATB = 10;
    SKCardEffect* e = SKCardEffect::New();
    e->SetSKCardEffect(skill, eSKEFFECT::SK_Eff_AddIncRateATKToGK, 0.5f, 1, card, nullptr);
    card->ListSKEffect->Add(e);
    // Each call takes one tick off, so ten calls bring 10 down to 0. An entry at 0 is still kept,
    // and the eleventh call removes it.
    for (int tick = 1; tick <= 10; ++tick)
        card->UsedSKEffectClear();
    EXPECT_EQ(e->LivedATB, 0);
    EXPECT_EQ(EntriesOf(card, 106).size(), 1u) << "still there after 10 ticks";
    card->UsedSKEffectClear();
    EXPECT_TRUE(EntriesOf(card, 106).empty()) << "gone after the 11th";

    // The entry has left the card's list but can still be asked directly. Its life is restored to
    // 5 so that the uses alone decide: 0 is still live and -1 is not, the same limit as for the
    // ticks.
    e->LivedATB = 5;
    e->EffectCount = 0;
    EXPECT_TRUE(e->IsLive());
    e->EffectCount = -1;
    EXPECT_FALSE(e->IsLive());
}

TEST_F(SkillEngine, ARefreshRestoresTheLifeAndKeepsTheStack)
{
    Card* card = UserSide()->GetCard(0);
    Skill* row = Row(107, eSkType::active, {35});
    CardSkill* skill = Passive(card, row);
    SKCardEffect* e = SKCardEffect::New();
    e->SetSKCardEffect(skill, eSKEFFECT::SK_Eff_AddIncRateATKToGK, 0.3f, 1, card, nullptr);
    // These three values are moved away from a new entry's so that the refresh can be seen. The
    // life of 2 must return to the skill's, while the stack of 3 and the value of 0.3 must remain.
    e->AddOnCount = 3;
    e->LivedATB = 2;
    e->IsEffectShow = false;
    e->SetEffectRefresh(row, skill);
    EXPECT_EQ(e->LivedATB, skill->LivedATB);
    EXPECT_EQ(e->AddOnCount, 3);
    EXPECT_EQ(e->EffectValue, 0.3f);
    // The skill was filled as a passive, but the row's type is active, and that is what turns the
    // display on.
    EXPECT_TRUE(e->IsEffectShow) << "an active row's entries show";
}

TEST_F(SkillEngine, ACountRecordStandsForItsSkillOnTheInfoPopup)
{
    Card* card = UserSide()->GetCard(0);
    Skill* row = Row(108, eSkType::active, {41, 35});
    ActiveCountExeSkill* record = ActiveCountExeSkill::New();
    record->set_SkillId(108);
    record->set_SkillCount(3);
    record->set_SkillLevel(2);
    record->set_CreateTime(100);
    record->set_LiveATB(40);
    // This overload builds an entry for display from the record. Uses, life and level come from
    // the record, and the effect is the row's first, 41. The life is the record's 40 as it stands,
    // with the creation time of 100 not added.
    SKCardEffect* shown = SKCardEffect::New(record, card, row);
    EXPECT_EQ(shown->SkillId, 108);
    EXPECT_EQ(shown->EffectCount, 3);
    EXPECT_EQ(shown->LivedATB, 40);
    EXPECT_EQ(shown->EffectSkillLevel, 2);
    EXPECT_EQ(shown->eSkillEffect, eSKEFFECT::SK_Eff_BlackOut);
    EXPECT_EQ(shown->EffectOwnCard.Get(), card);
    EXPECT_EQ(shown->ConditionList->get_Count(), 0);
    // The entry is not put on the card's list, so showing it on the popup has no influence on
    // play.
    EXPECT_EQ(EntriesOf(card, 108).size(), 0u);
}

TEST_F(SkillEngine, ARoundTickEntryActsOnlyWhileItsConditionsHold)
{
    Card* card = UserSide()->GetCard(0);
    Skill* row = Row(109, eSkType::passive, {35}, eSKTARGET::SK_Tar_Me, {{5, 0}});
    row->set_Sk_condition_check(1);
    SKCardRoundTickEffect* e = SKCardRoundTickEffect::New();
    // The entry is filled like an ordinary one first, and CreateRTEffect then gives it the card it
    // acts on.
    e->SetSKCardEffect(Passive(card, row), eSKEFFECT::SK_Eff_AddIncRateATKToGK, 0.5f, 1, card, nullptr);
    e->CreateRTEffect(card, eRTSKEFFECT::SK_RT_Eff_IncHP);
    EXPECT_EQ(e->OwnCard.Get(), card);
    EXPECT_FALSE(e->ExecuteRTEffect()) << "the card is not fire";
    // The check is changed after the entry was built and still takes effect, so it is read from
    // the row at each execution. With 2 the conditions are passed over, and the same entry now
    // acts although the card is still not fire.
    row->set_Sk_condition_check(2);
    EXPECT_TRUE(e->ExecuteRTEffect());
}
} // namespace skillengine_test
