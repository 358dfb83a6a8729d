#pragma once
// The player's route: a small script of screen names and button names that a headless run follows
// as a person would, one tap every half second through the shell's touch input. A line is
//   SCREEN BUTTON   once an active object named SCREEN stands, and under it an active object named
//                   BUTTON with an enabled collider has stood half a second, one tap at the middle
//                   of that collider as its screen's camera sees it
//   SCREEN -        the route waits until SCREEN stands
//   SCREEN quit     once SCREEN stands, the app ends (the run's end: the player's exit code 0)
//   during SCREEN   a stretch of taps that lasts until SCREEN stands: each of the lines up to
//   ...             "end" (SCREEN BUTTON lines) is a choice, and each look taps the first of them
//   end             whose button stands, once it has stood half a second (a match played by hand:
//                   whichever of its commands is offered); a choice SCREEN BUTTON once is tapped at
//                   most once in its stretch (a way through screens whose buttons stay while the
//                   next screen comes in, with other taps between them)
// BUTTON names the object tapped: its own collider, or the first one under it. A button counts
// where a touch reaches it (no other piece, and no platform view such as a web page, over it there)
// once its collider is enabled and, when it sends a message, the message has a name (a drawn but
// disabled button sends nothing). Blank lines and text after '#' are left out. Each step and each
// tap is logged as a "Road route" line.
#include <string>
#include <vector>

namespace route
{
struct Step
{
    std::string screen;
    std::string button;        // "-": wait only; "quit": the end; "during": a stretch until screen stands
    int line = 0;              // in the route's file, for messages
    bool once = false;         // of a stretch's choice: tapped at most once in the stretch
    std::vector<Step> choices; // of a stretch: its SCREEN BUTTON lines in order
};

// The steps of the route text `text` (the file `name`, for messages); false with `error` naming
// the file, the line and what is wrong with it.
bool Parse(const std::string& text, const std::string& name, std::vector<Step>& steps, std::string& error);
// Parse on the file at `path`; a file that cannot be read is an error.
bool Read(const std::string& path, std::vector<Step>& steps, std::string& error);

// Follows `steps` from the tick `fromTick` on, looking at the screen every half second.
void Follow(std::vector<Step> steps, unsigned long fromTick);
// True once the route's first screen has stood (of a stretch: once one of its buttons is in
// sight): from then on only the route taps.
bool Started();
} // namespace route
