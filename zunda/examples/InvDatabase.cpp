/*
 * Finds inventory items across the active databases by packed ID, by name or by reference. The
 * cross-database lookups go through get_list, which caches the array of databases until mIsDirty
 * is set, and then scan it in order, so the first match wins when IDs or names repeat.
 */
#include "zunda/examples/InvDatabase.h"

#include "zunda/ZundaTools.h"

namespace zunda
{
void InvDatabase::Ctor()
{
    items = ItemList::New();
}

void InvDatabase::ResetForTests()
{
    mList = nullptr;
    mIsDirty = true;
}

// Replaces a null list with an empty one, so callers can loop over the result without a check.
InvDatabase::ItemList* InvDatabase::Items()
{
    if (items == nullptr)
        items = ItemList::New();
    return items.Get();
}

InvDatabase::DatabaseArray* InvDatabase::get_list()
{
    if (mIsDirty || mList == nullptr)
    {
        // Cleared before the search, so a change flagged while it runs still causes another search
        // on the next call.
        mIsDirty = false;
        mList = ZundaTools::FindActive<InvDatabase>();
    }
    return mList.Get();
}

InvDatabase* InvDatabase::GetDatabase(int32_t dbID)
{
    DatabaseArray* list = get_list();
    for (size_t i = 0; list != nullptr && i < list->Length(); ++i)
        if (InvDatabase* db = (*list)[i].Get(); db != nullptr && db->databaseID == dbID)
            return db;
    return nullptr;
}

InvBaseItem* InvDatabase::GetItem(int32_t id16)
{
    ItemList* list = Items();
    for (int32_t i = 0; i < list->get_Count(); ++i)
        if (InvBaseItem* item = list->get_Item(i).Get(); item != nullptr && item->id16 == id16)
            return item;
    return nullptr;
}

// The upper 16 bits select the database and the lower 16 the item: 0x00020005 means item 5 of
// database 2. The -1 that FindItemID returns on failure splits into database -1 and item 65535.
InvBaseItem* InvDatabase::FindByID(int32_t id32)
{
    InvDatabase* db = GetDatabase(id32 >> 16);
    return db != nullptr ? db->GetItem(id32 & 0xFFFF) : nullptr;
}

InvBaseItem* InvDatabase::FindByName(brask::String* exact)
{
    if (exact == nullptr)
        return nullptr;
    // The comparison is exact, including case, and items without a name are skipped.
    const std::string wanted = exact->ToUTF8();
    DatabaseArray* list = get_list();
    for (size_t i = 0; list != nullptr && i < list->Length(); ++i)
    {
        InvDatabase* db = (*list)[i].Get();
        if (db == nullptr)
            continue;
        ItemList* dbItems = db->Items();
        for (int32_t k = 0; k < dbItems->get_Count(); ++k)
            if (InvBaseItem* item = dbItems->get_Item(k).Get();
                item != nullptr && item->name != nullptr && item->name->ToUTF8() == wanted)
                return item;
    }
    return nullptr;
}

int32_t InvDatabase::FindItemID(InvBaseItem* item)
{
    DatabaseArray* list = get_list();
    for (size_t i = 0; item != nullptr && list != nullptr && i < list->Length(); ++i)
    {
        InvDatabase* db = (*list)[i].Get();
        // Packs the pair that FindByID splits, so id16 has to stay within 0 to 65535 or it would
        // spill into the database bits.
        if (db != nullptr && db->Items()->Contains(item))
            return (db->databaseID << 16) | item->id16;
    }
    return -1;
}

void InvDatabase::Register(brask::ClassBuilder<InvDatabase>& c)
{
    c.Name("", "InvDatabase")
        .Field("databaseID", &InvDatabase::databaseID)
        .Field("items", &InvDatabase::items)
        .Field("iconAtlas", &InvDatabase::iconAtlas)
        .Constructor(&InvDatabase::Ctor)
        .Method("OnEnable", &InvDatabase::OnEnable)
        .Method("OnDisable", &InvDatabase::OnDisable)
        .Method("get_list", &InvDatabase::get_list)
        .Method("GetDatabase", &InvDatabase::GetDatabase)
        .Method("FindByID", &InvDatabase::FindByID)
        .Method("FindByName", &InvDatabase::FindByName)
        .Method("FindItemID", &InvDatabase::FindItemID)
        .Method("GetItem", &InvDatabase::GetItem);
}
} // namespace zunda
