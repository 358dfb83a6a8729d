#pragma once
// The engine side of the sale, upgrade and enchant acceptances, beside the card-management acceptance's own
// (FormationEngineSide.h): prices on the held cards' characters, the sell tab's selection numbers,
// its sell button tapped as the player taps it, and what its labels and gain display show; the
// upgrade tab's base chosen in the card popup, its button, and the card detail it opens. Neutral
// header: neither the shell's nor the engine's headers.
#include <string>

namespace saleaccept
{
// The character of the held card sells for `gold` gold and `gp` GP.
void PriceCard(long long handle, int gold, int gp);
bool SellTabShown();
// The selection number the list shows on the held card (0: not selected, -1: not held).
int SelectNumber(long long handle);
void TapSellButton();
// The tab's summed gold and GP, and what its labels and the gain display's labels show.
int ExpectedGold();
int ExpectedGp();
std::string GoldLabel();
std::string GainGoldText();
std::string GainGpText();
bool GainShown();
// The replies the game connection still awaits (a request's whole reply set closes its wait).
int AwaitedReplies();

// The held card's level becomes `lv`.
void SetLevel(long long handle, int lv);
bool UpgradeTabShown();
// The card popup's main button (choose the tapped card as the base).
void TapPopupMainButton();
// The upgrade tab's step, its filled material slots, whether its button's controls show.
int UpgradeStep();
int UpgradeMaterials();
bool UpgradeReady();
void TapUpgradeButton();
// The card the detail popup shows (0: closed).
long long DetailCard();

// The player's gold.
void SetGold(long long gold);
bool EnchantTabShown();
// The enchant tab's card popup main button, step, filled material slots and button.
void TapEnchantPopupMainButton();
int EnchantStep();
int EnchantMaterials();
void TapEnchantButton();
// The enchant tab's base card's handle (0: none).
long long EnchantBase();
} // namespace saleaccept
