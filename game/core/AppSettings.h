#pragma once
// Text settings of the app's information dictionary. Kept apart from the game layer's classes:
// the platform's Foundation layer and the engine's object model both name a class Object.
#include <string>

namespace game
{
// The text setting `key`, or `builtIn` when it is absent or not a non-empty text (then logged).
std::string AppTextSetting(const char* key, const char* builtIn);
} // namespace game
