/*
 * Start-up entry of the shop library, in two halves. The first calls the registration function of
 * each listed source file; the second fills the game's reply table with the handlers for the
 * shop's server messages. Both halves end in one call, so a program that registers the classes has
 * the replies installed too. The handlers themselves live with their own areas, such as missions
 * or gacha.
 */
#include "game/shop/GameShopClasses.h"

#include "game/messages/MsgCommand.gen.h"
#include "game/messages/ReplyTable.h"
#include "game/shop/ShopReplyHandlers.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
// Forward declarations in place of headers: the definitions sit at the end of each class's source
// file, and the linker matches them by exact name and namespace.
void RegisterAchievementPopupClasses();
void RegisterBuyCashPageClasses();
void RegisterCMissionRewardPopupClasses();
void RegisterCRewardTypeClasses();
void RegisterCashListItemClasses();
void RegisterGachaBannerClasses();
void RegisterGachaFinishPopupBehaviourClasses();
void RegisterGachaPerformPageClasses();
void RegisterGachaScenePanelClasses();
void RegisterGachaSceneTabClasses();
void RegisterGoldListItemClasses();
void RegisterMissionItemListClasses();
void RegisterMissionListItemClasses();
void RegisterMissionRewardMsgClasses();
void RegisterPackageItemClasses();
void RegisterPurchaseBottomNoticeBarClasses();
void RegisterRareGacha1LayoutClasses();
void RegisterRewardRenderersClasses();
void RegisterShopSubMenuClasses();
void RegisterSkyPerformBehaviourClasses();
void RegisterSponsorMissionListsClasses();
void RegisterTransferMarketMenuPopupClasses();
void RegisterTransferMarketRefreshClasses();
} // namespace game

// The replies are installed last, after the class functions have run.
void game::RegisterGameShopClasses()
{
    ::game::RegisterAchievementPopupClasses();
    ::game::RegisterBuyCashPageClasses();
    ::game::RegisterCMissionRewardPopupClasses();
    ::game::RegisterCRewardTypeClasses();
    ::game::RegisterCashListItemClasses();
    ::game::RegisterGachaBannerClasses();
    ::game::RegisterGachaFinishPopupBehaviourClasses();
    ::game::RegisterGachaPerformPageClasses();
    ::game::RegisterGachaScenePanelClasses();
    ::game::RegisterGachaSceneTabClasses();
    ::game::RegisterGoldListItemClasses();
    ::game::RegisterMissionItemListClasses();
    ::game::RegisterMissionListItemClasses();
    ::game::RegisterMissionRewardMsgClasses();
    ::game::RegisterPackageItemClasses();
    ::game::RegisterPurchaseBottomNoticeBarClasses();
    ::game::RegisterRareGacha1LayoutClasses();
    ::game::RegisterRewardRenderersClasses();
    ::game::RegisterShopSubMenuClasses();
    ::game::RegisterSkyPerformBehaviourClasses();
    ::game::RegisterSponsorMissionListsClasses();
    ::game::RegisterTransferMarketMenuPopupClasses();
    ::game::RegisterTransferMarketRefreshClasses();
    ::game::InstallShopReplies();
}

// Each call adds the handlers of one area to the table. A message left out of those functions gets
// no shop handler, so a new reply belongs in the installer of its area.
void game::InstallShopReplies()
{
    // Adds its handlers to the table that GameReplies() returns, the same one marked below.
    InstallMissionReplies();
    InstallCollectionReplies();
    InstallCharacterReplies();
    InstallShopStateReplies();
    InstallGachaReplies();
    // The market's first answer: its result is not read, the line-up comes with SC_TransferUpdate;
    // it only completes the CS_TransferMarket that awaits both.
    GameReplies().MarkAwaitedOnly(static_cast<uint16_t>(MSG_COMMAND::SC_TRANSFER_MARKET));
}
