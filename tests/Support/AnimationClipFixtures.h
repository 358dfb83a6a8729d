#pragma once
// Clips for tests, benchmarks and fixture writers: a dense muscle clip built on a clip's own blob
// allocator, with the stored size that lets a reader take the whole blob in one block.
#include <cstdint>
#include <vector>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/torvel/animation/clipmuscle.h"

namespace animfixtures
{
// The bytes a chained allocator may need for the blob's allocations in their read order, each
// with its worst alignment slack.
inline uint32_t MuscleClipStoredSize(uint32_t valueCount, uint32_t sampleCount, uint32_t deltaCount)
{
    using namespace torvel::animation;
    auto slack = [](size_t size, size_t alignment) { return size + alignment - 1; };
    size_t total = slack(sizeof(ClipMuscleConstant), 16) + slack(sizeof(Clip), 8);
    if (sampleCount != 0)
        total += slack(sampleCount * sizeof(float), 4);
    total += slack(sizeof(torvel::ValueArrayConstant), 8);
    if (valueCount != 0)
        total += slack(valueCount * sizeof(torvel::ValueConstant), 4);
    if (deltaCount != 0)
        total += slack(deltaCount * sizeof(ValueDelta), 4);
    return uint32_t(total);
}

// A dense muscle clip of curveCount float curves over frameCount frames (sample f·c + i is
// value i at frame f), with value ids 1000 + i, running from start to stop seconds.
inline torvel::animation::ClipMuscleConstant* BuildDenseMuscleClip(AnimationClip& clip, uint32_t curveCount,
                                                                   int32_t frameCount, float start, float stop)
{
    using namespace torvel::animation;
    torvel::memory::ChainedAllocator& allocator = clip.GetBlobAllocator();
    allocator.Reset();
    const uint32_t samples = curveCount * uint32_t(frameCount);
    allocator.Reserve(MuscleClipStoredSize(curveCount, samples, curveCount));
    ClipMuscleConstant* muscle = new (allocator.Allocate(sizeof(ClipMuscleConstant), 16)) ClipMuscleConstant();
    Clip* curves = new (allocator.Allocate(sizeof(Clip), 8)) Clip();
    muscle->m_Clip.Set(curves);
    DenseClip& dense = curves->m_DenseClip;
    dense.m_FrameCount = frameCount;
    dense.m_CurveCount = curveCount;
    dense.m_SampleRate = 30;
    dense.m_BeginTime = start;
    dense.m_SampleArraySize = samples;
    float* values = samples ? static_cast<float*>(allocator.Allocate(samples * sizeof(float), 4)) : nullptr;
    for (uint32_t s = 0; s < samples; ++s)
        values[s] = float(s) * 0.5F;
    dense.m_SampleArray.Set(values);
    auto* binding = new (allocator.Allocate(sizeof(torvel::ValueArrayConstant), 8)) torvel::ValueArrayConstant();
    binding->m_Count = curveCount;
    torvel::ValueConstant* constants = allocator.ConstructArray<torvel::ValueConstant>(curveCount, 4);
    for (uint32_t i = 0; i < curveCount; ++i)
    {
        constants[i].m_ID = 1000 + i;
        constants[i].m_Type = 1;
        constants[i].m_Index = i;
    }
    binding->m_ValueArray.Set(constants);
    curves->m_Binding.Set(binding);
    muscle->m_ValueArrayCount = curveCount;
    ValueDelta* deltas = allocator.ConstructArray<ValueDelta>(curveCount, 4);
    for (uint32_t i = 0; i < curveCount; ++i)
        deltas[i] = ValueDelta{float(i), float(i) + 1};
    muscle->m_ValueArrayDelta.Set(deltas);
    muscle->m_StartTime = start;
    muscle->m_StopTime = stop;
    muscle->m_IndexArray[0] = 7;
    clip.SetMuscleClip(muscle, MuscleClipStoredSize(curveCount, samples, curveCount));
    return muscle;
}

// A rotation curve of count keys a step apart, turning about y.
inline AnimationClip::QuaternionCurve RotationCurve(const char* path, int count, float step, float firstTime = 0)
{
    AnimationClip::QuaternionCurve record;
    record.path = path;
    for (int i = 0; i < count; ++i)
    {
        const float angle = 0.05F * float(i);
        KeyframeTpl<Quaternionf> key;
        key.time = firstTime + step * float(i);
        key.value = Quaternionf(0, std::sin(angle), 0, std::cos(angle));
        key.inSlope = key.outSlope = Quaternionf(0, 0.025F, 0, -0.01F);
        record.curve.GetKeys().push_back(key);
    }
    return record;
}

// A position curve of path from (0, 0) to (end, value) on x (or on axis), both slopes given.
inline AnimationClip::Vector3Curve PositionCurve(const char* path, float end, float value, float slope = 0,
                                                 int axis = 0)
{
    AnimationClip::Vector3Curve record;
    record.path = path;
    Vector3f to(0, 0, 0), slopes(0, 0, 0);
    to[axis] = value;
    slopes[axis] = slope;
    KeyframeTpl<Vector3f> first(0.0F, Vector3f(0, 0, 0)), last(end, to);
    first.inSlope = first.outSlope = last.inSlope = last.outSlope = slopes;
    record.curve.GetKeys().push_back(first);
    record.curve.GetKeys().push_back(last);
    return record;
}

// A new legacy clip called name of length seconds whose position curve on the animated object
// moves x along with the clip's time (x = t).
inline AnimationClip* NewLegacyClip(const char* name, float length, int wrapMode = 0)
{
    auto* clip = static_cast<AnimationClip*>(Object::Produce(ClassID(AnimationClip)));
    clip->Reset();
    clip->SetName(name);
    clip->SetWrapMode(wrapMode);
    clip->GetPositionCurves().push_back(PositionCurve("", length, length, 1));
    clip->AwakeFromLoad(kDefaultAwakeFromLoad);
    return clip;
}

// Gives the component these clips, the first as its default clip.
inline void AttachClips(Animation& animation, std::initializer_list<AnimationClip*> clips)
{
    Animation::Animations references;
    for (AnimationClip* clip : clips)
        references.push_back(PPtr<AnimationClip>(clip));
    animation.SetClip(clips.size() != 0 ? *clips.begin() : nullptr);
    animation.SetClips(references);
}
} // namespace animfixtures
