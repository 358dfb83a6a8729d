#include "scripting-api/ui/graphics/RawImage.h"

#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::UI
{
namespace
{
// The texture part's size in whole pixels, halves away from zero.
Vector2 PixelSize(Texture* tex, Rect uvRect)
{
    return Vector2(float(Mathf::RoundToInt(float(tex->get_width()) * uvRect.m_Width)),
                   float(Mathf::RoundToInt(float(tex->get_height()) * uvRect.m_Height)));
}
} // namespace

void RawImage::Ctor()
{
    MaskableGraphic::Ctor();
    m_UVRect = Rect(0, 0, 1, 1);
}

void RawImage::set_texture(Texture* value)
{
    if (m_Texture == brask::Ref<Texture>(value))
        return;
    m_Texture = value;
    SetVerticesDirty();
    SetMaterialDirty();
}

void RawImage::set_uvRect(Rect value)
{
    if (m_UVRect.m_XMin == value.m_XMin && m_UVRect.m_YMin == value.m_YMin && m_UVRect.m_Width == value.m_Width &&
        m_UVRect.m_Height == value.m_Height)
        return;
    m_UVRect = value;
    SetVerticesDirty();
}

Texture* RawImage::get_mainTexture()
{
    return m_Texture != nullptr ? m_Texture.Get() : WhiteTexture();
}

void RawImage::OnFillVBO(VertexList* vbo)
{
    brask::Ref<Texture> tex = get_mainTexture();
    if (tex == nullptr)
        return;
    const Vector2 size = PixelSize(tex.Get(), m_UVRect);
    // An odd pixel size ends the quad short of the far edge by size / (size + 1).
    const float paddedW = (int32_t(size.x) & 1) == 0 ? size.x : size.x + 1;
    const float paddedH = (int32_t(size.y) & 1) == 0 ? size.y : size.y + 1;
    RectTransform* rect = get_rectTransform();
    const Vector2 p = rect->get_pivot();
    const Rect r = rect->get_rect();
    const float x0 = -p.x * r.m_Width, y0 = -p.y * r.m_Height;
    const float x1 = (size.x / paddedW - p.x) * r.m_Width, y1 = (size.y / paddedH - p.y) * r.m_Height;
    vbo->Clear();
    UIVertex vert = UIVertex::simpleVert();
    vert.color = Color32(m_Color);
    const Vector2 xy[4] = {Vector2(x0, y0), Vector2(x0, y1), Vector2(x1, y1), Vector2(x1, y0)};
    const Vector2 uv[4] = {Vector2(m_UVRect.xMin(), m_UVRect.yMin()), Vector2(m_UVRect.xMin(), m_UVRect.yMax()),
                           Vector2(m_UVRect.xMax(), m_UVRect.yMax()), Vector2(m_UVRect.xMax(), m_UVRect.yMin())};
    for (int i = 0; i < 4; ++i)
    {
        vert.position = Vector3{xy[i].x, xy[i].y, 0.0f};
        vert.uv0 = uv[i];
        vbo->Add(vert);
    }
}

void RawImage::SetNativeSize()
{
    brask::Ref<Texture> tex = get_mainTexture();
    if (tex == nullptr)
        return;
    RectTransform* rect = get_rectTransform();
    rect->set_anchorMax(rect->get_anchorMin());
    rect->set_sizeDelta(PixelSize(tex.Get(), m_UVRect));
}

void RawImage::Register(brask::ClassBuilder<RawImage>& c)
{
    using Self = RawImage;
    c.Name("KestoEngine.UI", "RawImage", kPackageImage)
        .Field("m_Texture", &Self::m_Texture, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_UVRect", &Self::m_UVRect, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Constructor(&Self::Ctor)
        .Method("get_mainTexture", &Self::get_mainTexture)
        .Method("OnFillVBO", &Self::OnFillVBO)
        .Method("SetNativeSize", &Self::SetNativeSize)
        .Method("get_texture", &Self::get_texture)
        .Method("set_texture", &Self::set_texture)
        .Method("get_uvRect", &Self::get_uvRect)
        .Method("set_uvRect", &Self::set_uvRect);
}
} // namespace KestoEngine::UI

namespace KestoEngine::UI
{
// The classes of this file, for the library's registration list.
void RegisterRawImageClasses()
{
    brask::ClassOf<RawImage>();
}
} // namespace KestoEngine::UI
