// Messages from native code (any thread) to script behaviours, delivered once per frame.
#include <cstring>
#include <thread>

#include "Runtime/Misc/KestoSendMessage.h"
#include "tests/Runtime/Mono/MessagesTestSupport.h"
#include "tests/Support/ConsoleCapture.h"

using MessageProbes::Events;
using Strings = std::vector<std::string>;

// Checks the text and variant value types first, then the way of a message from a send to a script
// method. The fixture builds Root with the child Child, each with a probe script whose methods add
// lines such as OnMsg:Child:hi to the shared list behind Events(). Tests queue messages with
// KestoSendMessage, run a pass through Deliver and compare that list, so it has to be cleared
// between passes. The queue outlives a single test, which is why the fixture drains it before it
// builds its objects.
TEST(KestoSendMessageValues, SimpleStringsAndVariantValuesOwnDeepCopies)
{
    const struct
    {
        const char* name;
        SimpleString text;
        uint32_t length;
        std::string bytes;
        // False where GetData() has to be null: a null, an empty and a zero-length text hold no
        // buffer at all.
        bool hasCopy;
    } cases[] = {
        {"null", SimpleString(nullptr), 0, "", false},
        {"empty", SimpleString(""), 0, "", false},
        {"measured", SimpleString("abc"), 3, "abc", true},
        {"explicit length keeps bytes after a NUL", SimpleString("a\0b", 3), 3, std::string("a\0b", 3), true},
        {"explicit length 0", SimpleString("abc", 0), 0, "", false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.length, c.text.GetLength()) << c.name;
        EXPECT_EQ(c.hasCopy, c.text.GetData() != nullptr) << c.name;
        // The length is passed on because a string built from c_str() alone would end at the first
        // NUL: "a\0b" would compare as "a".
        EXPECT_EQ(c.bytes, std::string(c.text.c_str(), c.text.GetLength())) << c.name;
        if (c.hasCopy)
        {
            // For "a\0b" this reads index 3, so the NUL inside the text at index 1 cannot satisfy
            // the check.
            EXPECT_EQ(0, c.text.GetData()[c.length]) << c.name << ": NUL after the bytes";
        }
        SimpleString copy(c.text);
        EXPECT_EQ(c.bytes, std::string(copy.c_str(), copy.GetLength())) << c.name;
        // Texts without a buffer are left out, since two null pointers would compare equal.
        if (c.hasCopy)
        {
            EXPECT_NE(c.text.GetData(), copy.GetData()) << c.name << ": copies are deep";
        }
    }

    const VariantValue none;
    EXPECT_EQ(VariantValue::kNone, none.GetKind());
    const VariantValue text = VariantValue::FromText("hi");
    EXPECT_EQ(VariantValue::kText, text.GetKind());
    // Asking for a kind the value does not hold yields -1 instead of failing.
    EXPECT_EQ(-1, text.GetInteger());
    EXPECT_EQ(-1.0F, text.GetFloat());
    EXPECT_STREQ("hi", text.GetText().c_str());

    VariantValue::VariantArray array(3);
    EXPECT_EQ(VariantValue::kNone, array[2].GetKind()) << "elements start as none";
    array[0] = VariantValue::FromInteger(7);
    array[1] = VariantValue::FromText("x");
    const VariantValue outer = VariantValue::FromArray(array);
    // Overwrites the source after outer was built. Had outer shared the storage, its element 1
    // would now be a float and the text "x" below would be gone.
    array[1] = VariantValue::FromFloat(2.5F);
    ASSERT_EQ(3, outer.GetArray().GetCount());
    EXPECT_EQ(7, outer.GetArray()[0].GetInteger());
    EXPECT_STREQ("x", outer.GetArray()[1].GetText().c_str()) << "the array was copied element by element";
    VariantValue copy = outer;
    // The copy goes down to the nested text: same content, different buffer.
    EXPECT_NE(outer.GetArray()[1].GetText().GetData(), copy.GetArray()[1].GetText().GetData());
}

namespace
{
class KestoSendMessageDelivery : public MessagesTest
{
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        WebScripting::Get().ProcessSendMessages(); // nothing left from earlier tests
        root = NewGameObject("Root");
        // The flag makes the child active; the last argument is its parent, which gives it the
        // path Root/Child.
        child = NewGameObject("Child", true, root);
        AddScript(root, ScriptClassOf<MessageProbes::Probe>());
        AddScript(child, ScriptClassOf<MessageProbes::Probe>());
        // Drops anything the probes recorded while they were being attached.
        Events().clear();
    }
    void Deliver() { ProcessKestoSendMessages(); }

    GameObject* root = nullptr;
    GameObject* child = nullptr;
};
} // namespace

TEST_F(KestoSendMessageDelivery, AMessageFromAnotherThreadReachesTheMethodInTheNextPass)
{
    std::thread sender([] { KestoSendMessage("Root/Child", "OnMsg", "hi"); });
    // Joining before the checks makes sure the send has finished, so the result does not depend on
    // thread timing.
    sender.join();
    EXPECT_TRUE(Events().empty()) << "queued, not delivered by the send";
    EXPECT_EQ(1u, WebScripting::Get().GetQueuedCount());

    Deliver();
    EXPECT_EQ((Strings{"OnMsg:Child:hi"}), Events());
    EXPECT_EQ(0u, WebScripting::Get().GetQueuedCount());
    Events().clear();
    Deliver();
    EXPECT_TRUE(Events().empty()) << "delivered at most once";
}

TEST_F(KestoSendMessageDelivery, MessagesFromTwoThreadsKeepEachThreadsOrder)
{
    constexpr int kPerThread = 200;
    auto send = [](const char* prefix) {
        // The text is a temporary that is gone when the call returns, so right arguments at
        // delivery also show that the queue keeps its own copy.
        for (int i = 0; i < kPerThread; ++i)
            KestoSendMessage("Root", "OnMsg", (std::string(prefix) + std::to_string(i)).c_str());
    };
    std::thread a(send, "a");
    std::thread b(send, "b");
    a.join();
    b.join();
    EXPECT_TRUE(Events().empty());

    Deliver();
    ASSERT_EQ(2u * kPerThread, Events().size());
    int nextA = 0, nextB = 0;
    for (const std::string& event : Events())
    {
        // Cuts the fixed prefix off: "OnMsg:Root:a17" leaves "a17".
        const std::string argument = event.substr(std::strlen("OnMsg:Root:"));
        // The two threads may interleave in any way. Only the numbers behind one letter must rise
        // by one from 0, so each letter has its own counter.
        int& next = argument[0] == 'a' ? nextA : nextB;
        EXPECT_EQ(std::to_string(next), argument.substr(1)) << event;
        ++next;
    }
    EXPECT_EQ(kPerThread, nextA);
    EXPECT_EQ(kPerThread, nextB);
}

TEST_F(KestoSendMessageDelivery, ASendDuringDeliveryIsDeliveredInTheSamePassAfterTheFirst)
{
    GameObject* first = NewGameObject("First");
    GameObject* second = NewGameObject("Second");
    AddScript(first, ScriptClassOf<MessageProbes::Probe>());
    AddScript(second, ScriptClassOf<MessageProbes::Probe>());
    Events().clear();

    // While it is delivered, SendAgain queues a Ping for Second. Ping for Root is already waiting
    // by then and so comes first.
    KestoSendMessage("First", "SendAgain", "");
    KestoSendMessage("Root", "Ping", "");
    Deliver();
    EXPECT_EQ((Strings{"SendAgain:First", "Ping:Root", "Ping:Second"}), Events());
    EXPECT_EQ(0u, WebScripting::Get().GetQueuedCount());

    // A delivery pass asked for from inside a delivery does nothing; the running pass goes on.
    Events().clear();
    KestoSendMessage("First", "DeliverAgain", "");
    // Still queued when DeliverAgain asks for its nested pass; that it arrives once shows it is
    // neither lost nor repeated.
    KestoSendMessage("Second", "Ping", "");
    Deliver();
    EXPECT_EQ((Strings{"DeliverAgain:First", "Ping:Second"}), Events());
    EXPECT_EQ(0u, WebScripting::Get().GetQueuedCount());
}

TEST_F(KestoSendMessageDelivery, ObjectsByPathAndTheReportsOfMessagesThatFindNoReceiver)
{
    // Shares its name with the child of Root, so the leading slash in "/Child" has a wrong
    // candidate to reject.
    GameObject* rootNamedChild = NewGameObject("Child");
    AddScript(rootNamedChild, ScriptClassOf<MessageProbes::Probe>());
    GameObject* sleeping = NewGameObject("Sleeping", false);
    AddScript(sleeping, ScriptClassOf<MessageProbes::Probe>());
    Events().clear();

    ConsoleCapture console;
    KestoSendMessage("/Child", "Ping", ""); // only the scene root named Child
    KestoSendMessage("Nope", "Ping", "");
    KestoSendMessage("Sleeping", "Ping", ""); // inactive: not found, dropped
    KestoSendMessage("Root", "Missing", "");
    KestoSendMessage("Root", "Fail", "");       // the exception does not stop the pass
    KestoSendMessage("Root", "OnMsg", "");      // an empty text is an empty script string
    KestoSendMessage("Root", "OnMsg", nullptr); // a null text counts as empty
    KestoSendMessage(nullptr, "Ping", "");
    Deliver();
    // The two equal entries at the end come from the empty and the null text. Fail is recorded
    // before its exception, and the messages after it still arrive.
    EXPECT_EQ((Strings{"Ping:Child", "Fail:Root", "OnMsg:Root:", "OnMsg:Root:"}), Events());
    EXPECT_EQ(1, console.Count("SendMessage: object Nope not found!\n"));
    EXPECT_EQ(1, console.Count("SendMessage: object Sleeping not found!\n"));
    // A null object name is reported as an empty one, which leaves two spaces in the line.
    EXPECT_EQ(1, console.Count("SendMessage: object  not found!\n"));
    EXPECT_EQ(1, console.Count("SendMessage: object Root does not have receiver for function Missing!\n"));

    Events().clear();
    // Sleeping could be found from now on, so only a message kept from the earlier pass could
    // produce an event.
    sleeping->Activate();
    Deliver();
    EXPECT_TRUE(Events().empty()) << "a dropped message is never retried";
}
