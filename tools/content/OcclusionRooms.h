#pragma once
// The occlusion layout the occlusion sample and the occlusion fixtures share: two rooms along +z
// (the near one from z = -25 to 5, the far one from 5 to 15, both 10 wide and high about the axis)
// joined by one door at z = 5 (user id 2), and one object in each room (user ids 0 and 1).
#include "tools/occlusion/OcclusionBaker.h"

namespace content
{
inline occlusionbake::Input TwoRoomsWithADoor(const Umbra::Box& nearObject, const Umbra::Box& farObject)
{
    occlusionbake::Input input;
    input.rooms = {occlusionbake::MakeBox(-5, -5, -25, 5, 5, 5), occlusionbake::MakeBox(-5, -5, 5, 5, 5, 15)};
    input.doors.push_back({0, 1, 2, occlusionbake::MakeBox(-3, -3, 5, 3, 3, 5)});
    input.objects.push_back({0, nearObject});
    input.objects.push_back({1, farObject});
    return input;
}
} // namespace content
