#pragma once
// The engine side of the reward-box acceptance: the patch scene's message-box tree in the running
// player, the lobby's controller as a double, and what the reward box shows. Neutral header:
// neither the shell's nor the engine's headers.
#include <string>

namespace rewardaccept
{
// The scene's message-box manager holds the reward box.
bool RewardBoxReady();
// Sets the lobby's controller (a double: the lobby is not built yet), which the tutorial's reward
// asks for.
void SetLobby();
void ClearLobby();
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
// The box's confirm button, as its button message calls it.
void Confirm();
// The player holds `held` cards against a card limit of `limit`; the limit box opens (false when
// it does not), and its count line.
bool OpenLimitBox(int held, int limit);
bool LimitBoxShown();
std::string LimitLine();
// Taps on the limit box's expansion button and on the shop confirmation's yes.
void TapLimitExpansion();
bool ShopBoxShown();
void TapShopYes();
// Opens the mail-writing box for friend `sid`, types `text` into its input, taps its send button.
void WriteMail(int sid, const std::string& text);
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
