#include "game/core/RoadLog.h"

#include <cstdio>

#include "scripting-api/application/TimeAndRandom.h" // Time
#include "scripting-api/services/Debug.h"

namespace game
{
void RoadLine(const std::string& step, const std::string& detail)
{
    char at[32];
    std::snprintf(at, sizeof at, " at %.2f s", static_cast<double>(KestoEngine::Time::get_realtimeSinceStartup()));
    KestoEngine::Debug::Log(brask::String::New("Road " + step + ": " + detail + at));
}

void RoadEvent(const std::string& step, const std::string& detail)
{
    KestoEngine::Debug::Log(brask::String::New("Road " + step + ": " + detail));
}
} // namespace game
