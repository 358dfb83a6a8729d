#include "scripting-api/social/ScriptSocialClasses.h"

// Each source file of the library lists its own classes at its end.
namespace KestoEngine::SocialPlatforms::GameCenter
{
void RegisterGameCenterPlatformClasses();
void RegisterGameCenterRecordsClasses();
} // namespace KestoEngine::SocialPlatforms::GameCenter
namespace KestoEngine
{
void RegisterSocialClasses();
} // namespace KestoEngine
namespace KestoEngine::SocialPlatforms
{
void RegisterSocialPlatformsClasses();
void RegisterSocialRecordsClasses();
} // namespace KestoEngine::SocialPlatforms

void KestoEngine::RegisterScriptSocialClasses()
{
    ::KestoEngine::SocialPlatforms::GameCenter::RegisterGameCenterPlatformClasses();
    ::KestoEngine::SocialPlatforms::GameCenter::RegisterGameCenterRecordsClasses();
    ::KestoEngine::RegisterSocialClasses();
    ::KestoEngine::SocialPlatforms::RegisterSocialPlatformsClasses();
    ::KestoEngine::SocialPlatforms::RegisterSocialRecordsClasses();
}
