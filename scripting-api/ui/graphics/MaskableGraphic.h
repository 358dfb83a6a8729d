#pragma once
// KestoEngine.UI.MaskableGraphic: the graphic base of image, raw image and text that counts the
// enabled masks above it and renders with the shared stencil copy of its material for that
// depth. The depth is worked out lazily, on the first material read after enabling, re-parenting
// or a mask's change; the copy is taken on that read and given back on every material change and
// on disable.
#include "scripting-api/ui/graphics/Graphic.h"

namespace KestoEngine::UI
{
class MaskableGraphic : public Graphic
{
    BRASK_CLASS(MaskableGraphic, Graphic)
public:
    // More nested masks than this share the deepest id (255): the stencil buffer has 8 bits.
    static constexpr int32_t kMaxMaskDepth = 8;

    bool m_Maskable;
    brask::Ref<Material> m_MaskMaterial;
    bool m_IncludeForMasking;
    int32_t m_StencilValue;
    bool m_ShouldRecalculate;

    void Ctor();
    bool get_maskable() const { return m_Maskable; }
    void set_maskable(bool value);
    Material* get_material() override;
    void set_material(Material* value) override { Graphic::set_material(value); }
    void SetMaterialDirty() override;
    virtual void ParentMaskStateChanged();
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

protected:
    void ClearMaskMaterial();
    void UpdateInternalState();
    // The number of enabled masks among the ancestors, at most kMaxMaskDepth.
    int32_t GetStencilForGraphic();
};
} // namespace KestoEngine::UI
