#include "Runtime/Animation/Avatar.h"

#include <new>
#include <type_traits>
#include <utility>

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/torvel/animation/avatar.h"
#include "Runtime/torvel/human/hand.h"
#include "Runtime/torvel/human/human.h"
#include "Runtime/torvel/skeleton/skeleton.h"

using torvel::animation::AvatarConstant;

IMPLEMENT_CLASS(Avatar)
IMPLEMENT_OBJECT_SERIALIZE(Avatar)

namespace
{
constexpr std::size_t kAvatarBlockSize = 4096;
}

Avatar::Avatar(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Allocator(kAvatarBlockSize), m_Avatar(nullptr), m_AvatarSize(0), m_UserList(*this)
{
}

Avatar::~Avatar()
{
    m_UserList.SendMessage(kDidModifyAvatar);
    m_UserList.Clear();
    m_TOS.clear();
    m_Avatar = nullptr;
    m_Allocator.Reset();
}

void Avatar::AwakeFromLoad(AwakeFromLoadMode)
{
    m_UserList.SendMessage(kDidModifyAvatar);
}

bool Avatar::IsHuman() const
{
    return m_Avatar != nullptr && m_Avatar->IsHuman();
}

void Avatar::CheckConsistency()
{
    if (!IsHuman())
        return;
    const torvel::skeleton::Skeleton* humanSkeleton = m_Avatar->m_Human->m_Skeleton.Get();
    const std::uint32_t count = humanSkeleton->m_Count;
    if (m_Avatar->m_HumanSkeletonIndexCount == count)
        return;
    auto* index = static_cast<std::int32_t*>(m_Allocator.Allocate(count * sizeof(std::int32_t), 4));
    if (index == nullptr)
        return;
    // The old array stays in the allocator, which frees everything at once.
    for (std::uint32_t i = 0; i < count; ++i)
        index[i] = -1;
    if (!m_Avatar->m_AvatarSkeleton.IsNull())
        torvel::skeleton::SkeletonBuildIndexArray(index, humanSkeleton, m_Avatar->m_AvatarSkeleton.Get());
    m_Avatar->m_HumanSkeletonIndexArray.Set(index);
    m_Avatar->m_HumanSkeletonIndexCount = count;
}

namespace
{
// The stored id-to-text table: a signed entry count (none for zero or less), then pairs; the
// first entry of a key wins. A count that cannot fit in the bytes left (a pair takes at least
// eight) reads no entries.
template <class TransferFunction> void TransferTOS(Avatar::TOSMap& tos, TransferFunction& transfer)
{
    if constexpr (std::is_same_v<TransferFunction, StreamedBinaryRead<false>>)
    {
        tos.clear();
        std::int32_t count = 0;
        transfer.Transfer(count, "size");
        const size_t left = transfer.GetCachedReader().GetBytesLeftInRange();
        if (count <= 0 || static_cast<size_t>(count) > left / 8)
            return;
        for (std::int32_t i = 0; i < count; ++i)
        {
            std::pair<std::uint32_t, std::string> entry;
            transfer.Transfer(entry, "data");
            tos.insert(std::move(entry));
        }
    }
    else
        transfer.Transfer(tos, "m_TOS");
}
} // namespace

template <class TransferFunction> void Avatar::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_AvatarSize, "m_AvatarSize");
    if (transfer.IsProxyTransfer())
    {
        AvatarConstant described;
        transfer.Transfer(described, "m_Avatar");
        transfer.Transfer(m_TOS, "m_TOS");
        return;
    }
    if (transfer.IsRemapPPtrTransfer())
        return;

    torvel::memory::WatchedAllocator allocator(m_Allocator);
    if (m_Avatar == nullptr)
    {
        if (transfer.IsReading())
            m_Allocator.ReserveStored(m_AvatarSize);
        if (void* memory = allocator.Allocate(sizeof(AvatarConstant), 16))
            m_Avatar = new (memory) AvatarConstant();
    }
    void* previous = transfer.GetUserData();
    transfer.SetUserData(&allocator);
    if (m_Avatar != nullptr)
        transfer.Transfer(*m_Avatar, "m_Avatar");
    else
    {
        AvatarConstant scratch;
        transfer.Transfer(scratch, "m_Avatar");
    }
    transfer.SetUserData(previous);
    if (transfer.IsReading() && allocator.Failed())
    {
        // A constant read in part is no constant.
        m_Avatar = nullptr;
        m_Allocator.Reset();
    }
    TransferTOS(m_TOS, transfer);
}

std::string* HumanTrait::m_MuscleName = nullptr;
std::string* HumanTrait::m_BoneName = nullptr;

std::string HumanTrait::GetFingerMuscleName(int index, bool left)
{
    std::string name = left ? "Left " : "Right ";
    if (index >= 0 && index < torvel::hand::s_DoFCount)
    {
        name += torvel::hand::FingerName(static_cast<std::uint32_t>(index / torvel::hand::s_DoFPerFinger));
        name += ' ';
        name += torvel::hand::FingerDoFName(static_cast<std::uint32_t>(index % torvel::hand::s_DoFPerFinger));
    }
    return name;
}

std::string HumanTrait::GetFingerName(int index, bool left)
{
    std::string name = left ? "Left " : "Right ";
    if (index >= 0 && index < torvel::hand::s_BoneCount)
    {
        name += torvel::hand::FingerName(static_cast<std::uint32_t>(index / torvel::hand::s_PhalangeCount));
        name += ' ';
        name += torvel::hand::PhalangeName(static_cast<std::uint32_t>(index % torvel::hand::s_PhalangeCount));
    }
    return name;
}

void HumanTrait::InitializeClass()
{
    if (m_MuscleName != nullptr)
        return;
    m_MuscleName = new std::string[kMuscleCount];
    m_BoneName = new std::string[kBoneCount];
    const int bodyMuscles = torvel::human::kLastDoF;
    const int fingerMuscles = torvel::hand::s_DoFCount;
    for (int i = 0; i < bodyMuscles; ++i)
        m_MuscleName[i] = torvel::human::MuscleName(static_cast<std::uint32_t>(i));
    for (int i = 0; i < fingerMuscles; ++i)
    {
        m_MuscleName[bodyMuscles + i] = GetFingerMuscleName(i, true);
        m_MuscleName[bodyMuscles + fingerMuscles + i] = GetFingerMuscleName(i, false);
    }
    const int bodyBones = torvel::human::kLastBone;
    const int fingerBones = torvel::hand::s_BoneCount;
    for (int i = 0; i < bodyBones; ++i)
        m_BoneName[i] = torvel::human::BoneName(static_cast<std::uint32_t>(i));
    for (int i = 0; i < fingerBones; ++i)
    {
        m_BoneName[bodyBones + i] = GetFingerName(i, true);
        m_BoneName[bodyBones + fingerBones + i] = GetFingerName(i, false);
    }
}

void HumanTrait::CleanupClass()
{
    delete[] m_MuscleName;
    delete[] m_BoneName;
    m_MuscleName = nullptr;
    m_BoneName = nullptr;
}
