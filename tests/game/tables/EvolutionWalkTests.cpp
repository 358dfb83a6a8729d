// The characters' evolution walks over held character and evolution tables: steps, the last
// character of a line, recall rewards, and walks that stop at a missing row.
#include "game/tables/TableHolders.h"
#include "tests/game/tables/TableTestSupport.h"

using namespace game;
using namespace tables_test;

namespace
{
class EvolutionWalkTest : public TableTest
{
protected:
    // Builds fresh tables before every test, so a test may change a row, as the skin test does,
    // without affecting the next one.
    void SetUp() override
    {
        // The line 10101 -> 10102 -> 10103 through evolutions 1 and 2; 20101 evolves through the
        // missing evolution 9; 21922 is the recall-reward character.
        const char* characters = "<C>"
                                 "<Character Ch_ID=\"10101\" Ch_Number=\"10101\" Ch_Value=\"6\" Ch_Evolution1=\"1\"/>"
                                 "<Character Ch_ID=\"10102\" Ch_Number=\"10101\" Ch_Value=\"6\" Ch_Evolution1=\"2\"/>"
                                 "<Character Ch_ID=\"10103\" Ch_Number=\"10101\" Ch_Value=\"4\" Ch_Sorttype=\"3\"/>"
                                 "<Character Ch_ID=\"20101\" Ch_Number=\"20101\" Ch_Evolution1=\"9\"/>"
                                 "<Character Ch_ID=\"21922\" Ch_Number=\"21922\" Ch_Sorttype=\"3\"/>"
                                 "</C>";
        const char* evolutions = "<E><Evolution Evol_ID=\"1\" Evol_Result=\"10102\"/>"
                                 "<Evolution Evol_ID=\"2\" Evol_Result=\"10103\"/></E>";
        // The holders are reached through static calls and outlive the fixture object, which is
        // why TearDown resets them.
        TableHolders::SetCharacters(KeyRows<Character>(ReadXmlRows(Character::kRowClass, characters)));
        TableHolders::SetEvolutions(KeyRows<Evolution>(ReadXmlRows(Evolution::kRowClass, evolutions)));
    }
    void TearDown() override { TableHolders::Reset(); }
};
} // namespace

TEST_F(EvolutionWalkTest, StepsAndTheLastCharacterOfALine)
{
    struct Case
    {
        int32_t id;
        int32_t cur, max, last;
    };
    // From 10101, evolution 1 leads to 10102 and evolution 2 to 10103, so the line has two steps
    // and its members stand at 0, 1 and 2. The end of the line answers its own id as the last one.
    // A character whose evolution row is missing answers 0 instead, not its own id.
    const Case cases[] = {{10101, 0, 2, 10103}, {10102, 1, 2, 10103}, {10103, 2, 2, 10103}, {20101, 0, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        Character* row = TableHolders::GetCharacter(c.id);
        ASSERT_NE(row, nullptr);
        // Starting at -1 shows that GetEvolStep writes both values, since 0 is a valid answer.
        int32_t cur = -1, max = -1;
        row->GetEvolStep(cur, max);
        EXPECT_EQ(cur, c.cur);
        EXPECT_EQ(max, c.max);
        EXPECT_EQ(row->GetLastEvolCharId(), c.last);
    }
    Character* first = TableHolders::GetCharacter(10101);
    // Steps count from the first character: 0 is the row itself, 2 the end of the line, and 3 runs
    // past it and gives null. A missing evolution row also gives null.
    EXPECT_EQ(first->GetEvolChar(2)->get_Ch_ID(), 10103);
    EXPECT_EQ(first->GetEvolChar(0), first);
    EXPECT_EQ(first->GetEvolChar(3), nullptr);
    EXPECT_EQ(TableHolders::GetCharacter(20101)->GetEvolChar(1), nullptr);
}

TEST_F(EvolutionWalkTest, SpecialCardsAndRecallRewards)
{
    Character* last = TableHolders::GetCharacter(10103);
    // The flag decides how a special card counts: without it 10103 stands at step 2 of its line,
    // with it at step 0.
    EXPECT_EQ(last->GetCurEvolStep(false), 2);
    EXPECT_EQ(last->GetCurEvolStep(true), 0); // a special card
    Character* reward = TableHolders::GetCharacter(21922);
    EXPECT_EQ(reward->GetCurEvolStep(true), 0);

    Character* grade6 = TableHolders::GetCharacter(10102);
    // The reward depends on grade and step together: grade 6 at step 1 gives 21922, while the same
    // grade at step 0 gives 11922. Callers must expect null, both for a grade without a reward and
    // for a reward id without a row.
    ASSERT_NE(grade6->GetRecallReward(), nullptr);
    EXPECT_EQ(grade6->GetRecallReward()->get_Ch_ID(), 21922);
    EXPECT_EQ(last->GetRecallReward(), nullptr); // grade 4
    // Grade 6 at step 0 names 11922, which the table lacks.
    EXPECT_EQ(TableHolders::GetCharacter(10101)->GetRecallReward(), nullptr);
}

TEST_F(EvolutionWalkTest, SkinsWornAndPositionBonuses)
{
    Character* c = TableHolders::GetCharacter(10102);
    c->set_Ch_Skin1(700); // no skin row 700
    c->set_Ch_Skin2(701);
    CharacterSkin* skin = CharacterSkin::New();
    skin->set_skin_id(701);
    auto* skins = KeyedRows<CharacterSkin>::New();
    skins->Add(701, skin);
    // The table has to be in the holders before GetSkin is called, because the character stores
    // skin ids and not rows.
    TableHolders::SetCharacterSkins(skins);
    struct Case
    {
        uint8_t basic, special;
        bool worn;
        int32_t basicId; // 0: absent
        bool specialPresent;
    };
    // Special 1 leads to skin 700, which has no row, so the basic character comes back; special 2
    // leads to 701 and gives the skin in its place. The remaining pairs yield neither, up to 255,
    // the largest value the argument can hold.
    const Case cases[] = {{0, 0, false, 0, false},
                          {2, 1, false, 10102, false},
                          {2, 2, true, 0, true},
                          {1, 4, false, 0, false},
                          {1, 255, false, 0, false}};
    for (const Case& k : cases)
    {
        SCOPED_TRACE(testing::Message() << int(k.basic) << "/" << int(k.special));
        // Both outputs start out non-null, so a null afterwards shows that GetSkin cleared them.
        Character* basic = c;
        CharacterSkin* special = skin;
        EXPECT_EQ(c->GetSkin(k.basic, k.special, basic, special), k.worn);
        EXPECT_EQ(basic ? basic->get_Ch_ID() : 0, k.basicId);
        EXPECT_EQ(special != nullptr, k.specialPresent);
    }

    TableHolders::SetPositions(KeyRows<Position>(ReadXmlRows(Position::kRowClass, Fixture("Positions.xml"))));
    c->set_Ch_PositionM(eChExpertPosition::ST);
    c->set_Ch_PositionS1(eChExpertPosition::LWF); // no row: skipped
    c->set_Ch_PositionS2(eChExpertPosition::CB);
    struct Slot
    {
        eChPosition line;
        int32_t idx;
        float bonus;
    };
    // These bonuses are exact in binary floating point, so plain equality is enough.
    const Slot slots[] = {{eChPosition::FW, 2, 2.0f}, {eChPosition::DF, 2, 1.5f}, {eChPosition::GK, 1, 0.0f}};
    for (const Slot& s : slots)
    {
        SCOPED_TRACE(static_cast<int>(s.line));
        EXPECT_EQ(c->GetPositionBonus(s.line, s.idx), s.bonus);
    }
    c->set_Ch_PositionM(eChExpertPosition::NONE); // ends the walk at once
    // The same call gave 1.5 above. It now gives 0 although CB is still the second sub position,
    // so an empty main position hides the ones after it.
    EXPECT_EQ(c->GetPositionBonus(eChPosition::DF, 2), 0.0f);
}
