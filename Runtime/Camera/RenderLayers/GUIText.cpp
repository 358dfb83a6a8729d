/*
 * Draws a text element and reports its screen rectangle. Both paths pick a font with
 * GetFontAndMaterial, get the generated text mesh from Layout and place it at the transform's
 * position, so a change to the placement in one must be mirrored in the other or hits will miss
 * the drawn text. Pixel-correct text is placed in whole pixels and ignores the transform's scale;
 * other text is sized in viewport fractions and scales with the transform.
 */
#include "Runtime/Camera/RenderLayers/GUIText.h"

#include <cmath>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/IMGUI/TextMeshGenerator2.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/UTF8.h"

IMPLEMENT_CLASS(GUIText)
IMPLEMENT_OBJECT_SERIALIZE(GUIText)

template <class TransferFunction> void GUIText::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Text, "m_Text");
    // The string has variable length, so the stream is realigned before the fixed-size fields. The
    // order of these calls is the serialized layout.
    transfer.Align();
    transfer.Transfer(m_Anchor, "m_Anchor");
    transfer.Transfer(m_Alignment, "m_Alignment");
    transfer.Transfer(m_PixelOffset, "m_PixelOffset");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_TabSize, "m_TabSize");
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Transfer(m_PixelCorrect, "m_PixelCorrect");
    transfer.Transfer(m_RichText, "m_RichText");
    transfer.Align();
}

// Font and material are left null, so a fresh element draws with the built-in pair from
// GetFontAndMaterial.
void GUIText::Reset()
{
    Super::Reset();
    m_Text.clear();
    m_Anchor = 0;
    m_Alignment = 0;
    m_PixelOffset = Vector2f(0.0F, 0.0F);
    m_LineSpacing = 1.0F;
    m_TabSize = 4.0F;
    m_Font = PPtr<Font>();
    m_Material = PPtr<Material>();
    m_FontSize = 0;
    m_FontStyle = 0;
    m_Color = ColorRGBA32(255, 255, 255, 255);
    m_PixelCorrect = true;
    m_RichText = true;
}

// Returns either two valid pointers or two nulls. The element's own material wins over its font's,
// and the built-in font fills whichever half is still missing: a material without a font is paired
// with the built-in font.
std::pair<Font*, Material*> GUIText::GetFontAndMaterial()
{
    Font* font = m_Font.Resolve();
    Material* material = m_Material.Resolve();
    if (font != nullptr && material == nullptr)
        material = font->GetMaterial().Resolve();
    if (font != nullptr && material != nullptr)
        return {font, material};
    Font* builtin = TextMeshGenerator2::GetBuiltinFont();
    if (builtin == nullptr)
    {
        ErrorString("Couldn't load default font!");
        return {nullptr, nullptr};
    }
    Material* builtinMaterial = builtin->GetMaterial().Resolve();
    if (builtinMaterial == nullptr)
    {
        ErrorString("Couldn't load default font material!");
        return {nullptr, nullptr};
    }
    return {font != nullptr ? font : builtin, material != nullptr ? material : builtinMaterial};
}

TextMeshGenerator2& GUIText::Layout(Font* font, float& w, float& h, Vector2f& offset) const
{
    std::u16string text;
    ConvertUTF8toUTF16(m_Text, text);
    TextMeshGenerator2& entry =
        TextMeshGenerator2::Get(text, font, m_Anchor, m_Alignment, 0.0F, m_TabSize, m_LineSpacing, m_RichText,
                                m_PixelCorrect, m_Color, m_FontSize, m_FontStyle);
    w = entry.GetBounds().width;
    h = entry.GetBounds().height;
    // The offset is measured from the element's position. The alignment shift below adds half the
    // width for 1 and the full width for 2; with w = 101, centring adds 51 when pixel correct and
    // 50.5 otherwise.
    offset = entry.GetTextOffset(Rectf(0.0F, 0.0F, -w, 2.0F * h));
    if (m_Alignment == 1)
        offset.x += m_PixelCorrect ? std::floor(w * 0.5F + 0.5F) : w * 0.5F;
    else if (m_Alignment == 2)
        offset.x += w;
    return entry;
}

void GUIText::RenderGUIElement(const Rectf& cameraRect)
{
    if (m_Text.empty() || !IsGfxDevice())
        return;
    auto [font, material] = GetFontAndMaterial();
    if (font == nullptr || material == nullptr)
        return;
    float w = 0.0F, h = 0.0F;
    Vector2f offset;
    TextMeshGenerator2& entry = Layout(font, w, h, offset);
    if (entry.GetMesh() == nullptr || entry.GetMesh()->GetVertexCount() == 0)
        return;

    GfxDevice& device = GetGfxDevice();
    // The code below overwrites the view and projection matrices, so the state is captured before
    // the first change.
    DeviceMVPMatricesState saved(device);
    const Vector3f p = GetElementPosition();
    Matrix4x4f view;
    if (m_PixelCorrect)
    {
        LoadPixelMatrix(Rectf(0.0F, 0.0F, cameraRect.width, cameraRect.height), device, true, false);
        Matrix4x4f place, flip, shift;
        // Adding 0.5 before floor rounds to the nearest pixel: 800 * 0.333 = 266.4 becomes 266,
        // which keeps glyph texels aligned with the screen.
        place.SetTranslate(Vector3f(std::floor(p.x * cameraRect.width + m_PixelOffset.x + 0.5F),
                                    std::floor(p.y * cameraRect.height + m_PixelOffset.y + 0.5F), 0.0F));
        flip.SetScale(Vector3f(1.0F, -1.0F, 1.0F));
        shift.SetTranslate(Vector3f(offset.x, -offset.y, 0.0F));
        // A vertex is shifted first, then flipped, then placed. With place y 100, offset.y 10 and
        // vertex y 3, the result is 100 - (3 - 10) = 107, so offset.y ends up added, as in
        // GetScreenRect.
        view = place;
        view *= flip;
        view *= shift;
    }
    else
    {
        Matrix4x4f projection;
        CalcPixelMatrix(Rectf(0.0F, 0.0F, 1.0F, 1.0F), projection);
        device.SetProjectionMatrix(projection);
        const Vector3f lossy = GetElementScale();
        const float pixelScale = font->GetPixelScale();
        // One mesh unit covers lossy scale * pixel scale * 0.05 of the viewport: 1 * 0.1 * 0.05 =
        // 0.005, or 4 pixels of 800. The negative y does the job of the flip above. m_PixelOffset
        // has no part in this mode.
        const Vector3f s(lossy.x * pixelScale * 0.05F, lossy.y * pixelScale * -0.05F, 1.0F);
        Matrix4x4f place, scale;
        place.SetTranslate(Vector3f(p.x + offset.x * s.x, p.y - offset.y * s.y, 0.0F));
        scale.SetScale(s);
        view = place;
        view *= scale;
    }
    device.SetViewMatrix(view.GetPtr());
    // The same mesh is drawn once per pass; a pass for which SetPass returns null is skipped.
    const int passes = material->GetPassCount();
    for (int pass = 0; pass < passes; ++pass)
        if (const ChannelAssigns* channels = material->SetPass(pass))
            entry.RenderRaw(*channels);
}

Rectf GUIText::GetScreenRect(const Rectf&)
{
    if (m_Text.empty())
        return Rectf();
    Font* font = GetFontAndMaterial().first;
    if (font == nullptr)
        return Rectf();
    float w = 0.0F, h = 0.0F;
    Vector2f offset;
    Layout(font, w, h, offset);
    // The window's size is used and the camera rectangle ignored, matching the point
    // GUILayer::HitTest passes in.
    const Rectf& window = RenderManager::GetWindowRect();
    const float sw = window.width, sh = window.height;
    const Vector3f p = GetElementPosition();
    Rectf r;
    if (m_PixelCorrect)
        r = Rectf(std::floor(sw * p.x + m_PixelOffset.x + 0.5F) + offset.x,
                  std::floor(sh * p.y + m_PixelOffset.y + 0.5F) + offset.y, w, -h);
    else
    {
        const Vector3f lossy = GetElementScale();
        const float pixelScale = font->GetPixelScale();
        const float sx = lossy.x * pixelScale * 0.05F, sy = lossy.y * pixelScale * -0.05F;
        r = Rectf((p.x + offset.x * sx) * sw, (p.y - offset.y * sy) * sh, w * sx * sw, h * sy * sh);
    }
    // The text extends downwards, giving a negative height that HitTest could never match. Moving
    // the origin to the bottom edge turns y 100, height -20 into y 80, height 20.
    if (r.height < 0.0F)
    {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}
