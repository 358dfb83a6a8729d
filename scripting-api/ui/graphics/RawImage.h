#pragma once
// KestoEngine.UI.RawImage: draws any texture (render textures, downloaded pictures, video
// frames) into its rectangle as one quad showing the part of the texture its uv rectangle names.
#include "scripting-api/ui/graphics/MaskableGraphic.h"

namespace KestoEngine::UI
{
class RawImage : public MaskableGraphic
{
    BRASK_CLASS(RawImage, MaskableGraphic)
public:
    brask::Ref<Texture> m_Texture;
    Rect m_UVRect;

    void Ctor();
    Texture* get_texture() { return m_Texture.Get(); }
    void set_texture(Texture* value);
    Rect get_uvRect() const { return m_UVRect; }
    void set_uvRect(Rect value);

    Texture* get_mainTexture() override;
    void OnFillVBO(VertexList* vbo) override;
    void SetNativeSize() override;
};
} // namespace KestoEngine::UI
