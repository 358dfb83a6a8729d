// Game objects through the streamed binary encoding: a hand-assembled byte fixture, and a write
// and read back of a live game object (in-memory references are instance ids).
#include "Runtime/BaseClasses/ComponentRoom.h"
#include "Runtime/GameCode/CloneObject.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "tools/serialize/SerializedFileWriter.h"
#include "tests/Runtime/GameObjects/GameObjectsTestSupport.h"
#include "tests/Runtime/Serialize/SerializeTestSupport.h"
#include "tests/Support/TransferBytes.h"
#include "tests/Support/HandAssembledBytes.h"

namespace
{
// Runs the object's own transfer over the bytes, which are served in blocks of 256. Neither Reset
// nor AwakeFromLoad is called here, so a test sees the state that reading alone leaves behind.
void ReadObject(Object& object, const std::vector<UInt8>& bytes, int flags = 0)
{
    BlockTable table(bytes, 256);
    MemoryCacherReadBlocks source(table.Blocks(), bytes.size(), 256);
    StreamedBinaryRead<false> read;
    CachedReader& cache = read.Init(flags);
    cache.InitRead(source, 0, bytes.size());
    object.VirtualRedirectTransfer(read);
    cache.End();
}

} // namespace

// Spells out the byte layout by hand. A round trip alone would still pass if reader and writer
// changed in the same way; this fixture would not.
TEST_F(GameObjectsTest, HandAssembledGameObjectStaysTaggedUntilTheTransformQuery)
{
    // The fixture's references need real instance ids, so a live object with a transform and a
    // collider supplies them.
    GameObject* source = NewGameObject("src");
    Component* collider = AddByID(source, ClassID(BoxCollider));
    const int transformID = source->GetTransformPtr()->GetInstanceID();

    std::vector<UInt8> bytes;
    PutInt(bytes, 2);           // component count
    PutInt(bytes, 4);           // class id
    PutInt(bytes, transformID); // reference: instance id
    PutInt(bytes, 0);           //            and 0
    // The second entry has the same shape as the first: class id, instance id, 0. An entry takes
    // 12 bytes.
    PutInt(bytes, 65);
    PutInt(bytes, collider->GetInstanceID());
    PutInt(bytes, 0);
    PutInt(bytes, 7); // layer
    PutInt(bytes, 5); // name length
    for (char c : std::string("Hello"))
        bytes.push_back(static_cast<UInt8>(c));
    // The name's characters end at byte 4 + 2 * 12 + 4 + 4 + 5 = 41, so three zeros bring the
    // stream to 44 before the tag.
    bytes.insert(bytes.end(), {0, 0, 0});    // alignment to 4
    // The low byte comes first.
    bytes.insert(bytes.end(), {0x34, 0x12}); // tag 0x1234
    // The flag is a single byte with no padding after it, which makes 47 bytes in all. Padding
    // added by the writer would break the comparison at the end of the test.
    bytes.push_back(1);                      // active

    GameObject* loaded = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
    ReadObject(*loaded, bytes);
    EXPECT_EQ(loaded->GetLayer(), 7u);
    EXPECT_STREQ(loaded->GetName(), "Hello");
    EXPECT_EQ(loaded->GetTag(), 0x1234);
    EXPECT_TRUE(loaded->IsSelfActive());
    ASSERT_EQ(loaded->GetComponentCount(), 2);
    // A reference to the live container, not a copy, so the checks below see what the query
    // changes in the entries.
    const GameObject::Container& entries = loaded->GetComponentContainerInternal();
    // Reading stores the instance id and looks nothing up, so both entries are still unresolved
    // here.
    EXPECT_FALSE(entries[0].second.IsResolved());
    EXPECT_FALSE(entries[1].second.IsResolved());
    // The query resolves the entry it returns and no other. The collider's entry must keep its
    // bare id, which can still be read without resolving it.
    EXPECT_EQ(loaded->QueryComponentTransform(), source->GetTransformPtr());
    EXPECT_TRUE(entries[0].second.IsResolved());
    EXPECT_FALSE(entries[1].second.IsResolved());
    EXPECT_EQ(entries[1].second.GetInstanceID(), collider->GetInstanceID());

    // Written back without reference translation: the same bytes.
    EXPECT_EQ(WriteToBytes(*loaded), bytes);
    // The listed components belong to the source object. The list is emptied so that two game
    // objects do not claim the same components when the teardown destroys everything.
    loaded->GetComponentContainerInternal().clear();
}

// Writes a child's transform and reads it into a fresh one, whose links must then lead to the live
// parent and game object of the original.
TEST_F(GameObjectsTest, TransformAndBehaviourRoundTripThroughTheEncoding)
{
    GameObject* parent = NewGameObject("parent");
    GameObject* child = NewGameObject("child");
    Transform* tc = child->GetTransformPtr();
    tc->SetParent(parent->GetTransformPtr(), SetParentOption::KeepLocalPose);
    tc->SetLocalTRS(Vector3f(1, 2, 3), Quaternionf(0, 0, 0, 1), Vector3f(-1, -1, -1));
    // The child has no children of its own, so that list is only its 4-byte count. The sum is 8 +
    // 16 + 12 + 12 + 4 + 8 = 60; the cloning write below drops the 8, 4 and 8 bytes of links and
    // leaves 40.
    const std::vector<UInt8> bytes = WriteToBytes(*tc);
    // m_GameObject(8) + rotation(16) + position(12) + scale(12) + children(4) + father(8)
    EXPECT_EQ(bytes.size(), 60u);

    Transform* copy = static_cast<Transform*>(Object::Produce(ClassID(Transform)));
    ReadObject(*copy, bytes);
    EXPECT_EQ(copy->GetLocalPosition(), Vector3f(1, 2, 3));
    // The type is not among the 60 bytes, so the right value here can only have been worked out
    // from the fields that were read.
    EXPECT_EQ(static_cast<int>(copy->GetLocalTransformType()), 6); // recalculated while reading
    EXPECT_EQ(copy->GetParent(), parent->GetTransformPtr());
    EXPECT_EQ(copy->GetGameObjectPtr(), child);
    // The copy took over the parent of the original. The link is cut first so that deleting the
    // copy does not involve the live hierarchy.
    copy->GetParentPtrInternal() = ImmediatePtr<Transform>();
    delete_object_internal(copy);

    // The cloning flag leaves the links out.
    EXPECT_EQ(WriteToBytes(*tc, kIsCloningObject).size(), 40u);
}

// A game object's component array is made with room for kComponentRoom components, however the
// object came to be (made, read from bytes, cloned): adding components up to the room leaves the
// array where it is (no growth while the game plays), and past it the array grows and keeps every
// entry in order.
TEST_F(GameObjectsTest, ComponentArraysStartWithRoomAndKeepTheirEntriesInOrderPastIt)
{
    // With its transform and the collider this object has two entries, the starting size for the
    // read and the cloned object too.
    GameObject* made = NewGameObject("made");
    AddByID(made, ClassID(BoxCollider));

    GameObject* read = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
    ReadObject(*read, WriteToBytes(*made));
    const GameObject::Container& readEntries = read->GetComponentContainerInternal();
    ASSERT_EQ(readEntries.size(), 2u);
    // Checks capacity, not size: a stream that holds two entries must still leave an array with
    // the full room.
    EXPECT_GE(readEntries.capacity(), kComponentRoom) << "read";
    read->GetComponentContainerInternal().clear(); // its entries name the made object's components
    delete_object_internal(read);

    GameObject* cloned = static_cast<GameObject*>(CloneObject(*made));
    ASSERT_NE(cloned, nullptr);

    for (GameObject* go : {made, cloned})
    {
        SCOPED_TRACE(go == made ? "made" : "cloned");
        const GameObject::Container& entries = go->GetComponentContainerInternal();
        ASSERT_EQ(entries.size(), 2u);
        // The address of the first entry stands for the whole allocation: if it is unchanged after
        // the adds, the array was not reallocated.
        const GameObject::ComponentPair* storage = entries.data();
        // Keeps the component pointers themselves, since pointers into the array would go stale
        // once it grows.
        std::vector<Component*> expected = {go->GetComponentPtrAtIndex(0), go->GetComponentPtrAtIndex(1)};
        // Stops at exactly kComponentRoom entries, the largest size at which the array must not
        // have moved. The size is read afresh on each pass because entries refers to the live
        // container.
        while (entries.size() < kComponentRoom)
            expected.push_back(AddByID(go, ClassID(BoxCollider)));
        EXPECT_EQ(entries.data(), storage) << "no growth within the room";
        // Three more entries pass the room whatever its value is. From here on the saved storage
        // address may be stale and is not used again.
        for (int i = 0; i < 3; ++i)
            expected.push_back(AddByID(go, ClassID(BoxCollider)));
        ASSERT_EQ(entries.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
        {
            // Growth must carry over both the order of the entries and each component's link back
            // to its game object.
            EXPECT_EQ(go->GetComponentPtrAtIndex(int(i)), expected[i]) << i;
            EXPECT_EQ(expected[i]->GetGameObjectPtr(), go) << i;
        }
    }
}

// A three-level hierarchy written as a serialized file by the builder and loaded back through the
// persistent manager: references arrive tagged and resolve (loading) on first use.
TEST_F(GameObjectsTest, ThreeLevelHierarchyLoadsFromAFile)
{
    TempFolder folder;
    const std::string path = folder.File("hierarchy.assets");
    // The mapping from path ids to instance ids lives in the manager, so the test starts with a
    // new one that holds nothing from earlier tests.
    CleanupPersistentManager();
    InitPathNamePersistentManager();
    PersistentManager& pm = GetPersistentManager();
    // Gives the instance id the manager assigns to a path id of this file. It is used before the
    // file has been written, so that the links can be set up in advance.
    auto fileID = [&](SInt32 pathID) { return pm.GetInstanceIDFromPathAndFileID(path, pathID); };

    // Path ids: game objects 1, 3, 5; their transforms 2, 4, 6. The links name the ids the manager
    // maps to this file, so the writer stores them as file-local references.
    const char* names[3] = {"root", "middle", "leaf"};
    std::vector<std::pair<SInt32, Object*>> objects;
    std::vector<GameObject*> gos;
    std::vector<Transform*> transforms;
    for (int level = 0; level < 3; ++level)
    {
        // The objects are linked by ids alone and never attached to each other, so the links
        // written are exactly the ones set here.
        GameObject* go = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
        go->Reset();
        go->SetName(names[level]);
        go->SetLayer(level + 1);
        go->SetTag(static_cast<unsigned short>(level));
        go->SetSelfActive(level != 1); // level 1 is written inactive
        GameObject::Container& entries = go->GetComponentContainerInternal();
        // The entry goes in with an empty reference and gets its id afterwards, so no live
        // component is needed.
        entries.push_back(GameObject::ComponentPair(ClassID(Transform), ImmediatePtr<Component>()));
        // At level 1 the game object is 2 * 1 + 1 = 3, its transform 2 * 1 + 2 = 4, the parent's
        // transform 2 * 1 = 2 and the child's transform 2 * 1 + 4 = 6.
        entries.back().second.SetInstanceID(fileID(2 * level + 2));
        Transform* t = static_cast<Transform*>(Object::Produce(ClassID(Transform)));
        t->Reset();
        t->SetLocalPosition(Vector3f(1.0F + level, 0, 0));
        t->GetGameObjectPtrInternal().SetInstanceID(fileID(2 * level + 1));
        // The root is left without a parent link: the formula would give it path id 0, which no
        // object here has.
        if (level > 0)
            t->GetParentPtrInternal().SetInstanceID(fileID(2 * level));
        if (level < 2)
        {
            t->GetChildrenInternal().push_back(ImmediatePtr<Transform>());
            t->GetChildrenInternal().back().SetInstanceID(fileID(2 * level + 4));
        }
        gos.push_back(go);
        transforms.push_back(t);
        objects.push_back({2 * level + 1, go});
        objects.push_back({2 * level + 2, t});
    }
    ASSERT_TRUE(SerializedFileWriter::WriteObjectsToFile(path, objects));
    // The links still hold ids that the manager maps to the file, so following one during deletion
    // could load the file's objects. All links are emptied before the deletes.
    for (int level = 0; level < 3; ++level)
    {
        gos[level]->GetComponentContainerInternal().clear();
        transforms[level]->GetChildrenInternal().clear();
        transforms[level]->GetParentPtrInternal() = ImmediatePtr<Transform>();
        transforms[level]->GetGameObjectPtrInternal() = ImmediatePtr<GameObject>();
        delete_object_internal(transforms[level]);
        delete_object_internal(gos[level]);
    }

    // Only the leaf is requested by id. The other objects are reached through its references,
    // which makes each step load what it needs.
    GameObject* leaf = PPtr<GameObject>::FromInstanceID(fileID(5)).Resolve();
    ASSERT_NE(leaf, nullptr);
    EXPECT_STREQ(leaf->GetName(), "leaf");
    // The leaf is level 2, so its layer is 2 + 1 = 3 and its tag is 2.
    EXPECT_EQ(leaf->GetLayer(), 3u);
    EXPECT_EQ(leaf->GetTag(), 2);
    Transform* leafTransform = leaf->GetTransformPtr();
    ASSERT_NE(leafTransform, nullptr);
    EXPECT_EQ(leafTransform->GetGameObjectPtr(), leaf);
    Transform* middle = leafTransform->GetParent();
    ASSERT_NE(middle, nullptr);
    Transform* root = middle->GetParent();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetParent(), nullptr);
    // The links downward must lead to the very instances reached on the way up, not to second
    // copies.
    EXPECT_EQ(&root->GetChild(0), middle);
    EXPECT_EQ(&middle->GetChild(0), leafTransform);
    EXPECT_STREQ(middle->GetGameObjectPtr()->GetName(), "middle");
    EXPECT_FALSE(middle->GetGameObjectPtr()->IsSelfActive());
    EXPECT_TRUE(root->GetGameObjectPtr()->IsSelfActive());
    // The local x positions 1, 2 and 3 add up along the hierarchy to a world x of 6.
    EXPECT_NEAR(leafTransform->GetPosition().x, 6.0F, 1e-5F);

    std::vector<Object*> loaded;
    Object::FindObjectsOfType(ClassID(Object), &loaded);
    // Two passes: every link is cut before the first object is unloaded, so no unload can follow a
    // reference to an object that is already gone. Objects without a positive instance id are left
    // alone.
    for (Object* o : loaded)
        if (o->GetInstanceID() > 0)
        {
            if (Transform* t = dynamic_pptr_cast<Transform*>(o))
            {
                t->GetChildrenInternal().clear();
                t->GetParentPtrInternal() = ImmediatePtr<Transform>();
            }
            if (GameObject* go = dynamic_pptr_cast<GameObject*>(o))
                go->GetComponentContainerInternal().clear();
        }
    for (Object* o : loaded)
        if (o->GetInstanceID() > 0)
            UnloadObject(o);
    // The manager goes last, after the objects that were loaded through it.
    CleanupPersistentManager();
}

// A component list read from a file is outside input: an entry may name an object that is no
// component, or give a class id that is not its object's. Loading drops the first (reported) and
// corrects the second, so queries and message dispatch never cast an object to a class it is not.
TEST_F(GameObjectsTest, LoadedComponentListKeepsOnlyComponentsUnderTheirOwnClassIDs)
{
    TempFolder folder;
    const std::string path = folder.File("foreign.assets");
    CleanupPersistentManager();
    InitPathNamePersistentManager();
    PersistentManager& pm = GetPersistentManager();
    auto fileID = [&](SInt32 pathID) { return pm.GetInstanceIDFromPathAndFileID(path, pathID); };

    // Path ids: the game object 1, its transform 2, a text asset 3, a recorder 4 listed as a
    // Transform.
    GameObject* go = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
    go->Reset();
    go->SetName("holder");
    // All three entries claim to be a Transform: the first rightly, the second names an object
    // that is no component, and the third names a component of another class.
    const std::pair<int, SInt32> listed[] = {{ClassID(Transform), 2}, {ClassID(Transform), 3}, {ClassID(Transform), 4}};
    for (const auto& [classID, pathID] : listed)
    {
        go->GetComponentContainerInternal().push_back(GameObject::ComponentPair(classID, ImmediatePtr<Component>()));
        go->GetComponentContainerInternal().back().second.SetInstanceID(fileID(pathID));
    }
    Transform* transform = static_cast<Transform*>(Object::Produce(ClassID(Transform)));
    transform->Reset();
    transform->GetGameObjectPtrInternal().SetInstanceID(fileID(1));
    Object* text = Object::Produce(ClassID(TextAsset));
    text->Reset();
    TestRecorder* recorder = static_cast<TestRecorder*>(Object::Produce(ClassID_TestRecorder));
    recorder->Reset();
    // Unlike the text asset, the recorder is a real component and carries a link to its game
    // object.
    recorder->GetGameObjectPtrInternal().SetInstanceID(fileID(1));
    ASSERT_TRUE(SerializedFileWriter::WriteObjectsToFile(path, {{1, go}, {2, transform}, {3, text}, {4, recorder}}));
    // The links are cleared before the deletes for the same reason as in the hierarchy test. The
    // text asset was given none.
    go->GetComponentContainerInternal().clear();
    transform->GetGameObjectPtrInternal() = ImmediatePtr<GameObject>();
    recorder->GetGameObjectPtrInternal() = ImmediatePtr<GameObject>();
    for (Object* written : std::initializer_list<Object*>{go, transform, text, recorder})
        delete_object_internal(written);

    // The capture has to exist before the object is resolved, because the report is made during
    // that load.
    Reports reports;
    GameObject* loaded = PPtr<GameObject>::FromInstanceID(fileID(1)).Resolve();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Reports::Count("Failed to load component (TextAsset)! Removing it!"), 1) << Reports::All();
    // Three entries less the dropped one leaves two, and the recorder moves up from index 2 to
    // index 1.
    ASSERT_EQ(loaded->GetComponentCount(), 2);
    EXPECT_EQ(loaded->GetComponentClassIDAtIndex(0), ClassID(Transform));
    EXPECT_EQ(loaded->GetComponentClassIDAtIndex(1), ClassID_TestRecorder);
    Component* loadedTransform = loaded->QueryComponentTransform();
    ASSERT_NE(loadedTransform, nullptr);
    // Two of the listed entries claimed this class id, so the instance id is compared to show that
    // the query returns the real transform.
    EXPECT_EQ(loadedTransform->GetInstanceID(), fileID(2));
    // The file never listed this class id; the query can find the recorder only because loading
    // corrected its entry.
    EXPECT_EQ(loaded->QueryComponentImplementation(ClassID_TestRecorder)->GetInstanceID(), fileID(4));
    // The text asset stays loadable on its own; only the list forgets it.
    EXPECT_EQ(PPtr<Object>::FromInstanceID(fileID(3)).Resolve()->GetClassID(), ClassID(TextAsset));

    std::vector<Object*> all;
    Object::FindObjectsOfType(ClassID(Object), &all);
    // Every list is emptied before anything is unloaded. The condition yields null for ids that
    // are not positive, so those objects are skipped without a cast.
    for (Object* o : all)
        if (GameObject* g = o->GetInstanceID() > 0 ? dynamic_pptr_cast<GameObject*>(o) : nullptr)
            g->GetComponentContainerInternal().clear();
    for (Object* o : all)
        if (o->GetInstanceID() > 0)
            UnloadObject(o);
    CleanupPersistentManager();
}

TEST_F(GameObjectsTest, TypeTreesNameTheFieldsInStreamOrder)
{
    GameObject* go = NewGameObject("typed");
    TypeTree tree;
    {
        // The proxy goes through the same transfer call as reading and writing but describes the
        // fields in the tree. Its scope closes before the tree is examined.
        ProxyTransfer proxy(tree, 0, reinterpret_cast<char*>(go), static_cast<int>(sizeof(GameObject)));
        go->VirtualRedirectTransfer(proxy);
    }
    EXPECT_EQ(tree.m_Type, "GameObject");
    EXPECT_EQ(tree.m_Version, 4);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name + ":" + child.m_Type);
    // The order is the one of the hand-assembled bytes above: components, layer, name, tag, active
    // flag.
    EXPECT_EQ(names, (std::vector<std::string>{"m_Component:vector", "m_Layer:unsigned int", "m_Name:string",
                                               "m_Tag:UInt16", "m_IsActive:bool"}));
    const TypeTree* components = tree.FindChild("m_Component");
    ASSERT_NE(components, nullptr);
    // Masking first means that these bits must all be set, while other bits in the flag do not
    // matter.
    EXPECT_EQ(components->m_MetaFlag & 0x10041u, 0x10041u);
    // The element type sits two levels down: the first child of the vector, then the last child of
    // that node.
    const TypeTree& element = components->m_Children.front().m_Children.back();
    EXPECT_EQ(element.m_Type, "pair");
    ASSERT_EQ(element.m_Children.size(), 2u);
    EXPECT_EQ(element.m_Children.back().m_Type, "PPtr<Component>");

    TypeTree transformTree;
    Transform* t = go->GetTransformPtr();
    {
        ProxyTransfer proxy(transformTree, 0, reinterpret_cast<char*>(t), static_cast<int>(sizeof(Transform)));
        t->VirtualRedirectTransfer(proxy);
    }
    names.clear();
    for (const TypeTree& child : transformTree.m_Children)
        names.push_back(child.m_Name + ":" + child.m_Type);
    // The same six fields as in the 60-byte sum of the round trip test. The local transform type
    // is absent, which is why reading has to work it out again.
    EXPECT_EQ(names, (std::vector<std::string>{"m_GameObject:PPtr<GameObject>", "m_LocalRotation:Quaternionf",
                                               "m_LocalPosition:Vector3f", "m_LocalScale:Vector3f", "m_Children:vector",
                                               "m_Father:PPtr<Transform>"}));
    for (const char* field : {"m_LocalRotation", "m_LocalPosition", "m_LocalScale"})
        EXPECT_EQ(transformTree.FindChild(field)->m_MetaFlag & 0x200800u, 0x200800u) << field;
    EXPECT_EQ(transformTree.FindChild("m_Children")->m_MetaFlag & 0x10041u, 0x10041u);
    EXPECT_EQ(transformTree.FindChild("m_Father")->m_MetaFlag & 0x10001u, 0x10001u);
}
