#pragma once
// What every message box does the same way: its standard sounds, its back-key registration and
// its text keys. Each box calls these from its own handlers.
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Component;
}

namespace zunda
{
class UILabel;
}

namespace game::boxes
{
constexpr const char* c_SndOpen = "snd_button_open1";
constexpr const char* c_SndConfirm = "snd_button_confirm";
constexpr const char* c_SndCancel = "snd_button_cancel";

// Plays an effect once through the sound manager (nothing without one).
void PlaySound(const char* name);
// Registers with, or unregisters from, the back-button manager (nothing without one).
void RegisterBackKey(brask::Object* box);
void UnregisterBackKey(brask::Object* box);
// Activates or deactivates the box's game object.
void SetShown(KestoEngine::Component* box, bool shown);
bool IsShown(KestoEngine::Component* box);
// The text of a key (the key itself when the table has none).
brask::String* Text(brask::String* key);
// Sets a label's text; a missing label is skipped.
void SetLabel(zunda::UILabel* label, brask::String* text);
// Runs an action if there is one.
void Run(System::Action* action);
} // namespace game::boxes
