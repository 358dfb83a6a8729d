#pragma once
// CashListItem: one crystal product on the shop's crystal page: the crystals it grants, its store
// price, its picture, the dimension stones it brings and, when it has one, its bonus. Its buy
// button opens the shop confirmation for the product. A product whose price record has not
// arrived shows its store price and picture only and cannot be bought.
#include "game/messages/Records.gen.h" // BasicCash
#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class Transform;
} // namespace KestoEngine

namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class CashListItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CashListItem, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UILabel> m_CntLabel;
    brask::Ref<zunda::UISprite> m_CashIcon;
    brask::Ref<zunda::UILabel> m_CostLabel;
    brask::Ref<KestoEngine::Transform> m_ParentBonus;
    brask::Ref<zunda::UILabel> m_DimensionStoneCntLabel;

    // The record of the product (null: none arrived for it; `id` names the product to show).
    void SetData(const BasicCash* data, int32_t id);
    void OnClickBuyBtn();

    bool get_HasInfo() const { return m_HasInfo; }
    const BasicCash& get_Info() const { return m_Info; }

private:
    BasicCash m_Info;
    bool m_HasInfo;
};
} // namespace game
