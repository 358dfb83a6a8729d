/*
 * Keeps a stack of objects that want the back key and sends each accepted key press to the one
 * added last, or toggles the exit box when the stack is empty. Adding and removing objects change
 * the stack, and ExecuteBack reads it and calls the top object's handler by name through the
 * runtime. Waiting links the two sides: ExecuteBack sets it before the call, and RemoveObject
 * clears it once the object closes. Quit boxes and the maintenance notice open through static
 * function pointers, which must be installed first or those calls open nothing.
 */
#include "game/core/AppBackButtonManager.h"

#include <string>

#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/core/SubScenes.h"
#include "game/core/TutorialService.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
constexpr const char* kQuitTitle = "game_end_exit";
// Looked up by name with zero parameters, so an object on the stack must expose its handler to the
// runtime under exactly this name.
constexpr const char* kHandlerName = "AppBackButtonClick";
constexpr const char* kMaintenanceNoticeResource = "Prefab/MaintenanceNotice";
} // namespace

bool AppBackButtonManager::ExitShown()
{
    return MsgExit != nullptr && brask::Ref<KestoEngine::GameObject>(MsgExit->get_gameObject())->get_activeSelf();
}

void AppBackButtonManager::ShowExit(bool shown)
{
    if (MsgExit != nullptr)
        brask::Ref<KestoEngine::GameObject>(MsgExit->get_gameObject())->SetActive(shown);
}

void AppBackButtonManager::Awake()
{
    s_Instance = this;
    // The object outlives scene loads, so the stack and Waiting carry over from one scene to the
    // next.
    KestoEngine::Object::DontDestroyOnLoad(reinterpret_cast<KestoEngine::Object*>(get_gameObject()));
}

void AppBackButtonManager::Start()
{
    Waiting = false;
    ShowExit(false);
}

void AppBackButtonManager::Update()
{
    // The count follows the stack: until a push, a removal or a clear puts the manager back into
    // the update pass (later in the pass under way when one runs), it has nothing to do.
    ListCount = Stack()->get_Count();
    SetUpdateIdle(true);
}

// Creates the list on first use, so callers may push or query before Awake or Start has run and
// never get null.
AppBackButtonManager::ObjectList* AppBackButtonManager::Stack()
{
    if (AliveList.Get() == nullptr)
        AliveList = ObjectList::New();
    return AliveList.Get();
}

void AppBackButtonManager::AddObject(brask::Object* obj)
{
    if (TutorialService::Current().IsProgressTutorial())
        return;
    Stack()->Add(obj);
    SetUpdateIdle(false);
}

void AppBackButtonManager::RemoveObject(brask::Object* obj)
{
    if (TutorialService::Current().IsProgressTutorial())
        return;
    // Cleared before the search, so the key is released even when obj is not on the stack.
    Waiting = false;
    ObjectList* stack = Stack();
    // Compares by identity from the bottom up. With [A, B, A], removing A leaves [B, A], so A is
    // still on top.
    for (int32_t i = 0; i < stack->get_Count(); ++i)
        if (stack->get_Item(i).Get() == obj)
        {
            stack->RemoveAt(i);
            SetUpdateIdle(false);
            return;
        }
}

void AppBackButtonManager::AddORRemoveByActive(bool active, brask::Object* obj)
{
    if (active)
        AddObject(obj);
    else
        RemoveObject(obj);
}

// Leaves Waiting alone; if the stack is still empty at the next accepted key press, ExecuteBack
// resets it.
void AppBackButtonManager::ClearList()
{
    Stack()->Clear();
    SetUpdateIdle(false);
}

bool AppBackButtonManager::IsHaveObject(brask::Object* obj)
{
    ObjectList* stack = Stack();
    for (int32_t i = 0; i < stack->get_Count(); ++i)
        if (stack->get_Item(i).Get() == obj)
            return true;
    return false;
}

void AppBackButtonManager::ExecuteBack()
{
    if (TutorialService::Current().IsProgressTutorial())
        return;
    if (services::WaitResponseMsgListCount() > 0 || services::WaitIDListCount() > 0)
        return;
    ObjectList* stack = Stack();
    // Tested ahead of Waiting, so a flag left over from an earlier press cannot block the exit box
    // once the stack is empty.
    if (stack->get_Count() == 0)
    {
        Waiting = false;
        ShowExit(!ExitShown());
        return;
    }
    // The sub-scene manager's loading spinner also blocks the key.
    if (Waiting)
        return;
    if (SubScenes* subScenes = SubScenes::get_Instance(); subScenes != nullptr && subScenes->get_IsLoadingSpinObjOn())
        return;
    // Must be set before the handler runs: a handler that closes its object at once clears it
    // through RemoveObject, and setting it afterwards would block the next press.
    Waiting = true;
    // Taken before the call because the handler may remove it from the stack; the log line below
    // still needs it.
    brask::Ref<brask::Object> top = stack->get_Item(stack->get_Count() - 1);
    // Waiting stays set until the handler removes its object or clears it; an object without a
    // handler keeps the key blocked the same way.
    if (top.Get() != nullptr)
    {
        if (BraskMethod* handler = brask_class_get_method_from_name(top->GetClass(), kHandlerName, 0))
        {
            // The invoke hands back a managed exception through this pointer, so a failing handler
            // is logged and the method carries on.
            BraskObject* exception = nullptr;
            brask_runtime_invoke(handler, top.Get(), nullptr, &exception);
            if (exception != nullptr)
                KestoEngine::Debug::LogException(static_cast<System::Exception*>(exception));
        }
    }
    KestoEngine::Debug::Log(brask::String::Concat(brask::String::New("Execute Back Button "),
                                                  top.Get() != nullptr ? top->ToString() : brask::String::New("null")));
}

void AppBackButtonManager::OpenQuitMsgBox(brask::String* descKey)
{
    OpenQuitMsgBox(brask::String::New(kQuitTitle), descKey);
}

void AppBackButtonManager::OpenQuitMsgBox(brask::String* titleKey, brask::String* descKey)
{
    OpenQuit(titleKey, descKey, false);
}

void AppBackButtonManager::OpenQuitMsgBoxByFullStrDesc(brask::String* description)
{
    OpenQuit(brask::String::New(kQuitTitle), description, true);
}

void AppBackButtonManager::OpenQuit(brask::String* titleKey, brask::String* desc, bool descIsText)
{
    // descIsText tells the opener whether desc is ready text or a key.
    if (MsgBoxNotice != nullptr && s_QuitBoxOpener != nullptr)
        s_QuitBoxOpener(MsgBoxNotice.Get(), titleKey, desc, descIsText);
}

void AppBackButtonManager::ShowServerStopPopup(KestoEngine::GameObject* notice)
{
    brask::Ref<KestoEngine::Object> prefab = reinterpret_cast<KestoEngine::Object*>(notice);
    // Only a null argument falls back to the resource; a prefab passed in is copied as given.
    if (prefab == nullptr)
        prefab = KestoEngine::Resources::Load(brask::String::New(kMaintenanceNoticeResource));
    // A missing prefab raises ArgumentException here, as Instantiate does for null.
    brask::Ref<KestoEngine::GameObject> copy =
        reinterpret_cast<KestoEngine::GameObject*>(KestoEngine::Object::Instantiate(prefab.Get()));
    if (s_MaintenanceNoticeOpener != nullptr)
        s_MaintenanceNoticeOpener(copy.Get());
}

void AppBackButtonManager::Register(brask::ClassBuilder<AppBackButtonManager>& c)
{
    c.Name("", "AppBackButtonManager")
        .Field("MsgExit", &AppBackButtonManager::MsgExit)
        .Field("MsgBoxNotice", &AppBackButtonManager::MsgBoxNotice)
        .Field("AliveList", &AppBackButtonManager::AliveList)
        .Field("ListCount", &AppBackButtonManager::ListCount)
        .Field("Waiting", &AppBackButtonManager::Waiting)
        .Method("Awake", &AppBackButtonManager::Awake)
        .Method("Start", &AppBackButtonManager::Start)
        .Method("Update", &AppBackButtonManager::Update)
        .Method("ExecuteBack", &AppBackButtonManager::ExecuteBack)
        .Method("EscapeBtnClick", &AppBackButtonManager::EscapeBtnClick)
        .Method("ShowServerStopPopup", &AppBackButtonManager::ShowServerStopPopup);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterAppBackButtonManagerClasses()
{
    brask::ClassOf<AppBackButtonManager>();
}
} // namespace game
