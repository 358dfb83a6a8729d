#pragma once
// UIGeometry: a widget's quads. The widget's fill writes vertices, texture coordinates and colours
// in its own space; ApplyTransform keeps a copy of the vertices in the panel's space, with one
// normal and one tangent for the whole widget, which WriteToBuffers appends to the panel's batch.
// Clearing keeps the lists' storage.
#include "scripting-api/math/Quaternion.h"
#include "scripting-api/math/Shapes.h"
#include "zunda/BetterList.h"

namespace zunda
{
class UIGeometry : public brask::Object
{
    BRASK_CLASS(UIGeometry, brask::Object)
public:
    using Vector2 = KestoEngine::Vector2;
    using Vector3 = KestoEngine::Vector3;
    using Vector4 = KestoEngine::Vector4;
    using Color32 = KestoEngine::Color32;

    brask::Ref<BetterList<Vector3>> verts;
    brask::Ref<BetterList<Vector2>> uvs;
    brask::Ref<BetterList<Color32>> cols;
    brask::Ref<BetterList<Vector3>> mRtpVerts;
    Vector3 mRtpNormal;
    Vector4 mRtpTan;

    void Ctor();
    static UIGeometry* New();

    bool get_hasVertices() { return verts->size > 0; }
    bool get_hasTransformed()
    {
        return mRtpVerts.Get() != nullptr && mRtpVerts->size > 0 && mRtpVerts->size == verts->size;
    }
    void Clear();
    void ApplyOffset(Vector3 pivotOffset);
    // Maps the vertices into the panel's space; `normals` is accepted and not used.
    void ApplyTransform(KestoEngine::Matrix4x4 widgetToPanel, bool normals);
    // Appends the panel-space vertices with their uvs and colours; the normal and tangent of the
    // widget per vertex when n (and t) are given.
    void WriteToBuffers(BetterList<Vector3>* v, BetterList<Vector2>* u, BetterList<Color32>* c, BetterList<Vector3>* n,
                        BetterList<Vector4>* t);
};
} // namespace zunda
