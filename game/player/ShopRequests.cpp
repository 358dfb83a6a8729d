/*
 * Picks the confirm box's text keys and the refill request by shop category, and fills the shop's
 * other requests, each a new message returned to the caller rather than sent here. Both category
 * switches cover the same three values, so a category that has texts also has a request. Only the
 * match package builder changes state outside its message.
 */
#include "game/player/ShopRequests.h"

namespace game
{
std::optional<ShopConfirmTexts> ShopConfirmTextsOf(eShopCategory category)
{
    switch (category)
    {
        case eShopCategory::ST:
            return ShopConfirmTexts{"ui_cashshop_st_title", "ui_cashshop_st_popup", "subMenu_shop_02"};
        case eShopCategory::BP:
            return ShopConfirmTexts{"ui_cashshop_lp_title", "ui_cashshop_lp_popup", "subMenu_shop_03"};
        case eShopCategory::INVENTORY:
            return ShopConfirmTexts{"ui_cashshop_inn_title", "ui_cashshop_inn_popup", "subMenu_shop_04"};
        default: return std::nullopt;
    }
}

NetMessage* BuildShopRefill(eShopCategory category)
{
    switch (category)
    {
        case eShopCategory::ST: return CS_ShopST::New();
        case eShopCategory::BP: return CS_ShopLP::New();
        case eShopCategory::INVENTORY: return CS_ShopExtendInven::New();
        default: return nullptr;
    }
}

CS_ShopExtendFriend* BuildShopExtendFriend()
{
    return CS_ShopExtendFriend::New();
}

CS_BuyGold* BuildBuyGold(int32_t goldId)
{
    CS_BuyGold* msg = CS_BuyGold::New();
    msg->id = goldId;
    return msg;
}

CS_ShopGlobe* BuildShopGlobe()
{
    return CS_ShopGlobe::New();
}

CS_ShopMatch* BuildShopMatch(int32_t index)
{
    CS_ShopMatch* msg = CS_ShopMatch::New();
    msg->index = index;
    return msg;
}

CS_ShopMatch_List* BuildShopMatchList()
{
    return CS_ShopMatch_List::New();
}

CS_DefaultPackage* BuildDefaultPackage()
{
    return CS_DefaultPackage::New();
}

CS_VipStoreBuyable* BuildVipStoreBuyable()
{
    return CS_VipStoreBuyable::New();
}

CS_MatchPackage* BuildMatchPackage(CashPriceManager& prices, bool reviewServer, bool packageBoxDue)
{
    // Leaves the recorded kind in place, so a later call can still make the offer.
    if (reviewServer || packageBoxDue || prices.PrevPlayedMatchType == 0)
        return nullptr;
    CS_MatchPackage* msg = CS_MatchPackage::New();
    msg->match_type = prices.PrevPlayedMatchType;
    // Cleared after the copy: with 3 recorded, this call sends match_type 3 and the next returns
    // null.
    prices.PrevPlayedMatchType = 0;
    return msg;
}
} // namespace game
