#pragma once
// The player's route: a small script of screen names and button names that a headless run follows
// as a person would, one tap every half second through the shell's touch input. A line is
//   SCREEN BUTTON   once an active object named SCREEN stands, and under it an active object named
//                   BUTTON with an enabled collider has stood half a second, one tap at the middle
//                   of that collider as its screen's camera sees it
//   SCREEN -        the route waits until SCREEN stands
//   SCREEN quit     once SCREEN stands, the app ends (the run's end: the player's exit code 0)
// Blank lines and text after '#' are left out. Each step is logged as a "Road route" line.
#include <string>
#include <vector>

namespace route
{
struct Step
{
    std::string screen;
    std::string button; // "-": wait only; "quit": the end
    int line = 0;       // in the route's file, for messages
};

// The steps of the route text `text` (the file `name`, for messages); false with `error` naming
// the file, the line and what is wrong with it.
bool Parse(const std::string& text, const std::string& name, std::vector<Step>& steps, std::string& error);
// Parse on the file at `path`; a file that cannot be read is an error.
bool Read(const std::string& path, std::vector<Step>& steps, std::string& error);

// Follows `steps` from the tick `fromTick` on, looking at the screen every half second.
void Follow(std::vector<Step> steps, unsigned long fromTick);
// True once the route's first screen has stood: from then on only the route taps.
bool Started();
} // namespace route
