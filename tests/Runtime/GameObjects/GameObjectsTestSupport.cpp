/*
 * Turns the calls the engine makes on the test components into text entries in one process-wide
 * log, which tests read back in order. A global test environment registers the classes and their
 * message handlers once, before any suite runs. Recorders get their messages through one handler
 * registered per message, behaviours through a single callback for all messages, and both write to
 * the same log. The fixture empties the log around each test and destroys the objects the test
 * left.
 */
#include "tests/Runtime/GameObjects/GameObjectsTestSupport.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/TestGameObjects.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/MessageHandler.h"

IMPLEMENT_CLASS(TestRecorder)
IMPLEMENT_CLASS(TestRecorderChild)
IMPLEMENT_CLASS(TestBehaviour)

std::vector<std::string>& EventLog()
{
    // Built on first use, so it does not depend on the order in which static objects are
    // initialized.
    static std::vector<std::string> log;
    return log;
}

std::vector<std::string> Matching(const std::string& prefix)
{
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the start of the text: "U:" finds
    // "U:a" but not "GU:a". An empty prefix matches every event.
    for (const std::string& e : EventLog())
        if (e.rfind(prefix, 0) == 0)
            out.push_back(e);
    return out;
}

// The event is logged before the hook runs, so whatever the hook causes comes later in the log.
void TestRecorder::Deactivate(DeactivateOperation op)
{
    EventLog().push_back("D" + std::to_string(op) + ":" + GetName());
    if (onDeactivate)
        onDeactivate(*this);
}

void TestRecorder::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    EventLog().push_back("A" + std::to_string(mode) + ":" + GetName());
}

void TestBehaviour::AddToManager()
{
    ++addCalls;
    GetBehaviourManager().AddBehaviour(node, executionOrder);
    if (useLate)
        GetLateBehaviourManager().AddBehaviour(lateNode, executionOrder);
}

// Removes both nodes whatever useLate says now, so a test that clears the flag after adding does
// not leave lateNode behind.
void TestBehaviour::RemoveFromManager()
{
    ++removeCalls;
    GetBehaviourManager().RemoveBehaviour(node);
    GetLateBehaviourManager().RemoveBehaviour(lateNode);
}

void TestBehaviour::Update()
{
    EventLog().push_back(std::string("U:") + GetName());
    if (onUpdate)
        onUpdate(*this);
}

void TestBehaviour::LateUpdate()
{
    EventLog().push_back(std::string("L:") + GetName());
    if (onLateUpdate)
        onLateUpdate(*this);
}

namespace
{
void RecordMessage(void* receiver, int messageID, MessageData& data)
{
    TestRecorder* r = static_cast<TestRecorder*>(receiver);
    EventLog().push_back(std::string("M:") + GameObject::GetMessageHandler().MessageIDToName(messageID) + ":" +
                         r->GetName());
    // The data is read as an int for this message only; other messages need not carry one.
    if (messageID == kTransformChanged.messageID)
        r->transformMasks.push_back(data.GetData<int>());
    if (r->onMessage)
        r->onMessage(*r, messageID);
}

// Engine-wide class and message set-up, once per process.
class ClassesEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // Global environments are set up before any suite, so this start comes first.
        EngineClassesStarted() = true;
        // Order matters: classes are registered before they are initialized, message identifiers
        // are set up before handlers are registered for them, and the handler tables are completed
        // last.
        RegisterAllClasses();
        RegisterClass_TestRecorder();
        RegisterClass_TestRecorderChild();
        RegisterClass_TestBehaviour();
        Object::InitializeAllClasses();
        GameObject::InitializeMessageIdentifiers();
        Object::CallInitializeClass();
        const MessageIdentifier* messages[] = {
            &kLayerChanged,     &kTransformChildrenChanged,     &kTransformParentChanged,
            &kTransformChanged, &kBeforeTransformParentChanged, &kDidAddComponent};
        for (const MessageIdentifier* m : messages)
            GameObject::RegisterMessageHandler(ClassID_TestRecorder, *m, &RecordMessage, m->parameterClassId);
        // Behaviours of the test class take every script message through one generic callback.
        GameObject::RegisterAllMessagesHandler(
            ClassID_TestBehaviour,
            [](void* receiver, int messageID, MessageData&) {
                EventLog().push_back(std::string("G:") + GameObject::GetMessageHandler().MessageIDToName(messageID) +
                                     ":" + static_cast<TestBehaviour*>(receiver)->GetName());
            },
            [](void* receiver, int, MessageData&) { return static_cast<TestBehaviour*>(receiver)->acceptsGeneric; });
        GameObject::InitializeMessageHandlers();
    }
};
// The initializer runs before main, early enough for the environment to take part in the run.
// GoogleTest owns the object and deletes it.
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ClassesEnvironment());
} // namespace

void GameObjectsTest::SetUp()
{
    EventLog().clear();
}

// Destroying objects can log events of its own, such as deactivations, so the log is cleared after
// that and not before.
void GameObjectsTest::TearDown()
{
    DestroyAll();
    EventLog().clear();
}

GameObject* GameObjectsTest::NewGameObject(const char* name, bool active)
{
    return NewGameObjectWithTransform(name, active);
}

void GameObjectsTest::DestroyAll()
{
    DestroyAllGameObjectsAndComponents();
}
