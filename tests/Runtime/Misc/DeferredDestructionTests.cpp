// Immediate destruction held back while a deferral scope is open: the high-level destroy queues
// its object, the outermost scope's end destroys what is still there in queue order, and with no
// scope open nothing changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Misc/GameObjectUtility.h"
#include "tests/Runtime/GameObjects/GameObjectsTestSupport.h"

namespace
{
std::vector<std::string> gDestroyed;

void RecordDestruction(void* userData, void*, int eventId)
{
    if (eventId == kWillDestroyEvent)
        gDestroyed.push_back(static_cast<const char*>(userData));
}

class DeferredDestruction : public GameObjectsTest
{
protected:
    void SetUp() override
    {
        GameObjectsTest::SetUp();
        gDestroyed.clear();
    }
    GameObject* Tracked(const char* name)
    {
        GameObject* go = NewGameObject(name);
        go->AddEvent(&RecordDestruction, const_cast<char*>(name));
        return go;
    }
};

TEST_F(DeferredDestruction, QueuedObjectsGoAtTheOutermostScopesEndInQueueOrder)
{
    GameObject* a = Tracked("a");
    GameObject* b = Tracked("b");
    const int aID = a->GetInstanceID(), bID = b->GetInstanceID();
    {
        DeferImmediateDestructionScope outer;
        DestroyObjectHighLevel(b);
        {
            DeferImmediateDestructionScope inner;
            DestroyObjectHighLevel(a);
            DestroyObjectHighLevel(a); // asked twice: destroyed once
        }
        EXPECT_TRUE(gDestroyed.empty()) << "an inner scope's end destroys nothing";
        EXPECT_EQ(a, Object::IDToPointer(aID));
        EXPECT_EQ(b, Object::IDToPointer(bID));
    }
    EXPECT_EQ((std::vector<std::string>{"b", "a"}), gDestroyed);
    EXPECT_EQ(nullptr, Object::IDToPointer(aID));
    EXPECT_EQ(nullptr, Object::IDToPointer(bID));
}

TEST_F(DeferredDestruction, ObjectsGoneBeforeTheScopeEndsAreSkippedAndNoScopeMeansAtOnce)
{
    GameObject* a = Tracked("a");
    const int aID = a->GetInstanceID();
    {
        DeferImmediateDestructionScope scope;
        DestroyObjectHighLevel(a);
        DestroyGameObjectHierarchy(*a); // a lower path takes it first
    }
    EXPECT_EQ(nullptr, Object::IDToPointer(aID));

    GameObject* b = Tracked("b");
    const int bID = b->GetInstanceID();
    DestroyObjectHighLevel(b);
    EXPECT_EQ(nullptr, Object::IDToPointer(bID));
    EXPECT_FALSE(DeferImmediateDestruction(b, false, &DestroyObjectHighLevel)) << "no scope: nothing queued";
}
} // namespace
