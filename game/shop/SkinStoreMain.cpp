/*
 * Fills a selection box with the characters that have skins and hands the picked one to a skin
 * list box. Open turns the database's skin collection into Select records in m_DataList, each
 * carrying a character's base id as its goods id, and OnSelectItem reads that id back from the
 * picked record. The list outlives a single opening, so later openings show the same records
 * again.
 */
#include "game/shop/SkinStoreMain.h"

#include <algorithm>
#include <vector>

#include "game/cards/MsgBoxSkinList.h"
#include "game/cards/ShowEffect.h"
#include "game/core/NeighbourServices.h" // GetText
#include "game/dbmanager/DBManager.h"
#include "game/shop/MsgBoxSelectItem.h"
#include "game/tables/CharacterTables.h"
#include "game/tables/ShopRows.gen.h" // Select
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"

namespace game
{
void SkinStoreMain::Ctor()
{
    m_DataList = SelectList::New();
}

void SkinStoreMain::Open()
{
    DBManager* db = DBManager::get_Instance();
    // An empty list is the only sign that it still has to be built: if the database was not ready
    // or gave no usable rows, the next opening tries again.
    if (m_DataList->get_Count() == 0 && brask::IsAlive(db) && db->get_CharacterSkinListByBaseID() != nullptr)
    {
        std::vector<int32_t> baseIds;
        db->get_CharacterSkinListByBaseID()->ForEach([&](int32_t baseId, auto&) { baseIds.push_back(baseId); });
        // Sorted so that the cells stand by rising base id whatever order ForEach visits them in:
        // 12, 3, 7 becomes 3, 7, 12.
        std::sort(baseIds.begin(), baseIds.end());
        for (int32_t baseId : baseIds)
        {
            Character* row = TableHolders::GetCharacter(baseId);
            // An id without a character row gets no cell, as its element could not be read.
            if (row == nullptr)
                continue;
            Select* record = Select::New();
            record->set_Sl_category_type(eSlCategoryType::character);
            record->set_Sl_goods_id(baseId);
            record->set_Sl_sub_category_Enum(row->get_Ch_Element());
            m_DataList->Add(record);
        }
    }
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
    if (brask::IsAlive(m_MsgBoxSelectItem.Get()))
        m_MsgBoxSelectItem->OpenWithTitle(services::GetText(brask::String::New("ui_ch_skin_market_title")),
                                          m_DataList.Get(), SelectItemAction::Create(this, "OnSelectItem"));
}

void SkinStoreMain::OnSelectItem(Vipstore*, Select* selectItem)
{
    // A null pick opens nothing.
    if (selectItem != nullptr && brask::IsAlive(m_MsgBosSkinList.Get()))
        m_MsgBosSkinList->Open(selectItem->get_Sl_goods_id(), nullptr);
}

void SkinStoreMain::OnClickCloseBtn()
{
    SkinStoreMainExt::CloseSafe(this);
}

void SkinStoreMain::Register(brask::ClassBuilder<SkinStoreMain>& c)
{
    using Self = SkinStoreMain;
    c.Name("", "SkinStoreMain")
        .Constructor(&Self::Ctor)
        .Field("m_MsgBoxSelectItem", &Self::m_MsgBoxSelectItem)
        .Field("m_MsgBosSkinList", &Self::m_MsgBosSkinList)
        .Field("m_ShowEffect", &Self::m_ShowEffect)
        .Field("m_DataList", &Self::m_DataList, BRASK_FIELD_PRIVATE)
        .Method("Open", &Self::Open)
        .Method("OnSelectItem", &Self::OnSelectItem)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterSkinStoreMainClasses()
{
    brask::ClassOf<SkinStoreMain>();
}
} // namespace game
