#pragma once
// Linear scale blending: scales blend by sums and lerps, not by products.
#include "Runtime/torvel/math/vecmath.h"

namespace torvel
{
namespace lsb
{
inline math::float4 scaleInit()
{
    return math::float4(0, 0, 0, 0);
}
inline math::float4 scaleAdd(const math::float4& a, const math::float4& s, math::float1 w)
{
    return a + s * float(w);
}
inline math::float4 scaleSub(const math::float4& a, const math::float4& b)
{
    return a - b;
}
inline math::float4 scaleLoop(const math::float4& a, const math::float4& b, const math::float4& c, math::float1 w)
{
    return a + (b - c) * float(w);
}
inline math::float4 scaleLerp(const math::float4& a, const math::float4& b, math::float1 w)
{
    return a + (b - a) * float(w);
}
// Position times w, rotation weighted by w, scale 1.
inline math::xform xformWeight(const math::xform& x, math::float1 w)
{
    return math::xform(x.t * float(w), math::quatWeight(x.q, w), math::float4(1, 1, 1, 1));
}
inline math::xform xformBlend(const math::xform& a, const math::xform& b, math::float1 w)
{
    return math::xform(a.t + (b.t - a.t) * float(w), math::quatLerp(a.q, b.q, w), scaleLerp(a.s, b.s, w));
}
} // namespace lsb
} // namespace torvel
