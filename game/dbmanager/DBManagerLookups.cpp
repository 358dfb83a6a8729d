// The manager's derived tables (skins by character, collections by element, the gacha tables,
// select goods by category, the daily-package count) and the queries that search, filter, sort or
// choose between tables.
#include <algorithm>
#include <string>
#include <vector>

#include "game/core/NeighbourServices.h"
#include "game/dbmanager/DBManager.h"
#include "game/player/PlayerState.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/application/TimeAndRandom.h" // KestoEngine.Random
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
using System::Collections::Generic::Dictionary;
using System::Collections::Generic::List;

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

// A data error of a build: logged with the row it names, then raised, so the load that builds
// does not complete.
[[noreturn]] void DataError(const std::string& message)
{
    KestoEngine::Debug::LogError(S(message));
    brask::Throw<System::InvalidOperationException>(message.c_str());
}

// The rows of a list in order.
template <class Row> std::vector<Row*> RowsIn(List<brask::Ref<Row>>* list)
{
    // The vector is a snapshot of plain pointers, so sorting or filtering it leaves the table's
    // own order alone.
    std::vector<Row*> out;
    for (int32_t i = 0; i < list->get_Count(); ++i)
        out.push_back(list->get_Item(i));
    return out;
}

// The rows of a dictionary in value order (file order).
template <class K, class Row> std::vector<Row*> RowsIn(Dictionary<K, brask::Ref<Row>>* dic)
{
    std::vector<Row*> out;
    // A null dictionary gives an empty vector, so builders and queries over a dictionary need no
    // null test of their own.
    if (dic != nullptr)
        dic->ForEach([&](const K&, const brask::Ref<Row>& row) { out.push_back(row.Get()); });
    return out;
}

// The list under `key`, made and added when there is none.
template <class K, class Row>
List<brask::Ref<Row>>* ListUnder(Dictionary<K, brask::Ref<List<brask::Ref<Row>>>>* dic, K key)
{
    // A new list is added to the dictionary before it is returned, and the dictionary's reference
    // is what keeps it alive after this local one goes.
    brask::Ref<List<brask::Ref<Row>>> list;
    if (!dic->TryGetValue(key, list))
    {
        list = List<brask::Ref<Row>>::New();
        dic->Add(key, list);
    }
    return list;
}

// The player's default card chooses the second tutorial set (2: the woman).
bool SecondTutorialSet()
{
    // Read afresh on each call, so a count and a row fetched under different default cards may
    // come from different sets.
    return PlayerState::Instance().assets.AssetInfo().get_DefaultCard() == 2;
}

// When several rows pass the test, the earliest in table order wins; null means that none did.
template <class Row> Row* FirstWhere(const std::vector<Row*>& rows, auto&& test)
{
    for (Row* row : rows)
        if (test(row))
            return row;
    return nullptr;
}
} // namespace

// ---- Builders

void DBManager::BuildDerivedTables()
{
    // Needs the source tables to be loaded. Each builder clears or overwrites its own result, so
    // running them again after a reload does not double the rows. A data error raised in the
    // collection step leaves the steps after it undone.
    BuildCharacterSkinListByBaseID();
    BuildCollectionListByElement();
    BuildGachaTables();
    CalcDailyPackageCount();
    BuildSelectItems();
}

void DBManager::BuildCharacterSkinListByBaseID()
{
    MakeFields();
    m_CharacterSkinListByBaseID->Clear();
    // Skins keep their table order within a list. Base ids 7, 9, 7 give the first and third row
    // under 7 and the second under 9.
    for (CharacterSkin* skin : RowsIn(m_CharacterSkins.Get()))
        ListUnder(m_CharacterSkinListByBaseID.Get(), skin->get_base_id())->Add(skin);
}

void DBManager::BuildCollectionListByElement()
{
    MakeFields();
    m_CollectionListByElement->Clear();
    // Every element gets a list before any row is placed. An element without rows therefore yields
    // an empty list, and a Col_Color outside the range is caught below because it finds no list.
    for (int32_t e = static_cast<int32_t>(eColElement::fire); e <= static_cast<int32_t>(eColElement::vornstone); ++e)
        m_CollectionListByElement->Add(static_cast<eColElement>(e), RowsOf<Collection>::New());
    std::vector<Collection*> rows = RowsIn(m_Collections.Get());
    // Grouped by element, then sorted by Col_order; rows of one order keep their file order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](Collection* a, Collection* b) { return a->get_Col_order() < b->get_Col_order(); });
    // Appending in sorted order leaves each element's list sorted without a sort of its own. Rows
    // of one element with orders 3 and 1 go in as 1, 3.
    for (Collection* row : rows)
    {
        brask::Ref<RowsOf<Collection>> list;
        if (!m_CollectionListByElement->TryGetValue(row->get_Col_Color(), list))
            DataError("Collection " + std::to_string(row->get_Col_ID()) + ": Col_Color " +
                      std::to_string(static_cast<int32_t>(row->get_Col_Color())) + " is no element (1 to 7)");
        list->Add(row);
    }
    // Each stone that evolves into a unique stone is linked both ways.
    for (Item* item : RowsIn(m_Items.Get()))
    {
        // Zero means that the item evolves into nothing; any other value must name an existing
        // item or the build stops.
        if (item->get_It_Evolution() == 0)
            continue;
        Item* target = GetItem(item->get_It_Evolution());
        if (target == nullptr)
            DataError("Item " + std::to_string(item->get_It_ID()) + ": It_Evolution " +
                      std::to_string(item->get_It_Evolution()) + " names no item");
        // Only a target of rarity 3 is linked. Other evolutions are still checked for an existing
        // target but set no links.
        if (target->get_It_rare() == 3)
        {
            item->set_EvolUniqueItem(target);
            target->set_BaseRareItem(item);
        }
    }
}

void DBManager::BuildGachaTables()
{
    MakeFields();
    m_GachaTables->Clear();
    // One list for each gacha table, indexed by the numeric value of eGachaTable.
    RowsOf<GachaTable>* lists[] = {RowsOf<GachaTable>::New(), RowsOf<GachaTable>::New(), RowsOf<GachaTable>::New(),
                                   RowsOf<GachaTable>::New(), RowsOf<GachaTable>::New(), RowsOf<GachaTable>::New(),
                                   RowsOf<GachaTable>::New(), RowsOf<GachaTable>::New(), RowsOf<GachaTable>::New(),
                                   RowsOf<GachaTable>::New()};
    // Generic because the source tables have different row types, whose rows are all stored as
    // GachaTable. A source without rows still registers an empty list under its key.
    auto copy = [&](int k, auto* source) {
        for (auto* row : RowsIn(source))
            lists[k]->Add(row);
        m_GachaTables->Add(static_cast<eGachaTable>(k), lists[k]);
    };
    // The number in each call is both the index into lists and the eGachaTable value, so it must
    // match the enum and stay below 10. Reordering the enum without these calls would hand out the
    // wrong table.
    copy(0, m_GERCs.Get());
    copy(1, m_GEGCs.Get());
    copy(2, m_GEBCs.Get());
    copy(3, m_GEYCs.Get());
    copy(4, m_GEPCs.Get());
    copy(5, m_GRCs.Get());
    copy(6, m_GGCs.Get());
    copy(7, m_GBCs.Get());
    copy(8, m_GYCs.Get());
    copy(9, m_GPCs.Get());
}

void DBManager::CalcDailyPackageCount()
{
    MakeFields();
    // Counted in a local and assigned at the end, so a repeated call replaces the old total
    // instead of adding to it.
    int32_t count = 0;
    for (package* row : RowsIn(m_Packages.Get()))
        count += row->get_package_loop_time() > 0 ? 1 : 0;
    m_DailyPackageCount = count;
}

void DBManager::BuildSelectItems()
{
    MakeFields();
    m_SelectItemDic->Clear();
    for (Select* row : RowsIn(m_SelectItemList.Get()))
        ListUnder(m_SelectItemDic.Get(), row->get_Sl_category())->Add(row);
}

// ---- Derived lookups

RowsOf<Select>* DBManager::GetSelectItems(int32_t category)
{
    MakeFields();
    brask::Ref<RowsOf<Select>> list;
    // A category without rows gives null, not an empty list. The list returned is the manager's
    // own, so changing it changes the derived table.
    return m_SelectItemDic->TryGetValue(category, list) ? list.Get() : nullptr;
}

RowsOf<CharacterSkin>* DBManager::GetCharacterSkinList(int32_t base_id)
{
    MakeFields();
    brask::Ref<RowsOf<CharacterSkin>> list;
    // Null when no skin names this base character; callers must test for it.
    return m_CharacterSkinListByBaseID->TryGetValue(base_id, list) ? list.Get() : nullptr;
}

RowsOf<Collection>* DBManager::GetCollectionList(eColElement element)
{
    MakeFields();
    // Null before the derived tables are built (the tables not loaded yet).
    brask::Ref<RowsOf<Collection>> list;
    return m_CollectionListByElement->TryGetValue(element, list) ? list.Get() : nullptr;
}

// ---- Chapters

KeyedRows<Chapter>* DBManager::GetChapterDic(eCONTENT contentType, eSTORYMODE eMode)
{
    // SPECIAL has a single table and ignores the mode. NORMAL picks one by mode, and any other
    // content type or mode gives null, which the chapter queries below pass on as null or 0.
    MakeFields();
    if (contentType == eCONTENT::SPECIAL)
        return m_SpecialGameChapters;
    if (contentType != eCONTENT::NORMAL)
        return nullptr;
    switch (eMode)
    {
        case eSTORYMODE::NORMAL: return m_GameChapters;
        case eSTORYMODE::CHALLENGE: return m_ChallengeGameChapters;
        case eSTORYMODE::HELL: return m_HellGameChapters;
        default: return nullptr;
    }
}

Chapter* DBManager::GetGameChapter(int32_t id, eCONTENT contentType, eSTORYMODE eMode)
{
    KeyedRows<Chapter>* dic = GetChapterDic(contentType, eMode);
    return dic != nullptr ? GetData<Chapter>(id, dic) : nullptr;
}

Chapter* DBManager::GetAllNormalGameChapter(int32_t id)
{
    MakeFields();
    // The order decides which row is returned if an id occurs in more than one table: normal
    // first, then challenge, then hell.
    for (KeyedRows<Chapter>* dic : {m_GameChapters.Get(), m_ChallengeGameChapters.Get(), m_HellGameChapters.Get()})
        if (Chapter* row = GetData<Chapter>(id, dic))
            return row;
    return nullptr;
}

RowsOf<Chapter>* DBManager::GetGameChapterList(eCONTENT contentType, eSTORYMODE eMode)
{
    KeyedRows<Chapter>* dic = GetChapterDic(contentType, eMode);
    if (dic == nullptr)
        return nullptr;
    // Builds a new sorted list on each call, so the caller may change it freely but should not
    // call this in a tight loop. Chapters that compare equal keep their table order.
    std::vector<Chapter*> rows = RowsIn(dic);
    std::stable_sort(rows.begin(), rows.end(), [](Chapter* a, Chapter* b) { return a->CompareSortOrder(b) < 0; });
    RowsOf<Chapter>* list = RowsOf<Chapter>::New();
    for (Chapter* row : rows)
        list->Add(row);
    return list;
}

int32_t DBManager::GetGameChapterCount(eCONTENT contentType, eSTORYMODE eMode)
{
    RowsOf<Chapter>* list = GetGameChapterList(contentType, eMode);
    if (list == nullptr)
        return 0;
    // This is the chapter number of the last row in sort order, not the number of rows. Three
    // chapters whose last is numbered 12 give 12.
    return list->get_Item(list->get_Count() - 1)->get_chapter_num();
}

// ---- Ranks

Rank* DBManager::GetRank(int32_t rank)
{
    MakeFields();
    const int32_t count = m_Ranks->get_Count();
    // Ranks count from 1 and the list from 0. A rank above the last is held to the last row: with
    // 50 ranks, 60 becomes 50 and reads index 49. The rank passed in must be at least 1.
    return m_Ranks->get_Item(std::min(rank, count) - 1);
}

Rank* DBManager::GetMaxRank()
{
    MakeFields();
    // Takes the last row as the highest, so the rank table must be in ascending order.
    return m_Ranks->get_Item(m_Ranks->get_Count() - 1);
}

int32_t DBManager::GetTotalReqExp(int32_t nRank)
{
    int32_t total = 0;
    // Sums what the ranks below nRank require, leaving out nRank itself. For nRank 4 that is ranks
    // 1, 2 and 3, and for nRank 1 the total is 0.
    for (int32_t rank = 1; rank < nRank; ++rank)
        total += GetRank(rank)->get_Pl_Req_Exp();
    return total;
}

// ---- Missions

SMission* DBManager::GetSMissionIdx(int32_t idx)
{
    MakeFields();
    if (idx < 0 || idx >= m_SMissions->get_Count())
        return nullptr;
    // The index is a position in table order, not a mission id. The rows are copied out on each
    // call, so a walk over all missions by index copies the whole table every time.
    return RowsIn(m_SMissions.Get())[static_cast<size_t>(idx)];
}

int32_t DBManager::GetSMissionCount()
{
    MakeFields();
    return m_SMissions->get_Count();
}

// ---- Tutorials and heroines

Tutorial* DBManager::GetTutorialListData(int32_t index)
{
    MakeFields();
    // The index must be below MaxTutorialListCount, which chooses between the two sets by the same
    // test.
    if (SecondTutorialSet())
        return m_Tutorial2s->get_Item(index);
    return m_Tutorials->get_Item(index);
}

int32_t DBManager::MaxTutorialListCount()
{
    MakeFields();
    return SecondTutorialSet() ? m_Tutorial2s->get_Count() : m_Tutorials->get_Count();
}

TriggerTutorial* DBManager::GetTriggerTutorialListData(int32_t index)
{
    MakeFields();
    if (SecondTutorialSet())
        return m_TriggerTutorial2s->get_Item(index);
    return m_TriggerTutorials->get_Item(index);
}

int32_t DBManager::MaxTriggerTutorialListCount()
{
    MakeFields();
    return SecondTutorialSet() ? m_TriggerTutorial2s->get_Count() : m_TriggerTutorials->get_Count();
}

// Returns the trigger and its highest step as one number, trigger * 100 + step. Trigger 3 with
// steps 1, 2 and 4 gives 304, and a trigger without rows gives 0. The code stays unambiguous only
// while steps are below 100.
int32_t DBManager::MaxTriggerStep(eTUTORIAL_TRIGGER eTrigger)
{
    const int32_t trigger = static_cast<int32_t>(eTrigger);
    int32_t most = 0;
    for (int32_t i = 0; i < MaxTriggerTutorialListCount(); ++i)
    {
        TriggerTutorial* row = GetTriggerTutorialListData(i);
        if (row->get_TT_TriggerType() == trigger)
            most = std::max(most, trigger * 100 + row->get_TT_Step());
    }
    return most;
}

// The index is taken by reference and set to 0 once it passes the end, so a caller that keeps
// counting up goes round the list. With five heroines, 4 is left alone and 5 becomes 0.
Heroin* DBManager::GetHeroineByIdx(int32_t& idx)
{
    MakeFields();
    if (services::IsHeroineEve())
    {
        if (idx >= m_HeroinWomanList->get_Count())
            idx = 0;
        return m_HeroinWomanList->get_Item(idx);
    }
    if (idx >= m_HeroinManList->get_Count())
        idx = 0;
    return m_HeroinManList->get_Item(idx);
}

// ---- Events, boxes, buffs and arena

Dailyevent* DBManager::GetDailyEvent(int32_t type, int32_t idx)
{
    MakeFields();
    // Type 0 reads list A and every other type reads list B. An index past the end gives null,
    // which callers can use to stop; it is expected to be 0 or more.
    if (type == 0)
        return idx < m_DailyEventAList->get_Count() ? m_DailyEventAList->get_Item(idx).Get() : nullptr;
    return idx < m_DailyEventBList->get_Count() ? m_DailyEventBList->get_Item(idx).Get() : nullptr;
}

EventBox* DBManager::GetEventBoxInfo(int32_t categoryID)
{
    MakeFields();
    // If a category has several boxes, the first in the table is returned.
    return FirstWhere(RowsIn(m_EventBoxs.Get()), [&](EventBox* r) { return r->get_Eb_Category() == categoryID; });
}

BuffItem* DBManager::GetBuffItem(int32_t nKey)
{
    MakeFields();
    return FirstWhere(RowsIn(m_BuffItems.Get()), [&](BuffItem* r) { return r->get_buff_id() == nKey; });
}

int32_t DBManager::GetDummyBuffItemID(int32_t buffType)
{
    MakeFields();
    // Both conditions must hold, and the first such row gives the id. No match returns 0, so 0
    // must not be used as a real buff id.
    BuffItem* row = FirstWhere(RowsIn(m_BuffItems.Get()), [&](BuffItem* r) {
        return r->get_buff_type() == buffType && r->get_buff_target() == 3;
    });
    return row != nullptr ? row->get_buff_id() : 0;
}

ArenaBonus* DBManager::GetArenaBonus(int32_t nKey)
{
    MakeFields();
    // The chain must match exactly; a chain longer than the table covers gives null, and
    // GetMaxArenaBonus supplies the last row for such a case.
    return FirstWhere(RowsIn(m_ArenaBonuses.Get()), [&](ArenaBonus* r) { return r->get_AB_chain() == nKey; });
}

ArenaBonus* DBManager::GetMaxArenaBonus()
{
    MakeFields();
    // No values are compared: the last row counts as the maximum, so the table must be in
    // ascending order.
    return m_ArenaBonuses->get_Item(m_ArenaBonuses->get_Count() - 1);
}

// ---- Gacha

int32_t DBManager::DescendingRarity(Character* a, Character* b)
{
    return brask::Ref<Character>(a)->get_Ch_Value() > brask::Ref<Character>(b)->get_Ch_Value() ? -1 : 1;
}

List<brask::Ref<Character>>* DBManager::GetGachaTable(eGachaTable table, int32_t rarity, bool orMore)
{
    MakeFields();
    return TableHolders::GetGachaTable(table, rarity, orMore);
}

// ---- Collections

int32_t DBManager::GetTotalCollectionCardCount()
{
    MakeFields();
    int32_t count = 0;
    // Counts the filled player slots over all elements. A null slot or a player number of 0 is
    // empty, so slots holding 11, 0 and 12 add 2. The total is 0 until the collection lists have
    // been built.
    m_CollectionListByElement->ForEach([&](const eColElement&, const brask::Ref<RowsOf<Collection>>& list) {
        for (Collection* row : RowsIn(list.Get()))
            for (const brask::Ref<ColPlayerInfo>& slot : *row->get_ColPlayerInfoList())
                count += slot != nullptr && slot->get_Col_Player_N() != 0 ? 1 : 0;
    });
    return count;
}

brask::String* DBManager::GetCollectionTeamName(int32_t charNum)
{
    MakeFields();
    Collection* row = FirstWhere(RowsIn(m_Collections.Get()), [&](Collection* r) { return r->HasPlayer(charNum); });
    // A character in no collection gives an empty string, so the result can be shown without a
    // null test.
    return row != nullptr ? GetText(row->get_Col_Team_Id_Symbol()) : S("");
}

// ---- Characters

Character* DBManager::GetImageCharacter(int32_t nFileID)
{
    MakeFields();
    // Characters may share an image, in which case the first in the table is returned.
    return FirstWhere(RowsIn(m_Characters.Get()), [&](Character* r) { return r->get_Ch_Image_ID() == nFileID; });
}

int32_t DBManager::GetHighTextureSeason(int32_t nFileID)
{
    // The file id is tried as an image id first, then as a skin id that leads to its base
    // character, and last as a character id. The season comes from the first of these that finds a
    // character.
    Character* c = GetImageCharacter(nFileID);
    if (c == nullptr)
    {
        CharacterSkin* skin = GetCharacterSkin(nFileID);
        Character* base = skin != nullptr ? GetCharacter(skin->get_base_id()) : nullptr;
        Character* own = GetCharacter(nFileID);
        if (base == nullptr && own == nullptr)
        {
            KestoEngine::Debug::Log(S("Character Not Found is " + std::to_string(nFileID)));
            // An id that matches nothing is logged and gives season 0 instead of raising.
            return 0;
        }
        c = base != nullptr ? base : own;
    }
    return c->get_Ch_Season();
}

LtCharacter* DBManager::GetRandomLtCharacter()
{
    MakeFields();
    // No row to draw from (the table not loaded): no character, rather than an index fault.
    if (m_LtCharacterList->get_Count() == 0)
        return nullptr;
    // The count is passed as the upper bound, which relies on Range leaving that bound out; a list
    // of 5 draws an index from 0 to 4.
    return m_LtCharacterList->get_Item(KestoEngine::Random::Range(0, m_LtCharacterList->get_Count()));
}

// ---- Items

brask::Array<brask::Ref<Item>>* DBManager::GetItems()
{
    MakeFields();
    const std::vector<Item*> rows = RowsIn(m_Items.Get());
    // A new array in table order on each call. Its slots can be rearranged freely, but the items
    // in it are the table's own.
    auto* items = brask::Array<brask::Ref<Item>>::New(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        (*items)[i] = rows[i];
    return items;
}

// ---- Shop rows

crystal* DBManager::GetPurchaseCash(brask::String* pid)
{
    MakeFields();
    // A null pid becomes an empty string only so that the conversion has something to hold. The
    // test in the lambda still rejects it, so null does not match a row whose id is empty.
    const std::string wanted = pid != nullptr ? pid->ToUTF8() : std::string();
    return FirstWhere(RowsIn(m_Crystals.Get()), [&](crystal* r) {
        brask::String* id = r->get_product_id();
        // Rows without a product id are passed over, and the comparison is exact, including upper
        // and lower case.
        return pid != nullptr && id != nullptr && id->ToUTF8() == wanted;
    });
}

crystal* DBManager::GetPurchaseCashGiftBox()
{
    MakeFields();
    // Returns the first gift box row in table order, or null when the shop has none.
    return FirstWhere(RowsIn(m_Crystals.Get()), [](crystal* r) { return r->get_IsGiftBox(); });
}

crystal* DBManager::GetPurchaseCashBeginnerPackage()
{
    MakeFields();
    return FirstWhere(RowsIn(m_Crystals.Get()), [](crystal* r) { return r->get_IsBeginnerPackage(); });
}

RowsOf<crystal>* DBManager::GetPurchaseCashNormalItems()
{
    MakeFields();
    std::vector<crystal*> rows;
    for (crystal* row : RowsIn(m_Crystals.Get()))
        if (row->get_IsNormalCashItem())
            rows.push_back(row);
    // Sorts only the filtered copy. Rows that compare equal keep their table order, so the shop
    // list does not shuffle between calls.
    std::stable_sort(rows.begin(), rows.end(), [](crystal* a, crystal* b) { return a->CompareSortOrder(b) < 0; });
    RowsOf<crystal>* list = RowsOf<crystal>::New();
    for (crystal* row : rows)
        list->Add(row);
    return list;
}

brask::Array<brask::Ref<brask::String>>* DBManager::GetPurchaseCashPIDList()
{
    MakeFields();
    const std::vector<crystal*> rows = RowsIn(m_Crystals.Get());
    auto* ids = brask::Array<brask::Ref<brask::String>>::New(rows.size());
    // One entry for each row, in table order and without filtering. The ids come from
    // get_crystal_product_iOS, while GetPurchaseCash compares get_product_id, so the two getters
    // must agree for an id from here to be found there.
    for (size_t i = 0; i < rows.size(); ++i)
        (*ids)[i] = rows[i]->get_crystal_product_iOS();
    return ids;
}
} // namespace game
