// The loopback game server's answers on the tutorial's card screen for one account of three cards:
// an enchant takes its materials out of the account and raises the base card a level, and an enchant
// the account cannot make changes nothing. The replies are read as the client reads them. (The gacha's
// draws are the world's: GachaWorldTests.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/messages/CNetConverter.h"
#include "game/messages/CardGrowthMessages.gen.h"
#include "game/messages/CardsMessages.gen.h"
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
                   (r->card.iSkillLv > 1 ? " breaks " + std::to_string(r->card.iSkillLv - 1) : "");
        }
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

TEST(TutorialScreenAnswers, AnEnchantUsesUpItsMaterialsAndOneTheAccountCannotMakeChangesNothing)
{
    StartGameCoreScripting();
    servers::TutorialScreenAnswers answers({Card(kBase, 20001, 3), Card(kMaterial, 20002, 3), Card(kOther, 20003, 3)});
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
         {"card 2 41:20002 lv3", "card 1 40:20001 lv4", "enchant 40"},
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
    constexpr int32_t kTaker = servers::kDisassembleMedium;
    servers::TutorialScreenAnswers answers({Broken(60, 20001, 3, 2), Broken(61, kTaker, 1, 0), Broken(62, kTaker, 1, 0),
                                            Broken(63, 20003, 3, 0), Broken(64, servers::kFirstMainCharacter, 5, 1),
                                            Broken(65, 20004, 2, 0), Broken(66, kTaker, 1, 0),
                                            Broken(67, kTaker, 1, 0)});
    const EnchantCase cases[] = {
        {"a base without limit breaks is enchanted as ever",
         Enchant(65, {62}),
         {"card 2 62:43951 lv1", "card 1 65:20004 lv3", "enchant 65"},
         {60, 61, 63, 64, 65, 66, 67}},
        {"a main character keeps its limit breaks",
         Enchant(64, {66}),
         {"card 2 66:43951 lv1", "card 1 64:10101 lv6 breaks 1", "enchant 64"},
         {60, 61, 63, 64, 65, 67}},
        {"beside another material it is a material as any",
         Enchant(60, {67, 63}),
         {"card 2 67:43951 lv1", "card 2 63:20003 lv3", "card 1 60:20001 lv4 breaks 2", "enchant 60"},
         {60, 61, 64, 65}},
        {"alone: a card of the base's character back for each limit break",
         Enchant(60, {61}),
         {"card 2 61:43951 lv1", "card 0 900001:20001 lv1", "card 0 900002:20001 lv1", "card 1 60:20001 lv4",
          "enchant 60 new -1"},
         {60, 64, 65, 900001, 900002}},
    };
    WalkEnchants(answers, cases);
}
} // namespace
