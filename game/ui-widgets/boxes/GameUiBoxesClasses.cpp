/*
 * Gathers the class registrations of the boxes behind a single call, RegisterGameUiBoxesClasses.
 * The work is done by one function per source file, defined beside the classes it registers; here
 * they are only declared and called in turn. After them the call installs the boxes' reply
 * handling, so one call makes the whole group ready.
 */
#include "game/ui-widgets/boxes/GameUiBoxesClasses.h"

#include "game/ui-widgets/boxes/CMaintenanceItem.h" // InstallBoxReplies

// Each source file of the library lists its own classes at its end.
namespace game
{
// These functions are declared here by hand, not through a header, so the compiler cannot check
// them against their definitions. Name, namespace and empty parameter list must agree, or the
// build fails only at the link step. A new source file with box classes needs both a declaration
// here and a call below; with the declaration alone everything builds, but this function does not
// register its classes.
void RegisterBaseRewardBehaviourClasses();
void RegisterCMaintenanceItemClasses();
void RegisterDupLoginPopupClasses();
void RegisterForumListItemClasses();
void RegisterLogMsgBoxManagerClasses();
void RegisterLogMsgBoxPanelClasses();
void RegisterMainBuffItemClasses();
void RegisterMaintenanceNoticeClasses();
void RegisterMatchWeatherClasses();
void RegisterMsgBox2BtnBehaviourClasses();
void RegisterMsgBoxBuffClasses();
void RegisterMsgBoxCardListClasses();
void RegisterMsgBoxExitClasses();
void RegisterMsgBoxFPClasses();
void RegisterMsgBoxIncResultBehaviourClasses();
void RegisterMsgBoxLodgeLimitOverClasses();
void RegisterMsgBoxManagerClasses();
void RegisterMsgBoxMentSoundOnOffClasses();
void RegisterMsgBoxMultiBtnBahviourClasses();
void RegisterMsgBoxOpenGiftBoxBehaviourClasses();
void RegisterMsgBoxOpenMailClasses();
void RegisterMsgBoxOptionSelectClasses();
void RegisterMsgBoxPVPEnterClasses();
void RegisterMsgBoxRewardBehaviourClasses();
void RegisterMsgBoxScoutInfoClasses();
void RegisterMsgBoxSelectMainTeamClasses();
void RegisterMsgBoxVornStoneLimitOverClasses();
void RegisterMsgBoxWriteMailClasses();
void RegisterMsgBoxWriteMemoClasses();
void RegisterMsgBoxYNBehaviourClasses();
void RegisterMsgBoxYNBuyBeginnerPackageClasses();
void RegisterMsgBoxYNBuyGiftBoxBehaviourClasses();
void RegisterMsgBoxYNChangeManagerBehaviourClasses();
void RegisterMsgBoxYNClubMsgBehaviourClasses();
void RegisterMsgBoxYNReqFriendBehaviourClasses();
void RegisterMsgBoxYNShopBehaviourClasses();
void RegisterMsgBoxYNTransferHoldBehaviourClasses();
void RegisterMsgBoxYNUseManagerSkillBehaviourClasses();
void RegisterMsgOverScenesManagerClasses();
void RegisterRewardListItemClasses();
} // namespace game

// Each call also refers to a symbol in that box's source file. When the boxes are linked from a
// static library, such a reference makes the linker take the file in, even if nothing else names
// its classes. InstallBoxReplies is not a class registration and comes from CMaintenanceItem.h; it
// stays last, so whatever it installs finds the classes above already registered.
void game::RegisterGameUiBoxesClasses()
{
    ::game::RegisterBaseRewardBehaviourClasses();
    ::game::RegisterCMaintenanceItemClasses();
    ::game::RegisterDupLoginPopupClasses();
    ::game::RegisterForumListItemClasses();
    ::game::RegisterLogMsgBoxManagerClasses();
    ::game::RegisterLogMsgBoxPanelClasses();
    ::game::RegisterMainBuffItemClasses();
    ::game::RegisterMaintenanceNoticeClasses();
    ::game::RegisterMatchWeatherClasses();
    ::game::RegisterMsgBox2BtnBehaviourClasses();
    ::game::RegisterMsgBoxBuffClasses();
    ::game::RegisterMsgBoxCardListClasses();
    ::game::RegisterMsgBoxExitClasses();
    ::game::RegisterMsgBoxFPClasses();
    ::game::RegisterMsgBoxIncResultBehaviourClasses();
    ::game::RegisterMsgBoxLodgeLimitOverClasses();
    ::game::RegisterMsgBoxManagerClasses();
    ::game::RegisterMsgBoxMentSoundOnOffClasses();
    ::game::RegisterMsgBoxMultiBtnBahviourClasses();
    ::game::RegisterMsgBoxOpenGiftBoxBehaviourClasses();
    ::game::RegisterMsgBoxOpenMailClasses();
    ::game::RegisterMsgBoxOptionSelectClasses();
    ::game::RegisterMsgBoxPVPEnterClasses();
    ::game::RegisterMsgBoxRewardBehaviourClasses();
    ::game::RegisterMsgBoxScoutInfoClasses();
    ::game::RegisterMsgBoxSelectMainTeamClasses();
    ::game::RegisterMsgBoxVornStoneLimitOverClasses();
    ::game::RegisterMsgBoxWriteMailClasses();
    ::game::RegisterMsgBoxWriteMemoClasses();
    ::game::RegisterMsgBoxYNBehaviourClasses();
    ::game::RegisterMsgBoxYNBuyBeginnerPackageClasses();
    ::game::RegisterMsgBoxYNBuyGiftBoxBehaviourClasses();
    ::game::RegisterMsgBoxYNChangeManagerBehaviourClasses();
    ::game::RegisterMsgBoxYNClubMsgBehaviourClasses();
    ::game::RegisterMsgBoxYNReqFriendBehaviourClasses();
    ::game::RegisterMsgBoxYNShopBehaviourClasses();
    ::game::RegisterMsgBoxYNTransferHoldBehaviourClasses();
    ::game::RegisterMsgBoxYNUseManagerSkillBehaviourClasses();
    ::game::RegisterMsgOverScenesManagerClasses();
    ::game::RegisterRewardListItemClasses();
    ::game::InstallBoxReplies();
}
