/*
 * Touches the class object of each mission and reward type by calling its StaticClass, which
 * brings the class to the runtime's notice before a scene asks for it by name. It is a flat list
 * with no conditions, and the returned class objects are not kept.
 */
#include "game/shop/MissionClasses.h"

#include "game/shop/AchievementPopup.h"
#include "game/shop/CMissionListPopup.h"
#include "game/shop/CMissionRewardPopup.h"
#include "game/shop/CRewardType.h"
#include "game/shop/MissionListItem.h"
#include "game/shop/MissionRewardMsg.h"
#include "game/shop/PVPLeagueRewardSelect.h"
#include "game/shop/RewardRenderers.h"

namespace game
{
// A class added to this group needs its header included above and a line here; nothing else in
// this function would pick it up.
void RegisterMissionClasses()
{
    // The base row stands before CMissionListItem and CSmallMissionListItem, which derive from it.
    // RegisterMissionListItemClasses names the same three classes through ClassOf.
    MissionListItem::StaticClass();
    CMissionListItem::StaticClass();
    CSmallMissionListItem::StaticClass();
    CMissionListPopup::StaticClass();
    MissionRewardMsg::StaticClass();
    MissionRewardMsgNormal::StaticClass();
    MissionRewardMsgSponsor::StaticClass();
    MissionRewardMsgChain::StaticClass();
    CRewardType::StaticClass();
    CRewardTypeGold::StaticClass();
    CRewardTypeBP::StaticClass();
    CRewardTypeExp::StaticClass();
    CRewardTypeGP::StaticClass();
    CRewardTypeFP::StaticClass();
    CRewardTypeLP::StaticClass();
    CRewardTypeTicket::StaticClass();
    CRewardTypeStone::StaticClass();
    CRewardTypeST::StaticClass();
    CRewardTypeGlobe::StaticClass();
    CRewardTypeCard::StaticClass();
    CRewardTypeCARDBOX::StaticClass();
    CRewardTypeITEMBOX::StaticClass();
    CRewardTypeItem::StaticClass();
    CMissionRewardPopup::StaticClass();
    CMissionRewardPopupCARD::StaticClass();
    CMissionRewardPopupCRY::StaticClass();
    CMissionRewardPopupEXP::StaticClass();
    CMissionRewardPopupFP::StaticClass();
    CMissionRewardPopupGOLD::StaticClass();
    MissionRewardManager::StaticClass();
    AchievementPopup::StaticClass();
    CRYRewardBehaviour::StaticClass();
    TICKETRewardBehaviour::StaticClass();
    VSTONERewardBehaviour::StaticClass();
    PVPGLOBERewardBehaviour::StaticClass();
    STAMINARewardBehaviour::StaticClass();
    BUFFRewardBehaviour::StaticClass();
    SkinRewardBehaviour::StaticClass();
    PVPLeagueRewardSelect::StaticClass();
}
} // namespace game
