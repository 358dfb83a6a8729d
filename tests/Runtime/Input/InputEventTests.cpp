// The GUI event record and queue: empty events, command-name ownership, dropping Ignore, popping
// and removing by index.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "Runtime/Input/InputEvent.h"

namespace
{
// Pins the byte positions of the fields, so inserting or reordering one ahead of commandString
// fails here. The character at 40 leaves two bytes before the keycode at 42.
TEST(InputEvent, RecordLayoutThatScriptsRead)
{
    EXPECT_EQ(0u, offsetof(InputEvent, type));
    EXPECT_EQ(8u, offsetof(InputEvent, mousePosition));
    EXPECT_EQ(16u, offsetof(InputEvent, delta));
    EXPECT_EQ(28u, offsetof(InputEvent, modifiers));
    EXPECT_EQ(40u, offsetof(InputEvent, character));
    EXPECT_EQ(42u, offsetof(InputEvent, keycode));
    EXPECT_EQ(48u, offsetof(InputEvent, commandString));
    // A default event has type kIgnore and no command name, which the queue test below relies on
    // to make an event that is dropped.
    InputEvent e;
    EXPECT_EQ(InputEvent::kIgnore, e.type);
    EXPECT_EQ(nullptr, e.commandString);
    EXPECT_EQ(0.0f, e.pressure);
}

TEST(InputEvent, CopiesOwnTheirCommandName)
{
    InputEvent source;
    source.type = 14;
    source.SetCommandString("Copy");
    {
        InputEvent copy(source);
        // Compares the addresses first: with one shared buffer the text check below would still
        // pass.
        ASSERT_NE(source.commandString, copy.commandString);
        EXPECT_STREQ("Copy", copy.commandString);
        InputEvent assigned;
        // The target already owns a name, so the assignment has to replace one instead of filling
        // an empty field.
        assigned.SetCommandString("Paste");
        assigned = source;
        EXPECT_STREQ("Copy", assigned.commandString);
        const InputEvent& same = assigned; // through a reference: the compiler does not flag it
        assigned = same;                   // self-assignment keeps the name
        EXPECT_STREQ("Copy", assigned.commandString);
    }
    // By now the inner scope has ended and both copies have been destroyed.
    EXPECT_STREQ("Copy", source.commandString) << "destroying the copies leaves the source intact";
}

TEST(GUIEventManager, QueueDropsIgnoreAndPopsOldestFirst)
{
    GUIEventManager queue;
    InputEvent ignored;
    queue.QueueEvent(ignored);
    EXPECT_EQ(0, queue.GetEventCount());

    InputEvent target;
    target.type = InputEvent::kMouseDrag;
    EXPECT_FALSE(queue.PopEvent(target));
    EXPECT_EQ(InputEvent::kMouseDrag, target.type) << "an empty queue leaves the target untouched";

    for (int t : {InputEvent::kMouseDown, InputEvent::kMouseMove, InputEvent::kMouseUp})
    {
        InputEvent e;
        e.type = t;
        queue.QueueEvent(e);
    }
    // Removes the mouse-down event, so the move becomes index 0 and is popped next. The mouse-up
    // event stays behind, which gives ClearEvents something to clear.
    queue.RemoveEventAtIndex(0);
    ASSERT_EQ(2, queue.GetEventCount());
    EXPECT_EQ(InputEvent::kMouseMove, queue.GetEventAtIndex(0).type);
    EXPECT_TRUE(queue.PopEvent(target));
    EXPECT_EQ(InputEvent::kMouseMove, target.type);
    queue.ClearEvents();
    EXPECT_EQ(0, queue.GetEventCount());
}
} // namespace
