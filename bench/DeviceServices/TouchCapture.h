#pragma once
// The shell side of the touch benchmark (neither the engine's nor the shell's classes are named
// here: the two cannot meet in one file). A headless app whose root view keeps the touches of the
// last touch callback, so a benchmark can hand exactly those platform objects to the player's
// touch entry points.
namespace touchbench
{
// Launches the app (640 × 960 pixels) and puts `fingers` fingers down.
void LaunchWithFingers(int fingers);
// Moves every finger by a scripted touch event; its touches are kept, nothing else is told.
void MoveFingers(int step);
// Hands the kept touches to KestoSendTouchesMoved, as the game view does.
void SendKeptMovesToThePlayer();
// A shell whose device has the game-controller framework, the player's joystick start-up, and
// one extended gamepad connected with A held and the left stick pushed up.
void ConnectGamepad();
} // namespace touchbench
