// The client's own stone handlers on NetworkManager: the inventory part of the stone replies
// (count, list, add, update, remove, and the inventory steps of the option re-grant and its
// commit). Each is a thin step over the stone inventory (game/player/StoneReplies); the boxes and
// screen calls a step asks for are carried out as the other player replies do. An offer and a
// kept option set then reach the stone enchant popup in use, when there is one.
#include <optional>

#include "game/network/NetworkManager.h"
#include "game/network/ReplyFrames.h"
#include "game/player/PlayerState.h"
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
} // namespace

void NetworkManager::OnRecv_SC_Item_Count(SC_Item_Count* msg)
{
    ApplyItemCount(*msg, Stones());
}

void NetworkManager::OnRecv_SC_Item_List(SC_Item_List* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!FrameOf<SC_Item_List>(RecvBuf(), attachedInfoStartOffset, frame, length))
        return;
    ReplyOutcomes out;
    ApplyItemList(*msg, frame, length, Stones(), out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_Item_Add(SC_Item_Add* msg)
{
    ReplyOutcomes out;
    ApplyItemAdd(*msg, Stones(), out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_Item_Update(SC_Item_Update* msg)
{
    ApplyItemUpdate(*msg, Stones());
}

void NetworkManager::OnRecv_SC_Item_Remove(SC_Item_Remove* msg)
{
    ApplyItemRemove(*msg, Stones());
}

void NetworkManager::OnRecv_SC_Item_Option_Regrant(SC_Item_Option_Regrant* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!FrameOf<SC_Item_Option_Regrant>(RecvBuf(), attachedInfoStartOffset, frame, length))
        return;
    PlayerAssetManager& assets = PlayerState::Instance().assets;
    int32_t dimensionStone = assets.get_DimensionStone();
    ReplyOutcomes out;
    BasicItem offered{};
    VornStone* pending = ApplyOptionRegrant(*msg, frame, length, Stones(), dimensionStone, out, &offered);
    if (dimensionStone != assets.get_DimensionStone())
        assets.set_DimensionStone(dimensionStone);
    CarryOut(out);
    if (VSEnchantPopupUI* popup = VSEnchantPopupUI::get_Instance(); pending != nullptr && popup != nullptr)
        popup->OnRecvOptRefresh(offered);
}

void NetworkManager::OnRecv_SC_Item_Option_Regrant_Commit(SC_Item_Option_Regrant_Commit* msg,
                                                          int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!FrameOf<SC_Item_Option_Regrant_Commit>(RecvBuf(), attachedInfoStartOffset, frame, length))
        return;
    ReplyOutcomes out;
    std::optional<BasicItem> committed;
    ApplyOptionRegrantCommit(*msg, frame, length, Stones(), out, &committed);
    CarryOut(out);
    if (VSEnchantPopupUI* popup = VSEnchantPopupUI::get_Instance(); committed && popup != nullptr)
        popup->OnRecvOptSelectDone(*committed);
}

void NetworkManager::RegisterStoneReplyHandlers(brask::ClassBuilder<NetworkManager>& c)
{
    c.Method("OnRecv_SC_Item_Count", &NetworkManager::OnRecv_SC_Item_Count)
        .Method("OnRecv_SC_Item_List", &NetworkManager::OnRecv_SC_Item_List)
        .Method("OnRecv_SC_Item_Add", &NetworkManager::OnRecv_SC_Item_Add)
        .Method("OnRecv_SC_Item_Update", &NetworkManager::OnRecv_SC_Item_Update)
        .Method("OnRecv_SC_Item_Remove", &NetworkManager::OnRecv_SC_Item_Remove)
        .Method("OnRecv_SC_Item_Option_Regrant", &NetworkManager::OnRecv_SC_Item_Option_Regrant)
        .Method("OnRecv_SC_Item_Option_Regrant_Commit", &NetworkManager::OnRecv_SC_Item_Option_Regrant_Commit);
}
} // namespace game
