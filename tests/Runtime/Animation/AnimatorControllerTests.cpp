// The controller constant's stored form: widths, padding and defaults of every record, a layer
// assembled by hand, write-read-write identity, the type tree's names, and the controller asset
// refusing a constant whose bytes or indices do not hold; the stored forms of the humanoid
// description and of the skeleton.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Serialize/TransferFunctions/ProxyTransfer.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/torvel/animation/controllerconstant.h"
#include "tests/Support/ControllerFixtures.h"
#include "tests/Support/HandAssembledBytes.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TorvelSkeletons.h"
#include "tests/Support/TransferBytes.h"

using namespace torvel::animation;
using namespace torvel::statemachine;
using torvel::memory::ChainedAllocator;

namespace
{
// Packs the values as consecutive four-byte integers, so expected bytes can be written down as the
// numbers they stand for.
std::vector<UInt8> Ints(std::initializer_list<int32_t> values)
{
    std::vector<UInt8> bytes;
    for (int32_t v : values)
        PutInt(bytes, v);
    return bytes;
}
} // namespace

// The constant is written with its value pointers unset, yet the stored form has room for their
// counts: nine zeros, 36 bytes. Reading creates the objects, so a loaded controller has non-null
// m_Values and m_DefaultValues even when they are empty.
TEST(ControllerLayout, EmptyControllerStoresZeroCountsAndReadsBackToEmptyObjects)
{
    ChainedAllocator allocator(4096);
    ControllerConstant* empty = allocator.Construct<ControllerConstant>(16);
    const std::vector<UInt8> bytes = WriteBlob(*empty, allocator);
    EXPECT_EQ(bytes, Ints({0, 0, 0, 0, 0, 0, 0, 0, 0}));

    ChainedAllocator target(4096);
    ControllerConstant* read = target.Construct<ControllerConstant>(16);
    ReadBlob(*read, bytes, target);
    ASSERT_NE(read->m_Values.Get(), nullptr);
    ASSERT_NE(read->m_DefaultValues.Get(), nullptr);
    EXPECT_EQ(read->m_Values->m_Count, 0u);
    EXPECT_EQ(read->m_DefaultValues->m_BoolCount, 0u);
    EXPECT_EQ(read->m_DefaultValues->m_ScaleCount, 0u);
    EXPECT_EQ(read->m_LayerCount, 0u);
    EXPECT_TRUE(ValidateControllerConstant(*read, nullptr));
}

TEST(ControllerLayout, BoolDefaultsPadToFourBytes)
{
    // Three bools need one pad byte and four need none, so both cases end at offset 8 (4 + 3 + 1
    // and 4 + 4) and the integers after them start at the same place.
    for (std::uint32_t bools : {3u, 4u})
    {
        ChainedAllocator allocator(4096);
        torvel::ValueArray* values = allocator.Construct<torvel::ValueArray>(16);
        controllerfixtures::Array(allocator, bools, values->m_BoolCount, values->m_BoolValues, 1);
        for (std::uint32_t i = 0; i < bools; ++i)
            values->m_BoolValues[i] = true;
        controllerfixtures::Array(allocator, 1, values->m_IntCount, values->m_IntValues, 4);
        values->m_IntValues[0] = 0x01020304;
        const std::vector<UInt8> bytes = WriteBlob(*values, allocator);
        // count, the bools, padding to 8, then the int count 1 and the int.
        ASSERT_EQ(bytes.size(), 8u + 8u + 16u) << bools;
        EXPECT_EQ(bytes[4 + bools - 1], 1);
        if (bools == 3)
        {
            EXPECT_EQ(bytes[7], 0) << "one pad byte";
        }
        EXPECT_EQ(std::vector<UInt8>(bytes.begin() + 8, bytes.begin() + 16), Ints({1, 0x01020304}));

        // A stored byte other than 0 and 1 reads as a true of 1.
        std::vector<UInt8> odd = bytes;
        // Offset 4 is the first bool, right after the count.
        odd[4] = 7;
        ChainedAllocator target(4096);
        torvel::ValueArray back;
        ReadBlob(back, odd, target);
        ASSERT_EQ(back.m_BoolCount, bools);
        // Looks at the raw byte instead of the bool. A bool holding 7 could still test as true, so
        // only the byte shows that reading stored a proper 1.
        EXPECT_EQ(*reinterpret_cast<const UInt8*>(back.m_BoolValues.Get()), 1);
        ASSERT_EQ(back.m_IntCount, 1u);
        EXPECT_EQ(back.m_IntValues[0], 0x01020304);
    }
}

// Pins the stored size of the small records. A changed width would shift every field stored after
// the record.
TEST(ControllerLayout, RecordWidths)
{
    ChainedAllocator allocator(4096);
    for (std::uint32_t n : {0u, 1u, 3u})
    {
        LayerConstant layer;
        // With n at 0 the mask pointer stays null and is still written as a zero count, so the
        // layer takes its base 36 bytes.
        if (n != 0)
        {
            torvel::skeleton::SkeletonMask* mask = allocator.Construct<torvel::skeleton::SkeletonMask>(8);
            controllerfixtures::Array(allocator, n, mask->m_Count, mask->m_Data, 4);
            layer.m_SkeletonMask.Set(mask);
        }
        const std::vector<UInt8> bytes = WriteBlob(layer, allocator);
        // The fixed part is nine four-byte units: two indices, two body mask words, the mask
        // count, the binding, the blending mode, the weight and the padded bools. A mask element
        // adds a hash and a weight, so three elements give 36 + 24 = 60.
        EXPECT_EQ(bytes.size(), 36u + 8u * n);
        // The last four bytes are m_IKPass, m_SyncedLayerAffectsTiming and two pad bytes.
        EXPECT_EQ(bytes[bytes.size() - 1], 0);
        EXPECT_EQ(bytes[bytes.size() - 2], 0);
        EXPECT_EQ(bytes[bytes.size() - 4], 1) << "m_IKPass defaults to true";
    }
    for (std::uint32_t c : {0u, 2u})
    {
        TransitionConstant* transition = controllerfixtures::Transition(allocator, 1, c);
        // A condition adds four integers, so two of them bring the 28-byte transition to 60.
        EXPECT_EQ(WriteBlob(*transition, allocator).size(), 28u + 16u * c);
    }
    ConditionConstant condition;
    EXPECT_EQ(WriteBlob(condition, allocator), Ints({1, 0, 0, 0}));
}

TEST(ControllerLayout, NullElementWritesADefaultTransition)
{
    ChainedAllocator allocator(4096);
    StateMachineConstant machine;
    machine.m_AnyStateTransitionConstantCount = 1;
    // One element whose pointer is left null. The array count promises a transition, so the writer
    // has to produce one.
    machine.m_AnyStateTransitionConstantArray.Set(allocator.ConstructArray<OffsetPtr<TransitionConstant>>(1, 8));
    const std::vector<UInt8> bytes = WriteBlob(machine, allocator);
    // Zero states, one any-state transition, then the six zero integers of the default transition.
    // With the four bool bytes added next, the transition takes the 28 bytes that RecordWidths
    // expects.
    std::vector<UInt8> expected = Ints({0, 1, 0, 0, 0, 0, 0, 0});
    expected.insert(expected.end(), {1, 0, 0, 0});
    PutInt(expected, 0); // m_DefaultState
    PutInt(expected, 0); // m_MotionSetCount
    EXPECT_EQ(bytes, expected);
    // Writing changes the source: the null element now points to the default transition that was
    // written. This is why WriteBlob is given an allocator.
    ASSERT_NE(machine.m_AnyStateTransitionConstantArray[0].Get(), nullptr);
    EXPECT_TRUE(machine.m_AnyStateTransitionConstantArray[0]->m_Atomic);
}

// The bytes are put together without the writer, so an error made the same way in writing and
// reading, which a round trip can't show, is caught here.
TEST(ControllerLayout, HandAssembledLayerReadsFieldByField)
{
    std::vector<UInt8> bytes;
    PutInt(bytes, 2);          // m_StateMachineIndex
    PutInt(bytes, 1);          // m_StateMachineMotionSetIndex
    PutInt(bytes, 0x12345678); // word0
    // The second word holds the body mask bits from 32 up. 0x05 sets its bits 0 and 2, which are
    // tested below as 32 and 34.
    PutInt(bytes, 0x05);       // word1
    PutInt(bytes, 1);          // one mask element
    PutInt(bytes, 0xBEEF);
    PutFloat(bytes, 0.25f);
    PutInt(bytes, 9); // m_Binding
    PutInt(bytes, 1); // (int&)m_LayerBlendingMode
    PutFloat(bytes, 0.75f);
    // Both bools are set against or apart from each other: m_IKPass is 0, the opposite of its
    // default, and m_SyncedLayerAffectsTiming is 1. A swap or a skipped read would show. Two pad
    // bytes follow.
    bytes.insert(bytes.end(), {0, 1, 0, 0});
    ChainedAllocator allocator(4096);
    LayerConstant layer;
    ReadBlob(layer, bytes, allocator);
    EXPECT_EQ(layer.m_StateMachineIndex, 2u);
    EXPECT_EQ(layer.m_StateMachineMotionSetIndex, 1u);
    EXPECT_EQ(layer.m_BodyMask.word(0), 0x12345678u);
    EXPECT_TRUE(layer.m_BodyMask.test(32));
    EXPECT_TRUE(layer.m_BodyMask.test(34));
    ASSERT_NE(layer.m_SkeletonMask.Get(), nullptr);
    ASSERT_EQ(layer.m_SkeletonMask->m_Count, 1u);
    EXPECT_EQ(layer.m_SkeletonMask->m_Data[0].m_PathHash, 0xBEEFu);
    EXPECT_EQ(layer.m_SkeletonMask->m_Data[0].m_Weight, 0.25f);
    EXPECT_EQ(layer.m_Binding, 9u);
    EXPECT_EQ(layer.m_LayerBlendingMode, 1);
    EXPECT_EQ(layer.m_DefaultWeight, 0.75f);
    EXPECT_FALSE(layer.m_IKPass);
    EXPECT_TRUE(layer.m_SyncedLayerAffectsTiming);
}

TEST(ControllerLayout, WriteReadWriteIsByteIdentical)
{
    ChainedAllocator allocator(4096);
    ControllerConstant* source = controllerfixtures::RichController(allocator);
    // Checks the fixture itself first, so a failure after the read points to the stored form and
    // not to a bad source.
    ASSERT_TRUE(ValidateControllerConstant(*source, nullptr));
    const std::vector<UInt8> first = WriteBlob(*source, allocator);

    // Reads into an allocator of its own, so the copy doesn't depend on memory of the source.
    ChainedAllocator target(4096);
    ControllerConstant* read = target.Construct<ControllerConstant>(16);
    ReadBlob(*read, first, target);
    std::string why;
    EXPECT_TRUE(ValidateControllerConstant(*read, &why)) << why;
    EXPECT_EQ(WriteBlob(*read, target), first);

    // Spot checks of what was read.
    ASSERT_EQ(read->m_LayerCount, 2u);
    EXPECT_EQ(read->m_LayerArray[1]->m_SkeletonMask->m_Count, 2u);
    const StateMachineConstant& machine = *read->m_StateMachineArray[0];
    ASSERT_EQ(machine.m_StateConstantCount, 3u);
    const StateConstant& state = *machine.m_StateConstantArray[0];
    EXPECT_EQ(state.m_MotionSetCount, 1u);
    EXPECT_EQ(state.m_TransitionConstantArray[1]->m_ConditionConstantCount, 2u);
    const BlendTreeNodeConstant& root = *state.m_BlendTreeConstantArray[0]->m_NodeArray[0];
    ASSERT_NE(root.m_Blend2dData.Get(), nullptr);
    // Three children give a pair table of 3 x 3 = 9 entries, the n x n rule that validation
    // enforces.
    EXPECT_EQ(root.m_Blend2dData->m_ChildPairVectorCount, 9u);
    EXPECT_EQ(root.m_Blend2dData->m_ChildPositionArray[2].x, 2.0f);
    EXPECT_EQ(read->m_DefaultValues->m_QuaternionValues[0], math::float4(0, 0.6f, 0, 0.8f));
    EXPECT_EQ(read->m_Values->m_ValueArray[3].m_Type, 9u);
}

// Takes a valid controller and breaks one thing per case. Indices are mostly set to the first
// value past the end, so a check that is off by one would let them through.
TEST(ControllerLayout, ValidationRefusesIndicesPastTheirArrays)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; they get the
        // controller to damage as an argument.
        void (*spoil)(ControllerConstant&, torvel::memory::Allocator&);
    };
    const Case cases[] = {
        {"state machine",
         [](ControllerConstant& c, torvel::memory::Allocator&) { c.m_LayerArray[0]->m_StateMachineIndex = 1; }},
        {"motion set", [](ControllerConstant& c,
                          torvel::memory::Allocator&) { c.m_LayerArray[1]->m_StateMachineMotionSetIndex = 1; }},
        {"default state",
         [](ControllerConstant& c, torvel::memory::Allocator&) { c.m_StateMachineArray[0]->m_DefaultState = 3; }},
        {"destination state",
         [](ControllerConstant& c, torvel::memory::Allocator&) {
             // The machine has three states, so 2 is the last valid destination and 3 the first
             // refused.
             c.m_StateMachineArray[0]->m_StateConstantArray[2]->m_TransitionConstantArray[0]->m_DestinationState = 3;
         }},
        {"any-state destination",
         [](ControllerConstant& c, torvel::memory::Allocator&) {
             c.m_StateMachineArray[0]->m_AnyStateTransitionConstantArray[0]->m_DestinationState = 7;
         }},
        {"blend tree index",
         [](ControllerConstant& c, torvel::memory::Allocator&) {
             c.m_StateMachineArray[0]->m_StateConstantArray[1]->m_BlendTreeConstantIndexArray[0] = 1;
         }},
        {"child before parent",
         [](ControllerConstant& c, torvel::memory::Allocator&) {
             StateConstant& s = *c.m_StateMachineArray[0]->m_StateConstantArray[0];
             // Index 0 is the root itself. A child has to come after its parent in the node array,
             // which rules out cycles when the tree is walked.
             s.m_BlendTreeConstantArray[0]->m_NodeArray[0]->m_ChildIndices[1] = 0;
         }},
        {"child past count",
         [](ControllerConstant& c, torvel::memory::Allocator&) {
             StateConstant& s = *c.m_StateMachineArray[0]->m_StateConstantArray[0];
             s.m_BlendTreeConstantArray[0]->m_NodeArray[0]->m_ChildIndices[2] = 4;
         }},
        {"neighbour past n",
         [](ControllerConstant& c, torvel::memory::Allocator&) {
             StateConstant& s = *c.m_StateMachineArray[0]->m_StateConstantArray[0];
             s.m_BlendTreeConstantArray[0]
                 ->m_NodeArray[0]
                 ->m_Blend2dData->m_ChildNeighborListArray[1]
                 .m_NeighborArray[0] = 3;
         }},
        {"pair array not n x n",
         [](ControllerConstant& c, torvel::memory::Allocator&) {
             StateConstant& s = *c.m_StateMachineArray[0]->m_StateConstantArray[0];
             // Three children need 9 pairs; 8 would let a lookup of the last pair run past the
             // array.
             s.m_BlendTreeConstantArray[0]->m_NodeArray[0]->m_Blend2dData->m_ChildPairVectorCount = 8;
         }},
        {"motion-set counts differ",
         [](ControllerConstant& c, torvel::memory::Allocator&) {
             StateConstant& s = *c.m_StateMachineArray[0]->m_StateConstantArray[1];
             // The motion set count stays as it was while the leaf info array is gone, so code
             // that goes by the count would read through null.
             s.m_LeafInfoArray.Set(nullptr);
         }},
    };
    for (const Case& c : cases)
    {
        // A fresh controller per case keeps the damage of one case out of the next.
        ChainedAllocator allocator(4096);
        ControllerConstant* constant = controllerfixtures::RichController(allocator);
        c.spoil(*constant, allocator);
        std::string why;
        EXPECT_FALSE(ValidateControllerConstant(*constant, &why)) << c.name;
        // A refusal must also say why, since the reason is what the caller can report.
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

TEST(ControllerLayout, StateWithTwoDifferentMotionSetCountsIsRefused)
{
    ChainedAllocator allocator(4096);
    StateConstant* state = controllerfixtures::State(allocator, 1);
    std::vector<UInt8> bytes = WriteBlob(*state, allocator);
    // The transition (4 + 28 + 16 bytes), then the index array's count: raise it to 2 with one
    // more index, leaving the leaf info count at 1.
    const size_t at = 4 + 28 + 16;
    // Confirms that the computed offset, 48, really is the index array's count before the byte is
    // changed. If the layout moves, the test stops here.
    ASSERT_EQ(bytes[at], 1);
    bytes[at] = 2;
    std::vector<UInt8> extra;
    PutInt(extra, 0);
    // The count takes 4 bytes and the existing index 4 more, so the new index goes in at 8 past
    // the count, directly before the leaf info count.
    bytes.insert(bytes.begin() + at + 8, extra.begin(), extra.end());
    ChainedAllocator target(4096);
    StateConstant read;
    ReadBlob(read, bytes, target);
    // The index array sets the motion set count to 2. The leaf info array has 1 element, which
    // doesn't match, so it is dropped to null, the state that the "motion-set counts differ" case
    // above shows validation refusing.
    EXPECT_EQ(read.m_MotionSetCount, 2u);
    EXPECT_TRUE(read.m_LeafInfoArray.IsNull());
    EXPECT_EQ(read.m_NameID, 0x5001u) << "the fields after the arrays stay in place";
}

namespace
{
class AnimatorControllers : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
    }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DestroySingleObject(object);
    }
    // The fixture keeps the pointer and destroys the object in TearDown, so tests must not destroy
    // controllers themselves.
    AnimatorController* NewController()
    {
        auto* controller = static_cast<AnimatorController*>(Object::Produce(ClassID(AnimatorController)));
        controller->Reset();
        m_Objects.push_back(controller);
        return controller;
    }
    // A controller holding the rich constant, named "Locomotion".
    std::vector<UInt8> RichControllerBytes()
    {
        AnimatorController* controller = NewController();
        controller->SetName("Locomotion");
        // Built in the controller's own allocator, so the constant's memory belongs to the
        // controller that will hold it.
        ControllerConstant* constant = controllerfixtures::RichController(controller->GetAllocator());
        controller->SetControllerConstant(constant, 8192);
        // These entries map a hash to its name. Two are added so the round trip has a map with
        // content to keep.
        controller->GetTOS()[0x5000] = "Idle";
        controller->GetTOS()[0x10] = "Base Layer";
        return WriteToBytes(*controller);
    }
    std::vector<Object*> m_Objects;
};
} // namespace

TEST_F(AnimatorControllers, ObjectRoundTripKeepsTheConstantByteForByte)
{
    const std::vector<UInt8> bytes = RichControllerBytes();
    AnimatorController* read = NewController();
    ReadBackFromBytes(*read, bytes);
    ASSERT_NE(read->GetControllerConstant(), nullptr);
    // The size passed to SetControllerConstant is stored with the asset. On loading it tells how
    // much to reserve before the constant is read, which the single block checked below relies on.
    EXPECT_EQ(read->GetControllerSize(), 8192u);
    EXPECT_EQ(read->GetTOS().size(), 2u);
    EXPECT_EQ(read->GetTOS()[0x10], "Base Layer");
    EXPECT_EQ(WriteToBytes(*read), bytes);
    EXPECT_EQ(read->GetAllocator().GetBlockCount(), 1u) << "the reserved size holds the whole constant";
}

TEST_F(AnimatorControllers, AControllerWithoutAConstantWritesAnEmptyOne)
{
    AnimatorController* controller = NewController();
    const std::vector<UInt8> bytes = WriteToBytes(*controller);
    std::vector<UInt8> expected = Ints({0, 0}); // name, size
    // The same nine zeros as an empty constant in EmptyControllerStoresZeroCounts. With the name,
    // the size and the two tail counts the file is 13 integers, 52 bytes.
    const std::vector<UInt8> constant = Ints({0, 0, 0, 0, 0, 0, 0, 0, 0});
    expected.insert(expected.end(), constant.begin(), constant.end());
    const std::vector<UInt8> tail = Ints({0, 0}); // m_TOS, m_AnimationClips
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(bytes, expected);
}

TEST_F(AnimatorControllers, BadBytesLeaveNoConstantAndNameTheController)
{
    const std::vector<UInt8> good = RichControllerBytes();
    // Offsets in the stored form: name (4 + 12 padded "Locomotion"), size, then the constant
    // whose first field is the layer count.
    const size_t layerCount = 16 + 4;
    struct Case
    {
        const char* name;
        std::vector<UInt8> bytes;
    };
    std::vector<Case> cases;
    // Half of the bytes still contain the whole name, which is stored first, so the log message
    // can name the controller.
    cases.push_back({"cut short", std::vector<UInt8>(good.begin(), good.begin() + good.size() / 2)});
    std::vector<UInt8> raised = good;
    // Sets the low two bytes of the layer count, making it at least 65535, far more layers than
    // the remaining bytes could hold.
    raised[layerCount] = 0xFF;
    raised[layerCount + 1] = 0xFF;
    cases.push_back({"count past its bytes", raised});
    for (const Case& c : cases)
    {
        LogCapture log;
        AnimatorController* read = NewController();
        ReadBackFromBytes(*read, c.bytes);
        EXPECT_EQ(read->GetControllerConstant(), nullptr) << c.name;
        // The allocator has to be empty as well: a refused constant leaves no partly read memory
        // behind in the controller.
        EXPECT_EQ(read->GetAllocator().GetBlockCount(), 0u) << c.name;
        EXPECT_TRUE(LogCapture::Contains("AnimatorController Locomotion")) << c.name << "\n" << LogCapture::All();
    }
}

TEST_F(AnimatorControllers, TypeTreeCarriesTheStoredNames)
{
    AnimatorController* controller = NewController();
    TypeTree tree;
    GenerateTypeTree(*controller, &tree, 0);
    EXPECT_EQ(tree.m_Type, "AnimatorController");
    EXPECT_EQ(tree.m_Version, 2);
    // Dots in a path step from a node to its child. Behind an OffsetPtr comes a node named data,
    // hence m_DefaultValues.data.
    const struct
    {
        const char* path;
        const char* type;
    } nodes[] = {{"m_ControllerSize", "unsigned int"},
                 {"m_Controller", "ControllerConstant"},
                 {"m_Controller.m_LayerArray", "vector"},
                 {"m_Controller.m_Values", "OffsetPtr"},
                 {"m_Controller.m_DefaultValues.data.m_BoolValues", "vector"},
                 {"m_TOS", "map"},
                 {"m_AnimationClips", "vector"}};
    for (const auto& node : nodes)
    {
        const TypeTree* found = FindAttributeInTypeTreeNoArrays(tree, node.path);
        ASSERT_NE(found, nullptr) << node.path;
        EXPECT_EQ(found->m_Type, node.type) << node.path;
    }

    // Into the arrays: layer element, the blend-tree node's 1D data and the 2D positions.
    ChainedAllocator allocator(4096);
    LayerConstant layer;
    TypeTree layerTree;
    // Generates the tree for a single layer directly, so its fields can be looked up from the root
    // without a path through m_LayerArray.
    ProxyTransfer proxy(layerTree, 0, reinterpret_cast<char*>(&layer), sizeof(layer));
    proxy.Transfer(layer, "Base");
    // The stored name contains the cast as text. Fields are looked up by this exact string, so
    // tidying the name would change the stored form.
    EXPECT_NE(FindAttributeInTypeTreeNoArrays(layerTree, "(int&)m_LayerBlendingMode"), nullptr);
    const TypeTree* body = FindAttributeInTypeTreeNoArrays(layerTree, "m_BodyMask");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->m_Type, "HumanPoseMask");

    BlendTreeNodeConstant node;
    TypeTree nodeTree;
    ProxyTransfer nodeProxy(nodeTree, 0, reinterpret_cast<char*>(&node), sizeof(node));
    nodeProxy.Transfer(node, "Base");
    EXPECT_EQ(nodeTree.m_Version, 2);
    const TypeTree* data1d = FindAttributeInTypeTreeNoArrays(nodeTree, "m_Blend1dData.data");
    ASSERT_NE(data1d, nullptr);
    // The type name stored for the 1D data is Blend2dDataConstant, unlike the field's name, and is
    // part of the form pinned here.
    EXPECT_EQ(data1d->m_Type, "Blend2dDataConstant");
    const TypeTree* positions = FindAttributeInTypeTreeNoArrays(nodeTree, "m_Blend2dData.data.m_ChildPositionArray");
    ASSERT_NE(positions, nullptr);
    // A vector node has the array node as its first child, and the array's last child describes
    // the element, after the size.
    const TypeTree& array = positions->m_Children.front();
    const TypeTree& element = array.m_Children.back();
    EXPECT_EQ(element.m_Type, "Vector2f");
    EXPECT_EQ(element.m_MetaFlag & 0x200000u, 0x200000u);

    torvel::ValueArray values;
    TypeTree valuesTree;
    ProxyTransfer valuesProxy(valuesTree, 0, reinterpret_cast<char*>(&values), sizeof(values));
    valuesProxy.Transfer(values, "Base");
    const TypeTree* bools = FindAttributeInTypeTreeNoArrays(valuesTree, "m_BoolValues");
    ASSERT_NE(bools, nullptr);
    // The align flag stands on both the vector and its array node. It goes with the padding after
    // the bools that BoolDefaultsPadToFourBytes checks in the bytes.
    EXPECT_NE(bools->m_MetaFlag & kAlignBytesFlag, 0u);
    EXPECT_NE(bools->m_Children.front().m_MetaFlag & kAlignBytesFlag, 0u);
}

TEST(HumanDescriptionStoredForm, WriteReadWriteKeepsEveryField)
{
    ChainedAllocator allocator(4096);
    torvel::human::Human* human = torvelfixtures::SyntheticHumanoid(allocator);
    // Just the left hand is set. The right one stays null to show what the writer does for a
    // missing hand.
    human->m_LeftHand.Set(allocator.Construct<torvel::hand::Hand>(8));
    human->m_LeftHand->m_HandBoneIndex[4] = 12;
    human->m_HasLeftHand = true;
    human->m_Scale = 1.25f;
    human->m_FeetSpacing = 0.1f;
    controllerfixtures::Array(allocator, 1, human->m_HandlesCount, human->m_Handles, 16);
    human->m_Handles[0].m_ID = 77;
    const std::vector<UInt8> first = WriteBlob(*human, allocator);

    ChainedAllocator target(4096);
    torvel::human::Human* read = target.Construct<torvel::human::Human>(16);
    ReadBlob(*read, first, target);
    // The second write starts from the read copy, so a field lost or altered on the way would make
    // the bytes differ. The checks below then confirm single values.
    EXPECT_EQ(WriteBlob(*read, target), first);
    ASSERT_NE(read->m_Skeleton.Get(), nullptr);
    EXPECT_EQ(read->m_Skeleton->m_Count, torvelfixtures::kHumanoidNodes);
    EXPECT_EQ(read->m_Skeleton->m_AxesArray[3].m_Type, 1u);
    EXPECT_EQ(read->m_SkeletonPose->m_X[1].t, math::float4(0, 1, 0, 0));
    EXPECT_EQ(read->m_LeftHand->m_HandBoneIndex[4], 12);
    EXPECT_EQ(read->m_RightHand->m_HandBoneIndex[0], -1) << "a missing hand is written as a default one";
    EXPECT_EQ(read->m_HumanBoneIndex[torvel::human::kHead], 13);
    EXPECT_EQ(read->m_Handles[0].m_ID, 77u);
    EXPECT_EQ(read->m_Scale, 1.25f);
    EXPECT_TRUE(read->m_HasLeftHand);
    EXPECT_FALSE(read->m_HasRightHand);
    // The last fields: eight floats, two bools and the padding.
    EXPECT_EQ(first.size() % 4, 0u);
    // The final four bytes are the flag for the left hand, the flag for the right hand and two pad
    // bytes.
    EXPECT_EQ(first[first.size() - 4], 1);
    EXPECT_EQ(first[first.size() - 3], 0);
}

TEST(SkeletonStoredForm, FewerIdsThanNodesKeepTheSmallerCount)
{
    ChainedAllocator allocator(4096);
    torvel::skeleton::Skeleton* skeleton = torvelfixtures::GenericSkeleton(allocator, 3);
    std::vector<UInt8> bytes = WriteBlob(*skeleton, allocator);
    // Three nodes of 8 bytes after their count, then the id count: make it 2 and drop one id.
    const size_t idCount = 4 + 3 * 8;
    // Makes sure offset 28 is the id count before the bytes are edited.
    ASSERT_EQ(bytes[idCount], 3);
    bytes[idCount] = 2;
    // The ids start 4 past the count, at 32, 36 and 40. This removes bytes 40 to 43, the third id,
    // so the data agrees with the lowered count.
    bytes.erase(bytes.begin() + idCount + 4 + 8, bytes.begin() + idCount + 4 + 12);
    ChainedAllocator target(4096);
    torvel::skeleton::Skeleton read;
    ReadBlob(read, bytes, target);
    // Three nodes but two ids are stored, and the smaller number wins. Code that runs to m_Count
    // can then index both arrays.
    EXPECT_EQ(read.m_Count, 2u) << "no node without an id";
    EXPECT_EQ(read.m_ID[1], 1001u);
    EXPECT_EQ(read.m_AxesCount, 4u) << "the axes after the ids stay in place";
}
