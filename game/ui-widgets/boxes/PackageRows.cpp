/*
 * Looks up design rows through TableHolders and hands back only the ids, texts and rows the boxes
 * need. The calls share no state, and a missing row comes back as null or false.
 */
#include "game/ui-widgets/boxes/PackageRows.h"

#include "game/resources/ResourceManager.h"
#include "game/tables/TableHolders.h"
#include "zunda/UISprite.h"

namespace game::boxes
{
crystal* BeginnerPackageRow()
{
    return TableHolders::GetPurchaseCashBeginnerPackage();
}

crystal* GiftBoxRow()
{
    return TableHolders::GetPurchaseCashGiftBox();
}

int32_t ProductId(crystal* row)
{
    // The row is not tested here, and both lookups above can give null, so the test is up to the
    // caller.
    return brask::Ref<crystal>(row)->get_crystal_id();
}

brask::String* CharacterNameShown(int32_t charId, zunda::UISprite* icon)
{
    Character* character = TableHolders::GetCharacter(charId);
    if (character == nullptr)
        return nullptr;
    // The icon is optional: the name is returned with or without it.
    if (brask::Ref<zunda::UISprite>(icon) != nullptr)
        ResourceManager::get_Instance()->SetCharThumbnailImgSpr(icon, character, 0, true, nullptr, 0, 0);
    return TableHolders::GetText(character->get_Ch_Name_ID_Symbol());
}

brask::String* ItemName(int32_t itemId)
{
    Item* item = TableHolders::GetItem(itemId);
    return item != nullptr ? TableHolders::GetText(item->get_It_na_id_Symbol()) : nullptr;
}

bool BoxNameId(int32_t boxId, bool itemBox, int32_t& nameId)
{
    Box* row = itemBox ? TableHolders::GetBoxItem(boxId) : TableHolders::GetBox(boxId);
    if (row == nullptr)
        return false;
    // Written only when the row exists; on false the caller's variable keeps its old value.
    nameId = row->get_Box_id();
    return true;
}
} // namespace game::boxes
