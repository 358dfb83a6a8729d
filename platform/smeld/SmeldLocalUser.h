#pragma once
// The member a login page reported: uid, the device id the platform gave with the login, the
// session key and how the member logged in.
#include <memory>
#include <optional>
#include <string>

#include "platform/smeld/SmeldUser.h"
#include "stand-ins/uikit/Foundation.h" // NSDictionary

inline constexpr const char* kSmeldLocalUserUid = "uid";
inline constexpr const char* kSmeldLocalUserDid = "did";
inline constexpr const char* kSmeldLocalUserSessionKey = "sessionkey";
inline constexpr const char* kSmeldLocalUserAuthBy = "auth_by";

class SmeldLocalUser : public SmeldUser
{
public:
    // Null when "uid", "did" or "sessionkey" is absent; the values are taken as they are.
    static std::shared_ptr<SmeldLocalUser> localUserWithDictionary(const NSDictionary& dictionary);

    const std::string& did() const { return m_Did; }
    void setDid(std::string did) { m_Did = std::move(did); }
    const std::string& sessionKey() const { return m_SessionKey; }
    void setSessionKey(std::string key) { m_SessionKey = std::move(key); }
    const std::optional<std::string>& authBy() const { return m_AuthBy; }
    void setAuthBy(std::optional<std::string> authBy) { m_AuthBy = std::move(authBy); }

private:
    std::string m_Did;
    std::string m_SessionKey;
    std::optional<std::string> m_AuthBy;
};
