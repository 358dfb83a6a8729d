#include "Runtime/Export/UserAuthorizationManager.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/AsyncOperation.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/MonoScript.h"

namespace
{
const int kScriptComponentClassID = 114;
const uint32_t kAllModes = 3; // web cam and microphone
const char* const kDialogScriptName = "UserAuthorizationDialog";
} // namespace

UserAuthorizationManager::UserAuthorizationManager()
    : m_AuthorizedModes(kAllModes), m_RequestedModes(0), m_WaitingOperation(nullptr)
{
}

UserAuthorizationManager& GetUserAuthorizationManager()
{
    static UserAuthorizationManager gUserAuthorizationManager;
    return gUserAuthorizationManager;
}

void UserAuthorizationManager::SetRequest(uint32_t modes, AsyncOperation* waiting)
{
    m_RequestedModes = modes;
    if (waiting != nullptr)
        waiting->Retain();
    if (m_WaitingOperation != nullptr)
        m_WaitingOperation->Release();
    m_WaitingOperation = waiting;
}

void UserAuthorizationManager::ReplyToUserAuthorizationRequest(bool granted, bool)
{
    if (granted)
        m_AuthorizedModes |= m_RequestedModes;
    m_RequestedModes = 0;
    if (m_WaitingOperation != nullptr)
    {
        AsyncOperation* waiting = m_WaitingOperation;
        m_WaitingOperation = nullptr;
        waiting->InvokeCoroutine();
        waiting->Release();
    }
}

Component* UserAuthorizationManager::GetAuthorizationDialog()
{
    if (m_RequestedModes == 0)
    {
        if (GameObject* dialog = m_Dialog.Resolve())
            DestroyObjectHighLevel(dialog);
        m_Dialog = PPtr<GameObject>();
        return nullptr;
    }
    GameObject* dialog = m_Dialog.Resolve();
    if (dialog == nullptr)
    {
        dialog =
            &CreateGameObjectWithHideFlags("UserAuthorizationDialog", true, kHideInHierarchy, "Transform", nullptr);
        m_Dialog = dialog;
        // The dialog's behaviour is the engine's built-in script of that name.
        MonoScript* script = GetBuiltinResourceManager().GetResource<MonoScript>(kDialogScriptName);
        if (script != nullptr && script->GetClass() != nullptr)
            AddComponent(*dialog, kScriptComponentClassID, script->GetClass());
    }
    return dialog->QueryComponentExactTypeImplementation(kScriptComponentClassID);
}
