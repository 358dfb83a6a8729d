#include "platform/smeld/SmeldLocalUser.h"

#include "stand-ins/uikit/JSONSerialization.h" // NSDescription

std::shared_ptr<SmeldLocalUser> SmeldLocalUser::localUserWithDictionary(const NSDictionary& d)
{
    const auto uid = d.find(kSmeldLocalUserUid), did = d.find(kSmeldLocalUserDid),
               key = d.find(kSmeldLocalUserSessionKey);
    if (uid == d.end() || did == d.end() || key == d.end())
        return nullptr;
    auto user = std::make_shared<SmeldLocalUser>();
    user->setUid(NSDescription(uid->second));
    user->setDid(NSDescription(did->second));
    user->setSessionKey(NSDescription(key->second));
    const auto by = d.find(kSmeldLocalUserAuthBy);
    if (by != d.end())
        user->setAuthBy(NSDescription(by->second));
    return user;
}
