#pragma once
// The animator controller asset as stored: its Torvel controller constant, read into a chained
// allocator of its own, the table of names by id and the clips it plays.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/torvel/memory.h"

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
    RuntimeAnimatorController(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class AnimatorController : public RuntimeAnimatorController
{
    REGISTER_DERIVED_CLASS(AnimatorController, RuntimeAnimatorController)

public:
    typedef std::map<std::uint32_t, std::string> TOSMap;
    typedef std::vector<PPtr<AnimationClip>> AnimationClipVector;

    AnimatorController(MemLabelId label, ObjectCreationMode mode);
    ~AnimatorController() override;

    DECLARE_OBJECT_SERIALIZE()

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
    std::uint32_t GetControllerSize() const { return m_ControllerSize; }
    TOSMap& GetTOS() { return m_TOS; }
    AnimationClipVector& GetAnimationClips() { return m_AnimationClips; }

private:
    template <class TransferFunction> void TransferConstant(TransferFunction& transfer);
    // Drops a constant that could not be read whole or whose indices do not hold.
    void RefuseConstant(const char* reason);

    std::uint32_t m_ControllerSize = 0;
    torvel::animation::ControllerConstant* m_Controller = nullptr;
    torvel::memory::ChainedAllocator m_Allocator;
    TOSMap m_TOS;
    AnimationClipVector m_AnimationClips;
};
