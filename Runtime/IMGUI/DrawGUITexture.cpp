#include "Runtime/IMGUI/DrawGUITexture.h"

#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
std::vector<GUITextureDraw>& Recorded()
{
    static std::vector<GUITextureDraw> draws;
    return draws;
}
} // namespace

void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int leftBorder, int rightBorder,
                    int topBorder, int bottomBorder, ColorRGBA32 color, Material* material)
{
    if (texture == nullptr)
    {
        ErrorString("DrawGUITexture: texture is null");
        return;
    }
    GUITextureDraw draw;
    draw.screenRect = screenRect;
    draw.textureID = texture->GetInstanceID();
    draw.sourceRect = sourceRect;
    draw.leftBorder = leftBorder;
    draw.rightBorder = rightBorder;
    draw.topBorder = topBorder;
    draw.bottomBorder = bottomBorder;
    draw.color = color;
    draw.materialID = material != nullptr ? material->GetInstanceID() : 0;
    Recorded().push_back(draw);
}

const std::vector<GUITextureDraw>& GetRecordedGUITextureDraws()
{
    return Recorded();
}

void ClearRecordedGUITextureDraws()
{
    Recorded().clear();
}
