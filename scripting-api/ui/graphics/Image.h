/*
 * Keeps the settings that describe how a sprite is shown, with simple getters inline and the
 * setters that trigger a rebuild in the source file. The virtual methods are the points where
 * rendering, layout, serialization and hit testing call in, and the private helpers convert
 * between sprite pixels and rectangle units for them.
 */
#pragma once
// KestoEngine.UI.Image: the sprite graphic. It draws its active sprite (the override sprite when
// set, else its own) stretched, nine-sliced, tiled or partly filled (ImageMeshes), reports its
// preferred size to the layout system, sets its rectangle to the sprite's native size on
// request, and can refuse pointer hits on pixels below an alpha threshold.
#include "scripting-api/ui/graphics/ImageMeshes.h"
#include "scripting-api/ui/graphics/MaskableGraphic.h"

namespace KestoEngine
{
class Sprite;
}

namespace KestoEngine::UI
{
class Image : public MaskableGraphic
{
    BRASK_CLASS(Image, MaskableGraphic)
public:
    // m_Type is a serialized field, so these numbers end up in saved data; renumbering them would
    // change existing images.
    enum class Type : int32_t
    {
        Simple = 0,
        Sliced = 1,
        Tiled = 2,
        Filled = 3,
    };
    using FillMethod = UI::FillMethod;

    brask::Ref<Sprite> m_Sprite;
    Type m_Type;
    bool m_PreserveAspect;
    // Read only for sliced and tiled images.
    bool m_FillCenter;
    FillMethod m_FillMethod;
    // Kept within 0 to 1 by the setter and again after loading.
    float m_FillAmount;
    bool m_FillClockwise;
    // Its meaning and range depend on m_FillMethod, and changing the method resets it to 0.
    int32_t m_FillOrigin;
    brask::Ref<Sprite> m_OverrideSprite;
    // The lowest alpha that still accepts a hit; 1 or more disables the test.
    float m_EventAlphaThreshold;

    void Ctor();

    Sprite* get_sprite() { return m_Sprite.Get(); }
    void set_sprite(Sprite* value);
    Sprite* get_overrideSprite();
    void set_overrideSprite(Sprite* value);
    Type get_type() const { return m_Type; }
    void set_type(Type value);
    bool get_preserveAspect() const { return m_PreserveAspect; }
    void set_preserveAspect(bool value);
    bool get_fillCenter() const { return m_FillCenter; }
    void set_fillCenter(bool value);
    FillMethod get_fillMethod() const { return m_FillMethod; }
    void set_fillMethod(FillMethod value);
    float get_fillAmount() const { return m_FillAmount; }
    void set_fillAmount(float value);
    bool get_fillClockwise() const { return m_FillClockwise; }
    void set_fillClockwise(bool value);
    int32_t get_fillOrigin() const { return m_FillOrigin; }
    void set_fillOrigin(int32_t value);
    float get_eventAlphaThreshold() const { return m_EventAlphaThreshold; }
    // Marks nothing dirty, because the threshold affects hit tests and not the mesh.
    void set_eventAlphaThreshold(float value) { m_EventAlphaThreshold = value; }
    bool get_hasBorder();
    float get_pixelsPerUnit();

    Texture* get_mainTexture() override;
    void OnFillVBO(VertexList* vbo) override;
    void SetNativeSize() override;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera);
    virtual void OnBeforeSerialize() {}
    virtual void OnAfterDeserialize();

    // ILayoutElement.
    virtual void CalculateLayoutInputHorizontal() {}
    // Both calculation steps are empty because the preferred sizes are worked out whenever they
    // are read.
    virtual void CalculateLayoutInputVertical() {}
    virtual float get_minWidth() { return 0.0f; }
    virtual float get_preferredWidth();
    virtual float get_flexibleWidth() { return -1.0f; }
    virtual float get_minHeight() { return 0.0f; }
    virtual float get_preferredHeight();
    virtual float get_flexibleHeight() { return -1.0f; }
    virtual int32_t get_layoutPriority() { return 0; }

    static bool RadialCut(brask::Array<Vector2>* xy, brask::Array<Vector2>* uv, float fill, bool invert,
                          int32_t corner);

private:
    SpriteMeshInfo MeshInfo(Sprite* sprite);
    // Needs an active sprite, as does MeshInfo; PreferredSize handles a missing one itself.
    Vector2 MapCoordinate(Vector2 local, Rect rect);
    float PreferredSize(int axis);
};
} // namespace KestoEngine::UI
BRASK_ENUM(KestoEngine::UI::Image::Type)
