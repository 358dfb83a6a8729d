#pragma once
// KestoEngine.UI.BaseVertexEffect and its effects: components beside a graphic that rewrite the
// graphic's vertex list each time it rebuilds its geometry. Shadow draws a tinted, offset copy of
// the geometry behind it, Outline four (one per diagonal), PositionAsUV1 stores each vertex's
// position in its second texture coordinate. Each keeps whole quads together and leaves the list
// alone while it is not active.
#include "scripting-api/canvas/Canvas.h"
#include "scripting-api/ui/event-systems/UIBehaviour.h"

namespace KestoEngine::UI
{
class Graphic;

class BaseVertexEffect : public EventSystems::UIBehaviour
{
    BRASK_CLASS(BaseVertexEffect, EventSystems::UIBehaviour)
public:
    using VertexList = System::Collections::Generic::List<UIVertex>;

    brask::Ref<Graphic> m_Graphic;

    Graphic* get_graphic();
    virtual void ModifyVertices(VertexList* verts) {}
    void OnEnable() override;
    void OnDisable() override;

protected:
    void SetGraphicVerticesDirty();
};

class Shadow : public BaseVertexEffect
{
    BRASK_CLASS(Shadow, BaseVertexEffect)
public:
    static constexpr float kMaxEffectDistance = 600.0f;

    Color m_EffectColor;
    Vector2 m_EffectDistance;
    bool m_UseGraphicAlpha;

    void Ctor();

    Color get_effectColor() const { return m_EffectColor; }
    void set_effectColor(Color value);
    Vector2 get_effectDistance() const { return m_EffectDistance; }
    void set_effectDistance(Vector2 value);
    bool get_useGraphicAlpha() const { return m_UseGraphicAlpha; }
    void set_useGraphicAlpha(bool value);

    void ModifyVertices(VertexList* verts) override;

protected:
    // Copies vertices [start, end) to the end of the list and turns the originals into the
    // shadow: moved by (x, y) and tinted, so the copies are drawn over them.
    void ApplyShadow(VertexList* verts, Color32 color, int32_t start, int32_t end, float x, float y);
};

class Outline : public Shadow
{
    BRASK_CLASS(Outline, Shadow)
public:
    void Ctor() { Shadow::Ctor(); }
    void ModifyVertices(VertexList* verts) override;
};

class PositionAsUV1 : public BaseVertexEffect
{
    BRASK_CLASS(PositionAsUV1, BaseVertexEffect)
public:
    void ModifyVertices(VertexList* verts) override;
};
} // namespace KestoEngine::UI
