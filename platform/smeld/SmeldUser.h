#pragma once
// A platform member: the user id.
#include <string>

class SmeldUser
{
public:
    virtual ~SmeldUser() = default;
    const std::string& uid() const { return m_Uid; }
    void setUid(std::string uid) { m_Uid = std::move(uid); }

private:
    std::string m_Uid;
};
