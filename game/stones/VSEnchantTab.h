#pragma once
// VSEnchantTab, least form: the stone enchant and equip tab of the stone management screen, as far as the stone list
// reaches it: while it is the static Instance, a list that has just loaded the player's stones asks it to mark them
// again (OnRefreshFavorite), which this form counts.
#include <cstdint>
#include <optional>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class InvenCard;

class VSEnchantTab : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(VSEnchantTab, KestoEngine::ZedaDurerurod)
public:
    static VSEnchantTab* get_Instance() { return s_Instance.Get(); }
    static void set_Instance(VSEnchantTab* tab) { s_Instance = tab; }
    void OnRefreshFavorite() { ++m_RefreshFavoriteCnt; }
    void SetEquipInfo(InvenCard* card, std::optional<int32_t> slotIdx)
    {
        m_CardInfo = card;
        m_SlotIdx = slotIdx.value_or(-1);
    }

    int32_t m_RefreshFavoriteCnt;
    brask::Ref<InvenCard> m_CardInfo;
    // -1 for none.
    int32_t m_SlotIdx;

private:
    static inline brask::Ref<VSEnchantTab> s_Instance;
};

inline void VSEnchantTab::Register(brask::ClassBuilder<VSEnchantTab>& c)
{
    c.Name("", "VSEnchantTab").Method("OnRefreshFavorite", &VSEnchantTab::OnRefreshFavorite);
}
} // namespace game
