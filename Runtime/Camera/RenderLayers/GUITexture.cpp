#include "Runtime/Camera/RenderLayers/GUITexture.h"

#include <cmath>

#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Shaders/Material.h"

IMPLEMENT_CLASS_HAS_INIT(GUITexture)
IMPLEMENT_OBJECT_SERIALIZE(GUITexture)

namespace
{
int QualityLimit(const Texture& texture)
{
    return texture.HasMipMap() ? Texture::GetMasterTextureLimit() : 0;
}
} // namespace

GUITexture::GUITexture(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_SheetLimit(Texture::GetMasterTextureLimit())
{
}

GUITexture::~GUITexture()
{
    if (Object* sheet = Object::IDToPointer(m_SheetID))
        DestroySingleObject(sheet);
}

Material* GUITexture::GetSheet() const
{
    return static_cast<Material*>(Object::IDToPointer(m_SheetID));
}

void GUITexture::CleanupClass()
{
    CleanupGUIMaterials();
}

template <class TransferFunction> void GUITexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Texture, "m_Texture");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Transfer(m_PixelInset, "m_PixelInset");
    transfer.Transfer(m_LeftBorder, "m_LeftBorder");
    transfer.Transfer(m_RightBorder, "m_RightBorder");
    transfer.Transfer(m_TopBorder, "m_TopBorder");
    transfer.Transfer(m_BottomBorder, "m_BottomBorder");
}

void GUITexture::Reset()
{
    Super::Reset();
    m_Color = ColorRGBAf(0.5F, 0.5F, 0.5F, 0.5F);
    m_PixelInset = Rectf();
    m_LeftBorder = m_RightBorder = m_TopBorder = m_BottomBorder = 0;
}

void GUITexture::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    BuildSheet();
}

void GUITexture::BuildSheet()
{
    static Fennic::FastPropertyName mainTex("_MainTex");
    Material* material = GetGUITextureMaterial();
    Texture* texture = m_Texture.Resolve();
    if (texture == nullptr || material == nullptr)
        return;
    if (Material* old = GetSheet())
        DestroySingleObject(old);
    Material* sheet = Material::CreateMaterial(*material, kHideAndDontSave);
    m_SheetID = sheet->GetInstanceID();
    sheet->SetTexture(mainTex, texture);
    sheet->SetTextureScale(mainTex,
                           IsGUITexturePadded(*texture) ? CalculateGUITextureScale(*texture) : Vector2f(1.0F, 1.0F));
    sheet->SetTextureOffset(mainTex, Vector2f(0.0F, 0.0F));
}

Rectf GUITexture::CalculateDrawBox(const Rectf& cameraRect) const
{
    const Vector3f p = GetElementPosition();
    const Vector3f s = GetElementScale();
    const float w = cameraRect.width, h = cameraRect.height;
    const float x0 = w * (p.x - s.x * 0.5F) + m_PixelInset.x;
    const float x1 = w * (p.x + s.x * 0.5F) + m_PixelInset.x + m_PixelInset.width;
    const float y0 = h * (p.y - s.y * 0.5F) + m_PixelInset.y;
    const float y1 = h * (p.y + s.y * 0.5F) + m_PixelInset.y + m_PixelInset.height;
    return Rectf(x0, y0, x1 - x0, y1 - y0);
}

void GUITexture::RenderGUIElement(const Rectf& cameraRect)
{
    Texture* texture = m_Texture.Resolve();
    if (texture == nullptr)
        return;
    const int width = texture->GetDataWidth(), height = texture->GetDataHeight(), limit = QualityLimit(*texture);
    if (GetSheet() == nullptr || width != m_SheetWidth || height != m_SheetHeight || limit != m_SheetLimit)
    {
        m_SheetWidth = width;
        m_SheetHeight = height;
        m_SheetLimit = limit;
        BuildSheet();
    }
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    DeviceMVPMatricesState saved(device);
    LoadPixelMatrix(Rectf(0.0F, 0.0F, cameraRect.width, cameraRect.height), device, true, false);
    DrawGUITexture(CalculateDrawBox(cameraRect));
}

void GUITexture::DrawGUITexture(const Rectf& box)
{
    Texture* texture = m_Texture.Resolve();
    Material* sheet = GetSheet();
    if (texture == nullptr || sheet == nullptr)
        return;
    const float w = texture->GetDataWidth() > 0 ? static_cast<float>(texture->GetDataWidth()) : 1.0F;
    const float h = texture->GetDataHeight() > 0 ? static_cast<float>(texture->GetDataHeight()) : 1.0F;
    const float x0 = std::floor(box.x + 0.5F), x1 = std::floor(box.x + box.width + 0.5F);
    const float y0 = std::floor(box.y + 0.5F), y1 = std::floor(box.y + box.height + 0.5F);
    const float xs[4] = {x0, x0 + m_LeftBorder, x1 - m_RightBorder, x1};
    const float us[4] = {0.0F, m_LeftBorder / w, 1.0F - m_RightBorder / w, 1.0F};
    const float ys[4] = {y0, y0 + m_BottomBorder, y1 - m_TopBorder, y1};
    const float vs[4] = {0.0F, m_BottomBorder / h, 1.0F - m_TopBorder / h, 1.0F};
    DrawGUITextureGrid(xs, us, ys, vs, ColorRGBA32(m_Color), *sheet);
}
