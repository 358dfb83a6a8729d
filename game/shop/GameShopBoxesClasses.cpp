/*
 * Puts the class registration of the game_shop_boxes library behind one entry point. The entry
 * point takes no input and reports nothing: it calls one registration function for each listed
 * source file, and those functions do the work.
 */
#include "game/shop/GameShopBoxesClasses.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
// These functions are declared here and not through headers, so a changed name, namespace or
// parameter list surfaces as a link error, not a compile error.
void RegisterMsgBox1YearPackageClasses();
void RegisterMsgBox30DaysPackageClasses();
void RegisterMsgBoxBonusPackageClasses();
void RegisterMsgBoxDailyPackageClasses();
void RegisterMsgBoxMonthlyPackageClasses();
void RegisterMsgBoxPurchasePackageClasses();
void RegisterMsgBoxRecallClasses();
void RegisterMsgBoxSelectItemClasses();
void RegisterMsgBoxVipStoreClasses();
void RegisterMsgBoxVipStoreNoticeClasses();
void RegisterMsgBoxYNSelectItemClasses();
void RegisterMsgBoxYNVipStoreBuyClasses();
void RegisterSkinStoreMainClasses();
void RegisterTransferMarketPanelClasses();
void RegisterVipStoreItemClasses();
void RegisterVipStoreSelectItemClasses();
} // namespace game
namespace game::packagebox
{
// Declaration and call must both name game::packagebox; declared in game, this would be a
// different function.
void RegisterPackageBoxPartsClasses();
} // namespace game::packagebox

// A new class file needs a declaration above and a call here.
void game::RegisterGameShopBoxesClasses()
{
    ::game::RegisterMsgBox1YearPackageClasses();
    ::game::RegisterMsgBox30DaysPackageClasses();
    ::game::RegisterMsgBoxBonusPackageClasses();
    ::game::RegisterMsgBoxDailyPackageClasses();
    ::game::RegisterMsgBoxMonthlyPackageClasses();
    ::game::RegisterMsgBoxPurchasePackageClasses();
    ::game::RegisterMsgBoxRecallClasses();
    ::game::RegisterMsgBoxSelectItemClasses();
    ::game::RegisterMsgBoxVipStoreClasses();
    ::game::RegisterMsgBoxVipStoreNoticeClasses();
    ::game::RegisterMsgBoxYNSelectItemClasses();
    ::game::RegisterMsgBoxYNVipStoreBuyClasses();
    ::game::RegisterSkinStoreMainClasses();
    ::game::RegisterTransferMarketPanelClasses();
    ::game::RegisterVipStoreItemClasses();
    ::game::RegisterVipStoreSelectItemClasses();
    ::game::packagebox::RegisterPackageBoxPartsClasses();
}
