/*
 * Runs the item side of the recycling list: binding data, finding the list that owns the item, and
 * telling whether it has left the view. Start caches the transform, the owner and the out-of-view
 * margin, and UpdateAble needs all three, so until Start has run it returns early. UpdateAble only
 * sets the m_Destroyable flag; nothing here removes or rebinds the item.
 */
#include "game/ui-widgets/controls/UIScrollListItemBase.h"

#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h" // BoxCollider
#include "zunda/UIPanel.h"

namespace game
{
using Arrangement = UIDraggablePanel2::EArrangement;

// The object is stored before the redraw, so an override of UpdateScrollItem that reads dataObject
// sees the new one. There is no equality test: setting the same object again redraws the item.
void UIScrollListItemBase::set_dataObject(brask::Object* value)
{
    m_dataObject = value;
    UpdateScrollItem();
}

void UIScrollListItemBase::Start()
{
    m_transform = get_transform();
    KestoEngine::Transform* parent = m_transform->get_parent();
    if (parent == nullptr)
        return;
    UIDraggablePanel2* owner = parent->GetComponent<UIDraggablePanel2>();
    if (owner == nullptr && parent->get_parent() != nullptr)
        owner = parent->get_parent()->GetComponent<UIDraggablePanel2>();
    // An item under a grid deeper than one level finds no list above it; it keeps the one that
    // made it, so it can still scroll out of view and be bound again.
    if (owner != nullptr)
        m_ParentPanel2 = owner;
    if (m_ParentPanel2 == nullptr)
        return;
    // The margin is the collider's full size along the scroll axis, not half of it: a vertical
    // list with a box 100 high gives 100. The axis comes from the owner, so this has to follow the
    // owner search.
    const bool horizontal = m_ParentPanel2->Arrangement == Arrangement::Horizontal;
    if (KestoEngine::BoxCollider* box = GetComponent<KestoEngine::BoxCollider>())
        m_RevisionValue = horizontal ? box->get_size().x : box->get_size().y;
    else
        m_RevisionValue = kDefaultRevision;
}

void UIScrollListItemBase::UpdateAble()
{
    // Each early return here, and the default case below, leaves m_Destroyable at its last value
    // instead of clearing it.
    if (m_ParentPanel2 == nullptr || m_transform == nullptr)
        return;
    zunda::UIPanel* panel = m_ParentPanel2->get_panel();
    if (panel == nullptr)
        return;
    const KestoEngine::Vector4 clip = panel->get_clipRange();
    const KestoEngine::Vector3 pos = m_transform->get_localPosition();
    float centre = 0.0f, extent = 0.0f, p = 0.0f;
    switch (m_ParentPanel2->Arrangement)
    {
        case Arrangement::Vertical:
            centre = clip.y;
            extent = clip.w;
            p = pos.y;
            break;
        case Arrangement::Horizontal:
            centre = clip.x;
            extent = clip.z;
            p = pos.x;
            break;
        default: return;
    }
    // The extent is the full clip size, hence the half. With centre 0, extent 400 and margin 30
    // the limits are 230 and -230: an item at 231 is out, one at exactly 230 is still in.
    m_Destroyable = p > centre + extent * 0.5f + m_RevisionValue || p < centre - extent * 0.5f - m_RevisionValue;
}

void UIScrollListItemBase::Register(brask::ClassBuilder<UIScrollListItemBase>& c)
{
    using Self = UIScrollListItemBase;
    // The registered names are plain strings, apart from the C++ identifiers, so renaming a member
    // leaves its registered name as it was.
    c.Name("", "UIScrollListItemBase")
        .Field("m_dataObject", &Self::m_dataObject, BRASK_FIELD_PRIVATE)
        .Field("m_transform", &Self::m_transform, BRASK_FIELD_PRIVATE)
        .Field("<ParentPanel2>k__BackingField", &Self::m_ParentPanel2, BRASK_FIELD_PRIVATE)
        .Field("<Destroyable>k__BackingField", &Self::m_Destroyable, BRASK_FIELD_PRIVATE)
        .Field("<Index>k__BackingField", &Self::m_Index, BRASK_FIELD_PRIVATE)
        .Field("<RevisionValue>k__BackingField", &Self::m_RevisionValue, BRASK_FIELD_PRIVATE)
        .Method("get_dataObject", &Self::get_dataObject)
        .Method("set_dataObject", &Self::set_dataObject)
        .Method("get_ParentPanel2", &Self::get_ParentPanel2)
        .Method("set_ParentPanel2", &Self::set_ParentPanel2)
        .Method("get_Destroyable", &Self::get_Destroyable)
        .Method("set_Destroyable", &Self::set_Destroyable)
        .Method("get_Index", &Self::get_Index)
        .Method("set_Index", &Self::set_Index)
        .Method("get_RevisionValue", &Self::get_RevisionValue)
        .Method("set_RevisionValue", &Self::set_RevisionValue)
        .Method("Start", &Self::Start)
        .Method("UpdateAble", &Self::UpdateAble)
        .Method("UpdateScrollItem", &Self::UpdateScrollItem);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterUIScrollListItemBaseClasses()
{
    brask::ClassOf<UIScrollListItemBase>();
}
} // namespace game
