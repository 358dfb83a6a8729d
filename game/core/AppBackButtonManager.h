#pragma once
// The device's back key: a stack of the objects that want it (each popup or page pushes itself
// when it opens and removes itself when it closes). The key calls "AppBackButtonClick" on the top
// object, or toggles the exit box when nothing is open. The same behaviour opens the quit boxes
// and shows the server-stop notice.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h" // the close button
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}

namespace game
{
// Least forms of the message boxes the back key uses, until the game's widgets exist: the exit
// box is shown while its object is active; the notice box records what it was opened with; the
// maintenance notice records whether it counts down to the announced maintenance end.
class MsgBoxExit : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxExit, KestoEngine::ZedaDurerurod)
public:
    bool IsShown();
    void Show(bool shown);
};

class MsgBoxYNBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxYNBehaviour, KestoEngine::ZedaDurerurod)
public:
    // Title and text keys (or a ready text), and whether its button quits the application.
    brask::Ref<brask::String> m_TitleKey;
    brask::Ref<brask::String> m_Desc;
    bool m_DescIsFullText;
    bool m_QuitsOnButton;
    int32_t m_Opens;
    // The button's action (null: none) and the close button, hidden by callers that want the one
    // button to be the only way on.
    brask::Ref<System::Action> m_OnYes;
    brask::Ref<KestoEngine::GameObject> m_CloseBtn;
    bool m_CallOnClose;
    void OpenQuit(brask::String* titleKey, brask::String* desc, bool descIsFullText);
    // Shows the box with title and text keys; yes and no keys null for the defaults.
    void Open(System::Action* onYes, brask::String* titleKey, brask::String* descKey, brask::String* yesKey,
              brask::String* noKey, bool callOnClose);
    // The same with a ready text instead of a text key.
    void OpenByFullStrDesc(System::Action* onYes, brask::String* titleKey, brask::String* desc, brask::String* yesKey,
                           brask::String* noKey, bool callOnClose);
    // The yes button: hides the box, then runs its action.
    void OnClickYes();
    bool IsShown();
};

class MaintenanceNotice : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MaintenanceNotice, KestoEngine::ZedaDurerurod)
public:
    int32_t m_Opens;
    // The maintenance end of the options when opened, and whether it lay in the future (then the
    // notice counts down to it; otherwise the back-key manager's quit box says the work is done).
    System::DateTime m_EndTime;
    bool m_CountingDown;
    void OpenMaintenanceNotice();
};

class AppBackButtonManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(AppBackButtonManager, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<brask::Object>>;

    static AppBackButtonManager* get_Instance() { return s_Instance.Get(); }
    static void ResetForTests() { s_Instance = nullptr; }

    brask::Ref<MsgBoxExit> MsgExit;
    brask::Ref<MsgBoxYNBehaviour> MsgBoxNotice;
    brask::Ref<ObjectList> AliveList;
    int32_t ListCount;
    bool Waiting;

    void Awake();
    void Start();
    void Update();
    void Initialize() {}

    // Ignored while a tutorial runs; the same object may be pushed more than once.
    void AddObject(brask::Object* obj);
    // Ignored while a tutorial runs; otherwise clears Waiting and removes the first occurrence.
    void RemoveObject(brask::Object* obj);
    void AddORRemoveByActive(bool active, brask::Object* obj);
    void ClearList();
    bool IsHaveObject(brask::Object* obj);
    bool get_Waiting() const { return Waiting; }
    void set_Waiting(bool value) { Waiting = value; }

    // The back action; ignored during tutorials, awaited replies, Waiting and the spinner.
    void ExecuteBack();
    void EscapeBtnClick() { ExecuteBack(); }

    void OpenQuitMsgBox(brask::String* descKey);
    void OpenQuitMsgBox(brask::String* titleKey, brask::String* descKey);
    void OpenQuitMsgBoxByFullStrDesc(brask::String* description);
    // Makes a new copy of the notice prefab (the resource "Prefab/MaintenanceNotice" when none is
    // given) and opens its maintenance notice.
    void ShowServerStopPopup(KestoEngine::GameObject* notice);

private:
    ObjectList* Stack();
    static inline brask::Ref<AppBackButtonManager> s_Instance;
};
} // namespace game
