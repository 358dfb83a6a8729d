#include "game/player/InvenCard.h"

#include <algorithm> // std::min

namespace game
{
InvenCard::InvenCard(const BasicCard& card, eINVENCARD_OWN owner) : m_Owner(owner)
{
    SetData(card);
}

InvenCard::InvenCard(const BasicCardEx& card, eINVENCARD_OWN owner) : m_Owner(owner)
{
    SetData(card.basic_card);
    m_RivalLove = card.iLove;
    m_BasicSkinEquip = card.basic_skin_equip;
    m_SpecialSkinEquip = card.special_skin_equip;
    // Another player's stones come by value; the handles of basic_card mean nothing here.
    m_StoneHandles.fill(0);
    m_Stones.assign(std::begin(card.iItemInfo), std::end(card.iItemInfo));
}

void InvenCard::SetData(const BasicCard& card)
{
    m_Handle = card.iHandle;
    m_Id = card.iId;
    m_LimitBreakCnt = static_cast<int32_t>(card.iSkillLv) - 1;
    const uint16_t plus[4] = {card.iPOWplusCnt, card.iTECplusCnt, card.iPHYplusCnt, card.iSPDplusCnt};
    for (size_t i = 0; i < m_PlusCnt.size(); ++i)
        m_PlusCnt[i] = std::min(plus[i], kMaxPlusCnt);
    m_Clover = std::min(card.iClover, kMaxClover);
    m_LevelBreakCnt = card.iOverdriveLv;
    m_UpgradedValueCnt = card.iSpecialEnchantLv;
    m_Lv = card.iLv;
    m_Exp = card.iExp;
    m_Favorite = card.iFavorite != 0;
    std::copy(std::begin(card.iPassiveLv), std::end(card.iPassiveLv), m_PassiveLv.begin());
    std::copy(std::begin(card.iItemHandle), std::end(card.iItemHandle), m_StoneHandles.begin());
}
} // namespace game
