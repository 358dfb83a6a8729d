#include "scripting-api/ui/graphics/MaskableGraphic.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/ui/graphics/GraphicInterfaces.h"
#include "scripting-api/ui/graphics/StencilMaterial.h"
#include "scripting-api/ui/layout/ComponentListPool.h"
#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::UI
{
namespace
{
// The components of the object that implement IMask, enabled or not, in component order, into a
// pooled list the caller releases.
ComponentListPool::List* MasksOf(Transform* t)
{
    ComponentListPool::List* list = ComponentListPool::Get();
    t->get_gameObject()->GetComponentsForListInternal(TypeOf<Component>(), TypeOf<Component>(), false, true, false,
                                                      list);
    for (int32_t i = list->get_Count() - 1; i >= 0; --i)
        if (!Implements(list->get_Item(i), IMask::StaticClass()))
            list->RemoveAt(i);
    return list;
}
} // namespace

void MaskableGraphic::Ctor()
{
    Graphic::Ctor();
    m_Maskable = true;
    m_ShouldRecalculate = true;
}

void MaskableGraphic::set_maskable(bool value)
{
    if (value == m_Maskable)
        return;
    m_Maskable = value;
    SetMaterialDirty();
}

Material* MaskableGraphic::get_material()
{
    UpdateInternalState();
    if (m_IncludeForMasking)
    {
        if (m_MaskMaterial == nullptr)
            m_MaskMaterial = StencilMaterial::Add(Graphic::get_material(), (1 << m_StencilValue) - 1);
        if (m_MaskMaterial != nullptr)
            return m_MaskMaterial.Get();
    }
    return Graphic::get_material();
}

void MaskableGraphic::SetMaterialDirty()
{
    Graphic::SetMaterialDirty();
    ClearMaskMaterial();
}

void MaskableGraphic::ParentMaskStateChanged()
{
    m_ShouldRecalculate = true;
    SetMaterialDirty();
}

void MaskableGraphic::OnEnable()
{
    Graphic::OnEnable();
    m_ShouldRecalculate = true;
}

void MaskableGraphic::OnDisable()
{
    Graphic::OnDisable();
    ClearMaskMaterial();
}

void MaskableGraphic::OnTransformParentChanged()
{
    Graphic::OnTransformParentChanged();
    m_ShouldRecalculate = true;
}

void MaskableGraphic::ClearMaskMaterial()
{
    StencilMaterial::Remove(m_MaskMaterial.Get());
    m_MaskMaterial = nullptr;
}

void MaskableGraphic::UpdateInternalState()
{
    if (!m_ShouldRecalculate)
        return;
    m_StencilValue = GetStencilForGraphic();
    m_IncludeForMasking = false;
    for (brask::Ref<Transform> t = get_transform()->get_parent(); m_Maskable && t != nullptr; t = t->get_parent())
    {
        ComponentListPool::List* masks = MasksOf(t.Get());
        const bool found = masks->get_Count() > 0;
        ComponentListPool::Release(masks);
        if (found)
        {
            m_IncludeForMasking = true;
            break;
        }
    }
    m_ShouldRecalculate = false;
}

int32_t MaskableGraphic::GetStencilForGraphic()
{
    int32_t count = 0;
    for (brask::Ref<Transform> t = get_transform()->get_parent(); t != nullptr; t = t->get_parent())
    {
        ComponentListPool::List* masks = MasksOf(t.Get());
        for (int32_t i = 0; i < masks->get_Count(); ++i)
        {
            if (IMask::CallMaskEnabled(masks->get_Item(i)))
            {
                count = count + 1 > kMaxMaskDepth ? kMaxMaskDepth : count + 1;
                break;
            }
        }
        ComponentListPool::Release(masks);
    }
    return count;
}

void MaskableGraphic::Register(brask::ClassBuilder<MaskableGraphic>& c)
{
    using Self = MaskableGraphic;
    c.Name("KestoEngine.UI", "MaskableGraphic", kPackageImage)
        .Flags(BRASK_CLASS_ABSTRACT)
        .Implements(IMaskable::StaticClass())
        .Field("m_Maskable", &Self::m_Maskable, BRASK_FIELD_PRIVATE)
        .Field("m_MaskMaterial", &Self::m_MaskMaterial, BRASK_FIELD_FAMILY)
        .Field("m_IncludeForMasking", &Self::m_IncludeForMasking, BRASK_FIELD_PRIVATE)
        .Field("m_StencilValue", &Self::m_StencilValue, BRASK_FIELD_PRIVATE)
        .Field("m_ShouldRecalculate", &Self::m_ShouldRecalculate, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnTransformParentChanged", &Self::OnTransformParentChanged)
        .Method("SetMaterialDirty", &Self::SetMaterialDirty)
        .Method("get_material", &Self::get_material)
        .Method("set_material", &Self::set_material)
        .Method("ParentMaskStateChanged", &Self::ParentMaskStateChanged)
        .Method("get_maskable", &Self::get_maskable)
        .Method("set_maskable", &Self::set_maskable);
}
} // namespace KestoEngine::UI

namespace KestoEngine::UI
{
// The classes of this file, for the library's registration list.
void RegisterMaskableGraphicClasses()
{
    brask::ClassOf<MaskableGraphic>();
}
} // namespace KestoEngine::UI
