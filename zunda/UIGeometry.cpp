#include "zunda/UIGeometry.h"

namespace zunda
{
void UIGeometry::Ctor()
{
    verts = BetterList<Vector3>::New();
    uvs = BetterList<Vector2>::New();
    cols = BetterList<Color32>::New();
    mRtpVerts = BetterList<Vector3>::New();
}

UIGeometry* UIGeometry::New()
{
    UIGeometry* g = brask::NewObject<UIGeometry>();
    g->Ctor();
    return g;
}

void UIGeometry::Clear()
{
    verts->Clear();
    uvs->Clear();
    cols->Clear();
    mRtpVerts->Clear();
}

void UIGeometry::ApplyOffset(Vector3 pivotOffset)
{
    Vector3* d = verts->size > 0 ? verts->buffer->Data() : nullptr;
    for (int32_t i = 0; i < verts->size; ++i)
        d[i] = d[i] + pivotOffset;
}

void UIGeometry::ApplyTransform(KestoEngine::Matrix4x4 widgetToPanel, bool)
{
    mRtpVerts->Clear();
    if (verts->size == 0)
        return;
    const Vector3* d = verts->buffer->Data();
    for (int32_t i = 0; i < verts->size; ++i)
        mRtpVerts->Add(widgetToPanel.MultiplyPoint3x4(d[i]));
    mRtpNormal = widgetToPanel.MultiplyVector(Vector3::back()).normalized();
    const Vector3 tangent = widgetToPanel.MultiplyVector(Vector3::right()).normalized();
    mRtpTan = Vector4(tangent.x, tangent.y, tangent.z, -1.0f);
}

void UIGeometry::WriteToBuffers(BetterList<Vector3>* v, BetterList<Vector2>* u, BetterList<Color32>* c,
                                BetterList<Vector3>* n, BetterList<Vector4>* t)
{
    if (mRtpVerts.Get() == nullptr || mRtpVerts->size == 0)
        return;
    const Vector3* rtp = mRtpVerts->buffer->Data();
    const Vector2* uv = uvs->buffer->Data();
    const Color32* col = cols->buffer->Data();
    for (int32_t i = 0; i < mRtpVerts->size; ++i)
    {
        v->Add(rtp[i]);
        u->Add(uv[i]);
        c->Add(col[i]);
    }
    if (n != nullptr)
        for (int32_t i = 0; i < mRtpVerts->size; ++i)
        {
            n->Add(mRtpNormal);
            t->Add(mRtpTan);
        }
}

void UIGeometry::Register(brask::ClassBuilder<UIGeometry>& c)
{
    c.Name("", "UIGeometry")
        .Field("verts", &UIGeometry::verts)
        .Field("uvs", &UIGeometry::uvs)
        .Field("cols", &UIGeometry::cols)
        .Field("mRtpVerts", &UIGeometry::mRtpVerts, BRASK_FIELD_PRIVATE)
        .Field("mRtpNormal", &UIGeometry::mRtpNormal, BRASK_FIELD_PRIVATE)
        .Field("mRtpTan", &UIGeometry::mRtpTan, BRASK_FIELD_PRIVATE)
        .Constructor(&UIGeometry::Ctor)
        .Method("Clear", &UIGeometry::Clear)
        .Method("ApplyOffset", &UIGeometry::ApplyOffset)
        .Method("ApplyTransform", &UIGeometry::ApplyTransform)
        .Method("WriteToBuffers", &UIGeometry::WriteToBuffers);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIGeometryClasses()
{
    brask::ClassOf<UIGeometry>();
}
} // namespace zunda
