// The formulas that read card instances, Vorn stones and the manager slots' talents.
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/player/VornStone.h"
#include "game/tables/NumValCalculator.h"
#include "game/tables/TableHolders.h"

namespace game
{
namespace
{
// The player's manager slots.
const ManagementManager& Managers()
{
    return PlayerState::Instance().managers;
}
} // namespace

// The two unnamed parameters play no part in the price. The manager value is a percentage added on
// top: a price of 1000 with a value of 50 gives 1000 * 1.5 = 1500, with fractions cut off.
int32_t NumValCalculator::CalcGoldPrice(int32_t, Character* charInfo, int32_t, bool bIncludeManagerSkill)
{
    const int32_t price = charInfo->get_Ch_Price();
    if (!bIncludeManagerSkill)
        return price;
    const int32_t m = Managers().GetValueByManager(eChPosition::SP, eSKEFFECT::SK_Eff_IncSellGoldPrice);
    return static_cast<int32_t>(static_cast<float>(price) * (static_cast<float>(m) / 100.0f + 1.0f));
}

int32_t NumValCalculator::CalcEnchantPrice(int32_t baseCurLv, Character* matCharInfo, bool bIncludeManagerSkill)
{
    // Level 10 gives 1000, and a bonus medium raises that to 6000. The manager value is then a
    // percentage discount on the whole sum, so 50 leaves 3000.
    int32_t price = baseCurLv * 100;
    if (matCharInfo->get_IsBonusMedium())
        price += 5000;
    if (!bIncludeManagerSkill)
        return price;
    const int32_t m = Managers().GetValueByAllManagers(eSKEFFECT::SK_Eff_DecEnchantPrice);
    return static_cast<int32_t>(static_cast<float>(price) * (static_cast<float>(m) / -100.0f + 1.0f));
}

int32_t NumValCalculator::CalcEnchantExp(InvenCard* matCard, bool bSameElement, bool bIncludeManagerSkill)
{
    Character* row = brask::Ref<Character>(brask::Ref<InvenCard>(matCard)->get_CharInfo());
    // A bonus medium yields no experience, and this test comes first, so it also wins over a
    // recall reward, which hands back its stored experience without element or manager bonus.
    if (row->get_IsBonusMedium())
        return 0;
    if (row->get_IsRecallReward())
        return matCard->get_Exp();
    const float factor = bSameElement ? 1.5f : 1.0f;
    const int32_t lv = matCard->get_Lv();
    // At level 10 with base experience 50 this is (100 + 50) * 10 = 1500. Stored experience of 300
    // adds a third, 100, making 1600, or 2400 with the same element.
    const int32_t byLevel = (lv * 10 + row->get_Ch_Base_Exp()) * lv;
    const int32_t exp =
        static_cast<int32_t>(factor * (static_cast<float>(matCard->get_Exp()) / 3.0f + static_cast<float>(byLevel)));
    if (!bIncludeManagerSkill)
        return exp;
    // The bonus applies to the already truncated value, so fractions are cut twice.
    const int32_t m = Managers().GetValueByAllManagers(eSKEFFECT::SK_Eff_IncEnchantExp);
    return static_cast<int32_t>(static_cast<float>(exp) * (static_cast<float>(m) / 100.0f + 1.0f));
}

int32_t NumValCalculator::CalcVornStoneUnequipPrice(VornStone* baseInfo)
{
    return brask::Ref<Item>(brask::Ref<VornStone>(baseInfo)->get_ItemInfo())->get_It_Selling_Price() * 10;
}

int32_t NumValCalculator::CalcVornStoneEnchantPrice(VornStone* baseInfo)
{
    Item* item = brask::Ref<Item>(brask::Ref<VornStone>(baseInfo)->get_ItemInfo());
    // Unique stones are priced by the row of rank 7, whatever their own value.
    const int32_t rank = item->get_IsUnique() ? 7 : item->get_It_Value();
    Enchant* row = TableHolders::GetEnchant(rank);
    if (row == nullptr)
        brask::Throw<System::Collections::Generic::KeyNotFoundException>(
            "The given key was not present in the dictionary.");
    const int32_t cost = row->get_Sp_Cost_Gold();
    const int32_t lv = baseInfo->get_Lv();
    // Each level above the first adds 40% of the base cost: cost 1000 at level 3 gives 1000 + 800
    // = 1800.
    return cost + static_cast<int32_t>(static_cast<float>((lv - 1) * cost) * 0.4f);
}
} // namespace game
