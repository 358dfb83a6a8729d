#include "platform/smeld/SmeldVersion.h"

#include "platform/smeld/Smeld.h"
#include "stand-ins/uikit/ObjCRuntime.h"

namespace
{
std::string VersionOf(Class*)
{
    return SmeldVersion::getVersion();
}
} // namespace

std::string SmeldVersion::getVersion()
{
    return Smeld::getSDKVersion();
}

void SmeldVersion::registerRuntimeClass()
{
    static const bool registered = [] {
        Class* cls = Class::registerClass("SmeldVersion", objc::Object::StaticClass());
        cls->addClassMethod("getVersion", &VersionOf);
        return true;
    }();
    (void)registered;
}
