#pragma once
// What the bridge's two halves share: the resolved GameKit classes, the script domain threads
// attach to, the platform log and the photo conversion.
#include <memory>
#include <string>

#include "External/GameKit/GameCenter.h"
#include "stand-ins/gamekit/GameKit.h"

namespace GameCenter
{
struct GameKitClasses
{
    bool looked = false;
    Class* leaderboardViewController = nullptr;
    Class* score = nullptr;
    Class* achievement = nullptr;
    Class* achievementDescription = nullptr;
    Class* leaderboard = nullptr;
    Class* player = nullptr;
    Class* achievementViewController = nullptr;
    Class* localPlayer = nullptr;
};
GameKitClasses& Classes();
// Whether the class is resolved, looking the classes up first while they were never looked up.
bool Resolved(Class* GameKitClasses::*which);

ScriptingDomain* CurrentDomain();
// A line of the platform's log.
void Log(const std::string& line);
// The error's description as the log prints it.
std::string ErrorText(const NSErrorPtr& error);
// A photo completion's image: the empty image after an error without a photo, else the photo.
ScriptingObject* PhotoResult(const UIImagePtr& photo, const NSErrorPtr& error);
void ResetAchievementsForTests();

// Numeric comparison of dotted versions ("4.1" < "4.10" < "5"); missing parts count as 0.
inline int CompareVersions(const std::string& a, const std::string& b)
{
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size())
    {
        long x = 0, y = 0;
        while (i < a.size() && a[i] != '.')
            x = x * 10 + (a[i] >= '0' && a[i] <= '9' ? a[i] - '0' : 0), ++i;
        while (j < b.size() && b[j] != '.')
            y = y * 10 + (b[j] >= '0' && b[j] <= '9' ? b[j] - '0' : 0), ++j;
        if (x != y)
            return x < y ? -1 : 1;
        ++i, ++j;
    }
    return 0;
}
} // namespace GameCenter
