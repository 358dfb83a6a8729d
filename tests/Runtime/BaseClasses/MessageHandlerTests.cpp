// Message numbering by name and the per-class message table.
#include <gtest/gtest.h>

#include <thread>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "tests/Runtime/BaseClasses/ManagersTestSupport.h"

namespace
{
// Exercises the message handler in two stages: numbering the registered messages by name, then
// building a per-class table from the forwarders each test fills. The callbacks below leave their
// trace in these globals, which the fixture resets before each table test. CountingCallback adds 1
// and OtherCallback adds 100, so the total tells which of them ran: 101 means one call of each. A
// last test, independent of the handler, counts component list changes made on two threads.
int gCalls = 0;
int gLastMessage = -1;
void CountingCallback(void*, int message, MessageData&)
{
    ++gCalls;
    gLastMessage = message;
}
void OtherCallback(void*, int, MessageData&)
{
    gCalls += 100;
}
bool gCanHandle = true;
// Accepts a message only while the switch is on and the argument has type 0, which is the type of
// a fresh MessageData.
bool CanHandle(void*, int, MessageData& data)
{
    return gCanHandle && data.type == 0;
}

// Numbers the messages before each test but leaves the class table unbuilt: a test registers its
// callbacks in the forwarders first and then passes them to Initialize.
class MessageTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        handler.InitializeMessageIdentifiers();
        gCalls = 0;
        gLastMessage = -1;
        gCanHandle = true;
    }
    // One forwarder for each class id up to the largest, so a test can index the result directly
    // by class id.
    MessageForwarders Forwarders() { return MessageForwarders(kLargestClassIDPlusOne); }

    MessageHandler handler;
};
} // namespace

TEST_F(MessageTable, MessagesAreNumberedByNameInByteOrder)
{
    const struct
    {
        const char* name;
        int id;
        const MessageIdentifier* identifier;
    } cases[] = {
        {"ForceRecreateCollider", 0, &kForceRecreateCollider},
        {"OnCollisionEnter", 12, &kEnterContact},
        {"OnCollisionEnter2D", 13, &kCollisionEnter2D}, // a prefix sorts first
        {"OnJointBreak", 33, &kJointBreak},
        {"OnTransformChanged", 47, &kTransformChanged},
        {"ShiftLightmapIndex", 59, &kShiftLightmapIndex},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.id, handler.MessageNameToIndex(c.name)) << c.name;
        // The number is written back into the static identifier, which lets the other tests use
        // kBecameVisible.messageID and the like without a lookup by name.
        EXPECT_EQ(c.id, c.identifier->messageID) << c.name << ": the static identifier carries its number";
        EXPECT_STREQ(c.name, handler.MessageIDToName(c.id));
    }
    EXPECT_EQ(60, handler.GetMessageCount());
    // One more than the 60 numbered messages: the destroyed-component notification is registered
    // too but keeps the number -1.
    EXPECT_EQ(61u, MessageIdentifier::GetRegisteredMessages().size());
    EXPECT_EQ(ClassID_float, handler.MessageIDToParameter(33));
    EXPECT_STREQ("NetworkPlayer", handler.MessageIDToMessageIdentifier(38).scriptParamName);
}

TEST_F(MessageTable, DestroyedComponentNotificationStaysOutsideTheTable)
{
    EXPECT_EQ(-1, kDestroyedComponentNotification.messageID);
    EXPECT_EQ(-1, handler.MessageNameToIndex("OnDestroyedComponent"));
    EXPECT_EQ(1u, MessageIdentifier::GetSortedMessages(true).size());
}

TEST_F(MessageTable, MismatchedParameterTypeIsReportedAndLeavesTheBitClear)
{
    MessageForwarders forwarders = Forwarders();
    // OnJointBreak carries a float, so registering it with an int is the mismatch. The first 33 is
    // a class id; that the message also has number 33 is a coincidence.
    forwarders[33].RegisterMessageCallback(kJointBreak.messageID, CountingCallback, ClassID_int);
    forwarders[33].RegisterMessageCallback(kBecameVisible.messageID, CountingCallback, 0);
    forwarders[34].RegisterMessageCallback(kJointBreak.messageID, CountingCallback, ClassID_float);
    // The capture starts after the registrations and before Initialize, so the single report
    // counted below comes from building the table.
    ReportCapture reports;
    handler.Initialize(forwarders);

    EXPECT_EQ(1, reports.Count("The message: OnJointBreak in the class with classID: 33 uses a parameter type that "
                               "is different from the message's parameter type: 100000 != 100002."))
        << reports.All();
    // The mismatch costs class 33 this one message only: its other callback stays, and class 34,
    // which registered the right type, still receives OnJointBreak.
    EXPECT_FALSE(handler.HasMessageCallback(33, kJointBreak.messageID));
    EXPECT_TRUE(handler.HasMessageCallback(33, kBecameVisible.messageID)) << "type 0 accepts any parameter";
    EXPECT_TRUE(handler.HasMessageCallback(34, kJointBreak.messageID));
    EXPECT_FALSE(handler.HasMessageCallback(34, kBecameVisible.messageID));
}

// A class registered after the table was built has no bits of its own: its id must not read the
// bits of other classes (class id N and message m share their bit with class 0 and message m + 1)
// nor past the table.
TEST_F(MessageTable, ClassesAndMessagesOutsideTheTableHandleNothing)
{
    // A small table makes the shared bit easy to trace: with 40 classes, class 40 of message m
    // would land on 40 * m + 40, which is the bit of class 0 for message m + 1. That bit is set
    // below, so a lookup without a range check would answer true.
    const int kClasses = 40;
    MessageForwarders forwarders(kClasses);
    forwarders[0].RegisterMessageCallback(kBecameVisible.messageID + 1, CountingCallback, 0);
    forwarders[kClasses - 1].RegisterMessageCallback(kBecameVisible.messageID, CountingCallback, 0);
    handler.Initialize(forwarders);
    // Both neighbouring entries must really be set, otherwise the false answers below would prove
    // nothing.
    ASSERT_TRUE(handler.HasMessageCallback(0, kBecameVisible.messageID + 1));
    ASSERT_TRUE(handler.HasMessageCallback(kClasses - 1, kBecameVisible.messageID));
    const struct
    {
        int classID, messageID;
    } outside[] = {{kClasses, kBecameVisible.messageID},
                   {kClasses + 100000, kBecameVisible.messageID},
                   {-1, kBecameVisible.messageID},
                   {kClasses - 1, handler.GetMessageCount()},
                   {kClasses - 1, -1}};
    for (const auto& c : outside)
        EXPECT_FALSE(handler.HasMessageCallback(c.classID, c.messageID)) << c.classID << ", " << c.messageID;
}

// The classes that handle a message, by class id modulo 64: none before the table is built or
// outside it, and the bit of each handling class (turned off or not) once it is.
TEST_F(MessageTable, ClassBitsOfAMessageNameItsHandlingClasses)
{
    const int message = kTransformChanged.messageID;
    EXPECT_EQ(0u, handler.GetMessageClassBits(message)) << "numbered, the table not built yet";
    MessageForwarders forwarders = Forwarders();
    forwarders[70].RegisterMessageCallback(message, CountingCallback, ClassID_int);
    forwarders[3].RegisterMessageCallback(message, CountingCallback, ClassID_int);
    handler.Initialize(forwarders);
    const uint64_t both = MessageHandler::ClassBit(70) | MessageHandler::ClassBit(3);
    EXPECT_EQ(both, handler.GetMessageClassBits(message));
    // 70 modulo 64 is 6, so classes 6 and 70 share a bit. A set bit therefore means only that some
    // class with that remainder may handle the message; HasMessageCallback gives the exact answer.
    EXPECT_EQ(MessageHandler::ClassBit(6), MessageHandler::ClassBit(70));
    handler.SetMessageEnabled(70, message, false);
    // Turning a message off clears the class's table entry but not this mask, so a clear bit rules
    // a class out while a set bit does not promise delivery.
    EXPECT_EQ(both, handler.GetMessageClassBits(message)) << "a superset while turned off";
    EXPECT_EQ(0u, handler.GetMessageClassBits(message + 1));
    EXPECT_EQ(0u, handler.GetMessageClassBits(-1));
    EXPECT_EQ(0u, handler.GetMessageClassBits(handler.GetMessageCount()));
}

TEST_F(MessageTable, GenericOnlyClassHandlesExactlyTheScriptMessages)
{
    MessageForwarders forwarders = Forwarders();
    // No single message is registered for class 114, so its entries come from the generic callback
    // alone and follow the kSendToScripts option of each message.
    forwarders[114].RegisterAllMessagesCallback(CountingCallback, CanHandle);
    handler.Initialize(forwarders);
    for (int id = 0; id < handler.GetMessageCount(); ++id)
    {
        const MessageIdentifier identifier = handler.MessageIDToMessageIdentifier(id);
        EXPECT_EQ((identifier.options & MessageIdentifier::kSendToScripts) != 0, handler.HasMessageCallback(114, id))
            << identifier.messageName;
    }
    EXPECT_FALSE(handler.HasMessageCallback(114, kTransformChanged.messageID));

    // The can-handle predicate decides for a generic callback, with an empty argument.
    EXPECT_TRUE(handler.WillHandleMessage(nullptr, 114, kBecameVisible.messageID));
    gCanHandle = false;
    EXPECT_FALSE(handler.WillHandleMessage(nullptr, 114, kBecameVisible.messageID));
    EXPECT_FALSE(handler.WillHandleMessage(nullptr, 114, kTransformChanged.messageID));

    MessageData data;
    // The null object is harmless here because CountingCallback ignores its first argument. The
    // generic callback is given the message number, which is how one function can serve many
    // messages.
    handler.HandleMessage(nullptr, 114, kLevelWasLoaded.messageID, data);
    EXPECT_EQ(1, gCalls);
    EXPECT_EQ(kLevelWasLoaded.messageID, gLastMessage);
}

TEST_F(MessageTable, InheritedEntriesNeverReplaceTheClassesOwn)
{
    MessageForwarder base;
    base.RegisterMessageCallback(kBecameVisible.messageID, OtherCallback, 0);
    base.RegisterMessageCallback(kShiftLightmapIndex.messageID, OtherCallback, ClassID_int);
    base.RegisterAllMessagesCallback(OtherCallback, nullptr);
    MessageForwarder derived;
    derived.RegisterMessageCallback(kBecameVisible.messageID, CountingCallback, 0);
    // The class's own callback is already in place when the base is merged, so only empty entries
    // are filled: the parameter type comes along with the callback, and the generic callback is
    // taken over because derived has none.
    derived.AddBaseMessages(base);

    MessageData data;
    derived.HandleMessage(nullptr, kBecameVisible.messageID, data);
    EXPECT_EQ(1, gCalls) << "own callback kept";
    derived.HandleMessage(nullptr, kShiftLightmapIndex.messageID, data);
    EXPECT_EQ(101, gCalls) << "the base's callback fills the gap";
    EXPECT_EQ(ClassID_int, derived.GetExpectedParameter(kShiftLightmapIndex.messageID));
    EXPECT_EQ(OtherCallback, derived.GetGenericCallback());
}

TEST_F(MessageTable, MessageDataCarriesValuesInItsWord)
{
    MessageData data;
    EXPECT_EQ(0, data.type);
    data.SetData(2.5f, ClassID_float);
    EXPECT_EQ(ClassID_float, data.type);
    EXPECT_EQ(2.5f, data.GetData<float>());
    // The int replaces the float in the same word, so a value has to be read back as the type it
    // was last stored with.
    data.SetData(-7, ClassID_int);
    EXPECT_EQ(-7, data.GetData<int>());
}

// Switching delivery off and on again: only what the class handles comes back, and ids outside
// the table change nothing.
TEST_F(MessageTable, DisabledMessagesReturnOnlyToClassesThatHandleThem)
{
    MessageForwarders forwarders = Forwarders();
    forwarders[56].RegisterMessageCallback(kTransformChanged.messageID, CountingCallback, ClassID_int);
    handler.Initialize(forwarders);
    const int message = kTransformChanged.messageID;
    ASSERT_TRUE(handler.HasMessageCallback(56, message));
    handler.SetMessageEnabled(56, message, false);
    EXPECT_FALSE(handler.HasMessageCallback(56, message));
    handler.SetMessageEnabled(56, message, true);
    EXPECT_TRUE(handler.HasMessageCallback(56, message));
    // Turning a message on restores delivery and cannot create it: class 57 registered nothing, so
    // its entry has to stay clear.
    handler.SetMessageEnabled(57, message, true);
    EXPECT_FALSE(handler.HasMessageCallback(57, message)) << "a class without a handler stays without";
    EXPECT_FALSE(handler.HasMessageCallback(55, message + 1));
    // These three calls use a class id below the range, a message number one past the last and a
    // class id one past the last. The check after them shows that the valid entry survived.
    handler.SetMessageEnabled(-1, message, true);
    handler.SetMessageEnabled(56, handler.GetMessageCount(), false);
    handler.SetMessageEnabled(kLargestClassIDPlusOne, message, false);
    EXPECT_TRUE(handler.HasMessageCallback(56, message));
}

// The loading thread changes the component lists of the objects it makes while the main thread's
// culling reads the change count: no change is lost, whichever thread made it.
TEST(ComponentListChanges, ChangesMadeOnTwoThreadsAtOnceAreAllCounted)
{
    // The count is shared by the whole process and may start anywhere, so the test compares
    // unsigned differences from this value, which stay right even if the count wraps around.
    const uint32_t before = GameObject::GetComponentListChangeCount();
    std::thread loading([] {
        for (int i = 0; i < 20000; ++i)
            GameObject::NoteComponentListsChanged();
    });
    uint32_t seen = before;
    for (int i = 0; i < 20000; ++i)
    {
        GameObject::NoteComponentListsChanged();
        const uint32_t now = GameObject::GetComponentListChangeCount();
        // The other thread may add changes between the two calls, so only a lower bound holds
        // here. A check that returned early would destroy a joinable thread and end the program.
        EXPECT_GE(now - before, seen - before) << "the count never goes back";
        seen = now;
    }
    // The final total of 2 * 20000 is certain only after the other thread has finished.
    loading.join();
    EXPECT_EQ(GameObject::GetComponentListChangeCount() - before, 40000u);
}
