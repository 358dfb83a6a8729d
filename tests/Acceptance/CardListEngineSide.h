#pragma once
// The engine side of the card list acceptance: a lobby scene built by the content builders with the
// sub-scene manager and the message boxes (the card detail popup among them), 25 held cards, the
// "CardManage" level loaded as the lobby's card-management entry loads it, and what its card list
// and the card detail show. Neutral header: neither the shell's nor the engine's headers.
#include <string>
#include <vector>

namespace cardlistaccept
{
// Writes the lobby scene to `path` and loads it in place of the current scene.
bool LoadLobbyWithBoxes(const std::string& path);
bool LobbyReady();
// 25 held cards of the first character, card i (handle i) at level 26 - i.
bool HoldTwentyFiveCards();
// The card management entry's level.
void OpenCardManage();
// The level's list has started.
bool CardListShown();
std::string PageLabel();
// The handles the page's shown entries hold, in order.
std::vector<long long> PageHandles();
// Every shown entry's thumbnail carries its star row.
bool ThumbnailsHaveStars();
int GameObjectCount();
// The page area dragged `dx` and let go.
void Swipe(float dx);
// A long press on entry i of the page.
void LongPressEntry(int i);
bool CardInfoShown();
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
} // namespace cardlistaccept
