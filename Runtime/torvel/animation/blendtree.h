#pragma once
// Blend-tree evaluation: one or two float parameters of the controller weight the tree's leaves
// (1D thresholds, 2D simple directional, freeform directional and freeform cartesian), giving
// the list of weighted clips and the tree's weighted duration. Node weights flow from the root
// in one forward pass, parents preceding their children in the node array. Inputs, outputs and
// scratch are made once per controller instance; evaluation allocates nothing.
#include <cstdint>

#include "Runtime/Math/Vector2.h"
#include "Runtime/torvel/animation/controllerconstant.h"
#include "Runtime/torvel/memory.h"

namespace torvel
{
namespace animation
{
struct AnimationSet;

struct BlendTreeInput
{
    const ValueArrayConstant* m_ValuesConstant = nullptr;
    const ValueArray* m_Values = nullptr;
};

struct BlendTreeOutputBlend
{
    float m_BlendValue = 0;
    std::uint32_t m_ID = 0;
    bool m_Reverse = false;
    bool m_Mirror = false;
    float m_CycleOffset = 0;
};

// Entries in use end with the first m_ID of −1.
struct BlendTreeOutput
{
    BlendTreeOutputBlend* m_OutputBlendArray = nullptr;
    std::uint32_t m_MaxBlendCount = 0;
    float m_Duration = 0;
};

struct BlendTreeWorkspace
{
    float* m_BlendArray = nullptr;
    float* m_TempWeightArray = nullptr;
    Vector2f* m_ChildInputVectorArray = nullptr;
};

BlendTreeInput* CreateBlendTreeInput(memory::Allocator& alloc);
void DestroyBlendTreeInput(BlendTreeInput* input, memory::Allocator& alloc);
BlendTreeOutput* CreateBlendTreeOutput(std::uint32_t maxBlendCount, memory::Allocator& alloc);
void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& alloc);
BlendTreeWorkspace* CreateBlendTreeWorkspace(std::uint32_t nodeCount, memory::Allocator& alloc);
void DestroyBlendTreeWorkspace(BlendTreeWorkspace* workspace, memory::Allocator& alloc);

// The most leaves the tree can weight at once: every child of a 2D node, two neighbours of a 1D one.
std::uint32_t GetMaxBlendCount(const BlendTreeConstant& tree);
std::uint32_t GetMaxBlendCount(const BlendTreeConstant& tree, std::uint32_t node);

// The tree's weighted clips and duration (1.0 when no leaf is weighted). clipOffset is the
// position in the animation set's clip list of the tree's first leaf.
void EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                       BlendTreeWorkspace& workspace, const AnimationSet& animationSet, std::uint32_t clipOffset);
// The output entries written.
std::uint32_t ComputeBlends(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                            BlendTreeWorkspace& workspace, const AnimationSet& animationSet, std::uint32_t clipOffset);

// The child weights of one inner node at (x, y).
void GetWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace, float* weights, float x, float y);
void GetWeights1d(const Blend1dDataConstant& data, float* weights, float x);
float WeightForIndex(const float* thresholds, std::uint32_t count, std::uint32_t index, float x);
void GetWeightsSimpleDirectional(const Blend2dDataConstant& data, float* weights, int* cropArray, Vector2f* vectors,
                                 float x, float y, bool precompute);
void GetWeightsFreeformDirectional(const Blend2dDataConstant& data, float* weights, int* cropArray, Vector2f* vectors,
                                   float x, float y, bool precompute);
float GetWeightFreeformDirectional(const Blend2dDataConstant& data, const Vector2f* vectors, std::uint32_t i,
                                   std::uint32_t j, float x, float y);
void GetWeightsFreeformCartesian(const Blend2dDataConstant& data, float* weights, int* cropArray, Vector2f* vectors,
                                 float x, float y, bool precompute);
} // namespace animation
} // namespace torvel
