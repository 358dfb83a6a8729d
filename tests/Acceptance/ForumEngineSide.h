#pragma once
// The engine side of the character forum's acceptance: the open card detail's forum button, and
// the forum popup with its rows. Neutral header: neither the shell's nor the engine's headers.
#include <string>
#include <vector>

namespace forumaccept
{
// The detail's forum button, tapped through the screen where a person taps it; false when it does
// not show or a touch there would not reach it.
bool TapForumButton();
// "hidden", or "shown <the forum's character>" and then each row by name: "best <text>", "post
// <text>", "more <caption>" or "none <caption>".
std::vector<std::string> ForumRows();
} // namespace forumaccept
