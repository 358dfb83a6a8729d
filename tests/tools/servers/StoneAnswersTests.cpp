// The loopback game server's stone answers for one account, walked request by request on the
// account's three first stones and one card: the list, an enchant for gold and one refused for
// lack of it, the equip and the removal fee, the evolution of the top-level stone, a refused sale
// of a worn stone and a sale, the option re-grant and both choices, a combine, and the guaranteed
// enchant with and without material cards. Each step reads the replies as the client reads them
// and the account as the answers left it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/messages/AccountMessages.gen.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/CardsMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/messages/StonesMessages.gen.h"
#include "game/player/TailRecords.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/StoneAnswers.h"

namespace
{
using game::MSG_COMMAND;
using servers::FrameBytes;

// The expected lines below write these handles out as numbers: 9101 for kFirst, 9102 for kSecond
// and 9103 for kTop. A change of kFirstStoneHandle breaks those strings, not these constants.
constexpr int64_t kFirst = servers::kFirstStoneHandle; // 901 at level 1
constexpr int64_t kSecond = kFirst + 1;                // 901 at level 5
constexpr int64_t kTop = kFirst + 2;                   // 902 at level 16
constexpr int64_t kCard = 40;
// The card the guaranteed enchant uses up. It is apart from kCard, so losing it leaves the slots
// the other steps look at alone.
constexpr int64_t kMaterialCard = 41;

uint16_t Id(MSG_COMMAND command)
{
    return static_cast<uint16_t>(command);
}

template <class Msg> const Msg* Read(const FrameBytes& frame)
{
    return game::CNetConverter::ByteArrayToObject<Msg>(frame.data(), frame.size(), 0);
}

// Writes a stone as handle:id+level, so 9102:901+6 is stone 9102 of id 901 at level 6. The first
// option is added only when it is set, as in "9103:903+1 opt1=5"; the other options are not shown,
// so a change in them passes unseen.
std::string StoneText(const game::BasicItem& s)
{
    std::string text = std::to_string(s.sid) + ":" + std::to_string(s.id) + "+" + std::to_string(s.level);
    if (s.option_id[0] != 0)
        text += " opt" + std::to_string(s.option_id[0]) + "=" + std::to_string(s.option_value[0]);
    return text;
}

// A reply as the test reads it: its kind and what matters of it.
std::string Describe(const FrameBytes& frame)
{
    // The message id is the frame's first two bytes, low byte first: bytes 0x34 0x12 give 0x1234.
    const uint16_t id = static_cast<uint16_t>(frame[0] | frame[1] << 8);
    switch (static_cast<MSG_COMMAND>(id))
    {
        case MSG_COMMAND::SC_ITEM_LIST:
        {
            const auto* r = Read<game::SC_Item_List>(frame);
            std::string text = "list";
            // The records lie behind the fixed part of the reply, so the walk needs the whole
            // frame and its size, not just the message.
            game::ForEachTailRecord<game::BasicItem>(*r, frame.data(), frame.size(), r->count,
                                                     [&](const game::BasicItem& s) { text += " " + StoneText(s); });
            return text;
        }
        case MSG_COMMAND::SC_ITEM_UPDATE: return "update " + StoneText(Read<game::SC_Item_Update>(frame)->item);
        case MSG_COMMAND::SC_ITEM_ADD: return "add " + StoneText(Read<game::SC_Item_Add>(frame)->item);
        case MSG_COMMAND::SC_ITEM_REMOVE: return "remove " + std::to_string(Read<game::SC_Item_Remove>(frame)->sid);
        case MSG_COMMAND::SC_UPDATE_MONEY:
        {
            const auto* r = Read<game::SC_UpdateMoney>(frame);
            // Crystals are named only when they are not zero. The first test passes 7 and reads
            // "gold 4640 crystals 7"; the last one passes none and reads "gold 10".
            return "gold " + std::to_string(r->gold) + (r->stone ? " crystals " + std::to_string(r->stone) : "");
        }
        case MSG_COMMAND::SC_ITEM_ENCHANT:
            return "enchant result " + std::to_string(Read<game::SC_Item_Enchant>(frame)->result);
        case MSG_COMMAND::SC_ITEM_SELL:
        {
            const auto* r = Read<game::SC_Item_Sell>(frame);
            return "sell result " + std::to_string(r->result) + " gold " + std::to_string(r->get_gold);
        }
        case MSG_COMMAND::SC_ITEM_EQUIP:
            return "equip result " + std::to_string(Read<game::SC_Item_Equip>(frame)->result);
        case MSG_COMMAND::SC_ITEM_EVOL:
        {
            const auto* r = Read<game::SC_Item_Evol>(frame);
            return "evol result " + std::to_string(r->result) + " " + std::to_string(r->item_sid);
        }
        case MSG_COMMAND::SC_ITEM_COMBINE:
        {
            const auto* r = Read<game::SC_Item_Combine>(frame);
            return "combine result " + std::to_string(r->result) + " " + std::to_string(r->new_sid);
        }
        case MSG_COMMAND::SC_CARD:
        {
            const auto* r = Read<game::SC_Card>(frame);
            std::string text = "card " + std::to_string(r->card.iHandle) + " change " + std::to_string(r->type);
            // Change 2 is the card's removal, which has no slot worth reading. For other changes
            // only slot 1 is shown, so what happens in slot 0 has to be checked on the card
            // itself.
            if (r->type != 2)
                text += " slot1 " + std::to_string(r->card.iItemHandle[1]);
            return text;
        }
        case MSG_COMMAND::SC_ITEM_OPTION_REGRANT:
        {
            const auto* r = Read<game::SC_Item_Option_Regrant>(frame);
            std::string text =
                "regrant result " + std::to_string(r->result) + " left " + std::to_string(r->remain_cost);
            // One record at most is asked for. A refusal carries no stone, and its line then ends
            // after the cost: "regrant result 103 left 0".
            game::ForEachTailRecord<game::BasicItem>(*r, frame.data(), frame.size(), 1,
                                                     [&](const game::BasicItem& s) { text += " " + StoneText(s); });
            return text;
        }
        case MSG_COMMAND::SC_ITEM_OPTION_REGRANT_COMMIT:
        {
            const auto* r = Read<game::SC_Item_Option_Regrant_Commit>(frame);
            std::string text = "commit result " + std::to_string(r->result);
            // As with the offer, the stone is there only on success; a refused choice reads just
            // "commit result 1".
            game::ForEachTailRecord<game::BasicItem>(*r, frame.data(), frame.size(), 1,
                                                     [&](const game::BasicItem& s) { text += " " + StoneText(s); });
            return text;
        }
        case MSG_COMMAND::SC_ITEM_LOCK: return "lock result " + std::to_string(Read<game::SC_ItemLock>(frame)->result);
        // A kind the tests do not know still gives a line, so an unexpected frame shows up as a
        // mismatch instead of vanishing.
        default: return "reply " + std::to_string(id);
    }
}

FrameBytes Bare(MSG_COMMAND command)
{
    return FrameBuilder(Id(command)).Finish();
}
FrameBytes WithStone(MSG_COMMAND command, int64_t stone)
{
    return FrameBuilder(Id(command)).I64(stone).Finish();
}
// The request has room for exactly twelve handles, the unused ones 0. The list is taken by value
// so that it can be padded here: two stones become two handles and ten zeros. A list longer than
// twelve would be cut.
FrameBytes Sell(std::vector<int64_t> stones)
{
    FrameBuilder b(Id(MSG_COMMAND::CS_ITEM_SELL));
    stones.resize(12, 0);
    for (int64_t stone : stones)
        b.I64(stone);
    return b.Finish();
}
// Puts the stone into the slot of kCard. Stone 0 empties the slot instead, which is how the tests
// ask for a removal.
FrameBytes Equip(int64_t stone, uint8_t slot)
{
    return FrameBuilder(Id(MSG_COMMAND::CS_ITEM_EQUIP)).I64(stone).U8(slot).I64(kCard).Finish();
}
// Names a slot of kCard, not a stone, so the stone to evolve must have been put there by an
// earlier Equip.
FrameBytes Evol(uint8_t slot)
{
    return FrameBuilder(Id(MSG_COMMAND::CS_ITEM_EVOL)).U8(slot).I64(kCard).Finish();
}
// `select` 0 keeps the stone's old options, 1 takes the offered ones. Either choice uses up the
// offer.
FrameBytes Commit(int64_t stone, int32_t select)
{
    return FrameBuilder(Id(MSG_COMMAND::CS_ITEM_OPTION_REGRANT_COMMIT)).I64(stone).I32(select).Finish();
}
// The materials are written as given, with neither a count nor padding, so the caller must pass
// the four the request is made of.
FrameBytes Combine(int64_t main, std::vector<int64_t> materials)
{
    FrameBuilder b(Id(MSG_COMMAND::CS_ITEM_COMBINE));
    b.I64(main);
    for (int64_t stone : materials)
        b.I64(stone);
    return b.Finish();
}
// One material card, then 72 zero bytes, the width of nine more handles.
FrameBytes JustEnchant(int64_t stone, int64_t card)
{
    return FrameBuilder(Id(MSG_COMMAND::CS_JUST_ENCHANT)).I64(stone).I64(card).Zeros(9 * 8).Finish();
}

TEST(StoneAnswers, OneAccountsStonesGoThroughEveryStoneRequest)
{
    StartGameCoreScripting();
    servers::StoneAnswers answers;
    // Chosen so that each price falls on the right side: 4900 - 260 leaves 4640, the evolution's
    // 4000 leaves 640, and that is short of the 700 for the next enchant.
    int64_t gold = 4900;
    // Enough for one offer at 15 but not for two: 5 are left, and the second request is refused
    // with 103.
    int32_t dimensionStones = 20;
    // The crystals the money lines report, never the dimension stones.
    constexpr int64_t kCrystals = 7;
    std::vector<game::BasicCard> cards(2, game::BasicCard{});
    cards[0].iHandle = kCard;
    cards[1].iHandle = kMaterialCard;
    // `expected` holds every frame of the answer in order, so a missing, an extra or a swapped
    // frame fails the step.
    struct Step
    {
        const char* name;
        FrameBytes request;
        std::vector<std::string> expected;
    };
    // The steps share one account and build on each other, so their order matters. The second
    // stone sells for 600 because the enchant took it to level 6; the first is still there to sell
    // for 225 because the refused sale took neither stone.
    const Step steps[] = {
        {"the three first stones", Bare(MSG_COMMAND::CS_ITEM_LIST), {"list 9101:901+1 9102:901+5 9103:902+16"}},
        // Rank 1: 100 gold plus 40% of it per level above 1.
        {"an enchant for 260 gold",
         WithStone(MSG_COMMAND::CS_ITEM_ENCHANT, kSecond),
         {"update 9102:901+6", "gold 4640 crystals 7", "enchant result 0"}},
        {"a stone at the top level", WithStone(MSG_COMMAND::CS_ITEM_ENCHANT, kTop), {"enchant result 1"}},
        {"a stone not held", WithStone(MSG_COMMAND::CS_ITEM_ENCHANT, 4711), {"enchant result 1"}},
        {"into the card's slot", Equip(kTop, 1), {"equip result 0", "card 40 change 1 slot1 9103"}},
        {"worn elsewhere", Equip(kTop, 2), {"equip result 1"}},
        {"a worn stone is not sold", Sell({kFirst, kTop}), {"sell result 1 gold 0"}},
        // Grade 3 evolves for 4000 gold into the unique stone at level 1.
        {"the slot's stone evolves", Evol(1), {"update 9103:903+1", "gold 640 crystals 7", "evol result 0 9103"}},
        {"not at the top any more", Evol(1), {"evol result 1 0"}},
        {"an empty slot", Evol(0), {"evol result 1 0"}},
        // Rank 7 (unique): 700 gold.
        {"too little gold", WithStone(MSG_COMMAND::CS_ITEM_ENCHANT, kTop), {"enchant result 4"}},
        {"the slot emptied for free (no price)",
         Equip(0, 1),
         {"gold 640 crystals 7", "equip result 0", "card 40 change 1 slot1 0"}},
        {"the favourite mark",
         FrameBuilder(Id(MSG_COMMAND::CS_ITEM_LOCK)).I64(kFirst).U8(1).Finish(),
         {"lock result 0"}},
        // 150 + 1 * 150 / 2 and 150 + 6 * 150 / 2.
        {"two stones sold",
         Sell({kFirst, kSecond}),
         {"remove 9101", "remove 9102", "gold 1465 crystals 7", "sell result 0 gold 825"}},
        {"one stone left", Bare(MSG_COMMAND::CS_ITEM_LIST), {"list 9103:903+1"}},
        {"options offered for 15",
         WithStone(MSG_COMMAND::CS_ITEM_OPTION_REGRANT, kTop),
         {"regrant result 0 left 5 9103:903+1 opt1=5"}},
        {"the old options kept", Commit(kTop, 0), {"commit result 0 9103:903+1"}},
        {"no offer waits", Commit(kTop, 1), {"commit result 1"}},
        {"too few dimension stones",
         WithStone(MSG_COMMAND::CS_ITEM_OPTION_REGRANT, kTop),
         {"regrant result 103 left 0"}},
        {"a combine of stones not held", Combine(kTop, {1, 2, 3, 4}), {"combine result 1 0"}},
        {"the guaranteed enchant takes the card",
         JustEnchant(kTop, kMaterialCard),
         {"card 41 change 2", "update 9103:903+2", "enchant result 0"}},
        {"without a material card", JustEnchant(kTop, kMaterialCard), {"enchant result 1001"}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        std::vector<FrameBytes> frames;
        // Stops the test when a request is not taken as a stone request, as the later steps need
        // its effect. The id is read from the frame itself, and as 0 when the frame is too short
        // to hold one.
        ASSERT_TRUE(answers.Answer(
            {step.request.size() >= 2 ? static_cast<uint16_t>(step.request[0] | step.request[1] << 8) : uint16_t(0),
             step.request, 1},
            {gold, dimensionStones, cards, kCrystals}, frames));
        std::vector<std::string> seen;
        for (const FrameBytes& frame : frames)
            seen.push_back(Describe(frame));
        // A mismatch does not end the walk, so one wrong answer may bring further failures after
        // it; the first one reported is the one to look at.
        EXPECT_EQ(seen, step.expected);
    }
    // 4900 - 260 - 4000 + 825: the answers write to the caller's own gold, and no refused step
    // took any.
    EXPECT_EQ(gold, 1465);
    EXPECT_EQ(cards.size(), 1u) << "the material card is gone";
}

// Too little gold for a worn stone's evolution or for taking it off its card: refused (result 4)
// and the stone, the card and the gold stay as they were.
TEST(StoneAnswers, TooLittleGoldLeavesAWornStoneOnItsCard)
{
    StartGameCoreScripting();
    servers::StoneAnswers answers;
    // Below both prices asked here, 4000 for the evolution and 1500 for the removal. Putting a
    // stone on costs nothing, so the setup works with it.
    int64_t gold = 100;
    int32_t dimensionStones = 0;
    std::vector<game::BasicCard> cards(1, game::BasicCard{});
    cards[0].iHandle = kCard;
    const auto ask = [&](const FrameBytes& request) {
        std::vector<FrameBytes> frames;
        // An EXPECT, since gtest's ASSERT macros return without a value and cannot stand in a
        // lambda that returns one.
        EXPECT_TRUE(answers.Answer({static_cast<uint16_t>(request[0] | request[1] << 8), request, 1},
                                   {gold, dimensionStones, cards, 0}, frames));
        std::vector<std::string> seen;
        for (const FrameBytes& frame : frames)
            seen.push_back(Describe(frame));
        return seen;
    };
    EXPECT_EQ(ask(Equip(kTop, 1)), (std::vector<std::string>{"equip result 0", "card 40 change 1 slot1 9103"}));
    // 4000 gold for the evolution of a stone at its top level.
    EXPECT_EQ(ask(Evol(1)), (std::vector<std::string>{"evol result 4 0"}));
    // Ten times the stone's price (150) to take it off.
    const std::vector<std::string> worn = ask(Equip(kSecond, 0));
    // Guards the index below, and counts the card's frame that follows the result.
    ASSERT_EQ(worn.size(), 2u);
    EXPECT_EQ(worn[0], "equip result 0");
    // Stone 0 into slot 0 asks for the second stone's removal. The result comes alone: no money
    // line and no card line, as nothing changed.
    EXPECT_EQ(ask(Equip(0, 0)), (std::vector<std::string>{"equip result 4"}));
    EXPECT_EQ(gold, 100);
    EXPECT_EQ(cards[0].iItemHandle[0], kSecond);
    EXPECT_EQ(cards[0].iItemHandle[1], kTop);
    // Worn stones stay in the account's list, with ids and levels as at the start.
    EXPECT_EQ(ask(Bare(MSG_COMMAND::CS_ITEM_LIST)),
              (std::vector<std::string>{"list 9101:901+1 9102:901+5 9103:902+16"}));
}

TEST(StoneAnswers, ACombineTakesFiveStonesAndTheRegrantsChoiceTakesTheOffer)
{
    StartGameCoreScripting();
    servers::StoneAnswers answers;
    std::vector<game::BasicItem> stones;
    // Stone 100 is the main one (902) and 101 to 104 are the materials (901), all at level 1.
    for (int64_t handle = 100; handle < 105; ++handle)
        stones.push_back({handle, handle == 100 ? 902 : 901, 1, 0, 0, {}, {}});
    // Replaces the three first stones, which leaves handle 9101 free for the combine's new stone.
    answers.SetStones(stones);
    // Pays for one combine at 50 and not for a second: 10 are left.
    int64_t gold = 60;
    int32_t dimensionStones = 15;
    std::vector<game::BasicCard> cards;
    std::vector<FrameBytes> frames;
    // The frames are shared by all runs and cleared first, so each result holds only its own
    // answer.
    auto run = [&](const FrameBytes& request) {
        frames.clear();
        answers.Answer({static_cast<uint16_t>(request[0] | request[1] << 8), request, 1},
                       {gold, dimensionStones, cards}, frames);
        std::vector<std::string> seen;
        for (const FrameBytes& frame : frames)
            seen.push_back(Describe(frame));
        return seen;
    };
    EXPECT_EQ(run(WithStone(MSG_COMMAND::CS_ITEM_OPTION_REGRANT, 100)),
              (std::vector<std::string>{"regrant result 0 left 0 100:902+1 opt1=5"}));
    // The offer is now on the stone itself, unlike the choice 0 of the first test, whose reply
    // shows no option.
    EXPECT_EQ(run(Commit(100, 1)), (std::vector<std::string>{"commit result 0 100:902+1 opt1=5"}));
    // The main stone's evolution (902 into 903), under the first free handle of the account's.
    EXPECT_EQ(run(Combine(100, {101, 102, 103, 104})),
              (std::vector<std::string>{"remove 100", "remove 101", "remove 102", "remove 103", "remove 104",
                                        "add 9101:903+1", "gold 10", "combine result 0 9101"}));
    // Five stones went and one came. The check must stop the test here, as the next line reads the
    // first entry.
    ASSERT_EQ(answers.Stones().size(), 1u);
    EXPECT_EQ(answers.Stones().begin()->first, 9101);
    // Brings the five stones back, so that gold is the only thing the second combine lacks. Its
    // refusal is 7, where the enchant, the evolution and the removal answer 4.
    answers.SetStones(stones);
    EXPECT_EQ(run(Combine(100, {101, 102, 103, 104})), (std::vector<std::string>{"combine result 7 0"}))
        << "50 gold needed";
    std::vector<FrameBytes> none;
    // A request that is not about stones is turned down by the return value, not by a reply with
    // an error.
    EXPECT_FALSE(answers.Answer({Id(MSG_COMMAND::CS_PING), Bare(MSG_COMMAND::CS_PING), 1},
                                {gold, dimensionStones, cards}, none));
}
} // namespace
