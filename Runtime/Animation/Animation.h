#pragma once
// Animation: the legacy animation component. It owns a list of legacy clips with one state each,
// plays, cross-fades, queues and stops them, and once per frame (or fixed step) advances its
// states and blends them per animated property by layer into the transforms, fields, materials
// and blend shapes its curves are bound to. With culling on it rests while none of the renderers
// below its game object is visible.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationBinder.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/GameCode/PlaceholderClasses.h"

class AnimationClip;
class Renderer;
class Transform;

class Animation : public Behaviour
{
    REGISTER_DERIVED_CLASS(Animation, Behaviour)
    DECLARE_OBJECT_SERIALIZE()

public:
    enum PlayMode
    {
        kStopSameLayer = 0,
        kPlayQueuedDeprecated = 1,
        kStopAll = 4,
    };
    enum QueueMode
    {
        kCompleteOthers = 0,
        kPlayNow = 2,
    };
    enum CullingType
    {
        kCulling_AlwaysAnimate = 0,
        kCulling_BasedOnRenderers = 1,
    };
    enum
    {
        kMaxActiveStates = 32
    };
    typedef std::vector<AnimationState*> AnimationStates;
    typedef std::vector<PPtr<AnimationClip>> Animations;

    struct QueuedAnimation
    {
        int mode;
        float fadeTime;
        AnimationState* state;
    };

    Animation(MemLabelId label, ObjectCreationMode mode);
    ~Animation() override;

    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    bool Play(int mode = kStopSameLayer);
    bool Play(const std::string& name, int mode = kStopSameLayer);
    void Play(AnimationState& state, int mode = kStopSameLayer);
    void CrossFade(const std::string& name, float fadeLength, int mode = kStopSameLayer);
    void CrossFade(AnimationState& state, float fadeLength, int mode, bool clearQueuedAnimations);
    AnimationState* QueueCrossFade(const std::string& name, float fadeLength, int queueMode, int mode);
    AnimationState* QueueCrossFade(AnimationState& state, float fadeLength, int queueMode, int mode);
    void Stop();
    bool IsPlaying();
    bool IsPlaying(const std::string& name);

    AnimationState* GetState(const std::string& name);
    AnimationState* GetState(AnimationClip* clip);
    int GetStateCount()
    {
        BuildAnimationStates();
        return int(m_AnimationStates.size());
    }
    // None for an index out of range.
    AnimationState* GetStateAtIndex(int index);
    const AnimationStates& GetStatesInternal() const { return m_AnimationStates; }

    void BuildAnimationStates();
    void Sample();
    void UpdateAnimation(double time);

    // Clip list and settings.
    AnimationClip* GetClip() const;
    void SetClip(AnimationClip* clip);
    const Animations& GetClips() const { return m_Animations; }
    void SetClips(const Animations& clips);
    int GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int mode) { m_WrapMode = mode; }
    bool GetPlayAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool play) { m_PlayAutomatically = play; }
    bool GetAnimatePhysics() const { return m_AnimatePhysics; }
    void SetAnimatePhysics(bool animatePhysics);
    int GetCullingType() const { return m_CullingType; }
    void SetCullingType(int type);
    bool IsVisible() const { return m_Visible; }

    // For the manager's lists.
    ListNode<Animation>& GetManagerNode() { return m_AnimationManagerNode; }
    // For tests and the benchmark.
    const BoundCurves& GetBoundCurves() const { return m_BoundCurves; }
    const std::vector<Renderer*>& GetContainedRenderers() const { return m_ContainedRenderers; }
    const std::vector<QueuedAnimation>& GetQueue() const { return m_Queue; }
    int GetActiveStateCount() const { return m_ActiveAnimationStatesSize; }
    // Counts the binds done since start-up, and makes the next samples blend generically.
    static int GetBindCountForTests();
    static void SetForceGenericBlendForTests(bool force);
    // Whether the last sample blended through the optimized path.
    bool GetLastBlendWasOptimized() const { return m_LastBlendOptimized; }

    void RebuildStateForEverything();
    void RecomputeContainedRenderers();
    void CheckRendererVisibleState();

private:
    enum DirtyBits
    {
        kRebuildCurves = 1,
        kLayersChanged = 2,
    };

    void ReleaseAnimationStates();
    AnimationState* CloneAnimation(AnimationState* state);
    void UpdateQueuedAnimations(bool& needsSample);
    void GetQueueTimes(int layer, float& allLayers, float& layerTime);
    void SampleInternal();
    void SortAnimationStates();
    bool RebuildBoundStateMask();
    void BlendOptimized();
    void BlendGeneric();
    void ValidateBoundCurves();
    void ClearContainedRenderers();
    void SetVisibleInternal(bool visible);
    void ReportNotAttached(const std::string& name);
    static void AnimationVisibilityCallback(void* userData, void* sender, int eventType);

    PPtr<AnimationClip> m_Animation;
    Animations m_Animations;
    int m_WrapMode;
    bool m_PlayAutomatically;
    bool m_AnimatePhysics;
    int m_CullingType;

    AnimationStates m_AnimationStates;
    AnimationState* m_ActiveAnimationStates[kMaxActiveStates];
    int m_ActiveAnimationStatesSize;
    BoundCurves m_BoundCurves;
    AffectedRootTransforms m_AffectedRootTransforms;
    int m_TransformChangedMask;
    std::vector<Renderer*> m_ContainedRenderers;
    std::vector<QueuedAnimation> m_Queue;
    int m_DirtyMask;
    bool m_Visible;
    bool m_LastBlendOptimized;
    // The id map's removal count when the bound targets were last looked up.
    uint32_t m_ValidatedRemovals;
    ListNode<Animation> m_AnimationManagerNode;
    // Reused across updates, so a steady frame allocates nothing.
    std::vector<AnimationState*> m_StoppedScratch;
};
