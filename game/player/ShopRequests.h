#pragma once
// The requests of the shop paid with crystals or gold, as its screens and the shop's confirm box
// send them, and the confirm box's texts of a refill. Below the shop, so that the message boxes
// build the same requests as the shop's screens.
#include <cstdint>
#include <optional>

#include "game/messages/Messages.gen.h"
#include "game/player/CashPriceManager.h"

namespace game
{
// The shop's confirm box (MsgBoxYN_ShopBehaviour) for a refill: its title, text and picture.
struct ShopConfirmTexts
{
    const char* title;
    const char* text;
    const char* picture;
};
// ST, BP and INVENTORY have a confirm box; none for the other categories.
std::optional<ShopConfirmTexts> ShopConfirmTextsOf(eShopCategory category);
// The confirm's request: CS_ShopST (ST), CS_ShopLP (BP), CS_ShopExtendInven (INVENTORY); null for
// another category.
NetMessage* BuildShopRefill(eShopCategory category);
CS_ShopExtendFriend* BuildShopExtendFriend();
// The gold page's product: its Gold_id.
CS_BuyGold* BuildBuyGold(int32_t goldId);
CS_ShopGlobe* BuildShopGlobe();
CS_ShopMatch* BuildShopMatch(int32_t index);
CS_ShopMatch_List* BuildShopMatchList();
CS_DefaultPackage* BuildDefaultPackage();
// The VIP store's question whether it sells today; its reply opens the store.
CS_VipStoreBuyable* BuildVipStoreBuyable();
// The main menu's package offer on opening: sent with the recorded match kind when the server is
// not the review server, no package box is due and a kind is recorded; the kind is then reset to
// 0. Null otherwise.
CS_MatchPackage* BuildMatchPackage(CashPriceManager& prices, bool reviewServer, bool packageBoxDue);
} // namespace game
