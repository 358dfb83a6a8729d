#pragma once
// KestoEngine.Social, the scripts' one front to the social service, and
// KestoEngine.SocialPlatforms.ActivePlatform, which picks the platform behind it once: on this
// device always the Game Center platform. The front checks nothing and has no setter for the
// platform; null arguments go on to the platform unchanged.
#include <cstdint>

#include "scripting-api/social/SocialRecords.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
// The callbacks of sign-ins and reports.
using BoolAction = SocialPlatforms::BoolCallback;

namespace SocialPlatforms
{
class ActivePlatform : public brask::Object
{
    BRASK_CLASS(ActivePlatform, brask::Object)
public:
    // The platform in use: null until first asked for, then kept for the life of the process.
    static brask::StaticRef<ISocialPlatform> _active;
    static ISocialPlatform* get_Instance();
    // Forgets the platform (tests start from none).
    static void ResetForTests();

private:
    static ISocialPlatform* SelectSocialPlatform();
};
} // namespace SocialPlatforms

class Social : public brask::Object
{
    BRASK_CLASS(Social, brask::Object)
public:
    static SocialPlatforms::ISocialPlatform* get_Active();
    static SocialPlatforms::ILocalUser* get_localUser();
    // Progress in percent (100 completes the achievement).
    static void ReportProgress(brask::String* achievementID, double progress, BoolAction* callback);
    static void ReportScore(int64_t score, brask::String* board, BoolAction* callback);
};
} // namespace KestoEngine
