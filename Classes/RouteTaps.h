#pragma once
// The player's route: a small script of screen names and button names that a headless run follows
// as a person would, one tap every half second through the shell's touch input. A line is
//   SCREEN BUTTON   once an active object named SCREEN stands, and under it an active object named
//                   BUTTON with an enabled collider has stood half a second, one tap at the middle
//                   of that collider as its screen's camera sees it
//   SCREEN -        the route waits until SCREEN stands
//   SCREEN quit     once SCREEN stands, the app ends (the run's end: the player's exit code 0)
//   type TEXT       once a text field has the keyboard (the route has tapped the field), TEXT (the
//                   rest of the line, its spaces inside kept) goes to it one character a tick
//                   through the keyboard, and half a second after the last one the keyboard's
//                   Done is tapped, as a person types and confirms (the text goes after what the
//                   field holds); the route goes on once Done is tapped
//   during SCREEN   a stretch of taps that lasts until SCREEN stands: each of the lines up to
//   ...             "end" (SCREEN BUTTON lines) is a choice, and each look taps the first of them
//   end             whose button stands, once it has stood half a second (a match played by hand:
//                   whichever of its commands is offered); a choice SCREEN BUTTON once is tapped at
//                   most once in its stretch (a way through screens whose buttons stay while the
//                   next screen comes in, with other taps between them)
//   shot NAME SCREEN  once an active object named SCREEN has stood (at two looks) and then no tween
//                   of the scene has moved for ten ticks (those played once and past their delay),
//                   no number counted up or down and no bar slid to its goal (at most 3 s, then
//                   what still moves is logged), the next whole frame
//                   is drawn and written as
//                   NN-NAME.png into the screen folder (SetScreenFolder; NN the shot's number among
//                   the route's shots, from 01, so a picture not taken leaves its number free), and
//                   the legibility check (tools/screencheck) runs over the scene as that frame drew
//                   it: one "finding" line for each thing it finds, naming the screen, the object's
//                   path and the rule. NAME is lower-case letters, digits and '-', each once a route
//   until SCREEN OBJECT N   the steps from here to "again" repeated until, once SCREEN has stood
//   ...             (at two looks), an active object named OBJECT stands under it (a lobby control
//   again           unlocked by the level the rounds' matches bring): then the route goes on after
//                   "again"; at most N rounds (1 to 99), after which the section is given up, its
//                   OBJECT named as not reached. No shot, section, quit or repeat inside the rounds
//   section NAME    the start of a section: a part of the route that begins where any part may
//                   leave the player (the lobby). Inside a section, once the route has started
//                   (Started), a step that has waited 45 s (its screen never stood, its button
//                   never came, no choice of its stretch for that long) is logged as not reached
//                   with the shots passed over, and the route goes on with the next section; the
//                   player then ends with exit code 1 (Failed). A route of sections ends the run
//                   after its last step, as a quit does
// BUTTON names the object tapped: its own collider, or the first one under it. A button counts
// where a touch reaches it (no other piece, and no platform view such as a web page, over it there)
// once its collider is enabled and, when it sends a message, the message has a name (a drawn but
// disabled button sends nothing). Blank lines and text after '#' are left out. Each step and each
// tap is logged as a "Road route" line.
#include <functional>
#include <string>
#include <vector>

namespace route
{
struct Step
{
    std::string screen;
    std::string button;        // "-": wait only; "quit": the end; "during": a stretch until screen stands;
                               // "type": the text `screen` typed into the field with the keyboard;
                               // "shot": a picture of `screen`; "section": the section `screen` begins;
                               // "until" and "again": the first and last step of a repeat
    int line = 0;              // in the route's file, for messages
    bool once = false;         // of a stretch's choice: tapped at most once in the stretch
    std::vector<Step> choices; // of a stretch: its SCREEN BUTTON lines in order
    std::string shot;          // of a shot: its name, and its number among the route's shots (from 1)
    int number = 0;
    std::string object; // of an until: the object whose standing ends the rounds, and their bound
    int most = 0;
    size_t partner = 0; // of an until, the index of its again; of an again, that of its until
};

// The steps of the route text `text` (the file `name`, for messages); false with `error` naming
// the file, the line and what is wrong with it.
bool Parse(const std::string& text, const std::string& name, std::vector<Step>& steps, std::string& error);
// Parse on the file at `path`; a file that cannot be read is an error.
bool Read(const std::string& path, std::vector<Step>& steps, std::string& error);

// Follows `steps` from the tick `fromTick` on, looking at the screen every half second.
void Follow(std::vector<Step> steps, unsigned long fromTick);
// Types `text` into the editor that has the keyboard, one character (UTF-8 sequence) a tick as a
// person types, then taps the keyboard's Done once the text has stood half a second and calls
// `done`; while no editor has the keyboard, tries again on the next tick, as a person waits for
// the keyboard to come up.
void TypeThenDone(const std::string& text, std::function<void()> done = {});
// True when the route followed types text itself (it has a type step): the start-up's own typing
// (the nickname box's) then leaves the keyboard to it once the route has started.
bool TypesItself();
// The folder the shots' pictures go to (made when missing); none (the default): the shots only check.
void SetScreenFolder(const std::string& folder);
// A shot's file name: "NN-NAME.png", NN its number with at least two digits.
std::string ShotFileName(const Step& shot);
// True once a section of the route was given up (a step not reached in its time).
bool Failed();
// True once the route's first screen has stood (of a stretch: once one of its buttons is in
// sight): from then on only the route taps. Asked between the route's looks, it looks itself, so a
// screen that came since the last look stops the start-up's taps at once.
bool Started();
} // namespace route
