/*
 * Rewrites a graphic's vertices through effect components. Enabling, disabling or changing an
 * effect only marks the graphic's vertices dirty; the change shows when the graphic rebuilds and
 * ModifyVertices is called with its list. Shadow and Outline share ApplyShadow, which appends
 * copies and recolours the originals in place, so the order of the list decides what is drawn on
 * top.
 */
#include "scripting-api/ui/graphics/VertexEffects.h"

#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/ui/graphics/ComponentMenu.h"
#include "scripting-api/ui/graphics/Graphic.h"
#include "scripting-api/ui/graphics/GraphicInterfaces.h"
#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::UI
{
// Looks the graphic up again whenever the cached reference tests false, so a destroyed or not yet
// added graphic is retried on the next call. The result can be null.
Graphic* BaseVertexEffect::get_graphic()
{
    if (!KestoEngine::Object::op_Implicit(m_Graphic.Get()))
        m_Graphic = GetComponent<Graphic>();
    return m_Graphic.Get();
}

void BaseVertexEffect::SetGraphicVerticesDirty()
{
    Graphic* g = get_graphic();
    if (KestoEngine::Object::op_Implicit(g))
        g->SetVerticesDirty();
}

void BaseVertexEffect::OnEnable()
{
    UIBehaviour::OnEnable();
    SetGraphicVerticesDirty();
}

void BaseVertexEffect::OnDisable()
{
    // Requests a rebuild so the effect disappears: by then this component is inactive, and
    // ModifyVertices returns without touching the list.
    SetGraphicVerticesDirty();
    UIBehaviour::OnDisable();
}

void Shadow::Ctor()
{
    m_EffectColor = Color(0, 0, 0, 0.5f);
    m_EffectDistance = Vector2(1, -1);
    m_UseGraphicAlpha = true;
}

void Shadow::set_effectColor(Color value)
{
    m_EffectColor = value;
    SetGraphicVerticesDirty();
}

void Shadow::set_effectDistance(Vector2 value)
{
    // Clamps before comparing, so asking for 700 when the distance is already 600 counts as no
    // change and marks nothing.
    value.x = Mathf::Clamp(value.x, -kMaxEffectDistance, kMaxEffectDistance);
    value.y = Mathf::Clamp(value.y, -kMaxEffectDistance, kMaxEffectDistance);
    if (m_EffectDistance == value)
        return;
    m_EffectDistance = value;
    SetGraphicVerticesDirty();
}

void Shadow::set_useGraphicAlpha(bool value)
{
    m_UseGraphicAlpha = value;
    SetGraphicVerticesDirty();
}

void Shadow::ApplyShadow(VertexList* verts, Color32 color, int32_t start, int32_t end, float x, float y)
{
    // Room for the copies at once, so the appends below never grow the list one by one.
    int32_t needed = verts->get_Count() * 2;
    if (verts->get_Capacity() < needed)
        verts->set_Capacity(needed);
    // The end is fixed by the caller before anything is appended. Testing against the growing
    // count would never finish, as each step adds a vertex.
    for (int32_t i = start; i < end; ++i)
    {
        UIVertex vt = verts->get_Item(i);
        // The unchanged vertex must be appended before it is edited, since its old slot is about
        // to become the shadow.
        verts->Add(vt);
        vt.position.x += x;
        vt.position.y += y;
        Color32 tint = color;
        if (m_UseGraphicAlpha)
            tint.a = uint8_t(int32_t(tint.a) * int32_t(vt.color.a) / 255);
        vt.color = tint;
        verts->set_Item(i, vt);
    }
}

void Shadow::ModifyVertices(VertexList* verts)
{
    if (!IsActive())
        return;
    ApplyShadow(verts, Color32(m_EffectColor), 0, verts->get_Count(), m_EffectDistance.x, m_EffectDistance.y);
}

void Outline::ModifyVertices(VertexList* verts)
{
    if (!IsActive())
        return;
    // Each pass shadows the graphic's own vertices, which the pass before moved to the end.
    const float dx = m_EffectDistance.x;
    const float dy = m_EffectDistance.y;
    const float offsets[4][2] = {{dx, dy}, {dx, -dy}, {-dx, dy}, {-dx, -dy}};
    int32_t start = 0;
    for (const auto& offset : offsets)
    {
        // Four vertices grow to 20: the passes cover [0, 4), [4, 8), [8, 12) and [12, 16). The
        // originals end up at 16 to 19, in front of all four shadows.
        int32_t end = verts->get_Count();
        ApplyShadow(verts, Color32(m_EffectColor), start, end, offset[0], offset[1]);
        start = end;
    }
}

void PositionAsUV1::ModifyVertices(VertexList* verts)
{
    if (!IsActive())
        return;
    for (int32_t i = 0; i < verts->get_Count(); ++i)
    {
        UIVertex vt = verts->get_Item(i);
        // Takes x and y as they stand in the list now, so shifts made by an effect that ran
        // earlier are included. The z value is dropped.
        vt.uv1 = Vector2(vt.position.x, vt.position.y);
        verts->set_Item(i, vt);
    }
}

// ModifyVertices is registered once, here. Calling through the pointer to a virtual member still
// reaches the derived class's override.
void BaseVertexEffect::Register(brask::ClassBuilder<BaseVertexEffect>& c)
{
    using Self = BaseVertexEffect;
    c.Name("KestoEngine.UI", "BaseVertexEffect", kPackageImage)
        .Flags(BRASK_CLASS_ABSTRACT)
        .Attribute(ExecuteInEditMode::StaticClass())
        .Implements(IVertexModifier::StaticClass())
        .Field("m_Graphic", &Self::m_Graphic, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("ModifyVertices", &Self::ModifyVertices)
        .Method("get_graphic", &Self::get_graphic);
}

void Shadow::Register(brask::ClassBuilder<Shadow>& c)
{
    using Self = Shadow;
    c.Name("KestoEngine.UI", "Shadow", kPackageImage)
        .Field("m_EffectColor", &Self::m_EffectColor, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_EffectDistance", &Self::m_EffectDistance, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_UseGraphicAlpha", &Self::m_UseGraphicAlpha, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Constructor(&Self::Ctor)
        .Method("get_effectColor", &Self::get_effectColor)
        .Method("set_effectColor", &Self::set_effectColor)
        .Method("get_effectDistance", &Self::get_effectDistance)
        .Method("set_effectDistance", &Self::set_effectDistance)
        .Method("get_useGraphicAlpha", &Self::get_useGraphicAlpha)
        .Method("set_useGraphicAlpha", &Self::set_useGraphicAlpha);
    AddClassAttribute(c, MenuEntry("UI/Effects/Shadow", 14));
}

// Adds no fields of its own; the colour, distance and alpha settings are those registered by
// Shadow.
void Outline::Register(brask::ClassBuilder<Outline>& c)
{
    c.Name("KestoEngine.UI", "Outline", kPackageImage).Constructor(&Outline::Ctor);
    AddClassAttribute(c, MenuEntry("UI/Effects/Outline", 15));
}

void PositionAsUV1::Register(brask::ClassBuilder<PositionAsUV1>& c)
{
    c.Name("KestoEngine.UI", "PositionAsUV1", kPackageImage);
    AddClassAttribute(c, MenuEntry("UI/Effects/Position As UV1", 16));
}
} // namespace KestoEngine::UI
