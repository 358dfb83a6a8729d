#pragma once
// Registers the sample scenes' behaviours with the script runtime (the player's start-up and the
// test worlds call it with the game's other class lists).
namespace game
{
void RegisterSampleClasses();
} // namespace game
