#pragma once
// The value names of the options manager's servers and languages, which also form text keys
// ("option_server_live_ko", "option_lang_en"). Defined with the options manager.
#include "game/core/OptionManager.h" // eServer, eLanguage

namespace game
{
// Null for a value outside the enumeration.
const char* ServerName(eServer server);
const char* LanguageName(eLanguage language);
} // namespace game
