/*
 * Plays legacy animation clips on a game object: it tracks a state per clip, blends their curves
 * and writes the result into transforms and object fields. Play, cross-fade and queue calls adjust
 * the states and the queue; UpdateAnimation then advances the states, starts queued entries that
 * are due and samples. SampleInternal rebinds or re-sorts when m_DirtyMask asks for it, then runs
 * one of two blend paths over the bound curves. States are built lazily from m_Animations and
 * owned here, so raw pointers to them in the queue and elsewhere must go when a state is deleted.
 */
#include "Runtime/Animation/Animation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/BaseClasses/IDMapRemovals.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Serialize/AllowNameConversion.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

IMPLEMENT_CLASS_HAS_INIT(Animation)
IMPLEMENT_OBJECT_SERIALIZE(Animation)

namespace
{
constexpr float kWeightThreshold = 1e-4F;
// Added to the mask sent to the affected root transforms while m_AnimatePhysics is on.
constexpr int kTransformChangedByPhysics = 16;
// Per-curve weight buffers up to this many states live on the stack.
constexpr int kStackStates = 64;

// Counts runs of RebuildStateForEverything, so a test can tell whether a frame rebound its curves.
int s_BindCount = 0;
// When set, SampleInternal goes straight to BlendGeneric and leaves the active-state array and the
// state masks alone.
bool s_ForceGenericBlend = false;

// The comparison is strict, so a state whose weight is exactly kWeightThreshold is left out, as
// are disabled states and states without a clip.
bool IsSampled(const AnimationState& state)
{
    return state.GetClip() != nullptr && state.GetEnabled() && state.GetWeight() > kWeightThreshold;
}

// A slot index is shared by m_BoundCurves and every state's curve table. The bounds check covers a
// state whose table is shorter than the bound list; such a state simply has no curve for that
// property.
AnimationState::Curve CurveOf(const AnimationState& state, size_t index)
{
    return index < size_t(state.GetCurveCount()) ? state.GetCurves()[index] : nullptr;
}

// Layer-group weights of the states in sorted order: higher layers take their share first, and
// the weights of the states that take part add up to 1 (all 0 when they weigh nothing).
void CalculateWeights(AnimationState* const* states, int count, const bool* takesPart, float* weights)
{
    // The three scratch arrays hold one entry per layer group. There can be no more groups than
    // states, so count entries are enough.
    float groupSum[kStackStates];
    float groupFactor[kStackStates];
    int groupOf[kStackStates];
    std::vector<float> heapSums, heapFactors;
    std::vector<int> heapGroups;
    float* sums = groupSum;
    float* factors = groupFactor;
    int* groups = groupOf;
    if (count > kStackStates)
    {
        heapSums.resize(size_t(count));
        heapFactors.resize(size_t(count));
        heapGroups.resize(size_t(count));
        sums = heapSums.data();
        factors = heapFactors.data();
        groups = heapGroups.data();
    }
    // Groups are found by comparing neighbours, so states of one layer must be adjacent and higher
    // layers must come first. With an unsorted list one layer would split into several groups and
    // take its share more than once.
    int group = 0;
    sums[0] = 0;
    for (int i = 0; i < count; ++i)
    {
        if (i > 0 && states[i]->GetLayer() != states[i - 1]->GetLayer())
            sums[++group] = 0;
        groups[i] = group;
        // A state that does not take part still belongs to its group but adds nothing to the sum,
        // so its layer passes the unused share down.
        weights[i] = takesPart[i] ? states[i]->GetWeight() : 0.0F;
        sums[group] += weights[i];
    }
    float remaining = 1.0F;
    for (int g = 0; g <= group && count > 0; ++g)
    {
        // Dividing by at least 1 scales down a layer whose weights exceed 1 but never inflates a
        // weaker one. Take 0.25 in the upper layer and 1 and 1 in the lower: the factors are 1 and
        // 0.75 / 2 = 0.375, giving 0.25, 0.375 and 0.375.
        factors[g] = remaining / std::max(sums[g], 1.0F);
        // A layer whose sum reaches 1 leaves nothing for those below it. The clamp keeps the share
        // from going negative when the sum is larger, for example 1 - 1 * 2.
        remaining = std::max(0.0F, remaining - remaining * sums[g]);
    }
    float total = 0;
    for (int i = 0; i < count; ++i)
    {
        weights[i] *= factors[groups[i]];
        total += weights[i];
    }
    // The final division makes up for layers that do not fill the whole share: a lone state of
    // weight 0.25 ends up with 1 and drives the property fully. A total of 0.0001 or less gives
    // zeros instead of a division by almost nothing.
    for (int i = 0; i < count; ++i)
        weights[i] = total > 0.0001F ? weights[i] / total : 0.0F;
}

// The blend of one bound property over the states that take part, written to its target.
struct PropertyBlend
{
    BoundCurveDeprecated& bound;
    size_t index;

    // Every state flagged in contributes must have a curve in slot index, because the pointer from
    // CurveOf is used unchecked. The binding kind decides which curve type the slot is cast to, so
    // AssignCurves and the binder have to agree on what a slot holds. The caller passes the same
    // fieldTarget through all curves of a pass and must awaken the last one itself.
    void Apply(AnimationState* const* states, const float* weights, const bool* contributes, int count,
               Object*& fieldTarget)
    {
        const uint32_t kind = bound.targetType & kBindKindMask;
        if (kind == kBindTransformPosition || kind == kBindTransformScale)
        {
            // The weights add up to 1, so the plain sum is an average: x values 4 and 8 with
            // weights 0.25 and 0.75 give 7.
            Vector3f sum(0, 0, 0);
            for (int k = 0; k < count; ++k)
                if (contributes[k])
                {
                    const auto* curve = static_cast<const AnimationCurveVec3*>(CurveOf(*states[k], index));
                    sum += curve->EvaluateClamp(states[k]->GetWrappedTime()) * weights[k];
                }
            *static_cast<Vector3f*>(bound.targetPtr) = sum;
            // Writing through targetPtr bypasses the transform's own setters, so its type is
            // recalculated here after a scale change.
            if (kind == kBindTransformScale)
                static_cast<Transform*>(bound.targetObject)->RecalculateTransformType();
        }
        else if (kind == kBindTransformRotation)
        {
            float x = 0, y = 0, z = 0, w = 0;
            for (int k = 0; k < count; ++k)
                if (contributes[k])
                {
                    const auto* curve = static_cast<const AnimationCurveQuat*>(CurveOf(*states[k], index));
                    const Quaternionf q = curve->EvaluateClamp(states[k]->GetWrappedTime());
                    float weight = weights[k];
                    // q and -q are the same rotation. Flipping the weight when the dot product
                    // with the running sum is negative keeps both on one side: (0,0,0,1) and
                    // (0,0,0,-1) at 0.5 each add to w = 1, where a plain sum would cancel to 0.
                    if (x * q.x + y * q.y + z * q.z + w * q.w < 0)
                        weight = -weight;
                    x += q.x * weight;
                    y += q.y * weight;
                    z += q.z * weight;
                    w += q.w * weight;
                }
            // A weighted sum of unit quaternions is generally shorter than 1, so it is normalised.
            // If the sum has almost vanished the identity is written, which avoids dividing by
            // nearly zero.
            const float length = std::sqrt(x * x + y * y + z * z + w * w);
            *static_cast<Quaternionf*>(bound.targetPtr) =
                length < 1e-5F ? Quaternionf(0, 0, 0, 1) : Quaternionf(x / length, y / length, z / length, w / length);
        }
        else
        {
            float sum = 0;
            for (int k = 0; k < count; ++k)
                if (contributes[k])
                {
                    const auto* curve = static_cast<const AnimationCurve*>(CurveOf(*states[k], index));
                    sum += curve->EvaluateClamp(states[k]->GetWrappedTime()) * weights[k];
                }
            // A float field, the commonest target, is written here without the call.
            if (kind == kBindFloat)
                *static_cast<float*>(bound.targetPtr) = sum;
            else
                AnimationBinder::SetFloatValue(bound, sum);
            if (kind == kBindFloat || kind == kBindFloatToBool)
            {
                // The object hears once per run of field writes that it receives.
                if (fieldTarget != nullptr && fieldTarget != bound.targetObject)
                    fieldTarget->AwakeFromLoad(kDefaultAwakeFromLoad);
                // Remembered rather than awakened at once, so consecutive fields of one object
                // cost a single AwakeFromLoad, made after its last write in the run.
                fieldTarget = bound.targetObject;
            }
        }
    }
};
} // namespace

// m_Visible starts false, so in play mode a component that is culled by visibility stays out of
// the manager until a renderer is found to be visible.
Animation::Animation(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_WrapMode(0), m_PlayAutomatically(true), m_AnimatePhysics(false), m_CullingType(0),
      m_ActiveAnimationStates(), m_ActiveAnimationStatesSize(0), m_BoundCurves(kMemAnimation),
      m_TransformChangedMask(0), m_DirtyMask(0), m_Visible(false), m_LastBlendOptimized(false), m_ValidatedRemovals(0),
      m_AnimationManagerNode(this)
{
}

// The renderers hold this object as callback data, so the callbacks have to be removed before it
// goes away.
Animation::~Animation()
{
    ClearContainedRenderers();
    ReleaseAnimationStates();
    m_AnimationManagerNode.RemoveFromList();
}

void Animation::InitializeClass()
{
    AnimationState::InitializeClass();
    AnimationManager::InitializeClass();
    // Lets data stored under the name m_PlayFixedFrameRate load into m_AnimatePhysics.
    RegisterAllowNameConversion("Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics");
    RegisterAllowNameConversion("Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible");
}

void Animation::CleanupClass()
{
    AnimationState::CleanupClass();
    AnimationManager::CleanupClass();
}

int Animation::GetBindCountForTests()
{
    return s_BindCount;
}

void Animation::SetForceGenericBlendForTests(bool force)
{
    s_ForceGenericBlend = force;
}

// The order of these calls is the order of the serialized fields, so a new field or a reordering
// changes the layout.
template <class TransferFunction> void Animation::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Animation, "m_Animation", 2048);
    transfer.Transfer(m_Animations, "m_Animations", 2048);
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_PlayAutomatically, "m_PlayAutomatically", 2048);
    transfer.Transfer(m_AnimatePhysics, "m_AnimatePhysics");
    // Pads after the two bools, so that the integer that follows starts aligned.
    transfer.Align();
    transfer.Transfer(m_CullingType, "m_CullingType");
    // Bounds-based culling is culling by the contained renderers.
    if (transfer.IsReading() && (m_CullingType == 2 || m_CullingType == 3))
        m_CullingType = kCulling_BasedOnRenderers;
}

// ---------------------------------------------------------------------------------------------
// Life cycle and the manager

void Animation::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    ClearContainedRenderers();
    // Without states the renderer search is put off; BuildAnimationStates does it once there is
    // something to play.
    if (m_CullingType == kCulling_BasedOnRenderers && !m_AnimationStates.empty())
        RecomputeContainedRenderers();
    if (m_PlayAutomatically && (mode & 13) != 0 && IsActive() && IsWorldPlaying())
        Play(kStopAll);
}

void Animation::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    if (operation == 1)
        return;
    Stop();
    // Dropping the bindings means no target pointers are kept while the object is inactive. The
    // rebuild flag makes the next sample bind again, since SampleInternal does nothing with an
    // empty list.
    if (!m_BoundCurves.empty())
    {
        m_BoundCurves.clear();
        m_DirtyMask |= kRebuildCurves;
    }
}

// Safe to call repeatedly: it first leaves whichever list holds the node, then decides afresh.
// Changes to activity, visibility, states or the physics flag can therefore all be applied by
// calling it again.
void Animation::AddToManager()
{
    m_AnimationManagerNode.RemoveFromList();
    GameObject* go = GetGameObjectPtr();
    if (go == nullptr || !go->IsActive())
        return;
    AnimationManager& manager = GetAnimationManager();
    // Outside play mode an active object is listed whatever its enabled flag, visibility or states
    // say, and it always goes to the ordinary list.
    if (!IsWorldPlaying())
    {
        manager.AddAnimation(m_AnimationManagerNode);
        return;
    }
    const bool culled = !m_Visible && m_CullingType != kCulling_AlwaysAnimate;
    // An empty state list keeps the component out, which is why BuildAnimationStates calls this
    // method again after filling it.
    if (!GetEnabled() || culled || m_AnimationStates.empty())
        return;
    if (m_AnimatePhysics)
        manager.AddFixedAnimation(m_AnimationManagerNode);
    else
        manager.AddAnimation(m_AnimationManagerNode);
}

void Animation::RemoveFromManager()
{
    m_AnimationManagerNode.RemoveFromList();
}

void Animation::SetAnimatePhysics(bool animatePhysics)
{
    m_AnimatePhysics = animatePhysics;
    // Re-adding moves the node between the fixed and the ordinary list. A component that is not
    // listed picks the right one when it is next added.
    if (m_AnimationManagerNode.IsInList())
        AddToManager();
}

void Animation::SetCullingType(int type)
{
    m_CullingType = type;
    ClearContainedRenderers();
    // The renderer search ends in SetVisibleInternal, which itself refreshes the manager entry in
    // play mode; the other culling types need the explicit call below.
    if (m_CullingType == kCulling_BasedOnRenderers)
        RecomputeContainedRenderers();
    else if (IsAddedToManager())
        AddToManager();
}

AnimationClip* Animation::GetClip() const
{
    return m_Animation.Resolve();
}

void Animation::SetClip(AnimationClip* clip)
{
    m_Animation = clip;
}

void Animation::SetClips(const Animations& clips)
{
    m_Animations = clips;
    // The new states are not created here; the next call that goes through BuildAnimationStates
    // makes them from m_Animations.
    ReleaseAnimationStates();
    m_DirtyMask |= kRebuildCurves;
}

// ---------------------------------------------------------------------------------------------
// States

void Animation::ReleaseAnimationStates()
{
    for (AnimationState* state : m_AnimationStates)
        delete state;
    m_AnimationStates.clear();
    // Queue entries and the active-state array point at the states just deleted, so both are
    // emptied along with the list.
    m_Queue.clear();
    m_ActiveAnimationStatesSize = 0;
}

// Does its work only while the state list is empty, so callers can invoke it before every lookup.
// References that do not resolve are skipped, and so are clips not marked as legacy, which also
// log a warning; either way the list can end up shorter than m_Animations.
void Animation::BuildAnimationStates()
{
    if (!m_AnimationStates.empty() || m_Animations.empty())
        return;
    ReleaseAnimationStates();
    const double now = GetAnimationCurrentTime();
    for (const PPtr<AnimationClip>& reference : m_Animations)
    {
        AnimationClip* clip = reference.Resolve();
        if (clip == nullptr)
            continue;
        if (clip->GetAnimationType() != 1)
        {
            WarningStringObject(Format("The AnimationClip '%s' used by the Animation component '%s' must be marked as "
                                       "Legacy.",
                                       clip->GetName(), GetName()),
                                clip);
            continue;
        }
        auto* state = new AnimationState();
        // The clip's own wrap mode wins; a value of 0 falls back to the component's m_WrapMode.
        state->Init(clip->GetName(), clip, now, clip->GetWrapMode() != 0 ? clip->GetWrapMode() : m_WrapMode, false);
        m_AnimationStates.push_back(state);
    }
    if (m_CullingType == kCulling_BasedOnRenderers)
        RecomputeContainedRenderers();
    m_DirtyMask |= kRebuildCurves;
    AddToManager();
}

// With duplicate names the first state in the current list order is returned, and that order can
// change when the states are sorted.
AnimationState* Animation::GetState(const std::string& name)
{
    BuildAnimationStates();
    for (AnimationState* state : m_AnimationStates)
        if (state->GetName() == name)
            return state;
    return nullptr;
}

AnimationState* Animation::GetState(AnimationClip* clip)
{
    BuildAnimationStates();
    for (AnimationState* state : m_AnimationStates)
        if (state->GetClip() == clip)
            return state;
    return nullptr;
}

// The index is a position in the live list. Sorting, queued clones and state cleanup all shift
// positions, so it should not be kept across frames.
AnimationState* Animation::GetStateAtIndex(int index)
{
    BuildAnimationStates();
    if (index < 0 || index >= int(m_AnimationStates.size()))
        return nullptr;
    return m_AnimationStates[size_t(index)];
}

// ---------------------------------------------------------------------------------------------
// Play, cross-fade, queue, stop

bool Animation::Play(int mode)
{
    AnimationClip* clip = m_Animation.Resolve();
    if (clip == nullptr)
        return false;
    // The default clip must also be in m_Animations and be a legacy clip, because states are built
    // from that list alone.
    AnimationState* state = GetState(clip);
    if (state == nullptr)
    {
        DebugStringToFile("Default clip could not be found in attached animations list.", 0, "", __LINE__, kLog,
                          GetInstanceID());
        return false;
    }
    Play(*state, mode);
    return true;
}

bool Animation::Play(const std::string& name, int mode)
{
    if (mode == kPlayQueuedDeprecated)
        QueueCrossFade(name, 0, kCompleteOthers, kStopSameLayer);
    else
        CrossFade(name, 0, mode);
    return true;
}

// The deprecated queue mode becomes a queued cross-fade of length 0 that waits for the other
// states in its layer. Every other mode is an immediate cross-fade of length 0, which also
// discards queued entries in its scope.
void Animation::Play(AnimationState& state, int mode)
{
    if (mode == kPlayQueuedDeprecated)
        QueueCrossFade(state, 0, kCompleteOthers, kStopSameLayer);
    else
        CrossFade(state, 0, mode, true);
}

namespace
{
void ReportNotFound(const std::string& name, const Object& component)
{
    DebugStringToFile(Format("The animation state %s could not be played because it couldn't be found!\nPlease attach "
                             "an animation clip with the name '%s' or call this function only for existing animations.",
                             name.c_str(), name.c_str()),
                      0, "", __LINE__, kError, component.GetInstanceID());
}
} // namespace

void Animation::ReportNotAttached(const std::string& name)
{
    DebugStringToFile(Format("The animation state %s could not be played because it is not attached to the animation "
                             "component!\nYou have to provide an animation state that is attached to the same "
                             "animation component.",
                             name.c_str()),
                      0, "", __LINE__, kError, GetInstanceID());
}

void Animation::CrossFade(const std::string& name, float fadeLength, int mode)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
    {
        ReportNotFound(name, *this);
        return;
    }
    CrossFade(*state, fadeLength, mode, true);
}

// Raises the target to weight 1 and lowers every other state in scope to 0, where the scope is the
// target's layer or, with kStopAll, all layers. Lengths up to 0.001 switch at once. A target that
// is not in m_AnimationStates still causes the others to fade or stop, and is then reported as not
// attached.
void Animation::CrossFade(AnimationState& target, float fadeLength, int mode, bool clearQueuedAnimations)
{
    const bool allLayers = (mode & kStopAll) != 0;
    const int layer = target.GetLayer();
    bool found = false;
    for (size_t i = 0; i < m_AnimationStates.size(); ++i)
    {
        AnimationState& state = *m_AnimationStates[i];
        if (!allLayers && state.GetLayer() != layer)
            continue;
        if (&state == &target)
        {
            state.SetEnabled(true);
            if (fadeLength > 0.001F)
                state.SetWeightTarget(1, fadeLength, false);
            else
                state.SetWeightTargetImmediate(1, false);
            state.SetupFadeout(fadeLength);
            found = true;
        }
        else if (fadeLength > 0.001F)
            state.SetWeightTarget(0, fadeLength, true);
        else
        {
            state.Stop();
            state.SetWeight(0);
        }
    }
    if (clearQueuedAnimations)
    {
        for (size_t q = 0; q < m_Queue.size();)
        {
            AnimationState& queued = *m_Queue[q].state;
            if (allLayers || queued.GetLayer() == layer)
            {
                queued.Stop();
                queued.SetAutoCleanup();
                // Erasing the entry does not free the clone, because m_AnimationStates owns it;
                // the cleanup flag lets UpdateAnimation delete it.
                queued.SetShouldCleanup();
                m_Queue.erase(m_Queue.begin() + std::ptrdiff_t(q));
            }
            else
                ++q;
        }
    }
    if (!found)
        ReportNotAttached(target.GetName());
}

AnimationState* Animation::QueueCrossFade(const std::string& name, float fadeLength, int queueMode, int mode)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
    {
        ReportNotFound(name, *this);
        return nullptr;
    }
    return QueueCrossFade(*state, fadeLength, queueMode, mode);
}

// Plays a clone, so the source state keeps its own time and weight and the same clip can be queued
// several times. The returned pointer belongs to the component and is deleted once the clone is
// flagged for cleanup, so callers must not hold on to it. Null means the source is not attached
// here.
AnimationState* Animation::QueueCrossFade(AnimationState& state, float fadeLength, int queueMode, int mode)
{
    AnimationState* clone = CloneAnimation(&state);
    if (clone == nullptr)
        return nullptr;
    clone->SetAutoCleanup();
    if (queueMode != kCompleteOthers)
        CrossFade(*clone, fadeLength, mode, true);
    else
        m_Queue.push_back(QueuedAnimation{mode, fadeLength, clone});
    return clone;
}

AnimationState* Animation::CloneAnimation(AnimationState* source)
{
    BuildAnimationStates();
    // Only states from this component's own list can be cloned; null and foreign states are
    // reported and refused.
    if (source == nullptr ||
        std::find(m_AnimationStates.begin(), m_AnimationStates.end(), source) == m_AnimationStates.end())
    {
        ReportNotAttached(source != nullptr ? source->GetName() : std::string());
        return nullptr;
    }
    auto* clone = new AnimationState();
    clone->Init(source->GetName() + " - Queued Clone", source->GetClip(), GetAnimationCurrentTime(),
                source->GetWrapMode(), true);
    clone->SetParentName(source->GetName());
    clone->SetLayer(source->GetLayer());
    clone->SetClonedCurves(*source);
    // The clone receives its curves from the source, so binding does not have to run again. Its
    // own flags are cleared for that reason, and only the list order is marked stale.
    clone->SetDirtyMask(0);
    m_AnimationStates.push_back(clone);
    m_DirtyMask |= kLayersChanged;
    return clone;
}

void Animation::Stop()
{
    for (AnimationState* state : m_AnimationStates)
        state->Stop();
    m_Queue.clear();
}

bool Animation::IsPlaying()
{
    for (AnimationState* state : m_AnimationStates)
        if (state->GetEnabled())
            return true;
    return false;
}

bool Animation::IsPlaying(const std::string& name)
{
    // A clone's own name carries a suffix, so it is also matched by its parent's name: a queued
    // copy of \"walk\" counts as \"walk\" playing.
    for (AnimationState* state : m_AnimationStates)
        if (state->GetEnabled() && (state->GetName() == name || (state->IsClone() && state->GetParentName() == name)))
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// The per-frame step

void Animation::GetQueueTimes(int layer, float& allLayers, float& layerTime)
{
    allLayers = 0;
    layerTime = 0;
    const float infinity = std::numeric_limits<float>::infinity();
    for (AnimationState* state : m_AnimationStates)
    {
        if (!state->GetEnabled())
            continue;
        const bool inLayer = state->GetLayer() == layer;
        if (state->GetWrapMode() >= kWrapModeLoop)
        {
            // A looping state has no end. No finite fade length reaches infinity, so entries that
            // wait for it stay queued until it is stopped.
            allLayers = infinity;
            if (inLayer)
                layerTime = infinity;
            continue;
        }
        const float remaining = float(double(state->GetRange().second) - state->GetTime());
        allLayers = std::max(allLayers, remaining);
        if (inLayer)
            layerTime = std::max(layerTime, remaining);
    }
}

// Starts each queued entry once its fade is at least as long as the time left in the states it
// waits for, so the fade overlaps their end: a fade of 0.3 starts when 0.25 is left, but not at
// 0.5. The measured times are cached between entries, with -1 meaning unknown, which works because
// GetQueueTimes never returns less than 0.
void Animation::UpdateQueuedAnimations(bool& needsSample)
{
    float allLayersTime = -1, layerTime = -1;
    bool haveLayer = false;
    int cachedLayer = 0;
    for (size_t q = 0; q < m_Queue.size();)
    {
        // Taken by value, because the entry is erased from the queue before its state, fade and
        // mode are used.
        QueuedAnimation entry = m_Queue[q];
        float remaining;
        if ((entry.mode & kStopAll) != 0)
        {
            if (allLayersTime < 0)
            {
                GetQueueTimes(entry.state->GetLayer(), allLayersTime, layerTime);
                cachedLayer = entry.state->GetLayer();
                haveLayer = true;
            }
            remaining = allLayersTime;
        }
        else
        {
            if (!haveLayer || cachedLayer != entry.state->GetLayer() || layerTime < 0)
            {
                GetQueueTimes(entry.state->GetLayer(), allLayersTime, layerTime);
                cachedLayer = entry.state->GetLayer();
                haveLayer = true;
            }
            remaining = layerTime;
        }
        if (entry.fadeTime >= remaining)
        {
            m_Queue.erase(m_Queue.begin() + std::ptrdiff_t(q));
            // Passing false keeps the remaining queue intact; otherwise starting one entry would
            // discard those queued behind it in the same layer.
            CrossFade(*entry.state, entry.fadeTime, entry.mode, false);
            needsSample = true;
            // The state just started now counts towards the time left, so the times are measured
            // again. Two clips queued back to back therefore play one after the other instead of
            // starting together.
            allLayersTime = layerTime = -1;
        }
        else
            ++q;
    }
}

// Runs in a fixed order: advance and clean up the states, start queued entries, then sample.
// Queued entries are handled before sampling so that a cross-fade started now is already part of
// this frame's pose.
void Animation::UpdateAnimation(double time)
{
    bool needsSample = false;
    m_StoppedScratch.clear();
    // Event handlers may play, queue or stop while this runs: the list is walked by index and
    // re-read after every state.
    for (size_t i = 0; i < m_AnimationStates.size();)
    {
        AnimationState* state = m_AnimationStates[i];
        if (state->GetEnabled())
        {
            const bool stopped = state->UpdateAnimationState(time, *this);
            // A state flagged for cleanup is left out, since it is deleted further down and could
            // not be shown again.
            if (stopped && !state->ShouldCleanup())
                m_StoppedScratch.push_back(state);
        }
        if (IsSampled(*state))
            needsSample = true;
        // Changes recorded on a state move to the component here, before a possible delete, so
        // they reach SampleInternal even if the state does not.
        m_DirtyMask |= state->GetDirtyMask();
        state->SetDirtyMask(0);
        if (state->ShouldCleanup())
        {
            // Queue entries and the stopped list may still point at this state, so both are purged
            // before the delete.
            for (size_t q = 0; q < m_Queue.size();)
                if (m_Queue[q].state == state)
                    m_Queue.erase(m_Queue.begin() + std::ptrdiff_t(q));
                else
                    ++q;
            m_StoppedScratch.erase(std::remove(m_StoppedScratch.begin(), m_StoppedScratch.end(), state),
                                   m_StoppedScratch.end());
            delete state;
            m_AnimationStates.erase(m_AnimationStates.begin() + std::ptrdiff_t(i));
            m_DirtyMask |= kLayersChanged;
            // The active array may hold the deleted pointer. A size of 0 makes
            // RebuildBoundStateMask refill it before the optimized blend uses it again.
            m_ActiveAnimationStatesSize = 0;
            continue;
        }
        ++i;
    }

    UpdateQueuedAnimations(needsSample);

    // The last pose of a state that ended in this update is still shown, at its end time.
    for (AnimationState* state : m_StoppedScratch)
    {
        state->SetupUnstoppedState();
        needsSample = true;
    }
    if (needsSample)
        SampleInternal();
    // Reverts the temporary setup once the pose is written, so the ended states are not left as if
    // they were still running.
    for (AnimationState* state : m_StoppedScratch)
        state->CleanupUnstoppedState();
    m_StoppedScratch.clear();
}

// ---------------------------------------------------------------------------------------------
// Sampling and blending

void Animation::Sample()
{
    bool sampled = false;
    for (AnimationState* state : m_AnimationStates)
    {
        m_DirtyMask |= state->GetDirtyMask();
        state->SetDirtyMask(0);
        sampled = sampled || IsSampled(*state);
    }
    if (sampled)
        SampleInternal();
}

void Animation::ValidateBoundCurves()
{
    // While no object has left the id map since the last check, every target found then is still
    // the object its id names, so the steady frame skips the lookups. A target repeated by the
    // next curve (the components of one property) is looked up once.
    const uint32_t removals = GetIDMapRemovalCount();
    if (removals == m_ValidatedRemovals)
        return;
    m_ValidatedRemovals = removals;
    const Object* checked = nullptr;
    for (const BoundCurveDeprecated& bound : m_BoundCurves)
    {
        if (bound.targetObject == nullptr || bound.targetObject == checked)
            continue;
        // Only the pointers are compared. The stored target may already be gone, so it must not be
        // dereferenced before the id lookup confirms it.
        if (Object::IDToPointer(bound.targetInstanceID) != bound.targetObject)
        {
            m_BoundCurves.clear();
            m_DirtyMask |= kRebuildCurves;
            return;
        }
        checked = bound.targetObject;
    }
}

// Higher layers come first, as CalculateWeights requires. Within a layer the names run in
// descending strcmp order, while the order of equal names is unspecified because std::sort is not
// stable.
void Animation::SortAnimationStates()
{
    std::sort(m_AnimationStates.begin(), m_AnimationStates.end(), [](AnimationState* a, AnimationState* b) {
        if (a->GetLayer() != b->GetLayer())
            return a->GetLayer() > b->GetLayer();
        return std::strcmp(a->GetName().c_str(), b->GetName().c_str()) > 0;
    });
}

void Animation::SampleInternal()
{
    // Must precede the flag test: a vanished target empties the bindings and raises
    // kRebuildCurves, which the next step then handles in the same call.
    ValidateBoundCurves();
    if ((m_DirtyMask & kRebuildCurves) != 0)
        RebuildStateForEverything();
    if ((m_DirtyMask & kLayersChanged) != 0)
    {
        SortAnimationStates();
        m_DirtyMask &= ~kLayersChanged;
        // Mask bits are positions in the active array, which follows the sorted order, so the
        // masks have to be recomputed after a sort.
        m_ActiveAnimationStatesSize = 0;
    }
    if (m_BoundCurves.empty())
        return;
    if (s_ForceGenericBlend || !RebuildBoundStateMask())
    {
        BlendGeneric();
        m_LastBlendOptimized = false;
    }
    else if (m_ActiveAnimationStatesSize != 0)
    {
        BlendOptimized();
        m_LastBlendOptimized = true;
    }
    // The roots are notified once, after all curves are written, rather than after every single
    // write.
    const int mask = m_TransformChangedMask | (m_AnimatePhysics ? kTransformChangedByPhysics : 0);
    for (Transform* root : m_AffectedRootTransforms)
        root->SendTransformChanged(mask);
}

// Gathers the sampled states in list order and records for each bound curve which of them animate
// it. A false result sends the caller to BlendGeneric, which has no limit on the number of states.
bool Animation::RebuildBoundStateMask()
{
    int count = 0;
    bool changed = false;
    size_t i = 0;
    for (; i < m_AnimationStates.size() && count < kMaxActiveStates; ++i)
    {
        AnimationState* state = m_AnimationStates[i];
        if (!IsSampled(*state))
            continue;
        if (m_ActiveAnimationStates[count] != state)
            changed = true;
        m_ActiveAnimationStates[count++] = state;
    }
    if (count == kMaxActiveStates && i < m_AnimationStates.size())
        return false;
    if (!changed && count == m_ActiveAnimationStatesSize)
        return true;
    m_ActiveAnimationStatesSize = count;
    for (size_t c = 0; c < m_BoundCurves.size(); ++c)
    {
        // Bit k stands for the k-th active state: if the first and the third have this curve, the
        // mask is 1 + 4 = 5. The mask is 32 bits wide, so kMaxActiveStates must not exceed 32.
        uint32_t mask = 0;
        for (int k = 0; k < count; ++k)
            if (CurveOf(*m_ActiveAnimationStates[k], c) != nullptr)
                mask |= 1u << k;
        m_BoundCurves[c].stateMask = mask;
    }
    return true;
}

void Animation::BlendOptimized()
{
    const int count = m_ActiveAnimationStatesSize;
    float weights[kMaxActiveStates];
    bool takesPart[kMaxActiveStates];
    uint32_t previousMask = 0;
    bool haveWeights = false;
    Object* fieldTarget = nullptr;
    for (size_t c = 0; c < m_BoundCurves.size(); ++c)
    {
        BoundCurveDeprecated& bound = m_BoundCurves[c];
        const uint32_t mask = bound.stateMask;
        // A property that no active state animates keeps its current value instead of being
        // blended to zero.
        if (mask == 0 || (bound.targetType & kBindKindMask) == kUnbound)
            continue;
        // The weights depend on which states take part, so neighbouring curves with the same mask
        // reuse them. A state missing from a curve gives its share to the others for that property
        // only.
        if (!haveWeights || mask != previousMask)
        {
            for (int k = 0; k < count; ++k)
                takesPart[k] = (mask & (1u << k)) != 0;
            CalculateWeights(m_ActiveAnimationStates, count, takesPart, weights);
            previousMask = mask;
            haveWeights = true;
        }
        PropertyBlend{bound, c}.Apply(m_ActiveAnimationStates, weights, takesPart, count, fieldTarget);
    }
    // PropertyBlend awakens an object only when the target changes, so the last one has to be
    // awakened here.
    if (fieldTarget != nullptr)
        fieldTarget->AwakeFromLoad(kDefaultAwakeFromLoad);
}

// Considers every state for every curve and ignores the cached masks, recomputing the weights each
// time. It costs more than BlendOptimized but works for any number of states.
void Animation::BlendGeneric()
{
    const int count = int(m_AnimationStates.size());
    float stackWeights[kStackStates];
    bool stackTakesPart[kStackStates], stackContributes[kStackStates];
    std::vector<float> heapWeights;
    std::vector<char> heapFlags;
    float* weights = stackWeights;
    bool* takesPart = stackTakesPart;
    bool* contributes = stackContributes;
    if (count > kStackStates)
    {
        heapWeights.resize(size_t(count));
        // One buffer holds both flag arrays: takesPart fills the first count entries and
        // contributes the next count.
        heapFlags.resize(size_t(count) * 2);
        weights = heapWeights.data();
        takesPart = reinterpret_cast<bool*>(heapFlags.data());
        contributes = takesPart + count;
    }
    Object* fieldTarget = nullptr;
    for (size_t c = 0; c < m_BoundCurves.size(); ++c)
    {
        BoundCurveDeprecated& bound = m_BoundCurves[c];
        if ((bound.targetType & kBindKindMask) == kUnbound)
            continue;
        // Stays false when no state contributes, and the property is then left untouched.
        bool any = false;
        for (int k = 0; k < count; ++k)
        {
            AnimationState& state = *m_AnimationStates[size_t(k)];
            takesPart[k] = IsSampled(state) && CurveOf(state, c) != nullptr;
        }
        CalculateWeights(m_AnimationStates.data(), count, takesPart, weights);
        for (int k = 0; k < count; ++k)
        {
            contributes[k] = takesPart[k] && m_AnimationStates[size_t(k)]->GetWeight() > kWeightThreshold;
            any = any || contributes[k];
        }
        if (any)
            PropertyBlend{bound, c}.Apply(m_AnimationStates.data(), weights, contributes, count, fieldTarget);
    }
    // As in the other path, the last field target is still waiting for its call.
    if (fieldTarget != nullptr)
        fieldTarget->AwakeFromLoad(kDefaultAwakeFromLoad);
}

// ---------------------------------------------------------------------------------------------
// Binding

namespace
{
template <class Curves>
void AssignCurves(const CurveIDLookup& lookup, AnimationState& state, Curves& curves, const char* attribute)
{
    // The loop works on the clip's own records by reference, because the state's table stores the
    // addresses of their curves. Reallocating the clip's curve arrays would leave those addresses
    // dangling until the next rebuild.
    for (auto& record : curves)
    {
        if (record.curve.GetKeyCount() < 2)
            continue;
        CurveID id(record.path.c_str(), ClassID(Transform), attribute, nullptr, record.hash);
        // A hash of 0 means it has not been computed yet; Find needs the real one.
        if (id.hash == 0)
            id.CalculateHash();
        const int index = lookup.Find(id);
        if (index >= 0)
            state.GetCurves()[index] = &record.curve;
    }
}
} // namespace

// Works in two passes because the tables are sized from the finished lookup: the curves of all
// clips are inserted first, then each state gets a table with one slot per distinct curve. Clips
// that animate the same property share a slot, which is what lets their curves be blended.
void Animation::RebuildStateForEverything()
{
    ++s_BindCount;
    CurveIDLookup lookup;
    AnimationBinder::InitCurveIDLookup(lookup);
    for (AnimationState* state : m_AnimationStates)
        if (AnimationClip* clip = state->GetClip())
            AnimationBinder::InsertAnimationClipCurveIDs(lookup, *clip);

    GameObject* go = GetGameObjectPtr();
    Transform* root = go != nullptr ? go->GetTransformPtr() : nullptr;
    if (root != nullptr)
    {
        GetAnimationBinder().BindCurves(lookup, *root, m_BoundCurves, m_AffectedRootTransforms, m_TransformChangedMask);
        for (AnimationState* state : m_AnimationStates)
        {
            state->AllocateCurves(int(lookup.size()));
            AnimationClip* clip = state->GetClip();
            if (clip == nullptr)
                continue;
            AssignCurves(lookup, *state, clip->GetRotationCurves(), "m_LocalRotation");
            AssignCurves(lookup, *state, clip->GetPositionCurves(), "m_LocalPosition");
            AssignCurves(lookup, *state, clip->GetScaleCurves(), "m_LocalScale");
            // Float curves carry their own class, attribute and script, so they cannot use
            // AssignCurves, which fixes the class to Transform and takes one attribute for the
            // whole array.
            for (AnimationClip::FloatCurve& record : clip->GetFloatCurves())
            {
                if (record.curve.GetKeyCount() < 2)
                    continue;
                CurveID id(record.path.c_str(), record.classID, record.attribute.c_str(), record.script.Resolve(),
                           record.hash);
                if (id.hash == 0)
                    id.CalculateHash();
                const int index = lookup.Find(id);
                if (index >= 0)
                    state->GetCurves()[index] = &record.curve;
            }
        }
    }
    m_DirtyMask &= ~kRebuildCurves;
    // Slot numbers may have changed, so the state masks built for the old ones must be recomputed.
    m_ActiveAnimationStatesSize = 0;
}

// ---------------------------------------------------------------------------------------------
// Culling

void Animation::ClearContainedRenderers()
{
    for (Renderer* renderer : m_ContainedRenderers)
        renderer->RemoveEvent(&Animation::AnimationVisibilityCallback, this);
    m_ContainedRenderers.clear();
}

namespace
{
// Visits the transform itself and then all its descendants. A game object with several renderer
// components contributes each of them.
void CollectRenderers(Transform& transform, std::vector<Renderer*>& out)
{
    if (GameObject* go = transform.GetGameObjectPtr())
        for (int i = 0; i < go->GetComponentCount(); ++i)
            if (auto* renderer = dynamic_cast<Renderer*>(&go->GetComponentAtIndex(i)))
                out.push_back(renderer);
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChildPtr(i))
            CollectRenderers(*child, out);
}
} // namespace

void Animation::RecomputeContainedRenderers()
{
    ClearContainedRenderers();
    GameObject* go = GetGameObjectPtr();
    Transform* root = go != nullptr ? go->GetTransformPtr() : nullptr;
    if (root != nullptr)
        CollectRenderers(*root, m_ContainedRenderers);
    for (Renderer* renderer : m_ContainedRenderers)
        renderer->AddEvent(&Animation::AnimationVisibilityCallback, this);
    // The callbacks report only later changes, so the visibility at this moment is read directly.
    CheckRendererVisibleState();
}

void Animation::CheckRendererVisibleState()
{
    // One visible renderer is enough; with no renderers at all the component counts as not
    // visible.
    bool visible = false;
    for (Renderer* renderer : m_ContainedRenderers)
        visible = visible || renderer->IsVisibleInScene();
    SetVisibleInternal(visible);
}

void Animation::SetVisibleInternal(bool visible)
{
    m_Visible = visible;
    // Outside play mode AddToManager ignores visibility, so storing the flag is enough.
    if (!IsWorldPlaying())
        return;
    // Recorded before AddToManager, which always unlinks the node first; afterwards a component
    // that was listed all along could not be told from one that just returned.
    const bool wasListed = m_AnimationManagerNode.IsInList();
    AddToManager();
    // A component that comes back catches up the time it missed at once.
    if (!wasListed && m_AnimationManagerNode.IsInList())
        UpdateAnimation(GetAnimationCurrentTime());
}

void Animation::AnimationVisibilityCallback(void* userData, void* sender, int eventType)
{
    Animation& animation = *static_cast<Animation*>(userData);
    switch (eventType)
    {
        // A single visible renderer settles the question, so the others need not be asked.
        case 0: animation.SetVisibleInternal(true); break;
        // One renderer going out of view says nothing about the rest, so all of them are polled
        // again.
        case 1: animation.CheckRendererVisibleState(); break;
        case 2:
        {
            std::vector<Renderer*>& renderers = animation.m_ContainedRenderers;
            auto* renderer = dynamic_cast<Renderer*>(static_cast<Object*>(sender));
            for (size_t i = 0; i < renderers.size(); ++i)
                if (renderers[i] == renderer)
                {
                    // The order of the renderers does not matter, so the last one fills the gap.
                    // Once dropped from the list, the sender is no longer touched by
                    // ClearContainedRenderers or the visibility poll below.
                    renderers[i] = renderers.back();
                    renderers.pop_back();
                    break;
                }
            animation.CheckRendererVisibleState();
            break;
        }
        default: break;
    }
}
