/*
 * Opens item boxes by writing new stones into an account's stored list and collecting the frames
 * that tell the client about them. OpenItemBoxes checks the box, the count and the room first,
 * then calls GiveStone once per box and TellStoneCount once at the end, so a refusal comes before
 * any write. Handle, pick and count all come from the stored list, read again at each step.
 */
#include "tools/servers/ItemBoxes.h"

#include <algorithm>

#include "game/messages/StonesMessages.gen.h" // SC_Item_Add, SC_Item_Count
#include "tools/servers/AccountRows.h"        // StonesOf
#include "tools/servers/LoopbackGameServer.h" // Frame
#include "tools/servers/StoneAnswers.h"       // kFirstStoneHandle

namespace servers
{
std::vector<int32_t> ItemBoxStones(int32_t box)
{
    switch (box)
    {
        case kStoneBox: return {901, 902};
        case kFirstItemBox: return {901};
        default: return {};
    }
}

bool StonesFit(WorldDatabase& db, int64_t account, int count)
{
    return static_cast<int64_t>(StonesOf(db, account).size()) + count <= kStoneLimit;
}

game::BasicItem GiveStone(WorldDatabase& db, int64_t account, int32_t item, std::vector<FrameBytes>& told)
{
    std::vector<game::BasicItem> stones = StonesOf(db, account);
    game::BasicItem stone{};
    stone.sid = kFirstStoneHandle;
    // Held handles 5 and 9 ask for 10, unless kFirstStoneHandle is higher; an empty list gives
    // kFirstStoneHandle itself.
    for (const game::BasicItem& held : stones)
        stone.sid = std::max(stone.sid, held.sid + 1);
    stone.id = item;
    stone.level = 1;
    stones.push_back(stone);
    SetStonesOf(db, account, stones);
    game::SC_Item_Add* added = game::SC_Item_Add::New();
    added->item = stone;
    told.push_back(LoopbackGameServer::Frame(added));
    return stone;
}

void TellStoneCount(WorldDatabase& db, int64_t account, std::vector<FrameBytes>& told)
{
    game::SC_Item_Count* counted = game::SC_Item_Count::New();
    counted->count = static_cast<int32_t>(StonesOf(db, account).size());
    told.push_back(LoopbackGameServer::Frame(counted));
}

std::optional<OpenedBoxes> OpenItemBoxes(WorldDatabase& db, int64_t account, int32_t box, int count)
{
    const std::vector<int32_t> holds = ItemBoxStones(box);
    if (holds.empty() || count <= 0 || !StonesFit(db, account, count))
        return std::nullopt;
    OpenedBoxes opened;
    for (int n = 0; n < count; ++n)
    {
        // Read again for each box, since the stone just given moves the turn: with 3 held, two
        // boxes 901 give 902 (3 % 2 = 1), then 901.
        const size_t held = StonesOf(db, account).size();
        opened.stones.push_back(GiveStone(db, account, holds[held % holds.size()], opened.told));
    }
    TellStoneCount(db, account, opened.told);
    return opened;
}
} // namespace servers
