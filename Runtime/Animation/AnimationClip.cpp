/*
 * Stores, loads and times a key-framed clip. Transfer moves the fields in their stored order and
 * relies on CompressCurves, DecompressCurves and TransferMuscleClip for the rotation curves and
 * the blob. After a load, AwakeFromLoad marks the cached range stale and passes the state list to
 * the modification callback; GetRange recomputes the range on demand, and GetLength falls back on
 * it when no muscle clip applies. The blob pointer, its stored size and the chained allocator
 * belong together, so ClearMuscleClip resets all three along with the bindings.
 */
#include "Runtime/Animation/AnimationClip.h"

#include "Runtime/Animation/AnimationState.h"

#include <algorithm>
#include <limits>

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Serialize/AllowNameConversion.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"
#include "Runtime/torvel/animation/clipmuscle.h"

IMPLEMENT_CLASS_HAS_INIT(AnimationClip)
IMPLEMENT_OBJECT_SERIALIZE(AnimationClip)

AnimationClip::DidModifyClipCallback* AnimationClip::s_DidModifyClipCallback = nullptr;

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr std::size_t kBlobBlockSize = 4096;

// The clip's bounds as stored: centre, then extent.
struct StoredBounds
{
    // A reference, so a reading transfer fills the clip's own m_Bounds and nothing has to be
    // copied back.
    AABB& bounds;
    static const char* GetTypeString() { return "AABB"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(bounds.GetCenter(), "m_Center");
        transfer.Transfer(bounds.GetExtent(), "m_Extent");
    }
};

// The blob allocator as the blob's transfer sees it, remembering whether any part of the blob
// found no storage.

template <class Curves> void WidenByCurves(Curves& curves, float& start, float& end)
{
    // Start and end are widened in place, so successive calls accumulate: ranges (0, 1) and (0.5,
    // 2) give (0, 2). The caller seeds them with +infinity and -infinity so that the first range
    // replaces both.
    for (auto& record : curves)
    {
        const std::pair<float, float> range = record.curve.GetRange();
        start = std::min(start, range.first);
        end = std::max(end, range.second);
    }
}
} // namespace

template <class TransferFunction> void AnimationClip::QuaternionCurve::Transfer(TransferFunction& transfer)
{
    // The order of the calls is the stored layout. The record's hash is not transferred, so it
    // does not survive a save and load.
    transfer.Transfer(curve, "curve");
    transfer.Transfer(path, "path", kAlignBytesFlag);
}

template <class TransferFunction> void AnimationClip::Vector3Curve::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(curve, "curve");
    transfer.Transfer(path, "path", kAlignBytesFlag);
}

template <class TransferFunction> void AnimationClip::FloatCurve::Transfer(TransferFunction& transfer)
{
    // Both texts vary in length, hence the align flag on each: classID after them starts on an
    // aligned position again.
    transfer.Transfer(curve, "curve");
    transfer.Transfer(attribute, "attribute", kAlignBytesFlag);
    transfer.Transfer(path, "path", kAlignBytesFlag);
    transfer.Transfer(classID, "classID");
    transfer.Transfer(script, "script");
}

template <class TransferFunction> void AnimationClip::PPtrCurve::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(curve, "curve");
    transfer.Transfer(attribute, "attribute", kAlignBytesFlag);
    transfer.Transfer(path, "path", kAlignBytesFlag);
    transfer.Transfer(classID, "classID");
    transfer.Transfer(script, "script");
}

// A new clip is of type 1, legacy, without a blob. Its cached range of (0, 0) counts as valid, so
// GetRange answers that until AwakeFromLoad marks it stale.
AnimationClip::AnimationClip(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_BlobAllocator(kBlobBlockSize), m_SampleRate(60), m_Compressed(false),
      m_UseHighQualityCurve(true), m_WrapMode(0), m_RotationCurves(kMemAnimation), m_PositionCurves(kMemAnimation),
      m_ScaleCurves(kMemAnimation), m_FloatCurves(kMemAnimation), m_PPtrCurves(kMemAnimation), m_Events(kMemAnimation),
      m_AnimationType(1), m_MuscleClip(nullptr), m_MuscleClipSize(0), m_CachedRange(0, 0),
      m_Bounds(Vector3f(0, 0, 0), Vector3f(0, 0, 0))
{
}

AnimationClip::~AnimationClip()
{
    // The null clip tells the callback that this clip is going away. It runs first, while the
    // state list and all other members are still intact.
    if (s_DidModifyClipCallback != nullptr)
        s_DidModifyClipCallback(nullptr, m_StateList);
    ClearMuscleClip();
    NotifyObjectUsers(kDidModifyMotion);
    // The members go in reverse order: curves, events and bindings, then the state list (which
    // unlinks the nodes still in it), then the blob allocator's blocks.
}

void AnimationClip::ResetDidModifyClipCallbackForTests()
{
    s_DidModifyClipCallback = &AnimationState::DidModifyAnimationClip;
}

void AnimationClip::InitializeClass()
{
    // Lets data stored under m_UseCompression load into the field that Transfer names
    // m_Compressed.
    RegisterAllowNameConversion("AnimationClip", "m_UseCompression", "m_Compressed");
    RegisterAllowNameConversion("AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings");
}

void AnimationClip::ClearMuscleClip()
{
    // The constant was built inside the allocator's memory, so it is not deleted on its own; Reset
    // releases it, and the pointer must not outlive that call.
    m_MuscleClip = nullptr;
    m_MuscleClipSize = 0;
    m_BlobAllocator.Reset();
    m_ClipBindingConstant.genericBindings.clear();
    m_ClipBindingConstant.pptrCurveMapping.clear();
}

void AnimationClip::SetMuscleClip(torvel::animation::ClipMuscleConstant* clip, uint32_t storedSize)
{
    // Only the pointer is kept. The clip should be built on GetBlobAllocator(), because resetting
    // that allocator is the one way its memory is released here. A stored size of 0 makes
    // GetRuntimeAsset answer null.
    m_MuscleClip = clip;
    m_MuscleClipSize = storedSize;
}

void AnimationClip::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    NotifyObjectUsers(kDidModifyMotion);
    // The inverted infinities are the stale mark GetRange looks for. They are set before the
    // callback runs, so a callback asking for the range gets one computed from the newly loaded
    // curves.
    m_CachedRange = std::make_pair(kInfinity, -kInfinity);
    if (s_DidModifyClipCallback != nullptr)
        s_DidModifyClipCallback(this, m_StateList);
}

void AnimationClip::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_AnimationType >= 1 && m_AnimationType <= 3)
        return;
    // Runs for a stored type such as 0 or 4. With the blob gone and the type back at 1, GetLength
    // takes its answer from the curves.
    ClearMuscleClip();
    m_AnimationType = 1;
}

std::pair<float, float> AnimationClip::GetRange()
{
    // A range computed earlier is returned as it is; editing curves, events or the sample rate
    // afterwards does not refresh it before the next AwakeFromLoad.
    if (!(m_CachedRange.first == kInfinity && m_CachedRange.second == -kInfinity))
        return m_CachedRange;
    float start = kInfinity, end = -kInfinity;
    WidenByCurves(m_RotationCurves, start, end);
    WidenByCurves(m_PositionCurves, start, end);
    WidenByCurves(m_ScaleCurves, start, end);
    WidenByCurves(m_FloatCurves, start, end);
    // Reads just the first and last key, so the keys must be in time order. At 60 samples per
    // second, a last key at 1.0 ends the range at about 1.0167.
    for (const PPtrCurve& record : m_PPtrCurves)
    {
        if (record.curve.empty())
            continue;
        // The last reference lasts one sample.
        start = std::min(start, record.curve.front().time);
        end = std::max(end, record.curve.back().time + 1.0F / m_SampleRate);
    }
    // The events must be sorted by time too. An event at 2.0 stretches a clip whose curves end at
    // 1.0 to an end of 2.0.
    if (!m_Events.empty())
    {
        start = std::min(start, m_Events.front().time);
        end = std::max(end, m_Events.back().time);
    }
    m_CachedRange = start == kInfinity && end == -kInfinity ? std::make_pair(0.0F, 1.0F) : std::make_pair(start, end);
    return m_CachedRange;
}

float AnimationClip::GetLength()
{
    // The two cases measure differently: a muscle clip from 1 to 3 has length 2, while curves
    // keyed from 1 to 3 give 3, the end time counted from zero.
    if (m_AnimationType != 1 && m_MuscleClip != nullptr)
        return m_MuscleClip->m_StopTime - m_MuscleClip->m_StartTime;
    return GetRange().second;
}

void AnimationClip::FireAnimationEvents(float lastTime, float currentTime, Component& target)
{
    if (lastTime == currentTime || m_Events.empty())
        return;
    if (lastTime < currentTime)
    {
        // The test below leaves out lastTime itself, so an event at exactly 0 would be lost when
        // playback starts there. This fires the first one.
        if (lastTime == 0 && m_Events.front().time == 0)
            FireEvent(m_Events.front(), nullptr, target);
        // The interval is open at lastTime and closed at currentTime, so adjoining steps do not
        // fire an event twice: one at 0.5 fires in the step 0.4 to 0.5, not in 0.5 to 0.6.
        for (AnimationEvent& event : m_Events)
            if (lastTime < event.time && event.time <= currentTime)
                FireEvent(event, nullptr, target);
        return;
    }
    // The clip wrapped: the end of the clip, then its start.
    for (AnimationEvent& event : m_Events)
        if (event.time > lastTime)
            FireEvent(event, nullptr, target);
    for (AnimationEvent& event : m_Events)
        if (event.time < currentTime)
            FireEvent(event, nullptr, target);
}

torvel::animation::ClipMuscleConstant* AnimationClip::GetRuntimeAsset()
{
    // Both tests count, since TransferMuscleClip can build a default constant for a clip whose
    // stored size is 0.
    return m_MuscleClip != nullptr && m_MuscleClipSize != 0 ? m_MuscleClip : nullptr;
}

void AnimationClip::CompressCurves(std::vector<CompressedAnimationCurve>& out)
{
    out.resize(m_RotationCurves.size());
    bool reported = false;
    for (size_t i = 0; i < m_RotationCurves.size(); ++i)
    {
        const QuaternionCurve& record = m_RotationCurves[i];
        out[i].CompressQuatCurve(record);
        // Checks the first key alone, as keys run in time order. A first key at -0.5 is reported,
        // one at -0.000001 passes as rounding noise; the flag limits the message to one per call.
        if (!reported && record.curve.GetKeyCount() > 0 && record.curve.GetKey(0).time < -1e-5F)
        {
            reported = true;
            DebugStringToFile(Format("Animation Clip %s contains negative time keys. This may cause your animation to "
                                     "look wrong, as negative time keys are not supported in compressed animation "
                                     "clips!",
                                     GetName()),
                              0, __FILE__, __LINE__, kLog, GetInstanceID());
        }
    }
}

void AnimationClip::DecompressCurves(std::vector<CompressedAnimationCurve>& in)
{
    // Curves are matched by index, so the clip ends up with exactly as many rotation curves as the
    // compressed list.
    m_RotationCurves.resize(in.size());
    for (size_t i = 0; i < in.size(); ++i)
        in[i].DecompressQuatCurve(m_RotationCurves[i]);
}

template <class TransferFunction> void AnimationClip::TransferMuscleClip(TransferFunction& transfer)
{
    using torvel::animation::ClipMuscleConstant;
    if (transfer.IsProxyTransfer())
    {
        // A proxy pass needs just the layout, so a temporary constant is described and neither the
        // allocator nor the clip's blob is touched.
        ClipMuscleConstant described;
        transfer.Transfer(described, "m_MuscleClip");
        return;
    }
    if (transfer.IsRemapPPtrTransfer())
        return;

    torvel::memory::WatchedAllocator allocator(m_BlobAllocator);
    if (m_MuscleClip == nullptr)
    {
        // The whole blob in one block of the stored size.
        m_BlobAllocator.ReserveStored(m_MuscleClipSize);
        if (void* memory = allocator.Allocate(sizeof(ClipMuscleConstant), 16))
            m_MuscleClip = new (memory) ClipMuscleConstant();
    }
    // The allocator is a local object reached through the user data while the blob transfers, so
    // the previous value must be put back before this method returns.
    void* previous = transfer.GetUserData();
    transfer.SetUserData(&allocator);
    if (m_MuscleClip != nullptr)
        transfer.Transfer(*m_MuscleClip, "m_MuscleClip");
    else
    {
        // Without storage the blob still has to pass through the transfer, or the fields after it
        // would be read from the wrong position.
        ClipMuscleConstant scratch;
        transfer.Transfer(scratch, "m_MuscleClip");
    }
    transfer.SetUserData(previous);

    if (transfer.IsReading() && allocator.Failed())
    {
        // A blob read in part is no blob: the clip goes on without one.
        DebugStringToFile(
            Format("Animation Clip %s: the muscle clip of %u bytes could not be allocated and is dropped.", GetName(),
                   unsigned(m_MuscleClipSize)),
            0, __FILE__, __LINE__, kError, GetInstanceID());
        m_MuscleClip = nullptr;
        m_MuscleClipSize = 0;
        m_BlobAllocator.Reset();
    }
}

template <class TransferFunction> void AnimationClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    transfer.Transfer(m_AnimationType, "m_AnimationType");
    transfer.Transfer(m_Compressed, "m_Compressed");
    transfer.Transfer(m_UseHighQualityCurve, "m_UseHighQualityCurve");
    transfer.Align();

    // Exactly one of the two rotation fields carries the curves; the other is an empty list.
    QuaternionCurves plainScratch(kMemTempAlloc);
    std::vector<CompressedAnimationCurve> compressed;
    const bool describing = transfer.IsProxyTransfer();
    // Compressing is done for writing alone, into a temporary list; the clip's own curves stay
    // decompressed.
    if (transfer.IsWriting() && m_Compressed)
        CompressCurves(compressed);
    // Depends on m_Compressed, which therefore has to be transferred earlier. Reading a compressed
    // clip sends the empty plain list to the scratch array and fills the real curves from the
    // compressed list afterwards.
    const bool plainHoldsCurves = !describing && !m_Compressed;
    transfer.Transfer(plainHoldsCurves ? m_RotationCurves : plainScratch, "m_RotationCurves");
    transfer.Transfer(compressed, "m_CompressedRotationCurves");
    if (transfer.IsReading() && m_Compressed)
        DecompressCurves(compressed);

    transfer.Transfer(m_PositionCurves, "m_PositionCurves");
    transfer.Transfer(m_ScaleCurves, "m_ScaleCurves");
    transfer.Transfer(m_FloatCurves, "m_FloatCurves");
    transfer.Transfer(m_PPtrCurves, "m_PPtrCurves");
    transfer.Transfer(m_SampleRate, "m_SampleRate");
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    StoredBounds bounds{m_Bounds};
    transfer.Transfer(bounds, "m_Bounds");
    // Must come before the blob, whose storage is reserved from this size when reading.
    transfer.Transfer(m_MuscleClipSize, "m_MuscleClipSize");
    TransferMuscleClip(transfer);
    transfer.Transfer(m_ClipBindingConstant, "m_ClipBindingConstant");
    transfer.Transfer(m_Events, "m_Events");
}
