#include "game/core/RoadLog.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "scripting-api/application/TimeAndRandom.h" // Time
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
// A line is put together in one kept buffer: once it has grown to the longest line, a goal in the
// middle of a match makes no heap string for its line.
void LogRoad(std::string_view step, std::string_view detail, std::string_view tail)
{
    static thread_local std::string line;
    line.assign("Road ").append(step).append(": ").append(detail).append(tail);
    KestoEngine::Debug::Log(brask::String::New(std::string_view(line)));
}
} // namespace

void RoadLine(std::string_view step, std::string_view detail)
{
    char at[32];
    const int n =
        std::snprintf(at, sizeof at, " at %.2f s", static_cast<double>(KestoEngine::Time::get_realtimeSinceStartup()));
    LogRoad(step, detail, std::string_view(at, n > 0 ? std::min(static_cast<size_t>(n), sizeof at - 1) : 0));
}

void RoadEvent(std::string_view step, std::string_view detail)
{
    LogRoad(step, detail, {});
}
} // namespace game
