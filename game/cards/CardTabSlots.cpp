/*
 * Handles rows of card slots for the tabs that pick cards: finding a slot, closing a gap, spotting
 * a favourite, refusing certain cards and switching the cover. The row functions reach slots
 * through SlotAt and treat the first null or empty slot as the end, so filled slots must stay
 * contiguous from index 0. No state is kept here; it lives in the slots, the cards and their list
 * data.
 */
#include "game/cards/CardTabSlots.h"

#include "game/ui-widgets/boxes/BoxConventions.h"

#include <algorithm>

#include "game/cards/CardListUIContentCopy.h"
#include "game/cards/CardManagePopupUI.h"
#include "game/player/CardListUIContentData.h"
#include "game/player/InvenCard.h"
#include "game/player/VornStone.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIButtonMessage.h"

namespace game::cardtabs
{
// With count 5 and a list of 3, indexes 0 to 2 are valid. A destroyed slot also gives null, which
// is what ends the loops below.
CardListUIContentCopy* SlotAt(SlotList* slots, int32_t count, int32_t idx)
{
    if (slots == nullptr || idx < 0 || idx >= std::min(count, slots->get_Count()))
        return nullptr;
    CardListUIContentCopy* slot = slots->get_Item(idx).Get();
    return brask::IsAlive(slot) ? slot : nullptr;
}

int32_t CloseUp(SlotList* slots, int32_t count, int32_t idx, const std::function<void(CardListUIContentCopy*)>& moved)
{
    // With cards A, none, C, D and idx 1, C moves to index 1 with number 2, D to index 2 with
    // number 3, index 3 ends up empty and 3 is returned.
    for (int32_t i = std::max(idx, 0);; ++i)
    {
        CardListUIContentCopy* here = SlotAt(slots, count, i);
        CardListUIContentCopy* next = SlotAt(slots, count, i + 1);
        if (here == nullptr || next == nullptr || next->get_CardInfo() == nullptr)
            break;
        here->set_CardInfo(next->get_CardInfo());
        here->set_SelectNum(i + 1);
        // The callback runs while the next slot still holds the same card; that slot is emptied
        // only afterwards and becomes the gap for the next pass.
        if (moved)
            moved(here);
        next->Clear(false);
    }
    int32_t filled = 0;
    while (CardListUIContentCopy* slot = SlotAt(slots, count, filled))
    {
        if (slot->get_CardInfo() == nullptr)
            break;
        ++filled;
    }
    return filled;
}

int32_t FirstFavourite(SlotList* slots, int32_t count)
{
    for (int32_t i = 0; CardListUIContentCopy* slot = SlotAt(slots, count, i); ++i)
    {
        InvenCard* card = slot->get_CardInfo();
        if (card == nullptr)
            break;
        if (card->get_Favorite() == 1)
            return i;
    }
    return -1;
}

void OpenCardPopup(CardManagePopupUI* popup, InvenCard* card, const char* captionKey, std::function<void()> onMain)
{
    if (card == nullptr || !brask::IsAlive(popup))
        return;
    popup->Open(card, TableHolders::GetText(brask::String::New(captionKey)), std::move(onMain), true, nullptr);
}

InvenCard* TakeAsBase(CardListUIContentCopy* baseSlot, CardListUIContent* listContent)
{
    InvenCard* card = brask::IsAlive(listContent) ? listContent->get_CardInfo() : nullptr;
    // Both sides are checked first, so a null result means that neither the slot nor the list
    // entry was changed.
    if (card == nullptr || !brask::IsAlive(baseSlot))
        return nullptr;
    baseSlot->set_CardInfo(card);
    if (CardListUIContentData* data = card->get_CardListRenderData())
        data->set_IsUsed(true);
    return card;
}

int32_t SelectNumOf(CardListUIContent* listContent)
{
    InvenCard* card = brask::IsAlive(listContent) ? listContent->get_CardInfo() : nullptr;
    if (card == nullptr)
        return 0;
    CardListUIContentData* data = card->get_CardListRenderData();
    return data != nullptr ? data->get_SelectNum() : listContent->get_SelectNum();
}

bool RefusedWithNotice(InvenCard* card, const char* stoneTitle, const char* stoneText)
{
    // A missing card or character row counts as refused too, but opens no notice.
    if (card == nullptr || card->get_CharInfo() == nullptr)
        return true;
    // Tested before the stone, so a main character wearing that stone gets only this notice.
    if (card->get_CharInfo()->get_IsMainCharacter())
    {
        Notice("ui_ch_menu_sell_hero_title", "ui_ch_menu_sell_hero");
        return true;
    }
    if (WearsRefreshingStone(card))
    {
        Notice(stoneTitle, stoneText);
        return true;
    }
    return false;
}

KestoEngine::GameObject* ParentOf(KestoEngine::Component* component)
{
    KestoEngine::GameObject* obj = ObjectOf(component);
    // A root object has no parent transform and so gives null too.
    KestoEngine::Transform* parent = obj != nullptr ? obj->get_transform()->get_parent() : nullptr;
    return parent != nullptr ? static_cast<KestoEngine::GameObject*>(parent->get_gameObject()) : nullptr;
}

bool WearsRefreshingStone(InvenCard* card)
{
    VornStone* pending = VornStoneInventory::get_Instance()->get_OptRefershVornStone();
    InvenCard::HandleArray* handles = card != nullptr ? card->get_VornStoneHandles() : nullptr;
    if (pending == nullptr || handles == nullptr)
        return false;
    // The card holds its stones as handles, so the match is by handle and not by pointer.
    for (int64_t handle : *handles)
        if (handle == pending->get_Handle())
            return true;
    return false;
}

void Notice(const char* title, const char* text)
{
    boxes::Notice(title, text);
}

void CoverOn(zunda::UIButtonMessage* cover, KestoEngine::GameObject* target, const char* funcName)
{
    if (!brask::IsAlive(cover))
        return;
    brask::Ref<KestoEngine::GameObject>(cover->get_gameObject())->SetActive(true);
    cover->set_enabled(true);
    // A second call replaces both target and function, so only the latest caller is called back.
    cover->target = target;
    cover->functionName = brask::String::New(funcName);
}

void CoverOff(zunda::UIButtonMessage* cover)
{
    if (!brask::IsAlive(cover))
        return;
    // Target and name are dropped along with the hiding, so no stale callback waits in the cover.
    cover->target = nullptr;
    cover->functionName = nullptr;
    cover->set_enabled(false);
    brask::Ref<KestoEngine::GameObject>(cover->get_gameObject())->SetActive(false);
}
} // namespace game::cardtabs
