#pragma once
// Registers every class of the mission rows, their renderers and senders, the reward popups, the
// notices and the reward renderers of the reward box with the runtime, so scenes and prefabs find
// them by name.
namespace game
{
void RegisterMissionClasses();
} // namespace game
