#pragma once
// Animator controller assets. RuntimeAnimatorController is the base of every controller: it owns
// the list of the objects that use it (told when it changes) and the list that links it to the
// clips it plays (through which a clip's change reaches it). AnimatorController is the concrete
// controller as stored: its Torvel controller constant, read into a chained allocator of its own
// together with the animation set bindings built on awake, the table of names by id and the
// clips it plays.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/Misc/UserList.h"
#include "Runtime/torvel/memory.h"

struct AnimationSetBindings;
class MessageIdentifier;
namespace torvel
{
namespace animation
{
struct ControllerConstant;
}
} // namespace torvel

class RuntimeAnimatorController : public NamedObject
{
    REGISTER_DERIVED_ABSTRACT_CLASS(RuntimeAnimatorController, NamedObject)

public:
    typedef std::vector<PPtr<AnimationClip>> AnimationClipVector;

    RuntimeAnimatorController(MemLabelId label, ObjectCreationMode mode);
    // Tells the users once more, then unlinks the clip links and the users.
    ~RuntimeAnimatorController() override;

    virtual torvel::animation::ControllerConstant* GetAsset() = 0;
    // Null while no constant was awoken.
    virtual AnimationSetBindings* GetAnimationSetBindings() = 0;
    virtual AnimationClipVector GetAnimationClips() const = 0;
    // "" for an id without a name.
    virtual std::string StringFromID(std::uint32_t id) const = 0;
    // Links m_ClipLinks anew to the user list of every clip that GetAnimationClipsToRegister
    // resolves, once per entry.
    virtual void RegisterAnimationClips();
    virtual AnimationClipVector GetAnimationClipsToRegister() const = 0;

    // Sends the message to every user, without data.
    void NotifyObjectUsers(const MessageIdentifier& message) { m_ObjectUsers.SendMessage(message); }
    UserList& GetObjectUsers() { return m_ObjectUsers; }
    UserList& GetClipLinks() { return m_ClipLinks; }

private:
    UserList m_ObjectUsers;
    UserList m_ClipLinks;
};

class AnimatorController : public RuntimeAnimatorController
{
    REGISTER_DERIVED_CLASS(AnimatorController, RuntimeAnimatorController)

public:
    typedef std::map<std::uint32_t, std::string> TOSMap;

    AnimatorController(MemLabelId label, ObjectCreationMode mode);
    // Tells the users while the constant and the bindings are still readable, then frees them.
    ~AnimatorController() override;

    // Relays a clip's kDidModifyMotion to the users as kDidModifyAnimatorController.
    static void InitializeClass();
    static void CleanupClass() {}

    DECLARE_OBJECT_SERIALIZE()

    // Links the clips and builds the bindings, once: nothing while bindings exist or without a
    // constant.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override {}

    torvel::animation::ControllerConstant* GetAsset() override { return m_Controller; }
    AnimationSetBindings* GetAnimationSetBindings() override { return m_AnimationSetBindings; }
    AnimationClipVector GetAnimationClips() const override { return m_AnimationClips; }
    std::string StringFromID(std::uint32_t id) const override;
    AnimationClipVector GetAnimationClipsToRegister() const override { return GetAnimationClips(); }

    // The constant as read; null when none was read or the one read was refused.
    torvel::animation::ControllerConstant* GetControllerConstant() const { return m_Controller; }
    torvel::memory::ChainedAllocator& GetAllocator() { return m_Allocator; }
    // Installs a constant built in GetAllocator() (fixture writers); the stored size is the bytes
    // a reader reserves before reading it.
    void SetControllerConstant(torvel::animation::ControllerConstant* constant, std::uint32_t storedSize)
    {
        m_Controller = constant;
        m_ControllerSize = storedSize;
    }
    void SetAnimationClips(const AnimationClipVector& clips) { m_AnimationClips = clips; }
    std::uint32_t GetControllerSize() const { return m_ControllerSize; }
    TOSMap& GetTOS() { return m_TOS; }

private:
    template <class TransferFunction> void TransferConstant(TransferFunction& transfer);
    // Drops a constant that could not be read whole or whose indices do not hold.
    void RefuseConstant(const char* reason);

    AnimationClipVector m_AnimationClips;
    torvel::memory::ChainedAllocator m_Allocator;
    torvel::animation::ControllerConstant* m_Controller = nullptr;
    std::uint32_t m_ControllerSize = 0;
    AnimationSetBindings* m_AnimationSetBindings = nullptr;
    TOSMap m_TOS;
};
