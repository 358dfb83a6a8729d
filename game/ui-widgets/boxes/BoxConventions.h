#pragma once
// What every message box does the same way: its standard sounds, its back-key registration and
// its text keys. Each box calls these from its own handlers.
#include <cstddef>
#include <string>

#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Component;
class Transform;
} // namespace KestoEngine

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
// The text of `key` formatted with one value in its "{0}".
brask::String* TextWith(const char* key, int64_t value);
// A date as "yyyy.MM.dd".
brask::String* DateText(System::DateTime date);
// The writing boxes' counter: "[FFFFFF]{length}[-]/{limit}", the first number drawn white.
brask::String* CharCountText(int32_t length, int32_t limit);
// The UTF-8 bytes of a text for a request field of `capacity` bytes. A longer text is refused
// (logged, naming `field`): the box then sends nothing and keeps the text.
bool FieldBytes(brask::String* text, size_t capacity, const char* field, std::string& out);
// Hides every child of `parent` and shows the one named `name` (none when no child has the name).
void ShowOnlyChild(KestoEngine::Transform* parent, const std::string& name);
// Sets a label's text; a missing label is skipped.
void SetLabel(zunda::UILabel* label, brask::String* text);
// The notice box with the title and text keys; nothing without the box.
void Notice(const char* title, const char* text);
// An action calling the parameterless method `method` of `target` (of class `klass`; a null target
// for a static method).
System::Action* ActionOf(brask::Object* target, BraskClass* klass, const char* method);
// Runs an action if there is one.
void Run(System::Action* action);
} // namespace game::boxes
