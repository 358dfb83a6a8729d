// The avatar asset: its stored form assembled by hand (skeletons, poses, the humanoid with both
// hands, the id-to-text table), the repair of the human index array, the user messages on load
// and destruction, and the humanoid name tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Animation/Avatar.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/torvel/animation/avatar.h"
#include "tests/Support/AvatarBytes.h"
#include "tests/Support/TransferBytes.h"

using avatarbytes::AvatarBytes;
using torvel::animation::AvatarConstant;

namespace
{
// What the users heard: per message, whether the watched avatar still held its constant.
std::vector<bool> gHeard;
Avatar* gWatched = nullptr;
void HearAvatar(void*, int, MessageData&)
{
    // The asset is tested before the scale is read, so a missing constant records false. 1.5 is
    // the scale the hand-assembled bytes carry; comparing it asks for content still in place, not
    // merely for a pointer that is not null.
    gHeard.push_back(gWatched != nullptr && gWatched->GetAsset() != nullptr &&
                     gWatched->GetAsset()->m_Human->m_Scale == 1.5f);
}

class AvatarEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
        GameObject::InitializeMessageIdentifiers();
        // The animator's class initialization builds the humanoid names.
        Object::CallInitializeClass();
        GameObject::RegisterMessageHandler(ClassID(Avatar), kDidModifyAvatar, &HearAvatar, 0);
        GameObject::InitializeMessageHandlers();
    }
};
// The initializer does the work: it registers the environment before the tests run, and gtest
// takes ownership of the pointer. Nothing reads the constant.
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new AvatarEnvironment());

// Stops short of AwakeFromLoad, so the load notice goes out when a test asks for it. The caller
// releases the avatar with DestroySingleObject.
Avatar* NewAvatar()
{
    auto* avatar = static_cast<Avatar*>(Object::Produce(ClassID(Avatar)));
    avatar->Reset();
    return avatar;
}

TEST(AvatarAsset, ReadsTheHandAssembledConstantWithItsHumanAndBothHands)
{
    Avatar* avatar = NewAvatar();
    ReadBackFromBytes(*avatar, AvatarBytes().Build());
    const AvatarConstant* c = avatar->GetAsset();
    ASSERT_NE(nullptr, c);
    EXPECT_STREQ("Hero", avatar->GetName());
    EXPECT_EQ(4096u, avatar->GetAvatarSize());
    ASSERT_EQ(5u, c->m_AvatarSkeleton->m_Count);
    EXPECT_EQ(3, c->m_AvatarSkeleton->m_Node[4].m_ParentId);
    EXPECT_EQ(14u, c->m_AvatarSkeleton->m_ID[4]);
    EXPECT_EQ(4.0f, c->m_DefaultPose->m_X[4].t.x);
    EXPECT_EQ(5u, c->m_SkeletonNameIDCount);
    EXPECT_EQ(2, c->m_RootMotionBoneIndex);
    EXPECT_EQ(3.0f, c->m_RootMotionBoneX.t.x);
    EXPECT_EQ(12u, c->m_RootMotionSkeleton->m_ID[0]);
    EXPECT_EQ(2, c->m_RootMotionSkeletonIndexArray[0]);
    // No human node stands for avatar node 3, hence -1. The forward array agrees: once repaired to
    // 0, 2, 4, -1, 1 it does not name 3 either.
    EXPECT_EQ(-1, c->m_HumanSkeletonReverseIndexArray[3]);

    const torvel::human::Human& human = *c->m_Human;
    EXPECT_EQ(0.5f, human.m_RootX.t.x);
    EXPECT_EQ(5u, human.m_Skeleton->m_Count);
    // The left hand is probed at its first bone and the right at index 14, its last, with numbers
    // from different ranges, so swapped or shifted hands fail.
    EXPECT_EQ(100, human.m_LeftHand->m_HandBoneIndex[0]);
    EXPECT_EQ(214, human.m_RightHand->m_HandBoneIndex[14]);
    ASSERT_EQ(1u, human.m_HandlesCount);
    EXPECT_EQ(77u, human.m_Handles[0].m_ID);
    EXPECT_EQ(23, human.m_HumanBoneIndex[23]);
    EXPECT_EQ(11.5f, human.m_HumanBoneMass[23]);
    EXPECT_EQ(1.5f, human.m_Scale);
    EXPECT_EQ(0.25f, human.m_FeetSpacing);
    EXPECT_TRUE(human.m_HasLeftHand);
    // The flag denies a right hand although its bone indices were read above: the hand's data is
    // stored whatever the flag says.
    EXPECT_FALSE(human.m_HasRightHand);
    EXPECT_TRUE(avatar->IsHuman());

    // The first text of a repeated key stays.
    ASSERT_EQ(2u, avatar->GetTOS().size());
    EXPECT_EQ("first", avatar->GetTOS().at(7));
    DestroySingleObject(avatar);
}

TEST(AvatarAsset, RepairsTheHumanIndexArrayToOneEntryPerHumanNode)
{
    Avatar* avatar = NewAvatar();
    ReadBackFromBytes(*avatar, AvatarBytes().Build());
    // Reading leaves the three stored entries alone, so the growth to five below is the work of
    // CheckConsistency.
    ASSERT_EQ(3u, avatar->GetAsset()->m_HumanSkeletonIndexCount);
    avatar->CheckConsistency();
    const AvatarConstant& c = *avatar->GetAsset();
    ASSERT_EQ(5u, c.m_HumanSkeletonIndexCount);
    // Entry i names the avatar node of human node i. Human node 4 sits at avatar node 1, so the
    // values need not rise, and human node 3 has no counterpart, which gives -1.
    const int32_t expected[] = {0, 2, 4, -1, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(expected[i], c.m_HumanSkeletonIndexArray[i]) << i;
    // A second check finds nothing to do.
    const int32_t* repaired = c.m_HumanSkeletonIndexArray.Get();
    avatar->CheckConsistency();
    EXPECT_EQ(repaired, avatar->GetAsset()->m_HumanSkeletonIndexArray.Get());
    DestroySingleObject(avatar);
}

TEST(AvatarAsset, StoredFormsThatReadToEmptyOrDiscardedParts)
{
    struct Case
    {
        const char* name;
        AvatarBytes bytes;
        bool human;
        size_t tosCount;
    };
    // With no human nodes IsHuman turns false, yet m_Human itself is still there and holds its
    // scale.
    AvatarBytes noHumanNodes;
    noHumanNodes.humanIds.clear();
    AvatarBytes zeroCount;
    zeroCount.tos.clear();
    zeroCount.tosCount = 0;
    AvatarBytes negativeCount;
    negativeCount.tos.clear();
    negativeCount.tosCount = -1;
    AvatarBytes hugeCount;
    hugeCount.tos.clear();
    hugeCount.tosCount = 0x40000000;
    // Two more than the 24 body bones, 0 to 23. The surplus entries must be taken from the stream
    // as well, or m_Scale behind them would be read from the wrong place.
    AvatarBytes tooManyBones;
    tooManyBones.boneCount = 26;
    const Case cases[] = {{"empty human skeleton", noHumanNodes, false, 2},
                          {"count 0", zeroCount, true, 0},
                          {"count -1", negativeCount, true, 0},
                          {"count past the bytes", hugeCount, true, 0},
                          {"26 stored bone entries", tooManyBones, true, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Avatar* avatar = NewAvatar();
        ReadBackFromBytes(*avatar, c.bytes.Build());
        ASSERT_NE(nullptr, avatar->GetAsset());
        EXPECT_EQ(c.human, avatar->IsHuman());
        EXPECT_NE(nullptr, avatar->GetAsset()->m_Human.Get());
        EXPECT_EQ(c.tosCount, avatar->GetTOS().size());
        // What follows a discarded tail still reads in place.
        EXPECT_EQ(1.5f, avatar->GetAsset()->m_Human->m_Scale);
        avatar->CheckConsistency();
        DestroySingleObject(avatar);
    }
}

TEST(AvatarAsset, ReadingAgainReusesTheConstantAndWritingRoundTrips)
{
    // CheckConsistency is not called in this test: it would lengthen the human index array from 3
    // to 5 entries, and the bytes written below would no longer match.
    Avatar* avatar = NewAvatar();
    const std::vector<uint8_t> bytes = AvatarBytes().Build();
    ReadBackFromBytes(*avatar, bytes);
    const AvatarConstant* first = avatar->GetAsset();
    const size_t blocks = avatar->GetAllocator().GetBlockCount();
    ReadBackFromBytes(*avatar, bytes);
    EXPECT_EQ(first, avatar->GetAsset());
    EXPECT_EQ(2u, avatar->GetTOS().size());
    EXPECT_LE(avatar->GetAllocator().GetBlockCount(), blocks + 1);

    // The writer stores every fixed-capacity array in full and the hands whatever their flags;
    // the repeated key is gone.
    AvatarBytes unique;
    unique.tos.pop_back();
    const std::vector<uint8_t> expected = unique.Build();
    const std::vector<UInt8> written = WriteToBytes(*avatar);
    // Checked before the loop, which indexes written by the length of expected. The ASSERT in the
    // loop stops at the first differing byte and names its offset.
    ASSERT_EQ(expected.size(), written.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(expected[i], written[i]) << "byte " << i;
    DestroySingleObject(avatar);
}

TEST(AvatarAsset, TypeTreeDescribesTheConstantAndTheTable)
{
    Avatar* avatar = NewAvatar();
    TypeTree tree;
    // The avatar has read nothing at this point: the tree describes the stored form, down to the
    // nested m_Human, without needing a constant.
    GenerateTypeTree(*avatar, &tree);
    EXPECT_EQ("Avatar", tree.m_Type);
    const TypeTree* constant = tree.FindChild("m_Avatar");
    ASSERT_NE(nullptr, constant);
    EXPECT_EQ("AvatarConstant", constant->m_Type);
    EXPECT_EQ(3, constant->m_Version);
    const TypeTree* human = constant->FindChild("m_Human");
    ASSERT_NE(nullptr, human);
    ASSERT_NE(nullptr, tree.FindChild("m_AvatarSize"));
    const TypeTree* tos = tree.FindChild("m_TOS");
    ASSERT_NE(nullptr, tos);
    EXPECT_EQ("map", tos->m_Type);
    DestroySingleObject(avatar);
}

TEST(AvatarAsset, ATruncatedAvatarReadsWithoutReachingPastItsBytes)
{
    const std::vector<uint8_t> bytes = AvatarBytes().Build();
    for (size_t cut : {size_t(12), bytes.size() / 3, bytes.size() / 2, bytes.size() - 6})
    {
        SCOPED_TRACE(cut);
        Avatar* avatar = NewAvatar();
        // The copy holds exactly cut bytes. The rest is not in the buffer, so a read past the end
        // leaves the allocation, where a memory checker can catch it.
        ReadBackFromBytes(*avatar, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut));
        // No content is promised for cut data. What is bounded is memory: a count read from broken
        // data must not turn into a run of allocations.
        EXPECT_LT(avatar->GetAllocator().GetBlockCount(), 3u);
        DestroySingleObject(avatar);
    }
}

TEST(HumanTraitNames, TablesHoldTheBodyThenTheLeftAndRightFingers)
{
    ASSERT_NE(nullptr, HumanTrait::m_MuscleName);
    ASSERT_NE(nullptr, HumanTrait::m_BoneName);
    struct Entry
    {
        const std::string* table;
        int index;
        const char* name;
    };
    // 52 body muscles come first (0 to 51), then 5 fingers of 4 muscles for the left hand (52 to
    // 71) and the right (72 to 91). Bones run alike: 24 for the body, then 5 fingers of 3, left 24
    // to 38 and right 39 to 53. The last right muscle is thus 72 + 19 = 91.
    const Entry entries[] = {{HumanTrait::m_MuscleName, 0, "Spine Front-Back"},
                             {HumanTrait::m_MuscleName, 51, "Right Hand In-Out"},
                             {HumanTrait::m_MuscleName, 52, "Left Thumb 1 Stretched"},
                             {HumanTrait::m_MuscleName, 53, "Left Thumb Spread"},
                             {HumanTrait::m_MuscleName, 72, "Right Thumb 1 Stretched"},
                             {HumanTrait::m_MuscleName, 91, "Right Little 3 Stretched"},
                             {HumanTrait::m_BoneName, 0, "Hips"},
                             {HumanTrait::m_BoneName, 23, "Jaw"},
                             {HumanTrait::m_BoneName, 24, "Left Thumb Proximal"},
                             {HumanTrait::m_BoneName, 38, "Left Little Distal"},
                             {HumanTrait::m_BoneName, 39, "Right Thumb Proximal"},
                             {HumanTrait::m_BoneName, 53, "Right Little Distal"}};
    for (const Entry& e : entries)
        EXPECT_EQ(e.name, e.table[e.index]) << e.index;
    // One past the last finger index, 19 for muscles and 14 for bones, no finger name is added and
    // the side prefix comes back alone.
    EXPECT_EQ("Left ", HumanTrait::GetFingerMuscleName(20, true));
    EXPECT_EQ("Right ", HumanTrait::GetFingerName(15, false));
}

TEST(AvatarAsset, UsersHearOnLoadAndFirstInTheDestructor)
{
    Avatar* avatar = NewAvatar();
    ReadBackFromBytes(*avatar, AvatarBytes().Build());
    Avatar* listener = NewAvatar(); // any object with a user list can join
    gHeard.clear();
    gWatched = avatar;
    avatar->GetUserList().AddUser(listener->GetUserList());
    avatar->AwakeFromLoad(kDidLoadFromDisk);
    ASSERT_EQ(1u, gHeard.size());
    EXPECT_TRUE(gHeard[0]);
    // gWatched still points at the avatar while it is being destroyed. The handler reads the
    // constant through it, so the notice has to come before the constant is released.
    DestroySingleObject(avatar);
    ASSERT_EQ(2u, gHeard.size());
    EXPECT_TRUE(gHeard[1]) << "the constant was freed before the users heard";
    EXPECT_EQ(0u, listener->GetUserList().GetSize());
    gWatched = nullptr;
    DestroySingleObject(listener);
}
} // namespace
