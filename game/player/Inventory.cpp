#include "game/player/Inventory.h"

#include "game/player/VornStone.h"

namespace game
{
InvenCard* Inventory::GetCard(int64_t handle)
{
    auto it = m_Cards.find(handle);
    return it == m_Cards.end() ? nullptr : &it->second;
}

void Inventory::AddCard(const InvenCard& card)
{
    InvenCard& held = m_Cards.insert_or_assign(card.Handle(), card).first->second;
    // The stones that named the given card as their wearer now name the held one.
    InvenCard::StoneList* stones = held.get_VornStoneList();
    for (int32_t i = 0; i < stones->get_Count(); ++i)
        if (VornStone* stone = stones->get_Item(i); stone != nullptr && stone->get_CardInfo() == &card)
            stone->set_CardInfo(&held);
}

bool Inventory::RemoveCard(int64_t handle)
{
    return m_Cards.erase(handle) != 0;
}

void Inventory::UpdateCard(const BasicCard& card)
{
    if (InvenCard* held = GetCard(card.iHandle))
        held->SetData(card);
    else
        AddCard(InvenCard(card, eINVENCARD_OWN::USER));
}

void Inventory::OnRecvCardList()
{
    // Take the continuation first: it may store a new one.
    std::function<void()> func = std::move(m_OnRecvCardList);
    m_OnRecvCardList = nullptr;
    if (func)
        func();
}
} // namespace game
