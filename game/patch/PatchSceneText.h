#pragma once
// Small helpers the patch scene's files share: texts between the runtime and C++, text keys, log
// lines and the text of a finished download.
#include <string>

#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class WWW;
}

namespace game::patchtext
{
brask::String* Str(const std::string& text);
std::string Text(brask::String* text);
// The text of a key through the design data's text table.
brask::String* Key(const char* key);
void Log(const std::string& line);
// The body of a finished download as text, the download released either way. On an error the
// error text is logged and false returned.
bool TakeDownloadText(KestoEngine::WWW* www, std::string& text);
} // namespace game::patchtext
