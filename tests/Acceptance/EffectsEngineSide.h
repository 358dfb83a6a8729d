#pragma once
// The engine side of the effects acceptance: in the running player on the game's build, the label
// scene of the label acceptance (a pixel camera of its own layer, a root, a panel and a label), a
// behaviour counting the player's fixed steps, and the effects the screens add by class name put on
// the label, the panel or the root. Neutral header.
#include <cstdint>
#include <string>
#include <vector>

namespace effectsaccept
{
// A pixel counts as ink when its red channel (white text on black) reaches this.
constexpr int kInk = 64;

// Builds the scene with the label showing `text`; false, with the reason in `error`.
bool BuildScene(const std::string& text, std::string& error);
void RemoveScene();
// The player's fixed step and the fixed steps run since the scene was built.
float FixedStep();
int FixedSteps();
// The label's text; whether its ink lies in its glyph quads in the last presented frame (some ink
// in the quads, none outside them); the ink pixels of the frame.
std::string LabelText();
bool InkInGlyphs(std::string& why);
int InkPixels();
// The last presented frame's pixels.
std::vector<uint8_t> FrameCopy();
// How often the end action given to the effect ran.
int EndCalls();

// "CIncreaseNum" added by name to the label, counting 0 to 100 in 1 s with the prefix "x".
bool StartCounter(std::string& error);
// "CCameraShakeLocal" added by name to the root, shaking with the critical strength (the engine's
// random stream seeded with `seed`).
bool StartShake(int seed, std::string& error);
float RootLocalZ();
// "CPanelSwitchOnOffAlpha" added by name to the panel: no delay, 6 flips, 5 s, a flip every 0.08 s.
bool StartPanelBlink(std::string& error);
// The classes the game adds by name (its start-up's list) that, added by name to an inactive
// object, give no component of that class.
std::vector<std::string> NamesNotResolved();
// Whether the effect added last is still on its object.
bool EffectAlive();
} // namespace effectsaccept
