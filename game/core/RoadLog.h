#pragma once
// The start-up road's lines in the log, which scripts/play and the road's tests read: one step as
// "Road <step>: <detail> at <t> s", t the player's time since start-up.
#include <string_view>

namespace game
{
void RoadLine(std::string_view step, std::string_view detail);
// A step of the match as "Road <step>: <detail>", without a time: the match's own lines read the
// same in two runs of one match whatever the machine's speed.
void RoadEvent(std::string_view step, std::string_view detail);
} // namespace game
