/*
 * Fills a popup with one stone and its relatives, using a different box for each rarity. Open
 * hides all the boxes and passes the item and list to the method for its rarity, which shows its
 * own box and fills the views in it. The small helpers test whether a view or box is alive, so a
 * layout that lacks some of them can still be used. OpenStoneInfo skips the boxes and fills a
 * single view. Back key handling follows the object's active state through OnEnable and OnDisable.
 */
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"

#include <string>

#include "game/core/NeighbourServices.h" // DBManager.GetText
#include "game/player/VornStone.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/tables/CharacterTables.h" // eChElement
#include "game/tables/ItemsRows.gen.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
// Only the view is tested. A null stone is passed on, which is how views without an entry are
// emptied.
void Show(VornStoneBehaviour* view, VornStone* stone)
{
    if (brask::IsAlive(view))
        view->set_StoneInfo(stone);
}

void ShowBox(KestoEngine::GameObject* box, bool shown)
{
    if (brask::IsAlive(box))
        box->SetActive(shown);
}

std::string Text(const std::string& key)
{
    brask::Ref<brask::String> text = services::GetText(brask::String::New(key));
    // A key without a text is shown as the key itself, so the label is not left blank.
    return text != nullptr ? text->ToUTF8() : key;
}
} // namespace

VornStone* StoneCollectionPopupBehaviour::DisplayStone(Item* item)
{
    // Without an item the stone is still made, with item id 0.
    return VornStone::New(0, item != nullptr ? item->get_It_ID() : 0, 1, false);
}

void StoneCollectionPopupBehaviour::ShowList(StoneViewList* views, StoneList* itemList)
{
    // The views set the number of rounds, not the list. With 5 views and 3 entries, views 0 to 2
    // get stones and views 3 and 4 get null; with 7 entries, the last two are not shown. A null
    // list empties every view.
    for (int32_t i = 0; views != nullptr && i < views->get_Count(); ++i)
        Show(views->get_Item(i).Get(),
             itemList != nullptr && i < itemList->get_Count() ? itemList->get_Item(i).Get() : nullptr);
}

void StoneCollectionPopupBehaviour::ShowTitle(zunda::UILabel* title, Item* item)
{
    if (!brask::IsAlive(title))
        return;
    // The item is read without a test; Open has already turned a null item away.
    const int32_t word = item->get_It_Icon_word();
    // Pads one digit to two, as the text keys expect: 7 gives "07" and so
    // ui_item_collect_ref_zodiac_07, while 12 stays "12".
    const std::string number = (word >= 0 && word < 10 ? "0" : "") + std::to_string(word);
    title->set_text(brask::String::New(Text("ui_item_collect_ref_zodiac_" + number)));
    title->set_color(VornStoneBehaviour::GetRuneColor(item->get_It_Element()));
}

void StoneCollectionPopupBehaviour::Open(Item* item, StoneList* itemList)
{
    get_gameObject()->SetActive(true);
    if (item == nullptr)
    {
        Close();
        return;
    }
    // The popup is reused, so the box of the stone shown before has to go; the method for the new
    // rarity turns on only its own.
    ShowBox(m_CommonBox.Get(), false);
    ShowBox(m_RareBox.Get(), false);
    ShowBox(m_UniqueBox.Get(), false);
    switch (item->get_It_rare())
    {
        case static_cast<int32_t>(eVornRare::COMMON): OpenCommon(item, itemList); break;
        case static_cast<int32_t>(eVornRare::RARE): OpenRare(item, itemList); break;
        case static_cast<int32_t>(eVornRare::UNIQUE): OpenUnique(item, itemList); break;
        default: break; // an unknown rarity shows an empty popup
    }
}

void StoneCollectionPopupBehaviour::OpenCommon(Item* item, StoneList* itemList)
{
    ShowBox(m_CommonBox.Get(), true);
    Show(m_CmnTop.Get(), DisplayStone(item));
    ShowTitle(m_CmnTitle.Get(), item);
    ShowList(m_CmnStones.Get(), itemList);
}

void StoneCollectionPopupBehaviour::OpenRare(Item* item, StoneList* itemList)
{
    ShowBox(m_RareBox.Get(), true);
    Show(m_RareTop.Get(), DisplayStone(item));
    ShowTitle(m_RareTitle.Get(), item);
    ShowList(m_RareStones.Get(), itemList);
    // The unique stone the list's stones evolve into: the last entry that names one wins.
    int32_t uniqueId = 0;
    // Entries that are null, lack an item row or have no unique form are skipped. If three entries
    // lead to 501, nothing and 502, uniqueId ends as 502.
    for (int32_t i = 0; itemList != nullptr && i < itemList->get_Count(); ++i)
    {
        VornStone* entry = itemList->get_Item(i);
        Item* row = entry != nullptr ? entry->get_ItemInfo() : nullptr;
        if (row != nullptr && row->get_EvolUniqueItem() != nullptr)
            uniqueId = row->get_EvolUniqueItem()->get_It_ID();
    }
    // The colour comes from the opened item's element and is set whether or not a unique stone was
    // found.
    if (brask::IsAlive(m_RareCanUnique.Get()))
        m_RareCanUnique->set_color(VornStoneBehaviour::GetRuneColor(item->get_It_Element()));
    if (!brask::IsAlive(m_RareUnique.Get()))
        return;
    // Zero means that no entry named a unique stone. The view's whole object is hidden then, so
    // the other branch has to activate it again on a later opening.
    if (uniqueId == 0)
    {
        m_RareUnique->get_gameObject()->SetActive(false);
        return;
    }
    m_RareUnique->get_gameObject()->SetActive(true);
    // The loop kept only the id, so the stone is built from it directly; DisplayStone would need
    // the item row.
    m_RareUnique->set_StoneInfo(VornStone::New(0, uniqueId, 1, false));
}

void StoneCollectionPopupBehaviour::OpenUnique(Item* item, StoneList* itemList)
{
    ShowBox(m_UniqueBox.Get(), true);
    Show(m_UniqueTop.Get(), DisplayStone(item));
    // Only the first entry counts as the base stone; further entries are ignored here.
    VornStone* base = itemList != nullptr && itemList->get_Count() > 0 ? itemList->get_Item(0).Get() : nullptr;
    // Runs before the caption's checks, so the base view is updated, or emptied by a null base,
    // even when the caption label is missing.
    Show(m_UniqueRare.Get(), base);
    Item* baseRow = base != nullptr ? base->get_ItemInfo() : nullptr;
    if (!brask::IsAlive(m_UniqueBaseRare.Get()))
        return;
    if (baseRow == nullptr)
    {
        // No base stone in the list: no caption rather than a caption naming nothing.
        m_UniqueBaseRare->set_text(brask::String::New(""));
        return;
    }
    // A missing name is filled in as empty text, unlike Text, which would put the key into the
    // caption.
    brask::Ref<brask::String> name = services::GetText(baseRow->get_It_na_id());
    m_UniqueBaseRare->set_text(brask::String::New(
        FormatValues(Text("ui_item_collect_ref_origin"), name != nullptr ? name->ToUTF8() : std::string())));
    // Coloured by the base stone's element, not by that of the opened unique stone.
    m_UniqueBaseRare->set_color(VornStoneBehaviour::GetRuneColor(baseRow->get_It_Element()));
}

void StoneCollectionPopupBehaviour::OpenStoneInfo(VornStone* stone)
{
    // Without a stone the popup stays as it was, open or closed, whereas Open closes it when the
    // item is null.
    if (stone == nullptr)
        return;
    get_gameObject()->SetActive(true);
    Show(m_UniqueTop.Get(), stone);
}

void StoneCollectionPopupBehaviour::Close()
{
    get_gameObject()->SetActive(false);
}

void StoneCollectionPopupBehaviour::OnClickCloseBtn()
{
    Close();
}

void StoneCollectionPopupBehaviour::AppBackButtonClick()
{
    Close();
}

void StoneCollectionPopupBehaviour::OnEnable()
{
    // Paired with OnDisable, so the popup takes part in back key handling only while it is active.
    // Without the other half, a hidden popup would stay registered.
    boxes::RegisterBackKey(this);
}

void StoneCollectionPopupBehaviour::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void StoneCollectionPopupBehaviour::Register(brask::ClassBuilder<StoneCollectionPopupBehaviour>& c)
{
    using Self = StoneCollectionPopupBehaviour;
    // The strings are separate from the C++ names, so renaming a member does not change its
    // registered name. The static helpers DisplayStone, ShowList and ShowTitle are not registered.
    c.Name("", "StoneCollectionPopupBehaviour")
        .Field("m_CommonBox", &Self::m_CommonBox)
        .Field("m_RareBox", &Self::m_RareBox)
        .Field("m_UniqueBox", &Self::m_UniqueBox)
        .Field("m_CmnTop", &Self::m_CmnTop)
        .Field("m_CmnTitle", &Self::m_CmnTitle)
        .Field("m_CmnStones", &Self::m_CmnStones)
        .Field("m_RareTop", &Self::m_RareTop)
        .Field("m_RareTitle", &Self::m_RareTitle)
        .Field("m_RareStones", &Self::m_RareStones)
        .Field("m_RareCanUnique", &Self::m_RareCanUnique)
        .Field("m_RareUnique", &Self::m_RareUnique)
        .Field("m_UniqueTop", &Self::m_UniqueTop)
        .Field("m_UniqueRare", &Self::m_UniqueRare)
        .Field("m_UniqueBaseRare", &Self::m_UniqueBaseRare)
        .Method("Open", &Self::Open)
        .Method("OpenStoneInfo", &Self::OpenStoneInfo)
        .Method("Close", &Self::Close)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OpenCommon", &Self::OpenCommon)
        .Method("OpenRare", &Self::OpenRare)
        .Method("OpenUnique", &Self::OpenUnique);
}
} // namespace game
