// In-memory copies of objects, type-tree paths, strong-reference collection and the registry of
// renamed fields.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "Runtime/Serialize/AllowNameConversion.h"
#include "Runtime/Serialize/SerializationCaching.h"
#include "Runtime/Serialize/TransferFunctions/ProxyTransfer.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Runtime/GameObjects/GameObjectsTestSupport.h"

namespace
{
Transform* NewLooseTransform(const Vector3f& position)
{
    Transform* t = static_cast<Transform*>(Object::Produce(ClassID(Transform)));
    // Reset comes first so that the position set next is not replaced by a default.
    t->Reset();
    t->SetLocalPosition(position);
    return t;
}

// A component whose fields depend on the instance, as a script behaviour's depend on its script.
class PerObjectLayout : public TestRecorder
{
public:
    // fieldCount may be at most 2, because the transfer below indexes values, which has two
    // elements.
    explicit PerObjectLayout(int fieldCount) : TestRecorder(kMemDefault, kCreateObjectDefault), fields(fieldCount) {}
    // This makes the type tree depend on the object and not just on its class, so two instances
    // can disagree about their layout.
    bool GetNeedsPerObjectTypeTree() const override { return true; }
    using TestRecorder::VirtualRedirectTransfer;
    // Only the overload that builds type trees is replaced. Declaring it here would hide the
    // inherited overloads, which is why the using declaration brings them back.
    void VirtualRedirectTransfer(ProxyTransfer& transfer) override
    {
        transfer.BeginTransfer("Base", "PerObjectLayout", nullptr, kNoTransferFlags);
        for (int i = 0; i < fields; ++i)
            transfer.Transfer(values[i], "value");
        transfer.EndTransfer();
    }
    int fields;
    int values[2] = {};
};

dynamic_array<UInt8> Bytes(size_t count)
{
    dynamic_array<UInt8> bytes;
    for (size_t i = 0; i < count; ++i)
        bytes.push_back(static_cast<UInt8>(i));
    return bytes;
}
} // namespace

TEST(MemoryCacheReader, BlocksOfTheCallersArray)
{
    const dynamic_array<UInt8> bytes = Bytes(300);
    MemoryCacheReader reader(bytes);
    EXPECT_EQ(reader.GetCacheSize(), 256u);
    EXPECT_EQ(reader.GetPathName(), "MemoryStream");
    EXPECT_EQ(reader.GetFileLength(), 300u);
    // The reader works directly on the caller's array and makes no copy, so the array must outlive
    // the reader and must not be resized while it is in use.
    EXPECT_EQ(reader.GetAddressOfMemory(), bytes.data());

    UInt8* begin = nullptr;
    UInt8* end = nullptr;
    reader.LockCacheBlock(0, &begin, &end);
    EXPECT_EQ(begin, bytes.data());
    EXPECT_EQ(end - begin, 256);
    reader.LockCacheBlock(1, &begin, &end);
    EXPECT_EQ(begin, bytes.data() + 256);
    EXPECT_EQ(end - begin, 44); // the short last block
    // Locking a block past the end yields null but still counts as a lock. It needs its own
    // unlock, which is why the loop below releases three blocks.
    reader.LockCacheBlock(2, &begin, &end);
    EXPECT_EQ(begin, nullptr); // past the end
    EXPECT_EQ(reader.GetLockCount(), 3);
    for (int block = 0; block < 3; ++block)
        reader.UnlockCacheBlock(block);
    EXPECT_EQ(reader.GetLockCount(), 0);

    UInt8 copy[4] = {};
    // The request covers 298 to 301 while the array ends at 300, so the copy has to be cut to two
    // bytes.
    reader.DirectRead(copy, 298, 4); // two bytes exist; the rest are zeros, nothing read beyond
    EXPECT_EQ(copy[0], static_cast<UInt8>(298));
    EXPECT_EQ(copy[1], static_cast<UInt8>(299));
    EXPECT_EQ(copy[2], 0);
    EXPECT_EQ(copy[3], 0);
}

TEST(MemoryCacheWriter, GrowsByBlocksAndTrimsOnCompletion)
{
    dynamic_array<UInt8> bytes;
    MemoryCacheWriter writer(bytes);
    EXPECT_EQ(writer.GetPathName(), "MemoryStream");
    UInt8* begin = nullptr;
    UInt8* end = nullptr;
    // Locking a block that does not exist yet grows the array to the end of that block, (block +
    // 1) * 256 bytes.
    writer.LockCacheBlock(0, &begin, &end);
    EXPECT_EQ(bytes.size(), 256u);
    EXPECT_EQ(begin, bytes.data());
    EXPECT_EQ(end - begin, 256);
    std::memset(begin, 7, 256);
    writer.UnlockCacheBlock(0);
    // Growing may move the array, so pointers from an earlier lock must not be used after this
    // call; begin and end are fetched anew.
    writer.LockCacheBlock(1, &begin, &end);
    EXPECT_EQ(bytes.size(), 512u);
    EXPECT_EQ(bytes.capacity(), 512u); // the larger of the need and twice the old capacity
    EXPECT_EQ(bytes[255], 7);          // earlier bytes kept across growth
    // Block 4 needs 5 * 256 = 1280 bytes. Twice the old capacity is just 1024, so the need decides
    // this time. Blocks 2 and 3 come into being without having been locked.
    writer.LockCacheBlock(4, &begin, &end);
    EXPECT_EQ(bytes.size(), 1280u);
    EXPECT_EQ(bytes.capacity(), 1280u);
    EXPECT_EQ(writer.GetLockCount(), 2);

    // The array had grown in whole blocks, so the real length has to be given at the end. Size and
    // capacity both drop from 1280 to 300, even though blocks 1 and 4 are still locked.
    EXPECT_TRUE(writer.CompleteWriting(300));
    EXPECT_EQ(bytes.size(), 300u);
    EXPECT_EQ(bytes.capacity(), 300u);
    EXPECT_EQ(writer.GetFileLength(), 300u);
    EXPECT_EQ(bytes[0], 7);
}

TEST_F(GameObjectsTest, WrittenObjectReadsBackIntoAnother)
{
    Transform* source = NewLooseTransform(Vector3f(1, 2, 3));
    Transform* destination = NewLooseTransform(Vector3f(0, 0, 0));
    dynamic_array<UInt8> bytes = Bytes(5); // emptied first
    WriteObjectToVector(*source, &bytes, kIsCloningObject);
    ASSERT_FALSE(bytes.empty());
    // The stream is padded to a multiple of 4. Had the five old bytes been kept in front, the size
    // would not be one.
    EXPECT_EQ(bytes.size() % 4, 0u);
    ReadObjectFromVector(destination, bytes, kIsCloningObject);
    EXPECT_EQ(destination->GetLocalPosition(), Vector3f(1, 2, 3));
}

TEST_F(GameObjectsTest, ReadingPastTheBytesIsReported)
{
    Transform* source = NewLooseTransform(Vector3f(1, 2, 3));
    Transform* destination = NewLooseTransform(Vector3f(0, 0, 0));
    dynamic_array<UInt8> bytes;
    WriteObjectToVector(*source, &bytes, kIsCloningObject);
    dynamic_array<UInt8> truncated;
    // The last eight bytes are dropped. Adding 8 to i, where subtracting it from the size might
    // seem natural, avoids wrapping below zero for a short unsigned size.
    for (size_t i = 0; i + 8 < bytes.size(); ++i)
        truncated.push_back(bytes[i]);
    Reports reports;
    ReadObjectFromVector(destination, truncated, kIsCloningObject);
    EXPECT_EQ(reports.Count("Error while reading serialized data."), 1);
}

TEST_F(GameObjectsTest, CopySerializedCopiesFieldsAndAwakensAsCreatedAtRunTime)
{
    GameObject* go = NewGameObject("holder");
    TestRecorder* source = Add<TestRecorder>(go);
    TestRecorder* destination = Add<TestRecorder>(go);
    destination->SetName("dst");
    Transform* from = NewLooseTransform(Vector3f(4, 5, 6));
    from->SetLocalScale(Vector3f(2, 2, 2));
    Transform* to = NewLooseTransform(Vector3f(0, 0, 0));

    Reports reports;
    // Adding the components may already have logged events, so the log is emptied to leave just
    // what the copy causes.
    EventLog().clear();
    CopySerialized(*source, *destination);
    // The destination is awakened once and the source not at all. The entry still carries "dst",
    // so the recorder's name is not among the copied fields.
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"A4:dst"}));
    EXPECT_EQ(destination->GetGameObjectPtr(), go);

    CopySerialized(*from, *to);
    EXPECT_EQ(to->GetLocalPosition(), Vector3f(4, 5, 6));
    EXPECT_EQ(to->GetLocalScale(), Vector3f(2, 2, 2));
    EXPECT_TRUE(Reports::Lines().empty());
}

TEST_F(GameObjectsTest, CopySerializedBetweenClassesIsRefusedAndChangesNothing)
{
    GameObject* go = NewGameObject("holder");
    TestRecorder* recorder = Add<TestRecorder>(go);
    recorder->SetName("rec");
    Transform* transform = NewLooseTransform(Vector3f(1, 1, 1));
    Reports reports;
    EventLog().clear();
    // The types are compared before anything is written to the destination, so a refusal leaves
    // its game object in place and gives one report.
    CopySerialized(*transform, *recorder);
    EXPECT_EQ(reports.Count("Source and Destination Types do not match"), 1);
    EXPECT_TRUE(EventLog().empty()); // not awakened
    EXPECT_EQ(recorder->GetGameObjectPtr(), go);
}

TEST_F(GameObjectsTest, CopySerializedRefusesDifferentPerObjectLayouts)
{
    // Both objects have the same class, so comparing classes would let them through. Their trees
    // differ, one "value" field against two, and that has to stop the copy.
    PerObjectLayout one(1), two(2);
    Reports reports;
    EventLog().clear();
    CopySerialized(one, two);
    EXPECT_EQ(reports.Count("Source and Destination Types do not match"), 1);
    EXPECT_TRUE(EventLog().empty()); // not read, not awakened
}

TEST_F(GameObjectsTest, TypeTreePathsFollowChildNamesOnly)
{
    Transform* t = NewLooseTransform(Vector3f(0, 0, 0));
    TypeTree tree;
    GenerateTypeTree(*t, &tree, 0);

    const TypeTree* x = FindAttributeInTypeTreeNoArrays(tree, "m_LocalPosition.x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->m_Name, "x");
    EXPECT_EQ(x->m_Type, "float");

    // Each part between dots must equal the name of a direct child. A doubled or trailing dot
    // makes an empty part, which fails here because no child at that level has an empty name.
    struct Case
    {
        const char* path;
        bool found;
    } cases[] = {
        {"m_LocalPosition", true},
        {"m_LocalPosition.w", false},
        {"m_LocalPosition..x", false},
        {"m_LocalPosition.", false},
        {"m_LocalPos", false}, // a prefix of a name is not the name
        {"m_Children.Array.data", true},
        {"m_Children.data", false}, // the array level must be named
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindAttributeInTypeTreeNoArrays(tree, c.path) != nullptr, c.found) << (c.path ? c.path : "(null)");

    // An empty component matches a child with an empty name.
    TypeTree root;
    TypeTree unnamed;
    TypeTree leaf;
    leaf.m_Name = "leaf";
    // push_back stores a copy, so the tree is built from the leaf upwards; a change to leaf after
    // this line would not reach root. The path ".leaf" splits into an empty part, which matches
    // unnamed, and "leaf".
    unnamed.m_Children.push_back(leaf);
    root.m_Children.push_back(unnamed);
    const TypeTree* found = FindAttributeInTypeTreeNoArrays(root, ".leaf");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->m_Name, "leaf");
}

TEST_F(GameObjectsTest, CollectPPtrsFollowsOnlyStrongReferences)
{
    GameObject* parent = NewGameObject("parent");
    GameObject* child = NewGameObject("child");
    GameObject* grandchild = NewGameObject("grandchild");
    GameObject* other = NewGameObject("other");
    TestRecorder* childRecorder = Add<TestRecorder>(child);
    TestRecorder* grandchildRecorder = Add<TestRecorder>(grandchild);
    child->GetTransformPtr()->SetParent(parent->GetTransformPtr());
    grandchild->GetTransformPtr()->SetParent(child->GetTransformPtr());

    std::set<SInt32> ids;
    // The starting object is collected too. From there the walk goes to its components and,
    // through the transform, down to the children, giving two game objects with a transform and a
    // recorder each: six IDs.
    CollectPPtrs(*child, &ids);
    const std::set<SInt32> expected = {child->GetInstanceID(),
                                       child->GetTransformPtr()->GetInstanceID(),
                                       childRecorder->GetInstanceID(),
                                       grandchild->GetInstanceID(),
                                       grandchild->GetTransformPtr()->GetInstanceID(),
                                       grandchildRecorder->GetInstanceID()};
    EXPECT_EQ(ids, expected); // not the parent (its reference is not strong), not the other

    // Starting from a component reaches its game object and everything that holds.
    std::set<SInt32> fromComponent;
    CollectPPtrs(*grandchildRecorder, &fromComponent);
    EXPECT_EQ(fromComponent.count(grandchild->GetInstanceID()), 1u);
    EXPECT_EQ(fromComponent.count(child->GetInstanceID()), 0u);

    // Ids already in the set are not visited again; an id of nothing is ignored.
    std::set<SInt32> seeded = {child->GetInstanceID()};
    // The starting ID is already in the set, so the walk ends at once and none of the child's
    // components are added. The same rule keeps objects that refer to each other from being walked
    // forever.
    CollectPPtrs(*child, &seeded);
    EXPECT_EQ(seeded.size(), 1u);
    IDCollectorFunctor collector(&seeded);
    // Without the strong flag the ID is not collected, although the object exists. The functor
    // hands back the ID it was given in either case, so collecting never changes a reference.
    EXPECT_EQ(collector.GenerateInstanceID(other->GetInstanceID(), 0), other->GetInstanceID());
    EXPECT_EQ(collector.GenerateInstanceID(123456, kStrongPPtrMask), 123456);
    EXPECT_EQ(seeded.size(), 1u);
}

TEST(AllowNameConversions, EngineTableAndDuplicates)
{
    InitializeAllowNameConversions();
    AllowNameConversions* table = GetAllowNameConversions();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetTable().size(), 25u); // every rename has its own (type, current name)
    // Lookup goes from the current name to the old ones: the arguments are the type and today's
    // field name, and the result is the set of names it once had.
    const AllowNameConversions::OldNames* skinned = table->Find("SkinnedMeshRenderer", "m_Mesh");
    ASSERT_NE(skinned, nullptr);
    EXPECT_EQ(skinned->size(), 1u);
    EXPECT_EQ(skinned->count("m_LodMesh"), 1u);
    // Lookup is by text, not by pointer.
    std::string type = "PhysicMaterial";
    std::string field = "bounciness";
    const AllowNameConversions::OldNames* material = table->Find(type.c_str(), field.c_str());
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->count("bouncyness"), 1u);
    EXPECT_EQ(table->Find("Camera", "m_Orthographic"), nullptr);

    // The arguments are type, old name, new name. The set still has one entry afterwards because
    // this rename was already in the table.
    RegisterAllowNameConversion("Camera", "is ortho graphic", "orthographic");
    EXPECT_EQ(table->Find("Camera", "orthographic")->size(), 1u);
    // This drops the table, so the pointers obtained above, table as well as skinned and material,
    // must not be used from here on.
    CleanupAllowNameConversions();
    EXPECT_EQ(GetAllowNameConversions(), nullptr);
    RegisterAllowNameConversion("Camera", "x", "y"); // no table: nothing happens
}

TEST(AllowNameConversions, CopyingTableOwnsItsNames)
{
    // Passing true makes the table keep its own copies of the names, so callers may pass buffers
    // that change or go away.
    AllowNameConversions table(true);
    char oldName[] = "m_Old";
    table.Add("Type", oldName, "m_New");
    // The new text has the same length as the old, so it fits the buffer. A table that had kept
    // the pointer would now hold "m_Bad".
    std::strcpy(oldName, "m_Bad");
    table.Add("Type", "m_Old", "m_New"); // same name again: the second copy is freed
    table.Add("Type", "m_Older", "m_New");
    const AllowNameConversions::OldNames* names = table.Find("Type", "m_New");
    ASSERT_NE(names, nullptr);
    // Three calls leave two names, since the set compares text: the second "m_Old" equals the
    // stored copy although it comes from a different address.
    EXPECT_EQ(names->size(), 2u);
    EXPECT_EQ(names->count("m_Old"), 1u);
    EXPECT_EQ(names->count("m_Older"), 1u);
}
