#pragma once
// The start-up road's lines in the log, which scripts/play and the road's tests read: one step as
// "Road <step>: <detail> at <t> s", t the player's time since start-up.
#include <string>

namespace game
{
void RoadLine(const std::string& step, const std::string& detail);
} // namespace game
