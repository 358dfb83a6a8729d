#pragma once
// The kind of asset an animator controller can play, with the list of the objects that use it.
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Misc/UserList.h"

class MessageIdentifier;

class Motion : public NamedObject
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Motion, NamedObject)

public:
    Motion(MemLabelId label, ObjectCreationMode mode);

    // Links other with this motion's users, so that the motion can message its owner and either
    // side can break the link.
    virtual void AddUser(UserList& other) { m_UserList.AddUser(other); }
    // Sends the message to every user.
    void NotifyObjectUsers(const MessageIdentifier& message) { m_UserList.SendMessage(message); }

    UserList& GetUserList() { return m_UserList; }

private:
    UserList m_UserList;
};
