#pragma once
// The replies this library handles: the login answer's account (AllBasicData), the nickname's
// verdict, the tutorial's reset and the account's experience. Each is a thin step over the
// player's state rules (game/player/AccountReplies) with what the title screen, the scene change
// and the platforms' trackers (the achievements, the ad tracker) do with it; installed in the reply
// table when the library's classes register.
namespace game
{
void InstallLoginReplies();
} // namespace game
