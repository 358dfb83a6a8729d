#pragma once
// The engine side of the sale, upgrade and enchant acceptances, beside the card-management
// acceptance's own (FormationEngineSide.h): the sell tab's selection numbers and what its labels
// and gain display show; the upgrade tab's base chosen in the card popup, its button, and the card
// detail it opens. Neutral header: neither the shell's nor the engine's headers.
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace saleaccept
{
bool SellTabShown();
// The selection number the list shows on the held card (0: not selected, -1: not held).
int SelectNumber(long long handle);
// The tab's summed gold and GP, and what its labels and the gain display's labels show.
int ExpectedGold();
int ExpectedGp();
std::string GoldLabel();
std::string GainGoldText();
std::string GainGpText();
// The card count the tab's list shows ("held[colour]/limit[-]").
std::string CardCountLabel();
bool GainShown();
// The held card's experience rate through its level (-1: not held).
float ExpRate(long long handle);
// The held card's level and maximum level (-1: not held).
int Level(long long handle);
int MaxLevel(long long handle);
// The player's tutorial step.
int TutorialStep();
// The game clock (Time.time).
double Now();
// The replies the game connection still awaits (a request's whole reply set closes its wait).
int AwaitedReplies();

bool UpgradeTabShown();
// The upgrade tab's step, its filled material slots, whether its button's controls show.
int UpgradeStep();
int UpgradeMaterials();
bool UpgradeReady();
// The upgrade's notice bar shows; it is leaving (its tween plays backward); what its label shows.
bool UpgradeNoticeBarShown();
bool UpgradeNoticeBarLeaving();
std::string UpgradeNoticeBarText();
// The card the detail popup shows (0: closed).
long long DetailCard();

bool EnchantTabShown();
// The enchant tab's step and filled material slots.
int EnchantStep();
int EnchantMaterials();
// The enchant result as a pass leaves it: the clock, the tab's step, the level of the copy the fill
// animates, the call of the screen cover while it shows (empty: hidden), whether the level-up
// effect shows.
struct EnchantMoment
{
    double time = 0;
    int step = -1;
    int performedLevel = 0;
    std::string coverCall;
    bool lvUpShown = false;
};
EnchantMoment EnchantNow();
// The enchant result played pass by pass until the tab is back on its first step (at most `passes` passes, fewer
// when a pass fails): each pass's moment; `during` is called once, on the pass 0.4 s into the fill at level 11 (the
// first level-up's picture faded in).
std::vector<EnchantMoment> PlayTheResult(int passes, const std::function<void(const EnchantMoment&)>& during);
// The passes of a result where the screen cover first called the skip and the fill first showed level 11 and 12
// (-1: never).
struct ResultMarks
{
    int covered = -1;
    int level11 = -1;
    int level12 = -1;
};
ResultMarks MarksOf(const std::vector<EnchantMoment>& moments);
// The last presented frame's pixel (RGBA) under the centre of the level-up effect's level-up
// picture, over the base slot (all 0 without a frame or camera).
std::array<unsigned char, 4> PixelUnderLvUpText();
// The enchant tab's base card's handle (0: none).
long long EnchantBase();
} // namespace saleaccept
