#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemCurveEval.h"

#include "Runtime/Geometry/AABB.h"

bool GetTransformationMatrix(Matrix4x4f& out, bool a, bool b, const Matrix4x4f& m)
{
    if (a == b)
    {
        out.SetIdentity();
        return false;
    }
    if (a)
        out = m;
    else
        InvertMatrix4x4_General3D(m.GetPtr(), out.GetPtr());
    return true;
}

bool GetTransformationMatrices(Matrix4x4f& out, Matrix4x4f& outInverse, bool a, bool b, const Matrix4x4f& m)
{
    if (a == b)
    {
        out.SetIdentity();
        outInverse.SetIdentity();
        return false;
    }
    Matrix4x4f inverse;
    InvertMatrix4x4_General3D(m.GetPtr(), inverse.GetPtr());
    out = a ? m : inverse;
    outInverse = a ? inverse : m;
    return true;
}

IntegratedMinMaxCurve::IntegratedMinMaxCurve(const MinMaxCurve& curve, bool useOptimized, Order order)
    : m_UseOptimized(useOptimized), m_Order(order)
{
    if (useOptimized)
    {
        m_Optimized = curve.polyCurves;
        for (OptimizedPolynomialCurve* c : {&m_Optimized.max, &m_Optimized.min})
        {
            if (order == kIntegrated)
                c->Integrate();
            else
                c->DoubleIntegrate();
        }
        return;
    }
    BuildCurves(m_Poly, curve.editorCurves, curve.minMaxState, curve.scalar);
    for (PolynomialCurve* c : {&m_Poly.max, &m_Poly.min})
    {
        if (order == kIntegrated)
            c->Integrate();
        else
            c->DoubleIntegrate();
    }
}

float IntegratedMinMaxCurve::Evaluate(float t, float r) const
{
    float lo, hi;
    if (m_UseOptimized)
    {
        lo = m_Order == kIntegrated ? m_Optimized.min.EvaluateIntegrated(t)
                                    : m_Optimized.min.EvaluateDoubleIntegrated(t);
        hi = m_Order == kIntegrated ? m_Optimized.max.EvaluateIntegrated(t)
                                    : m_Optimized.max.EvaluateDoubleIntegrated(t);
    }
    else
    {
        lo = m_Order == kIntegrated ? m_Poly.min.EvaluateIntegrated(t) : m_Poly.min.EvaluateDoubleIntegrated(t);
        hi = m_Order == kIntegrated ? m_Poly.max.EvaluateIntegrated(t) : m_Poly.max.EvaluateDoubleIntegrated(t);
    }
    return (1.0f - r) * lo + r * hi;
}

MinMaxAABB TransformProceduralBoundsToLocal(const MinMaxAABB& box, const Matrix4x4f& localToWorld)
{
    Matrix4x4f inverse;
    InvertMatrix4x4_General3D(localToWorld.GetPtr(), inverse.GetPtr());
    inverse.SetPosition(Vector3f(0.0f, 0.0f, 0.0f));
    AABB transformed;
    TransformAABBSlow(AABB(box), inverse, transformed);
    return MinMaxAABB(transformed);
}
