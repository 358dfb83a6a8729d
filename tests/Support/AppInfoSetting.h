#pragma once
// Text settings of the app's information dictionary for tests, as the app's "Info.json" would hold
// them (such as "UpdateURL", the content server's base address the game builds its addresses
// from). Neutral header: neither the shell's nor the engine's headers.
#include <string>

namespace testsupport
{
// Sets the text setting `key`; an empty `value` removes it (the built-in value applies again).
void SetAppInfoText(const std::string& key, const std::string& value);
} // namespace testsupport
