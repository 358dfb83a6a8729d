#pragma once
// The avatar asset: the skeleton an animator drives, with its poses, an optional humanoid
// description and the root-motion bone, all in one Torvel constant blob that the asset's own
// chained allocator holds; a table of ids to texts stored with it; and the animators that use
// it, which hear when it changes or goes away. HumanTrait holds the humanoid muscle and bone
// names.
#include <cstdint>
#include <map>
#include <string>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Misc/UserList.h"
#include "Runtime/torvel/memory.h"

namespace torvel
{
namespace animation
{
struct AvatarConstant;
}
} // namespace torvel

class Avatar : public NamedObject
{
    REGISTER_DERIVED_CLASS(Avatar, NamedObject)

public:
    typedef std::map<std::uint32_t, std::string> TOSMap;

    Avatar(MemLabelId label, ObjectCreationMode mode);
    // Tells the users first, then frees the constant with the allocator.
    ~Avatar() override;

    // Tells every user that the avatar changed (kDidModifyAvatar).
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Rebuilds the human-skeleton index array when it does not hold one entry per human node.
    void CheckConsistency() override;
    DECLARE_OBJECT_SERIALIZE()

    // The constant, null until the first load.
    torvel::animation::AvatarConstant* GetAsset() const { return m_Avatar; }
    // A constant with a human whose skeleton has at least one node.
    bool IsHuman() const;

    const TOSMap& GetTOS() const { return m_TOS; }
    std::uint32_t GetAvatarSize() const { return m_AvatarSize; }
    UserList& GetUserList() { return m_UserList; }
    torvel::memory::ChainedAllocator& GetAllocator() { return m_Allocator; }
    // Installs a constant built in GetAllocator(), or in an arena that outlives the avatar
    // (fixture writers and tests); the stored size is the bytes a reader reserves before reading it.
    void SetAsset(torvel::animation::AvatarConstant* constant, std::uint32_t storedSize)
    {
        m_Avatar = constant;
        m_AvatarSize = storedSize;
    }

private:
    torvel::memory::ChainedAllocator m_Allocator;
    torvel::animation::AvatarConstant* m_Avatar;
    TOSMap m_TOS;
    std::uint32_t m_AvatarSize;
    UserList m_UserList;
};

// The names of the humanoid muscles (92: body, then the left and the right fingers) and bones
// (54: body, then the left and the right finger phalanges), alive from the animator class's
// initialization to its clean-up.
class HumanTrait
{
public:
    enum
    {
        kMuscleCount = 92,
        kBoneCount = 54,
    };
    static void InitializeClass();
    static void CleanupClass();
    // "Left " or "Right ", then the finger and its degree of freedom; the bare prefix from 20 on.
    static std::string GetFingerMuscleName(int index, bool left);
    // "Left " or "Right ", then the finger and its phalange; the bare prefix from 15 on.
    static std::string GetFingerName(int index, bool left);

    static std::string* m_MuscleName;
    static std::string* m_BoneName;
};
