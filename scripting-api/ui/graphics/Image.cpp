/*
 * Feeds a sprite to the three systems that ask about an image: rendering, layout and pointer hits.
 * Setters store a value and mark the graphic dirty only if it changed; the later rebuild calls
 * OnFillVBO, which gathers the sprite's measurements and hands them to the ImageMeshes routine for
 * the current type. Layout reads preferred sizes computed on demand from the same sprite. Hit
 * tests run the mapping backwards, from a screen point to a sprite pixel, and compare its alpha
 * with the threshold. All three start from get_overrideSprite, so they agree on which sprite is
 * active.
 */
#include "scripting-api/ui/graphics/Image.h"

#include <string>

#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/events/SerializationCallbackReceiver.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Sprite.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/services/Debug.h"
#include "scripting-api/ui/graphics/GraphicInterfaces.h"
#include "scripting-api/ui/graphics/LayoutInterfaces.h"
#include "scripting-api/ui/graphics/SetPropertyUtility.h"
#include "scripting-api/ui/layout/PackageImage.h"

BRASK_ENUM_REGISTER(KestoEngine::UI::Image::Type)
{
    // The name places the enum inside Image, and its values are registered as int32_t to match the
    // header.
    c.Name("KestoEngine.UI", "Image/Type", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}

namespace KestoEngine::UI
{
namespace
{
// Pixels per unit of a sprite, and of a canvas's reference, when there is none.
constexpr float kDefaultPixelsPerUnit = 100.0f;
} // namespace

void Image::Ctor()
{
    // The base constructor runs first, so the values below are set on an object whose inherited
    // part is ready.
    MaskableGraphic::Ctor();
    m_FillCenter = true;
    m_FillMethod = FillMethod::Radial360;
    m_FillAmount = 1.0f;
    m_FillClockwise = true;
    // A threshold of 1 turns the alpha test off, so a new image accepts hits on transparent pixels
    // as well.
    m_EventAlphaThreshold = 1.0f;
}

void Image::set_sprite(Sprite* value)
{
    // The sprite determines the texture, the vertices and the preferred size, so a change marks
    // everything dirty and not the vertices alone.
    if (SetPropertyUtility::SetClass(m_Sprite, value))
        SetAllDirty();
}

// The sprite in use. Setting the override back to null brings m_Sprite back, since the override
// never overwrites it.
Sprite* Image::get_overrideSprite()
{
    return m_OverrideSprite != nullptr ? m_OverrideSprite.Get() : m_Sprite.Get();
}

void Image::set_overrideSprite(Sprite* value)
{
    if (SetPropertyUtility::SetClass(m_OverrideSprite, value))
        SetAllDirty();
}

void Image::set_type(Type value)
{
    if (SetPropertyUtility::SetStruct(m_Type, value))
        SetVerticesDirty();
}

void Image::set_preserveAspect(bool value)
{
    if (SetPropertyUtility::SetStruct(m_PreserveAspect, value))
        SetVerticesDirty();
}

void Image::set_fillCenter(bool value)
{
    if (SetPropertyUtility::SetStruct(m_FillCenter, value))
        SetVerticesDirty();
}

// The valid origins depend on the method, so a change resets the origin to 0: origin 3 suits a
// radial fill, but a horizontal one has only 0 and 1. Set the method before the origin, or the
// origin is lost. Setting the same method again keeps it.
void Image::set_fillMethod(FillMethod value)
{
    if (!SetPropertyUtility::SetStruct(m_FillMethod, value))
        return;
    SetVerticesDirty();
    m_FillOrigin = 0;
}

void Image::set_fillAmount(float value)
{
    // Clamping comes before the comparison, so setting 1.5 on a full image compares 1 with 1 and
    // causes no rebuild.
    if (SetPropertyUtility::SetStruct(m_FillAmount, Mathf::Clamp01(value)))
        SetVerticesDirty();
}

void Image::set_fillClockwise(bool value)
{
    if (SetPropertyUtility::SetStruct(m_FillClockwise, value))
        SetVerticesDirty();
}

void Image::set_fillOrigin(int32_t value)
{
    if (SetPropertyUtility::SetStruct(m_FillOrigin, value))
        SetVerticesDirty();
}

bool Image::get_hasBorder()
{
    brask::Ref<Sprite> sprite = get_overrideSprite();
    if (sprite == nullptr)
        return false;
    const Vector4 b = sprite->get_border();
    // The squared length of the border is above zero as soon as one side is non-zero.
    return b.x * b.x + b.y * b.y + b.z * b.z + b.w * b.w > 0.0f;
}

// Sprite pixels per canvas unit, the divisor that turns sprite pixels into rectangle units. A
// sprite at 200 on a canvas with reference 100 gives 2, so 64 pixels take 32 units. With neither
// sprite nor canvas the result is 100 / 100 = 1.
float Image::get_pixelsPerUnit()
{
    float spritePixelsPerUnit = kDefaultPixelsPerUnit;
    if (m_Sprite != nullptr)
        spritePixelsPerUnit = m_Sprite->get_pixelsPerUnit();
    float referencePixelsPerUnit = kDefaultPixelsPerUnit;
    if (brask::Ref<Canvas> c = get_canvas(); c != nullptr)
        referencePixelsPerUnit = c->get_referencePixelsPerUnit();
    return spritePixelsPerUnit / referencePixelsPerUnit;
}

// An image without a sprite still gets a texture, a white one, so it can be drawn as a plain
// rectangle.
Texture* Image::get_mainTexture()
{
    brask::Ref<Sprite> sprite = get_overrideSprite();
    if (sprite == nullptr)
        return WhiteTexture();
    return sprite->get_texture();
}

// Collects what the ImageMeshes routines need to know of the sprite, so they work on plain
// numbers. Border and size stay in sprite pixels here. The sprite must not be null.
SpriteMeshInfo Image::MeshInfo(Sprite* sprite)
{
    SpriteMeshInfo info{};
    info.outerUV = Sprites::DataUtility::GetOuterUV(sprite);
    info.innerUV = Sprites::DataUtility::GetInnerUV(sprite);
    info.padding = Sprites::DataUtility::GetPadding(sprite);
    info.border = sprite->get_border();
    info.size = sprite->get_rect().size();
    return info;
}

void Image::OnFillVBO(VertexList* vbo)
{
    brask::Ref<Sprite> sprite = get_overrideSprite();
    if (sprite == nullptr)
    {
        // Without a sprite the base class fills the list, and m_Type plays no part.
        Graphic::OnFillVBO(vbo);
        return;
    }
    // A template vertex that carries the image's colour into the mesh routines.
    UIVertex vert = UIVertex::simpleVert();
    vert.color = Color32(m_Color);
    const SpriteMeshInfo info = MeshInfo(sprite.Get());
    const Rect r = GetPixelAdjustedRect();
    const Vector2 pivot = get_rectTransform()->get_pivot();
    switch (m_Type)
    {
        // Simple and Filled take the aspect setting but no pixel density. Sliced and Tiled take
        // the density, because their borders or tiles have a size of their own, and the centre
        // flag.
        case Type::Simple: ImageMeshes::Simple(vbo, vert, info, r, pivot, m_PreserveAspect); break;
        case Type::Sliced: ImageMeshes::Sliced(vbo, vert, info, r, pivot, get_pixelsPerUnit(), m_FillCenter); break;
        case Type::Tiled: ImageMeshes::Tiled(vbo, vert, info, r, get_pixelsPerUnit(), m_FillCenter); break;
        case Type::Filled:
            ImageMeshes::Filled(vbo, vert, info, r, pivot, m_PreserveAspect,
                                FillSettings{m_FillAmount, m_FillMethod, m_FillOrigin, m_FillClockwise});
            break;
    }
}

void Image::SetNativeSize()
{
    brask::Ref<Sprite> sprite = get_overrideSprite();
    if (sprite == nullptr)
        return;
    const Rect r = sprite->get_rect();
    const float ppu = get_pixelsPerUnit();
    RectTransform* rect = get_rectTransform();
    // The anchors must coincide first, because sizeDelta is measured relative to the anchor
    // rectangle and equals the real size only when that is empty. A 200 by 100 sprite at density 2
    // then gives 100 by 50.
    rect->set_anchorMax(rect->get_anchorMin());
    rect->set_sizeDelta(Vector2(r.m_Width / ppu, r.m_Height / ppu));
    SetAllDirty();
}

// Repairs loaded values, which reach the fields without passing through the setters. Horizontal
// and vertical fills allow origins 0 and 1, the others 0 to 3; anything else becomes 0. So origin
// 2 is reset for a horizontal fill but kept for Radial360, and a fill amount of 1.7 becomes 1.
void Image::OnAfterDeserialize()
{
    const bool bar = m_FillMethod == FillMethod::Horizontal || m_FillMethod == FillMethod::Vertical;
    if (m_FillOrigin < 0 || (bar && m_FillOrigin > 1) || m_FillOrigin > 3)
        m_FillOrigin = 0;
    m_FillAmount = Mathf::Clamp01(m_FillAmount);
}

// Axis 0 is width and 1 is height, in canvas units. Sliced and tiled images ask only for the
// sprite's minimum size, since they can grow by stretching or repeating; the others ask for its
// full size. A simple 64-pixel sprite at density 2 prefers 32, and no sprite gives 0.
float Image::PreferredSize(int axis)
{
    brask::Ref<Sprite> sprite = get_overrideSprite();
    if (sprite == nullptr)
        return 0.0f;
    if (m_Type == Type::Sliced || m_Type == Type::Tiled)
        return Sprites::DataUtility::GetMinSize(sprite.Get())[axis] / get_pixelsPerUnit();
    return sprite->get_rect().size()[axis] / get_pixelsPerUnit();
}

float Image::get_preferredWidth()
{
    return PreferredSize(0);
}

float Image::get_preferredHeight()
{
    return PreferredSize(1);
}

// Converts a point measured from the rectangle's lower-left corner into sprite pixels. The caller
// must have checked that a sprite is set. Simple and filled images scale evenly: x = 100 in a
// 200-wide rectangle over a 50-wide sprite gives 25.
Vector2 Image::MapCoordinate(Vector2 local, Rect rect)
{
    brask::Ref<Sprite> sprite = get_overrideSprite();
    const Rect spriteRect = sprite->get_rect();
    if (m_Type == Type::Simple || m_Type == Type::Filled)
        return Vector2(local.x * spriteRect.m_Width / rect.m_Width, local.y * spriteRect.m_Height / rect.m_Height);
    const Vector4 border = sprite->get_border();
    const Vector4 adjusted = ImageMeshes::AdjustedBorders(border / get_pixelsPerUnit(), rect);
    // Arrays let one loop serve both axes: entry i is the near border of axis i and entry i + 2
    // the far one. The first array is in sprite pixels, the second holds the borders as fitted to
    // the rectangle.
    const float borders[4] = {border.x, border.y, border.z, border.w};
    const float ab[4] = {adjusted.x, adjusted.y, adjusted.z, adjusted.w};
    const Vector2 rectSize = rect.size(), spriteSize = spriteRect.size();
    for (int i = 0; i < 2; ++i)
    {
        if (local[i] <= ab[i])
            continue;
        if (rectSize[i] - local[i] <= ab[i + 2])
        {
            // In the far border the distance to the far edge is kept. With a 200-wide rectangle
            // and a 50-wide sprite, 195 becomes 45, which is 5 from the edge in both.
            local[i] -= rectSize[i] - spriteSize[i];
            continue;
        }
        if (m_Type == Type::Sliced)
        {
            // The stretched centre maps linearly. With borders of 10, rectangle 200 and sprite 50,
            // position 100 is halfway through 10 to 190 and lands halfway through 10 to 40, at 25.
            const float t = Mathf::InverseLerp(ab[i], rectSize[i] - ab[i + 2], local[i]);
            local[i] = Mathf::Lerp(borders[i], spriteSize[i] - borders[i + 2], t);
        }
        else
        {
            // The tiled centre wraps within the sprite's inner part. With the same sizes, 105 is
            // 95 past the border; repeating every 30 leaves 5, so the result is 15.
            local[i] = Mathf::Repeat(local[i] - ab[i], spriteSize[i] - borders[i] - borders[i + 2]) + borders[i];
        }
    }
    return local;
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera)
{
    brask::Ref<Sprite> sprite = get_overrideSprite();
    // Without a sprite there is no alpha to read, so the hit stands, as it does with the test
    // switched off.
    if (m_EventAlphaThreshold >= 1.0f || sprite == nullptr)
        return true;
    Vector2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(get_rectTransform(), screenPoint, eventCamera, local);
    const Rect r = GetPixelAdjustedRect();
    const Vector2 pivot = get_rectTransform()->get_pivot();
    // The local point is relative to the pivot; this moves its origin to the lower-left corner.
    // With width 200 and pivot 0.5, -100 becomes 0.
    local.x += pivot.x * r.m_Width;
    local.y += pivot.y * r.m_Height;
    local = MapCoordinate(local, r);
    const Rect t = sprite->get_textureRect();
    try
    {
        Texture2D* texture = sprite->get_texture();
        // Places the point inside the sprite's part of the texture, then normalises it. For a part
        // starting at 128 and 64 wide, x = 16 gives 144, and in a 256-wide texture u is 0.5625.
        const float u = Mathf::Lerp(t.m_XMin, t.xMax(), local.x / t.m_Width) / float(texture->get_width());
        const float v = Mathf::Lerp(t.m_YMin, t.yMax(), local.y / t.m_Height) / float(texture->get_height());
        return texture->GetPixelBilinear(u, v).a >= m_EventAlphaThreshold;
    }
    catch (const brask::ScriptException& e)
    {
        // Only engine exceptions are handled here, such as the one for an unreadable texture;
        // others continue to the caller unchanged.
        auto* exception = static_cast<System::Exception*>(e.Exception());
        if (!brask_class_is_subclass_of(brask_object_get_class(exception), KestoException::StaticClass(), false))
            throw;
        Debug::LogError(
            brask::String::Concat(
                brask::String::Concat(brask::String::New("Using clickAlphaThreshold lower than 1 on Image whose "
                                                         "sprite texture cannot be read. "),
                                      exception->get_Message()),
                brask::String::New(" Also make sure to disable sprite packing for this sprite.")),
            this);
        // The image stays clickable when its pixels cannot be read, and the error is logged on
        // each such hit test.
        return true;
    }
}

// Script entry to the mesh routine. That routine receives bare pointers without lengths, so null
// arrays and arrays shorter than four corners are refused here; longer ones are accepted.
bool Image::RadialCut(brask::Array<Vector2>* xy, brask::Array<Vector2>* uv, float fill, bool invert, int32_t corner)
{
    if (xy == nullptr || uv == nullptr)
        brask::RaiseNullReference();
    if (xy->Length() < 4 || uv->Length() < 4)
        brask::Throw<System::IndexOutOfRangeException>("Index was outside the bounds of the array.");
    return ImageMeshes::RadialCut(xy->Data(), uv->Data(), fill, invert, corner);
}

void Image::Register(brask::ClassBuilder<Image>& c)
{
    using Self = Image;
    const uint32_t kPrivate = BRASK_FIELD_PRIVATE;
    // The three interfaces let the serializer, the layout system and the hit test find this class,
    // so the method names below must match theirs. The first eight fields carry SerializeField;
    // the override sprite and the alpha threshold do not.
    c.Name("KestoEngine.UI", "Image", kPackageImage)
        .Implements(ISerializationCallbackReceiver::StaticClass())
        .Implements(ILayoutElement::StaticClass())
        .Implements(ICanvasRaycastFilter::StaticClass())
        .Field("m_Sprite", &Self::m_Sprite, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Type", &Self::m_Type, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_PreserveAspect", &Self::m_PreserveAspect, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_FillCenter", &Self::m_FillCenter, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_FillMethod", &Self::m_FillMethod, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_FillAmount", &Self::m_FillAmount, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_FillClockwise", &Self::m_FillClockwise, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_FillOrigin", &Self::m_FillOrigin, kPrivate)
        .Attribute(SerializeField::StaticClass())
        .Field("m_OverrideSprite", &Self::m_OverrideSprite, kPrivate)
        .Field("m_EventAlphaThreshold", &Self::m_EventAlphaThreshold, kPrivate)
        .Constructor(&Self::Ctor)
        .Method("get_mainTexture", &Self::get_mainTexture)
        .Method("OnFillVBO", &Self::OnFillVBO)
        .Method("SetNativeSize", &Self::SetNativeSize)
        .Method("IsRaycastLocationValid", &Self::IsRaycastLocationValid)
        .Method("OnBeforeSerialize", &Self::OnBeforeSerialize)
        .Method("OnAfterDeserialize", &Self::OnAfterDeserialize)
        .Method("CalculateLayoutInputHorizontal", &Self::CalculateLayoutInputHorizontal)
        .Method("CalculateLayoutInputVertical", &Self::CalculateLayoutInputVertical)
        .Method("get_minWidth", &Self::get_minWidth)
        .Method("get_preferredWidth", &Self::get_preferredWidth)
        .Method("get_flexibleWidth", &Self::get_flexibleWidth)
        .Method("get_minHeight", &Self::get_minHeight)
        .Method("get_preferredHeight", &Self::get_preferredHeight)
        .Method("get_flexibleHeight", &Self::get_flexibleHeight)
        .Method("get_layoutPriority", &Self::get_layoutPriority)
        .Method("get_sprite", &Self::get_sprite)
        .Method("set_sprite", &Self::set_sprite)
        .Method("get_overrideSprite", &Self::get_overrideSprite)
        .Method("set_overrideSprite", &Self::set_overrideSprite)
        .Method("get_type", &Self::get_type)
        .Method("set_type", &Self::set_type)
        .Method("get_preserveAspect", &Self::get_preserveAspect)
        .Method("set_preserveAspect", &Self::set_preserveAspect)
        .Method("get_fillCenter", &Self::get_fillCenter)
        .Method("set_fillCenter", &Self::set_fillCenter)
        .Method("get_fillMethod", &Self::get_fillMethod)
        .Method("set_fillMethod", &Self::set_fillMethod)
        .Method("get_fillAmount", &Self::get_fillAmount)
        .Method("set_fillAmount", &Self::set_fillAmount)
        .Method("get_fillClockwise", &Self::get_fillClockwise)
        .Method("set_fillClockwise", &Self::set_fillClockwise)
        .Method("get_fillOrigin", &Self::get_fillOrigin)
        .Method("set_fillOrigin", &Self::set_fillOrigin)
        .Method("get_eventAlphaThreshold", &Self::get_eventAlphaThreshold)
        .Method("set_eventAlphaThreshold", &Self::set_eventAlphaThreshold)
        .Method("get_hasBorder", &Self::get_hasBorder)
        .Method("get_pixelsPerUnit", &Self::get_pixelsPerUnit)
        .Method("RadialCut", &Self::RadialCut);
}
} // namespace KestoEngine::UI

namespace KestoEngine::UI
{
// The classes of this file, for the library's registration list.
void RegisterImageClasses()
{
    brask::ClassOf<Image>();
}
} // namespace KestoEngine::UI
