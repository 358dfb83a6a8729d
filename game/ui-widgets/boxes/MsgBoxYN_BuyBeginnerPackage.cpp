/*
 * Collects the contents of the beginner package into a reward list and draws them into a fixed set
 * of scene slots. ConfirmOpen finds the product row, copies its contents record, rebuilds the list
 * and only then calls the base Open, whose virtual call brings control to Render here. Render
 * pairs list entries with slots by index, and RenderObj and FillRewardKind fill one slot each. The
 * last two are static and work only on what they are given, so they can serve other boxes as well.
 */
#include "game/ui-widgets/boxes/MsgBoxYN_BuyBeginnerPackage.h"

#include <algorithm>
#include <string>

#include "game/core/Util.h" // eRewardType
#include "game/player/CashPriceManager.h"
#include "game/player/VornStone.h"
#include "game/tables/ShopRows.gen.h" // crystal
#include "game/stones/VornStoneBehaviour.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/PackageRows.h"
#include "game/ui-widgets/boxes/RewardData.h"
#include "game/ui-widgets/boxes/RewardListItem.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using brask::String;
using KestoEngine::Transform;

template <class T> T* ComponentOfChild(Transform* parent, const char* name)
{
    // Gives null both for a missing child and for a child without the component, so callers need a
    // single check.
    brask::Ref<Transform> child = parent->Find(String::New(name));
    return child != nullptr ? brask::Ref<KestoEngine::GameObject>(child->get_gameObject())->GetComponent<T>() : nullptr;
}

// The text of the box row's name key ("box_name_character_{0}" or "box_name_item_{0}" with its
// Box_id), with "x{count}" on a new line for more than one box; null when the row is missing.
String* BoxName(bool itemBox, RewardData* data)
{
    // Null is passed on when no name id is found, and FillRewardKind then leaves the label's text
    // alone.
    int32_t nameId = 0;
    if (!boxes::BoxNameId(data->get_Val(), itemBox, nameId))
        return nullptr;
    std::string text =
        boxes::Text(String::New(FormatValues(itemBox ? "box_name_item_{0}" : "box_name_character_{0}", nameId)))
            ->ToUTF8();
    // The class is checked before the cast because a box reward type alone does not prove that the
    // object carries a count. A RewardData_Box with Cnt 3 gets "x3" on a second line; with Cnt 1,
    // or for a plain RewardData, only the name is shown.
    const bool isBox = brask_class_is_subclass_of(data->GetClass(), RewardData_Box::StaticClass(), true);
    auto* box = isBox ? static_cast<RewardData_Box*>(data) : nullptr;
    if (box != nullptr && box->Cnt > 1)
        text += "\n" + FormatValues("x{0}", box->Cnt);
    return String::New(text);
}

void AddIfSet(MsgBoxYN_BuyBeginnerPackage::RewardList* list, eRewardType type, uint32_t value)
{
    // Zero in the record means that the package has none of this reward, so no slot is spent on
    // it.
    if (value != 0)
        list->Add(RewardData::New(type, static_cast<int32_t>(value)));
}

template <size_t N>
void AddBoxes(MsgBoxYN_BuyBeginnerPackage::RewardList* list, eRewardType type, const uint32_t (&ids)[N],
              const uint8_t (&counts)[N])
{
    // The two arrays are parallel, and an entry needs both an id and a count. Ids {7, 0, 9} with
    // counts {2, 1, 0} add a single entry: box 7, twice.
    for (size_t j = 0; j < N; ++j)
        if (ids[j] != 0 && counts[j] != 0)
            list->Add(RewardData_Box::New(type, static_cast<int32_t>(ids[j]), counts[j]));
}
} // namespace

void MsgBoxYN_BuyBeginnerPackage::Ctor()
{
    // The base constructor comes first, as it sets the text keys; the lists are created here so
    // that ConfirmOpen and Render can use them at once.
    MsgBoxYNBehaviour::Ctor();
    m_RewardObjList = Objects::New();
    m_RewardInfoList = RewardList::New();
    m_PackagePriceInfo = BasicCash{};
    m_HasPackagePrice = false;
}

void MsgBoxYN_BuyBeginnerPackage::ConfirmOpen()
{
    m_PackageInfo = boxes::BeginnerPackageRow();
    const BasicCash* price = m_PackageInfo != nullptr
                                 ? CashPriceManager::Instance().GetCashPriceInfo(
                                       static_cast<uint16_t>(boxes::ProductId(m_PackageInfo.Get())))
                                 : nullptr;
    // Set on both outcomes, so a failed lookup also marks a record left from an earlier opening as
    // no longer valid.
    m_HasPackagePrice = price != nullptr;
    if (price == nullptr)
        return;
    m_PackagePriceInfo = *price;
    const BasicCash& p = m_PackagePriceInfo;
    RewardList* list = m_RewardInfoList.Get();
    // The same list object is reused for each opening; without clearing it, the rewards would pile
    // up. The order of the additions below is the order of the slots.
    list->Clear();
    AddIfSet(list, eRewardType::GOLD, p.gold);
    AddIfSet(list, eRewardType::TICKET, p.ticket);
    AddIfSet(list, eRewardType::GP, p.gp);
    AddIfSet(list, eRewardType::FP, p.fp);
    AddBoxes(list, eRewardType::CARDBOX, p.card_box, p.card_box_count);
    AddBoxes(list, eRewardType::ITEMBOX, p.item_box, p.item_box_count);
    AddIfSet(list, eRewardType::ST, p.st);
    AddIfSet(list, eRewardType::BP, p.bp);
    // Stones and bonus share one entry: 100 stones with a bonus of 10 show as 110. A bonus without
    // stones adds no entry.
    if (p.stone != 0)
        list->Add(RewardData::New(eRewardType::CASH, static_cast<int32_t>(p.stone + p.bonus)));
    // Opened last because Open renders at once from the list and record filled above. There is no
    // action, so "yes" has nothing of its own to run, and its null caption key becomes the default
    // one.
    MsgBoxYNBehaviour::Open(nullptr, nullptr, nullptr, nullptr, String::New("ms_ui_close"));
}

// Replaces the base drawing instead of extending it: the title, the description and the close
// button are not touched here, and the captions have to be set again.
void MsgBoxYN_BuyBeginnerPackage::Render()
{
    // The yes caption is shown through the text tables as the no caption is: the box stores no
    // caption of its own, so the base box's default key stands there, and a ready-made caption
    // (no key of the tables) reads as itself.
    boxes::SetLabel(m_YBtnLabel.Get(), boxes::Text(m_YesTextID.Get()));
    if (m_NBtnLabel != nullptr)
        boxes::SetLabel(m_NBtnLabel.Get(), boxes::Text(m_NoTextID.Get()));
    // The scene fixes the number of slots. With 4 slots and 2 entries, the last two slots receive
    // null and are hidden; with 4 slots and 6 entries, the last two entries are not shown.
    const int32_t slots = m_RewardObjList != nullptr ? m_RewardObjList->get_Count() : 0;
    const int32_t entries = m_RewardInfoList->get_Count();
    for (int32_t i = 0; i < slots; ++i)
        RenderObj(m_RewardObjList->get_Item(i).Get(), i < entries ? m_RewardInfoList->get_Item(i).Get() : nullptr);
    const int32_t shown = std::min(slots, entries);
    if (m_Grid != nullptr)
    {
        Transform* grid = m_Grid->get_transform();
        KestoEngine::Vector3 at = grid->get_localPosition();
        // Moves the grid left by half a cell for each shown entry after the first, which centres a
        // row that starts at the grid's origin. With a cellWidth of 100, three entries give x = 2
        // * -50 = -100 and one entry gives 0. Only x changes; y and z keep their layout values.
        at.x = static_cast<float>(shown - 1) * (m_Grid->cellWidth * -0.5f);
        grid->set_localPosition(at);
    }
    if (m_DimensionStoneCntLabel != nullptr && m_HasPackagePrice)
        UIUtil::SetDimensionStoneCnt(m_PackagePriceInfo.stone + m_PackagePriceInfo.bonus,
                                     m_DimensionStoneCntLabel.Get());
}

void MsgBoxYN_BuyBeginnerPackage::RenderObj(KestoEngine::GameObject* obj, RewardData* data)
{
    brask::Ref<KestoEngine::GameObject> slot = obj;
    if (slot == nullptr)
        return;
    if (brask::Ref<RewardData>(data) == nullptr)
    {
        slot->SetActive(false);
        return;
    }
    // A slot hidden by an earlier, shorter list has to be shown again before it is filled.
    slot->SetActive(true);
    brask::Ref<Transform> reward = slot->get_transform()->Find(String::New("Reward"));
    if (reward == nullptr)
        return;
    // The scene's child names must match what KindName returns for the type. When no such child
    // comes back, nothing is filled in.
    brask::Ref<Transform> kind =
        UIUtil::ActivateChildWithName(reward.Get(), String::New(RewardListItem::KindName(data->get_RewardType())));
    if (kind != nullptr)
        FillRewardKind(kind.Get(), data, false);
}

// Works out the label text by reward type, leaving it null when there is nothing to write. With
// giftBox set, the skipped kinds therefore keep whatever text the label already has.
void MsgBoxYN_BuyBeginnerPackage::FillRewardKind(Transform* kind, RewardData* data, bool giftBox)
{
    brask::Ref<zunda::UILabel> label = ComponentOfChild<zunda::UILabel>(kind, "RewardLabel");
    const int32_t value = data->get_Val();
    String* text = nullptr;
    switch (data->get_RewardType())
    {
        case eRewardType::GOLD: text = boxes::TextWith("dailyevent_reward_Gold", value); break;
        case eRewardType::CASH: text = boxes::TextWith("dailyevent_reward_CRY", value); break;
        case eRewardType::GP: text = boxes::TextWith("dailyevent_reward_GP", value); break;
        case eRewardType::CARD:
            // One call both returns the character's name and takes the icon sprite to show the
            // character on.
            text = boxes::CharacterNameShown(value, ComponentOfChild<zunda::UISprite>(kind, "RewardIcon"));
            break;
        case eRewardType::ITEM:
            text = boxes::ItemName(value);
            // An item's icon is a stone widget, not a plain sprite, so it is given a stone built
            // from the item id.
            if (auto* stone = ComponentOfChild<VornStoneBehaviour>(kind, "RewardIcon"))
                stone->set_StoneInfo(VornStone::New(0, value, 1, false));
            break;
        case eRewardType::FP:
            if (!giftBox)
                text = boxes::TextWith("dailyevent_reward_FP", value);
            break;
        case eRewardType::ST:
        case eRewardType::BP:
        case eRewardType::TICKET:
            // These kinds show the bare number, without a text key around it.
            if (!giftBox)
                text = String::New(std::to_string(value));
            break;
        case eRewardType::CARDBOX:
            if (!giftBox)
                text = BoxName(false, data);
            break;
        case eRewardType::ITEMBOX:
            if (!giftBox)
                text = BoxName(true, data);
            break;
        default: break;
    }
    if (text != nullptr && label != nullptr)
        label->set_text(text);
}

void MsgBoxYN_BuyBeginnerPackage::Register(brask::ClassBuilder<MsgBoxYN_BuyBeginnerPackage>& c)
{
    using Self = MsgBoxYN_BuyBeginnerPackage;
    // The contents record and its valid flag are not listed: they remain plain C++ members,
    // unknown to the class library.
    c.Name("", "MsgBoxYN_BuyBeginnerPackage")
        .Field("m_RewardObjList", &Self::m_RewardObjList)
        .Field("m_Grid", &Self::m_Grid)
        .Field("m_DimensionStoneCntLabel", &Self::m_DimensionStoneCntLabel)
        .Field("m_PackageInfo", &Self::m_PackageInfo, BRASK_FIELD_PRIVATE)
        .Field("m_RewardInfoList", &Self::m_RewardInfoList, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Open", &Self::Open)
        .Method("ConfirmOpen", &Self::ConfirmOpen)
        .Method("RenderObj", &Self::RenderObj, BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxYNBuyBeginnerPackageClasses()
{
    brask::ClassOf<MsgBoxYN_BuyBeginnerPackage>();
}
} // namespace game
