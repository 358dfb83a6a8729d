#pragma once
// The device's back key: a stack of the objects that want it (each popup or page pushes itself
// when it opens and removes itself when it closes). The key calls "AppBackButtonClick" on the top
// object, or toggles the exit box when nothing is open. The same behaviour opens the quit boxes
// and shows the server-stop notice.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}

namespace game
{
// Least forms of the boxes the back key uses, until the game's notices exist: the exit box is shown
// while its object is active; the maintenance notice records whether it counts down to the
// announced maintenance end. The notice box is the message boxes' yes/no box (a layer above).
class MsgBoxExit : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxExit, KestoEngine::ZedaDurerurod)
public:
    bool IsShown();
    void Show(bool shown);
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
    // The notice instance of the yes/no box (MsgBoxYNBehaviour), which opens the quit boxes.
    brask::Ref<KestoEngine::ZedaDurerurod> MsgBoxNotice;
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

    // The quit boxes: the notice box with the title (default "game_end_exit") and a text key or a
    // ready text, its "yes" quitting the application and its close button hidden. Nothing without
    // a notice box.
    void OpenQuitMsgBox(brask::String* descKey);
    void OpenQuitMsgBox(brask::String* titleKey, brask::String* descKey);
    void OpenQuitMsgBoxByFullStrDesc(brask::String* description);
    // Makes a new copy of the notice prefab (the resource "Prefab/MaintenanceNotice" when none is
    // given) and opens its maintenance notice.
    void ShowServerStopPopup(KestoEngine::GameObject* notice);

    // How the quit box opens on the notice box: the yes/no box's class installs it when it
    // registers with the runtime, so every notice box that can exist has it.
    using QuitBoxOpener = void (*)(KestoEngine::ZedaDurerurod* notice, brask::String* titleKey, brask::String* desc,
                                   bool descIsText);
    static void SetQuitBoxOpener(QuitBoxOpener opener) { s_QuitBoxOpener = opener; }
    static bool QuitBoxOpenerInstalled() { return s_QuitBoxOpener != nullptr; }

private:
    ObjectList* Stack();
    void OpenQuit(brask::String* titleKey, brask::String* desc, bool descIsText);
    static inline QuitBoxOpener s_QuitBoxOpener = nullptr;
    static inline brask::StaticRef<AppBackButtonManager> s_Instance;
};
} // namespace game
