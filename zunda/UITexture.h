#pragma once
// UITexture: the widget that draws a whole texture, or a rectangle of it, as one quad without an
// atlas (card pictures, banners). Given a texture and no material it makes its own material from
// its shader ("Unlit/Texture" unless set), not saved with the scene, and destroys it again when
// another material is set or the widget goes.
#include <cstdint>

#include "zunda/UIWidget.h"

namespace KestoEngine
{
class Shader;
}

namespace zunda
{
class UITexture : public UIWidget
{
    BRASK_CLASS(UITexture, UIWidget)
public:
    using Rect = KestoEngine::Rect;
    using Shader = KestoEngine::Shader;

    // The part of the texture drawn, in texture coordinates (origin bottom-left).
    Rect mRect;
    brask::Ref<Shader> mShader;
    brask::Ref<Texture> mTexture;
    // The material the widget made for itself.
    brask::Ref<Material> mDynamicMat;
    // Set while the material getter makes the material, so that it is not entered again.
    bool mCreatingMat;
    // Premultiplied alpha: -1 not yet known, 0 no, 1 yes.
    int32_t mPMA;

    void Ctor();

    Rect get_uvRect() { return mRect; }
    void set_uvRect(Rect value);
    Shader* get_shader();
    void set_shader(Shader* value);
    bool get_hasDynamicMaterial();
    bool get_premultipliedAlpha();

    Material* get_material() override;
    void set_material(Material* value) override;
    Texture* get_mainTexture() override;
    void set_mainTexture(Texture* value) override;
    void MakePixelPerfect() override;
    bool get_keepMaterial() override { return true; }
    void OnFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols) override;

protected:
    // Idle with its panel, and idle too without a material and without a texture to make one from
    // (a picture still to be loaded): its Update would look for a panel in vain every frame until
    // the texture or a material is given, and each setter of them wakes it (as its enabling does).
    bool UpdateIsIdle() override;
    bool RefillColors(BetterList<Color32>* cols) override;
    void OnDestroy();

private:
    // A new material of the shader, not saved, that the widget owns.
    Material* MakeMaterial(Shader* shader);
};
} // namespace zunda
