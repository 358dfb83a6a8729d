#include "scripting-api/ui/graphics/Mask.h"

#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/services/Debug.h"
#include "scripting-api/ui/graphics/ComponentMenu.h"
#include "scripting-api/ui/graphics/Graphic.h"
#include "scripting-api/ui/graphics/GraphicInterfaces.h"
#include "scripting-api/ui/graphics/StencilMaterial.h"
#include "scripting-api/ui/layout/ComponentListPool.h"
#include "scripting-api/ui/layout/PackageImage.h"
#include "stand-ins/brask/AttributeInstances.h"

namespace KestoEngine::UI
{
namespace
{
bool Exists(KestoEngine::Object* o)
{
    return KestoEngine::Object::op_Implicit(o);
}
} // namespace

void Mask::Ctor()
{
    m_ShowMaskGraphic = true;
}

Graphic* Mask::get_graphic()
{
    if (!Exists(m_Graphic.Get()))
        m_Graphic = GetComponent<Graphic>();
    return m_Graphic.Get();
}

RectTransform* Mask::get_rectTransform()
{
    if (m_RectTransform.Get() == nullptr)
        m_RectTransform = GetComponent<RectTransform>();
    return m_RectTransform.Get();
}

void Mask::set_showMaskGraphic(bool value)
{
    if (m_ShowMaskGraphic == value)
        return;
    m_ShowMaskGraphic = value;
    if (Graphic* g = get_graphic(); Exists(g))
        g->SetMaterialDirty();
}

bool Mask::MaskEnabled()
{
    return IsActive() && Exists(get_graphic());
}

bool Mask::IsRaycastLocationValid(Vector2 sp, Camera* eventCamera)
{
    return RectTransformUtility::RectangleContainsScreenPoint(get_rectTransform(), sp, eventCamera);
}

void Mask::ClearCachedMaterial()
{
    if (Exists(m_RenderMaterial.Get()))
        Misc::DestroyImmediate(m_RenderMaterial.Get());
    m_RenderMaterial = nullptr;
}

Material* Mask::GetModifiedMaterial(Material* baseMaterial)
{
    ClearCachedMaterial();
    if (!IsActive())
        return baseMaterial;
    Material* copy = Material::New(baseMaterial);
    copy->set_name(brask::String::Concat(brask::String::Concat(brask::String::New("Mask  ("), baseMaterial->get_name()),
                                         brask::String::New(")")));
    copy->set_hideFlags(HideFlags::HideAndDontSave);
    m_RenderMaterial = copy;
    brask::String* colorMask = brask::String::New("_ColorMask");
    if (copy->HasProperty(colorMask))
        copy->SetInt(colorMask, m_ShowMaskGraphic ? 15 : 0);
    else
        Debug::LogWarning(
            brask::String::Concat(brask::String::Concat(brask::String::New("Material "), baseMaterial->ToString()),
                                  brask::String::New(" doesn't have color mask")),
            baseMaterial);
    return copy;
}

void Mask::NotifyMaskStateChanged()
{
    if (Graphic* g = get_graphic(); Exists(g))
    {
        g->get_canvasRenderer()->set_isMask(IsActive());
        g->SetMaterialDirty();
    }
    ComponentListPool::List* components = ComponentListPool::Get();
    GetComponentsForListInternal(TypeOf<Component>(), TypeOf<Component>(), true, false, components);
    GameObject* own = get_gameObject();
    for (int32_t i = 0; i < components->get_Count(); ++i)
    {
        Component* c = components->get_Item(i);
        // The mask's own graphic is not below it.
        if (!Exists(c) || c->get_gameObject() == own)
            continue;
        if (Implements(c, IMaskable::StaticClass()))
            IMaskable::CallParentMaskStateChanged(c);
    }
    ComponentListPool::Release(components);
}

void Mask::OnEnable()
{
    UIBehaviour::OnEnable();
    NotifyMaskStateChanged();
}

void Mask::OnDisable()
{
    UIBehaviour::OnDisable();
    ClearCachedMaterial();
    NotifyMaskStateChanged();
}

void Mask::Register(brask::ClassBuilder<Mask>& c)
{
    using Self = Mask;
    c.Name("KestoEngine.UI", "Mask", kPackageImage)
        .Attribute(ExecuteInEditMode::StaticClass())
        .Implements(IGraphicEnabledDisabled::StaticClass())
        .Implements(IMask::StaticClass())
        .Implements(ICanvasRaycastFilter::StaticClass())
        .Implements(IMaterialModifier::StaticClass())
        .Field("m_ShowMaskGraphic", &Self::m_ShowMaskGraphic, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_RenderMaterial", &Self::m_RenderMaterial, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_Graphic", &Self::m_Graphic, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_RectTransform", &Self::m_RectTransform, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Constructor(&Self::Ctor)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("MaskEnabled", &Self::MaskEnabled)
        .Method("OnSiblingGraphicEnabledDisabled", &Self::OnSiblingGraphicEnabledDisabled)
        .Method("IsRaycastLocationValid", &Self::IsRaycastLocationValid)
        .Method("GetModifiedMaterial", &Self::GetModifiedMaterial)
        .Method("get_graphic", &Self::get_graphic)
        .Method("get_rectTransform", &Self::get_rectTransform)
        .Method("get_showMaskGraphic", &Self::get_showMaskGraphic)
        .Method("set_showMaskGraphic", &Self::set_showMaskGraphic);
    AddClassAttribute(c, MenuEntry("UI/Mask", 13));
    brask::FieldAttribute(c, "m_ShowMaskGraphic", FormerName("m_ShowGraphic"));
}
} // namespace KestoEngine::UI
