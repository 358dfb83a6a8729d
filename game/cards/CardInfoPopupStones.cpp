// The card detail's stone removal: the request that empties a slot and its reply (the enchant
// popup over the slot closes on success; a removal the player cannot pay shows the gold notice
// and the stone stays).
#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardScreenServices.h"
#include "game/messages/Messages.gen.h"
#include "game/player/InvenCard.h"
#include "game/player/StoneReplies.h" // BuildItemEquip

namespace game
{
namespace
{
// The server's answer to a removal the player's gold does not cover.
constexpr uint8_t kNoGold = 4;
} // namespace

void CardInfoPopup::UnequipStone(int32_t slotIdx)
{
    if (m_Card == nullptr || CardScreens().sendRequest == nullptr)
        return;
    // A slot the card cannot have is refused (and logged) before anything is sent.
    CS_Item_Equip* msg = BuildItemEquip(0, slotIdx, m_Card->get_Handle());
    if (msg == nullptr)
        return;
    CardScreens().sendRequest(this, static_cast<int32_t>(MSG_COMMAND::SC_ITEM_EQUIP), msg);
}

void CardInfoPopup::OnRecv_SC_Item_Equip(SC_Item_Equip* msg)
{
    if (CardScreens().stopReceiving != nullptr)
        CardScreens().stopReceiving(this, static_cast<int32_t>(MSG_COMMAND::SC_ITEM_EQUIP));
    if (msg == nullptr)
        return;
    if (msg->result == 0)
    {
        // The card's new stones come with the card update that follows.
        if (CardScreens().closeStoneEnchantPopup != nullptr)
            CardScreens().closeStoneEnchantPopup();
    }
    else if (msg->result == kNoGold && CardScreens().openShortageGoldNotice != nullptr)
        CardScreens().openShortageGoldNotice("ui_item_none_gold", "ui_item_none_gold_enc_caution");
}
} // namespace game
