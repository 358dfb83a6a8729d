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
class AppBackButtonManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(AppBackButtonManager, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<brask::Object>>;

    static AppBackButtonManager* get_Instance() { return s_Instance.Get(); }
    static void ResetForTests() { s_Instance = nullptr; }

    // The exit box (MsgBoxExit), shown while its object is active; the notice instance of the
    // yes/no box (MsgBoxYNBehaviour), which opens the quit boxes. Both are message boxes, a layer
    // above.
    brask::Ref<KestoEngine::ZedaDurerurod> MsgExit;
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
    // given) and opens its maintenance notice (MaintenanceNotice, a message box).
    void ShowServerStopPopup(KestoEngine::GameObject* notice);

    // How the quit box opens on the notice box: the yes/no box's class installs it when it
    // registers with the runtime, so every notice box that can exist has it.
    using QuitBoxOpener = void (*)(KestoEngine::ZedaDurerurod* notice, brask::String* titleKey, brask::String* desc,
                                   bool descIsText);
    static void SetQuitBoxOpener(QuitBoxOpener opener) { s_QuitBoxOpener = opener; }
    static bool QuitBoxOpenerInstalled() { return s_QuitBoxOpener != nullptr; }
    // How the server-stop notice opens on its copy: installed the same way by the notice's class.
    // A copy without the notice is left as it is.
    using MaintenanceNoticeOpener = void (*)(KestoEngine::GameObject* copy);
    static void SetMaintenanceNoticeOpener(MaintenanceNoticeOpener opener) { s_MaintenanceNoticeOpener = opener; }

private:
    ObjectList* Stack();
    bool ExitShown();
    void ShowExit(bool shown);
    void OpenQuit(brask::String* titleKey, brask::String* desc, bool descIsText);
    static inline QuitBoxOpener s_QuitBoxOpener = nullptr;
    static inline MaintenanceNoticeOpener s_MaintenanceNoticeOpener = nullptr;
    static inline brask::StaticRef<AppBackButtonManager> s_Instance;
};
} // namespace game
