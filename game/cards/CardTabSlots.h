#pragma once
// What the card-management tabs that pick cards into a row of slots (enchant, sell) share: the
// close-up of the row after a card is taken out, the first favourite among the slots, the check
// for the stone under option re-grant, the notice box and the full-screen cover that calls the
// tab back by name.
#include <cstdint>
#include <functional>

#include "game/core/ScreenBasics.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h" // List

namespace KestoEngine
{
class Component;
class GameObject;
} // namespace KestoEngine

namespace zunda
{
class UIButtonMessage;
}

namespace game
{
class CardListUIContent;
class CardListUIContentCopy;
class CardManagePopupUI;
class InvenCard;

namespace cardtabs
{
using SlotList = System::Collections::Generic::List<brask::Ref<CardListUIContentCopy>>;

// The live slot idx of the first `count` slots, or null.
CardListUIContentCopy* SlotAt(SlotList* slots, int32_t count, int32_t idx);
// The slot idx has just been emptied: each following filled slot moves one place down and takes
// the number of its new place (moved is called for it there); the place it left is emptied without
// releasing its list card. Returns the number of filled slots from the first.
int32_t CloseUp(SlotList* slots, int32_t count, int32_t idx,
                const std::function<void(CardListUIContentCopy*)>& moved = nullptr);
// The index of the first filled slot whose card is now a favourite, stopping at the first empty
// slot; -1 when there is none.
int32_t FirstFavourite(SlotList* slots, int32_t count);
// The card popup on the card with its main button captioned by the text key and running `onMain`;
// nothing without a card or a popup.
void OpenCardPopup(CardManagePopupUI* popup, InvenCard* card, const char* captionKey, std::function<void()> onMain);
// The base slot takes the list card, whose list entry is then greyed; the card, or null when
// there is none.
InvenCard* TakeAsBase(CardListUIContentCopy* baseSlot, CardListUIContent* listContent);
// The selection number the list card shows (its list state's, else the entry's own).
int32_t SelectNumOf(CardListUIContent* listContent);
// A main character, or a card wearing the stone under option re-grant, is refused with its notice
// (the stone's with the tab's title and text keys); true when refused.
bool RefusedWithNotice(InvenCard* card, const char* stoneTitle, const char* stoneText);
// The component's object, or null.
using game::ObjectOf;
// The component's parent object, or null.
KestoEngine::GameObject* ParentOf(KestoEngine::Component* component);
using game::SetActive;
// Whether the stone whose options are being re-granted sits on the card.
bool WearsRefreshingStone(InvenCard* card);
// The notice box with the title and text keys.
void Notice(const char* title, const char* text);
// Shows the cover and makes it call funcName on target's object.
void CoverOn(zunda::UIButtonMessage* cover, KestoEngine::GameObject* target, const char* funcName);
// Clears the cover's target and function, disables and hides it.
void CoverOff(zunda::UIButtonMessage* cover);
} // namespace cardtabs
} // namespace game
