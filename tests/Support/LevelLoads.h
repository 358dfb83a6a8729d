#pragma once
// The level loads that scripts ask of the engine (Application.LoadLevel and its kin), recorded
// instead of carried out: the level's name and whether it joins the current scene. Install the
// recorder before the test program's first level load: the script side keeps the body it
// resolves first. The engine answers a load with its operation, or null for a level the build does
// not hold: the recorder answers null for the names in UnloadableLevels() and, for the rest, a
// placeholder object that only says the load started (no caller may use it as an operation).
#include <set>
#include <string>
#include <vector>

#include "scripting-api/bindings/InternalCalls.h"
#include "stand-ins/brask/Brask.h"

namespace testsupport
{
struct LevelLoad
{
    std::string name;
    bool additive;
    bool operator==(const LevelLoad&) const = default;
};

inline std::vector<LevelLoad>& LevelLoads()
{
    static std::vector<LevelLoad> loads;
    return loads;
}

// The level names the recorded engine cannot load (the test's to fill and clear).
inline std::set<std::string>& UnloadableLevels()
{
    static std::set<std::string> names;
    return names;
}

inline std::vector<std::string> LevelLoadNames()
{
    std::vector<std::string> names;
    for (const LevelLoad& load : LevelLoads())
        names.push_back(load.name);
    return names;
}

inline BraskObject* RecordLevelLoad(BraskString* name, int32_t /*index*/, bool additive, bool /*nextFrame*/)
{
    const std::string level = reinterpret_cast<brask::String*>(name)->ToUTF8();
    LevelLoads().push_back({level, additive});
    if (UnloadableLevels().count(level) != 0)
        return nullptr;
    return reinterpret_cast<BraskObject*>(name);
}

inline void RecordLevelLoads()
{
    InternalCalls::Add("KestoEngine.Application::LoadLevelAsync", reinterpret_cast<const void*>(&RecordLevelLoad));
}
} // namespace testsupport
