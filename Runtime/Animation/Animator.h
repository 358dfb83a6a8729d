#pragma once
// Animator: the component that plays a Torvel controller on the transform hierarchy of its game
// object. From its avatar and controller assets it builds, per instance, the evaluation data set
// (avatar constant, input, output, memory and workspace; controller memory and workspace; the
// animation-set memory and the binding constants), keeps it valid when the assets change, takes
// boolean and trigger parameters, follows the visibility of the renderers under it and joins the
// animator manager, which steps it once per frame or fixed step (AnimatorManager.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "Runtime/Animation/AvatarPlayback.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Misc/UserList.h"
#include "Runtime/Utilities/dynamic_array.h"
#include "Runtime/torvel/memory.h"

class Avatar;
class Renderer;
class RuntimeAnimatorController;
class Transform;
struct AnimationSetBindings;
struct AnimatorGenericBindingConstant;
struct AvatarBindingConstant;
namespace torvel
{
namespace animation
{
struct AnimationSetMemory;
struct AvatarConstant;
struct AvatarInput;
struct AvatarMemory;
struct AvatarOutput;
struct AvatarWorkspace;
struct ControllerConstant;
} // namespace animation
namespace skeleton
{
struct SkeletonPose;
}
} // namespace torvel

// The outcome of a parameter write.
enum GetSetValueResult
{
    kParameterIsDone = 0,
    kParameterMismatchFailure = 1,
    kParameterDoesNotExist = 2,
    kAnimatorNotInitialized = 3,
    kParameterIsControlledByCurve = 4,
};

class Animator : public Behaviour
{
    REGISTER_DERIVED_CLASS(Animator, Behaviour)
    DECLARE_OBJECT_SERIALIZE()

public:
    enum CullingMode
    {
        kCullingAlwaysAnimate = 0,
        kCullingBasedOnRenderers = 1,
    };
    enum UpdateMode
    {
        kUpdateNormal = 0,
        kUpdateAnimatePhysics = 1,
        kUpdateUnscaledTime = 2,
    };

    // The Torvel objects of one animator. Everything but an asset's avatar constant and the
    // controller's animation-set bindings belongs to the animator.
    struct TorvelDataSet
    {
        bool m_OwnsAvatarConstant = false;
        // The avatar memory holds controller memory. The flags come first, next to the animator's
        // own, so that the update's bookkeeping passes read the animator alone.
        bool m_HasControllerState = false;
        // What the avatar constant and the generic bindings say about the root, read once when
        // the data set is built: the per-frame move step then reads neither of them.
        bool m_IsHumanoidBody = false;
        bool m_HasRootMotionSource = false;
        bool m_HasGenericRootValues = false;
        const torvel::animation::AvatarConstant* m_AvatarConstant = nullptr;
        torvel::animation::AvatarInput* m_AvatarInput = nullptr;
        torvel::animation::AvatarOutput* m_AvatarOutput = nullptr;
        torvel::animation::AvatarMemory* m_AvatarMemory = nullptr;
        torvel::animation::AvatarWorkspace* m_AvatarWorkspace = nullptr;
        const torvel::animation::ControllerConstant* m_ControllerConstant = nullptr;
        torvel::animation::AnimationSetMemory* m_AnimationSetMemory = nullptr;
        AnimatorGenericBindingConstant* m_GenericBindingConstant = nullptr;
        AvatarBindingConstant* m_AvatarBindingConstant = nullptr;
        const AnimationSetBindings* m_AnimationSetBindings = nullptr;
        // The game object's transform when the data set was built: the binding constants point
        // into its hierarchy already, and a new hierarchy rebuilds them.
        Transform* m_Transform = nullptr;
    };

    Animator(MemLabelId label, ObjectCreationMode mode);
    // Unlinks both user-list nodes and frees the renderer list; the data set was released when
    // the component was deactivated.
    ~Animator() override;

    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override {}
    void Deactivate(DeactivateOperation operation) override;
    void SupportedMessagesDidChange(int messages) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    // Keeps m_AvatarX on the transform when scripts or physics move it (flags 1, 2 and 8).
    virtual void TransformChanged(int changeFlags);

    // The data set.
    void CreateObject();
    void ClearObject();
    // Builds the data set when it has no controller state; whether it has one afterwards.
    bool Prepare();
    bool HasControllerState() const { return m_DataSet.m_HasControllerState; }
    const TorvelDataSet& GetDataSet() const { return m_DataSet; }
    // The block the data set was built in.
    const torvel::memory::ChainedAllocator& GetDataSetAllocator() const { return m_Allocator; }

    // A controller reference is set (the controller is not loaded for this).
    bool IsValid() const;
    Avatar* GetAvatar() const;
    RuntimeAnimatorController* GetRuntimeAnimatorController() const;
    // Builds the data set first when it has none; null while the game object is inactive.
    const torvel::animation::AvatarConstant* GetAvatarConstant();
    // The written global pose of an animator without transform hierarchy, else null.
    const torvel::skeleton::SkeletonPose* GetGlobalSpaceSkeletonPose() const;
    bool IsHuman() const;
    Transform& GetAvatarRoot();

    // Parameters named by the CRC-32 of their names.
    GetSetValueResult SetTrigger(int id) { return SetValue(std::uint32_t(id), true); }
    GetSetValueResult ResetTrigger(int id) { return SetValue(std::uint32_t(id), false); }
    GetSetValueResult SetValue(std::uint32_t id, const bool& value);
    // Reads a boolean or trigger; false when it cannot be read.
    bool GetBool(std::uint32_t id) const;
    // Reports a failed write by name as a warning.
    void ValidateParameterString(GetSetValueResult result, const std::string& name) const;
    static int StringToHash(const char* name);

    // Stored settings. A new reference or hierarchy setting releases the data set, which the next
    // use rebuilds; the modes take effect at the next load.
    void SetAvatar(Avatar* avatar);
    void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);
    int GetCullingMode() const { return m_CullingMode; }
    void SetCullingMode(int mode) { m_CullingMode = mode; }
    int GetUpdateMode() const { return m_UpdateMode; }
    void SetUpdateMode(int mode) { m_UpdateMode = mode; }
    bool GetApplyRootMotion() const { return m_ApplyRootMotion; }
    void SetApplyRootMotion(bool apply) { m_ApplyRootMotion = apply; }
    bool GetHasTransformHierarchy() const { return m_HasTransformHierarchy; }
    void SetHasTransformHierarchy(bool has);
    bool GetAllowConstantClipSamplingOptimization() const { return m_AllowConstantClipSamplingOptimization; }
    void SetAllowConstantClipSamplingOptimization(bool allow) { m_AllowConstantClipSamplingOptimization = allow; }

    // Visibility.
    bool IsVisible() const { return m_Visible; }
    void InitializeVisibilityCulling();
    void ClearContainedRenderers();
    void OnAddComponent(Component* component);
    void SetVisibleRenderers(bool visible);
    bool IsAnyRendererVisible() const;
    const dynamic_array<Renderer*>& GetContainedRenderers() const { return m_ContainedRenderers; }

    // The manager's bookkeeping.
    int GetFrameListIndex() const { return m_FrameListIndex; }
    int GetFixedListIndex() const { return m_FixedListIndex; }
    void SetFrameListIndex(int index) { m_FrameListIndex = index; }
    void SetFixedListIndex(int index) { m_FixedListIndex = index; }
    // The world-space root displacement of the last FK step.
    const Vector3f& GetDeltaPosition() const { return m_DeltaPosition; }

    AvatarPlayback& GetAvatarPlayback() { return m_AvatarPlayback; }

    // One update of the given animators: the FK-and-move phase and the retarget-IK-write phase,
    // each on request. deltaTime is the step's time; animators in update mode 2 take
    // unscaledDeltaTime instead while the world plays.
    static void UpdateAvatars(Animator** animators, std::size_t count, float deltaTime, bool doFKMove,
                              bool doRetargetIKWrite, float unscaledDeltaTime);
    // The evaluation job groups opened since start-up.
    static int GetJobGroupCountForTests();

private:
    void UpdateInManager();
    // Builds the data set from the assets into m_Allocator, and gives it back.
    void BuildDataSet(const torvel::animation::AvatarConstant* avatar,
                      const torvel::animation::ControllerConstant* controller, const AnimationSetBindings* bindings);
    void DestroyDataSet();
    static void DestroyTorvelDataSet(TorvelDataSet& dataSet, torvel::memory::Allocator& allocator);
    void SetupAvatarTorvelDataSet(const torvel::animation::AvatarConstant* constant);
    void SetupControllerTorvelDataSet(const torvel::animation::ControllerConstant* constant,
                                      const AnimationSetBindings* bindings);
    void RecomputeContainedRenderersRecurse(Transform& transform);
    static void AnimatorVisibilityCallback(void* userData, void* sender, int kind);

    // Per-animator steps of UpdateAvatars; the jobs take the animator as their data.
    bool IsHumanoidBody() const;
    bool HasRootMotionSource() const;
    void InitStep(float deltaTime);
    static void* FKStep(void* animator);
    static void* RetargetStepStatic(void* animator);
    static void* AvatarIKAndEndStep(void* animator);
    static void* AvatarWriteStep(void* animator);
    void FireAnimationEvents();
    void ApplyOnAnimatorMove();
    void ApplyBuiltinRootMotion();
    void ApplyOnAnimatorIK(int layer);
    void WriteMainThread(float deltaTime);
    std::uint32_t LayerCount() const;
    bool LayerHasIKPass(std::uint32_t layer) const;

    // What every pass of the update reads or writes, side by side and ahead of the data set's
    // pointers, so that the bookkeeping passes over many animators touch as few lines as they can.
    int m_FrameListIndex;
    int m_FixedListIndex;
    bool m_Visible;
    // Work carried between the steps of the retarget-IK-write phase: the IK and end stages are
    // due, the write is due. Kept on the animator, so that deciding touches no data set.
    bool m_IKPending;
    bool m_WritePending;
    bool m_ApplyRootMotion;
    int m_CullingMode;
    int m_UpdateMode;
    // The delta time of the current FK step, handed to the avatar input by the step itself.
    float m_StepDeltaTime;
    // The game object's message mask, kept here so that the per-frame move step reads the
    // animator alone: taken when the data set is built and told every change after that.
    int m_GameObjectMessages = 0;
    bool m_HasTransformHierarchy;
    // Whether a clip of the controller had events when the data set was built.
    bool m_ClipsHaveEvents;
    TorvelDataSet m_DataSet;
    Vector3f m_DeltaPosition;
    PPtr<Avatar> m_Avatar;
    PPtr<RuntimeAnimatorController> m_Controller;
    // The data set lives in one block of its own, so that evaluating an animator walks contiguous
    // memory instead of allocations spread over the heap; m_DataSetSize is what the last build
    // took, the size the next build reserves.
    torvel::memory::ChainedAllocator m_Allocator;
    std::size_t m_DataSetSize;
    dynamic_array<Renderer*> m_ContainedRenderers;
    UserListNode m_AvatarNode;
    UserListNode m_ControllerNode;
    bool m_AllowConstantClipSamplingOptimization;
    AvatarPlayback m_AvatarPlayback;
};
