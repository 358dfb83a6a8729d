/*
 * Copies, blends and layers the transforms and gravity weight of a motion output. Groups turns the
 * root motion flag, the human flag and the pose mask into a selection, and ForEachSelected applies
 * one operation to the transforms it picks, so copy, blend and override layer agree on what they
 * touch. The gravity weight is handled beside it and follows the m_DX group.
 */
#include "Runtime/torvel/animation/motionoutput.h"

#include "Runtime/torvel/generic/lsb.h"
#include "Runtime/torvel/math/vecmath.h"

namespace torvel
{
namespace animation
{
namespace
{
// The groups an operation touches under its flags and mask.
struct Groups
{
    Groups(bool hasRootMotion, bool isHuman, const human::HumanPoseMask& mask)
    {
        // The mask counts only for a human. Root motion alone selects m_DX and the motion
        // transforms, while a human with the root in its mask selects m_DX and m_TargetX.
        const bool root = isHuman && mask.test(human::kMaskRootIndex);
        dx = hasRootMotion || root;
        motion = hasRootMotion;
        legs = isHuman && human::MaskHasLegs(mask);
        target = root;
    }
    bool dx, motion, legs, target;
};

// Applies f(out member, in member) to every transform of the selected groups.
template <class Out, class In, class F> void ForEachSelected(const Groups& g, Out& out, In& in, F&& f)
{
    // Both arguments may be the same object, as in the normalizing pass of MotionOutputBlend.
    if (g.dx)
        f(out.m_DX, in.m_DX);
    if (g.motion)
    {
        f(out.m_MotionX, in.m_MotionX);
        f(out.m_MotionStartX, in.m_MotionStartX);
        f(out.m_MotionStopX, in.m_MotionStopX);
    }
    if (g.legs)
    {
        f(out.m_PrevRootX, in.m_PrevRootX);
        f(out.m_PrevLeftFootX, in.m_PrevLeftFootX);
        f(out.m_PrevRightFootX, in.m_PrevRightFootX);
    }
    if (g.target)
        f(out.m_TargetX, in.m_TargetX);
}
} // namespace

void MotionOutputClear(MotionOutput* out)
{
    *out = MotionOutput();
}

void MotionOutputCopy(MotionOutput* out, const MotionOutput* in, bool hasRootMotion, bool isHuman,
                      const human::HumanPoseMask& mask)
{
    const Groups groups(hasRootMotion, isHuman, mask);
    ForEachSelected(groups, *out, *in, [](math::xform& o, const math::xform& i) { o = i; });
    if (groups.dx)
        out->m_GravityWeight = in->m_GravityWeight;
}

void MotionOutputBlend(MotionOutput* out, const MotionOutput* const* in, const float* weights, std::uint32_t count,
                       bool hasRootMotion, bool isHuman, const human::HumanPoseMask& mask)
{
    const Groups groups(hasRootMotion, isHuman, mask);
    // Sums start from zero t and q, and the third part stays at one. Every transform is reset
    // before the inputs are read, so out must not be one of them, and unselected groups keep this
    // start value.
    const math::xform accumulator(math::float4(0, 0, 0, 0), math::float4(0, 0, 0, 0), math::float4(1, 1, 1, 1));
    out->m_DX = out->m_MotionX = out->m_MotionStartX = out->m_MotionStopX = accumulator;
    out->m_PrevRootX = out->m_PrevLeftFootX = out->m_PrevRightFootX = out->m_TargetX = accumulator;
    out->m_GravityWeight = 0;
    float sum = 0;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const float w = weights[i];
        sum += w;
        ForEachSelected(groups, *out, *in[i], [w](math::xform& o, const math::xform& x) {
            o.t += x.t * w;
            // The input joins the hemisphere the sum already lies in, so q and −q add up.
            if (math::dot(o.q, x.q) < 0)
                o.q -= x.q * w;
            else
                o.q += x.q * w;
        });
        if (groups.dx)
            out->m_GravityWeight += w * in[i]->m_GravityWeight;
    }
    if (!hasRootMotion && !isHuman)
        return;
    // Missing weight goes to the identity rotation: weights 0.3 and 0.5 leave 0.2 for the last
    // component of q. With no weight at all q becomes the identity instead of normalizing a zero
    // vector. Translations stay plain weighted sums.
    const float remainder = math::clamp(1.0f - sum, 0.0f, 1.0f);
    ForEachSelected(groups, *out, *out, [remainder](math::xform& o, const math::xform&) {
        o.q = math::normalize(o.q + math::float4(0, 0, 0, remainder));
    });
    // Unlike the transforms, this is a true average: weights 0.2 and 0.2 on values 1 and 0 give
    // 0.2 / 0.4 = 0.5. A zero sum leaves 0.
    if (groups.dx && sum > 0)
        out->m_GravityWeight /= sum;
}

void MotionAddOverrideLayer(MotionOutput* out, const MotionOutput* layer, float weight, bool hasRootMotion,
                            bool isHuman, const human::HumanPoseMask& mask)
{
    // Full weight copies the layer exactly, with no interpolation.
    if (weight >= 1.0f)
    {
        MotionOutputCopy(out, layer, hasRootMotion, isHuman, mask);
        return;
    }
    if (!hasRootMotion && !isHuman)
        return;
    const Groups groups(hasRootMotion, isHuman, mask);
    ForEachSelected(groups, *out, *layer,
                    [weight](math::xform& o, const math::xform& l) { o = lsb::xformBlend(o, l, weight); });
    // Moves part of the way to the layer: from 1 towards 3 at weight 0.25 gives 1.5.
    if (groups.dx)
        out->m_GravityWeight += (layer->m_GravityWeight - out->m_GravityWeight) * weight;
}
} // namespace animation
} // namespace torvel
