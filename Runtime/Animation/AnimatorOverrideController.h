#pragma once
// AnimatorOverrideController: a controller that reuses another controller's state machines and
// parameters and plays other clips in place of some of its clips. The animators that play it get
// the base controller's constant with animation-set bindings built over the substituted clip
// list, which has as many entries, in the same order, as the base controller's list.
#include <cstdint>
#include <string>

#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Utilities/dynamic_array.h"

// One row of the replacement table, matched by the instance id of the original clip.
struct AnimationClipOverride
{
    PPtr<AnimationClip> m_OriginalClip;
    PPtr<AnimationClip> m_OverrideClip;

    static const char* GetTypeString() { return "AnimationClipOverride"; }
    static constexpr bool MightContainPPtr() { return true; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_OriginalClip, "m_OriginalClip");
        transfer.Transfer(m_OverrideClip, "m_OverrideClip");
    }
};

class AnimatorOverrideController : public RuntimeAnimatorController
{
    REGISTER_DERIVED_CLASS(AnimatorOverrideController, RuntimeAnimatorController)
    DECLARE_OBJECT_SERIALIZE()

public:
    typedef dynamic_array<AnimationClipOverride> Overrides;

    AnimatorOverrideController(MemLabelId label, ObjectCreationMode mode);
    // Destroys the bindings and leaves the base controller's users.
    ~AnimatorOverrideController() override;

    // Both modification messages release the bindings.
    static void InitializeClass();
    static void CleanupClass() {}

    // Drops the bindings, joins the base controller's users and tells this controller's users to
    // rebuild.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    torvel::animation::ControllerConstant* GetAsset() override;
    // Builds the bindings on first request; null without a base controller constant.
    AnimationSetBindings* GetAnimationSetBindings() override;
    AnimationClipVector GetAnimationClips() const override;
    std::string StringFromID(std::uint32_t id) const override;
    AnimationClipVector GetAnimationClipsToRegister() const override { return GetOverrideClips(); }

    // The base controller's clips, or none.
    AnimationClipVector GetOriginalClips() const;
    // Per base clip, the first matching row's override clip as stored, else the base clip.
    AnimationClipVector GetOverrideClips() const;

    virtual void BuildAsset();
    // Tells the users while the bindings still exist, then destroys them.
    virtual void ClearAsset();

    RuntimeAnimatorController* GetController() const { return m_Controller.Resolve(); }
    void SetController(RuntimeAnimatorController* controller) { m_Controller = controller; }
    Overrides& GetClips() { return m_Clips; }

private:
    // The first row for the clip's instance id, or null.
    const AnimationClipOverride* FindOverride(const PPtr<AnimationClip>& clip) const;
    template <class TransferFunction> void TransferClips(TransferFunction& transfer);

    PPtr<RuntimeAnimatorController> m_Controller;
    Overrides m_Clips;
    AnimationSetBindings* m_AnimationSetBindings;
    torvel::memory::TorvelAllocator m_Allocator;
    UserListNode m_UserNode;
};
