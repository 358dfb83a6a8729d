// NetworkManager's handlers of the club, friend-point, memo and Globe replies, the manager-info
// request, and the card growth replies. Each applies its reply to the holders and carries out
// what the reply asks, as the other player-state handlers do.
#include "game/messages/Messages.gen.h"
#include "game/network/NetworkManager.h"
#include "game/network/ReplyFrames.h"
#include "game/player/AccountReplies.h"
#include "game/player/CardGrowthReplies.h"
#include "game/player/CharChainManager.h"
#include "game/player/CharSkinManager.h"
#include "game/player/ClubManager.h"
#include "game/player/PlayerState.h"
#include "game/player/RecallManager.h"
#include "game/player/ScreenServices.h"
#include "game/shop/CardCollectionReplies.h"
#include "game/shop/GachaReplies.h"
#include "game/shop/ShopReplies.h"
#include "game/shop/ShopState.h"

namespace game
{
void NetworkManager::ReqManagerInfo()
{
    ReqSendMsg(CS_ManagerInfo::New(), false);
}

void NetworkManager::OnRecv_SC_Club_Mem_ClubInfo(SC_Club_Mem_ClubInfo* msg)
{
    ApplyClubMemClubInfo(*msg, PlayerState::Instance().clubs, ClubManager::NowSeconds());
}

void NetworkManager::OnRecv_SC_UpdateBuddyPoint(SC_UpdateBuddyPoint* msg)
{
    ApplyUpdateBuddyPoint(*msg, PlayerState::Instance().assets);
}

void NetworkManager::OnRecv_SC_MemoUpdate(SC_MemoUpdate* msg)
{
    ApplyMemoUpdate(*msg);
}

void NetworkManager::OnRecv_SC_UpdateGlobe(SC_UpdateGlobe* msg)
{
    ApplyUpdateGlobe(*msg, PlayerState::Instance().assets);
}

void NetworkManager::OnRecv_SC_Enchant(SC_Enchant* msg)
{
    // The enchant tab shows the outcome; with no tab alive the reply is not shown.
    if (EnchantScreen* tab = EnchantScreen::get_Instance())
        tab->OnRecvEnchant(msg);
}

void NetworkManager::OnRecv_SC_EnchantFail(SC_EnchantFail* msg)
{
    ReplyOutcomes out;
    ApplyEnchantFail(*msg, out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_SellCard(SC_SellCard* /*msg*/)
{
    // The sell tab shows the gain it computed, not the reply's price; with no tab alive the
    // reply is not shown.
    if (SellScreen* tab = SellScreen::get_Instance())
        tab->OnRecvSell();
}

void NetworkManager::OnRecv_SC_Evolution(SC_Evolution* msg)
{
    PlayerState& P = PlayerState::Instance();
    ReplyOutcomes out;
    ApplyEvolution(*msg, P.inventory, ShopState::Instance().missions.notices, out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_EvolutionFail(SC_EvolutionFail* msg)
{
    ReplyOutcomes out;
    ApplyEvolutionFail(*msg, out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_UpdatePassive(SC_UpdatePassive* msg)
{
    ReplyOutcomes out;
    ApplyUpdatePassive(*msg, out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_SkillUse_ItemGacha(SC_SkillUse_ItemGacha* msg)
{
    // The stone waits on the lobby's manager panel until the skill popup slides out.
    ReplyOutcomes out;
    out.screenCalls.push_back(
        {ScreenCallKind::ManagementMain_VornStoneProduceID, {static_cast<int64_t>(msg->item_id)}});
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_SpecialEnchant(SC_SpecialEnchant* msg)
{
    // A refusal shows the failure notice and leaves the tab's selection; an accepted upgrade goes
    // to the live upgrade tab.
    if (msg->error_code != 0)
    {
        ReplyOutcomes out;
        ApplySpecialEnchantFail(*msg, out);
        CarryOut(out);
        return;
    }
    if (UpgradeScreen* tab = UpgradeScreen::get_Instance())
        tab->OnRecvUpgrade(msg);
}

void NetworkManager::OnRecv_SC_CharacterChain(SC_CharacterChain* msg)
{
    ReplyOutcomes out;
    ApplyCharacterChain(*msg, *CharChainManager::get_Instance(), ShopState::Instance().missions, out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_CharacterChainList(SC_CharacterChainList* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!FrameOf<SC_CharacterChainList>(RecvBuf(), attachedInfoStartOffset, frame, length))
        return;
    ApplyCharacterChainList(*msg, frame, length, *CharChainManager::get_Instance());
}

void NetworkManager::OnRecv_SC_AllEquipedSkinData(SC_AllEquipedSkinData* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!FrameOf<SC_AllEquipedSkinData>(RecvBuf(), attachedInfoStartOffset, frame, length))
        return;
    ApplyAllEquipedSkinData(*msg, frame, length, *CharSkinManager::get_Instance());
}

void NetworkManager::OnRecv_SC_OpenSkin(SC_OpenSkin* msg)
{
    ApplyOpenSkin(*msg, *CharSkinManager::get_Instance());
}

void NetworkManager::OnRecv_SC_SkinInfo(SC_SkinInfo* msg)
{
    CharSkinManager::get_Instance()->OnRcvSkinInfo(*msg);
}

void NetworkManager::OnRecv_SC_BuySkin(SC_BuySkin* msg)
{
    ReplyOutcomes out;
    CharSkinManager::get_Instance()->OnRecvBuySkin(*msg, out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_EquipSkin(SC_EquipSkin* msg)
{
    ReplyOutcomes out;
    CharSkinManager::get_Instance()->OnRecvEquipSkin(*msg, out);
    CarryOut(out);
}

void NetworkManager::OnRecv_SC_RecallInfo(SC_RecallInfo* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!FrameOf<SC_RecallInfo>(RecvBuf(), attachedInfoStartOffset, frame, length))
        return;
    // The offer's dates turn into local time with the server clock the reply brings.
    SetServerTime(msg->year, msg->month, msg->day, msg->hour, msg->minute, msg->second);
    ApplyRecallInfo(*msg, frame, length, RecallManager::Instance(), System::DateTime::get_Now(), m_ServerTimeSpan);
}

void NetworkManager::OnRecv_SC_RecallUpdate(SC_RecallUpdate* msg)
{
    ReplyOutcomes out;
    const bool boxOpen = RecallManager::IsBoxOpen != nullptr && RecallManager::IsBoxOpen();
    ApplyRecallUpdate(*msg, boxOpen, RecallManager::Instance(), out);
    CarryOut(out);
}

void NetworkManager::RegisterAccountReplyHandlers(brask::ClassBuilder<NetworkManager>& c)
{
    c.Method("ReqManagerInfo", &NetworkManager::ReqManagerInfo)
        .Method("OnRecv_SC_Club_Mem_ClubInfo", &NetworkManager::OnRecv_SC_Club_Mem_ClubInfo)
        .Method("OnRecv_SC_UpdateBuddyPoint", &NetworkManager::OnRecv_SC_UpdateBuddyPoint)
        .Method("OnRecv_SC_MemoUpdate", &NetworkManager::OnRecv_SC_MemoUpdate)
        .Method("OnRecv_SC_UpdateGlobe", &NetworkManager::OnRecv_SC_UpdateGlobe)
        .Method("OnRecv_SC_Enchant", &NetworkManager::OnRecv_SC_Enchant)
        .Method("OnRecv_SC_EnchantFail", &NetworkManager::OnRecv_SC_EnchantFail)
        .Method("OnRecv_SC_SellCard", &NetworkManager::OnRecv_SC_SellCard)
        .Method("OnRecv_SC_Evolution", &NetworkManager::OnRecv_SC_Evolution)
        .Method("OnRecv_SC_EvolutionFail", &NetworkManager::OnRecv_SC_EvolutionFail)
        .Method("OnRecv_SC_UpdatePassive", &NetworkManager::OnRecv_SC_UpdatePassive)
        .Method("OnRecv_SC_SkillUse_ItemGacha", &NetworkManager::OnRecv_SC_SkillUse_ItemGacha)
        .Method("OnRecv_SC_SpecialEnchant", &NetworkManager::OnRecv_SC_SpecialEnchant)
        .Method("OnRecv_SC_CharacterChain", &NetworkManager::OnRecv_SC_CharacterChain)
        .Method("OnRecv_SC_CharacterChainList", &NetworkManager::OnRecv_SC_CharacterChainList)
        .Method("OnRecv_SC_AllEquipedSkinData", &NetworkManager::OnRecv_SC_AllEquipedSkinData)
        .Method("OnRecv_SC_OpenSkin", &NetworkManager::OnRecv_SC_OpenSkin)
        .Method("OnRecv_SC_SkinInfo", &NetworkManager::OnRecv_SC_SkinInfo)
        .Method("OnRecv_SC_BuySkin", &NetworkManager::OnRecv_SC_BuySkin)
        .Method("OnRecv_SC_EquipSkin", &NetworkManager::OnRecv_SC_EquipSkin)
        .Method("OnRecv_SC_RecallInfo", &NetworkManager::OnRecv_SC_RecallInfo)
        .Method("OnRecv_SC_RecallUpdate", &NetworkManager::OnRecv_SC_RecallUpdate);
}
} // namespace game
