// The loopback game server's answers on the tutorial's card screen for one account of three cards:
// an enchant takes its materials out of the account and gives the base card the experience they
// bring and the level it reaches, and an enchant the account cannot make changes nothing. The replies are read as the
// client reads them. (The gacha's draws are the world's: GachaWorldTests.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/messages/CNetConverter.h"
#include "game/messages/CardGrowthMessages.gen.h"
#include "game/messages/CardsMessages.gen.h"
#include "game/messages/AccountMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tools/servers/TutorialScreenReplies.h"

namespace
{
using game::MSG_COMMAND;
using servers::FrameBytes;

constexpr int64_t kBase = 40;
constexpr int64_t kMaterial = 41;
constexpr int64_t kOther = 42;

uint16_t Id(MSG_COMMAND command)
{
    return static_cast<uint16_t>(command);
}

template <class Msg> const Msg* Read(const FrameBytes& frame)
{
    return game::CNetConverter::ByteArrayToObject<Msg>(frame.data(), frame.size(), 0);
}

std::string Describe(const FrameBytes& frame)
{
    const uint16_t id = static_cast<uint16_t>(frame[0] | frame[1] << 8);
    switch (static_cast<MSG_COMMAND>(id))
    {
        case MSG_COMMAND::SC_CARD:
        {
            const auto* r = Read<game::SC_Card>(frame);
            return "card " + std::to_string(r->type) + " " + std::to_string(r->card.iHandle) + ":" +
                   std::to_string(r->card.iId) + " lv" + std::to_string(r->card.iLv) +
                   (r->card.iExp != 0 ? " exp " + std::to_string(r->card.iExp) : "") +
                   (r->card.iSkillLv > 1 ? " breaks " + std::to_string(r->card.iSkillLv - 1) : "") +
                   (r->card.iClover != 0 ? " clovers " + std::to_string(r->card.iClover) : "") +
                   (r->card.iSpecialEnchantLv != 0 ? " upgrades " + std::to_string(r->card.iSpecialEnchantLv) : "") +
                   (r->card.iPOWplusCnt + r->card.iTECplusCnt + r->card.iPHYplusCnt + r->card.iSPDplusCnt != 0
                        ? " plus " + std::to_string(r->card.iPOWplusCnt) + "/" + std::to_string(r->card.iTECplusCnt) +
                              "/" + std::to_string(r->card.iPHYplusCnt) + "/" + std::to_string(r->card.iSPDplusCnt)
                        : "");
        }
        case MSG_COMMAND::SC_UPDATE_MONEY: return "gold " + std::to_string(Read<game::SC_UpdateMoney>(frame)->gold);
        case MSG_COMMAND::SC_ENCHANT_FAIL:
            return "enchant failed " + std::to_string(Read<game::SC_EnchantFail>(frame)->what_the_fuck);
        case MSG_COMMAND::SC_ENCHANT:
        {
            const auto* r = Read<game::SC_Enchant>(frame);
            return "enchant " + std::to_string(r->enchanted_card) +
                   (r->new_card != 0 ? " new " + std::to_string(r->new_card) : "");
        }
        default: return "frame " + std::to_string(id);
    }
}

std::vector<std::string> Describe(const std::vector<FrameBytes>& frames)
{
    std::vector<std::string> lines;
    for (const FrameBytes& frame : frames)
        lines.push_back(Describe(frame));
    return lines;
}

game::BasicCard Card(int64_t handle, int32_t id, uint16_t lv)
{
    game::BasicCard card{};
    card.iHandle = handle;
    card.iId = id;
    card.iLv = lv;
    return card;
}

servers::GameFrame Enchant(int64_t base, std::vector<int64_t> materials)
{
    FrameBuilder b(Id(MSG_COMMAND::CS_ENCHANT));
    b.I64(base);
    materials.resize(8, 0);
    for (int64_t m : materials)
        b.I64(m);
    return {Id(MSG_COMMAND::CS_ENCHANT), b.Finish(), 1};
}

std::vector<int64_t> Handles(const std::vector<game::BasicCard>& cards)
{
    std::vector<int64_t> handles;
    for (const game::BasicCard& c : cards)
        handles.push_back(c.iHandle);
    return handles;
}

// An enchant asked of the answers in turn: its replies and the handles held after it.
struct EnchantCase
{
    const char* what;
    servers::GameFrame request;
    std::vector<std::string> replies;
    std::vector<int64_t> held;
};

template <size_t N> void WalkEnchants(servers::TutorialScreenAnswers& answers, const EnchantCase (&cases)[N])
{
    for (const EnchantCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Describe(answers.Enchant(c.request)), c.replies);
        EXPECT_EQ(Handles(answers.Held()), c.held);
    }
}

// Grade-3 characters of one element (a level-3 card of grade 3 leaves its level at 1340 experience).
servers::EnchantCharacters GradeThree(std::initializer_list<int32_t> ids)
{
    servers::EnchantCharacters rows;
    for (int32_t id : ids)
        rows[id] = servers::EnchantCharacter{3, 1};
    return rows;
}

TEST(TutorialScreenAnswers, AnEnchantUsesUpItsMaterialsAndOneTheAccountCannotMakeChangesNothing)
{
    StartGameCoreScripting();
    game::BasicCard base = Card(kBase, 20001, 3);
    base.iExp = 1300;
    servers::TutorialScreenAnswers answers({base, Card(kMaterial, 20002, 3), Card(kOther, 20003, 3)},
                                           GradeThree({20001, 20002, 20003}));
    answers.SetMoney(100000, 0);
    const EnchantCase cases[] = {
        {"a base card not held", Enchant(99, {kMaterial}), {"enchant 0"}, {kBase, kMaterial, kOther}},
        {"the base as its own material", Enchant(kBase, {kBase}), {"enchant 0"}, {kBase, kMaterial, kOther}},
        {"a material not held", Enchant(kBase, {kMaterial, 77}), {"enchant 0"}, {kBase, kMaterial, kOther}},
        {"a material twice", Enchant(kBase, {kMaterial, kMaterial}), {"enchant 0"}, {kBase, kMaterial, kOther}},
        {"no material", Enchant(kBase, {}), {"enchant 0"}, {kBase, kMaterial, kOther}},
        {"a frame too short",
         {Id(MSG_COMMAND::CS_ENCHANT), FrameBuilder(Id(MSG_COMMAND::CS_ENCHANT)).I64(kBase).Finish(), 1},
         {"enchant 0"},
         {kBase, kMaterial, kOther}},
        {"the enchant",
         Enchant(kBase, {kMaterial}),
         // 1.5 x (30 x 3) = 135 more: 1435, past the level's 1340.
         // The base at level 3: 300 gold.
         {"card 2 41:20002 lv3", "gold 99700", "card 1 40:20001 lv4 exp 1435", "enchant 40"},
         {kBase, kOther}},
        {"the used material again", Enchant(kBase, {kMaterial}), {"enchant 0"}, {kBase, kOther}},
    };
    WalkEnchants(answers, cases);
}

// A card with `breaks` limit breaks (its skill level one above them).
game::BasicCard Broken(int64_t handle, int32_t id, uint16_t lv, uint16_t breaks)
{
    game::BasicCard card = Card(handle, id, lv);
    card.iSkillLv = static_cast<uint16_t>(breaks + 1);
    return card;
}

TEST(TutorialScreenAnswers, TheDisassembleMaterialAloneTakesABasesLimitBreaksOffIntoCardsOfItsCharacter)
{
    StartGameCoreScripting();
    // Characters the answers have no rows of (grade 0, element 0): the materials' experience
    // raises no level.
    constexpr int32_t kTaker = servers::kDisassembleMedium;
    servers::TutorialScreenAnswers answers({Broken(60, 20001, 3, 2), Broken(61, kTaker, 1, 0), Broken(62, kTaker, 1, 0),
                                            Broken(63, 20003, 3, 0), Broken(64, servers::kFirstMainCharacter, 5, 1),
                                            Broken(65, 20004, 2, 0), Broken(66, kTaker, 1, 0),
                                            Broken(67, kTaker, 1, 0)});
    answers.SetMoney(10000, 0);
    const EnchantCase cases[] = {
        {"a base without limit breaks is enchanted as ever",
         Enchant(65, {62}),
         {"card 2 62:43951 lv1", "gold 9800", "card 1 65:20004 lv2 exp 15", "enchant 65"},
         {60, 61, 63, 64, 65, 66, 67}},
        {"a main character keeps its limit breaks",
         Enchant(64, {66}),
         {"card 2 66:43951 lv1", "gold 9300", "card 1 64:10101 lv5 exp 15 breaks 1", "enchant 64"},
         {60, 61, 63, 64, 65, 67}},
        {"beside another material it is a material as any",
         Enchant(60, {67, 63}),
         {"card 2 67:43951 lv1", "card 2 63:20003 lv3", "gold 8700", "card 1 60:20001 lv3 exp 150 breaks 2",
          "enchant 60"},
         {60, 61, 64, 65}},
        {"alone: a card of the base's character back for each limit break",
         Enchant(60, {61}),
         {"card 2 61:43951 lv1", "gold 8400", "card 0 900001:20001 lv1", "card 0 900002:20001 lv1",
          "card 1 60:20001 lv3 exp 150", "enchant 60 new -1"},
         {60, 64, 65, 900001, 900002}},
    };
    WalkEnchants(answers, cases);
}

// The experience an enchant gives its base card, from each material's level, experience and row, and
// the level that total reaches (a grade-3 card leaves level 10 at 27201, 11 at 34521 and 12 at 42909;
// grade 1 leaves level 9 at 13632 and tops out at level 10).
TEST(TutorialScreenAnswers, TheBaseTakesTheExperienceItsMaterialsBringAndTheLevelItReaches)
{
    StartGameCoreScripting();
    using servers::EnchantCharacter;
    const servers::EnchantCharacters rows = {
        {30001, {3, 1}},               // the base's: grade 3, fire
        {30002, {3, 1}},               // fire
        {30003, {3, 2}},               // wind
        {30004, {3, 2, false, 50}},    // wind, a base of 50
        {30005, {3, 1, true}},         // fire, but of no element
        {30006, {3, 1, false, 0, 10}}, // a plus-bonus material
        {11921, {3, 1}},               // a recall reward card
        {30010, {1, 1}},               // grade 1
    };
    struct Material
    {
        int32_t id;
        uint16_t lv;
        int32_t exp;
    };
    struct Case
    {
        const char* what;
        int32_t baseId;
        uint16_t baseLv;
        int32_t baseExp;
        std::vector<Material> materials;
        std::string enchanted;
    };
    // 24051: a played card half way through level 10.
    const Case cases[] = {
        {"a played fire card: 1.5 x (8017 + 1000)", 30001, 10, 24051, {{30002, 10, 24051}}, "lv12 exp 37576"},
        {"a wind card: 8017 + 1000", 30001, 10, 24051, {{30003, 10, 24051}}, "lv11 exp 33068"},
        {"a wind card of base 50: 8017 + 1500", 30001, 10, 24051, {{30004, 10, 24051}}, "lv11 exp 33568"},
        {"a card of no element", 30001, 10, 24051, {{30005, 10, 24051}}, "lv11 exp 33068"},
        {"a plus-bonus material brings none", 30001, 10, 24051, {{30006, 10, 24051}}, "lv10 exp 24051"},
        {"a recall reward card its own", 30001, 10, 24051, {{11921, 10, 5000}}, "lv11 exp 29051"},
        {"two materials sum", 30001, 10, 24051, {{30002, 10, 24051}, {30003, 1, 30}}, "lv12 exp 37596"},
        {"several levels at once", 30001, 1, 0, {{30002, 10, 24051}}, "lv8 exp 13525"},
        {"no further than the grade's top", 30010, 9, 13000, {{30002, 10, 24051}}, "lv10 exp 26525"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        game::BasicCard base = Card(kBase, c.baseId, c.baseLv);
        base.iExp = c.baseExp;
        std::vector<game::BasicCard> held = {base};
        std::vector<int64_t> handles;
        for (const Material& m : c.materials)
        {
            game::BasicCard card = Card(kMaterial + static_cast<int64_t>(handles.size()), m.id, m.lv);
            card.iExp = m.exp;
            held.push_back(card);
            handles.push_back(card.iHandle);
        }
        servers::TutorialScreenAnswers answers(held, rows);
        answers.SetMoney(100000, 0);
        const std::vector<std::string> replies = Describe(answers.Enchant(Enchant(kBase, handles)));
        ASSERT_EQ(replies.size(), c.materials.size() + 3);
        EXPECT_EQ(replies[c.materials.size() + 1], "card 1 40:" + std::to_string(c.baseId) + " " + c.enchanted);
        EXPECT_EQ(answers.Held().size(), 1u) << "the materials are used up";
    }
}

// What an enchant brings besides experience, and what it costs: the limit breaks of each material
// (up to five), the clovers of those that bring limit breaks, the plus counts a recall reward card
// passes on, a won plus-bonus chance, and the gold (the base card's level x 100 a material, 5000 more
// for a plus-bonus material); gold short of the cost refuses the enchant with nothing changed. Each
// level-1 material brings 10 experience, 15 on the base's element.
TEST(TutorialScreenAnswers, AnEnchantAppliesLimitBreaksCloversPlusCountsAndItsGoldCost)
{
    StartGameCoreScripting();
    using servers::EnchantCharacter;
    constexpr int32_t kSp = 5; // a manager's position
    const servers::EnchantCharacters rows = {
        {30001, {3, 1}},                         // the base's character: grade 3, fire
        {30011, {3, 1, false, 0, 0, 0, 30001}},  // its evolved form: the same character
        {40001, {5, 1}},                         // a grade-5 base
        {50001, {3, 1, false, 0, 0, 0, 0, kSp}}, // a manager
        {30006, {3, 1, false, 0, 100}},          // a fire plus-bonus material of rate 100
        {30007, {3, 2}},                         // another character
        {11921, {3, 1}},                         // a recall reward card of grade 3
    };
    struct Material
    {
        int32_t id;
        uint16_t breaks;
        uint16_t clovers;
    };
    struct Case
    {
        const char* what;
        int32_t baseId;
        uint16_t baseBreaks;
        std::vector<Material> materials;
        int64_t gold;
        std::string reply; // the base card's line, or the failure
        int64_t goldAfter;
    };
    const Case cases[] = {
        {"a card of the base's character: its limit breaks and one more, its clovers",
         30001,
         0,
         {{30011, 1, 3}},
         1000,
         "card 1 40:30001 lv2 exp 15 breaks 2 clovers 3",
         800},
        {"the limit-break materials and another character: one each, the other's clovers not",
         30001,
         1,
         {{20901, 0, 2}, {10901, 0, 1}, {30007, 0, 5}},
         1000,
         "card 1 40:30001 lv2 exp 30 breaks 3 clovers 3",
         400},
        {"the lower limit-break material on a grade-5 base brings none",
         40001,
         0,
         {{10901, 0, 1}},
         1000,
         "card 1 40:40001 lv2 exp 10",
         800},
        {"no more than five",
         30001,
         4,
         {{30011, 2, 0}, {20901, 0, 0}},
         1000,
         "card 1 40:30001 lv2 exp 25 breaks 5",
         600},
        {"a manager takes no clovers", 50001, 0, {{20901, 0, 4}}, 1000, "card 1 40:50001 lv2 exp 10 breaks 1", 800},
        {"a recall reward card: its limit breaks, clovers, plus counts and upgrades",
         30001,
         0,
         {{11921, 2, 6}},
         1000,
         "card 1 40:30001 lv2 breaks 2 clovers 6 upgrades 1 plus 2/0/1/0",
         800},
        {"a sure plus-bonus chance: one more on the stat below its top",
         30001,
         0,
         {{30006, 0, 0}},
         6000,
         "card 1 40:30001 lv2 plus 30/30/30/1",
         800},
        {"gold short of the cost: refused", 30001, 0, {{30011, 0, 3}}, 199, "enchant failed 2", 199},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        game::BasicCard base = Broken(kBase, c.baseId, 2, c.baseBreaks);
        if (c.materials[0].id == 30006)
            base.iPOWplusCnt = base.iTECplusCnt = base.iPHYplusCnt = 30;
        std::vector<game::BasicCard> held = {base};
        std::vector<int64_t> handles;
        for (const Material& m : c.materials)
        {
            game::BasicCard card = Broken(kMaterial + static_cast<int64_t>(handles.size()), m.id, 1, m.breaks);
            card.iClover = m.clovers;
            if (m.id == 11921)
            {
                card.iPOWplusCnt = 2;
                card.iPHYplusCnt = 1;
                card.iSpecialEnchantLv = 1;
            }
            held.push_back(card);
            handles.push_back(card.iHandle);
        }
        servers::TutorialScreenAnswers answers(held, rows);
        answers.SetMoney(c.gold, 7);
        const std::vector<std::string> replies = Describe(answers.Enchant(Enchant(kBase, handles)));
        EXPECT_EQ(answers.Gold(), c.goldAfter);
        if (c.goldAfter == c.gold)
        {
            EXPECT_EQ(replies, std::vector<std::string>{c.reply});
            EXPECT_EQ(answers.Held().size(), held.size()) << "nothing is used up";
            EXPECT_EQ(answers.Held()[0], base);
            continue;
        }
        ASSERT_EQ(replies.size(), c.materials.size() + 3);
        EXPECT_EQ(replies[c.materials.size()], "gold " + std::to_string(c.goldAfter));
        const std::string& line = replies[c.materials.size() + 1];
        EXPECT_EQ(line, c.reply);
        EXPECT_EQ(replies.back(), "enchant 40");
    }
}

// The enchant's rows from the design data's XML: each character's columns, those it leaves out 0.
TEST(TutorialScreenAnswers, TheCharacterRowsAreReadFromTheTablesXml)
{
    const servers::EnchantCharacters rows = servers::EnchantCharactersOf(
        "<Characters>\n"
        "  <Character Ch_ID=\"30001\" Ch_Number=\"30001\" Ch_Value=\"3\" Ch_Element=\"2\" Ch_Base_Exp=\"50\"/>\n"
        "  <Character Ch_ID=\"30002\" Ch_Value=\"4\" Ch_none_elemental=\"1\" Ch_Bonus_Rate=\"10\" "
        "Ch_Sorttype=\"3\"/>\n"
        "  <Character Ch_Value=\"5\"/>\n"
        "</Characters>\n");
    ASSERT_EQ(rows.size(), 2u) << "a row without an id is left out";
    const servers::EnchantCharacter& first = rows.at(30001);
    EXPECT_EQ(std::vector<int32_t>(
                  {first.grade, first.element, first.noElement, first.baseExp, first.bonusRate, first.sortType}),
              std::vector<int32_t>({3, 2, 0, 50, 0, 0}));
    const servers::EnchantCharacter& second = rows.at(30002);
    EXPECT_EQ(std::vector<int32_t>(
                  {second.grade, second.element, second.noElement, second.baseExp, second.bonusRate, second.sortType}),
              std::vector<int32_t>({4, 0, 1, 0, 10, 3}));
}
} // namespace
