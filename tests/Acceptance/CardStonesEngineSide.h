#pragma once
// The engine side of the card detail's stone tab acceptance: the stone page of the detail a long
// press opened, its slots, the enchant popup a slot's first tap opens, the removal box of its
// second tap and the notice the server's answer opens; taps go through the screen. Neutral header:
// neither the shell's nor the engine's headers.
#include <string>
#include <vector>

namespace cardstonesaccept
{
// A tap through the screen on the detail's stone tab; then whether its page shows.
bool TapStoneTab();
bool StonePageShown();
// Per slot: "<element> <lock shown yes/no> <button caption or hidden> <stone handle or none>".
std::vector<std::string> Slots();
// A tap through the screen on slot i; false when the slot or the camera is not there.
bool TapSlot(int i);
bool EnchantPopupShown();
// The message boxes' yes/no box and notice box: "hidden" or "<title> | <text>".
std::string YesNoBox();
std::string NoticeBox();
// A tap through the screen on the yes/no box's yes button.
bool TapYes();
// The handle of the stone in slot i of the shown card (0 for none).
long long CardStone(int i);

// ---- The card stone popup of one slot
// A tap through the screen on slot i's list button; false when it is not there or not shown.
bool TapSlotListBtn(int i);
// Whether the popup shows with its list page.
bool StonePopupListShown();
// The popup as the player reads it: "<slot name> | <count> | <page> | <entry handles, - for none>".
std::string StonePopup();
// A tap through the screen on entry i of the list page.
bool TapStonePopupEntry(int i);
// The action panel: "hidden" or "<title> | <sale price line>".
std::string StonePopupPanel();
// A tap through the screen on the action panel's sell button.
bool TapStonePopupSell();
} // namespace cardstonesaccept
