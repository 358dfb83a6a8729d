/*
 * Keeps one record per collection id in a list that the constructor creates and every other method
 * relies on. Storing, reading and marking a reward find their record by a linear search on the id.
 * The character lookup instead walks the records in order and pairs each with its design-data row:
 * the row says which characters sit in which slot, the record's card entry at the same index says
 * the state.
 */
#include "game/player/CollectionManager.h"

#include "game/tables/TableHolders.h"

namespace game
{
void CollectionRecord::Register(brask::ClassBuilder<CollectionRecord>& c)
{
    c.Name("", "CollectionRecord");
}

void CollectionManager::Ctor()
{
    m_CollectionStates = RecordList::New();
}

void CollectionManager::Clear()
{
    m_CollectionStates->Clear();
}

int32_t CollectionManager::IndexOf(int32_t id)
{
    for (int32_t i = 0; i < m_CollectionStates->get_Count(); ++i)
        if (m_CollectionStates->get_Item(i).info.id == id)
            return i;
    return -1;
}

void CollectionManager::AddInfo(const BasicCollection& info)
{
    const int32_t at = IndexOf(info.id);
    // Replacing in place keeps ids unique, so the first match IndexOf finds is the only one.
    if (at >= 0)
        m_CollectionStates->set_Item(at, CollectionRecord{info});
    else
        m_CollectionStates->Add(CollectionRecord{info});
}

std::optional<BasicCollection> CollectionManager::GetInfo(int32_t id)
{
    const int32_t at = IndexOf(id);
    if (at < 0)
        return std::nullopt;
    return m_CollectionStates->get_Item(at).info;
}

bool CollectionManager::SetRewardTaken(int32_t id)
{
    const int32_t at = IndexOf(id);
    if (at < 0)
        return false;
    // The record is a local copy, so the changed reward reaches the list only through set_Item.
    CollectionRecord record = m_CollectionStates->get_Item(at);
    record.info.reward = 1;
    m_CollectionStates->set_Item(at, record);
    return true;
}

uint8_t CollectionManager::GetCollectionState(Character* charInfo, brask::Ref<ColPlayerInfo>& outInfo)
{
    return GetCollectionState(charInfo != nullptr ? charInfo->get_Ch_ID() : 0, outInfo);
}

uint8_t CollectionManager::GetCollectionState(int32_t characterId, brask::Ref<ColPlayerInfo>& outInfo)
{
    for (int32_t r = 0; r < m_CollectionStates->get_Count(); ++r)
    {
        const BasicCollection info = m_CollectionStates->get_Item(r).info;
        // A record whose collection has no table row is passed over, and the search goes on with
        // the next record.
        Collection* row = TableHolders::GetCollection(info.id);
        if (row == nullptr)
            continue;
        brask::Array<brask::Ref<ColPlayerInfo>>* slots = row->get_ColPlayerInfoList();
        // Bounded by both the row's slots and the record's card entries; sizeof gives the entry
        // count only while an entry is one byte.
        for (uintptr_t i = 0; i < slots->Length() && i < sizeof(info.card); ++i)
        {
            ColPlayerInfo* slot = (*slots)[i];
            // Ends this collection's slots only; the outer loop continues.
            if (slot == nullptr || slot->get_Col_Player_N() == 0)
                break;
            // Both forms share one state: with normal 101 and evolved 205 in slot 2, asking for
            // either returns card[2].
            if (slot->get_Col_Player_N() == characterId || slot->get_Col_Player_E() == characterId)
            {
                outInfo = slot;
                return info.card[i];
            }
        }
    }
    ColPlayerInfo* alone = ColPlayerInfo::New();
    alone->set_Col_Player_N(characterId);
    alone->set_Col_Player_E(0);
    outInfo = alone;
    return 0;
}

void CollectionManager::Register(brask::ClassBuilder<CollectionManager>& c)
{
    c.Name("", "CollectionManager")
        .Field("m_CollectionStates", &CollectionManager::m_CollectionStates, BRASK_FIELD_PRIVATE)
        .Constructor(&CollectionManager::Ctor);
}

CS_CollectionList* BuildCollectionList()
{
    return CS_CollectionList::New();
}
} // namespace game
