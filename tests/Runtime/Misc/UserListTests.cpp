#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Misc/UserList.h"
#include "tests/Runtime/GameObjects/GameObjectsTestSupport.h"

namespace
{
class UserListTest : public GameObjectsTest
{
protected:
    // A recording component to own a node or a list.
    TestRecorder* NewOwner(const char* name)
    {
        GameObject* go = NewGameObject(name);
        TestRecorder* r = Add<TestRecorder>(go);
        r->SetName(name);
        return r;
    }
    std::vector<std::string> Received() const
    {
        std::vector<std::string> seen;
        for (const std::string& line : EventLog())
            if (line.rfind("M:", 0) == 0)
                seen.push_back(line);
        return seen;
    }
};

void ExpectNode(const UserListNode& node, const UserList* list, int index)
{
    EXPECT_EQ(node.GetList(), list);
    EXPECT_EQ(node.GetIndex(), index);
    if (list != nullptr)
    {
        ASSERT_LT(static_cast<size_t>(index), list->GetSize());
        EXPECT_EQ(list->GetEntry(index).other, &node);
        EXPECT_EQ(list->GetEntry(index).indexInOther, -1);
    }
}

// Every list-to-list entry has a matching entry in the other list pointing back at it.
void ExpectLinksConsistent(const UserList& list)
{
    for (size_t i = 0; i < list.GetSize(); ++i)
    {
        const UserListBase::Entry& e = list.GetEntry(i);
        if (e.indexInOther == -1)
            continue;
        const UserList& other = *static_cast<const UserList*>(e.other);
        ASSERT_LT(static_cast<size_t>(e.indexInOther), other.GetSize());
        EXPECT_EQ(other.GetEntry(e.indexInOther).other, &list);
        EXPECT_EQ(other.GetEntry(e.indexInOther).indexInOther, static_cast<int>(i));
    }
}
} // namespace

TEST_F(UserListTest, ClearingAMiddleNodeMovesTheLastIntoItsPlace)
{
    TestRecorder* owner = NewOwner("Clip");
    UserList list(*owner);
    UserListNode a(*NewOwner("A")), b(*NewOwner("B")), c(*NewOwner("C"));
    list.AddUser(a);
    list.AddUser(b);
    list.AddUser(c);
    ExpectNode(c, &list, 2);

    b.Clear();
    EXPECT_EQ(list.GetSize(), 2u);
    ExpectNode(a, &list, 0);
    ExpectNode(b, nullptr, -1);
    ExpectNode(c, &list, 1);

    // Clearing the last entry moves nothing.
    c.Clear();
    EXPECT_EQ(list.GetSize(), 1u);
    ExpectNode(a, &list, 0);
    // A detached node clears harmlessly.
    c.Clear();
    EXPECT_EQ(list.GetSize(), 1u);
}

TEST_F(UserListTest, NodeAddedTwiceOrToASecondListHasOneEntry)
{
    UserList first(*NewOwner("First")), second(*NewOwner("Second"));
    UserListNode node(*NewOwner("User")), other(*NewOwner("Other"));
    first.AddUser(node);
    first.AddUser(other);
    first.AddUser(node);
    EXPECT_EQ(first.GetSize(), 2u);
    ExpectNode(other, &first, 0);
    ExpectNode(node, &first, 1);

    second.AddUser(node);
    EXPECT_EQ(first.GetSize(), 1u);
    ExpectNode(other, &first, 0);
    ExpectNode(node, &second, 0);
}

TEST_F(UserListTest, LinkedListsClearFromBothSides)
{
    UserList a(*NewOwner("A")), b(*NewOwner("B")), c(*NewOwner("C")), d(*NewOwner("D"));
    UserListNode node(*NewOwner("N"));
    // b's entries: a, c, d, node; a link a<->b sits first in b.
    a.AddUser(b);
    c.AddUser(b);
    d.AddUser(b);
    b.AddUser(node);
    EXPECT_EQ(b.GetSize(), 4u);
    EXPECT_EQ(a.GetEntry(0).indexInOther, 0);
    EXPECT_EQ(b.GetEntry(0).indexInOther, 0);
    for (UserList* l : {&a, &b, &c, &d})
        ExpectLinksConsistent(*l);

    // Clearing a removes its entry from b; b's last entry (the node) moves to position 0.
    a.Clear();
    EXPECT_EQ(a.GetSize(), 0u);
    EXPECT_EQ(b.GetSize(), 3u);
    ExpectNode(node, &b, 0);
    for (UserList* l : {&b, &c, &d})
        ExpectLinksConsistent(*l);

    // Clearing b removes its entries from c and d and detaches the node.
    b.Clear();
    EXPECT_EQ(b.GetSize(), 0u);
    EXPECT_EQ(c.GetSize(), 0u);
    EXPECT_EQ(d.GetSize(), 0u);
    ExpectNode(node, nullptr, -1);
}

TEST_F(UserListTest, ClearingAListWithSeveralLinksToTheSameListLeavesNoneBehind)
{
    UserList a(*NewOwner("A")), b(*NewOwner("B")), c(*NewOwner("C"));
    a.AddUser(b);
    c.AddUser(b);
    a.AddUser(b); // no check for an existing link: two links a<->b
    b.AddUser(c);
    ExpectLinksConsistent(a);
    ExpectLinksConsistent(b);
    ExpectLinksConsistent(c);

    a.Clear();
    EXPECT_EQ(b.GetSize(), 2u);
    ExpectLinksConsistent(b);
    ExpectLinksConsistent(c);
    for (size_t i = 0; i < b.GetSize(); ++i)
        EXPECT_EQ(b.GetEntry(i).other, &c);
}

TEST_F(UserListTest, OwnersDestructorsUnlink)
{
    UserList list(*NewOwner("Clip"));
    UserListNode keep(*NewOwner("Keep"));
    {
        UserListNode gone(*NewOwner("Gone"));
        UserList linked(*NewOwner("Linked"));
        list.AddUser(gone);
        list.AddUser(keep);
        list.AddUser(linked);
    }
    EXPECT_EQ(list.GetSize(), 1u);
    ExpectNode(keep, &list, 0);
    {
        UserList owner(*NewOwner("Owner"));
        owner.AddUser(keep);
    }
    ExpectNode(keep, nullptr, -1);
    EXPECT_EQ(list.GetSize(), 0u);
}

TEST_F(UserListTest, SendMessageReachesEveryUserOnceLastFirst)
{
    UserList list(*NewOwner("Clip"));
    EventLog().clear();
    list.SendMessage(kLayerChanged);
    EXPECT_TRUE(Received().empty());

    TestRecorder* ra = NewOwner("A");
    TestRecorder* rb = NewOwner("B");
    TestRecorder* rc = NewOwner("C");
    UserList linked(*NewOwner("L"));
    UserListNode a(*ra), b(*rb), c(*rc);
    list.AddUser(a);
    list.AddUser(linked);
    list.AddUser(b);
    list.AddUser(c);
    EventLog().clear();
    list.SendMessage(kLayerChanged);
    const std::vector<std::string> expected = {"M:OnLayersChanged:C", "M:OnLayersChanged:B", "M:OnLayersChanged:L",
                                               "M:OnLayersChanged:A"};
    EXPECT_EQ(Received(), expected);
}

TEST_F(UserListTest, UsersRemovingThemselvesOrOthersDuringDeliveryAreSkippedSafely)
{
    struct Case
    {
        const char* name;
        // Which user's handler detaches which users (by position at the start).
        int handler;
        std::vector<int> detaches;
        // Delivery runs from the last entry down. Removing only oneself keeps delivery exact.
        // Removing an entry below the current position moves the last entry into its place, so an
        // already visited user may hear the message a second time (U3 below: it moves into U0's
        // slot); no other user ever does, and a detached user or a slot past the end never does.
        std::vector<std::string> received;
    } cases[] = {
        {"last detaches itself", 4, {4}, {"U4", "U3", "U2", "U1", "U0"}},
        {"middle detaches itself", 2, {2}, {"U4", "U3", "U2", "U1", "U0"}},
        {"first detaches itself", 0, {0}, {"U4", "U3", "U2", "U1", "U0"}},
        {"middle detaches itself and an earlier one", 2, {2, 0}, {"U4", "U3", "U2", "U1", "U3"}},
        {"last detaches everyone", 4, {0, 1, 2, 3, 4}, {"U4"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        UserList list(*NewOwner("Clip"));
        std::vector<TestRecorder*> owners;
        std::vector<std::unique_ptr<UserListNode>> nodes;
        const char* names[] = {"U0", "U1", "U2", "U3", "U4"};
        for (const char* name : names)
        {
            owners.push_back(NewOwner(name));
            nodes.push_back(std::make_unique<UserListNode>(*owners.back()));
            list.AddUser(*nodes.back());
        }
        std::vector<std::string> received;
        for (int i = 0; i < 5; ++i)
        {
            owners[i]->onMessage = [&, i](TestRecorder& r, int) {
                received.push_back(r.GetName());
                if (i == test.handler)
                    for (int d : test.detaches)
                        nodes[d]->Clear();
            };
        }
        list.SendMessage(kLayerChanged);
        EXPECT_EQ(test.received, received);
        for (TestRecorder* r : owners)
            r->onMessage = nullptr;
    }
}
