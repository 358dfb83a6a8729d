// The chained allocator, the muscle-clip blob's stored form, and the clip asset: range, length,
// repair, the rotation fields of its file form, compression and the stored binding record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include "Runtime/Serialize/TransferFunctions/ProxyTransfer.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/torvel/animation/clipmuscle.h"
#include "tests/Support/AnimationClipFixtures.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TransferBytes.h"

using torvel::animation::ClipMuscleConstant;
using torvel::memory::ChainedAllocator;

namespace
{
uintptr_t Address(void* p)
{
    return reinterpret_cast<uintptr_t>(p);
}

// Appends the value low byte first whatever the host order: 0x01020304 becomes 04 03 02 01.
void PutU32(std::vector<UInt8>& bytes, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(UInt8(v >> (8 * i)));
}
// Copies the bit pattern with memcpy, since reading a float through an integer pointer would be
// undefined behaviour.
void PutF32(std::vector<UInt8>& bytes, float f)
{
    uint32_t v;
    std::memcpy(&v, &f, 4);
    PutU32(bytes, v);
}

// Chained allocators refuse blocks above `bytes` while it lives.
struct BlockLimit
{
    // The limit is one static setting shared by all chained allocators. The destructor lifts it
    // entirely instead of restoring an earlier value, so limits must not be nested.
    explicit BlockLimit(size_t bytes) { ChainedAllocator::SetBlockLimitForTests(bytes); }
    ~BlockLimit() { ChainedAllocator::SetBlockLimitForTests(std::numeric_limits<size_t>::max()); }
};

// Produces a clip and resets it to its defaults. The caller owns the result and must hand it to
// DestroySingleObject, which the fixture does for clips made through Clip().
AnimationClip* NewClip()
{
    auto* clip = static_cast<AnimationClip*>(Object::Produce(ClassID(AnimationClip)));
    clip->Reset();
    return clip;
}

// Fixture that owns the clips its tests ask for. Clip() records each new clip in m_Clips and
// TearDown destroys them, so a test must not destroy such a clip itself.
class AnimationClips : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The classes have to be registered and initialised before Object::Produce can make a clip
        // from its class ID.
        RegisterAllClasses();
        Object::InitializeAllClasses();
    }
    void TearDown() override
    {
        for (AnimationClip* clip : m_Clips)
            DestroySingleObject(clip);
    }
    AnimationClip* Clip()
    {
        m_Clips.push_back(NewClip());
        return m_Clips.back();
    }
    std::vector<AnimationClip*> m_Clips;
};
} // namespace

TEST(ChainedAllocator, TooLargeAFirstRequestGetsABlockOfItsOwnAfterTheFirstBlock)
{
    ChainedAllocator allocator(4096);
    // The request does not fit the 4096-byte first block. That block is still made and counted,
    // and the data goes to a second one, which explains the count of 2.
    void* p = allocator.Allocate(5000, 4);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(2u, allocator.GetBlockCount());
    EXPECT_EQ(0u, Address(p) % 16) << "the data start of the 5000 block";
    // The 5000 block is full and the rest of the first block is left empty: the next byte opens
    // a third block.
    allocator.Allocate(1, 1);
    EXPECT_EQ(3u, allocator.GetBlockCount());
}

TEST(ChainedAllocator, ReserveMakesAFirstBlockOfExactlyTheSizeThenBlocksOfAtLeastTheBlockSize)
{
    ChainedAllocator allocator(4096);
    allocator.Reserve(10000);
    ASSERT_EQ(1u, allocator.GetBlockCount());
    // 9000 is a multiple of 4, so the next request follows without padding, and 9000 + 900 = 9900
    // bytes stay within the reserved 10000.
    char* a = static_cast<char*>(allocator.Allocate(9000, 16));
    char* b = static_cast<char*>(allocator.Allocate(900, 4));
    EXPECT_EQ(a + 9000, b) << "both in the reserved block";
    allocator.Reserve(100);
    EXPECT_EQ(2u, allocator.GetBlockCount());
    // 4000 + 90 = 4090 bytes fit one block of 4096 but would not fit a block of 100, so adjacent
    // addresses prove the larger size.
    char* c = static_cast<char*>(allocator.Allocate(4000, 4));
    char* d = static_cast<char*>(allocator.Allocate(90, 1));
    EXPECT_EQ(c + 4000, d) << "the second block holds the block size, not 100";
    // Reserving nothing must not open an empty block.
    allocator.Reserve(0);
    EXPECT_EQ(2u, allocator.GetBlockCount());
}

TEST(ChainedAllocator, AlignsTheBumpAndNeverReusesMemoryBeforeReset)
{
    ChainedAllocator allocator(4096);
    char* one = static_cast<char*>(allocator.Allocate(1, 1));
    char* eight = static_cast<char*>(allocator.Allocate(8, 16));
    // The distance is exactly 16 because the first byte already lies on a 16-byte boundary; the
    // other 15 bytes are padding.
    EXPECT_EQ(Address(one) + 16, Address(eight)) << "the next 16-byte boundary";
    // Deallocate gives nothing back to the bump position, so the next request starts right after
    // these 8 bytes instead of reusing them.
    allocator.Deallocate(eight);
    char* again = static_cast<char*>(allocator.Allocate(8, 4));
    EXPECT_EQ(eight + 8, again);
    allocator.Reset();
    EXPECT_EQ(0u, allocator.GetBlockCount());
    EXPECT_NE(nullptr, allocator.Allocate(8, 4));
    EXPECT_EQ(1u, allocator.GetBlockCount());
}

TEST(ChainedAllocator, ABlockThatCannotBeHadGivesNullAndChangesNothing)
{
    ChainedAllocator allocator(4096);
    char* before = static_cast<char*>(allocator.Allocate(4, 4));
    // A size this close to the top of size_t would wrap to a small number once enough bytes are
    // added for alignment or bookkeeping, so the request has to be refused before such a sum is
    // trusted.
    EXPECT_EQ(nullptr, allocator.Allocate(std::numeric_limits<size_t>::max() - 64, 4));
    // Reserve returns nothing, so its failure shows up through the block count checked below.
    allocator.Reserve(std::numeric_limits<size_t>::max() - 8);
    {
        // A block the engine allocation refuses.
        BlockLimit limit(4096);
        EXPECT_EQ(nullptr, allocator.Allocate(5000, 4));
        allocator.Reserve(10000);
    }
    EXPECT_EQ(1u, allocator.GetBlockCount());
    // The failed requests must not move the bump position either: the next 4 bytes directly follow
    // the first 4.
    EXPECT_EQ(before + 4, allocator.Allocate(4, 4));
    // An array of zero elements also gives null, so a null from ConstructArray does not by itself
    // mean that memory ran out.
    EXPECT_EQ(nullptr, allocator.ConstructArray<torvel::ValueConstant>(0));
    torvel::ValueConstant* constants = allocator.ConstructArray<torvel::ValueConstant>(2);
    ASSERT_NE(nullptr, constants);
    // Reading the default from the second element shows that the constructor ran beyond the first
    // one.
    EXPECT_EQ(10u, constants[1].m_Type);
}

// The stored muscle clip: a default record with only its index array and delta array set by hand.
std::vector<UInt8> StoredMuscleClip(uint32_t indexCount, uint32_t deltaCount, float startTime)
{
    // Lets the real writer produce the part ahead of the tail and rebuilds just the tail. Adding,
    // removing or moving a field there means changing the sizes and the sequence below as well.
    ChainedAllocator allocator(4096);
    ClipMuscleConstant muscle;
    std::vector<UInt8> bytes = WriteBlob(muscle, allocator);
    // The tail after the pose, transforms and Clip by hand: six floats, the index array (count and
    // 134 values), the delta array (count 0), ten bools and the padding.
    const size_t tail = 4 + 134 * 4 + 4 + 12;
    bytes.resize(bytes.size() - tail - 24);
    // The first two of the six floats are the start and stop times; the other four stay 0.
    PutF32(bytes, startTime);
    PutF32(bytes, 3.0F);
    for (int i = 0; i < 4; ++i)
        PutF32(bytes, 0);
    PutU32(bytes, indexCount);
    // Values from 100 upwards cannot be confused with -1, which the reader leaves in slots that
    // have no stored value.
    for (uint32_t i = 0; i < indexCount; ++i)
        PutU32(bytes, 100 + i);
    PutU32(bytes, deltaCount);
    for (uint32_t i = 0; i < deltaCount; ++i)
    {
        // Writes the two floats of one delta entry, so entry 0 holds 0 and 0.5 and the test can
        // recognise its m_Stop.
        PutF32(bytes, float(i));
        PutF32(bytes, float(i) + 0.5F);
    }
    for (int i = 0; i < 10; ++i)
        bytes.push_back(i == 1 ? 1 : 0); // m_LoopTime
    // Two bytes pad the ten bools to 12 and keep the stream on a 4-byte boundary.
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

TEST(MuscleClipBlob, FixedCapacityAndOffsetPointerArraysReadAsStored)
{
    // The cases cover a short, a full and an overfull index array. With 140 stored values the
    // first 134 are kept, and the six surplus ones must still be consumed, or the delta count
    // after them would be read from the wrong place.
    const struct
    {
        uint32_t indexCount;
        uint32_t deltaCount;
        uint32_t keptIndices;
    } cases[] = {{3, 0, 3}, {134, 2, 134}, {140, 1, 134}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.indexCount);
        ChainedAllocator allocator(4096);
        // The record is built inside the allocator that also receives its arrays, so its storage
        // belongs to the allocator and must not be deleted separately.
        auto* muscle = new (allocator.Allocate(sizeof(ClipMuscleConstant), 16)) ClipMuscleConstant();
        ReadBlob(*muscle, StoredMuscleClip(c.indexCount, c.deltaCount, 0.25F), allocator);
        EXPECT_FLOAT_EQ(0.25F, muscle->m_StartTime);
        EXPECT_FLOAT_EQ(3.0F, muscle->m_StopTime);
        // With three stored indices, slots 0 to 2 read 100 to 102 and slots 3 to 133 keep -1.
        for (uint32_t i = 0; i < 134; ++i)
            ASSERT_EQ(i < c.keptIndices ? int(100 + i) : -1, muscle->m_IndexArray[i]) << i;
        EXPECT_EQ(c.deltaCount, muscle->m_ValueArrayCount) << "the field after the index array stays in place";
        // An array stored with count 0 gives a null pointer, so code must look at the count before
        // it indexes.
        EXPECT_EQ(c.deltaCount == 0, muscle->m_ValueArrayDelta.IsNull());
        if (c.deltaCount != 0)
        {
            EXPECT_FLOAT_EQ(0.5F, muscle->m_ValueArrayDelta[0].m_Stop);
        }
        EXPECT_TRUE(muscle->m_LoopTime);
        EXPECT_FALSE(muscle->m_Mirror);
        // An all-empty Clip: null arrays, a binding that exists and is empty.
        ASSERT_FALSE(muscle->m_Clip.IsNull());
        EXPECT_TRUE(muscle->m_Clip->m_DenseClip.m_SampleArray.IsNull());
        EXPECT_TRUE(muscle->m_Clip->m_StreamedClip.data.IsNull());
        ASSERT_FALSE(muscle->m_Clip->m_Binding.IsNull());
        EXPECT_EQ(0u, muscle->m_Clip->m_Binding->m_Count);
        EXPECT_TRUE(muscle->m_Clip->m_Binding->m_ValueArray.IsNull());
    }
}

TEST_F(AnimationClips, ABlobCopiedElsewhereReadsTheSameAndTheStoredSizeGivesOneBlock)
{
    AnimationClip* source = Clip();
    source->SetAnimationType(2);
    // Three curves of four frames give the 12 samples and three bindings checked below, and the
    // times 0.2 and 1.2 give the length of 1.
    animfixtures::BuildDenseMuscleClip(*source, 3, 4, 0.2F, 1.2F);
    std::vector<UInt8> bytes = WriteToBytes(*source);
    AnimationClip* copy = Clip();
    ReadBackFromBytes(*copy, bytes);
    // A single block matters for the copy further down: copying GetMuscleClipSize() bytes from the
    // record takes in the whole blob just when its parts lie together behind it.
    EXPECT_EQ(1u, copy->GetBlobAllocator().GetBlockCount());
    ASSERT_NE(nullptr, copy->GetRuntimeAsset());
    ClipMuscleConstant* muscle = copy->GetMuscleClip();
    EXPECT_NEAR(1.0F, copy->GetLength(), 1e-6F);
    EXPECT_EQ(7, muscle->m_IndexArray[0]);
    const torvel::animation::DenseClip& dense = muscle->m_Clip->m_DenseClip;
    ASSERT_EQ(12u, dense.m_SampleArraySize);
    EXPECT_FLOAT_EQ(5.5F, dense.m_SampleArray[11]);
    ASSERT_EQ(3u, muscle->m_Clip->m_Binding->m_Count);
    EXPECT_EQ(1002u, muscle->m_Clip->m_Binding->m_ValueArray[2].m_ID);

    // The blob is position-independent: a byte copy of its block reads the same.
    std::vector<uint8_t> moved(copy->GetMuscleClipSize() + 64);
    std::memcpy(moved.data() + 16 - Address(moved.data()) % 16, muscle, copy->GetMuscleClipSize());
    // The same shift as in the copy has to be used here. The vector is not resized in between, so
    // its data address is unchanged.
    auto* relocated = reinterpret_cast<ClipMuscleConstant*>(moved.data() + 16 - Address(moved.data()) % 16);
    // The pointers hold offsets from their own position, so the chain from record to clip to
    // samples resolves without any fix-up after the move.
    EXPECT_FLOAT_EQ(5.5F, relocated->m_Clip->m_DenseClip.m_SampleArray[11]);
    EXPECT_EQ(1001u, relocated->m_Clip->m_Binding->m_ValueArray[1].m_ID);
}

TEST_F(AnimationClips, ABlobPartWithoutStorageDropsTheMuscleClipAndTheRestIsStillRead)
{
    AnimationClip* source = Clip();
    source->SetName("Starved");
    source->SetAnimationType(2);
    ClipMuscleConstant* muscle = animfixtures::BuildDenseMuscleClip(*source, 3, 4, 0.2F, 1.2F);
    // A stored size that holds the first record only: the reader's next part needs a block of its
    // own, which the limit refuses.
    const uint32_t firstPart = uint32_t(sizeof(ClipMuscleConstant) + 16);
    // The size given here is deliberately smaller than the real blob. It is written to the stream
    // and decides how much the reader reserves.
    source->SetMuscleClip(muscle, firstPart);
    // The binding and the event are read independently of the blob, so finding them intact shows
    // that the reader consumed the dropped blob's bytes and kept its position.
    source->GetBindingConstant().genericBindings.push_back(GenericBinding());
    source->GetBindingConstant().genericBindings[0].attribute = 77;
    AnimationEvent event;
    event.time = 0.5F;
    event.functionName = "Step";
    source->GetEvents().push_back(event);
    std::vector<UInt8> bytes = WriteToBytes(*source);

    AnimationClip* copy = Clip();
    LogCapture log;
    {
        // The limit equals the announced size: the first reservation passes and a larger block
        // fails. The scope ends right after the read, so later allocations are unaffected.
        BlockLimit limit(firstPart);
        ReadBackFromBytes(*copy, bytes);
    }
    EXPECT_EQ(1, log.Count("Animation Clip Starved: the muscle clip of " + std::to_string(firstPart) +
                           " bytes could not be allocated and is dropped."))
        << log.All();
    // A partly read blob is not kept. Pointer, runtime asset, size and allocator are cleared
    // together, so no caller meets a record with missing parts.
    EXPECT_EQ(nullptr, copy->GetMuscleClip());
    EXPECT_EQ(nullptr, copy->GetRuntimeAsset());
    EXPECT_EQ(0u, copy->GetMuscleClipSize());
    EXPECT_EQ(0u, copy->GetBlobAllocator().GetBlockCount()) << "the allocator reset";
    ASSERT_EQ(1u, copy->GetBindingConstant().genericBindings.size());
    EXPECT_EQ(77u, copy->GetBindingConstant().genericBindings[0].attribute);
    ASSERT_EQ(1u, copy->GetEvents().size());
    EXPECT_EQ("Step", copy->GetEvents()[0].functionName);
    EXPECT_FLOAT_EQ(0.5F, copy->GetEvents()[0].time);
    EXPECT_EQ(2, copy->GetAnimationType());

    // Without the limit the same bytes give the whole blob.
    AnimationClip* again = Clip();
    // An announced size that is too small is harmless by itself, because the allocator can chain
    // further blocks when nothing refuses them.
    ReadBackFromBytes(*again, bytes);
    ASSERT_NE(nullptr, again->GetRuntimeAsset());
    EXPECT_FLOAT_EQ(5.5F, again->GetMuscleClip()->m_Clip->m_DenseClip.m_SampleArray[11]);
}

TEST_F(AnimationClips, RangeAndLengthFollowCurvesReferencesAndEvents)
{
    AnimationClip* empty = Clip();
    // The range is worked out in AwakeFromLoad, so a clip holds (0, 0) until then. After it, a
    // clip without content gets (0, 1) and so avoids a zero length.
    EXPECT_EQ(std::make_pair(0.0F, 0.0F), empty->GetRange()) << "never awoken";
    empty->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(std::make_pair(0.0F, 1.0F), empty->GetRange());
    EXPECT_FLOAT_EQ(1.0F, empty->GetLength());

    AnimationClip* keyed = Clip();
    AnimationClip::Vector3Curve position;
    position.curve.GetKeys().push_back(KeyframeTpl<Vector3f>(0.5F, Vector3f(0, 0, 0)));
    position.curve.GetKeys().push_back(KeyframeTpl<Vector3f>(2.0F, Vector3f(1, 0, 0)));
    keyed->GetPositionCurves().push_back(position);
    keyed->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(std::make_pair(0.5F, 2.0F), keyed->GetRange());
    EXPECT_FLOAT_EQ(2.0F, keyed->GetLength()) << "the end, not end minus start";

    AnimationClip* references = Clip();
    references->SetSampleRate(30);
    AnimationClip::PPtrCurve swap;
    // An object reference has no following key to blend to, so its last key is held for one
    // sample: at 30 samples per second the end is 1 + 1/30, about 1.033.
    swap.curve.push_back(PPtrKeyframe{1.0F, PPtr<Object>()});
    references->GetPPtrCurves().push_back(swap);
    references->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_FLOAT_EQ(1.0F, references->GetRange().first);
    EXPECT_FLOAT_EQ(1.0F + 1.0F / 30.0F, references->GetRange().second);

    AnimationClip* events = Clip();
    AnimationClip::FloatCurve fl;
    fl.curve.GetKeys().push_back(KeyframeTpl<float>(0.0F, 1.0F));
    fl.curve.GetKeys().push_back(KeyframeTpl<float>(3.0F, 1.0F));
    events->GetFloatCurves().push_back(fl);
    AnimationEvent late;
    // The event lies after the last key at 3 and so moves the end of the range to 5.
    late.time = 5.0F;
    events->GetEvents().push_back(late);
    events->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(std::make_pair(0.0F, 5.0F), events->GetRange());

    AnimationClip* animator = Clip();
    animator->SetAnimationType(2);
    animator->GetPositionCurves().push_back(position);
    animator->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_FLOAT_EQ(2.0F, animator->GetLength()) << "no muscle clip: the range end";
    // The muscle clip takes over without another AwakeFromLoad: the length changes from the range
    // end 2 to its stop minus start, 1.2 - 0.2.
    animfixtures::BuildDenseMuscleClip(*animator, 1, 1, 0.2F, 1.2F);
    EXPECT_NEAR(1.0F, animator->GetLength(), 1e-6F);
}

// What the clip-modified callback heard: the clip (null when it goes) and whether it was given
// the clip's own state list.
namespace
{
std::vector<std::pair<AnimationClip*, bool>> gModified;
AnimationClip* gWatched = nullptr;
// On destruction the clip argument is null, so the state list is compared through gWatched, which
// has to point to the clip under test by then.
void RecordModified(AnimationClip* clip, AnimationClip::AnimationStateList& states)
{
    gModified.push_back({clip, gWatched != nullptr && &states == &gWatched->GetStateList()});
}
} // namespace

TEST_F(AnimationClips, TheModifiedCallbackHearsAwakeAndDestructionUntilReset)
{
    // Takes the recording callback out again when the test ends, however it is left, so that later
    // tests do not report into gModified.
    struct Installed
    {
        Installed() { AnimationClip::SetDidModifyClipCallback(&RecordModified); }
        ~Installed() { AnimationClip::ResetDidModifyClipCallbackForTests(); }
    } installed;
    gModified.clear();
    // Made with NewClip() because the test destroys the clip itself; Clip() would have TearDown
    // destroy it a second time.
    auto* clip = NewClip();
    gWatched = clip;
    clip->AwakeFromLoad(kDefaultAwakeFromLoad);
    DestroySingleObject(clip);
    // The pointer is compared by value here and not followed, as the clip is already gone.
    EXPECT_EQ((std::vector<std::pair<AnimationClip*, bool>>{{clip, true}, {nullptr, true}}), gModified);

    AnimationClip::ResetDidModifyClipCallbackForTests();
    EXPECT_EQ(&AnimationState::DidModifyAnimationClip, AnimationClip::GetDidModifyClipCallback())
        << "the states' own callback is back";
    gModified.clear();
    Clip()->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_TRUE(gModified.empty());
    gWatched = nullptr;
}

// Types 1 to 3 are accepted, while 0 and 4 lie just outside on either side. For those
// CheckConsistency sets type 1 and drops the muscle clip together with its bindings and its
// allocator block.
TEST_F(AnimationClips, UnknownTypesAreRepairedToLegacyWithoutMuscleClip)
{
    for (int type : {0, 1, 2, 3, 4})
    {
        SCOPED_TRACE(type);
        AnimationClip* clip = Clip();
        animfixtures::BuildDenseMuscleClip(*clip, 1, 1, 0, 1);
        clip->GetBindingConstant().genericBindings.push_back(GenericBinding());
        clip->SetAnimationType(type);
        clip->CheckConsistency();
        const bool known = type >= 1 && type <= 3;
        EXPECT_EQ(known ? type : 1, clip->GetAnimationType());
        EXPECT_EQ(known, clip->GetMuscleClip() != nullptr);
        EXPECT_EQ(known ? 1u : 0u, clip->GetBindingConstant().genericBindings.size());
        EXPECT_EQ(known ? 1u : 0u, clip->GetBlobAllocator().GetBlockCount());
    }
}

TEST_F(AnimationClips, OnlyOneRotationFieldCarriesTheCurvesAndCompressionRequantises)
{
    for (bool compressed : {false, true})
    {
        SCOPED_TRACE(compressed);
        AnimationClip* source = Clip();
        source->SetName("Turn");
        source->SetCompressed(compressed);
        source->GetRotationCurves().push_back(animfixtures::RotationCurve("Arm", 3, 0.25F, -0.25F));
        std::vector<UInt8> bytes = WriteToBytes(*source);
        AnimationClip* copy = Clip();
        ReadBackFromBytes(*copy, bytes);
        ASSERT_EQ(1u, copy->GetRotationCurves().size());
        const AnimationClip::QuaternionCurve& read = copy->GetRotationCurves()[0];
        EXPECT_EQ("Arm", read.path);
        ASSERT_EQ(3, read.curve.GetKeyCount());
        // The source keys lie at -0.25, 0 and 0.25. The plain form returns them unchanged, while
        // the compressed form returns 0, 0.25 and 0.5.
        const float shift = compressed ? 0.25F : 0.0F; // compressed times start at 0
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(-0.25F + shift + 0.25F * float(i), read.curve.GetKey(i).time, 1e-6F);
            const Quaternionf& want = source->GetRotationCurves()[0].curve.GetKey(i).value;
            // The plain form must match exactly. The compressed one may differ by 2/511, about
            // 0.004, which is one step of a 9-bit number spread over -1 to 1.
            EXPECT_NEAR(want.y, read.curve.GetKey(i).value.y, compressed ? 2.0F / 511.0F : 0.0F);
            EXPECT_NEAR(want.w, read.curve.GetKey(i).value.w, compressed ? 2.0F / 511.0F : 0.0F);
        }
        // Written again it keeps the same form: the rotation list length sits after the name.
        std::vector<UInt8> again = WriteToBytes(*copy);
        uint32_t plainCount;
        // The count is read at byte 16. The name's length and its four letters take the first 8
        // bytes, so a name of another length would move this offset.
        std::memcpy(&plainCount, again.data() + 4 + 4 + 4 + 4, 4);
        // A compressed clip leaves the plain list empty, so its curves are not stored twice.
        EXPECT_EQ(compressed ? 0u : 1u, plainCount);
    }
}

TEST(CompressedRotationCurve, KeysTimesSlopesAndTheStoredQuaternion)
{
    AnimationCurveQuat curve;
    for (float t : {-0.25F, 0.0F, 0.5F})
    {
        KeyframeTpl<Quaternionf> key;
        key.time = t;
        key.value = Quaternionf(0, 0, 0, 1);
        key.inSlope = key.outSlope = Quaternionf(0.5F, 0, 0, 0);
        curve.GetKeys().push_back(key);
    }
    CompressedAnimationCurve packed;
    packed.CompressQuatKeys(curve);
    // Three keys of four components give 12 items. Out-slopes would double that, and are left out
    // while they equal the in-slopes.
    EXPECT_EQ(12u, packed.m_Slopes.m_NumItems) << "equal slopes: in-slopes only";
    // (0, 0, 0, 1): header 3, x in 9 bits 255, y and z in 10 bits 511.
    ASSERT_EQ(12u, packed.m_Values.m_Data.size());
    uint32_t word;
    std::memcpy(&word, packed.m_Values.m_Data.data(), 4);
    // The fields fill 32 bits: 3 + 9 + 10 + 10. Zero lies in the middle of -1 to 1, so x becomes
    // 0.5 * 511 = 255.5, cut to 255, and y becomes 0.5 * 1023 = 511.5, cut to 511.
    EXPECT_EQ(3u | (255u << 3) | (511u << 12) | (511u << 22), word);

    AnimationCurveQuat back;
    packed.DecompressQuatKeys(back);
    ASSERT_EQ(3, back.GetKeyCount());
    // Times are kept as distances from the first key, so -0.25, 0 and 0.5 come back as 0, 0.25 and
    // 0.75.
    EXPECT_FLOAT_EQ(0.0F, back.GetKey(0).time);
    EXPECT_FLOAT_EQ(0.25F, back.GetKey(1).time);
    EXPECT_FLOAT_EQ(0.75F, back.GetKey(2).time);
    // Zero has no exact code: 255 / 511 * 2 - 1 is -0.001957, and 511 / 1023 * 2 - 1 is -0.000978.
    // The w component is not stored; it is rebuilt from the unit length as 0.999997.
    EXPECT_NEAR(-0.001957F, back.GetKey(0).value.x, 1e-6F);
    EXPECT_NEAR(-0.000978F, back.GetKey(0).value.y, 1e-6F);
    EXPECT_NEAR(0.999997F, back.GetKey(0).value.w, 1e-6F);
    EXPECT_EQ(back.GetKey(2).inSlope, back.GetKey(2).outSlope);

    // One differing out-slope makes the whole curve store both sets: 3 keys * 4 components * 2 =
    // 24 items.
    curve.GetKey(1).outSlope = Quaternionf(-0.5F, 0, 0, 0);
    packed.CompressQuatKeys(curve);
    EXPECT_EQ(24u, packed.m_Slopes.m_NumItems) << "one key with differing slopes";
    packed.DecompressQuatKeys(back);
    EXPECT_NEAR(-0.5F, back.GetKey(1).outSlope.x, 1.0F / 63.0F);
    EXPECT_NEAR(0.5F, back.GetKey(1).inSlope.x, 1.0F / 63.0F);

    // Vectors that disagree: only the keys both hold; slopes of the wrong count read 0.
    packed.m_Values.m_NumItems = 2;
    packed.m_Slopes.m_NumItems = 5;
    packed.DecompressQuatKeys(back);
    ASSERT_EQ(2, back.GetKeyCount());
    EXPECT_EQ(Quaternionf(0, 0, 0, 0), back.GetKey(1).inSlope);
}

TEST_F(AnimationClips, NegativeTimeKeysAreReportedOncePerCompressedWrite)
{
    AnimationClip* clip = Clip();
    clip->SetName("Early");
    clip->SetCompressed(true);
    // Both curves start at -0.5, so a report made per curve or per key would raise the count above
    // 1.
    clip->GetRotationCurves().push_back(animfixtures::RotationCurve("A", 2, 0.5F, -0.5F));
    clip->GetRotationCurves().push_back(animfixtures::RotationCurve("B", 2, 0.5F, -0.5F));
    LogCapture log;
    WriteToBytes(*clip);
    EXPECT_EQ(1, LogCapture::Count("Animation Clip Early contains negative time keys. This may cause your animation "
                                   "to look wrong, as negative time keys are not supported in compressed animation "
                                   "clips!"));
}

TEST(GenericBindingRecord, StoresTwentyBytesWithoutPadding)
{
    GenericBinding binding;
    binding.path = 0x01020304;
    binding.attribute = 0xA0B0C0D0;
    binding.classID = 137;
    binding.customType = 20;
    binding.isPPtrCurve = 1;
    const std::vector<UInt8> bytes = WriteToBytes(binding);
    // The fields follow one another with the low byte first: path 4 bytes, attribute 4, eight
    // zeros for what the test leaves at its default, classID 2, then customType and isPPtrCurve
    // with one byte each.
    const std::vector<UInt8> expected = {0x04, 0x03, 0x02, 0x01, 0xD0, 0xC0, 0xB0, 0xA0, 0,  0,
                                         0,    0,    0,    0,    0,    0,    137,  0,    20, 1};
    EXPECT_EQ(expected, bytes);
}

TEST_F(AnimationClips, TypeTreeNamesAndVersions)
{
    AnimationClip* clip = Clip();
    TypeTree tree;
    // The clip has no muscle clip, yet the nodes below it must exist, because the tree describes
    // the layout and not the content.
    GenerateTypeTree(*clip, &tree, 0);
    EXPECT_EQ("AnimationClip", tree.m_Type);
    EXPECT_EQ(4, tree.m_Version);
    const TypeTree* muscle = FindAttributeInTypeTreeNoArrays(tree, "m_MuscleClip");
    ASSERT_NE(nullptr, muscle);
    EXPECT_EQ("ClipMuscleConstant", muscle->m_Type);
    EXPECT_EQ(2, muscle->m_Version);
    const struct
    {
        const char* path;
        const char* type;
    } nodes[] = {{"m_RotationCurves", "vector"},
                 {"m_CompressedRotationCurves", "vector"},
                 {"m_MuscleClip.m_Clip", "OffsetPtr"},
                 {"m_MuscleClip.m_Clip.data.m_Binding", "OffsetPtr"},
                 {"m_MuscleClip.m_IndexArray", "staticvector"},
                 {"m_MuscleClip.m_ValueArrayDelta", "vector"},
                 {"m_MuscleClip.m_DeltaPose.m_GoalArray", "staticvector"},
                 {"m_MuscleClip.m_StartX.q", "float4"},
                 {"m_Bounds", "AABB"},
                 {"m_ClipBindingConstant", "AnimationClipBindingConstant"},
                 {"m_Events", "vector"}};
    // In these paths "data" is the node for what an OffsetPtr points to, so reaching a member
    // behind the pointer takes that extra step.
    for (const auto& node : nodes)
    {
        const TypeTree* found = FindAttributeInTypeTreeNoArrays(tree, node.path);
        ASSERT_NE(nullptr, found) << node.path;
        EXPECT_EQ(node.type, found->m_Type) << node.path;
    }
}
