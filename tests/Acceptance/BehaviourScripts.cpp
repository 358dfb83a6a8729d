// Test-only script classes of the script-behaviour acceptance, run by the real player.
#include "tests/Acceptance/BehaviourScripts.h"

#include <thread>

#include "Runtime/Misc/KestoSendMessage.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Utilities/LogAssert.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace game
{
// Prints each message it receives by name.
class MessageReceiver : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MessageReceiver, KestoEngine::ZedaDurerurod)
public:
    void OnMsg(brask::String* text)
    {
        // The UTF-8 copy belongs to this method, so it is freed after the print; a null one is
        // logged as "(null)".
        char* utf8 = brask_string_to_utf8(text);
        printf_console("MessageReceiver: OnMsg(%s)\n", utf8 != nullptr ? utf8 : "(null)");
        brask_free(utf8);
    }
};

void MessageReceiver::Register(brask::ClassBuilder<MessageReceiver>& c)
{
    // The name given here is the one the driver passes to AddComponent, and "OnMsg" the one a sent
    // message names.
    c.Name("", "MessageReceiver").Method("OnMsg", &MessageReceiver::OnMsg);
}

// Filled by the driver's Start and copied out by GetQuickStartReport; it keeps its defaults until
// that Start has run.
accept::QuickStartReport gQuickStart;

class BehaviourDriver : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BehaviourDriver, KestoEngine::ZedaDurerurod)
public:
    // Ends without yielding, so its whole body runs in the first step; started once by enumerator
    // and once by name, it leaves bodiesRun at 2.
    brask::Enumerator EndsAtOnce()
    {
        ++gQuickStart.bodiesRun;
        co_return;
    }

    void Start()
    {
        printf_console("BehaviourDriver: Start\n");
        using KestoEngine::GameObject;
        GameObject* root = GameObject::New(brask::String::New("Root"));
        GameObject* child = GameObject::New(brask::String::New("Child"));
        // The parenting makes the object path "Root/Child", which the message test sends to.
        child->get_transform()->SetParent(root->get_transform(), false);
        child->AddComponent(brask::String::New("MessageReceiver"));

        // Counted after the objects are built and right before the two starts, so a difference
        // from liveRecordsAfter comes from the coroutines alone.
        gQuickStart.liveRecordsBefore = Coroutine::GetLiveCount();
        gQuickStart.enumeratorStartGaveNull = StartCoroutine(EndsAtOnce()) == nullptr;
        gQuickStart.nameStartGaveNull = StartCoroutine(brask::String::New("EndsAtOnce")) == nullptr;
        gQuickStart.liveRecordsAfter = Coroutine::GetLiveCount();
        // The list is kept by the native behaviour behind this wrapper; -1 marks a missing one, as
        // 0 would read as an empty list.
        auto* self = static_cast<::ZedaDurerurod*>(Scripting::GetCachedPtrFromScriptingWrapper(this));
        gQuickStart.recordsInTheBehaviourList =
            self != nullptr ? static_cast<int>(self->GetActiveCoroutines().size()) : -1;
        // Set last, so a true value means the other fields are filled.
        gQuickStart.ran = true;
    }
};

void BehaviourDriver::Register(brask::ClassBuilder<BehaviourDriver>& c)
{
    c.Name("", "BehaviourDriver")
        .Method("EndsAtOnce", &BehaviourDriver::EndsAtOnce)
        .Method("Start", &BehaviourDriver::Start);
}
} // namespace game

namespace accept
{
void RegisterTestScripts()
{
    game::MessageReceiver::StaticClass();
    game::BehaviourDriver::StaticClass();
}

void PrepareTestScripts()
{
    // Needed before AddBehaviourDriver, which adds the component by class name.
    CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::MessageReceiver::StaticClass()));
    CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::BehaviourDriver::StaticClass()));
}

bool AddBehaviourDriver()
{
    KestoEngine::GameObject* probe = KestoEngine::GameObject::Find(brask::String::New("Probe"));
    return probe != nullptr && probe->AddComponent(brask::String::New("BehaviourDriver")) != nullptr;
}

QuickStartReport GetQuickStartReport()
{
    return game::gQuickStart;
}

void SendFromThread(const std::string& objectName, const std::string& methodName, const std::string& message)
{
    // The lambda holds the strings by reference, which is sound because the join comes before they
    // can go away.
    std::thread sender([&] { KestoSendMessage(objectName.c_str(), methodName.c_str(), message.c_str()); });
    sender.join();
}
} // namespace accept
