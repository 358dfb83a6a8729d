#pragma once
// KestoEngine.UI.Mask: clips the interface below a rectangle to the shape of that rectangle's
// graphic. It reports itself as an enabled mask, renders its graphic through a copy of the
// material whose colour writes are on or off, marks the graphic's renderer as a stencil mask,
// refuses raycast points outside its rectangle, and tells the maskable graphics below it when it
// is switched on or off.
#include "scripting-api/ui/event-systems/UIBehaviour.h"

namespace KestoEngine
{
class Camera;
class Material;
class RectTransform;
} // namespace KestoEngine

namespace KestoEngine::UI
{
class Graphic;

class Mask : public EventSystems::UIBehaviour
{
    BRASK_CLASS(Mask, EventSystems::UIBehaviour)
public:
    bool m_ShowMaskGraphic;
    brask::Ref<Material> m_RenderMaterial;
    brask::Ref<Graphic> m_Graphic;
    brask::Ref<RectTransform> m_RectTransform;

    void Ctor();

    Graphic* get_graphic();
    RectTransform* get_rectTransform();
    bool get_showMaskGraphic() const { return m_ShowMaskGraphic; }
    void set_showMaskGraphic(bool value);

    virtual bool MaskEnabled();
    virtual void OnSiblingGraphicEnabledDisabled() { NotifyMaskStateChanged(); }
    virtual bool IsRaycastLocationValid(Vector2 sp, Camera* eventCamera);
    virtual Material* GetModifiedMaterial(Material* baseMaterial);

    void OnEnable() override;
    void OnDisable() override;

private:
    void NotifyMaskStateChanged();
    void ClearCachedMaterial();
};
} // namespace KestoEngine::UI
