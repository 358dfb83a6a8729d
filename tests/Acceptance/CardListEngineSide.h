#pragma once
// The engine side of the card list acceptance: what the "CardManage" level's card list and the
// message boxes' card detail show in the running lobby, and the swipe, long press, lock tap and
// back key given to them. Neutral header: neither the shell's nor the engine's headers.
#include <string>
#include <vector>

namespace cardlistaccept
{
// Where a card screens' child starts: from a fresh start along the login road to the lobby, then
// the home page's card button and the card menu's enchant button, tapped, until the list shows;
// false, with `failure` saying where it stopped.
bool ReachTheCardList(const std::string& home, const std::string& infoPath, std::string& failure);
// The level's list has started.
bool CardListShown();
// The sort category button, then the option of that name ("LV", ...), tapped on the list once it
// has slid in.
void ChooseSortCategory(const std::string& name);
// The sort category button alone; then, in the last presented frame, what the open option panel
// shows: "none" when its captions read texts apart from each other and no entry's thumbnail shows
// through it, else the fault.
void OpenSortOptions();
std::string SortOptionsFault();
void CloseSortOptions();
// A tap through the screen on the open panel's option of that name; then whether the list sorts by
// that category with the panel closed.
bool TapSortOption(const std::string& name);
bool SortsBy(const std::string& name);
std::string PageLabel();
// The handles the page's shown entries hold, in order.
std::vector<long long> PageHandles();
// Every shown entry's thumbnail carries its star row.
bool ThumbnailsHaveStars();
int GameObjectCount();
// The page area dragged `dx` and let go.
void Swipe(float dx);
// The page area's slide and fade of the last page change have ended.
bool PageSettled();
// In the last presented frame: the count of shown entries whose thumbnail quad lies wholly on the
// frame and shows its sprite's colour over most of it, with the first star of its row drawn in
// gold; -1 when a shown entry's does not.
int ThumbnailsInFrame();
// A long press on entry i of the page.
void LongPressEntry(int i);
bool CardInfoShown();
// The card detail's panels have faded in.
bool DetailSettled();
bool StatsPageShown();
std::string CriticalDamage();
void BackKey();
// The card detail's lock button is tapped.
void TapLock();
// The lock button's sprite, whether the list entry of the shown card shows its lock, and the
// shown card's Favorite.
std::string LockSprite();
bool EntryLockShown();
int ShownFavorite();
// What the last presented frame shows of the list: the page label's first glyph drawn (a quarter of
// its quad in another colour than the screen's backdrop), and the screen's backdrop over
// most of the frame.
bool PageLabelInFrame();
bool BackdropInFrame();
// The card detail's pale panel over most of the last presented frame (the list under it covered).
bool DetailCoversFrame();
// What the shown labels of the list's page (its entries, page label, sort and count labels) and
// of the card detail drew in the last presented frame: the first label that reads a text key
// (a missing design text), lies off the frame or overlaps another, as "name: fault"; "none" when
// there is none.
std::string ListLabelFault();
std::string DetailLabelFault();
// The lobby's page strip (its main page) is hidden under the card-management screen.
bool LobbyPagesHidden();
} // namespace cardlistaccept
