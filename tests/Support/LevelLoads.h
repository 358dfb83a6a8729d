#pragma once
// The level loads that scripts ask of the engine (Application.LoadLevel and its kin), recorded
// instead of carried out: the level's name and whether it joins the current scene. Install the
// recorder before the test program's first level load: the script side keeps the body it
// resolves first.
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

inline std::vector<std::string> LevelLoadNames()
{
    std::vector<std::string> names;
    for (const LevelLoad& load : LevelLoads())
        names.push_back(load.name);
    return names;
}

inline BraskObject* RecordLevelLoad(BraskString* name, int32_t /*index*/, bool additive, bool /*nextFrame*/)
{
    LevelLoads().push_back({reinterpret_cast<brask::String*>(name)->ToUTF8(), additive});
    return nullptr;
}

inline void RecordLevelLoads()
{
    InternalCalls::Add("KestoEngine.Application::LoadLevelAsync", reinterpret_cast<const void*>(&RecordLevelLoad));
}
} // namespace testsupport
