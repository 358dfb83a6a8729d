#pragma once
// GoldListItem: one gold pack on the shop's gold page: the gold it grants and its price in
// crystals, which a running gold sale lowers by SaleEventPercent (the undiscounted price shown
// beside it). Its buy button opens the shop confirmation, or, with too few crystals, a notice.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class Gold;

class GoldListItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(GoldListItem, KestoEngine::ZedaDurerurod)
public:
    static constexpr int32_t SaleEventPercent = 20;

    brask::Ref<zunda::UILabel> m_LabelCount;
    brask::Ref<zunda::UILabel> m_LabelCost;
    brask::Ref<zunda::UISprite> m_IconGold;
    brask::Ref<KestoEngine::Transform> m_ParentBonus;
    brask::Ref<KestoEngine::GameObject> m_SaleEventObj;
    brask::Ref<zunda::UILabel> m_SaleEventNoticeLabel;
    brask::Ref<zunda::UILabel> m_SaleEventOriginPriceLabel;
    brask::Ref<Gold> m_Info;
    // The price to pay in crystals.
    int32_t m_Price;

    // The sale price of a pack: the integer part of price x 0.8 in single precision.
    static int32_t SalePrice(int32_t price);

    void SetData(Gold* GoldData, bool bSaleEvent);
    void OnClickBuyBtn();
};
} // namespace game
