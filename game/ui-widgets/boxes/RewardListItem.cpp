/*
 * Shows one reward in a slot by matching the reward's kind to a child object of the same name.
 * SetData stores the reward, switches the children on or off and passes the card or value to the
 * renderer it found. The card queries read the same stored reward, so their answers follow the
 * latest SetData call.
 */
#include "game/ui-widgets/boxes/RewardListItem.h"

#include "game/core/Util.h" // eRewardType
#include "game/player/InvenCard.h"
#include "game/ui-widgets/boxes/BaseRewardBehaviour.h"
#include "game/ui-widgets/boxes/RewardData.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
// SetData compares these strings with the names of the child objects, so a changed spelling here
// leaves that kind without a child to show.
const char* RewardListItem::KindName(eRewardType type)
{
    switch (type)
    {
        case eRewardType::NONE: return "NONE";
        case eRewardType::GOLD: return "GOLD";
        case eRewardType::CASH: return "CASH";
        case eRewardType::CARD: return "CARD";
        case eRewardType::FP: return "FP";
        case eRewardType::ST: return "ST";
        case eRewardType::GP: return "GP";
        case eRewardType::EXP: return "EXP";
        case eRewardType::BP: return "BP";
        case eRewardType::TICKET: return "TICKET";
        case eRewardType::ITEM: return "ITEM";
        case eRewardType::CARDBOX: return "CARDBOX";
        case eRewardType::ITEMBOX: return "ITEMBOX";
        case eRewardType::BUFF: return "BUFF";
        case eRewardType::EVENTBOX: return "EVENTBOX";
        case eRewardType::VSTONE: return "VSTONE";
        case eRewardType::SKIN: return "SKIN";
        case eRewardType::MAX: return "MAX";
    }
    // Reached by a value outside the named kinds. With no default case in the switch, a compiler
    // can warn when a new kind is left out.
    return "";
}

void RewardListItem::SetData(RewardData* data)
{
    // Stored before the null test, so that passing null also forgets the previous reward and
    // get_CardInfo stops returning its card.
    m_Data = data;
    get_gameObject()->SetActive(data != nullptr);
    if (data == nullptr)
        return;
    brask::Ref<KestoEngine::GameObject> content =
        m_Content != nullptr ? m_Content.Get() : static_cast<KestoEngine::GameObject*>(get_gameObject());
    KestoEngine::Transform* parent = content->get_transform();
    const std::string name = KindName(data->get_RewardType());
    BaseRewardBehaviour* renderer = nullptr;
    // The walk does not stop at the match, because the children after it still have to be hidden.
    // With children GOLD, CARD, ITEM and a CARD reward, indexes 0 and 2 go off and 1 goes on.
    for (int32_t i = 0; i < parent->get_childCount(); ++i)
    {
        KestoEngine::Transform* child = parent->GetChild(i);
        const bool match = child->get_gameObject()->get_name()->ToUTF8() == name;
        child->get_gameObject()->SetActive(match);
        // If several children share the name, all of them are shown, but only the first one found
        // with a renderer receives the reward.
        if (match && renderer == nullptr)
            renderer = child->get_gameObject()->GetComponent<BaseRewardBehaviour>();
    }
    // A kind without a child, or a child without a renderer, shows nothing more.
    if (brask::Ref<BaseRewardBehaviour>(renderer) == nullptr)
        return;
    if (RewardData_Card* card = get_CardInfo())
    {
        // The renderer takes a card object, so one is made just for display from the id, level and
        // four plus counts. IsNew and Cnt are not passed on; the new mark is read through
        // get_IsNewCard.
        renderer->SetData(InvenCard::New(0, card->get_ID(), card->Lv, 0, 0, card->POWPlusCnt, card->TECPlusCnt,
                                         card->PHYPlusCnt, card->SPDPlusCnt, 0, nullptr, nullptr, 0, 0, 0, false));
        return;
    }
    // Rewards of other classes end here, including a plain RewardData whose kind is CARD. A box
    // reward passes its id, and its Cnt is not handed over.
    renderer->SetData(data->get_Val());
}

RewardData_Card* RewardListItem::get_CardInfo()
{
    RewardData* data = m_Data.Get();
    // The object's class decides, not its kind: the static_cast below is valid only for a real
    // RewardData_Card.
    if (data == nullptr || !brask_class_is_subclass_of(data->GetClass(), RewardData_Card::StaticClass(), true))
        return nullptr;
    return static_cast<RewardData_Card*>(data);
}

bool RewardListItem::get_IsNewCard()
{
    RewardData_Card* card = get_CardInfo();
    // False for an empty slot and for a reward that is not a card, as well as for a card already
    // known.
    return card != nullptr && card->IsNew;
}

void RewardListItem::Register(brask::ClassBuilder<RewardListItem>& c)
{
    c.Name("", "RewardListItem")
        .Field("m_Content", &RewardListItem::m_Content)
        .Field("m_Data", &RewardListItem::m_Data, BRASK_FIELD_PRIVATE)
        .Method("SetData", &RewardListItem::SetData)
        .Method("get_IsNewCard", &RewardListItem::get_IsNewCard)
        .Method("get_CardInfo", &RewardListItem::get_CardInfo);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterRewardListItemClasses()
{
    brask::ClassOf<RewardListItem>();
}
} // namespace game
