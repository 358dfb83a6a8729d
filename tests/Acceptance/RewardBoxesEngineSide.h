#pragma once
// The engine side of the reward-box acceptance: the message boxes in the running player, what
// they show, and their buttons tapped through the touch screen. Neutral header:
// neither the shell's nor the engine's headers.
#include <string>

namespace rewardaccept
{
// The scene's message-box manager holds the reward box.
bool RewardBoxReady();
// The reward box is shown with exactly one slot showing, that slot's GOLD child reading `label`,
// and the row's grid at x.
bool ShowsOneGold(const std::string& label, float x);
bool RewardBoxShown();
// The glyph quads of a shown text in the last presented frame: how many there are and how many of
// them hold text darker than the box beside them.
struct TextInk
{
    int quads = 0;
    int inked = 0;
};
// The first reward slot's gold amount.
TextInk RewardGoldInk();
// The box's confirm button, tapped through the touch screen.
void Confirm();
// The card limit box is shown, and its count line.
bool LimitBoxShown();
std::string LimitLine();
// Taps on the limit box's expansion button and on the shop confirmation's yes.
void TapLimitExpansion();
bool ShopBoxShown();
void TapShopYes();
// Closes the shared notice box.
void CloseNotice();
// The shared notice box is shown with the text of `key` as its message.
bool NoticeSays(const char* key);
// A duplicate-login popup is shown, its message reading the text of "error_multi_login_1".
bool DupLoginPopupShown();
// The popup's message.
TextInk DupLoginMessageInk();
bool DupLoginPopupGone();
// Its button, as a tap on it sends its message.
void TapDupLoginButton();
// The back-key manager shows the server-stop notice without a prefab of the scene's (as the login
// reply does), the maintenance ending `minutes` from now: its copy of the stored prefab.
void ShowServerStopNotice(int minutes);
// A shown maintenance notice reads its remaining time as "hh:mm:ss", with the first hour's digits
// `hours`.
bool ServerStopNoticeCountsDown(const std::string& hours);
// The scene asked for is the login scene, and the login scene's manager is there.
bool LoginSceneAsked();
bool LoginSceneUp();
} // namespace rewardaccept
