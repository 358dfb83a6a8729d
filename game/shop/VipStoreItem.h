#pragma once
// VipStoreItem: one category entry of the VIP store: its name, its price in dimension stones, the
// purchases left, and the buy button or, when nothing is left, the bought-out button.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UILabel;
}

namespace game
{
class MsgBoxVipStore;

class VipStoreItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(VipStoreItem, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<MsgBoxVipStore> m_Parent;
    brask::Ref<zunda::UILabel> m_NameLabel;
    brask::Ref<zunda::UILabel> m_PriceLabel;
    brask::Ref<zunda::UILabel> m_RemainCntLabel;
    brask::Ref<KestoEngine::GameObject> m_BuyBtnObj;
    brask::Ref<KestoEngine::GameObject> m_BuyCompleteBtnObj;
    // The category (Vip_category) this entry sells.
    int32_t m_Index;

    // Reads the category's row and the shop state's count, once per load of the store.
    void Start();
    void UpdateRemainCnt(int32_t remainCnt);
    void OnClickBuyBtn();
};
} // namespace game
