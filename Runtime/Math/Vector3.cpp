/*
 * Builds perpendicular and unit vectors and interpolates directions, with a separate branch for
 * inputs that would otherwise lead to a division by a near-zero length. OrthoNormalize and Slerp
 * both fall back on OrthoNormalVectorFast when their input leaves the perpendicular direction
 * open.
 */
#include "Runtime/Math/Vector3.h"

#include "Runtime/Math/Matrix3x3.h"

Vector3f OrthoNormalVectorFast(const Vector3f& n)
{
    // For a unit n, either y and z or x and y together hold at least about half of the squared
    // length, so the chosen root stays well away from zero. For n = (0, 0, 1), k is 1 and the
    // result is (0, -1, 0).
    if (std::fabs(n.z) > 0.70710677F)
    {
        const float k = 1.0F / std::sqrt(n.y * n.y + n.z * n.z);
        return Vector3f(0.0F, -n.z * k, n.y * k);
    }
    const float k = 1.0F / std::sqrt(n.x * n.x + n.y * n.y);
    return Vector3f(-n.y * k, n.x * k, 0.0F);
}

void OrthoNormalize(Vector3f* normal, Vector3f* tangent)
{
    const float normalLength = Magnitude(*normal);
    if (normalLength > Vector3f::epsilon)
        *normal /= normalLength;
    else
        *normal = Vector3f(1.0F, 0.0F, 0.0F);

    *tangent -= *normal * Dot(*normal, *tangent);
    // What is left of a tangent parallel to the normal is about zero and has no direction to scale
    // up. Normal (0, 0, 2) with tangent (0, 0, 5) becomes (0, 0, 1) and (0, -1, 0).
    const float tangentLength = Magnitude(*tangent);
    if (tangentLength < Vector3f::epsilon)
        *tangent = OrthoNormalVectorFast(*normal);
    else
        *tangent /= tangentLength;
}

Vector3f Slerp(const Vector3f& a, const Vector3f& b, float t)
{
    const float la = Magnitude(a);
    const float lb = Magnitude(b);
    if (la < Vector3f::epsilon || lb < Vector3f::epsilon)
        return a * (1.0F - t) + b * t;

    // Near-parallel vectors are blended linearly because their cross product is too close to zero
    // to give a rotation axis.
    const float cosAngle = Dot(a, b) / (la * lb);
    if (cosAngle > 0.99999F)
        return a * (1.0F - t) + b * t;

    const Vector3f unitA = a / la;
    Matrix3x3f rotation;
    if (cosAngle < -0.99999F)
    {
        // Opposite vectors: any axis perpendicular to a gives a shortest arc.
        rotation.SetAxisAngle(OrthoNormalVectorFast(unitA), t * kPI);
    }
    else
    {
        const float angle = std::acos(cosAngle) * t;
        rotation.SetAxisAngle(Normalize(Cross(a, b)), angle);
    }
    // The unit direction is rotated and then scaled by the blended length: lengths 2 and 4 at t =
    // 0.5 give 3.
    return rotation.MultiplyVector3(unitA) * ((1.0F - t) * la + t * lb);
}

Vector3f NormalizeRobust(const Vector3f& v, float& invOriginalLength)
{
    float c[3];
    float absC[3];
    for (int i = 0; i < 3; ++i)
    {
        // Components below epsilon count as zero, so a vector made up only of such components
        // takes the zero-vector branch below.
        c[i] = std::fabs(v[i]) < Vector3f::epsilon ? 0.0F : v[i];
        absC[i] = std::fabs(c[i]);
    }

    int largest = absC[1] > absC[0] ? 1 : 0;
    if (absC[2] > absC[largest])
        largest = 2;

    if (absC[largest] == 0.0F)
    {
        invOriginalLength = 0.0F;
        return Vector3f(0.0F, 1.0F, 0.0F);
    }

    // Dividing by the largest magnitude first keeps the squares within range.
    const int a = (largest + 1) % 3;
    const int b = (largest + 2) % 3;
    const float qa = c[a] / absC[largest];
    const float qb = c[b] / absC[largest];
    const float o =
        static_cast<float>(1.0 / std::sqrt(static_cast<double>(qa) * qa + static_cast<double>(qb) * qb + 1.0));

    // For (3, 0, 4) the largest is index 2, qa is 0.75, qb is 0 and o is 0.8. The result is (0.6,
    // 0, 0.8) and the reciprocal length 0.8 / 4 = 0.2.
    Vector3f result;
    result[a] = qa * o;
    result[b] = qb * o;
    result[largest] = c[largest] < 0.0F ? -o : o;
    invOriginalLength = o / absC[largest];
    return result;
}
