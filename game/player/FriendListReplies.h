#pragma once
// The friend list's replies, handled by this library: installed in the reply table when the
// library's classes register.
namespace game
{
void InstallFriendListReplies();
} // namespace game
