// The stone inventory's reply handlers and those of the stone screens' results: each is a thin
// step over the stone inventory (game/player/StoneReplies); the boxes and screen calls a step asks for are carried out
// through the connection's seam as the other replies' are. An offer and a kept option set then reach the stone enchant
// popup in use, when there is one.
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

// The open card stone popup shows its slot and list again (after a sale or an evolution, whose
// stone changes came before the result).
void RefreshCardStonePopup()
{
    if (void (*refresh)() = VornStonePopupAnswers().refresh)
        refresh();
}

void OnRecv_SC_Item_Count(SC_Item_Count* msg)
{
    ApplyItemCount(*msg, Stones());
}

void OnRecv_SC_Item_List(SC_Item_List* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!ServerLink::ReplyFrameOf<SC_Item_List>(attachedInfoStartOffset, frame, length))
        return;
    ReplyOutcomes out;
    ApplyItemList(*msg, frame, length, Stones(), out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_Item_Add(SC_Item_Add* msg)
{
    ReplyOutcomes out;
    ApplyItemAdd(*msg, Stones(), out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_Item_Update(SC_Item_Update* msg)
{
    ApplyItemUpdate(*msg, Stones());
}

void OnRecv_SC_Item_Remove(SC_Item_Remove* msg)
{
    ApplyItemRemove(*msg, Stones());
}

void OnRecv_SC_Item_Option_Regrant(SC_Item_Option_Regrant* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!ServerLink::ReplyFrameOf<SC_Item_Option_Regrant>(attachedInfoStartOffset, frame, length))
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

void OnRecv_SC_Item_Option_Regrant_Commit(SC_Item_Option_Regrant_Commit* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!ServerLink::ReplyFrameOf<SC_Item_Option_Regrant_Commit>(attachedInfoStartOffset, frame, length))
        return;
    ReplyOutcomes out;
    std::optional<BasicItem> committed;
    ApplyOptionRegrantCommit(*msg, frame, length, Stones(), out, &committed);
    ServerLink::Screens::CarryOut(out);
    if (VSEnchantPopupUI* popup = VSEnchantPopupUI::get_Instance(); committed && popup != nullptr)
        popup->OnRecvOptSelectDone(*committed);
}
// ---- Stone results ----------------------------------------------------------------------------
void OnRecv_SC_Item_Enchant(SC_Item_Enchant* msg)
{
    // The card stone popup that sent this enchant plays it on its slot, else the enchant popup in
    // use plays it; the tutorial and mission rewards follow either way.
    const CardStonePopupAnswers& cardPopup = VornStonePopupAnswers();
    VornStone* slotStone = cardPopup.awaitedEnchant != nullptr ? cardPopup.awaitedEnchant() : nullptr;
    VSEnchantPopupUI* popup = slotStone == nullptr ? VSEnchantPopupUI::get_Instance() : nullptr;
    VornStone* played = slotStone != nullptr ? slotStone : popup != nullptr ? popup->m_StoneInfo.Get() : nullptr;
    ReplyOutcomes out;
    const bool plays = ApplyItemEnchant(*msg, played, out).has_value();
    if (slotStone != nullptr && cardPopup.enchant != nullptr)
        cardPopup.enchant(plays);
    else if (plays && popup != nullptr)
        popup->OnRecvEnchant(msg->result, msg->id, msg->value);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_Item_Sell(SC_Item_Sell* msg)
{
    ReplyOutcomes out;
    if (ApplyItemSell(*msg, out))
        RefreshCardStonePopup();
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_Item_Evol(SC_Item_Evol* msg)
{
    ReplyOutcomes out;
    ApplyItemEvol(*msg, Stones(), out);
    if (msg->result == 0)
        RefreshCardStonePopup();
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_Item_Equip(SC_Item_Equip* msg)
{
    ReplyOutcomes out;
    ApplyItemEquip(*msg, false, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_Item_Combine(SC_Item_Combine* msg)
{
    ReplyOutcomes out;
    ApplyItemCombine(*msg, Stones(), out);
    ServerLink::Screens::CarryOut(out);
}
} // namespace

void InstallVornStoneReplies()
{
    InstallReply<&OnRecv_SC_Item_Count>(GameReplies());
    InstallReply<&OnRecv_SC_Item_List>(GameReplies());
    InstallReply<&OnRecv_SC_Item_Add>(GameReplies());
    InstallReply<&OnRecv_SC_Item_Update>(GameReplies());
    InstallReply<&OnRecv_SC_Item_Remove>(GameReplies());
    InstallReply<&OnRecv_SC_Item_Option_Regrant>(GameReplies());
    InstallReply<&OnRecv_SC_Item_Option_Regrant_Commit>(GameReplies());
    InstallReply<&OnRecv_SC_Item_Enchant>(GameReplies());
    InstallReply<&OnRecv_SC_Item_Sell>(GameReplies());
    InstallReply<&OnRecv_SC_Item_Evol>(GameReplies());
    InstallReply<&OnRecv_SC_Item_Equip>(GameReplies());
    InstallReply<&OnRecv_SC_Item_Combine>(GameReplies());
}
} // namespace game
