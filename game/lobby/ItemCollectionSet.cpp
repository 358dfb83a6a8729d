/*
 * Fills a row's fixed slots from a list of item ids, pairing them by index and giving each living
 * slot its looked-up item and the shared tap delegate.
 */
#include "game/lobby/ItemCollectionSet.h"

#include <string>

#include "game/lobby/ItemColInfo.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/services/Debug.h"

namespace game
{
void ItemCollectionSet::SetData(IdArray* itemColSet, System::MulticastDelegate* popupOpen)
{
    if (itemColSet == nullptr)
        return;
    // A row without a slot array counts as zero slots, so the ids are only reported and the loop
    // ends at once.
    const uintptr_t slots = m_ItemColInfos != nullptr ? m_ItemColInfos->Length() : 0;
    if (itemColSet->Length() > slots)
        KestoEngine::Debug::LogWarning(brask::String::New(
            "An item collection lists " + std::to_string(itemColSet->Length()) + " items for a row of " +
            std::to_string(slots) + " slots; the items past the last slot are not shown"));
    // Bounded by both lengths: 5 ids for 4 slots fill indexes 0 to 3 after the warning, while 2
    // ids leave slots 2 and 3 untouched.
    for (uintptr_t i = 0; i < itemColSet->Length() && i < slots; ++i)
    {
        ItemColInfo* slot = (*m_ItemColInfos)[i].Get();
        if (!brask::IsAlive(slot))
            continue;
        slot->set_ItemInfo(TableHolders::GetItem((*itemColSet)[i]));
        slot->set_PopupOpenAction(popupOpen);
    }
}

void ItemCollectionSet::Register(brask::ClassBuilder<ItemCollectionSet>& c)
{
    using Self = ItemCollectionSet;
    c.Name("", "ItemCollectionSet").Field("m_ItemColInfos", &Self::m_ItemColInfos).Method("SetData", &Self::SetData);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterItemCollectionSetClasses()
{
    brask::ClassOf<ItemCollectionSet>();
}
} // namespace game
