/*
 * Walks a blend tree's node array once from front to back, splitting each node's weight among its
 * children and writing an output entry for a leaf whose weight is above 0. EvaluateBlendTree
 * resets the output and hands over to ComputeBlends, which reads a node's parameters, gets child
 * weights through GetWeights and multiplies them into the children's places in the workspace. The
 * workspace has to be made with at least the tree's node count, since its arrays are indexed by
 * node and by child without further checks. The output should be sized by GetMaxBlendCount, as
 * leaves beyond its capacity are dropped.
 */
#include "Runtime/torvel/animation/blendtree.h"

#include <algorithm>
#include <cmath>

#include "Runtime/torvel/animation/avatar.h"

namespace torvel
{
namespace animation
{
namespace
{
// Marks both a node that plays no clip (m_ClipID) and an output entry not in use (m_ID).
constexpr std::uint32_t kNone = 0xFFFFFFFFu;
constexpr float kPi = 3.14159265358979f;

// The weights scaled to sum 1; when every child was limited to 0, shared evenly (for the
// cartesian kind too, whose sum of 0 has no other meaning).
void NormalizeOrShare(float* weights, std::uint32_t n, float sum)
{
    // A NaN sum fails this test too and gets the even share. n has to be above 0; both callers
    // return early for a node without children.
    if (sum > 0)
    {
        const float inverse = 1 / sum;
        for (std::uint32_t i = 0; i < n; ++i)
            weights[i] *= inverse;
    }
    else
        std::fill(weights, weights + n, 1.0f / float(n));
}

// A freeform child's weight: start lowered to each neighbour's pair value, and 0 as soon as one
// reaches the limit (the directional kind stops at 0 or below, the cartesian kind below 0 and
// skips the child itself).
template <class PairValue>
float LimitByNeighbours(const Blend2dDataConstant& data, std::uint32_t i, float start, bool directional,
                        PairValue&& pairValue)
{
    // The smallest value wins, not the product: a start of 1 with pair values 0.75 and 0.5 gives
    // 0.5. An empty neighbour list leaves the start as it is.
    float w = start;
    const MotionNeighborList& neighbours = data.m_ChildNeighborListArray[i];
    for (std::uint32_t k = 0; k < neighbours.m_Count; ++k)
    {
        const std::uint32_t j = neighbours.m_NeighborArray[k];
        if (!directional && j == i)
            continue;
        const float value = pairValue(j);
        if (directional ? value <= 0 : value < 0)
            return 0;
        w = std::min(w, value);
    }
    return w;
}

// Whether a node's weighting data fits its children: data of its kind with one entry per child.
bool WeightsFit(const BlendTreeNodeConstant& node)
{
    // GetWeights dereferences these data pointers unchecked, so this test has to pass before it is
    // called.
    if (node.m_BlendType == 0)
    {
        const Blend1dDataConstant* data = node.m_Blend1dData.Get();
        return data != nullptr && data->m_ChildCount == node.m_ChildCount;
    }
    if (node.m_BlendType <= 3)
    {
        const Blend2dDataConstant* data = node.m_Blend2dData.Get();
        return data != nullptr && data->m_ChildCount == node.m_ChildCount;
    }
    // Types above 3 need no data: GetWeights writes nothing for them, and their children keep the
    // 0 they were cleared to.
    return true;
}

bool IsOrigin(const Vector2f& v)
{
    return v.x == 0 && v.y == 0;
}

// The float parameter of that id, 0 when the table has none (or its slot lies past the float
// values): a node without its parameter weights its children as at 0, never with another node's
// weights.
float ReadParameter(const BlendTreeInput& input, std::uint32_t id)
{
    if (input.m_ValuesConstant == nullptr || input.m_Values == nullptr)
        return 0;
    // The id gives a position in the value table, and the entry there gives the slot among the
    // float values; the two numbers need not be equal.
    const std::int32_t position = FindValueIndex(input.m_ValuesConstant, id);
    if (position < 0)
        return 0;
    const std::uint32_t slot = input.m_ValuesConstant->m_ValueArray[position].m_Index;
    return slot < input.m_Values->m_FloatCount ? input.m_Values->m_FloatValues[slot] : 0.0f;
}
} // namespace

BlendTreeInput* CreateBlendTreeInput(memory::Allocator& alloc)
{
    return alloc.Construct<BlendTreeInput>(8);
}

void DestroyBlendTreeInput(BlendTreeInput* input, memory::Allocator& alloc)
{
    if (input != nullptr)
        alloc.Deallocate(input);
}

BlendTreeOutput* CreateBlendTreeOutput(std::uint32_t maxBlendCount, memory::Allocator& alloc)
{
    BlendTreeOutput* output = alloc.Construct<BlendTreeOutput>(8);
    output->m_OutputBlendArray = alloc.ConstructArray<BlendTreeOutputBlend>(maxBlendCount, 4);
    output->m_MaxBlendCount = maxBlendCount;
    return output;
}

void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& alloc)
{
    if (output == nullptr)
        return;
    // The array goes first, as its pointer is read from the struct freed next.
    alloc.Deallocate(output->m_OutputBlendArray);
    alloc.Deallocate(output);
}

// Two of the arrays are indexed by child but still sized by node count. That is enough because
// ComputeBlends weights a node only when it has fewer children than the tree has nodes.
BlendTreeWorkspace* CreateBlendTreeWorkspace(std::uint32_t nodeCount, memory::Allocator& alloc)
{
    BlendTreeWorkspace* workspace = alloc.Construct<BlendTreeWorkspace>(8);
    workspace->m_BlendArray = alloc.ConstructArray<float>(nodeCount, 4);
    workspace->m_TempWeightArray = alloc.ConstructArray<float>(nodeCount, 4);
    workspace->m_ChildInputVectorArray = alloc.ConstructArray<Vector2f>(nodeCount, 4);
    return workspace;
}

void DestroyBlendTreeWorkspace(BlendTreeWorkspace* workspace, memory::Allocator& alloc)
{
    if (workspace == nullptr)
        return;
    alloc.Deallocate(workspace->m_ChildInputVectorArray);
    alloc.Deallocate(workspace->m_TempWeightArray);
    alloc.Deallocate(workspace->m_BlendArray);
    alloc.Deallocate(workspace);
}

std::uint32_t GetMaxBlendCount(const BlendTreeConstant& tree, std::uint32_t nodeIndex)
{
    const BlendTreeNodeConstant& node = *tree.m_NodeArray[nodeIndex];
    std::uint32_t count = node.m_ClipID != kNone ? 1 : 0;
    std::uint32_t previous = 0;
    // A 1D node weights at most two adjacent children, so its count is the largest sum of
    // neighbouring counts; the other types can weight all children and add everything. Children
    // needing 1, 3 and 2 entries give max(0+1, 1+3, 3+2) = 5 for a 1D node and 6 otherwise.
    for (std::uint32_t c = 0; c < node.m_ChildCount; ++c)
    {
        const std::uint32_t child = GetMaxBlendCount(tree, node.m_ChildIndices[c]);
        if (node.m_BlendType != 0)
            count += child;
        else
            count = std::max(count, previous + child);
        previous = child;
    }
    return count;
}

std::uint32_t GetMaxBlendCount(const BlendTreeConstant& tree)
{
    return tree.m_NodeCount == 0 ? 0 : GetMaxBlendCount(tree, 0);
}

// The height at x of a tent that peaks at 1 on t[i] and falls to 0 at the thresholds beside it.
// Thresholds have to ascend. With t = {0, 1, 3} and x = 1.5, index 0 gives 0, index 1 gives
// (1.5−3)/(1−3) = 0.75 and index 2 gives (1.5−1)/(3−1) = 0.25.
float WeightForIndex(const float* t, std::uint32_t n, std::uint32_t i, float x)
{
    float c;
    if (t[i] <= x)
    {
        // The last threshold has no neighbour above, so its tent stays at 1 from there on; the
        // first does the same below.
        if (i + 1 == n)
            return 1;
        c = t[i + 1];
        if (c < x)
            return 0;
    }
    else
    {
        if (i == 0)
            return 1;
        c = t[i - 1];
        if (c > x)
            return 0;
    }
    const float span = t[i] - c;
    if (span == 0)
        return t[i];
    return (x - c) / span;
}

void GetWeights1d(const Blend1dDataConstant& data, float* weights, float x)
{
    const std::uint32_t n = data.m_ChildCount;
    if (n == 0)
        return;
    const float* t = data.m_ChildThresholdArray.Get();
    // Keeps x within the thresholds, so that past either end the outermost child takes the full
    // weight: x = 5 on {0, 1, 3} becomes 3.
    x = std::max(t[0], x);
    x = std::min(t[n - 1], x);
    for (std::uint32_t i = 0; i < n; ++i)
        weights[i] = WeightForIndex(t, n, i, x);
}

// Writes the input as wa·pa + wb·pb, where pa and pb are the children closest in direction on
// either side of it, and gives what is left of 1 to the centre child. With children at (1,0),
// (0,1) and the centre, input (0.5, 0.25) gives 0.5, 0.25 and 0.25.
void GetWeightsSimpleDirectional(const Blend2dDataConstant& data, float* weights, int*, Vector2f*, float x, float y,
                                 bool)
{
    const std::uint32_t n = data.m_ChildCount;
    const Vector2f* p = data.m_ChildPositionArray.Get();
    if (weights == nullptr || p == nullptr || n == 0)
        return;
    std::fill(weights, weights + n, 0.0f);
    if (n == 1)
    {
        weights[0] = 1;
        return;
    }
    // An input at the origin has no direction to compare, so the centre child takes everything, or
    // all children share evenly when none sits there.
    if (x == 0 && y == 0)
    {
        for (std::uint32_t i = 0; i < n; ++i)
            if (IsOrigin(p[i]))
            {
                weights[i] = 1;
                return;
            }
        std::fill(weights, weights + n, 1.0f / float(n));
        return;
    }
    std::int32_t centre = -1, a = -1, b = -1;
    // A dot product below is no less than minus the input's length, so the first child on each
    // side beats these for any input shorter than 100000.
    float bestA = -100000, bestB = -100000;
    for (std::uint32_t i = 0; i < n; ++i)
    {
        if (IsOrigin(p[i]))
        {
            // Two children at the centre: no weighting fits.
            if (centre != -1)
                return;
            centre = std::int32_t(i);
            continue;
        }
        // Only the child's direction counts in the search. Its distance from the centre comes in
        // later, when the pair is solved for.
        const float length = std::sqrt(p[i].x * p[i].x + p[i].y * p[i].y);
        const float dx = p[i].x / length, dy = p[i].y / length;
        const float dot = dx * x + dy * y;
        const float cross = dx * y - dy * x;
        // The cross product's sign tells the side of the input the child lies on; a child exactly
        // in line with the input goes to side b.
        if (cross > 0)
        {
            if (dot > bestA)
            {
                bestA = dot;
                a = std::int32_t(i);
            }
        }
        else if (dot > bestB)
        {
            bestB = dot;
            b = std::int32_t(i);
        }
    }
    // Stays 1 when all the children lie on one side, so the centre child, or the even share, takes
    // the whole weight.
    float h = 1;
    if (a != -1 && b != -1)
    {
        const Vector2f& pa = p[a];
        const Vector2f& pb = p[b];
        const float det = pa.x * pb.y - pa.y * pb.x;
        float wa = (pb.y * x - pb.x * y) / det;
        float wb = (pa.x * y - pa.y * x) / det;
        h = 1 - wa - wb;
        // The input lies beyond the line through pa and pb, so the pair is scaled to sum 1: (2, 1)
        // between (1,0) and (0,1) gives 2/3 and 1/3, with nothing for the centre.
        if (h < 0)
        {
            const float sum = wa + wb;
            wa /= sum;
            wb /= sum;
            h = 0;
        }
        else if (h > 1)
        {
            wa = wb = 0;
            h = 1;
        }
        weights[a] = wa;
        weights[b] = wb;
    }
    // Without a centre child the rest is spread over all children, added on top of the weights a
    // and b already have.
    if (centre != -1)
        weights[centre] = h;
    else
        for (std::uint32_t i = 0; i < n; ++i)
            weights[i] += h / float(n);
}

// Projects the input's offset from child i onto the pair vector from i to j: 1 with the input at
// i, falling to 0 at j. With q = (2, 0) and v[i] = (0.5, 0) it is 1 − 1/4 = 0.75. Since v[j] can
// be read as well, v has to be filled for all children first.
float GetWeightFreeformDirectional(const Blend2dDataConstant& data, const Vector2f* v, std::uint32_t i, std::uint32_t j,
                                   float x, float y)
{
    const std::uint32_t n = data.m_ChildCount;
    const Vector2f* p = data.m_ChildPositionArray.Get();
    const Vector2f& q = data.m_ChildPairVectorArray[i + j * n];
    const float r = data.m_ChildPairAvgMagInvArray[i + j * n];
    float e = q.x, a = v[i].x;
    // A child at the origin has no angle, so the angular part of the pair comes from the input's
    // angle to the other child.
    if (IsOrigin(p[i]))
        e = v[j].x;
    else if (IsOrigin(p[j]))
        e = v[i].x;
    else if (q.x == 0 || (x == 0 && y == 0))
        a = q.x;
    return 1 - (e * a + q.y * r * v[i].y) / (e * e + q.y * q.y);
}

void GetWeightsFreeformDirectional(const Blend2dDataConstant& data, float* weights, int*, Vector2f* v, float x, float y,
                                   bool)
{
    const std::uint32_t n = data.m_ChildCount;
    if (n == 0)
        return;
    const Vector2f* p = data.m_ChildPositionArray.Get();
    const float* magnitudes = data.m_ChildMagnitudeArray.Get();
    const float m = std::sqrt(x * x + y * y);
    const bool inputAtOrigin = x == 0 && y == 0;
    for (std::uint32_t i = 0; i < n; ++i)
    {
        // No angle exists when either vector is zero; this also keeps the division by m · length
        // below from dividing by 0.
        if (inputAtOrigin || IsOrigin(p[i]))
            v[i] = Vector2f(0, m - magnitudes[i]);
        else
        {
            const float length = std::sqrt(p[i].x * p[i].x + p[i].y * p[i].y);
            // Rounding can push the quotient just past ±1, where acos returns NaN.
            const float cosine = std::clamp((p[i].x * x + p[i].y * y) / (m * length), -1.0f, 1.0f);
            float angle = std::acos(cosine);
            // acos gives no sign; the cross product supplies it. Child (1,0) and input (0,−1) give
            // −π/2.
            if (p[i].x * y - p[i].y * x < 0)
                angle = -angle;
            v[i] = Vector2f(angle, m - magnitudes[i]);
        }
    }
    float sum = 0;
    for (std::uint32_t i = 0; i < n; ++i)
    {
        // trunc drops the fraction, so the starting weight falls in whole radians: 1 below one
        // radian, 1 − 2/π ≈ 0.36 at 2.5. At most three radians are taken off, which leaves it
        // above 0.
        const float start = 1 - std::trunc(std::fabs(v[i].x)) / kPi;
        const float w = LimitByNeighbours(
            data, i, start, true, [&](std::uint32_t j) { return GetWeightFreeformDirectional(data, v, i, j, x, y); });
        weights[i] = w;
        sum += w;
    }
    NormalizeOrShare(weights, n, sum);
}

void GetWeightsFreeformCartesian(const Blend2dDataConstant& data, float* weights, int*, Vector2f* v, float x, float y,
                                 bool)
{
    const std::uint32_t n = data.m_ChildCount;
    if (n == 0)
        return;
    const Vector2f* p = data.m_ChildPositionArray.Get();
    for (std::uint32_t i = 0; i < n; ++i)
        v[i] = Vector2f(x - p[i].x, y - p[i].y);
    float sum = 0;
    for (std::uint32_t i = 0; i < n; ++i)
    {
        // The pair value falls linearly as the input moves from child i along q: v[i] = (0.5, 0),
        // q = (1, 0) and r = 1 give 0.5.
        const float w = LimitByNeighbours(data, i, 1.0f, false, [&](std::uint32_t j) {
            const Vector2f& q = data.m_ChildPairVectorArray[i + j * n];
            const float r = data.m_ChildPairAvgMagInvArray[i + j * n];
            return 1 - r * (v[i].x * q.x + v[i].y * q.y);
        });
        weights[i] = w;
        sum += w;
    }
    NormalizeOrShare(weights, n, sum);
}

void GetWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace, float* weights, float x, float y)
{
    switch (node.m_BlendType)
    {
        case 0: GetWeights1d(*node.m_Blend1dData, weights, x); break;
        case 1:
            GetWeightsSimpleDirectional(*node.m_Blend2dData, weights, nullptr, workspace.m_ChildInputVectorArray, x, y,
                                        false);
            break;
        case 2:
            GetWeightsFreeformDirectional(*node.m_Blend2dData, weights, nullptr, workspace.m_ChildInputVectorArray, x,
                                          y, false);
            break;
        case 3:
            GetWeightsFreeformCartesian(*node.m_Blend2dData, weights, nullptr, workspace.m_ChildInputVectorArray, x, y,
                                        false);
            break;
        default: break;
    }
}

std::uint32_t ComputeBlends(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                            BlendTreeWorkspace& workspace, const AnimationSet& animationSet, std::uint32_t clipOffset)
{
    float* blend = workspace.m_BlendArray;
    // The root's weight. Other nodes get theirs from a parent, which has to come earlier in the
    // array for the value to be there when the loop reaches the node.
    blend[0] = 1.0f;
    std::uint32_t written = 0, leaf = 0;
    for (std::uint32_t j = 0; j < tree.m_NodeCount; ++j)
    {
        const BlendTreeNodeConstant& node = *tree.m_NodeArray[j];
        if (node.m_ClipID != kNone)
        {
            // The output is sized for the most leaves the tree can weight at once; thresholds
            // out of order could weight more, and those are left out rather than written past it.
            if (blend[j] > 0 && written < output.m_MaxBlendCount)
            {
                const ClipMuscleConstant* clip = animationSet.m_ClipConstArray[clipOffset + leaf].m_Clip;
                const float length = clip != nullptr ? clip->m_StopTime - clip->m_StartTime : 0.0f;
                // The node's m_Duration scales the clip's length, and a negative one means
                // backward play: a 2 second clip at −0.5 gives −1, so the entry is reversed and
                // adds 1 second times its weight.
                const float played = length * node.m_Duration;
                BlendTreeOutputBlend& entry = output.m_OutputBlendArray[written++];
                entry.m_BlendValue = blend[j];
                entry.m_ID = node.m_ClipID;
                entry.m_Reverse = played < 0;
                entry.m_CycleOffset = node.m_CycleOffset;
                entry.m_Mirror = node.m_Mirror;
                output.m_Duration += std::fabs(played) * blend[j];
            }
            // Counts unweighted and dropped leaves too, as the clip list has a place for each leaf
            // in node order.
            ++leaf;
        }
        else if (node.m_ChildCount > 0)
        {
            // A node has at most one child per later node; more, or data that does not fit its
            // children, would pass the scratch arrays, and its children get no weight.
            const bool fits = node.m_ChildCount < tree.m_NodeCount && WeightsFit(node);
            float* weights = workspace.m_TempWeightArray;
            if (fits)
            {
                const float x = ReadParameter(input, node.m_BlendEventID);
                const float y = node.m_BlendType != 0 ? ReadParameter(input, node.m_BlendEventYID) : 0.0f;
                // GetWeights can return without writing, for instance with two children at the
                // centre, and the array still holds the previous node's weights.
                std::fill(weights, weights + node.m_ChildCount, 0.0f);
                GetWeights(node, workspace, weights, x, y);
            }
            // The 0 has to be written even when the data does not fit, or the children would be
            // read with weights from an earlier evaluation.
            for (std::uint32_t c = 0; c < node.m_ChildCount; ++c)
                blend[node.m_ChildIndices[c]] = fits ? weights[c] * blend[j] : 0.0f;
        }
    }
    return written;
}

void EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                       BlendTreeWorkspace& workspace, const AnimationSet& animationSet, std::uint32_t clipOffset)
{
    // Clears the entries beyond those about to be written. When all are in use no −1 follows, so a
    // reader also has to stop at m_MaxBlendCount.
    for (std::uint32_t i = 0; i < output.m_MaxBlendCount; ++i)
        output.m_OutputBlendArray[i].m_ID = kNone;
    // ComputeBlends only adds to the duration, so it has to start from 0.
    output.m_Duration = 0;
    std::uint32_t written = 0;
    if (tree.m_NodeCount > 0)
        written = ComputeBlends(tree, input, output, workspace, animationSet, clipOffset);
    if (written == 0)
        output.m_Duration = 1.0f;
}
} // namespace animation
} // namespace torvel
