// The stone inventory's reply handlers: each is a thin step over the stone inventory
// (game/player/StoneReplies); the boxes and screen calls a step asks for are carried out through
// the connection's seam as the other replies' are. An offer and a kept option set then reach the
// stone enchant popup in use, when there is one.
#include "game/stones/VornStoneReplies.h"

#include <optional>

#include "game/messages/ReplyTable.h"
#include "game/messages/StonesMessages.gen.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/player/StoneReplies.h"
#include "game/player/VornStone.h"
#include "game/stones/VSEnchantPopupUI.h"

namespace game
{
namespace
{
VornStoneInventory& Stones()
{
    return *VornStoneInventory::get_Instance();
}

// The frame a reply with attached records came in, from the connection's receive buffer.
template <class Msg> bool FrameOf(int32_t attachedInfoStartOffset, const uint8_t*& frame, size_t& length)
{
    return ServerLink::ReplyFrame(attachedInfoStartOffset - Msg::kPackedSize, frame, length);
}

void OnItemCount(SC_Item_Count* msg)
{
    ApplyItemCount(*msg, Stones());
}

void OnItemList(SC_Item_List* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!FrameOf<SC_Item_List>(attachedInfoStartOffset, frame, length))
        return;
    ReplyOutcomes out;
    ApplyItemList(*msg, frame, length, Stones(), out);
    ServerLink::Screens::CarryOut(out);
}

void OnItemAdd(SC_Item_Add* msg)
{
    ReplyOutcomes out;
    ApplyItemAdd(*msg, Stones(), out);
    ServerLink::Screens::CarryOut(out);
}

void OnItemUpdate(SC_Item_Update* msg)
{
    ApplyItemUpdate(*msg, Stones());
}

void OnItemRemove(SC_Item_Remove* msg)
{
    ApplyItemRemove(*msg, Stones());
}

void OnOptionRegrant(SC_Item_Option_Regrant* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!FrameOf<SC_Item_Option_Regrant>(attachedInfoStartOffset, frame, length))
        return;
    PlayerAssetManager& assets = PlayerState::Instance().assets;
    int32_t dimensionStone = assets.get_DimensionStone();
    ReplyOutcomes out;
    BasicItem offered{};
    VornStone* pending = ApplyOptionRegrant(*msg, frame, length, Stones(), dimensionStone, out, &offered);
    if (dimensionStone != assets.get_DimensionStone())
        assets.set_DimensionStone(dimensionStone);
    ServerLink::Screens::CarryOut(out);
    if (VSEnchantPopupUI* popup = VSEnchantPopupUI::get_Instance(); pending != nullptr && popup != nullptr)
        popup->OnRecvOptRefresh(offered);
}

void OnOptionRegrantCommit(SC_Item_Option_Regrant_Commit* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!FrameOf<SC_Item_Option_Regrant_Commit>(attachedInfoStartOffset, frame, length))
        return;
    ReplyOutcomes out;
    std::optional<BasicItem> committed;
    ApplyOptionRegrantCommit(*msg, frame, length, Stones(), out, &committed);
    ServerLink::Screens::CarryOut(out);
    if (VSEnchantPopupUI* popup = VSEnchantPopupUI::get_Instance(); committed && popup != nullptr)
        popup->OnRecvOptSelectDone(*committed);
}
} // namespace

void InstallVornStoneReplies()
{
    ReplyTable& table = GameReplies();
    InstallReply<&OnItemCount>(table);
    InstallReply<&OnItemList>(table);
    InstallReply<&OnItemAdd>(table);
    InstallReply<&OnItemUpdate>(table);
    InstallReply<&OnItemRemove>(table);
    InstallReply<&OnOptionRegrant>(table);
    InstallReply<&OnOptionRegrantCommit>(table);
}
} // namespace game
