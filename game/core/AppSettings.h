#pragma once
// Text settings of the app's information dictionary. Kept apart from the game layer's classes:
// the platform's Foundation layer and the engine's object model both name a class Object.
#include <string>

namespace game
{
// The text setting `key`, or `builtIn` when it is absent or not a non-empty text (then logged).
std::string AppTextSetting(const char* key, const char* builtIn);
// The yes-or-no setting `key`: true only when it is the JSON value true (absent or anything else
// is false; anything but a yes-or-no value is logged).
bool AppFlagSetting(const char* key);
} // namespace game
