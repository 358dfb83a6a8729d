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
// One step of the start-up road in the log: "Road <step>: <detail> at <t> s", t the player's time
// since start-up, so a run's log reads as the road with its sizes and times.
void Road(const std::string& step, const std::string& detail);
// The road's line of the design-data tables: how many of them the table manager holds.
void RoadTablesLoaded();
// The body of a finished download as text, the download released either way. On an error the
// error text is logged and false returned.
bool TakeDownloadText(KestoEngine::WWW* www, std::string& text);
} // namespace game::patchtext
