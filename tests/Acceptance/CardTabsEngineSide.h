#pragma once
// The engine side of the card detail tabs acceptance: the card detail a long press opens in the
// card-management list, its story page's chain items and the chain popup they open, and its
// enlarged illustration. Neutral
// header: neither the shell's nor the engine's headers.
#include <string>
#include <vector>

namespace cardtabsaccept
{
// A long press on the list entry of the page that holds a card of that id; false when none shows.
bool LongPressCardOf(int id);
// The detail's story tab is chosen.
void ChooseStoryTab();
bool StoryPageShown();
// Per chain item: "hidden", or its effect icon's sprite name.
std::vector<std::string> ChainItems();
// Chain item i (from 0) is tapped.
void TapChainItem(int i);
bool ChainPopupShown();
// The chain popup's partner slots: "hidden", or "<alpha> <NotGetLabel shown yes/no>".
std::vector<std::string> ChainPartners();
// The start button panel's alpha and whether its collider takes presses: "<alpha> <yes/no>".
std::string StartButton();
void CloseChainPopup();
// Whether the illustration is still: neither sliding in nor enlarging or shrinking.
bool IllustrationSettled();
// A tap on the detail's illustration (its tap handler); false when refused.
bool TapIllustration();
// "<backdrop shown yes/no> <illustration scale x, one decimal> <evolved form switch usable yes/no>".
std::string Illustration();
} // namespace cardtabsaccept
