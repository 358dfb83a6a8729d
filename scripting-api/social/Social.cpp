/*
 * Gives scripts static entry points to the social service and forwards each call to one shared
 * platform object. Every call reaches it through get_Active and ActivePlatform::get_Instance,
 * which creates the platform when _active is empty. No set-up call is therefore needed first, and
 * whichever entry point is used first triggers the creation.
 */
#include "scripting-api/social/Social.h"

#include "scripting-api/social/GameCenterPlatform.h"

namespace KestoEngine
{
namespace
{
constexpr uint32_t kStatic = BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC;
// The runtime's private member access.
constexpr uint32_t kPrivate = 0x0001;
// A static reference as the runtime sees the field: a plain reference.
template <class T> brask::Ref<T>* AsRef(brask::StaticRef<T>& reference)
{
    // Hands out the address of the static itself, so the registered field and get_Instance work on
    // the same variable.
    return &reference;
}
} // namespace

namespace SocialPlatforms
{
brask::StaticRef<ISocialPlatform> ActivePlatform::_active;

ISocialPlatform* ActivePlatform::get_Instance()
{
    // Later calls skip the selection and return the same object, so whatever state the platform
    // holds carries over between calls.
    if (_active.Get() == nullptr)
        _active = SelectSocialPlatform();
    return _active.Get();
}

ISocialPlatform* ActivePlatform::SelectSocialPlatform()
{
    // The one place here that names a concrete platform class; the callers see only
    // ISocialPlatform.
    return GameCenter::GameCenterPlatform::New();
}

void ActivePlatform::ResetForTests()
{
    // Clears only this reference. The next get_Instance selects again, while a pointer fetched
    // earlier still refers to the old platform.
    _active = nullptr;
}

void ActivePlatform::Register(brask::ClassBuilder<ActivePlatform>& c)
{
    c.Name("KestoEngine.SocialPlatforms", "ActivePlatform", brask::kEngineImage)
        .Flags(BRASK_CLASS_ABSTRACT | BRASK_CLASS_SEALED)
        .StaticField("_active", AsRef(ActivePlatform::_active), BRASK_FIELD_PRIVATE)
        .Method("get_Instance", &ActivePlatform::get_Instance, kStatic)
        .Method("SelectSocialPlatform", &ActivePlatform::SelectSocialPlatform, kPrivate);
}
} // namespace SocialPlatforms

SocialPlatforms::ISocialPlatform* Social::get_Active()
{
    return SocialPlatforms::ActivePlatform::get_Instance();
}

SocialPlatforms::ILocalUser* Social::get_localUser()
{
    // The temporary Ref lives until the end of the full expression, and so through the whole
    // forwarded call.
    return brask::Ref<SocialPlatforms::ISocialPlatform>(get_Active())->get_localUser();
}

void Social::ReportProgress(brask::String* achievementID, double progress, BoolAction* callback)
{
    brask::Ref<SocialPlatforms::ISocialPlatform>(get_Active())->ReportProgress(achievementID, progress, callback);
}

void Social::ReportScore(int64_t score, brask::String* board, BoolAction* callback)
{
    // The value comes before the board here, whereas ReportProgress takes the identifier first.
    brask::Ref<SocialPlatforms::ISocialPlatform>(get_Active())->ReportScore(score, board, callback);
}

void Social::Register(brask::ClassBuilder<Social>& c)
{
    // Abstract and sealed together are how the runtime marks a static class: scripts can neither
    // create nor derive from it.
    c.Name("KestoEngine", "Social", brask::kEngineImage)
        .Flags(BRASK_CLASS_ABSTRACT | BRASK_CLASS_SEALED)
        .Method("get_Active", &Social::get_Active, kStatic)
        .Method("get_localUser", &Social::get_localUser, kStatic)
        .Method("ReportProgress", &Social::ReportProgress, kStatic)
        .Method("ReportScore", &Social::ReportScore, kStatic);
}
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterSocialClasses()
{
    brask::ClassOf<SocialPlatforms::ActivePlatform>();
    brask::ClassOf<Social>();
}
} // namespace KestoEngine
