#pragma once
// Which of the user-authorized services (1 web cam, 2 microphone) the player may use, and the
// dialog object that asks the user while a request waits for an answer.
#include <cstdint>

#include "Runtime/BaseClasses/BaseObject.h"

class AsyncOperation;
class GameObject;
class Component;

class UserAuthorizationManager
{
public:
    UserAuthorizationManager();

    // Grants the requested modes when granted; clears the request and resumes whoever waits on it.
    void ReplyToUserAuthorizationRequest(bool granted, bool remember);
    // With no request pending, destroys the dialog object and answers null; otherwise makes the
    // dialog object when missing and answers its script component (null when it has none).
    Component* GetAuthorizationDialog();

    uint32_t GetAuthorizedModes() const { return m_AuthorizedModes; }
    uint32_t GetRequestedModes() const { return m_RequestedModes; }
    // For the script side: records a request and the operation that waits for its answer
    // (retained until the reply).
    void SetRequest(uint32_t modes, AsyncOperation* waiting);
    int GetDialogInstanceID() const { return m_Dialog.GetInstanceID(); }

private:
    uint32_t m_AuthorizedModes;
    uint32_t m_RequestedModes;
    AsyncOperation* m_WaitingOperation;
    PPtr<GameObject> m_Dialog;
};

UserAuthorizationManager& GetUserAuthorizationManager();
