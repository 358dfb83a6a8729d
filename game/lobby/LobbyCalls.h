#pragma once
// What the lobby's widgets in their least form were asked, in order ("TopUserInfo.ShowRecallBtn
// true"): each such widget records here until its own screen is built.
#include <string>
#include <vector>

namespace game
{
std::vector<std::string>& LobbyCalls();
}
