#pragma once
// PackageItem: one product of a package box as a card: its crystals, store price and dimension
// stones, and the extra goods that come with it (a buff, stamina, battle points, tickets, gold, GP,
// cards, card boxes and item boxes), each in a slot of the prefab that shows only when the product
// holds that good. A slot's children are found by name ("CntLabel", "AmountLabel", "NameLabel",
// "Img", and the buff's "Buff" with "LabelDay", "LabelDouble" and "Type"). The card buys nothing
// itself: its buy button runs the action the box gave it.
#include <cstdint>

#include "game/messages/Records.gen.h" // BasicCash
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
} // namespace KestoEngine

namespace zunda
{
class UIGrid;
class UILabel;
} // namespace zunda

namespace game
{
// The box's purchase of a product: a plain function of the box (its target) and the product.
class PackageBuyAction : public brask::Object
{
    BRASK_CLASS(PackageBuyAction, brask::Object)
public:
    using Fn = void (*)(brask::Object* target, const BasicCash& info);
    static PackageBuyAction* New(brask::Object* target, Fn fn);
    void Invoke(const BasicCash& info);

    brask::Ref<brask::Object> m_Target;
    Fn m_Fn;
};

class PackageItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(PackageItem, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;

    brask::Ref<zunda::UILabel> m_SetNumLabel;
    brask::Ref<zunda::UILabel> m_CrystalCntLabel;
    brask::Ref<zunda::UIGrid> m_BonusGrid;
    brask::Ref<KestoEngine::GameObject> m_BuffObj;
    brask::Ref<KestoEngine::GameObject> m_StObj;
    brask::Ref<KestoEngine::GameObject> m_BpObj;
    brask::Ref<KestoEngine::GameObject> m_TicketObj;
    brask::Ref<KestoEngine::GameObject> m_GoldObj;
    brask::Ref<KestoEngine::GameObject> m_GpObj;
    brask::Ref<ObjectList> m_CardObjList;
    brask::Ref<ObjectList> m_ItemBoxObjList;
    brask::Ref<ObjectList> m_CardBoxObjList;
    brask::Ref<zunda::UILabel> m_PriceLabel;
    brask::Ref<zunda::UILabel> m_DimensionStoneCntLabel;

    void Ctor();

    // Null `info` clears ItemInfo and changes nothing else.
    void SetData(const BasicCash* info, PackageBuyAction* onBuyFunc = nullptr, int32_t idx = 0,
                 int32_t cardStartIdx = 0, int32_t cardBoxStartIdx = 0, int32_t itemBoxStartIdx = 0);
    void OnClickBuyBtn();

    bool get_HasItemInfo() const { return m_HasItemInfo; }
    const BasicCash& get_ItemInfo() const { return m_ItemInfo; }
    PackageBuyAction* get_OnBuyFunc() { return m_OnBuyFunc.Get(); }

    // ---- The slot routines
    // Shows the slot exactly when `value` is not 0; false for a missing slot or a value of 0.
    static bool SetActiveWithValue(KestoEngine::GameObject* slot, int64_t value);
    static void SetValueWithMultiSign(KestoEngine::GameObject* slot, int64_t value);
    static void SetValueWithComma(KestoEngine::GameObject* slot, int64_t value);
    static void SetAmountAndCnt(KestoEngine::GameObject* slot, int64_t amount, int64_t count);
    static void SetBuff(KestoEngine::GameObject* slot, int32_t buffId, int64_t count);
    static void SetCard(KestoEngine::GameObject* slot, int32_t cardId, int64_t count);
    static void SetCardBox(KestoEngine::GameObject* slot, int32_t boxId, int64_t count);
    static void SetItemBox(KestoEngine::GameObject* slot, int32_t boxId, int64_t count);
    static void SetNameText(KestoEngine::GameObject* slot, brask::String* text);

private:
    BasicCash m_ItemInfo;
    bool m_HasItemInfo;
    brask::Ref<PackageBuyAction> m_OnBuyFunc;
};
} // namespace game
